// The charge-money ledger pages: the company's (101), its riders' (105) and
// a branch's (150).
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "reports/BankLedgerRows.h"
#include "reports/CRecordBankReport.h"
#include "reports/CRecordBankRider.h"
#include "reports/CRecordReportBranch.h"
#include "reports/CReportView.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

// Defines three ledger pages as column tables and loaders keyed by page id. Registration only
// stores the lambdas; the view runs them later, the layout to make the columns and the loader to
// fill them. Each loader reads the frame's bank inputs, empties the grid, queries COfficeService,
// lets BankLedgerRows turn the result into records and hands those to the grid. A failed query
// takes the same path with an empty list.
constexpr int L = CReportColumn::AlignLeft;
constexpr int R = CReportColumn::AlignRight;
constexpr int C = CReportColumn::AlignCenter;

struct ColumnSpec {
    const char* caption;
    int width;
    int alignment;
};

// N comes from the array itself, so a table can grow without a count to update. AddColumn gives
// each column the next item index, so the order of a table must match the order of the items in
// its record class.
template <size_t N>
void AddColumns(CReportView& v, const ColumnSpec (&columns)[N])
{
    for (const ColumnSpec& c : columns)
        v.AddColumn(QString::fromUtf8(c.caption), c.width, c.alignment);
}

const ColumnSpec kCompanyColumns[] = {
    {"거래일시", 120, R}, {"거래구분", 80, L}, {"거래내용", 350, L}, {"발주사", 80, R},
    {"수주사", 80, R},   {"기사명", 80, R},   {"출발지", 80, R},    {"도착지", 80, R},
    {"입금액", 80, R},   {"출금액", 80, R},   {"거래후잔액", 100, R}, {"접수일", 120, R}};

const ColumnSpec kRiderColumns[] = {
    {"ID", 60, R},       {"사번", 60, R},     {"기사명", 110, L},   {"거래일시", 120, R}, {"거래구분", 80, L},
    {"거래내용", 400, L}, {"입금액", 80, R},  {"출금액", 80, R},    {"거래후잔액", 100, R}, {"작업자", 100, R},
    {"발주사", 100, R},  {"출발지", 100, R},  {"도착지", 100, R},   {"접수일", 100, R}};

const ColumnSpec kBranchColumns[] = {
    {"날짜", 130, C},   {"구분", 110, C},   {"내역", 450, L},   {"수입금", 80, R},  {"지출금", 80, R}, {"잔액", 90, R},
    {"접수일", 90, R},  {"발주사", 90, R},  {"수주사", 90, R},  {"기사명", 90, R},  {"비고", 180, R}};

// Without the control the answer is today, so a view with no frame loads a range of one day.
QDate DateOf(const QDateTimeEdit* edit) { return edit ? edit->date() : QDate::currentDate(); }

// release() gives the raw records to the view and leaves the pointers in built empty, so a built
// result can be used for one fill only. The total is pinned apart from the rows and so does not
// depend on there being any.
template <class Record>
void Fill(CReportView& v, BankLedgerRows::Built<Record>& built)
{
    for (auto& row : built.rows)
        v.AddRecord(row.release());
    v.AddTotalRecord(built.total.release());
}

} // namespace

void CReportView::RegisterBankLedgerPages()
{
    // An id that already has a page keeps it, which also makes a second call of this method
    // harmless.
    const auto add = [](int pageId, Page page) {
        if (!HasPage(pageId))
            RegisterPage(pageId, std::move(page));
    };
    add(101, {[](CReportView& v) { AddColumns(v, kCompanyColumns); },
              [](CReportView& v) { v.LoadCompanyChargeLedger(); }});
    add(105, {[](CReportView& v) { AddColumns(v, kRiderColumns); },
              [](CReportView& v) { v.LoadRiderChargeLedger(); }});
    add(150, {[](CReportView& v) { AddColumns(v, kBranchColumns); }, [](CReportView& v) { v.LoadBranchLedger(); }});
}

void CReportView::LoadCompanyChargeLedger()
{
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtBankFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtBankTo : nullptr);
    ClearGrid();
    COfficeService office(m_app);
    const auto rows = office.CompanyLedger(m_app.m_nCompanyCode, first, last, m_bLedgerFilter);
    // A failed query becomes an empty list, so the builder still makes the total record.
    auto built = BankLedgerRows::Company(rows ? rows.Value() : std::vector<COfficeService::tagCompanyLedgerRow>());
    Fill(*this, built); // LoadReport populates the grid
}

void CReportView::LoadRiderChargeLedger()
{
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtBankFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtBankTo : nullptr);
    // An empty text is passed when there is no frame or no search box.
    const QString search = m_pFrame && m_pFrame->m_edtBankSearch ? m_pFrame->m_edtBankSearch->text() : QString();
    ClearGrid();
    COfficeService office(m_app);
    const auto rows = office.RiderLedger(m_app.m_nCompanyCode, first, last, m_bLedgerFilter, search);
    auto built = BankLedgerRows::Rider(rows ? rows.Value() : std::vector<COfficeService::tagRiderLedgerRow>());
    Fill(*this, built); // LoadReport populates the grid
}

void CReportView::LoadBranchLedger()
{
    QComboBox* branchCombo = m_pFrame ? m_pFrame->m_cmbBankBranch2 : nullptr;
    QComboBox* kindCombo = m_pFrame ? m_pFrame->m_cmbBankKind : nullptr;
    // An index of -1 means nothing is selected; the branch is then 0, as it is without a combo.
    const int branch = branchCombo && branchCombo->currentIndex() >= 0 ? branchCombo->currentData().toInt() : 0;
    const QString branchName = branchCombo ? branchCombo->currentText() : QString();
    // The position in the combo is the kind, not its item data, so reordering the entries changes
    // what is asked for. qMax turns -1 (no selection) into 0.
    const int kind = kindCombo ? qMax(0, kindCombo->currentIndex()) : 0;
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtBankFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtBankTo : nullptr);
    ClearGrid();
    COfficeService office(m_app);
    const auto rows = office.BranchLedger(m_app.m_nCompanyCode, branch, kind, first, last);
    // The balance is a query of its own, so it can fail while the rows arrive; the balance line
    // then gets 0.
    const CResult<int> balance = office.BranchBalance(branch);
    auto built = BankLedgerRows::Branch(rows ? rows.Value() : std::vector<COfficeService::tagBranchLedgerRow>(),
                                        CRecordReportBranch::BalanceLine(branchName, balance ? balance.Value() : 0));
    Fill(*this, built); // LoadReport populates the grid
}
