// The rider list page's commands: delete, the balance totals, the rider
// panes, the bulk dialogs, Excel and printing, and the rider menu of a row.
#include "riders/CTabRider.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/ExportReportToExcel.h"
#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "mainframe/CDlgSetRiderState.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneRiderCallCnt.h"
#include "mainframe/CPaneRiderCoin.h"
#include "mainframe/CPaneSms.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CReportControl.h"
#include "platform/CReportGridPainter.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"
#include "riders/CDlgRiderCoin.h"
#include "riders/CDlgRiderHistory.h"
#include "riders/CRecordBohumRider.h"
#include "riders/CRecordKindRider.h"
#include "riders/CRecordRiderAccurate.h"
#include "riders/CRecordRiderDetail.h"
#include "riders/CRiderOpeners.h"
#include "services/CRiderService.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {
// Cells of a rider search row the menu reads.
constexpr int kCellName = 3;
// Item indexes in the column order of the rider search, counted from 0: 4 is 사번, 6 is 휴대폰 and 8 is
// 잔액. They have to follow that order if it changes.
constexpr int kCellRiderNo = 4;
constexpr int kCellMobile = 6;
constexpr int kCellBalance = 8;

// A rider of the rider search list (not its totals row).
CRecordRiderDetail* SearchRow(CReportRecord* record)
{
    // Casting a null record gives null, so callers can pass what they were given and test only the
    // result.
    auto* row = dynamic_cast<CRecordRiderDetail*>(record);
    return row && !row->IsTotal() ? row : nullptr;
}
// The cast only lets the const form share the test above; nothing is written through it, and the
// result is const again.
const CRecordRiderDetail* SearchRow(const CReportRecord* record)
{
    return SearchRow(const_cast<CReportRecord*>(record));
}

// An empty text stands for a null record or a missing cell, so callers need no test of their own.
QString CellText(const CReportRecord* record, int cell)
{
    const CReportRecordItem* item = record ? record->GetItem(cell) : nullptr;
    return item ? item->GetCaption(nullptr) : QString();
}
} // namespace

// The record classes of the different pages are tried in turn, and 0 means no rider. A kind
// registration gives the id of its rider although the row is not the rider himself, which is why
// OnDeleteRider tests for that class first.
int CTabRider::RiderIdOf(const CReportRecord* record)
{
    if (const CRecordRiderDetail* row = SearchRow(record))
        return row->m_nRiderID;
    if (auto* row = dynamic_cast<const CRecordRiderAccurate*>(record))
        return row->IsTotal() ? 0 : row->m_nRiderID;
    if (auto* row = dynamic_cast<const CRecordKindRider*>(record))
        return row->m_nRiderID;
    if (auto* row = dynamic_cast<const CRecordBohumRider*>(record))
        return row->m_nRiderID;
    return 0;
}

std::array<unsigned char, 100> CTabRider::ExcelTextFlags(int pageId)
{
    // The array starts as zeros, then indexes 0 to 22 are set to text and the page takes some
    // back. On the rider search 사번 (4) and 잔액 (8) become numbers while 휴대폰 (6) stays text. On the
    // settlement page the end of the range is exclusive, so 4 to 20 become numbers and 0 to 3, 21
    // and 22 stay text.
    std::array<unsigned char, 100> flags{};
    std::fill(flags.begin(), flags.begin() + 23, 1);
    switch (pageId) {
    case PageSearch:
        for (int i : {0, 1, 4, 8, 13, 14})
            flags[size_t(i)] = 0;
        break;
    case PageSettlement: std::fill(flags.begin() + 4, flags.begin() + 21, 0); break;
    default: break;
    }
    return flags;
}

