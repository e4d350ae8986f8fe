// The per-rider order report: its rows and totals, and the page over the
// real database (a rider's orders of a period, shared and archived ones
// among them, the rights the server checks, the filter and the Excel right).
#include "controls/CCellSources.h"
#include "controls/ExportReportToExcel.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "riders/CRecordReportCuGroupCntDtail.h"
#include "riders/CRecordRiderLoad.h"
#include "riders/CTabRiderReport.h"
#include "riders/CViewRider.h"
#include "riders/RiderCommands.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

// Checks the rider order report in three layers: the functions that add orders up and word the
// totals, the records that turn an order into list cells, and the service and page working on
// seeded tables. The row tests need just a document with a company name in it. The database tests
// share one application object and one operator, so each setup puts the rights and orders back to
// a known state. Page tests call MakeFrame before ShowReport, then set the ribbon's dates, because
// the page takes its period from them when it loads orders.
tagRiderOrderRow Order(int payKind, int amount, int fee = 0)
{
    tagRiderOrderRow o;
    // The id is the same for each order made here, so the tests also show that Sum counts rows and
    // not distinct ids: five such orders give 총건수:5건.
    o.nOrderID = 1;
    o.nPayKind = payKind;
    o.nAmount = amount;
    o.nFee = fee;
    return o;
}

TEST(RiderReportTotals, PaymentGroupsAndTheTotals)
{
    // The texts are in the order TotalsTexts returns them: count and sum for credit, cash and
    // collection, then the overall count and sum, and the card pair last. The fee has no text of
    // its own, so it is compared as a number.
    struct Case {
        const char* name;
        std::vector<tagRiderOrderRow> orders;
        QStringList texts;
        qint64 fee;
    };
    // In the second case cash is 10,000 + 5,000 = 15,000, credit 20,000 + 15,000 = 35,000 and card
    // 10,000, which makes 60,000 over five orders, with fees of 1,000 + 500 = 1,500. Kinds 10 and
    // 12 enter no group, so there the group figures add up to less than the total. In the last
    // case each amount fits an int but the sum, 4,000,000,000, is above 2,147,483,647, so the
    // adding has to be done in 64 bits.
    const Case cases[] = {
        {"no orders", {},
         {"신용:0건", "신용:0원", "현금:0건", "현금:0원", "수금:0건", "수금:0원", "총건수:0건", "총금액:0원", "카드:0건",
          "카드:0원"}, 0},
        {"cash 0 and 1, credit 2 and 3, card 5",
         {Order(0, 10000, 1000), Order(1, 5000, 500), Order(2, 20000), Order(3, 15000), Order(5, 10000)},
         {"신용:2건", "신용:35,000원", "현금:2건", "현금:15,000원", "수금:0건", "수금:0원", "총건수:5건", "총금액:60,000원",
          "카드:1건", "카드:10,000원"},
         1500},
        {"collection only under 수금", {Order(4, 7000, 700), Order(0, 3000)},
         {"신용:0건", "신용:0원", "현금:1건", "현금:3,000원", "수금:1건", "수금:7,000원", "총건수:2건", "총금액:10,000원",
          "카드:0건", "카드:0원"}, 700},
        {"every card kind under 카드", {Order(8, 9000, 900), Order(9, 1000), Order(11, 500)},
         {"신용:0건", "신용:0원", "현금:0건", "현금:0원", "수금:0건", "수금:0원", "총건수:3건", "총금액:10,500원",
          "카드:3건", "카드:10,500원"}, 900},
        {"mileage and unpaid only in the total", {Order(10, 9000), Order(12, 1000)},
         {"신용:0건", "신용:0원", "현금:0건", "현금:0원", "수금:0건", "수금:0원", "총건수:2건", "총금액:10,000원",
          "카드:0건", "카드:0원"}, 0},
        {"sums past 32 bits", {Order(2, 2000000000), Order(2, 2000000000)},
         {"신용:2건", "신용:4,000,000,000원", "현금:0건", "현금:0원", "수금:0건", "수금:0원", "총건수:2건",
          "총금액:4,000,000,000원", "카드:0건", "카드:0원"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CTabRiderReport::Totals t = CTabRiderReport::Sum(c.orders);
        EXPECT_EQ(CTabRiderReport::TotalsTexts(t), c.texts);
        EXPECT_EQ(t.fee, c.fee);
    }
    // A day is packed as year * 10000 + month * 100 + day: 2021 * 10000 + 400 + 20 = 20210420. The
    // period arguments of RiderOrders have the same form.
    EXPECT_EQ(CTabRiderReport::DayNumber(QDate(2021, 4, 20)), 20210420);
}

// Fixture for the record classes alone, without a database or a window. The records get a company
// number and show its name, so a document holding company 700 is made reachable through the
// current cell sources.
class RiderReportRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Company 700 is the logged-in one; the colour test depends on it to tell its own order
        // from that of company 800.
        app.m_nCompanyCode = 700;
        doc = std::make_unique<CPloverDoc>(app);
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = 700;
        c->m_strName = QStringLiteral("한빛본사");
        // The map takes over ownership of the company here, so c must not be used after this line.
        doc->m_mapAllCompany[700] = std::move(c);
        sources.doc = doc.get();
        // Registers a plain pointer to a fixture member, so it has to be withdrawn before the
        // fixture goes away.
        CCellSources::SetCurrent(&sources);
    }
    // Without this the global pointer would still point into a destroyed fixture when the next
    // test runs.
    void TearDown() override { CCellSources::SetCurrent(nullptr); }

    struct Sources : CCellSources {
        // Borrowed from the fixture, which owns the document.
        CPloverDoc* doc = nullptr;
        CPloverDoc* GetDocument() const override { return doc; }
    };

    // The caller owns the returned record. The 2 after the department is the pay kind, shown as
    // 신용, followed by the amount and the charge. The fee, 1234, comes late in the arguments but is
    // shown right after the charge. The company number has no cell of its own here; it decides the
    // row's colour.
    static CRecordReportCuGroupCntDtail* OrderRow(int company)
    {
        return new CRecordReportCuGroupCntDtail(
            5, QDateTime(QDate(2026, 3, 2), QTime(9, 5)), QStringLiteral("홍길동"), QStringLiteral("총무팀"), 2, 12000,
            11000, QStringLiteral("역삼동"), QStringLiteral("서초동"), QStringLiteral("김기사"), QStringLiteral("파손주의"),
            QStringLiteral("출발고객"), QStringLiteral("0212345678"), QStringLiteral("도착고객"),
            QStringLiteral("0298765432"), 0, company, 1234, QStringLiteral("전체"), QStringLiteral("누리익스프레스"));
    }

    // The document is built on app, so app is declared first and destroyed last.
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    Sources sources;
};

