/*
 * Fills two linked lists: choosing a rider in the first loads that rider's orders into the second.
 * A double click and the load command both end in LoadRiderOrders, which refreshes the stored
 * period from the ribbon, queries, adds one record per order and closes with a totals record built
 * by Sum and TotalsTexts. The constructor only creates the lists; OnInitialUpdate gives them their
 * columns and loads the riders, so it has to run before the page is used. Ribbon commands arrive
 * through OnPageCommand, while filter text comes in directly.
 */
#include "riders/CTabRiderReport.h"

#include "controls/ReportColumnFit.h"
#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"
#include "riders/CRecordReportCuGroupCntDtail.h"
#include "riders/CRecordRiderLoad.h"
#include "services/CRiderService.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QTreeView>

#include <array>

namespace {
struct ColumnDef {
    const char* caption;
    int width;
    int alignment;
};
constexpr int L = CReportColumn::AlignLeft, C = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;

constexpr ColumnDef kRiderColumns[] = {{"회사", 60, R}, {"기사명", 110, L}, {"사번", 60, R}, {"PDA", 60, R}};
constexpr ColumnDef kOrderColumns[] = {
    {"주문일자", 80, L},     {"고객명", 60, L},       {"그룹/부서", 80, L},      {"결제", 80, C},
    {"금액", 80, R},         {"적용요금", 80, R},     {"수수료", 80, R},         {"출발지", 60, L},
    {"도착지", 80, L},       {"기사명", 60, L},       {"적요", 200, L},          {"출발지고객명", 80, L},
    {"출발지전화번호", 80, L}, {"도착지고객명", 80, L}, {"도착지전화번호", 80, L}, {"차종", 60, C},
    {"공유", 40, C},         {"공유회사", 60, L},
};

// The position in the table becomes the column's index, so reordering a table renumbers its
// columns.
template <size_t N>
void AddColumns(CReportControl* grid, const ColumnDef (&defs)[N])
{
    for (size_t i = 0; i < N; ++i) {
        auto* col = new CReportColumn(int(i), QString::fromUtf8(defs[i].caption), defs[i].width, true, -1, true, true);
        col->SetAlignment(defs[i].alignment);
        grid->AddColumn(col);
    }
}
} // namespace

CTabRiderReport::CTabRiderReport(CPloverApp& app, CMainFrame* frame, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QString::number(PageId));
    setProperty("pageId", int(PageId));
    m_wndRiderList = new CReportControl(this);
    m_wndRiderList->setObjectName(QString::number(IDC_RIDER_LIST));
    m_wndOrderList = new CReportControl(this);
    m_wndOrderList->setObjectName(QString::number(IDC_ORDER_LIST));
    connect(m_wndRiderList, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn* column) { OnRiderDblClick(record, column); });
}

void CTabRiderReport::OnInitialUpdate()
{
    // Both lists get the common set-up first and their own columns next. Sorting comes after
    // AddColumns because FindColumn(0) needs the order date column to exist.
    for (CReportControl* grid : {m_wndRiderList, m_wndOrderList}) {
        SetUpReportGrid(grid, m_app);
        grid->GetView()->setRootIsDecorated(false);
        if (grid == m_wndRiderList) {
            AddColumns(grid, kRiderColumns);
        } else {
            AddColumns(grid, kOrderColumns);
            CReportModel* model = grid->GetModel();
            model->SetSortColumn(model->FindColumn(0), true);
            model->ShowGroupBox(true);
        }
        grid->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
        grid->Populate();
    }
    LoadRiders();
}

// Without the special login the combo is ignored, even if it shows another company. With it, a
// missing combo or an empty choice falls back to the logged-in company, not to 0.
int CTabRiderReport::ListCompany() const
{
    if (!m_app.m_bSpecialLogin)
        return m_app.m_nCompanyCode;
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    auto* combo = ribbon ? ribbon->ControlAs<QComboBox>(CMainFrame::TabRider, ID_PERIOD_COMPANY) : nullptr;
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : m_app.m_nCompanyCode;
}