QVector<CTabRider::RowMenuItem> CTabRider::RowMenuItems(const CReportRecord* row) const
{
    // Two tests decide what is enabled. Most items need a rider row of the search list, while the
    // call count needs just a rider id. A settlement row that is not the totals row therefore
    // offers the count alone.
    const bool rider = SearchRow(row) != nullptr;
    QVector<RowMenuItem> items{
        {ID_MENU_ADD, QStringLiteral("기사추가"), false},
        {ID_MENU_FIND, QStringLiteral("기사찾기"), false},
    };
    if (m_app.m_bRightRiderCharge)
        items.append({ID_MENU_COIN, QStringLiteral("간편충전"), rider});
    items.append({ID_MENU_SMS, QStringLiteral("문자전송"), rider});
    items.append({ID_MENU_COUNT, QStringLiteral("건수조회"), RiderIdOf(row) != 0});
    items.append({ID_MENU_DUTY, QStringLiteral("출/퇴근 보고"), rider});
    items.append({ID_MENU_HISTORY, QStringLiteral("기사 이력"), rider});
    return items;
}

// The duty and history dialogs run through here; with the hook set, its return value takes the
// place of the dialog's result code.
int CTabRider::RunDialog(QDialog& dlg) { return m_fnRunDialog ? m_fnRunDialog(dlg) : m_app.RunModal(dlg); }

void CTabRider::OnRowClick(CReportRecord* record, CReportColumn*)
{
    // Rows without a rider leave the panes showing whoever they showed before.
    const int rider = RiderIdOf(record);
    if (rider == 0 || !m_pFrame)
        return;
    CDockingPaneManager* panes = m_pFrame->PaneManager();
    if (!panes)
        return;
    // Only a pane that exists and is open follows the click. A closed one is left alone and gets
    // its rider when it is opened for a row.
    if (CPaneRiderCallCnt* pane = m_pFrame->PaneRiderCallCntWindow();
        pane && panes->FindPane(CMainFrame::PaneRiderCallCnt) && !panes->IsPaneClosed(CMainFrame::PaneRiderCallCnt))
        pane->SetRider(rider);
    if (CPaneRiderCoin* pane = m_pFrame->PaneRiderCoinWindow();
        pane && panes->FindPane(CMainFrame::PaneRiderCoin) && !panes->IsPaneClosed(CMainFrame::PaneRiderCoin))
        pane->SetRider(rider);
}

void CTabRider::OnRowRClick(CReportRecord* record, CReportColumn*, const QPoint& globalPos)
{
    // No row or a group row; the kind pages' registrations have a menu of their own.
    if (!record)
        return;
    if (m_nPageId == PageKind || m_nPageId == PageUnkind) {
        OnKindRowRClick(record, globalPos);
        return;
    }
    // -1 means that the menu was left without a choice.
    const int chosen = PickRowMenu(this, RowMenuItems(record), globalPos, m_fnPickRowMenu);
    if (chosen != -1)
        RunRowCommand(chosen, record);
}

void CTabRider::RunRowCommand(int id, CReportRecord* row)
{
    // The choices for adding and finding have no case here and end in the default; RowMenuItems
    // lists them disabled.
    switch (id) {
    case ID_MENU_COIN: QuickDeposit(row); break;
    case ID_MENU_SMS: AddSelectionToSms(); break;
    case ID_MENU_COUNT: ShowCallCount(RiderIdOf(row)); break;
    case ID_MENU_DUTY: ReportDuty(row); break;
    case ID_MENU_HISTORY: ShowHistory(row); break;
    default: break;
    }
}

void CTabRider::QuickDeposit(CReportRecord* record)
{
    // The charge right is tested again here, so the deposit does not depend on the menu having
    // left its item out.
    const int rider = RiderIdOf(record);
    if (rider == 0 || !m_app.m_bRightRiderCharge)
        return;
    if (CRiderOpeners::riderCoin) {
        CRiderOpeners::riderCoin(this, rider);
    } else {
        CDlgRiderCoin dlg(m_app, rider, this);
        dlg.exec();
    }
    // Whatever the dialog did, the balance is read again; a failed read
    // leaves the cell as it was.
    const CResult<int> balance = CRiderService(m_app).RiderCoin(rider);
    // Cell 8 is the balance only in a row of the rider search, so another kind of row ends here
    // without a change.
    CRecordRiderDetail* row = SearchRow(record);
    if (!balance || !row)
        return;
    // The value goes straight into the cell, without a new search. The totals row is not touched
    // by this step and keeps the sum of the last load.
    if (auto* cell = dynamic_cast<CMessageRecordItemCNumber*>(row->GetItem(kCellBalance)))
        cell->SetValue(balance.Value());
    m_pGrid->Populate();
}

