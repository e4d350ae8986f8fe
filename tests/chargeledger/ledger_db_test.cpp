// The charge-money ledgers against the test database: every movement kind
// and the filters that drop it, the period, the search text, the refusals
// of another head office's company and of a branch, and the pages filled
// from them.
#include "controls/CSectionView.h"
#include "core/CObjCompany.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CRibbonHost.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "reports/CRecordBankCom.h"
#include "reports/CReportView.h"
#include "reports/CTabBankReport.h"
#include "reports/CViewBank.h"
#include "reports/ReportCommands.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTemporaryDir>

#include <set>

namespace {

// Passed as both ends of a period for one-day queries, which still reach into the morning of 5
// March. The seed SQL below spells out 2026-03-04 itself, so a different day here needs the same
// change there.
const QDate kDay(2026, 3, 4);
// Company ledger kinds and the filter each belongs to.
const std::pair<int, int> kCompanyKinds[] = {{0, 0}, {11, 0}, {1, 1}, {2, 1}, {9, 1}, {13, 2}, {3, 3}, {12, 3},
                                             {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 7}, {10, 7}};

// The index in this array is the second number of a kCompanyKinds pair. Tests copy it and clear
// single positions, so clearing position 1 is expected to drop kinds 1, 2 and 9 together.
std::array<bool, 8> AllOn() { return {true, true, true, true, true, true, true, true}; }

// Head office 700 (its own, of call centre 1111) with branch 701; head
// office 800 of another office, also of centre 1111. Rider 70 of 700.
class LedgerDb : public DbTest {
public:
    // googletest runs this once for a fixture class and not for each test, so the tests of
    // LedgerDb share these rows. LedgerPages inherits it and seeds the same fixed ids again for
    // its own suite. Rows that a test adds must stay out of the periods and sums that the others
    // check.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        QString movements, riderMovements;
        int n = 0;
        for (const auto& [kind, filter] : kCompanyKinds) {
            // one movement of each kind at 01:00 + n minutes, amounts 100, -200, 300, ...
            const int amount = (n % 2 ? -1 : 1) * 100 * (n + 1);
            // For n = 0 this gives amount 100, kind 0 at 01:00, and for n = 1 amount -200, kind 11
            // at 01:01. QString::arg fills all places of the lowest marker, so %2 puts the kind
            // both in the memo and in the ledger_kind column. The minute is padded to two digits
            // to stay a valid time.
            movements += QStringLiteral("(700, %1, '내역%2', %2, '2026-03-04 01:%3:00'),")
                             .arg(amount)
                             .arg(kind)
                             .arg(n, 2, 10, QLatin1Char('0'));
            // The balance is 10000 + amount * (n + 1) and not a running sum: 10100 for n = 0, 9600
            // for n = 1. The page test relies on the first one, where 10100 - 100 must give a
            // previous balance of 10,000. The memo repeats the kind, so 메모13 finds a single row.
            riderMovements += QStringLiteral("(70, 700, %1, %2, %3, '메모%1', 'op', '2026-03-04 01:%4:00'),")
                                  .arg(kind)
                                  .arg(amount)
                                  .arg(10000 + amount * (n + 1))
                                  .arg(n, 2, 10, QLatin1Char('0'));
            ++n;
        }
        // Each tuple was appended with a comma after it. The last comma has to go, because a
        // semicolon follows in the script and the INSERT would not parse.
        movements.chop(1);
        riderMovements.chop(1);
        // Companies 700 and 800 share centre 1111 but have different parent codes, so the refusal
        // test shows that a common centre is not enough for access. The rows of 701 add up to
        // 10000 - 1000 - 30 + 2000 = 10970, a balance that three tests check.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel) VALUES
  (700, 700, 1111, 7, '칠백본사', '0215880700'), (701, 700, 1111, 7, '칠백지사', '0215880701'),
  (800, 800, 1111, 8, '팔백본사', '0215880800');
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (70, 700, 17, '홍길동'), (71, 700, 18, '김철수');
-- the edges of the period: the day before, 06:59 and 07:00 of the next day
INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind, created) VALUES
  (700, 5, '전날', 0, '2026-03-03 23:59:59');
INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind, created) VALUES )SQL") +
            movements + QString::fromUtf8(R"SQL(;
INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind, created) VALUES
  (700, 7, '다음날 새벽', 0, '2026-03-05 06:59:59'), (700, 9, '다음날 아침', 0, '2026-03-05 07:00:00');
INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, operator_name, booked_at) VALUES )SQL") +
            riderMovements + QString::fromUtf8(R"SQL(;
INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, operator_name, booked_at) VALUES
  (71, 700, 0, 4000, 4000, '선불 입금', 'op', '2026-03-04 03:00:00');
-- branch 701: a charge, an order fee, an SMS charge, a transfer from 700
INSERT INTO tbCallMoney (company_id, amount, memo, created) VALUES (701, 10000, '충전', '2026-03-04 08:00:00');
INSERT INTO tbCallMoney (company_id, amount, memo, created) VALUES (701, -1000, '콜비', '2026-03-04 09:00:00');
INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind, created) VALUES (701, -30, 'SMS 1건', 13, '2026-03-04 10:00:00');
INSERT INTO tbCallMoney (company_id, amount, memo, kind, counterpart, created) VALUES (701, 2000, '이전', 2, 700, '2026-03-04 11:00:00');
INSERT INTO tbCallMoney (company_id, amount, memo, created) VALUES (800, 777, '충전', '2026-03-04 08:00:00');
)SQL"));
    }

protected:
    // Fills the shared App() object by hand, reading the parent and centre codes from the seeded
    // company, so the row must exist before the call. For 701 the parent becomes 700, while 700 is
    // its own parent.
    static void LogIn(int company)
    {
        App().m_nUserID = LogInToCompany(company);
        App().m_nCompanyCode = company;
        App().m_company.m_nCompanyID = company;
        App().m_company.m_nParentCode =
            Scalar(QStringLiteral("SELECT parent_code FROM companies WHERE company_id = %1").arg(company)).toInt();
        App().m_company.m_nCenterCode =
            Scalar(QStringLiteral("SELECT center_code FROM companies WHERE company_id = %1").arg(company)).toInt();
    }
    template <class Rows>
    static std::multiset<int> Kinds(const Rows& rows)
    {
        // A multiset ignores the order of the rows but keeps repeats. That matters for kind 0,
        // which occurs twice on kDay: once at 01:00 and once in the following night.
        std::multiset<int> kinds;
        for (const auto& r : rows)
            kinds.insert(r.nKind);
        return kinds;
    }
};

