#pragma once
// The two settlement pages of the customer section: business clients
// (page 1310) or found customers (page 1311) in the left grid, the orders of
// the client or customer chosen there over the ribbon's period in the main
// grid, closed by a totals row. The page is driven from the customer tab of
// the ribbon; while its section shows it, the frame routes the ribbon's
// commands here first.
#include "controls/IPageCommands.h"
#include "services/CCustomerService.h"

#include <QDate>
#include <QIcon>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <array>
#include <vector>

class CMainFrame;
class CPloverApp;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QComboBox;
class QLineEdit;

class CTabCustomerReport : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    enum Kind { PageBiz = 1310, PageCustomer = 1311 };
    enum { IDC_LIST = 990, IDC_REPORT = 991 };
    enum Command {
        ID_PAY_KIND = 116, ID_LIST_FILTER = 155, ID_ALL_BIZ = 156, ID_SEARCH = 164, ID_COMPANY = 614,
        ID_QUERY = 974, ID_CREDIT = 1031, ID_CASH = 1034, ID_MODE_NAME = 1058, ID_MODE_PHONE = 1059,
        ID_REPORT_FILTER = 1380, ID_CUSTOMER_PAY = 1409, ID_CUSTOMER_TEXT = 1410, ID_DEPARTMENT = 1412,
        ID_EXCEL = 32773, ID_DATE_FROM = 700, ID_DATE_TO = 701,
    };

    // One column: caption, width in pixels, alignment bits of CReportColumn.
    struct ColumnDef {
        const char* caption;
        int width;
        int alignment;
    };
    static std::vector<ColumnDef> ListColumns(int pageId);
    static std::vector<ColumnDef> ReportColumns(int pageId);
    // Profile entry of section "CTabCustomerReport"; empty for another page.
    static QString LayoutEntry(int pageId);
    static QString LayoutSection() { return QStringLiteral("CTabCustomerReport"); }
    // Excel flags by item index: 1 text, 0 number.
    static std::array<unsigned char, 100> ExcelTextFlags(int pageId);
    // 2021-04-20 → 20210420.
    static int DayNumber(const QDate& day);

    // Counts and sums of the credit-account report: kinds 0 and 1 cash, 2, 3
    // and 5 credit, 4 collection; every order in the totals with its applied
    // fare.
    struct BizTotals {
        qint64 creditCount = 0, creditSum = 0;
        qint64 cashCount = 0, cashSum = 0;
        qint64 collectCount = 0, collectSum = 0;
        qint64 count = 0, amount = 0;
    };
    static BizTotals SumBizSettlement(const std::vector<CCustomerService::tagBizSettlementRow>& rows);
    // The eight summary texts, the credit count first.
    static QStringList BizTotalsTexts(const BizTotals& t);
    // Counts and sums of a customer's orders: kinds 0, 1 and 6 cash, any
    // other credit; the amount summed.
    struct CoinTotals {
        qint64 cashCount = 0, creditCount = 0, count = 0;
        qint64 cashSum = 0, creditSum = 0, sum = 0;
    };
    static CoinTotals SumCustomerCoins(const std::vector<CCustomerService::tagCustomerCoinRow>& rows);
    // Whether the payment filter shows an order of the kind.
    static bool PayFilterShows(int payKind, bool credit, bool cash);

    CTabCustomerReport(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent = nullptr);
    ~CTabCustomerReport() override;

    int PageId() const { return m_nPageId; }
    void OnInitialUpdate();
    void LoadLayout();
    void SaveLayout();

    // page 1310
    void LoadBizList(int company, int payFilter);
    void LoadBizSettlement(int bizId, const QString& dept);
    void LoadCompanySettlement(int company);
    void LoadDepartments();
    void OnAllBizSettlement();
    void OnPayKindChanged();
    void OnCompanyChanged();
    void OnDepartmentChanged();
    // page 1311
    void SearchCustomers();
    void LoadCustomerCoin();
    void ApplyPayFilter();
    void OnSearchMode(int id);

    // both pages
    void OnSearch();
    void OnPayFlag();
    void OnCashFlag();
    void OnNMDblclkList(CReportRecord* record);
    void OnListSelectionChanged();
    void OnListFilterChanged(const QString& text);
    void OnReportFilterChanged(const QString& text);
    // The main grid to a workbook: nothing (0) without the Excel right.
    int OnExcel();

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    CReportControl* m_wndList = nullptr;
    CReportControl* m_wndReport = nullptr;
    int m_nSearchMode = 0;
    bool m_bCredit = true;
    bool m_bCash = true;
    // The period when the frame has no ribbon pickers (tests).
    QDate m_dtFrom = QDate::currentDate();
    QDate m_dtTo = QDate::currentDate();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool IsActive() const;
    QWidget* Ribbon(int id) const;
    QComboBox* RibbonCombo(int id) const;
    int RibbonCompany() const;
    void ReadPeriod();
    void BindRibbon();
    void SyncChecks();
    // The order rows and the totals row of the credit-account report.
    void FillSettlement(const std::vector<CCustomerService::tagBizSettlementRow>& rows);
    // The business client of the first selected row of the left grid; 0 without one.
    int SelectedBizId() const;
    QString DepartmentText() const;

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    int m_nPageId;
    int m_nDeptBizId = 0; // the client whose departments combo 1412 holds
    bool m_bSetUp = false;
    QVector<QIcon> m_icons;
};