void CTabRider::AddSelectionToSms()
{
    if (!m_pFrame)
        return;
    CPaneSms* pane = m_pFrame->PaneSms();
    if (!pane)
        return;
    CDockingPaneManager* panes = m_pFrame->PaneManager();
    // The flag remembers that the pane was already brought up, so a second use does not show it
    // again. If the pane has been closed since, the flag is cleared and the pane comes back.
    if (panes && panes->IsPaneClosed(CMainFrame::PaneSmsId))
        m_bSmsPaneShown = false;
    if (!m_bSmsPaneShown) {
        m_bSmsPaneShown = true;
        m_pFrame->ShowSmsPane(true);
    }
    // Mobile numbers only, each once (the pane skips the others); each one
    // added sets the sender number to the company's phone.
    for (CReportRecord* record : m_pGrid->GetSelectedRecords()) {
        const CRecordRiderDetail* row = SearchRow(record);
        if (!row)
            continue;
        // The list's length before and after tells whether the number was taken. If three riders
        // are selected and the second has the first one's number, the count goes 0, 1, 1, 2, and
        // the lines below run twice.
        const int before = pane->RecipientList()->count();
        pane->AddRecipient(StripPhone(CellText(row, kCellMobile)));
        if (pane->RecipientList()->count() == before)
            continue;
        pane->m_strCallback = m_app.m_company.m_strTel;
        pane->UpdateSendCount();
    }
}

void CTabRider::ShowCallCount(int riderID)
{
    if (riderID == 0 || !m_pFrame)
        return;
    CDockingPaneManager* panes = m_pFrame->PaneManager();
    if (!panes || !panes->FindPane(CMainFrame::PaneRiderCallCnt))
        return;
    // The call is a toggle, so it is made only for a closed pane; on an open one it would close
    // the pane that is about to be filled. The window is fetched after that and may still be null.
    if (panes->IsPaneClosed(CMainFrame::PaneRiderCallCnt))
        m_pFrame->OnTogglePane(CMainFrame::PaneRiderCallCnt);
    if (CPaneRiderCallCnt* pane = m_pFrame->PaneRiderCallCntWindow())
        pane->SetRider(riderID);
}

void CTabRider::ReportDuty(CReportRecord* record)
{
    CRecordRiderDetail* row = SearchRow(record);
    if (!row)
        return;
    // The id is copied before the dialog opens, because the row may be gone by the time it closes.
    const int rider = row->m_nRiderID;
    CDlgSetRiderState dlg(this);
    // The dialog starts from the state the row holds, which is assigned before the controls are
    // written.
    dlg.m_nState = row->m_nWorkState;
    dlg.writeControls();
    if (RunDialog(dlg) != QDialog::Accepted)
        return;
    // The server is told first; if it refuses, the message is shown and the row keeps its old
    // state.
    const CResult<int> set = CRiderService(m_app).SetState(rider, dlg.m_nState, dlg.m_strLocation);
    if (!set) {
        ShowMessageBox(set.Message(), QString(), MB_ICONERROR);
        return;
    }
    // The dialog ran the event loop: the row is looked up again.
    CReportModel* model = m_pGrid->GetModel();
    // A reload during the dialog may have replaced the record objects, so rows are matched by
    // rider id. If the rider is no longer listed, nothing is written.
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (CRecordRiderDetail* r = SearchRow(model->GetRecord(i)); r && r->m_nRiderID == rider)
            r->m_nWorkState = dlg.m_nState;
}

