/*
 * Turns the customer tab's search commands into service queries and fills the grid with their
 * rows. OnSearchCommand picks a handler by id; the handler takes its arguments from the ribbon,
 * the fixed tables or a dialog, and the query then goes through RunSearch. Each search stores
 * itself in m_fnLastSearch once it has run, so it can be repeated; a cancelled one leaves the
 * previous search there. Deletion works on the grid's selected rows and reports removed customers
 * to the document, if there is one.
 */
#include "customers/CTabCustomer.h"

#include "controls/CRecordCustomer.h"
#include "core/CPloverApp.h"
#include "customers/CPopCount.h"
#include "customers/CPopDate.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLineEdit>

#include <climits>
#include <tuple>

namespace {
using Search = CCustomerService::tagCustomerKindSearch;

const QString kDayFormat = QStringLiteral("yyyy-MM-dd 00:00:00");
const QString kNowFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int kNow = INT_MIN; // the bound is the current date and time

// A fixed date item: kind and the two bounds in days from today.
struct DateItem {
    int id;
    int kind;
    int from;
    int to;
};
// Negative bounds lie in the past and 1 means tomorrow's midnight, so item 152 (0, 1) spans the
// whole of today and item 153 (-1, 0) the whole of yesterday. The kind 4 rows give the same day
// twice: on the 20th, item 1427 sends the 13th at midnight as both bounds.
const DateItem kDateItems[] = {
    {138, 0, 0, kNow},      {139, 0, -1, 0},        {136, 0, -7, kNow},    {135, 0, -30, kNow},
    {142, 1, -60, -30},     {143, 1, -90, -60},     {144, 1, -182, -91},   {145, 1, -365, -183},
    {141, 1, -3650, -365},  {152, 2, 0, 1},         {153, 2, -1, 0},       {149, 2, -7, 1},
    {148, 2, -30, 1},       {150, 2, -91, 1},       {1427, 4, -7, -7},     {1428, 4, -15, -15},
    {1429, 4, -30, -30},    {1430, 4, -60, -60},    {1431, 4, -90, -90},
};
struct CountItem {
    int id;
    int from;
    int to;
};
// The caption of item 159 has no upper limit (21 or more); 999999 fills the bound that the
// arguments still carry.
const CountItem kCountItems[] = {{155, 0, 0}, {156, 1, 1}, {158, 2, 2}, {160, 3, 5},
                                 {161, 6, 10}, {157, 11, 20}, {159, 21, 999999}};

// The kNow test comes first because INT_MIN is no day offset. On the 20th at 14:30, item 136 (-7,
// kNow) gives the 13th 00:00:00 to the 20th 14:30:00. The zeros in kDayFormat are literal text, so
// a day bound reads midnight whatever the time.
QString Bound(const QDateTime& now, int days)
{
    return days == kNow ? now.toString(kNowFormat) : now.date().addDays(days).startOfDay().toString(kDayFormat);
}

// A plain range test, not a table lookup: an id inside it with no table row and no dialog is still
// taken as handled, but starts no search.
bool IsKindItem(int id)
{
    return (id >= 135 && id <= 162) || (id >= 1427 && id <= 1431);
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

QVector<CTabCustomer::MenuItem> CTabCustomer::SearchMenuItems(int menuId)
{
    switch (menuId) {
    case ID_MENU_REGISTERED:
        return {{138, "오늘 등록고객"}, {139, "어제 등록고객"}, {136, "최근 1주 등록고객"},
                {135, "최근 1달 등록고객"}, {137, "기간 설정..."}};
    case ID_MENU_LAST_USE:
        return {{142, "1개월~2개월"}, {143, "2개월~3개월"}, {144, "3개월~6개월"},
                {145, "6개월~1년"}, {141, "1년 이상 미 이용"}, {146, "기간설정..."}};
    case ID_MENU_RECENT_USE:
        return {{152, "금일이용"}, {153, "어제이용"}, {149, "최근 1주 이내 이용"}, {148, "최근 1달 이내 이용"},
                {150, "최근 3개월 이내 이용"}, {151, "기간설정..."}};
    case ID_MENU_USE_COUNT:
        return {{155, "0 회"}, {156, "1 회"}, {158, "2 회"}, {160, "3~5회"}, {161, "6~10회"},
                {157, "11~20회"}, {159, "21회 이상"}, {162, "건수 설정..."}};
    case ID_MENU_NOT_USED:
        return {{1427, "1주일"}, {1428, "15일"}, {1429, "1개월"}, {1430, "2개월"}, {1431, "3개월"}};
    default: return {};
    }
}

std::optional<CCustomerService::tagCustomerKindSearch> CTabCustomer::KindSearchArgs(int command, const QDateTime& now)
{
    for (const DateItem& d : kDateItems)
        if (d.id == command) {
            Search s;
            s.nKind = d.kind;
            s.strFrom = Bound(now, d.from);
            s.strTo = Bound(now, d.to);
            return s;
        }
    for (const CountItem& c : kCountItems)
        if (c.id == command) {
            Search s;
            s.nKind = 3;
            s.nCountFrom = c.from;
            s.nCountTo = c.to;
            return s;
        }
    return std::nullopt;
}

// The working day starts at 07:00: 06:59 on the 20th minus seven hours falls on the 19th, while
// 07:00 gives the 20th.
QDate CTabCustomer::OfficeDay(const QDateTime& now)
{
    return now.addSecs(-7 * 3600).date();
}

// At 03:00 on the 20th both ends start as the 19th at 03:00; DateDialogRange later keeps only the
// date part.
void CTabCustomer::PresetDateDialog(CPopDate& dlg, const QDateTime& now)
{
    dlg.m_dtFrom = dlg.m_dtTo = QDateTime(OfficeDay(now), now.time());
    dlg.writeControls();
}

// The end is the midnight after the last chosen day, so that day is covered in full: choosing the
// 19th for both ends gives the 19th 00:00:00 to the 20th 00:00:00.
std::pair<QString, QString> CTabCustomer::DateDialogRange(const CPopDate& dlg)
{
    return {dlg.m_dtFrom.date().startOfDay().toString(kDayFormat),
            dlg.m_dtTo.date().addDays(1).startOfDay().toString(kDayFormat)};
}

QDateTime CTabCustomer::Now() const
{
    return m_fnNow ? m_fnNow() : QDateTime::currentDateTime();
}

QString CTabCustomer::SearchText() const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    auto* edit = ribbon ? ribbon->ControlAs<QLineEdit>(CMainFrame::TabCustomer, ID_SEARCH_EDIT) : nullptr;
    return edit ? edit->text() : QString();
}

bool CTabCustomer::OnSearchCommand(int id)
{
    switch (id) {
    case ID_CUSTOMER_SEARCH: OnCustomerSearch(); return true;
    case ID_SEARCH_EDIT: OnSearchEnter(); return true;
    case ID_DUP_SEARCH: OnDuplicateSearch(); return true;
    case ID_NO_ADDRESS: OnNoAddressSearch(); return true;
    case ID_CUSTOMER_DELETE: OnCustomerDelete(); return true;
    case ID_MENU_REGISTERED:
    case ID_MENU_LAST_USE:
    case ID_MENU_RECENT_USE:
    case ID_MENU_USE_COUNT:
    case ID_MENU_NOT_USED: return true; // the menus' buttons themselves do nothing
    default: break;
    }
    // Tested before IsKindItem, which accepts these ids as well and would send them to
    // OnSearchByKind.
    if (id >= 1427 && id <= 1431) {
        OnNotUsedSearch(id);
        return true;
    }
    if (IsKindItem(id)) {
        OnSearchByKind(id);
        return true;
    }
    return false;
}

bool CTabCustomer::OnUpdateSearchCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case ID_CUSTOMER_SEARCH:
    case ID_SEARCH_EDIT:
    case ID_DUP_SEARCH:
    case ID_NO_ADDRESS:
    case ID_CUSTOMER_DELETE:
    case ID_MENU_REGISTERED:
    case ID_MENU_LAST_USE:
    case ID_MENU_RECENT_USE:
    case ID_MENU_USE_COUNT:
    case ID_MENU_NOT_USED: ui.enabled = true; return true;
    default: return false;
    }
}