TEST_F(LedgerDb, CompanyLedgerHasEveryKindAndEachFilterDropsItsKinds)
{
    // Declared ahead of the service calls so that a message box raised by one of them is recorded,
    // and the last check can show that none appeared.
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    // Fifteen rows are expected: the 14 seeded kinds and the movement at 06:59:59 on 5 March. The
    // one booked at exactly 07:00:00 stays out, so the end of the period is exclusive.
    const auto all = office.CompanyLedger(700, kDay, kDay, AllOn());
    ASSERT_TRUE(all);
    // the day's movements and the night after it, oldest first
    ASSERT_EQ(all.Value().size(), std::size(kCompanyKinds) + 1);
    EXPECT_EQ(all.Value().back().strDescription, QStringLiteral("다음날 새벽"));
    for (size_t i = 1; i < all.Value().size(); ++i)
        EXPECT_LE(all.Value()[i - 1].dtWhen, all.Value()[i].dtWhen);
    // the balance after each movement runs on from the day before
    qint64 running = 5;
    // Starting from the 5 booked on 3 March, the balances go 105, -95, 205 and so on. A ledger
    // that began its balance at zero for the period would fail on the first row.
    for (const auto& r : all.Value()) {
        running += r.nAmount;
        EXPECT_EQ(r.nBalance, running) << r.strDescription.toStdString();
    }

    // The loop stops at 6 because the company call carries just six flags, as its text in the next
    // test shows. Positions 6 and 7 of the array have no box on this page.
    for (int filter = 0; filter < 6; ++filter) {
        std::array<bool, 8> on = AllOn();
        on[size_t(filter)] = false;
        const auto rows = office.CompanyLedger(700, kDay, kDay, on);
        ASSERT_TRUE(rows) << filter;
        std::multiset<int> expected{0}; // the night's movement is 현금
        for (const auto& [kind, f] : kCompanyKinds)
            if (f != filter)
                expected.insert(kind);
        // Kind 0 of the table was already skipped by the loop above, so the 0 removed here is the
        // one put in for the night's movement, which belongs to filter 0 as well.
        if (filter == 0)
            expected.erase(0);
        EXPECT_EQ(Kinds(rows.Value()), expected) << "filter " << filter;
    }
    // every filter off: 일비 and 기타 still come (no boxes for them on this page)
    const auto none = office.CompanyLedger(700, kDay, kDay, {false, false, false, false, false, false, false, false});
    ASSERT_TRUE(none);
    EXPECT_EQ(Kinds(none.Value()), (std::multiset<int>{6, 7, 8, 10}));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LedgerDb, OneDayRunsFromMidnightToSevenOfTheNextMorning)
{
    // The static builders give the text of the call without running it, so the bounds can be
    // checked exactly. The first date gets midnight, and the last date becomes 07:00 of the day
    // after it.
    const CDbCall company = COfficeService::CompanyLedgerCall(700, kDay, kDay, AllOn());
    EXPECT_EQ(company.Text(), QStringLiteral("ca_BankBase1 (700,'2026-03-04 00:00:00','2026-03-05 07:00:00',1,1,1,1,1,1)"));
    std::array<bool, 8> some = AllOn();
    some[2] = some[7] = false;
    // The last day is 6 March, so the period ends on 7 March at 07:00. Clearing positions 2 and 7
    // gives 1,1,0,1,1,1,1,0: the rider call carries all eight flags and then the search text.
    const CDbCall rider = COfficeService::RiderLedgerCall(700, kDay, kDay.addDays(2), some, QStringLiteral("홍"));
    EXPECT_EQ(rider.Text(),
              QStringLiteral("ca_ReportRiderCoin2 (700,'2026-03-04 00:00:00','2026-03-07 07:00:00',1,1,0,1,1,1,1,0,'홍')"));
    // The branch ledger has other bounds: minutes without seconds, ending at 23:59 of the last day
    // itself, so the following night is not part of it.
    EXPECT_EQ(COfficeService::BranchLedgerCall(700, 701, 7, kDay, kDay).Text(),
              QStringLiteral("ca_ReportBankBranch1 (700,701,7,'2026-03-04 00:00','2026-03-04 23:59')"));

    LogIn(700);
    COfficeService office(App());
    // the next day alone starts at midnight: its night movement again, not the one at 07:00 ... of the day after
    const auto next = office.CompanyLedger(700, kDay.addDays(1), kDay.addDays(1), AllOn());
    ASSERT_TRUE(next);
    ASSERT_EQ(next.Value().size(), 2u);
    EXPECT_EQ(next.Value()[0].strDescription, QStringLiteral("다음날 새벽"));
    EXPECT_EQ(next.Value()[1].strDescription, QStringLiteral("다음날 아침"));
    // 3 March alone returns its own movement at 23:59:59 and then the 14 booked from 01:00 to
    // 01:13 on 4 March, before its end at 07:00. Neighbouring one-day ledgers overlap by seven
    // hours, so adding up their rows counts the night twice.
    const auto before = office.CompanyLedger(700, kDay.addDays(-1), kDay.addDays(-1), AllOn());
    ASSERT_TRUE(before);
    ASSERT_EQ(before.Value().size(), 1u + std::size(kCompanyKinds));
    EXPECT_EQ(before.Value()[0].strDescription, QStringLiteral("전날"));
}

