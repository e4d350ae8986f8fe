#pragma once
// "수신번호관리": links a caller's number to a customer of a company. The
// operator searches the company's customers (Enter searches) and double-
// clicks one, which adds the number to that customer, or registers a new
// customer under the number. m_nCustomerID is the customer chosen; it stays
// 0 after Esc and after a link or registration the server refused.
#include <QDialog>
#include <QRect>
#include <QString>

class CPloverApp;
class CReportControl;
class CReportRecord;
class QLineEdit;
class QPushButton;

class CDlgCuTel : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1219, IDC_SEARCH = 834, IDC_FIND = 436, IDC_TEL = 940, IDC_NEW = 459, IDC_GRID = 990 };

    explicit CDlgCuTel(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgCuTel() override;

    QString m_strTel;     // the incoming number (edit 940)
    QString m_strSearch;  // the search text (edit 834)
    int m_nCompanyID = 0;
    int m_nCustomerID = 0;
    // Where the dialog opens, in screen pixels; empty: centred on its parent.
    // Either way it is kept on the screen.
    QRect m_rcWindow;

    // The members into the edits, the empty grid sorted by name descending,
    // the placement and the focus in the search field.
    void OnInitDialog();
    void DoDataExchange(bool save);
    // 고객 검색 (and Enter): the company's customers that the text finds.
    void OnBnClickedSearch();
    // 신규고객 등록: a new customer under the number the field shows.
    void OnBnClickedNewCustomer();
    // A double click on a row: the number added to that customer.
    void OnNMDblclkReport(CReportRecord* record);
    // The search field takes the focus: Hangul entry asked for.
    void OnEnSetfocusSearch();

    // Where a window of `size` opens for the wanted rectangle: the rectangle
    // itself, or centred on `parent` (on `screen` without one) when empty;
    // then moved, and cut where larger, to lie within `screen`.
    static QRect PlacedRect(const QRect& wanted, const QSize& size, const QRect& parent, const QRect& screen);

    CReportControl* Grid() const { return m_pGrid; }
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QLineEdit* TelEdit() const { return m_pTel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The number of the field, or a message and nothing when it has no digit.
    bool ReadNumber();
    void PlaceWindow();

    CPloverApp& m_app;
    QLineEdit* m_pSearch = nullptr;
    QLineEdit* m_pTel = nullptr;
    QPushButton* m_pFind = nullptr;
    QPushButton* m_pNew = nullptr;
    CReportControl* m_pGrid = nullptr;
};