// The old rows are removed and the grid redrawn before the query, so they do not stay on screen
// while it runs. The wait cursor is tied to the inner block and is restored even if the query
// throws. Populate runs once, after the last row, and the count pane shows the records that
// arrived.
void CTabCustomer::RunSearch(
    const std::function<CResult<int>(CCustomerService&, const CCustomerService::CustomerRowFn&)>& search)
{
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    m_pGrid->RedrawControl();
    {
        WaitCursor wait;
        CCustomerService service(m_app);
        search(service, [this](const CObjCustomer& c) { m_pGrid->AddRecord(new CRecordCustomer(c)); });
    }
    m_pGrid->Populate();
    if (m_pFrame)
        m_pFrame->SetSearchCountPane(model->GetRecordCount());
}

void CTabCustomer::SearchCustomers(const QString& text)
{
    if (text.isEmpty() && AfxMessageBox(QStringLiteral("전체 고객을 검색하시겠습니까?"), MB_YESNO) != IDYES)
        return;
    const int company = RibbonCompany();
    RunSearch([&](CCustomerService& s, const CCustomerService::CustomerRowFn& onRow) {
        return s.FindCustomerList(company, m_nCustomerKind, m_nSearchBy, m_nGroupKind, text, onRow);
    });
    // Only the text is kept: a repeat reads the company and the filter members again, and asks
    // again when the text is empty.
    m_fnLastSearch = [this, text] { SearchCustomers(text); };
}

