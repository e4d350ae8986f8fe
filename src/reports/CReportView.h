#pragma once
// The generic report page: one grid (control 100) whose columns, loader,
// sort, header rows and kept layout follow the page id. The pages' own
// parts register each page's columns and loader (RegisterPage); a page id
// without them is not made. While its section shows it, the frame routes
// the ribbon's commands here first.
#include "controls/IPageCommands.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class CMainFrame;
class CPloverApp;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QMenu;
class QPoint;

// A row of a page with check marks (the refusal list).
class ICheckedRecord {
public:
    virtual ~ICheckedRecord() = default;
    virtual bool IsChecked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

class CReportView : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    // What a page's part gives: its columns (with its own set-up steps) and
    // its loader, which fills the grid from the ribbon's inputs.
    struct Page {
        std::function<void(CReportView& view)> layout;
        std::function<void(CReportView& view)> loader;
        // The page's own ribbon commands and their state; false: not the page's.
        std::function<bool(CReportView& view, int id)> command = {};
        std::function<bool(CReportView& view, int id, CPageCmdUI& ui)> update = {};
    };
    static void RegisterPage(int pageId, Page page);
    static void UnregisterPage(int pageId);
    static bool HasPage(int pageId);

    // The page, set up; null when the page id has no registered page.
    static CReportView* Create(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent);

    CReportView(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent = nullptr);
    ~CReportView() override;

    // --- the frame's tables by page id ---
    // Column sorted descending before each load; -1 for none.
    static int SortPreset(int pageId);
    // Pages whose loader pins a total record under the column header.
    static bool HasHeaderRows(int pageId);
    // Profile entry of section "ReportView" of a kept layout; empty: not kept.
    static QString LayoutEntry(int pageId);
    // Excel flags by record-item index (1 text, 0 number); none: no export.
    static std::optional<std::array<unsigned char, 100>> ExcelTextFlags(int pageId);
    // Pages of the bank tab (263), report tab (269) and SMS tab (272).
    static int SectionOf(int pageId);

    // --- set-up and commands ---
    void OnInitialUpdate();
    void LoadReport();
    void ShowRecordCount();
    void LoadLayout(int pageId);
    void SaveLayout(int pageId);
    void FillBranchCombo();
    void OnExportExcel();
    void OnPrintPreview();
    void OnPrint();
    void OnGridClick(CReportRecord* record, CReportColumn* column);
    void OnSelectAllRows();
    void OnSearchTextChanged(const QString& text);

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    // --- for the pages' layouts and loaders ---
    // A column with the next item index; made non-draggable.
    CReportColumn* AddColumn(const QString& caption, int width, int alignment, bool autoSize = true, int icon = -1);
    // Empties the grid, the header rows included.
    void ClearGrid();
    // Pins a total record under the column header.
    void AddTotalRecord(CReportRecord* record);
    void AddRecord(CReportRecord* record);
    void Populate();

    CReportControl* GetReportCtrl() const { return m_pGrid; }
    CMainFrame* Frame() const { return m_pFrame; }
    CPloverApp& App() const { return m_app; }
    bool IsActivePage() const;

    // --- charge-money ledger pages 101, 105 and 150 (CReportViewBank.cpp) ---
    // Registers their columns and loaders, where no page of the id is yet.
    static void RegisterBankLedgerPages();
    void LoadCompanyChargeLedger();
    void LoadRiderChargeLedger();
    void LoadBranchLedger();
    // --- end of charge-money ledger pages ---
    // --- settlement pages 226, 224, 232 and call-centre pages 102, 222 (CReportViewSettlement.cpp) ---
    // Registers their columns and loaders, where no page of the id is yet.
    static void RegisterSettlementPages();
    void LoadCompanySettlement();
    void LoadDailySettlement();
    void LoadExternalSettlement();
    void LoadCenterReport();
    void LoadCenterReportByDay();
    // --- end of settlement and call-centre pages ---

    // --- SMS send log 255 and refusal list 253 (CReportViewSms.cpp) ---
    static void RegisterSmsPages();
    void LoadSmsSendLog();
    void LoadSmsDenyList();
    // 1133: cancels the first selected scheduled message after a question.
    void OnSmsReserveCancel();
    // 281: deletes every shown refusal with a check mark.
    void OnDeleteSmsDeny();
    // --- end of SMS pages ---
    // --- shared-order logs 110, 111, 135, past orders 233, SMS report 161 (CReportViewShareReports.cpp) ---
    static void RegisterShareReportPages();
    void LoadSendShare();
    void LoadReceiveShare();
    void LoadShareLog();
    void LoadOldOrders();
    void LoadSmsSendList();
    // A double click on a message of page 161: its receiver as an incoming call.
    void OnSmsResultDblClick(CReportRecord* record);
    // --- end of shared-order logs, past orders and SMS report ---

    // --- refund and deposit pages 177 and 287 (CReportViewRebate.cpp) ---
    static void RegisterRebatePages();
    void LoadSendMoneyList();
    void LoadVirtualMoneyList();
    // The ribbon's company combo: "전체 회사" and the refund list's companies.
    void FillRebateCompanyCombo();
    // Page 177: "환급 승인" of a pending refund request, for the companies
    // that approve refunds.
    void OnGridRightClick(CReportRecord* record, const QPoint& globalPos);
    // Runs the approval menu and answers the command chosen (0: none); tests
    // answer it.
    std::function<int(QMenu& menu, const QPoint& at)> m_fnTrackMenu;
    // --- end of refund and deposit pages ---

    // --- company page and centre page of the bank section (CReportViewCompanies.cpp) ---
    static constexpr int PageCompanyInfo = 300;
    static constexpr int PageCenterInfo = 301;
    static constexpr int kCmdNewCompany = 129;
    static constexpr int kCmdChargeBranch = 252;
    static void RegisterCompanyPages();
    void LoadCompanyList();
    void LoadCenterList();
    // The company record of the row; after IDOK the page loads again.
    void OnCompanyDblClick(CReportRecord* record);
    // 129: the company record of a new company.
    void OnNewCompany();
    // 252: the branch charge of the first selected company, never of the
    // logged-in company's own call centre.
    void OnChargeBranch();
    // The centre form of the row; after IDOK it is saved (head offices
    // only) and the row shows what was saved.
    void OnCenterDblClick(CReportRecord* record);
    // --- end of company and centre pages ---

    int m_nPageId = 0;
    std::array<bool, 8> m_bLedgerFilter{true, true, true, true, true, true, true, true};
    // The rows written by the last export (-1: no workbook), for the log.
    int m_nLastExport = 0;
    // Answers the print preview in place of its window (tests).
    std::function<void(CReportView& view)> m_fnPreview;

private:
    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    CReportControl* m_pGrid = nullptr;
    int m_nNextItem = 0;
    bool m_bSetUp = false;
};
