// The settlement pages of the report section (226 by company, 224 by day,
// 232 with partner companies) and the call-centre pages of the bank section
// (102 by company, 222 by day).
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/MessageBox.h"
#include "reports/CRecordCenterReport.h"
#include "reports/CRecordReportCompany2.h"
#include "reports/CRecordReportDay.h"
#include "reports/CRecordReportGroup.h"
#include "reports/CReportView.h"
#include "reports/SettlementRows.h"

#include <QComboBox>
#include <QDateTimeEdit>

#include <iterator>

namespace {

// Sets up five summary pages, three driven by the report inputs of the frame and two by its bank
// inputs. Each page pairs a column layout with a loader that reads the chosen company and the
// dates, empties the grid, queries COfficeService and lets SettlementRows build the records and
// their total. Fill then moves these into the view. Pages 224 and 232 first insist on a single
// chosen company and stop before touching the grid when there is none.
constexpr int L = CReportColumn::AlignLeft;
constexpr int R = CReportColumn::AlignRight;

struct ColumnSpec {
    const char* caption;
    int width;
    int alignment;
};

// The size is deduced from the table. Item indexes follow the table order, so a column inserted in
// the middle shifts the index of those after it, and the record class has to shift with it.
template <size_t N>
void AddColumns(CReportView& v, const ColumnSpec (&columns)[N])
{
    for (const ColumnSpec& c : columns)
        v.AddColumn(QString::fromUtf8(c.caption), c.width, c.alignment);
}

const ColumnSpec kCompanyColumns[] = {
    {"회사명", 80, L},          {"현금콜", 50, R},          {"신용콜", 50, R},          {"합계콜", 50, R},
    {"기사수수수료", 80, R},    {"취소콜", 50, R},          {"공유발주수수료", 95, R},  {"공유수주수수료", 95, R},
    {"합계금액", 90, R},        {"현금매출", 90, R},        {"신용매출", 90, R},        {"매출총액", 90, R},
    {"건당현금수수료", 90, R},  {"건당신용수수료", 90, R},  {"센터현금수수료", 90, R}, {"센터신용수수료", 90, R},
    {"센터합계수수료", 90, R},  {"거래은행", 90, L},        {"계좌번호", 130, L}};

// Four blocks of seven captions in the same order of figures: all orders, shared, own riders,
// other companies' riders. The tooltips depend on this, since index / 7 picks the block and index
// % 7 the figure. Index 16 (자기사합계콜) gives block 2 and figure 2.
const char* const kDayFigures[] = {
    "현금콜",           "신용콜",           "합계콜",         "현금수수료합계", "신용수수료합계", "수수료합계",
    "매출",             "공유현금콜",       "공유신용콜",     "공유합계콜",     "공유현금수수료합계",
    "공유신용수수료합계", "공유수수료합계", "공유매출",       "자기사현금콜",   "자기사신용콜",   "자기사합계콜",
    "자기사현금수수료", "자기사신용수수료", "자기사수수료합계", "자기사매출",   "타기사현금콜",   "타기사신용콜",
    "타기사합계콜",     "타기사현금수수료", "타기사신용수수료", "타기사수수료합계", "타기사매출"};

// What the seven figures of each block of page 224 count, for the column
// headers' tips: the shared orders are counted again among the own and the
// other riders' orders, and those two blocks add up to the first.
const char* const kDayFigureWhat[] = {"현금(선불·착불) 건수",          "신용(현금 외 결제) 건수",
                                      "건수",                          "현금(선불·착불) 오더의 수수료",
                                      "신용(현금 외 결제) 오더의 수수료", "수수료",
                                      "요금 합계"};
// One text for each block of kDayFigures, in the same order as the blocks.
const char* const kDayBlockWhat[] = {
    "완료된 오더 모두",
    "완료된 오더 중 공유한 오더. 자기사·타기사 칸에도 들어 있는 오더이므로 합계에 더하지 않습니다",
    "완료된 오더 중 자사가 운행한 오더(타사 기사가 운행하지 않은 오더). 타기사 칸과 더하면 합계입니다",
    "완료된 오더 중 타사 기사가 운행한 오더. 자기사 칸과 더하면 합계입니다"};
// 28 captions must equal 7 figures times 4 blocks, which keeps both lookups in the page 224 layout
// within their arrays. That layout writes the 7 out, so it has to change together with the number
// of figures.
static_assert(std::size(kDayFigures) == std::size(kDayFigureWhat) * std::size(kDayBlockWhat));

// The first column holds the day of the row (the total row's "합계").
const ColumnSpec kGroupColumns[] = {
    {"날짜", 80, L},        {"넘긴콜수(현)", 80, L},  {"넘긴콜수수료(현)", 100, L}, {"넘긴콜수(신)", 80, L},
    {"넘긴콜수수료(신)", 100, L}, {"받은콜수(현)", 80, L}, {"받은콜수수료(현)", 100, L}, {"받은콜수(신)", 80, L},
    {"받은콜수수료(신)", 100, L}};

const ColumnSpec kCenterColumns[] = {
    {"소속사", 100, R},         {"현금건수", 60, R},        {"현금금액", 80, R},        {"신용건수", 60, R},
    {"신용금액", 80, R},        {"총금액", 80, R},          {"완료건수", 80, R},        {"취소건", 80, R},
    {"접수총콜수", 60, R},      {"건당현금수수료", 100, R}, {"건당신용수수료", 100, R}, {"센터현금수수료", 100, R},
    {"센터신용수수료", 100, R}, {"센터합계수수료", 100, R}};

// The day comes first here, which moves the other items up by one against kCenterColumns: 현금금액 is
// item 3 here and item 2 there. The two tables therefore cannot stand in for each other.
const ColumnSpec kCenterDayColumns[] = {
    {"날짜", 120, R},           {"소속사", 100, R},         {"현금건수", 60, R},        {"현금금액", 80, R},
    {"신용건수", 60, R},        {"신용금액", 80, R},        {"완료금액", 80, R},        {"완료건수", 80, R},
    {"취소건", 80, R},          {"접수총콜수", 60, R},      {"현금건당수수료", 100, R}, {"신용건당수수료", 100, R},
    {"현금센터수수료", 100, R}, {"신용센터수수료", 100, R}, {"합계센터수수료", 100, R}};

// A missing control counts as today.
QDate DateOf(const QDateTimeEdit* edit) { return edit ? edit->date() : QDate::currentDate(); }

// Gives the item data of the selected entry, not its position; 0 when there is no combo or no
// selection.
int ChosenOf(const QComboBox* combo)
{
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

// Ownership of the records passes to the view through release(), so built holds no records
// afterwards and cannot be filled from again.
template <class Record>
void Fill(CReportView& v, SettlementRows::Built<Record>& built)
{
    for (auto& row : built.rows)
        v.AddRecord(row.release());
    v.AddTotalRecord(built.total.release());
}

// Pages 224 and 232 settle one company at a time.
bool RefuseAllCompanies(const QComboBox* combo)
{
    // Both conditions must hold: the first entry is refused whatever its data, and so is a later
    // entry whose data is 0. Index 2 with data 57 passes; index 3 with data 0 does not. A missing
    // combo is refused too. The result true tells the loader to stop.
    if (combo && combo->currentIndex() > 0 && combo->currentData().toInt() != 0)
        return false;
    AfxMessageBox(QStringLiteral("전체회사 조회는 불가합니다.\n\n회사를 선택해 주십시오."));
    return true;
}

} // namespace

void CReportView::RegisterSettlementPages()
{
    // Ids that already have a page are skipped, so calling this method again changes nothing.
    const auto add = [](int pageId, Page page) {
        if (!HasPage(pageId))
            RegisterPage(pageId, std::move(page));
    };
    add(226, {[](CReportView& v) { AddColumns(v, kCompanyColumns); },
              [](CReportView& v) { v.LoadCompanySettlement(); }});
    add(224, {[](CReportView& v) {
                  // The day takes item 0, so figure i of kDayFigures becomes item i + 1, from 1
                  // for 현금콜 to 28 for 타기사매출.
                  v.AddColumn(QStringLiteral("접수일자"), 80, L);
                  // Each header's tip joins the caption, what the figure counts and which orders
                  // its block covers. For i = 9 (공유합계콜) these are figure 2 and block 1, the shared
                  // orders.
                  for (size_t i = 0; i < std::size(kDayFigures); ++i)
                      v.AddColumn(QString::fromUtf8(kDayFigures[i]), 50, R)
                          ->SetTooltip(QStringLiteral("%1: %2 — %3")
                                           .arg(QString::fromUtf8(kDayFigures[i]),
                                                QString::fromUtf8(kDayFigureWhat[i % 7]),
                                                QString::fromUtf8(kDayBlockWhat[i / 7])));
              },
              [](CReportView& v) { v.LoadDailySettlement(); }});
    add(232, {[](CReportView& v) { AddColumns(v, kGroupColumns); },
              [](CReportView& v) { v.LoadExternalSettlement(); }});
    add(102, {[](CReportView& v) { AddColumns(v, kCenterColumns); }, [](CReportView& v) { v.LoadCenterReport(); }});
    add(222, {[](CReportView& v) { AddColumns(v, kCenterDayColumns); },
              [](CReportView& v) { v.LoadCenterReportByDay(); }});
}

void CReportView::LoadCompanySettlement()
{
    // Unlike pages 224 and 232, this page lets 0 through to the query and shows no refusal.
    const int chosen = ChosenOf(m_pFrame ? m_pFrame->m_cmbReportCompany : nullptr);
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtReportFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtReportTo : nullptr);
    ClearGrid();
    COfficeService office(m_app);
    // The chosen company comes before the login's company here, while the call-centre queries
    // below take them the other way round. Both are company codes, so a swap is easy to miss.
    const auto rows = office.CompanySettlement(chosen, m_app.m_nCompanyCode, first, last);
    auto built = SettlementRows::Company(rows.Value());
    Fill(*this, built); // LoadReport populates the grid
}

