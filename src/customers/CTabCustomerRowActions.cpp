/*
 * Carries out what the user does on a row of the customer page's grid, plus export and printing. A
 * right click stores the row and shows a menu built for the current page, and the chosen id goes
 * through RunRowCommand to its handler. Handlers that work on several customers read the grid's
 * selection, while merging and mileage also depend on the stored clicked row, so that must be set
 * first. Server work goes through CCustomerService or a dialog, and the cells are then patched in
 * place instead of reloading the list. Page checks are repeated inside the handlers because cells
 * mean different things from page to page.
 */
#include "customers/CTabCustomer.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CRecordCustomer.h"
#include "controls/ReportGridFrame.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CDlgChangeName.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CDlgMileage.h"
#include "customers/CRecordBizName.h"
#include "customers/ICustomerStatRow.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneSms.h"
#include "mainframe/IOrderWindows.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportGridPainter.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRecordItemText.h"
#include "platform/CReportRow.h"
#include "platform/MessageBox.h"

#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>


namespace {
// A null record or a missing cell gives an empty string, so callers can compare or strip the
// result without checking first.
QString CellText(const CReportRecord* record, int cell)
{
    const CReportRecordItem* item = record ? record->GetItem(cell) : nullptr;
    return item ? item->GetCaption(nullptr) : QString();
}

// Unlike CellText, this needs a non-null record. A cell of another item type is left as it is, and
// the grid shows the new text only after the caller has it refreshed.
void SetCellText(CReportRecord* record, int cell, const QString& text)
{
    if (auto* item = dynamic_cast<CReportRecordItemText*>(record->GetItem(cell)))
        item->SetValue(text);
}

void SetCellNumber(CReportRecord* record, int cell, int value)
{
    if (auto* item = dynamic_cast<CMessageRecordItemCNumber*>(record->GetItem(cell)))
        item->SetValue(value);
}
} // namespace

// The third value of an item tells whether it can be chosen. On PageBiz the first six are
// therefore listed but off, and only the mileage item added below can be used.
QVector<CTabCustomer::RowMenuItem> CTabCustomer::RowMenuItems() const
{
    // The customer commands read customer numbers, names and phones: other
    // pages' rows hold other values there.
    const bool customers = m_nPageId == PageSearch;
    QVector<RowMenuItem> items{
        {ID_ROW_SMS, QStringLiteral("문자로이동"), customers},
        {ID_ROW_RENAME, QStringLiteral("고객명 변경"), customers},
        {ID_ROW_GROUP_NAME, QStringLiteral("그룹명변경"), false},
        {ID_ROW_GROUP_CODE, QStringLiteral("그룹코드변경"), false},
        {ID_ROW_MERGE, QStringLiteral("고객합치기"), customers},
        {ID_ROW_AUTH_SMS, QStringLiteral("고객앱 인증문자 전송"), customers},
    };
    if (m_nPageId == PageSearch) {
        items.append({ID_ROW_MILEAGE, QStringLiteral("마일리지 적용"), true});
        items.append({ID_ROW_SALESMAN, QStringLiteral("영업사원 등록"), true});
        items.append({ID_ROW_SALESMAN_CLEAR, QStringLiteral("영업사원 등록 해제"), true});
    } else if (m_nPageId == PageBiz) {
        items.append({ID_ROW_MILEAGE, QStringLiteral("마일리지 적용"), true});
    }
    return items;
}

std::array<unsigned char, 100> CTabCustomer::ExcelTextFlags(int pageId)
{
    std::array<unsigned char, 100> flags;
    // Every column starts as text, and each page then clears its number columns. On PageCounts,
    // for example, only entries 10 and 11 become 0. A column moved in the grid needs its index
    // changed here too.
    flags.fill(1);
    switch (pageId) {
    case PageSearch:
        for (int i : {0, 10, 11, 12, 13})
            flags[size_t(i)] = 0;
        break;
    case PageMemo: flags[5] = 0; break;
    case PageCounts: flags[10] = flags[11] = 0; break;
    default: break;
    }
    return flags;
}

// When m_fnRunDialog is set it answers in place of the modal loop, so a dialog can be handled
// without a user. Callers treat both results alike.
int CTabCustomer::RunDialog(QDialog& dlg)
{
    return m_fnRunDialog ? m_fnRunDialog(dlg) : m_app.RunModal(dlg);
}