void CTabCustomer::OnCustomerSearch()
{
    SearchCustomers(SearchText());
}

void CTabCustomer::OnSearchEnter()
{
    SearchCustomers(SearchText());
}

void CTabCustomer::OnDuplicateSearch()
{
    const int company = RibbonCompany();
    RunSearch([company](CCustomerService& s, const CCustomerService::CustomerRowFn& onRow) {
        return s.DuplicateCustomers(company, onRow);
    });
    m_fnLastSearch = [this] { OnDuplicateSearch(); };
}

void CTabCustomer::OnNoAddressSearch()
{
    const int company = RibbonCompany();
    RunSearch([company](CCustomerService& s, const CCustomerService::CustomerRowFn& onRow) {
        return s.CustomersWithoutAddress(company, onRow);
    });
    m_fnLastSearch = [this] { OnNoAddressSearch(); };
}

void CTabCustomer::OnSearchByKind(int id)
{
    std::optional<Search> args = KindSearchArgs(id, Now());
    if (id == ID_DATE_REGISTERED || id == ID_DATE_LAST_USE || id == ID_DATE_RECENT_USE) {
        CPopDate dlg(this);
        PresetDateDialog(dlg, Now());
        const bool ok = m_fnRunDateDialog ? m_fnRunDateDialog(dlg) : dlg.exec() == QDialog::Accepted;
        if (!ok)
            return;
        args = Search{};
        // The same kind numbers as kDateItems uses for its registered, last-use and recent-use
        // rows.
        args->nKind = id == ID_DATE_REGISTERED ? 0 : id == ID_DATE_LAST_USE ? 1 : 2;
        std::tie(args->strFrom, args->strTo) = DateDialogRange(dlg);
    } else if (id == ID_COUNT_DIALOG) {
        CPopCount dlg(this);
        const bool ok = m_fnRunCountDialog ? m_fnRunCountDialog(dlg) : dlg.exec() == QDialog::Accepted;
        if (!ok)
            return;
        args = Search{};
        args->nKind = 3;
        args->nCountFrom = dlg.m_nFrom;
        args->nCountTo = dlg.m_nTo;
    }
    if (args)
        RunKindSearch(*args);
}

void CTabCustomer::OnNotUsedSearch(int id)
{
    if (const std::optional<Search> args = KindSearchArgs(id, Now()))
        RunKindSearch(*args);
}

// Adds the tab's current filters to the caller's kind and bounds. The stored copy keeps the bounds
// as computed now, so a last-week search repeated tomorrow still uses today's dates, while
// company, class and group are set afresh.
void CTabCustomer::RunKindSearch(CCustomerService::tagCustomerKindSearch args)
{
    args.nCompany = RibbonCompany();
    args.nClass = m_nCustomerKind;
    args.nGroupKind = m_nGroupKind;
    RunSearch([&args](CCustomerService& s, const CCustomerService::CustomerRowFn& onRow) {
        return s.CustomersByKind(args, onRow);
    });
    m_fnLastSearch = [this, args] { RunKindSearch(args); };
}

void CTabCustomer::OnCustomerDelete()
{
    if (AfxMessageBox(QStringLiteral("고객이 삭제되면 관련된 운행기록도 삭제됩니다!\n\n운행기록 삭제를 원치 않으시면 "
                                     "고객합치기를 이용하세요!\n\n삭제 하시겠습니까?"),
                      MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    CCustomerService service(m_app);
    CReportModel* model = m_pGrid->GetModel();
    int refused = 0;
    for (CReportRecord* record : m_pGrid->GetSelectedRecords()) {
        auto* row = dynamic_cast<CRecordCustomer*>(record);
        if (!row)
            continue; // a group row or a row of another kind
        // Read before RemoveRecord, after which the row is no longer used.
        const int customerID = row->m_nCustomerID;
        if (service.DeleteCustomer(customerID)) {
            model->RemoveRecord(row);
            // Other lists that show the customer drop it too.
            if (CPloverDoc* doc = m_app.Document())
                doc->Changes().Publish(CCustomerChange{customerID, RibbonCompany(), CustomerRemoved});
        } else
            ++refused;
    }
    m_pGrid->Populate();
    // After Populate the clicked index may stand for another customer or lie past the end. With
    // the row at index 4 of an ungrouped list of 10 deleted, the one that moved up to index 4 gets
    // the focus; with the last row deleted, no focus is set here.
    if (m_nClickedRowIndex >= 0 && m_nClickedRowIndex < model->GetRowCount())
        if (CReportRow* focus = model->GetRow(m_nClickedRowIndex))
            if (CReportRecord* record = focus->GetRecord())
                m_pGrid->SetFocusedRecord(record);
    if (refused > 0)
        AfxMessageBox(QStringLiteral("고객 %1명은 삭제하지 못했습니다.\n다시 검색하여 확인하세요.").arg(refused),
                      MB_ICONWARNING);
}
