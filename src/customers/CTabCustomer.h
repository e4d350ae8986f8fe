#pragma once
// The customer page: one grid filling the page, whose columns, kept layout
// and loader follow the page id (the page kind). Six pages of the customer
// section are of this class; an id outside the six kinds gives a grid
// without columns. While its section shows it, the frame routes the
// ribbon's commands here first.
#include "controls/IPageCommands.h"
#include "controls/RowMenu.h"
#include "platform/CImageList.h"
#include "services/CCustomerService.h"

#include <QIcon>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <optional>

class CCustomerRowFollower;
class CMainFrame;
class CPopCount;
class CPopDate;
class CPloverApp;
class CReportControl;
class CReportColumn;
class CReportRecord;
class CReportRow;
class QDialog;
class QComboBox;

class CTabCustomer : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    // Page kinds (the page's window id).
    enum Kind {
        PageSearch = 163, PageMemo = 168, PageCounts = 227, PageBiz = 228, PageHourCounts = 230,
        PageWeekdayCounts = 231,
    };
    enum Command {
        ID_CUSTOMER_ADD = 169, ID_BULK_HAPPYCALL = 174, ID_COMPANY = 614, ID_CALC = 223,
        ID_SEARCH_BIZ = 1057, ID_SEARCH_NAME = 1058, ID_SEARCH_PHONE = 1059,
        ID_KIND_ALL = 1060, ID_KIND_PERSON = 1061, ID_KIND_SHOP = 1062,
    };
    static constexpr int kGridId = 100;
    static constexpr int kIconCount = 6;

    // One column of a kind: caption, width in pixels, alignment bits of
    // CReportColumn, hidden until shown through the header menu, draggable.
    struct ColumnDef {
        QString caption;
        int width = 0;
        int alignment = 0;
        bool hidden = false;
        bool draggable = true;
        bool operator==(const ColumnDef&) const = default;
    };
    static QVector<ColumnDef> ColumnSet(int pageId);
    static bool ShowsGroupBox(int pageId);
    // Profile entry of section "CTabCustomer" of a kept layout; empty: not kept.
    static QString LayoutEntry(int pageId);
    static QString LayoutSection() { return QStringLiteral("CTabCustomer"); }
    // The page's 16 x 16 icons: 0 off (pale pink), 1 on (green check), 2 off
    // (pale green), 3 on (red check), 4 blue signal, 5 red signal.
    static void FillIconStrip(CImageList& list);

    CTabCustomer(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent = nullptr);
    ~CTabCustomer() override;

    void OnInitialUpdate();
    void SetupColumns();
    void LoadLayout();
    void SaveLayout();

    void OnCustomerAdd();
    void OnBulkHappyCall();
    void OnCompanyChange();
    // What the searches leave to run again after a bulk happy-call change;
    // none until a search ran.
    void SetLastSearch(std::function<void()> search) { m_fnLastSearch = std::move(search); }
    bool HasLastSearch() const { return bool(m_fnLastSearch); }

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    CReportControl* GetReportCtrl() const { return m_pGrid; }
    int PageId() const { return m_nPageId; }
    // Company code chosen in the ribbon's company box (0 without one).
    int RibbonCompany() const;

    int m_nCustomerKind = 0;   // 0 all, 1 individual, 2 shop
    int m_nSearchBy = 1;       // 0 business client, 1 name, 2 phone digits
    int m_nGroupKind = 0;
    CImageList m_imageList;
    int m_nClickedRowIndex = -1;
    // The record of the row last right-clicked (a merge keeps its customer).
    CReportRecord* m_pClickedRow = nullptr;
    bool m_bSmsPaneShown = false;

    // customer search and delete (CTabCustomerSearch.cpp), page 163
    enum SearchCommand {
        ID_DUP_SEARCH = 133, ID_MENU_REGISTERED = 134, ID_MENU_LAST_USE = 140, ID_MENU_RECENT_USE = 147,
        ID_MENU_USE_COUNT = 154, ID_CUSTOMER_SEARCH = 164, ID_MENU_NOT_USED = 221, ID_CUSTOMER_DELETE = 698,
        ID_SEARCH_EDIT = 940, ID_NO_ADDRESS = 1433,
        ID_DATE_REGISTERED = 137, ID_DATE_LAST_USE = 146, ID_DATE_RECENT_USE = 151, ID_COUNT_DIALOG = 162,
    };
    // The items of the five search menus, in menu order: command and caption.
    struct MenuItem {
        int id;
        const char* caption;
    };
    static QVector<MenuItem> SearchMenuItems(int menuId);
    // What a fixed menu item sends at `now` (the PC's clock); none for the
    // dialog items and for other commands.
    static std::optional<CCustomerService::tagCustomerKindSearch> KindSearchArgs(int command, const QDateTime& now);
    // The office day at `now`: the day before until 07:00.
    static QDate OfficeDay(const QDateTime& now);
    // Presets the date dialog to the office day at the time of day of `now`.
    static void PresetDateDialog(CPopDate& dlg, const QDateTime& now);
    // The two dates the confirmed dialog sends: its first day and the day
    // after its last one, both at 00:00:00.
    static std::pair<QString, QString> DateDialogRange(const CPopDate& dlg);

    void SearchCustomers(const QString& text);
    void OnCustomerSearch();
    void OnSearchEnter();
    void OnDuplicateSearch();
    void OnNoAddressSearch();
    void OnSearchByKind(int id);
    void OnNotUsedSearch(int id);
    void OnCustomerDelete();
    // The text of the ribbon's search box (edit 940).
    QString SearchText() const;

    // The clock and the two dialogs, replaceable by tests (unset: the PC's
    // clock, the dialogs shown modally; true means OK).
    std::function<QDateTime()> m_fnNow;
    std::function<bool(CPopDate&)> m_fnRunDateDialog;
    std::function<bool(CPopCount&)> m_fnRunCountDialog;

    // row actions, the Excel export and the print (CTabCustomerRowActions.cpp)
    enum RowCommand {
        ID_LOAD = 974, ID_EXCEL = 32773, ID_PRINT = 57607, ID_PRINT_DIRECT = 57608, ID_PRINT_PREVIEW = 57609,
        ID_ROW_SMS = 252, ID_ROW_RENAME = 114, ID_ROW_GROUP_NAME = 115, ID_ROW_GROUP_CODE = 0,
        ID_ROW_MERGE = 32903, ID_ROW_AUTH_SMS = 32927, ID_ROW_MILEAGE = 32898, ID_ROW_SALESMAN = 240,
        ID_ROW_SALESMAN_CLEAR = 259,
    };
    static constexpr int kMaxMerge = 30;
    // The row menu of the page: command, caption, enabled. The customer
    // commands act on customer rows and are enabled on the search page only.
    using RowMenuItem = ::RowMenuItem;
    QVector<RowMenuItem> RowMenuItems() const;
    // The "export as text" flags of the page's columns.
    static std::array<unsigned char, 100> ExcelTextFlags(int pageId);

    void OnRowClick(CReportRecord* record, CReportColumn* column);
    void OnRowDblClick(CReportRecord* record, CReportColumn* column);
    void OnRowRClick(CReportRecord* record, CReportColumn* column, const QPoint& globalPos);
    void RunRowCommand(int id);
    void AddSelectionToSms();
    void RenameCustomers();
    void MergeCustomers();
    void SendAuthSms();
    void ApplyMileage();
    // 240 and 259: the salesman of the selected customers, assigned through
    // the salesman list or released (CTabCustomerSalesman.cpp).
    void AssignSalesman();
    void ReleaseSalesman();
    // A new order window of the company preset with the phone; false when
    // none is free (the pool said so) or the frame has no pool.
    bool OpenOrderForCustomer(const QString& phone, int companyCode);
    // The operator's selection table filled with the selected customers: the
    // rows copied, 0 without any, negative on a failure.
    int BuildSelectionTable(QString& table);
    void OnExcel();
    void OnPrintPreview();
    void OnPrint();
    // The number of rows the last export wrote (-1: no workbook).
    int m_nLastExport = 0;

    // The row menu and the modal dialogs, replaceable by tests: the menu
    // picker returns the chosen id (-1 none), the dialog runner the dialog's
    // result.
    RowMenuPicker m_fnPickRowMenu;
    std::function<int(QDialog&)> m_fnRunDialog;

    // business clients, counts and memos (CTabCustomerPages.cpp)
    enum PagesCommand {
        ID_BIZ_DELETE = 114, ID_BIZ_SEARCH = 167, ID_BIZ_KIND = 657, ID_BIZ_NAME = 734, ID_STAT_WORD = 1380,
    };
    // A day as the procedures take it: yyyymmdd.
    static int DayNumber(const QDate& day);
    void OnBizSearch();
    void LoadBizClients(const QString& name, int kind);
    void OnDeleteBizClients();
    // The business-client editor preset from the row; the list again after OK.
    void EditBizClient(class CRecordBizName* row);
    void OnLoad();
    void LoadCustomerCounts();
    void LoadWeekdayCounts();
    void LoadHourCounts();
    void LoadCustomerMemos();
    // The ribbon's period (pickers 700 and 701).
    QDateTime RibbonFrom() const;
    QDateTime RibbonTo() const;

