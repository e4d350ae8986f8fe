#pragma once
// The signature receipt (dialog 1344): the order's parties, date, fare and
// rider with both signatures on one page, drawn in 0.1 mm units with y
// upward the same on the window and on paper; "인쇄" prints it once.
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTransform>
#include <array>
#include <functional>
#include <memory>

class CObjOrder;
class CPloverApp;
class QPainter;
class QPrintDialog;
class QPrinter;

class CDlgSignPrint : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1344, IDC_PRINT = 2003 };
    static constexpr int kMaxSignBytes = 1000;
    // The value cells, row by row: 의뢰자, 출발지 and 도착지 with 고객명,
    // 부서, 담당, 전화번호 and 기준동, then the date, the fare and the rider.
    enum Cell {
        CellOrderName, CellOrderDept, CellOrderContact, CellOrderTel, CellOrderDistrict,
        CellStartName, CellStartDept, CellStartContact, CellStartTel, CellStartDong,
        CellDestName, CellDestDept, CellDestContact, CellDestTel, CellDestDong,
        CellDate, CellFare, CellRider, CellCount
    };
    // The receipt's frame in 0.1 mm, y upward.
    static constexpr int L = 120, T = -130, R = 2000, B = -1300, RowHeight = 75;

    explicit CDlgSignPrint(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgSignPrint() override;

    int m_nOrderID = 0;
    int m_nKind = 0;
    int m_nRiderID = 0;
    int m_nSignInfo = 0;
    // The order, copied when set (null: none).
    void SetOrder(const CObjOrder* order);
    const CObjOrder* Order() const { return m_pOrder.get(); }
    std::array<QString, CellCount> m_strCell; // the opener sets CellOrderDistrict
    QByteArray m_abStartSign; // as read, at most kMaxSignBytes
    QByteArray m_abDestSign;

    void OnInitDialog();
    void LoadReceipt();
    // Draws the receipt on a device of dpiX x dpiY dots per inch, whose top
    // left is the painter's origin.
    void DrawReceipt(QPainter& dc, double dpiX, double dpiY) const;
    // The 0.1 mm mapping of such a device: y upward from its top.
    static QTransform MetricTransform(double dpiX, double dpiY);
    void OnBnClickedPrint();

    // Where printing asks the machine; tests answer here. The default
    // printer set into `printer` (false: there is none), and the print
    // dialog's modal run.
    std::function<bool(QPrinter& printer)> m_pfnDefaultPrinter;
    std::function<int(QPrintDialog& dialog)> m_pfnRunPrintDialog;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CPloverApp& m_app;
    std::unique_ptr<const CObjOrder> m_pOrder;
    bool m_bInitialised = false;
};