TEST_F(LedgerDb, RiderLedgerFiltersSearchesAndComesOldestFirst)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    const auto all = office.RiderLedger(700, kDay, kDay, AllOn(), QString());
    ASSERT_TRUE(all);
    ASSERT_EQ(all.Value().size(), std::size(kCompanyKinds) + 1);
    for (size_t i = 1; i < all.Value().size(); ++i)
        EXPECT_LE(all.Value()[i - 1].dtWhen, all.Value()[i].dtWhen);
    EXPECT_EQ(all.Value()[0].nRiderID, 70);
    EXPECT_EQ(all.Value()[0].nRiderNo, 17);
    EXPECT_EQ(all.Value()[0].strName, QStringLiteral("홍길동"));
    EXPECT_EQ(all.Value()[0].strOperator, QStringLiteral("op"));

    // Unlike the company ledger, this one honours all eight filters, so clearing position 6 drops
    // kind 6 and clearing position 7 drops kinds 7, 8 and 10.
    for (int filter = 0; filter < 8; ++filter) {
        std::array<bool, 8> on = AllOn();
        on[size_t(filter)] = false;
        const auto rows = office.RiderLedger(700, kDay, kDay, on, QString());
        ASSERT_TRUE(rows) << filter;
        std::multiset<int> expected;
        for (const auto& [kind, f] : kCompanyKinds)
            if (f != filter)
                expected.insert(kind);
        if (filter != 0)
            expected.insert(0); // 김철수's 현금
        EXPECT_EQ(Kinds(rows.Value()), expected) << "filter " << filter;
    }

    // One search text is tried against the rider's name, number and the description. 홍길 returns
    // the 14 rows of rider 70, and 18 returns the one row of rider 71, whose number it is.
    struct Search {
        const char* text;
        size_t rows;
    } searches[] = {
        {"홍길", std::size(kCompanyKinds)}, // name
        {"18", 1},                          // rider number
        {"선불", 1},                        // description
        {"메모13", 1},
        {"17 ' OR 1=1 --", 0},              // text only, never SQL
        {"없는 기사", 0},
    };
    for (const Search& s : searches) {
        const auto rows = office.RiderLedger(700, kDay, kDay, AllOn(), QString::fromUtf8(s.text));
        ASSERT_TRUE(rows) << s.text;
        EXPECT_EQ(rows.Value().size(), s.rows) << s.text;
    }
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LedgerDb, AnotherHeadOfficesCompanyAndABranchAreRefused)
{
    LogIn(700);
    {
        // The inner block ends the life of this sink before the second one is created further
        // down, so the refusals of the head office and those of the branch are recorded apart.
        RecordingMessageSink sink;
        COfficeService office(App());
        // 101 and 256 of a company of another head office
        EXPECT_TRUE(office.CompanyLedger(800, kDay, kDay, AllOn()).CallFailed());
        EXPECT_TRUE(office.RiderLedger(800, kDay, kDay, AllOn(), QString()).CallFailed());
        EXPECT_TRUE(office.BankCompanies(800).CallFailed());
        EXPECT_TRUE(office.BranchLedger(700, 800, 0, kDay, kDay).CallFailed());
        EXPECT_FALSE(sink.boxes.isEmpty());
        // the own branch's ledger is readable from the head office (page 256)
        const auto branch = office.CompanyLedger(701, kDay, kDay, AllOn());
        ASSERT_TRUE(branch);
        EXPECT_EQ(branch.Value().size(), 4u);
        const auto companies = office.BankCompanies(700);
        ASSERT_TRUE(companies);
        std::set<int> ids;
        for (const auto& c : companies.Value())
            ids.insert(c.nCompanyID);
        EXPECT_EQ(ids, (std::set<int>{700, 701}));
    }
    // From here the branch is logged in. It gets neither the company list nor the ledger of 700,
    // its own head office, so reading works downwards from head office to branch and not upwards.
    LogIn(701);
    CPloverApp& app = App();
    QList<int> pages;
    for (const CSectionPageSpec& p : CViewBank::PageList(app))
        pages << p.pageId;
    EXPECT_FALSE(pages.contains(256));
    RecordingMessageSink sink;
    COfficeService office(app);
    EXPECT_TRUE(office.BankCompanies(701).CallFailed());
    EXPECT_TRUE(office.CompanyLedger(700, kDay, kDay, AllOn()).CallFailed());
    // its own ledger it reads
    const auto own = office.CompanyLedger(701, kDay, kDay, AllOn());
    ASSERT_TRUE(own);
    EXPECT_EQ(own.Value().size(), 4u);
}