std::vector<CRecordCustomer*> CTabCustomer::SelectedCustomers() const
{
    std::vector<CRecordCustomer*> rows;
    // The cast drops selected records of other types, so on a page without customer rows the
    // result is empty.
    for (CReportRecord* record : m_pGrid->GetSelectedRecords())
        if (auto* row = dynamic_cast<CRecordCustomer*>(record))
            rows.push_back(row);
    return rows;
}

void CTabCustomer::OnRowClick(CReportRecord* record, CReportColumn*)
{
    if (!record)
        return;
    CReportModel* model = m_pGrid->GetModel();
    // The index wanted is the row's place in the model, which the record itself does not give, so
    // the rows are searched. If no row holds the record, the earlier index stays.
    for (int i = 0; i < model->GetRowCount(); ++i)
        if (CReportRow* row = model->GetRow(i); row && row->GetRecord() == record) {
            m_nClickedRowIndex = i;
            return;
        }
}

void CTabCustomer::OnRowDblClick(CReportRecord* record, CReportColumn* column)
{
    if (!record)
        return;
    // Without a column the cell is -1, which matches no phone cell, so the count pages do nothing.
    // The search and business pages open their dialog whichever column was hit.
    const int cell = column ? column->GetItemIndex() : -1;
    switch (m_nPageId) {
    case PageSearch: {
        auto* row = dynamic_cast<CRecordCustomer*>(record);
        if (!row)
            return;
        CDlgCustomerInfo2 dlg(m_app, this);
        dlg.m_nCustomerID = row->m_nCustomerID;
        dlg.OnInitDialog();
        // A save publishes the customer's change and the row reads the stored
        // record again (m_pFollower); 등록 makes a further customer and leaves
        // this row as it was.
        RunDialog(dlg);
        return;
    }
    case PageCounts:
    case PageHourCounts:
    case PageWeekdayCounts: {
        const int phoneCell = m_nPageId == PageCounts ? 8 : 2;
        const auto* stat = dynamic_cast<const ICustomerStatRow*>(record);
        if (!stat || cell != phoneCell)
            return;
        QString phone = CellText(record, phoneCell);
        // The order window is given digits only: 010-1234-5678 becomes 01012345678.
        phone.remove(QLatin1Char('-'));
        OpenOrderForCustomer(phone, stat->StatCompanyId());
        return;
    }
    case PageBiz: EditBizClient(dynamic_cast<CRecordBizName*>(record)); return;
    default: return;
    }
}

// Returns false when there is no frame or the frame has no order windows, as well as when the
// window itself refuses.
bool CTabCustomer::OpenOrderForCustomer(const QString& phone, int companyCode)
{
    IOrderWindows* windows = m_pFrame ? m_pFrame->OrderWindows() : nullptr;
    return windows && windows->OpenOrderForCustomer(companyCode, phone);
}

void CTabCustomer::OnRowRClick(CReportRecord* record, CReportColumn*, const QPoint& globalPos)
{
    if (!record)
        return; // no row, or a group row
    // Stored before the menu opens, because the chosen command runs from here and MergeCustomers
    // and ApplyMileage read it.
    m_pClickedRow = record;
    const int chosen = PickRowMenu(this, RowMenuItems(), globalPos, m_fnPickRowMenu);
    if (chosen != -1)
        RunRowCommand(chosen);
}

void CTabCustomer::RunRowCommand(int id)
{
    switch (id) {
    case ID_ROW_SMS: AddSelectionToSms(); break;
    case ID_ROW_RENAME: RenameCustomers(); break;
    case ID_ROW_MERGE: MergeCustomers(); break;
    case ID_ROW_AUTH_SMS: SendAuthSms(); break;
    case ID_ROW_MILEAGE: ApplyMileage(); break;
    case ID_ROW_SALESMAN: AssignSalesman(); break;
    case ID_ROW_SALESMAN_CLEAR: ReleaseSalesman(); break;
    default: break;
    }
}