void CTabRider::ShowHistory(CReportRecord* record)
{
    const CRecordRiderDetail* row = SearchRow(record);
    if (!row)
        return;
    CDlgRiderHistory dlg(m_app, this);
    dlg.m_nRiderKey = row->m_nRiderID;
    // The number is taken from the cell's value, not its caption, so the way it is displayed does
    // not matter. With another kind of cell, the dialog keeps its own initial number.
    if (const auto* no = dynamic_cast<const CReportRecordItemNumber*>(row->GetItem(kCellRiderNo)))
        dlg.m_nRiderNo = int(no->GetValue());
    dlg.m_strRiderName = CellText(row, kCellName);
    // Initialised by hand once key, number and name are set, and only then run.
    dlg.OnInitDialog();
    RunDialog(dlg);
}

void CTabRider::OnDeleteRider()
{
    // The second button is the default, so pressing Enter at once answers No.
    if (ShowMessageBox(QStringLiteral("기사를 삭제합니다!\n삭제하시겠습니까?"), QString(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    // The selection is read after the question is answered, so no record pointer is held while the
    // message box runs.
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    if (selected.empty())
        return;
    // Only the first selected row is deleted, however many are selected.
    CReportRecord* row = selected.front();
    // A kind page's row is a registration, not the rider's record.
    const int rider = dynamic_cast<const CRecordKindRider*>(row) ? 0 : RiderIdOf(row);
    if (rider == 0)
        return; // the totals row, or a row that is not a rider
    const CResult<int> deleted = CRiderService(m_app).DeleteRider(rider, m_app.m_strLoginName);
    if (!deleted) {
        ShowMessageBox(deleted.Message(), QString(), MB_ICONERROR);
        return;
    }
    // Hidden until the next search; the totals row keeps its counts.
    row->SetVisible(false);
    m_pGrid->Populate();
}

void CTabRider::OnBalanceRefresh()
{
    // The sums come from the server for the company chosen in the ribbon, not from the grid's
    // rows, so a filter or an old list does not affect them. A failed call leaves both edits as
    // they are.
    const CResult<CRiderService::tagRiderBalanceSum> sum = CRiderService(m_app).RiderBalanceSum(RibbonCompany());
    if (!sum)
        return;
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    if (!ribbon)
        return;
    // Each edit is looked up separately, so one missing from the ribbon does not keep the other
    // from being filled.
    if (auto* edit = ribbon->ControlAs<QLineEdit>(CMainFrame::TabRider, ID_RIDER_COUNT_EDIT))
        edit->setText(FormatMoney(sum.Value().nRiders));
    if (auto* edit = ribbon->ControlAs<QLineEdit>(CMainFrame::TabRider, ID_BALANCE_EDIT))
        edit->setText(FormatMoney(sum.Value().nBalance));
}

void CTabRider::OnCallCountPane()
{
    if (!m_pFrame)
        return;
    CDockingPaneManager* panes = m_pFrame->PaneManager();
    if (!panes || !panes->FindPane(CMainFrame::PaneRiderCallCnt))
        return;
    // An open pane is closed and the command ends there; the rest runs only when the pane has to
    // be opened.
    if (!panes->IsPaneClosed(CMainFrame::PaneRiderCallCnt)) {
        m_pFrame->OnTogglePane(CMainFrame::PaneRiderCallCnt);
        return;
    }
    // An open deposit pane is closed first, so the command does not leave both rider panes open.
    if (panes->FindPane(CMainFrame::PaneRiderCoin) && !panes->IsPaneClosed(CMainFrame::PaneRiderCoin))
        m_pFrame->OnTogglePane(CMainFrame::PaneRiderCoin);
    m_pFrame->OnTogglePane(CMainFrame::PaneRiderCallCnt);
    // A pane just opened has missed earlier row clicks, so it is given the first selected row's
    // rider. Without a selection, or with the totals row selected, it is opened and left as it is.
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    const int rider = selected.empty() ? 0 : RiderIdOf(selected.front());
    if (CPaneRiderCallCnt* pane = m_pFrame->PaneRiderCallCntWindow(); pane && rider != 0)
        pane->SetRider(rider);
}

int CTabRider::OnExcel()
{
    if (!m_app.m_bRightExcel)
        return 0;
    const std::array<unsigned char, 100> flags = ExcelTextFlags(m_nPageId);
    // The span only refers to the local array, which therefore has to last until the export
    // returns.
    const int rows = ExportGridToExcel(m_app, m_pGrid, std::span<const unsigned char>(flags));
    const int company = RibbonCompany();
    // The export is logged with its row count, even when that is 0. With "전체회사" chosen, the entry
    // goes to the logged-in company, since 0 names no company.
    m_app.WriteCuFindLog(company != 0 ? company : m_app.m_nCompanyCode, m_app.m_strUserName, 1, rows);
    return rows;
}

void CTabRider::OnPrint()
{
    // Printing takes the data out of the program just as an export does and hangs on the same
    // right.
    if (!m_app.m_bRightExcel)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Print gets the grid's model and not the widget; cancelling the dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        CReportGridPainter::Print(*m_pGrid->GetModel(), &printer);
}

void CTabRider::OnPrintPreview() { PreviewGrid(m_app, m_pGrid, this); }

bool CTabRider::OnListCommand(int id)
{
    // Last stop for a command: true means it was dealt with here, even if nothing happened, and
    // false that the page does not know it.
    switch (id) {
    case ID_RIDER_DELETE: OnDeleteRider(); return true;
    case ID_BALANCE_REFRESH: OnBalanceRefresh(); return true;
    case ID_CALL_COUNT: OnCallCountPane(); return true;
    case ID_PERIOD_COMPANY: return true; // read by the next load of the period pages
    case ID_APPLY_ALL:
        // Without an opener the command is still taken as handled. The flag chooses the dialog's
        // side: false for the settings here, true for the charge below.
        if (CRiderOpeners::bulkRider)
            CRiderOpeners::bulkRider(this, false);
        return true;
    case ID_BULK_CHARGE:
        // The right is tested before the opener, so a user without it gets the warning whether or
        // not the dialog can be opened.
        if (!m_app.m_bRightRiderCharge) {
            ShowMessageBox(QStringLiteral("기사 충전 권한이 없습니다."), QString(), MB_ICONWARNING);
            return true;
        }
        if (CRiderOpeners::bulkRider)
            CRiderOpeners::bulkRider(this, true);
        return true;
    case ID_EXCEL: OnExcel(); return true;
    case ID_PRINT:
    case ID_PRINT_DIRECT: OnPrint(); return true;
    case ID_PRINT_PREVIEW: OnPrintPreview(); return true;
    default: return false;
    }
}

bool CTabRider::OnUpdateListCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case ID_SEARCH_WORKING:
    case ID_SEARCH_LEFT:
    case ID_SEARCH_ALL:
        ui.enabled = m_nPageId == PageSearch;
        ui.checkable = true;
        // Mirrors the subtraction in OnPageCommand: with search type 2, 171 + 2 = 173, so only the
        // "all" button is checked.
        ui.checked = id == ID_SEARCH_WORKING + m_nSearchType;
        return true;
    case ID_QUERY: ui.enabled = true; return true;
    case ID_RIDER_DELETE:
    case ID_BALANCE_REFRESH:
    case ID_PERIOD_COMPANY: ui.enabled = true; return true;
    case ID_CALL_COUNT: {
        CDockingPaneManager* panes = m_pFrame ? m_pFrame->PaneManager() : nullptr;
        // Also guards the check mark below: without a pane manager or the pane it is false, and
        // IsPaneClosed is not called.
        const bool pane = panes && panes->FindPane(CMainFrame::PaneRiderCallCnt);
        ui.enabled = pane;
        ui.checkable = true;
        ui.checked = pane && !panes->IsPaneClosed(CMainFrame::PaneRiderCallCnt);
        return true;
    }
    case ID_APPLY_ALL:
    // The charge right plays no part here: the button stays enabled without it, and a click brings
    // the warning of OnListCommand.
    case ID_BULK_CHARGE: ui.enabled = bool(CRiderOpeners::bulkRider); return true; // the bulk dialog
    case ID_EXCEL:
    case ID_PRINT:
    case ID_PRINT_PREVIEW: ui.enabled = m_app.m_bRightExcel; return true;
    default: return false;
    }
}