void CReportView::LoadDailySettlement()
{
    QComboBox* combo = m_pFrame ? m_pFrame->m_cmbReportCompany : nullptr;
    // Tested before ClearGrid, so this loader leaves the grid as it was when it refuses. Past this
    // line ChosenOf(combo) is not 0.
    if (RefuseAllCompanies(combo))
        return;
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtReportFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtReportTo : nullptr);
    ClearGrid();
    COfficeService office(m_app);
    const auto rows = office.DailySettlement(ChosenOf(combo), m_app.m_nCompanyCode, first, last);
    auto built = SettlementRows::Daily(rows.Value());
    Fill(*this, built);
}

void CReportView::LoadExternalSettlement()
{
    QComboBox* combo = m_pFrame ? m_pFrame->m_cmbReportCompany : nullptr;
    // The same refusal as on page 224, again before the grid is emptied.
    if (RefuseAllCompanies(combo))
        return;
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtReportFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtReportTo : nullptr);
    ClearGrid();
    COfficeService office(m_app);
    // This query gets only the chosen company and the dates, without the login's company code that
    // the other queries here take.
    const auto rows = office.ExternalSettlement(ChosenOf(combo), first, last);
    auto built = SettlementRows::External(rows.Value());
    Fill(*this, built);
}

void CReportView::LoadCenterReport()
{
    // The call-centre pages stand in the bank section, so the company and dates come from its
    // controls and not from the report section's.
    const int chosen = ChosenOf(m_pFrame ? m_pFrame->m_cmbBankBranch : nullptr);
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtBankFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtBankTo : nullptr);
    ClearGrid();
    COfficeService office(m_app);
    // The login's company code goes first and the chosen company second, the reverse of the
    // settlement queries above.
    const auto rows = office.CenterReport(m_app.m_nCompanyCode, chosen, first, last);
    auto built = SettlementRows::Center(rows.Value());
    Fill(*this, built);
}

void CReportView::LoadCenterReportByDay()
{
    // The inputs are the same as for page 102, so the same choice and dates can be seen by company
    // there and by day here.
    const int chosen = ChosenOf(m_pFrame ? m_pFrame->m_cmbBankBranch : nullptr);
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtBankFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtBankTo : nullptr);
    ClearGrid();
    COfficeService office(m_app);
    const auto rows = office.CenterReportByDay(m_app.m_nCompanyCode, chosen, first, last);
    // The records must come from CenterByDay, whose items go with the day-first columns of
    // kCenterDayColumns.
    auto built = SettlementRows::CenterByDay(rows.Value());
    Fill(*this, built);
}