void CTabCustomer::AddSelectionToSms()
{
    if (m_nPageId != PageSearch || !m_pFrame)
        return;
    CPaneSms* pane = m_pFrame->PaneSms();
    if (!pane)
        return;
    CDockingPaneManager* panes = m_pFrame->PaneManager();
    // A pane closed since the last use clears the flag, so the next block shows it again. While it
    // stays open, further calls do not ask the frame to show it.
    if (panes && panes->IsPaneClosed(CMainFrame::PaneSmsId))
        m_bSmsPaneShown = false;
    if (!m_bSmsPaneShown) {
        m_bSmsPaneShown = true;
        m_pFrame->ShowSmsPane(true);
    }
    const int company = RibbonCompany();
    for (CRecordCustomer* row : SelectedCustomers()) {
        const QString number = StripPhone(CellText(row, CRecordCustomer::CellTel));
        // Recipients of one company per send; an emptied list takes any.
        if (pane->m_nCompanyCode != 0 && pane->m_nCompanyCode != company && pane->RecipientList()->count() > 0) {
            AfxMessageBox(QStringLiteral("다른 회사 고객과 함께 전송할 수 없습니다!!\n\n기존번호를 삭제 후 이용하세요!!"));
            return;
        }
        // Only mobile numbers become recipients. A landline such as 0212345678 also has ten digits
        // but starts with 02, so it is passed over without a message.
        if ((number.size() == 10 || number.size() == 11) && number.startsWith(QStringLiteral("01"))) {
            pane->readControls();
            pane->RecipientList()->addItem(number);
            pane->m_strCallback = m_app.m_company.m_strTel;
            pane->UpdateSendCount();
        }
    }
    pane->m_nCompanyCode = company;
}

// Fills the caller's table name, which is made from the company and user numbers, and has the
// service store the selected customer numbers under it. RenameCustomers takes a negative result as
// failure.
int CTabCustomer::BuildSelectionTable(QString& table)
{
    table = CCustomerService::SelectionTableName(m_app.m_nCompanyCode, m_app.m_nUserID);
    std::vector<int> ids;
    for (const CRecordCustomer* row : SelectedCustomers())
        ids.push_back(row->m_nCustomerID);
    return CCustomerService(m_app).BuildSelectionTable(table, ids);
}

void CTabCustomer::RenameCustomers()
{
    if (m_nPageId != PageSearch)
        return;
    CDlgChangeName dlg(this);
    dlg.OnInitDialog();
    if (RunDialog(dlg) != QDialog::Accepted)
        return;
    QString table;
    const int built = BuildSelectionTable(table);
    // Stop before the rename: it finds its customers through this table, so it must not run on one
    // that could not be built.
    if (built < 0) {
        ShowMessageBox(QStringLiteral("선택한 고객 목록을 만들지 못했습니다.(%1)\n고객명을 변경하지 않았습니다.").arg(built),
                       QStringLiteral("에러"), MB_ICONERROR);
        return;
    }
    const CResult<int> renamed = CCustomerService(m_app).RenameCustomers(dlg.m_strName, table);
    if (!renamed) {
        if (!renamed.Message().isEmpty())
            ShowMessageBox(renamed.Message(), QStringLiteral("에러"), MB_ICONERROR);
        return;
    }
    const std::vector<CRecordCustomer*> rows = SelectedCustomers();
    if (rows.empty())
        return;
    // The rows are changed only after the service reports success, so a failed rename leaves the
    // old names on screen.
    for (CRecordCustomer* row : rows)
        SetCellText(row, CRecordCustomer::CellName, dlg.m_strName.trimmed());
    m_pGrid->Populate();
}