TEST_F(LedgerDb, BranchLedgerKindsAndBalance)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    // The position is the choice in the kind filter and not a ledger kind: 0 gives all rows, 1
    // gives kind 4, 4 gives kind 2, 6 gives kind 5 and 7 gives kind 0. Comparing vectors also
    // checks that rows come in order of time.
    struct Case {
        int position;
        std::vector<int> kinds;
    } cases[] = {
        {0, {0, 4, 2, 5}}, {1, {4}}, {2, {}}, {3, {}}, {4, {2}}, {5, {}}, {6, {5}}, {7, {0}},
    };
    for (const Case& c : cases) {
        const auto rows = office.BranchLedger(700, 701, c.position, kDay, kDay);
        ASSERT_TRUE(rows) << c.position;
        std::vector<int> kinds;
        for (const auto& r : rows.Value())
            kinds.push_back(r.nKind);
        EXPECT_EQ(kinds, c.kinds) << c.position;
    }
    // The signed amount is split into two columns here, both positive: the fee of -1000 shows as
    // income 0 and expense 1000, and the balance goes from 10000 to 9000.
    const auto all = office.BranchLedger(700, 701, 0, kDay, kDay);
    ASSERT_EQ(all.Value().size(), 4u);
    EXPECT_EQ(all.Value()[1].nIncome, 0);
    EXPECT_EQ(all.Value()[1].nExpense, 1000);
    EXPECT_EQ(all.Value()[1].nBalance, 9000);
    EXPECT_EQ(all.Value()[3].strRemark, QStringLiteral("칠백본사"));
    EXPECT_EQ(office.BranchBalance(701).Value(), 10970);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LedgerDb, AnOrdersMovementCarriesItsCompaniesRiderPlacesAndDay)
{
    // an archived order of 700 run by rider 70 for 701; the second charge
    // names its rider (as the SMS dispatch does), whose company receives
    Sql(QString::fromUtf8(R"SQL(
INSERT INTO tbOrderOld (order_id, company_id, rider_id, rider_company_id, start_name, dest_name, state, dt_register)
VALUES (9701, 700, 70, 701, '역삼동', '서교동', 6, '2026-03-02 15:00:00');
INSERT INTO tbCallMoney (company_id, amount, memo, order_id, created) VALUES (700, -500, '콜비', 9701, '2026-03-10 09:00:00');
INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind, order_id, rider_id, created)
VALUES (700, -20, 'SMS배차 9701', 13, 9701, 71, '2026-03-10 10:00:00');
)SQL"));
    LogIn(700);
    COfficeService office(App());
    // 10 March lies outside the periods that the other tests of this fixture read, so the two
    // extra movements of company 700 cannot change their row counts.
    const auto rows = office.CompanyLedger(700, QDate(2026, 3, 10), QDate(2026, 3, 10), AllOn());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows.Value().size(), 2u);
    // The first charge names no rider, so rider 70 and the receiving company 701 come from the
    // order. The second names rider 71, who takes precedence over the order's rider, and the
    // receiver becomes that rider's company, 700.
    struct Expect {
        int kind, receive, rider;
        const char* riderName;
        const char* receiveName;
    } expected[] = {{4, 701, 70, "홍길동", "칠백지사"}, {13, 700, 71, "김철수", "칠백본사"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& r = rows.Value()[i];
        EXPECT_EQ(r.nKind, expected[i].kind) << i;
        EXPECT_EQ(r.nOrderCompany, 700) << i;
        EXPECT_EQ(r.nReceiveCompany, expected[i].receive) << i;
        EXPECT_EQ(r.nRiderID, expected[i].rider) << i;
        EXPECT_EQ(r.strOrigin, QStringLiteral("역삼동")) << i;
        EXPECT_EQ(r.strDest, QStringLiteral("서교동")) << i;
        // The day is that of the order's registration, 2 March, written as year * 10000 + month *
        // 100 + day, and not the day of the movement.
        EXPECT_EQ(r.nOrderDay, 20260302) << i;
        EXPECT_EQ(r.strText1, QStringLiteral("칠백본사")) << i;
        EXPECT_EQ(r.strText2, QString::fromUtf8(expected[i].receiveName)) << i;
        EXPECT_EQ(r.strText3, QString::fromUtf8(expected[i].riderName)) << i;
    }
    // the balance runs on from the company's last movement
    EXPECT_EQ(rows.Value()[1].nBalance,
              Scalar(QStringLiteral("SELECT sum(amount) FROM tbCallMoney WHERE company_id = 700 AND created <= "
                                    "'2026-03-10 10:00:00'")).toInt());
}