void CTabRiderReport::LoadRiders()
{
    // Cleared before the query, so a failed one leaves the list empty. The order list is not
    // touched and keeps its rows until a rider is loaded.
    m_wndRiderList->GetModel()->RemoveAllRecords();
    const auto riders = CRiderService(m_app).LoadRiderList(ListCompany(), m_app.m_nCompanyCode);
    if (riders)
        for (const tagRiderLoadRow& r : *riders)
            m_wndRiderList->AddRecord(new CRecordRiderLoad(r.nRiderID, r.nCompany, r.strName, r.nRiderNo, r.strPda));
    m_wndRiderList->Populate();
}

void CTabRiderReport::OnRiderDblClick(CReportRecord* record, CReportColumn* column)
{
    // A double click that hits no column is ignored; the cast below also drops a null record or
    // one of another type.
    if (!column)
        return;
    if (auto* rider = dynamic_cast<CRecordRiderLoad*>(record))
        LoadRiderOrders(rider->m_nRiderID);
}

void CTabRiderReport::OnLoad()
{
    // "조 회": the orders of the rider chosen on the left, as a double click.
    const std::vector<CReportRecord*> selected = m_wndRiderList->GetSelectedRecords();
    // The first selected row wins, and the focused row counts only when nothing is selected. The
    // cast turns a null record into a null rider, which leads to the message.
    auto* rider = dynamic_cast<CRecordRiderLoad*>(selected.empty() ? m_wndRiderList->GetFocusedRecord() : selected.front());
    if (!rider) {
        AfxMessageBox(QStringLiteral("기사를 선택하세요!"));
        return;
    }
    LoadRiderOrders(rider->m_nRiderID);
}

// Year, month and day take fixed decimal places, so the numbers sort like the dates: 5 March 2024
// gives 20240000 + 300 + 5 = 20240305. An invalid date gives 0.
int CTabRiderReport::DayNumber(const QDate& day)
{
    return day.year() * 10000 + day.month() * 100 + day.day();
}

// A missing ribbon or picker leaves the stored date as it was, so the members keep the last period
// read or set from outside.
void CTabRiderReport::ReadPeriod()
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    if (!ribbon)
        return;
    if (auto* from = ribbon->ControlAs<QDateTimeEdit>(CMainFrame::TabRider, RibbonIds::DateFrom))
        m_dtFrom = from->date();
    if (auto* to = ribbon->ControlAs<QDateTimeEdit>(CMainFrame::TabRider, RibbonIds::DateTo))
        m_dtTo = to->date();
}

// Each order enters the total, but only the listed pay kinds enter a group. Orders of 10000 (kind
// 0), 7000 (kind 5) and 3000 (kind 7) give cash 10000, card 7000 and a total of 20000 over 3
// orders, so the groups can add up to less than the total.
CTabRiderReport::Totals CTabRiderReport::Sum(const std::vector<tagRiderOrderRow>& orders)
{
    Totals t;
    for (const tagRiderOrderRow& o : orders) {
        switch (o.nPayKind) {
        case 0:
        case 1: ++t.cashCount, t.cashSum += o.nAmount; break;
        case 2:
        case 3: ++t.creditCount, t.creditSum += o.nAmount; break;
        case 4: ++t.collectCount, t.collectSum += o.nAmount; break;
        // 카드, 선불카드, 착불카드, 현금카드: paid by card, not on credit
        case 5:
        case 8:
        case 9:
        case 11: ++t.cardCount, t.cardSum += o.nAmount; break;
        default: break;
        }
        ++t.count;
        t.amount += o.nAmount;
        t.fee += o.nFee;
    }
    return t;
}

// LoadRiderOrders picks these ten texts by position, so a new one belongs at the end; inserted
// earlier, it would shift the others into wrong cells.
QStringList CTabRiderReport::TotalsTexts(const Totals& t)
{
    const auto won = [](qint64 sum) { return FormatMoney64(sum); };
    return {QStringLiteral("신용:%1건").arg(t.creditCount),  QStringLiteral("신용:%1원").arg(won(t.creditSum)),
            QStringLiteral("현금:%1건").arg(t.cashCount),    QStringLiteral("현금:%1원").arg(won(t.cashSum)),
            QStringLiteral("수금:%1건").arg(t.collectCount), QStringLiteral("수금:%1원").arg(won(t.collectSum)),
            QStringLiteral("총건수:%1건").arg(t.count),      QStringLiteral("총금액:%1원").arg(won(t.amount)),
            QStringLiteral("카드:%1건").arg(t.cardCount),    QStringLiteral("카드:%1원").arg(won(t.cardSum))};
}