// The clicked row survives and the other selected rows are merged into it. With A, B and C
// selected and A clicked, B and C are sent as the list and A as the customer to keep.
void CTabCustomer::MergeCustomers()
{
    auto* kept = dynamic_cast<CRecordCustomer*>(m_pClickedRow);
    if (m_nPageId != PageSearch || !kept)
        return;
    const QString keptPhone = CellText(kept, CRecordCustomer::CellTel);
    std::vector<CRecordCustomer*> merged;
    for (CRecordCustomer* row : SelectedCustomers()) {
        if (row == kept)
            continue;
        // The phones are compared as cell text. Each differing row asks its own question, with No
        // as the default, and one No ends the whole merge before anything is sent.
        if (CellText(row, CRecordCustomer::CellTel) != keptPhone
            && ShowMessageBox(QStringLiteral("전화번호가 다릅니다. 계속 하시겠습니까?"), QString(),
                              MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return;
        merged.push_back(row);
    }
    // The kept row is not in this list, so the limit counts only the customers that disappear, and
    // a selection of just the clicked row ends at the empty check below.
    if (int(merged.size()) > kMaxMerge) {
        AfxMessageBox(QStringLiteral("최대 30개만 처리 가능합니다."));
        return;
    }
    if (merged.empty()) {
        AfxMessageBox(QStringLiteral("최소 2개이상 선택하셔야 가능합니다."));
        return;
    }
    std::vector<int> ids;
    for (const CRecordCustomer* row : merged)
        ids.push_back(row->m_nCustomerID);
    const CResult<int> done =
        CCustomerService(m_app).MergeCustomers(kept->m_nCustomerID, CCustomerService::MergeListText(ids));
    if (!done) {
        if (!done.Message().isEmpty())
            ShowMessageBox(done.Message(), QStringLiteral("에러"), MB_ICONERROR);
        return;
    }
    // The merged customers are gone on the server.
    CReportModel* model = m_pGrid->GetModel();
    // The records are hidden, not deleted, and Populate then rebuilds the rows without them.
    for (CRecordCustomer* row : merged)
        row->SetVisible(false);
    SetCellNumber(kept, CRecordCustomer::CellDone, done.Value());
    m_pGrid->Populate();
    (void)model;
}

void CTabCustomer::SendAuthSms()
{
    if (m_nPageId != PageSearch)
        return;
    const std::vector<CRecordCustomer*> rows = SelectedCustomers();
    if (rows.empty())
        return;
    // Only the first selected customer gets the message, however many rows are selected.
    const int result = CCustomerService(m_app).SendCustomerAuthSms(rows.front()->m_nCustomerID, m_app.m_strLoginName);
    switch (result) {
    case 1: AfxMessageBox(QStringLiteral("인증문자를 전송하였습니다.")); break;
    case -2: ShowMessageBox(QStringLiteral("등록된 휴대폰 번호가 없습니다."), QStringLiteral("에러"), MB_ICONERROR); break;
    case -1: ShowMessageBox(QStringLiteral("충전금이 부족합니다."), QStringLiteral("에러"), MB_ICONERROR); break;
    default: ShowMessageBox(QStringLiteral("오류발생."), QStringLiteral("에러"), MB_ICONERROR); break;
    }
}

// Works on the clicked row, not the selection. The number is a customer's on PageSearch and a
// business client's on PageBiz, and m_nBiz tells the dialog which, so both must follow the same
// page.
void CTabCustomer::ApplyMileage()
{
    int id = 0;
    int cell = 0;
    if (auto* row = dynamic_cast<CRecordCustomer*>(m_pClickedRow); row && m_nPageId == PageSearch) {
        id = row->m_nCustomerID;
        cell = CRecordCustomer::CellMileage;
    } else if (auto* biz = dynamic_cast<CRecordBizName*>(m_pClickedRow); biz && m_nPageId == PageBiz) {
        id = biz->m_nBizID;
        cell = CRecordBizName::CellMileage;
    } else {
        return;
    }
    CDlgMileage dlg(m_app, this);
    dlg.m_nCustomerID = id;
    dlg.m_nBiz = m_nPageId == PageBiz ? 1 : 0;
    dlg.OnInitDialog();
    RunDialog(dlg);
    SetCellNumber(m_pClickedRow, cell, dlg.m_nMileage);
    m_pGrid->RedrawControl();
}

void CTabCustomer::OnExcel()
{
    if (!m_app.m_bRightExcel)
        return;
    const std::array<unsigned char, 100> flags = ExcelTextFlags(m_nPageId);
    m_nLastExport = ExportGridToExcel(m_app, m_pGrid, std::span<const unsigned char>(flags));
    const int company = RibbonCompany();
    // The export is logged under the company chosen in the ribbon. When that is 0, the user's own
    // company code is used instead.
    m_app.WriteCuFindLog(company != 0 ? company : m_app.m_nCompanyCode, m_app.m_strUserName, 0, m_nLastExport);
}

void CTabCustomer::OnPrintPreview()
{
    PreviewGrid(m_app, m_pGrid, this);
}

void CTabCustomer::OnPrint()
{
    // Printing takes the data out of the program just as an export does, so it is held to the same
    // right.
    if (!m_app.m_bRightExcel)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        CReportGridPainter::Print(*m_pGrid->GetModel(), &printer);
}

// True means the command was handled here, even if the handler stopped for lack of the right.
// False leaves the id to the caller.
bool CTabCustomer::OnRowActionCommand(int id)
{
    switch (id) {
    case ID_EXCEL: OnExcel(); return true;
    case ID_PRINT_PREVIEW: OnPrintPreview(); return true;
    case ID_PRINT:
    case ID_PRINT_DIRECT: OnPrint(); return true;
    default: return false;
    }
}

bool CTabCustomer::OnUpdateRowActionCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case ID_EXCEL:
    case ID_PRINT:
    case ID_PRINT_PREVIEW: ui.enabled = m_app.m_bRightExcel; return true;
    case ID_LOAD: ui.enabled = false; return true; // pages without a loader
    default: return false;
    }
}