TEST_F(RiderReportRows, RiderRowShowsCompanyNameAndGroupedNumber)
{
    CRecordRiderLoad known(71, 700, QStringLiteral("김하나"), 1234, QStringLiteral("PDA-1"));
    EXPECT_EQ(Captions(known), (QStringList{"한빛본사", "김하나", "1,234", "PDA-1"}));
    EXPECT_EQ(known.m_nRiderID, 71);
    // Company 999 is not in the document's map, so the name cell is empty while the record is
    // still usable.
    CRecordRiderLoad unknown(72, 999, QStringLiteral("이두리"), 5, QString());
    EXPECT_EQ(Caption(unknown, 0), QString());
    EXPECT_EQ(CRecordRiderLoad().m_nRiderID, 0);
}

TEST_F(RiderReportRows, OrderRowTotalsRowAndColours)
{
    std::unique_ptr<CRecordReportCuGroupCntDtail> own(OrderRow(700));
    EXPECT_EQ(Captions(*own), (QStringList{"2026/03/02", "홍길동", "총무팀", "신용", "12,000", "11,000", "1,234",
                                           "역삼동", "서초동", "김기사", "파손주의", "출발고객", "0212345678",
                                           "도착고객", "0298765432", "오토", "전체", "누리익스프레스"}));

    const QStringList texts = CTabRiderReport::TotalsTexts(CTabRiderReport::Sum({Order(2, 45000)}));
    // The totals row uses the order record with id 0 and no date. The first eight texts go into
    // the arguments where an order has its places, rider, remark and contacts, yet they are shown
    // from cell 1 on. The fee total keeps cell 6, the fee column of the order rows, which is why
    // it stands between 수금:0건 and 수금:0원. The card texts are the two extra arguments.
    CRecordReportCuGroupCntDtail total(0, QDateTime(), QString(), QString(), 0, 0, 0, texts[0], texts[1], texts[2],
                                       texts[3], texts[4], texts[5], texts[6], texts[7], 0, 700, 1234567,
                                       QString(), QString(), texts[8], texts[9]);
    EXPECT_EQ(Captions(total), (QStringList{"합  계", "신용:1건", "신용:45,000원", "현금:0건", "현금:0원", "수금:0건",
                                            "1,234,567", "수금:0원", "총건수:1건", "총금액:45,000원", "카드:0건",
                                            "카드:0원", "", "", "", "", "", ""}));

    // Another company's order is light cyan on even and odd rows; the
    // logged-in company's rows and the totals row band odd rows only.
    std::unique_ptr<CRecordReportCuGroupCntDtail> shared(OrderRow(800));
    for (int row : {0, 1}) {
        EXPECT_EQ(Metrics(*shared, row, 3).clrBackground, QColor(180, 245, 245)) << row;
        EXPECT_NE(Metrics(*own, row, 3).clrBackground, QColor(180, 245, 245)) << row;
        EXPECT_NE(Metrics(total, row, 3).clrBackground, QColor(180, 245, 245)) << row;
    }
    // The checks in the loop accept any colour but cyan; this one pins the band colour for an odd
    // row of the own company.
    EXPECT_EQ(Metrics(*own, 1, 3).clrBackground, QColor(245, 245, 245));
}