void CTabRiderReport::LoadRiderOrders(int riderID)
{
    // Has to come before the query, which takes its dates from the members set here.
    ReadPeriod();
    CReportModel* model = m_wndOrderList->GetModel();
    model->RemoveAllRecords();
    const auto orders = CRiderService(m_app).RiderOrders(riderID, DayNumber(m_dtFrom), DayNumber(m_dtTo));
    if (orders) {
        const int own = m_app.m_nCompanyCode;
        for (const tagRiderOrderRow& o : *orders) {
            // An order of another company shows a fixed shared-order label in place of the
            // customer, and an empty group.
            const bool shared = o.nCompany != own;
            m_wndOrderList->AddRecord(new CRecordReportCuGroupCntDtail(
                o.nOrderID, o.dtOrder, shared ? QStringLiteral("공유오더") : o.strCustomer,
                shared ? QString() : o.strGroup, o.nPayKind, o.nAmount, o.nCharge, o.strStart, o.strDest,
                o.strRiderName, o.strRemark, o.strStartCustomer, o.strStartPhone, o.strDestCustomer, o.strDestPhone,
                o.nCarKind, o.nCompany, o.nFee, o.strShare, o.strShareCompany));
        }
        const Totals t = Sum(*orders);
        const QStringList texts = TotalsTexts(t);
        // The first eight texts fill the places from start to destination phone, and the card pair
        // goes into two extra arguments at the end. Only the fee is passed as a number; the amount
        // stays 0 because its sum is already in a text. No orders still give this row, with zero
        // counts.
        m_wndOrderList->AddRecord(new CRecordReportCuGroupCntDtail(
            0, QDateTime(), QString(), QString(), 0, 0, 0, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5],
            texts[6], texts[7], 0, own, t.fee, QString(), QString(), texts[8], texts[9]));
    }
    m_wndOrderList->Populate();
    m_wndOrderList->ExpandAll();
    // Runs after Populate, so the widths are fitted to the new rows, the totals texts included.
    FitColumnsToContent(m_wndOrderList);
}

// The new filter takes effect with Populate; the riders are not queried again.
void CTabRiderReport::OnSearchTextChanged(const QString& text)
{
    m_wndRiderList->SetFilterText(text);
    m_wndRiderList->Populate();
}

void CTabRiderReport::OnCompanyChanged()
{
    LoadRiders();
}

int CTabRiderReport::OnExcel()
{
    // Value-initialised, so the flags after the first 23 stay 0.
    std::array<unsigned char, 100> flags{};
    for (int i = 0; i < 23; ++i)
        flags[size_t(i)] = 1;
    return ExportGridToExcel(m_app, m_wndOrderList, flags);
}

// True means the command was taken, not that it had an effect: the filter id is claimed without
// action because its text arrives through OnSearchTextChanged. The result of OnExcel is dropped.
bool CTabRiderReport::OnPageCommand(int id)
{
    switch (id) {
    case ID_EXCEL: OnExcel(); return true;
    case ID_LOAD: OnLoad(); return true;
    case ID_FILTER_EDIT: return true;
    case ID_PERIOD_COMPANY: OnCompanyChanged(); return true;
    default: return false;
    }
}

// Lists the same ids as OnPageCommand; a command added there needs its case here too. For other
// ids the ui object is left unchanged.
bool CTabRiderReport::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case ID_EXCEL:
    case ID_LOAD:
    case ID_FILTER_EDIT:
    case ID_PERIOD_COMPANY: ui.enabled = true; return true;
    default: return false;
    }
}

// There is no layout, so the lists are placed by hand: 250 pixels for the riders, a gap of 5, the
// rest for the orders. A width of 1000 leaves 745; below 255 the clamp gives 0 instead of a
// negative width.
void CTabRiderReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_wndRiderList->setGeometry(0, 0, 250, height());
    m_wndOrderList->setGeometry(255, 0, std::max(0, width() - 255), height());
}