private:
    bool OnRowActionCommand(int id);
    bool OnUpdateRowActionCommand(int id, CPageCmdUI& ui);
    bool OnPagesCommand(int id);
    bool OnUpdatePagesCommand(int id, CPageCmdUI& ui);
    QString RibbonText(int id) const;
    // The period group's search word, and whether a customer's row holds it
    // (in the name, or its digits in the phone); every row for no word.
    QString StatWord() const;
    static bool MatchesStatWord(const QString& word, const QString& name, const QString& tel);
    // The selected customer rows in selection order (other rows skipped).
    std::vector<class CRecordCustomer*> SelectedCustomers() const;
    int RunDialog(QDialog& dlg);
    QComboBox* CompanyCombo() const;
    bool OnSearchCommand(int id);
    bool OnUpdateSearchCommand(int id, CPageCmdUI& ui);
    // Empties the grid, runs one search that fills it, shows the count.
    void RunSearch(const std::function<CResult<int>(CCustomerService&, const CCustomerService::CustomerRowFn&)>& search);
    void RunKindSearch(CCustomerService::tagCustomerKindSearch args);
    QDateTime Now() const;

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    int m_nPageId;
    CReportControl* m_pGrid = nullptr;
    QVector<QIcon> m_icons;
    std::function<void()> m_fnLastSearch;
    bool m_bSetUp = false;
    // The search page's rows follow customers saved or deleted elsewhere.
    std::unique_ptr<CCustomerRowFollower> m_pFollower;
};