// The pages in the bank section of a main frame, loaded through "조 회".
class LedgerPages : public LedgerDb {
protected:
    void SetUp() override
    {
        LedgerDb::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before the frame is built on a broken state.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Points the profile at a file in the temporary directory before the frame exists, so that
        // neither reading nor writing settings touches the profile of whoever runs the tests.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        LogIn(700);
        // The rights are set before the frame is constructed and the report commands are
        // registered, so both already find them in App().
        App().m_bRightSettlement = true; // the charge-money tab
        App().m_bRightExcel = true;
        frame = std::make_unique<CMainFrame>(App());
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        RegisterReportCommands(App(), frame.get());
        frame->SwitchView(CMainFrame::TabBank);
        bank = qobject_cast<CSectionView*>(frame->FindMainView(CMainFrame::TabBank));
        ASSERT_NE(bank, nullptr);
        frame->m_dtBankFrom->setDate(kDay);
        frame->m_dtBankTo->setDate(kDay);
    }
    void TearDown() override
    {
        // The frame is destroyed first, while the profile override and the fixture's database are
        // still in place. The report pages are unregistered afterwards so the next test can set up
        // its own frame.
        frame.reset();
        for (int id : {101, 105, 150})
            CReportView::UnregisterPage(id);
        CProfile::SetFileOverride(QString());
        LedgerDb::TearDown();
    }
    // Returns null when the active page is not a CReportView. Tests fetch the model again after a
    // page change, since each page has its own report control.
    CReportModel* Model() const
    {
        if (auto* view = qobject_cast<CReportView*>(frame->ActivePage()))
            return view->GetReportCtrl()->GetModel();
        return nullptr;
    }
    static QString Cell(CReportRecord* r, int i) { return r->GetItem(i)->GetCaption(nullptr); }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
    CSectionView* bank = nullptr;
};

