#pragma once
// The grid page of the riders section. One class serves five page kinds, told
// apart by the page id: the rider search 236, and the settlement 235, kind
// 206, unkind 207 and insured 1411 lists. While its section shows it, the
// frame routes the ribbon's commands here first.
#include "controls/IPageCommands.h"
#include "controls/RowMenu.h"
#include "document/CChangeHub.h"
#include "platform/CImageList.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>

class CMainFrame;
class CObjRiderDetail;
class CPloverApp;
class CReportControl;
class CReportRecord;
class CReportColumn;
class QComboBox;
class QDate;
class QDialog;
class QLineEdit;
class QPoint;

class CTabRider : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    enum Kind { PageSearch = 236, PageSettlement = 235, PageKind = 206, PageUnkind = 207, PageInsured = 1411 };
    enum Command {
        ID_SEARCH_WORKING = 171, ID_SEARCH_LEFT = 172, ID_SEARCH_ALL = 173, ID_RIDER_ADD = 245,
        ID_COMPANY = 672, ID_PERIOD_COMPANY = 674, ID_SEARCH_EDIT = 885, ID_FILTER_EDIT = 149, ID_QUERY = 974,
    };
    static constexpr int kGridId = 100;

    // One column: caption, width in pixels, alignment bits of CReportColumn,
    // created hidden.
    struct ColumnDef {
        QString caption;
        int width = 0;
        int alignment = 0;
        bool hidden = false;
        bool operator==(const ColumnDef&) const = default;
    };
    static QVector<ColumnDef> ColumnSet(int pageId);
    static bool ShowsGroupBox(int pageId) { return pageId != PageKind && pageId != PageUnkind; }
    static QString LayoutSection() { return QStringLiteral("ViewRider"); }
    static QString LayoutEntry() { return QStringLiteral("State"); }

    CTabRider(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent = nullptr);
    ~CTabRider() override;

    void OnInitialUpdate();
    void SetupColumns();
    // Both company combos of the ribbon: "전체회사", the logged-in company,
    // then the other companies of the head office; "전체회사" chosen.
    void FillCompanyCombos();
    void LoadLayout();
    void SaveLayout();

    // The rider search into the grid, closed by the totals row.
    void LoadRiders();
    // A saved rider: its row refreshed in place, or a new row. False when
    // the page is not the rider search or the record has no rider id.
    bool UpdateRiderRecord(const CObjRiderDetail& rider);
    // The same through the frame's active page; nothing unless it is a
    // rider search page.
    static bool UpdateActiveRiderList(CMainFrame* frame, const CObjRiderDetail& rider);
    // A rider changed elsewhere (a deposit, a save): a row of the rider
    // search that shows him is read again from the server.
    void OnRiderChange(const CRiderChange& change);

    // Search edit 885 reported a change; Enter is its command.
    void OnSearchEditChange(QLineEdit* edit);
    void OnSearchEditEnter();
    // Search edit 149 filters at every change.
    void OnFilterEditChange(const QString& text);

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    CReportControl* GetReportCtrl() const { return m_pGrid; }
    int PageId() const { return m_nPageId; }
    // Company chosen in combo 672 (0: "전체회사" or none).
    int RibbonCompany() const;

    int m_nSearchType = 0; // 0 working, 1 left, 2 all
    CImageList m_imageList;
    bool m_bSmsPaneShown = false;
    QPointer<QLineEdit> m_pSearchEdit;
    QString m_strFilter;

    // --- commands and menus (CTabRiderCommands.cpp) ---
    enum PageCommand {
        ID_RIDER_DELETE = 115, ID_CALL_COUNT = 238, ID_BULK_CHARGE = 141, ID_APPLY_ALL = 1434,
        ID_BALANCE_REFRESH = 977, ID_RIDER_COUNT_EDIT = 886, ID_BALANCE_EDIT = 887,
        ID_EXCEL = 32773, ID_PRINT = 57607, ID_PRINT_DIRECT = 57608, ID_PRINT_PREVIEW = 57609,
    };
    // The rider menu "기사관리": its choices are carried out here, never
    // through the frame's commands (the ids are also ribbon commands').
    enum MenuCommand {
        ID_MENU_ADD = 245, ID_MENU_FIND = 242, ID_MENU_COIN = 240, ID_MENU_SMS = 252, ID_MENU_COUNT = 238,
        ID_MENU_DUTY = 32904, ID_MENU_HISTORY = 32905,
    };
    using RowMenuItem = ::RowMenuItem;
    // The menu for a row (the charge item only with the charge right).
    QVector<RowMenuItem> RowMenuItems(const CReportRecord* row) const;
    // Export as text (1) or as a number (0), by item index.
    static std::array<unsigned char, 100> ExcelTextFlags(int pageId);
    // The rider a row stands for; 0 for the totals row and other rows.
    static int RiderIdOf(const CReportRecord* record);

    void OnRowClick(CReportRecord* record, CReportColumn* column);
    void OnRowRClick(CReportRecord* record, CReportColumn* column, const QPoint& globalPos);
    void RunRowCommand(int id, CReportRecord* row);
    void OnDeleteRider();
    void OnBalanceRefresh();
    void OnCallCountPane();
    // Rows written, 0 without the Excel right.
    int OnExcel();
    void OnPrint();
    void OnPrintPreview();

    // Tests answer the modal dialogs and the menu in their place.
    std::function<int(QDialog&)> m_fnRunDialog;
    RowMenuPicker m_fnPickRowMenu;
    // --- end of commands and menus ---

    // --- settlement, kind and insured pages (CTabRiderPages.cpp) ---
    enum KindCommand { ID_CANCEL_KIND = 208, ID_CANCEL_UNKIND = 209 };
    // The columns of the settlement, kind, unkind and insured pages.
    static QVector<ColumnDef> PageColumnSet(int pageId);
    // The period pages' loaders; each empties the grid first, and a failed
    // call leaves it empty. The settlement and insured lists end with their
    // totals rows.
    void LoadSettlement();
    void LoadKindRiders(int kind); // 1 kind, 0 unkind
    void LoadInsuredRiders();
    // The kind or unkind list again, after a registration was cancelled.
    void ReloadKindRiders();
    // The loader of the page's "조 회"; false on the rider search.
    bool LoadPeriodPage();
    // The menu of a kind or unkind registration, offered only on an own
    // company's registration; its item stays disabled until the opener is set.
    QVector<RowMenuItem> KindMenuItems(const CReportRecord* row) const;
    void OnKindRowRClick(CReportRecord* record, const QPoint& globalPos);
    // Opens the kind-rider dialog: rider, mode (2 cancel unkind, 3 cancel
    // kind) and registration.
    std::function<void(int riderId, int mode, int registrationId)> m_fnKindRider;
    // Company chosen in combo 674 (0: "전체회사" or none).
    int PeriodCompany() const;
    // --- end of settlement, kind and insured pages ---

private:
    bool OnListCommand(int id);
    bool OnUpdateListCommand(int id, CPageCmdUI& ui);
    int RunDialog(QDialog& dlg);
    void QuickDeposit(CReportRecord* row);
    void AddSelectionToSms();
    void ShowCallCount(int riderID);
    void ReportDuty(CReportRecord* row);
    void ShowHistory(CReportRecord* row);

    QComboBox* RibbonCombo(int id) const;
    void ApplyFilter();
    void OnRowDblClicked(CReportRecord* record);
    // The rider record dialog of a rider (0: a new one of the chosen
    // company), or in truck mode the truck-driver record.
    bool OpenRiderRecord(int riderID);
    bool CanOpenRiderRecord() const;
    // Dates of the ribbon's pickers 700 and 701 (today without them).
    void ReadPeriod(QDate& from, QDate& to) const;

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    int m_nPageId;
    CReportControl* m_pGrid = nullptr;
    QVector<QIcon> m_icons;
    bool m_bSetUp = false;
    CSubscription m_subRiders;
};
