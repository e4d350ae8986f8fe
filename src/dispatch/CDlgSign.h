#pragma once
// The signatures of one order (dialog 1260): the start (pickup) and the
// destination signature that the rider collected, each stretched into its
// box, and "인쇄" for the printed receipt (CDlgSignPrint).
#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class CObjOrder;
class CPloverApp;
class QPainter;

class CDlgSign : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1260, IDC_PRINT = 1035 };
    // The most a signature may hold here, and the rows read.
    static constexpr int kMaxSignBytes = 2048;
    static constexpr int kMaxRows = 2049;

    explicit CDlgSign(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgSign() override;

    int m_nOrderID = 0;
    int m_nKind = 0;    // 1: the signature check
    int m_nRiderID = 0;
    QString m_strDistrict; // the orderer's district, for the receipt
    // The order, copied when set (null: none): the document may replace its
    // own object while the view is open.
    void SetOrder(const CObjOrder* order);
    const CObjOrder* Order() const { return m_pOrder.get(); }

    int m_nSignInfo = 0;
    QByteArray m_abStartSign; // as read, at most kMaxSignBytes
    QByteArray m_abDestSign;

    void OnInitDialog();
    void LoadSignatures();
    // Draws the view in client pixels.
    void OnPaint(QPainter& dc);
    void OnBnClickedPrint();

    // The print view's modal run (unset: CPloverApp::RunModal).
    std::function<int(QDialog&)> m_pfnRunModal;

    // A signature's strokes on a 3000 x 3000 white canvas, (0, 0)-(X + 5,
    // Y + 5) of it stretched to `size` so that black wins over white.
    static QImage StretchedSignature(const QByteArray& strokes, QSize size);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CPloverApp& m_app;
    std::unique_ptr<const CObjOrder> m_pOrder;
    QImage m_imgStart; // the stretched signatures, made at the first paint
    QImage m_imgDest;
    bool m_bInitialised = false;
};