// Head office 700 with branch 701; 800 is another head office whose order
// rider 71 carried.
class RiderReportDb : public DbTest {
public:
    // Hides the base class's static function of the same name, so the base has to be called
    // explicitly. Companies and riders are inserted once for the suite, while orders are rewritten
    // for each test.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // With no application after the base setup there is nothing to seed or log in to.
        if (!s_app)
            return;
        // Companies 700 and 701 share a group and parent, 800 stands apart. Rider 72 belongs to
        // the branch and rider 81 to the other head office, which gives the tests one rider for
        // each kind of access.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO riders (rider_id, company_id, rider_no, name, pda_phone) VALUES
    (71, 700, 1234, '김하나', '01011112222'), (72, 701, 13, '이두리', ''), (81, 800, 15, '정다섯', '01077778888');
)SQL"));
        // Comes after the insert so that company 700 exists. SetUp uses the id for both the
        // application and the operator's row in the table.
        s_operator = LogInToCompany(700);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Sends profile settings to a file in the temporary folder, so that a test run neither
        // reads nor changes the user's own.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // The application object outlives a single test, and tests change its flags (special
        // login, Excel right), so they are all set again here.
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        App().m_bRightRiderAdmin = true;
        App().m_bRightRiderCount = true;
        App().m_bSpecialLogin = false;
        App().m_bRightExcel = true;
        App().m_nServer = 1;
        App().m_company.m_nCompanyID = 700;
        // The right is granted again because one test takes it away. Each order probes one rule: 3
        // lies in the last minute of March, 5 at the first moment of April, 4 has another state, 6
        // another rider, 7 is in both tables, and of the archived ones 8 is before the period and
        // 9 inside it. The doubled quote in the first customer's name is SQL for a single one.
        Sql(QString::fromUtf8(R"SQL(
UPDATE operators SET right_rider_admin = true WHERE user_id = %1;
DELETE FROM tbOrder; DELETE FROM tbOrderOld;
INSERT INTO tbOrder (order_id, company_id, rider_id, state, pay_kind, total_fare, customer_charge, commission_amount,
                     customer_name, customer_dept, start_place, dest_place, start_phone, remark, share_kind, dt_register) VALUES
    (1, 700, 71, 6, 0, 10000, 10000, 1000, '홍''길동', '총무팀', '역삼동', '서초동', '0212345678', '파손주의', 0, '2026-03-01 09:00'),
    (2, 701, 71, 6, 2, 20000, 18000, 2000, '지사고객', '', '잠실동', '합정동', '', '', 0, '2026-03-10 12:00'),
    (3, 800, 71, 6, 4, 30000, 30000, 3000, '남의고객', '비밀부서', '관철동', '여의도동', '0299998888', '남의메모', 1, '2026-03-31 23:59:30'),
    (4, 700, 71, 7, 0, 99000, 0, 0, '취소고객', '', '', '', '', '', 0, '2026-03-15 10:00'),
    (5, 700, 71, 6, 0, 77000, 0, 0, '다음달', '', '', '', '', '', 0, '2026-04-01 00:00'),
    (6, 700, 72, 6, 0, 55000, 0, 0, '다른기사', '', '', '', '', '', 0, '2026-03-05 10:00'),
    (7, 700, 71, 6, 8, 5000, 5000, 500, '선불', '', '', '', '', '', 0, '2026-03-20 10:00');
INSERT INTO tbOrderOld (order_id, company_id, rider_id, state, pay_kind, total_fare, commission_amount, customer_name, dt_register) VALUES
    (7, 700, 71, 6, 8, 5000, 500, '선불', '2026-03-20 10:00'),
    (8, 700, 71, 6, 3, 40000, 4000, '보관고객', '2026-02-28 23:00'),
    (9, 700, 71, 6, 5, 15000, 1500, '보관고객2', '2026-03-02 08:00');
)SQL").arg(s_operator));
    }
    // Goes in the reverse order of MakeFrame: the frame first, then the application's pointer to
    // the document, then the document itself, so nothing is left pointing at a freed object.
    void TearDown() override
    {
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }

    // Asks the service directly, without the page. A failed call also comes back as an empty list,
    // so a test that must tell a refusal from an empty period has to pass ok.
    static std::vector<tagRiderOrderRow> Orders(int rider, int from, int to, bool* ok = nullptr)
    {
        const auto r = CRiderService(App()).RiderOrders(rider, from, to);
        if (ok)
            *ok = bool(r);
        return r ? *r : std::vector<tagRiderOrderRow>{};
    }
    // Keeps the order of the rows, so comparing the ids checks the sorting as well as the
    // selection.
    static QList<int> Ids(const std::vector<tagRiderOrderRow>& rows)
    {
        QList<int> ids;
        for (const auto& r : rows)
            ids << r.nOrderID;
        return ids;
    }

    // Builds what the page tests need: a document with the two own companies, a frame on top of it
    // and the rider commands. The database supplies the riders and orders, but the company list is
    // filled by hand here.
    void MakeFrame()
    {
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        for (auto [id, name] : {std::pair{700, "한빛본사"}, std::pair{701, "한빛지사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            // The array keeps a plain pointer and the map becomes the owner on the next line;
            // get() has to come first, since c is null after the move.
            doc->m_arrOurCompany.push_back(c.get());
            doc->m_mapOurCompany[id] = std::move(c);
        }
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        RegisterRiderCommands(App(), frame.get());
    }
    // Switches the frame to the rider view, then selects the counts page in it. Returns null when
    // the view or the page is not of the expected type, which the tests check before going on.
    CTabRiderReport* ShowReport()
    {
        frame->SwitchView(CMainFrame::TabRider);
        auto* view = qobject_cast<CViewRider*>(frame->FindMainView(CMainFrame::TabRider));
        if (!view)
            return nullptr;
        view->SelectPage(CViewRider::PageCounts);
        return qobject_cast<CTabRiderReport*>(view->FindPage(CViewRider::PageCounts));
    }
    template <class T> T* Ribbon(int id) const { return frame->RibbonBar()->ControlAs<T>(CMainFrame::TabRider, id); }
    // Walks all records of the model, including those a filter hides. The cast is unchecked and
    // relies on the rider list holding CRecordRiderLoad records.
    static QList<int> RiderIds(CTabRiderReport* page)
    {
        QList<int> ids;
        CReportModel* model = page->RiderList()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            ids << static_cast<CRecordRiderLoad*>(model->GetRecord(i))->m_nRiderID;
        return ids;
    }

    // Static because the login happens once for the suite, while a new fixture object is made for
    // each test.
    static inline int s_operator = 0;
    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    // Declared after the document, so it would be destroyed before it even without the reset in
    // TearDown.
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(RiderReportDb, ARidersCompletedOrdersOfThePeriodLiveArchivedAndShared)
{
    bool ok = false;
    const auto rows = Orders(71, 20260301, 20260331, &ok);
    ASSERT_TRUE(ok);
    // By order time; the cancelled order, the next month's, another rider's
    // and the archived one before the period are left out; order 7, live
    // and archived, once; the order at 23:59:30 of the last day is in.
    EXPECT_EQ(Ids(rows), (QList<int>{1, 9, 2, 7, 3}));
    // An assertion and not an expectation: rows[0], rows[2] and rows[4] are read below. With the
    // ids above they are orders 1, 2 and 3.
    ASSERT_EQ(rows.size(), 5u);
    const tagRiderOrderRow& own = rows[0];
    EXPECT_EQ(own.strCustomer, QStringLiteral("홍'길동"));
    EXPECT_EQ(own.strGroup, QStringLiteral("총무팀"));
    EXPECT_EQ(own.nAmount, 10000);
    EXPECT_EQ(own.nCharge, 10000);
    EXPECT_EQ(own.nFee, 1000);
    EXPECT_EQ(own.strStartPhone, QStringLiteral("0212345678"));
    EXPECT_EQ(own.strRiderName, QStringLiteral("김하나"));
    EXPECT_EQ(own.nCompany, 700);
    EXPECT_EQ(own.dtOrder, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    EXPECT_TRUE(own.strShare.isEmpty());
    EXPECT_TRUE(own.strShareCompany.isEmpty());
    // The branch's order names its company.
    EXPECT_EQ(rows[2].strShareCompany, QStringLiteral("한빛지사"));
    // Another head office's order: its customer, remarks and charge stay there.
    const tagRiderOrderRow& shared = rows[4];
    EXPECT_EQ(shared.nCompany, 800);
    // The fare, the fee and the places are still delivered for such an order, unlike the
    // customer's details.
    EXPECT_EQ(shared.nAmount, 30000);
    EXPECT_EQ(shared.nFee, 3000);
    EXPECT_TRUE(shared.strCustomer.isEmpty());
    EXPECT_TRUE(shared.strGroup.isEmpty());
    EXPECT_TRUE(shared.strRemark.isEmpty());
    EXPECT_TRUE(shared.strStartPhone.isEmpty());
    // The stored charge is 30,000, so the zero shows that it was withheld and not just missing.
    EXPECT_EQ(shared.nCharge, 0);
    EXPECT_EQ(shared.strShare, QStringLiteral("전체"));
    EXPECT_EQ(shared.strShareCompany, QStringLiteral("남의본사"));
    EXPECT_EQ(shared.strStart, QStringLiteral("관철동"));

    // One day; a start after the end lists nothing; a day that is no date neither.
    EXPECT_EQ(Ids(Orders(71, 20260331, 20260331)), (QList<int>{3}));
    // ok stays true here and for month 13, day 99 below: a period that matches nothing is an empty
    // answer, not a failure.
    EXPECT_TRUE(Orders(71, 20260331, 20260301, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Orders(71, 20261399, 20261399, &ok).empty());
    EXPECT_TRUE(ok);
}

TEST_F(RiderReportDb, TheServerRefusesOtherHeadOfficesAndOperatorsWithoutTheRight)
{
    RecordingMessageSink sink;
    // Starts as true so that the false checked below must have been set by the call.
    bool ok = true;
    EXPECT_TRUE(Orders(81, 20260301, 20260331, &ok).empty());
    EXPECT_FALSE(ok);
    // Two different outcomes: company 800 asked for under head office 700 succeeds with an empty
    // list, while naming 800 as the head office makes the call fail.
    const auto others = CRiderService(App()).LoadRiderList(800, 700);
    ASSERT_TRUE(others); // another head office's company lists nothing
    EXPECT_TRUE(others->empty());
    EXPECT_FALSE(CRiderService(App()).LoadRiderList(0, 800));

    // Takes the right away in the table alone. The application's own flag is still true, so the
    // refusals that follow come from the server's check.
    Sql(QStringLiteral("UPDATE operators SET right_rider_admin = false WHERE user_id = %1").arg(s_operator));
    EXPECT_FALSE(CRiderService(App()).LoadRiderList(0, 700));
    Orders(71, 20260301, 20260331, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(RiderReportDb, ThePageListsRidersFiltersAndFillsTheOrdersWithTheirTotals)
{
    MakeFrame();
    CTabRiderReport* page = ShowReport();
    ASSERT_TRUE(page);
    EXPECT_EQ(frame->ActivePage(), page);
    // Without the special login the logged-in company's riders.
    EXPECT_EQ(RiderIds(page), (QList<int>{71}));

    // The period of the ribbon's pickers, read at the double click.
    auto* from = Ribbon<QDateTimeEdit>(RibbonIds::DateFrom);
    auto* to = Ribbon<QDateTimeEdit>(RibbonIds::DateTo);
    ASSERT_TRUE(from && to);
    from->setDate(QDate(2026, 3, 1));
    to->setDate(QDate(2026, 3, 31));
    CReportModel* riders = page->RiderList()->GetModel();
    page->OnRiderDblClick(riders->GetRecord(0), page->RiderList()->GetModel()->GetColumn(1));
    CReportModel* orders = page->OrderList()->GetModel();
    // Orders 1, 9, 2, 7 and 3 plus the totals row. The totals checked below follow from the seed:
    // fees 1,000 + 1,500 + 2,000 + 500 + 3,000 = 8,000, fares 10,000 + 15,000 + 20,000 + 5,000 +
    // 30,000 = 80,000, and card 15,000 + 5,000 = 20,000.
    ASSERT_EQ(orders->GetRecordCount(), 6);
    QStringList customers;
    for (int i = 0; i < 5; ++i)
        customers << Caption(*orders->GetRecord(i), 1);
    // The branch's and the other head office's orders are shared orders here.
    EXPECT_EQ(customers, (QStringList{"홍'길동", "보관고객2", "공유오더", "선불", "공유오더"}));
    EXPECT_EQ(Caption(*orders->GetRecord(2), 2), QString());
    // the card (5) and prepaid-card (8) orders under 카드, not 신용
    EXPECT_EQ(Captions(*orders->GetRecord(5)).mid(0, 12),
              (QStringList{"합  계", "신용:1건", "신용:20,000원", "현금:1건", "현금:10,000원", "수금:1건", "8,000",
                           "수금:30,000원", "총건수:5건", "총금액:80,000원", "카드:2건", "카드:20,000원"}));

    // A double click with no column loads nothing.
    to->setDate(QDate(2026, 3, 1));
    // The end date has just changed, so a reload would give another count; six rows mean that the
    // old list was left alone.
    page->OnRiderDblClick(riders->GetRecord(0), nullptr);
    EXPECT_EQ(orders->GetRecordCount(), 6);
    // Loads by rider id and reads the pickers again, so the shortened period takes effect now.
    page->LoadRiderOrders(71);
    EXPECT_EQ(orders->GetRecordCount(), 2); // order 1 and the totals row

    // The special login reads combo 674; its change reloads the list.
    App().m_bSpecialLogin = true;
    auto* company = Ribbon<QComboBox>(CViewRider::ComboPeriodCompany);
    ASSERT_TRUE(company);
    // The entry with data 0 stands for all companies, which brings in rider 72 of the branch.
    const int all = company->findData(0);
    ASSERT_GE(all, 0);
    company->setCurrentIndex(all);
    // Qt emits activated when a user picks an entry, not on setCurrentIndex, so the test has to
    // emit it to set off the reload.
    emit company->activated(all);
    EXPECT_EQ(RiderIds(page), (QList<int>{71, 72}));

    // Edit 149 narrows the list at each keystroke; cleared, all come back.
    auto* filter = Ribbon<QLineEdit>(CViewRider::EditFilter);
    ASSERT_TRUE(filter);
    // setText emits textChanged but not textEdited, so the filter has to react to the former for
    // this to pass.
    filter->setText(QStringLiteral("이두"));
    EXPECT_EQ(riders->GetShownRecordCount(), 1);
    filter->clear();
    EXPECT_EQ(riders->GetShownRecordCount(), 2);
}

// The ribbon's "조 회" loads the orders of the rider chosen in the list for
// the period, as a double click does; with none chosen it says so.
TEST_F(RiderReportDb, TheRibbonsQueryLoadsTheChosenRidersOrders)
{
    MakeFrame();
    CTabRiderReport* page = ShowReport();
    ASSERT_TRUE(page);
    // The mouse click further down needs rows with real positions, so the window is given a size
    // and shown first.
    frame->resize(1280, 800);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    auto* query = Ribbon<QToolButton>(974);
    ASSERT_NE(query, nullptr);
    ASSERT_NE(query->defaultAction(), nullptr);
    // Brings the command's enabled state up to date; a click on a disabled button would do
    // nothing.
    frame->UpdateCommandUI();
    EXPECT_TRUE(query->defaultAction()->isEnabled());
    Ribbon<QDateTimeEdit>(RibbonIds::DateFrom)->setDate(QDate(2026, 3, 1));
    Ribbon<QDateTimeEdit>(RibbonIds::DateTo)->setDate(QDate(2026, 3, 31));

    RecordingMessageSink sink;
    query->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사를 선택하세요!")});
    EXPECT_EQ(page->OrderList()->GetModel()->GetRecordCount(), 0);

    // Forgets the first click's message, so the check after the second click covers that click
    // alone.
    sink.clear();
    // A click on the rider's row, as the operator chooses one.
    {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view; scrolling first makes sure the row is visible.
        QTreeView* view = page->RiderList()->GetView();
        const QModelIndex first = page->RiderList()->GetModel()->index(0, 1);
        view->scrollTo(first);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
    }
    query->click();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('|').toStdString();
    const int loaded = page->OrderList()->GetModel()->GetRecordCount();
    EXPECT_GT(loaded, 1); // the orders and the totals row
    // The same rows as a double click on that rider.
    page->OrderList()->GetModel()->RemoveAllRecords();
    // The list was emptied just before, so an equal count has to come from this load and not from
    // leftover rows.
    page->OnRiderDblClick(page->RiderList()->GetModel()->GetRecord(0), page->RiderList()->GetModel()->GetColumn(1));
    EXPECT_EQ(page->OrderList()->GetModel()->GetRecordCount(), loaded);
}

TEST_F(RiderReportDb, ExcelWritesTheOrderListOnlyWithTheRight)
{
    QStringList opened;
    ExcelExportHooks hooks;
    // Stands in for opening the workbook: it notes the path and reports success, so no spreadsheet
    // program starts and the test can count the files.
    hooks.openWorkbook = [&opened](const QString& path) {
        opened << path;
        return true;
    };
    hooks.askSavePath = [&](const QString& name) { return QDir(dir.path()).filePath(name); };
    hooks.progress = [](qint64, qint64) {};
    hooks.workFolder = dir.path();
    // The hooks are global, so the former ones are kept to be put back at the end.
    const ExcelExportHooks previous = SetExcelExportHooks(hooks);
    MakeFrame();
    CTabRiderReport* page = ShowReport();
    ASSERT_TRUE(page);
    Ribbon<QDateTimeEdit>(RibbonIds::DateFrom)->setDate(QDate(2026, 3, 1));
    Ribbon<QDateTimeEdit>(RibbonIds::DateTo)->setDate(QDate(2026, 3, 31));
    page->LoadRiderOrders(71);
    App().m_bRightExcel = false;
    // Without the right the export returns 0 and never gets as far as opening a workbook, although
    // the list has rows.
    EXPECT_EQ(page->OnExcel(), 0);
    EXPECT_TRUE(opened.isEmpty());
    App().m_bRightExcel = true;
    EXPECT_EQ(page->OnExcel(), 6); // five orders and the totals row
    EXPECT_EQ(opened.size(), 1);
    // The hooks hold references to the local list and the fixture's folder, so they must not stay
    // installed after the test.
    SetExcelExportHooks(previous);
}

} // namespace