TEST_F(LedgerPages, TheBankSectionOpensWithTheLedgerPages)
{
    const QList<int> ids = bank->PageIds();
    for (int id : {101, 256, 105, 150})
        EXPECT_TRUE(ids.contains(id)) << id;

    RecordingMessageSink sink;
    ASSERT_TRUE(bank->SelectPage(101));
    // 974 is the load command of the ribbon. It acts on the page selected just before, so the same
    // number loads pages 101, 105, 150 and 256 in these tests.
    ASSERT_TRUE(frame->Commands()->Execute(974));
    CReportModel* m = Model();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetRecordCount(), int(std::size(kCompanyKinds)) + 1);
    ASSERT_EQ(m->GetHeaderRecordCount(), 1);
    CReportRecord* total = m->GetHeaderRecord(0);
    EXPECT_EQ(Cell(total, 0), QStringLiteral("합  계"));

    ASSERT_TRUE(bank->SelectPage(105));
    frame->m_edtBankSearch->setText(QStringLiteral("김철수"));
    ASSERT_TRUE(frame->Commands()->Execute(974));
    m = Model();
    ASSERT_EQ(m->GetRecordCount(), 1);
    // Rider 71 has one deposit of 4000 leading to a balance of 4000, so the balance before it is
    // 4000 - 4000 = 0.
    EXPECT_EQ(Cell(m->GetHeaderRecord(0), 5), QStringLiteral("이전 잔액 : 0 "));
    frame->m_edtBankSearch->setText(QStringLiteral("홍길동"));
    ASSERT_TRUE(frame->Commands()->Execute(974));
    m = Model();
    // the first movement: 100 deposited to a balance of 10,100
    EXPECT_EQ(Cell(m->GetHeaderRecord(0), 5), QStringLiteral("이전 잔액 : 10,000 "));

    ASSERT_TRUE(bank->SelectPage(150));
    QComboBox* branch = frame->m_cmbBankBranch2;
    branch->clear();
    // The box is filled by hand with the company id as item data, which makes the test independent
    // of whatever list the frame put there.
    branch->addItem(QStringLiteral("칠백지사"), 701);
    branch->setCurrentIndex(0);
    frame->m_cmbBankKind->setCurrentIndex(0);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    m = Model();
    EXPECT_EQ(m->GetRecordCount(), 4);
    EXPECT_EQ(Cell(m->GetHeaderRecord(0), 0), QStringLiteral("합   계"));
    EXPECT_EQ(Cell(m->GetHeaderRecord(0), 2), QStringLiteral("[ 칠백지사 ] 현재 보유금액 [ 10,970원 ]"));
    // Income is 10000 + 2000 = 12,000 and expense 1000 + 30 = 1,030. The difference is the 10,970
    // shown in the balance line.
    EXPECT_EQ(Cell(m->GetHeaderRecord(0), 3), QStringLiteral("12,000"));
    EXPECT_EQ(Cell(m->GetHeaderRecord(0), 4), QStringLiteral("1,030"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LedgerPages, CompanyPageListsTheHeadOfficeAndLoadsTheDoubleClickedLedger)
{
    RecordingMessageSink sink;
    ASSERT_TRUE(bank->SelectPage(256));
    auto* page = qobject_cast<CTabBankReport*>(frame->ActivePage());
    ASSERT_NE(page, nullptr);
    CReportModel* companies = page->m_wndCompanies->GetModel();
    ASSERT_EQ(companies->GetRecordCount(), 2);
    CRecordBankCom* branch = nullptr;
    for (int i = 0; i < companies->GetRecordCount(); ++i)
        if (auto* c = dynamic_cast<CRecordBankCom*>(companies->GetRecord(i)); c && c->GetCompanyID() == 701)
            branch = c;
    ASSERT_NE(branch, nullptr);
    // The company list shows the balance without a thousands separator, unlike the cells of the
    // ledgers.
    EXPECT_EQ(Cell(branch, 2), QStringLiteral("10970"));

    // "조 회" before any click: company 0, nothing
    ASSERT_TRUE(frame->Commands()->Execute(974));
    EXPECT_EQ(page->m_wndLedger->GetModel()->GetRecordCount(), 0);
    // A single click only remembers the company and leaves the ledger empty. It takes the double
    // click to load the four movements and the total row.
    page->OnCompanyClick(branch);
    EXPECT_EQ(page->m_nCompany, 701);
    EXPECT_EQ(page->m_wndLedger->GetModel()->GetRecordCount(), 0);
    page->OnCompanyDblClk(branch);
    EXPECT_EQ(page->m_wndLedger->GetModel()->GetRecordCount(), 4);
    EXPECT_EQ(page->m_wndLedger->GetModel()->GetHeaderRecordCount(), 1);

    // its own filters: 343 drops 현금 (none here), 345 drops the SMS charge
    auto* sms = frame->RibbonBar()->ControlAs<QCheckBox>(CMainFrame::TabBank, 345);
    ASSERT_NE(sms, nullptr);
    // The click clears position 2 of the page's filters. The ledger is then loaded again before
    // the count is expected to fall from 4 to 3.
    sms->click();
    EXPECT_FALSE(page->m_bKindFilter[2]);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    EXPECT_EQ(page->m_wndLedger->GetModel()->GetRecordCount(), 3);
    // with one off, 349 turns all on; with all on, all off
    ASSERT_TRUE(frame->Commands()->Execute(349));
    for (bool f : page->m_bKindFilter)
        EXPECT_TRUE(f);
    ASSERT_TRUE(frame->Commands()->Execute(349));
    for (bool f : page->m_bKindFilter)
        EXPECT_FALSE(f);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
