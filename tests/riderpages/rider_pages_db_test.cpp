// The settlement, kind and insured rider pages against the real database:
// the figures of a month of orders, the registrations of a period, the
// insured riders, and the pages in the riders section of a main frame.
#include "controls/CDocCellSources.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "riders/CRecordBohumRider.h"
#include "riders/CRecordKindRider.h"
#include "riders/CRecordRiderAccurate.h"
#include "mainframe/CDlgKindRider.h"
#include "riders/CTabRider.h"
#include "riders/CViewRider.h"
#include "riders/RiderCommands.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QTemporaryDir>

#include <array>
#include <map>
#include <memory>

namespace {

using Figures = std::array<int, 18>;

// An order as the test writes it and sums it.
struct Order {
    // The order of the fields matters: MonthOfOrders and the tests fill an Order by position, as
    // rider, company, state, pay, fare, consign, time and archived flag.
    int rider, company, state, pay, fare, consign;
    QDateTime when;
    bool archived;
};

// Head office 700 with branch 701; 800 is another head office.
class RiderPagesDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without s_app neither the company rows nor the login below are attempted, and s_operator
        // stays 0.
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
)SQL"));
        // The returned id serves the whole suite: SetUp puts it in App().m_nUserID and grants the
        // rider right to that row of operators, and AddMark signs registrations with it.
        s_operator = LogInToCompany(700);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in this test's own temporary directory, so nothing carries over
        // between tests through the profile. TearDown takes the override back.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // The application object outlives a single test, so the session fields are set again here
        // and not left as an earlier test had them.
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        App().m_bRightRiderAdmin = true;
        App().m_bRightRiderCount = false;
        App().m_bSpecialLogin = false;
        App().m_nServer = 1;
        App().m_company.m_nCompanyID = 700;
        App().m_company.m_nCenterCode = 70;
        App().m_company.m_nGroupCode = 10000; // an office with the kind-rider pages
        // The riders are chosen so that each stands for a case: 73 has left, 75 is uninsured, 81
        // belongs to the other head office, 72 and 74 ride for the branch. The UPDATE also gives
        // back right_rider_admin, which the insured riders test takes away.
        Sql(QString::fromUtf8(R"SQL(
DELETE FROM rider_kind_marks; DELETE FROM tbOrder; DELETE FROM tbOrderOld; DELETE FROM riders;
INSERT INTO riders (rider_id, company_id, rider_no, name, retired, resident_no, insurance, insurance_kind,
                    car_type, car_no, policy_no) VALUES
    (71, 700, 12, '김하나', false, '900101-1', true, 0, 0, '서울12가0001', 'P-71'),
    (72, 701, 13, '이두리', false, '', true, 3, 4, '서울12가0002', ''),
    (73, 700, 11, '박세나', true, '', true, 1, 5, '서울12가0003', ''),
    (74, 701, 14, '최네리', false, '', true, -1, 2, '', ''),
    (75, 700, 15, '한다섯', false, '', false, 0, 0, '', ''),
    (81, 800, 15, '정다섯', false, '', true, 0, 0, '', '');
UPDATE operators SET right_rider_admin = true, name = '상담원' WHERE user_id = %1;
)SQL").arg(s_operator));
    }
    void TearDown() override
    {
        // The order counts. The frame goes first because its rows read through the cell sources,
        // then the sources, which hold a reference to the document, and the document last. Both
        // global pointers are cleared before the object they point to is destroyed.
        frame.reset();
        CCellSources::SetCurrent(nullptr);
        sources.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }

    static void Put(const Order& o)
    {
        // The archived flag picks the table, so a figure comes out right only if both tables are
        // read. The time is written to the second, which the orders at the edges of the period
        // need.
        Sql(QStringLiteral("INSERT INTO %1 (company_id, rider_id, state, pay_kind, total_fare, consign_fare, dt_register) "
                           "VALUES (%2, %3, %4, %5, %6, %7, '%8')")
                .arg(o.archived ? "tbOrderOld" : "tbOrder")
                .arg(o.company).arg(o.rider).arg(o.state).arg(o.pay).arg(o.fare).arg(o.consign)
                .arg(o.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }

    // The figures of a rider as the list must show them, from the orders.
    static std::map<int, Figures> Expected(const std::vector<Order>& orders, const QDate& from, const QDate& to,
                                           const QList<int>& riders)
    {
        // A rider gets an entry only through an order that counts, so riders without one are
        // absent from the map and not present with zeros.
        std::map<int, Figures> out;
        for (const Order& o : orders) {
            // The period is compared by calendar day with both ends included: 23:59:59 on the end
            // day counts, 00:00:00 on the next day does not. Only orders in state 6 are summed.
            if (o.state != 6 || !riders.contains(o.rider) || o.when.date() < from || o.when.date() > to)
                continue;
            Figures& f = out[o.rider];
            // Own or other is decided by the company of the order, not by the rider's. A rider of
            // 700 who carries an order of 800 adds to the other column.
            const bool own = o.company == 700 || o.company == 701;
            const bool cash = o.pay <= 1;
            // The figures run in groups of own, other and sum: counts at 0-2, cash fares at 3-5,
            // remaining fares at 6-8, fares of both kinds at 9-11. Consign fares follow at 12-15
            // with their sum at 16, and 17 is the grand total. An order {71, 800, 6, 2, 77000,
            // 300} adds 1 to 1 and 2, 77000 to 7, 8, 10 and 11, 300 to 15 and 16, and 77300 to 17.
            f[own ? 0 : 1] += 1;
            f[2] += 1;
            f[cash ? (own ? 3 : 4) : (own ? 6 : 7)] += o.fare;
            f[cash ? 5 : 8] += o.fare;
            f[own ? 9 : 10] += o.fare;
            f[11] += o.fare;
            f[cash ? (own ? 12 : 13) : (own ? 14 : 15)] += o.consign;
            f[16] += o.consign;
            f[17] += o.fare + o.consign;
        }
        return out;
    }

    // A frame with the riders section as the application registers it.
    void MakeFrame()
    {
        doc = std::make_unique<CPloverDoc>(App());
        // The document is published in the application before the frame is built and the rider
        // commands are registered, so that both can find it there.
        App().m_pDoc = doc.get();
        for (auto [id, name] : {std::pair{700, "한빛본사"}, std::pair{701, "한빛지사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            // The array keeps a plain pointer while the map owns the object, so the pointer is
            // taken before the move. The object itself stays where it is on the heap.
            doc->m_arrOurCompany.push_back(c.get());
            doc->m_mapOurCompany[id] = std::move(c);
        }
        // This map also names 800, which is not one of our companies but can appear in a list as
        // the company of a registration.
        for (auto [id, name] : {std::pair{700, "한빛본사"}, std::pair{701, "한빛지사"}, std::pair{800, "남의본사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            doc->m_mapAllCompany[id] = std::move(c);
        }
        // The rows read the document as the application's cells do.
        sources = std::make_unique<CDocCellSources>(App(), *doc);
        CCellSources::SetCurrent(sources.get());
        frame = std::make_unique<CMainFrame>(App());
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        RegisterRiderCommands(App(), frame.get());
    }
    CViewRider* Show()
    {
        // The view is looked up after the switch to its tab. The result is null if the tab holds
        // no CViewRider, hence the ASSERT_TRUE in the callers.
        frame->SwitchView(CMainFrame::TabRider);
        return qobject_cast<CViewRider*>(frame->FindMainView(CMainFrame::TabRider));
    }
    template <class T> T* Ribbon(int id) const { return frame->RibbonBar()->ControlAs<T>(CMainFrame::TabRider, id); }
    // The rider tab's picker that the label of this text names.
    QDateTimeEdit* PickerOf(const QString& label) const
    {
        // The text alone is not enough, as another label in the ribbon may read the same; its
        // buddy must also be one of the two date controls of the rider tab. Going by label ties
        // the caption the operator reads to the picker the page reads.
        for (QLabel* l : frame->RibbonBar()->findChildren<QLabel*>())
            if (l->text() == label && l->buddy()
                && (l->buddy() == Ribbon<QWidget>(RibbonIds::DateFrom) || l->buddy() == Ribbon<QWidget>(RibbonIds::DateTo)))
                return qobject_cast<QDateTimeEdit*>(l->buddy());
        return nullptr;
    }
    // As the operator enters a period: under "시작일" and under "종료일".
    void SetPeriod(const QDate& from, const QDate& to)
    {
        QDateTimeEdit* start = PickerOf(QStringLiteral("시작일"));
        QDateTimeEdit* end = PickerOf(QStringLiteral("종료일"));
        // A failed ASSERT leaves only this helper; the calling test carries on with the period
        // unchanged.
        ASSERT_NE(start, nullptr);
        ASSERT_NE(end, nullptr);
        start->setDate(from);
        end->setDate(to);
    }
    static QList<CReportRecord*> Rows(CTabRider* page)
    {
        // The totals row is a record like the others, so it is part of the result and of any size
        // the tests expect. The list is a snapshot; the tests call this again after a reload.
        QList<CReportRecord*> rows;
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            rows << model->GetRecord(i);
        return rows;
    }
    template <class R> static QList<int> Ids(CTabRider* page)
    {
        QList<int> ids;
        // R has to be the class of all rows on the page, the totals row included, as the cast is
        // used without a check. The id of the totals row lands in the list too: 0 on the insured
        // page, -1 on the settlement page.
        for (CReportRecord* r : Rows(page))
            ids << dynamic_cast<R*>(r)->m_nRiderID;
        return ids;
    }
    int AddMark(int rider, int company, bool kind, const QString& when, int state = 0, const QString& memo = {},
                const QString& cancelReason = {})
    {
        // The three texts go in through one arg call, which fills %3 to %5 in a single pass.
        // RETURNING hands back the new mark_id, by which the tests find the registration again in
        // a list.
        return Scalar(QStringLiteral("INSERT INTO rider_kind_marks (rider_id, company_id, kind, memo, registered, operator_id, "
                                     "state, cancel_reason) VALUES (%1, %2, %3, '%4', '%5', %6, %7, '%8') RETURNING mark_id")
                          .arg(rider).arg(company).arg(kind ? "true" : "false", memo, when)
                          .arg(s_operator).arg(state).arg(cancelReason))
            .toInt();
    }

    static inline int s_operator = 0;
    QTemporaryDir dir;
    // Members are destroyed in reverse order of declaration, so this order of document, sources
    // and frame gives the same sequence as TearDown.
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
};

// A month of orders of riders 71-74 and 81 for own and other companies,
// with the edges of the period.
std::vector<Order> MonthOfOrders()
{
    std::vector<Order> orders;
    const int riders[] = {71, 72, 73, 74, 81};
    const int companies[] = {700, 701, 800, 700, 800, 701, 700};
    // The cycles have different lengths, so the cases mix: a pair of rider and company comes back
    // only after 35 orders. For i = 4 this gives rider 81, company 800, state 6, pay 4, fare 1148,
    // consign 504, on 5 March at 08:26:28, archived.
    for (int i = 0; i < 90; ++i) {
        Order o;
        o.rider = riders[i % 5];
        o.company = companies[i % 7];
        // Every eleventh order, starting with the first, is in state 5 and must be missing from
        // the sums.
        o.state = i % 11 == 0 ? 5 : 6;
        o.pay = i % 6;
        o.fare = 1000 + 37 * i;
        o.consign = i % 4 == 0 ? 500 + i : 0;
        // The largest offset is 89 * 397 = 35333 seconds, which ends at 17:48:53, so the time
        // never wraps past midnight and the day stays as computed.
        o.when = QDateTime(QDate(2026, 3, 1 + i % 31), QTime(8, 0).addSecs(i * 397));
        // Of the 90 orders 30 go to the current table and 60 to the archive.
        o.archived = i % 3 != 0;
        orders.push_back(o);
    }
    // The last second of the end day counts, the next day does not; nor the day before the start.
    orders.push_back({71, 800, 6, 2, 77000, 300, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 30)), false});
    // The edge orders are spread over both tables. Their fares are far above the generated ones,
    // which end at 1000 + 37 * 89 = 4293, so one wrongly taken in or left out shows at once in the
    // figures.
    orders.push_back({72, 700, 6, 0, 55000, 0, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), true});
    orders.push_back({71, 700, 6, 0, 99000, 0, QDateTime(QDate(2026, 4, 1), QTime(0, 0, 0)), false});
    orders.push_back({71, 700, 6, 0, 88000, 0, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)), true});
    return orders;
}

TEST_F(RiderPagesDb, SettlementFiguresOfAMonth)
{
    const std::vector<Order> orders = MonthOfOrders();
    for (const Order& o : orders)
        Put(o);
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    CRiderService service(App());
    struct Case {
        int company;
        QList<int> riders;
    };
    // Company 0 asks for the riders of the whole head office, 701 for those of the branch alone.
    // For 800 the call succeeds with no rows. Rider 81 has orders for 700 and 701 too, yet is
    // expected nowhere, because the rider's own company decides who is listed.
    for (const Case& c : {Case{0, {71, 72, 73, 74}}, Case{701, {72, 74}}, Case{800, {}}}) {
        SCOPED_TRACE(c.company);
        const auto rows = service.RiderSettlement(700, from, to, c.company);
        ASSERT_TRUE(rows);
        const std::map<int, Figures> expected = Expected(orders, from, to, c.riders);
        // Equal sizes together with the lookup below prove that no rider is missing and none is
        // extra, provided no rider comes twice. The lookup also guards at(), which throws on an
        // unknown id.
        ASSERT_EQ(rows.Value().size(), expected.size());
        for (const auto& r : rows.Value()) {
            SCOPED_TRACE(r.nRiderID);
            ASSERT_TRUE(expected.count(r.nRiderID));
            EXPECT_EQ(r.figures, expected.at(r.nRiderID));
            EXPECT_EQ(r.nLeft, r.nRiderID == 73 ? 1 : 0);
        }
    }
    const auto rows = service.RiderSettlement(700, from, to, 0);
    ASSERT_TRUE(rows);
    const auto first = std::find_if(rows.Value().begin(), rows.Value().end(), [](const auto& r) { return r.nRiderID == 71; });
    ASSERT_NE(first, rows.Value().end());
    EXPECT_EQ(first->nRiderNo, 12);
    EXPECT_EQ(first->strName, QStringLiteral("김하나"));
    EXPECT_EQ(first->strCompany, QStringLiteral("한빛본사"));
    EXPECT_EQ(first->strResidentNo, QStringLiteral("900101-1"));

    // One day only: the order at 23:59:30 of the end day is in.
    const auto lastDay = service.RiderSettlement(700, to, to, 0);
    ASSERT_TRUE(lastDay);
    // This checks the test's own sum before it is used. Rider 71 has a generated order on 31 March
    // as well, i = 30, but its consign is 0 since 30 is no multiple of 4, so the 300 can come only
    // from the order at 23:59:30.
    EXPECT_EQ(Expected(orders, to, to, {71, 72, 73, 74}).at(71)[16], 300);
    for (const auto& r : lastDay.Value())
        EXPECT_EQ(r.figures, Expected(orders, to, to, {71, 72, 73, 74}).at(r.nRiderID)) << r.nRiderID;
}

TEST_F(RiderPagesDb, CallTextsAndAPeriodEndingBeforeItsStart)
{
    const QDate from(2026, 3, 10), to(2026, 3, 1);
    // The two calls differ in format and in the order of their arguments. Settlement writes dates
    // without leading zeros and to the minute, with the caller's company first; the kind call pads
    // them, goes to the second and puts the company of the list first.
    EXPECT_EQ(CRiderService::SettlementCall(700, from, to, 701).Text(),
              QStringLiteral("ca_ReportRidersAccurate4 (700,'2026-3-10 00:00','2026-3-1 23:59',701)"));
    EXPECT_EQ(CRiderService::KindRidersCall(0, 700, from, to, 1).Text(),
              QStringLiteral("ca_GetKindRider (0,700,'2026-03-10 00:00:00','2026-03-01 23:59:59',1)"));
    // Orders and a registration lie between 1 and 10 March, so if the two dates were quietly
    // swapped, rows would appear below.
    for (const Order& o : MonthOfOrders())
        Put(o);
    AddMark(71, 700, true, QStringLiteral("2026-03-05 10:00"));

    // The server answers an inverted period with no rows, not an error.
    RecordingMessageSink sink;
    CRiderService service(App());
    const auto settled = service.RiderSettlement(700, from, to, 0);
    ASSERT_TRUE(settled);
    EXPECT_TRUE(settled.Value().empty());
    const auto marks = service.KindRiders(0, 700, from, to, 1);
    ASSERT_TRUE(marks);
    EXPECT_TRUE(marks.Value().empty());
    EXPECT_TRUE(sink.boxes.isEmpty());

    // The page sends the pickers as chosen and closes the empty list with its totals row.
    MakeFrame();
    CViewRider* view = Show();
    ASSERT_TRUE(view);
    view->SelectPage(CViewRider::PageSettlement);
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSettlement));
    ASSERT_TRUE(page);
    // Selecting the page has already loaded it for the earlier period, so the list is loaded again
    // by hand once the pickers are set.
    SetPeriod(from, to);
    page->LoadSettlement();
    ASSERT_EQ(Rows(page).size(), 1);
    EXPECT_EQ(Caption(*Rows(page).front(), 1), QStringLiteral("합계"));
    EXPECT_EQ(Caption(*Rows(page).front(), 21), QStringLiteral("0"));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(RiderPagesDb, KindRegistrationsOfThePeriod)
{
    const int inUse = AddMark(71, 700, true, QStringLiteral("2026-03-01 00:00"), 0, QStringLiteral("친절하게 응대함"));
    // Rider 72 is of branch 701 but registered by 800. The registration is listed because the
    // rider's company counts, and being cancelled does not remove it.
    const int cancelled = AddMark(72, 800, true, QStringLiteral("2026-03-31 23:59:40"), -1, QStringLiteral("처음 사유"),
                                  QStringLiteral("취소 사유"));
    AddMark(73, 700, false, QStringLiteral("2026-03-15 12:00"), 0, QStringLiteral("도착 지연"));
    // One second before the period, and the next one at the very moment it is over; neither may be
    // listed.
    AddMark(71, 700, true, QStringLiteral("2026-02-28 23:59:59"));
    AddMark(71, 700, true, QStringLiteral("2026-04-01 00:00:00"));
    AddMark(81, 800, true, QStringLiteral("2026-03-10 10:00")); // another head office's rider
    CRiderService service(App());
    const QDate from(2026, 3, 1), to(2026, 3, 31);

    const auto kind = service.KindRiders(0, 700, from, to, 1);
    ASSERT_TRUE(kind);
    ASSERT_EQ(kind.Value().size(), 2u);
    const auto& last = kind.Value()[0]; // newest first
    EXPECT_EQ(last.nRegID, cancelled);
    EXPECT_EQ(last.nRiderID, 72);
    EXPECT_EQ(last.nRegCompany, 800);
    EXPECT_EQ(last.nState, -1);
    // For a cancelled registration the reason is the one given for the cancelling, not the memo it
    // was registered with. The one in use below shows its memo.
    EXPECT_EQ(last.strReason, QStringLiteral("취소 사유"));
    EXPECT_EQ(last.strOperator, QStringLiteral("상담원"));
    EXPECT_EQ(last.dtRegistered, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 40)));
    EXPECT_EQ(kind.Value()[1].nRegID, inUse);
    EXPECT_EQ(kind.Value()[1].strReason, QStringLiteral("친절하게 응대함"));
    EXPECT_EQ(kind.Value()[1].nState, 0);

    // The last argument picks the sort of registration: 1 for kind, 0 for unkind.
    const auto unkind = service.KindRiders(0, 700, from, to, 0);
    ASSERT_TRUE(unkind);
    ASSERT_EQ(unkind.Value().size(), 1u);
    EXPECT_EQ(unkind.Value()[0].nRiderID, 73);
    const auto branch = service.KindRiders(701, 700, from, to, 1);
    ASSERT_TRUE(branch);
    ASSERT_EQ(branch.Value().size(), 1u);
    EXPECT_EQ(branch.Value()[0].nRiderID, 72);

    // Another head office's company, as the caller's or as the list's, is refused.
    RecordingMessageSink sink;
    // The operator is logged in to 700. Unlike the inverted period, this is a failed call, so the
    // result is false and a message is shown.
    EXPECT_FALSE(service.KindRiders(0, 800, from, to, 1));
    EXPECT_FALSE(service.RiderSettlement(800, from, to, 0));
    EXPECT_FALSE(service.InsuredRiders(0, 800));
    EXPECT_FALSE(sink.boxes.isEmpty());
}

TEST_F(RiderPagesDb, InsuredRidersAndTheirTotals)
{
    CRiderService service(App());
    const auto rows = service.InsuredRiders(0, 700);
    ASSERT_TRUE(rows);
    QList<int> ids;
    for (const auto& r : rows.Value())
        ids << r.nRiderID;
    EXPECT_EQ(ids, (QList<int>{71, 72, 74})); // not the one who left, nor the uninsured, nor 800's
    EXPECT_EQ(rows.Value()[0].nCenter, 70);
    EXPECT_EQ(rows.Value()[0].strText, QStringLiteral("P-71"));
    EXPECT_EQ(rows.Value()[0].strCarNo, QStringLiteral("서울12가0001"));
    EXPECT_EQ(rows.Value()[1].nCarKind, 4);
    EXPECT_EQ(rows.Value()[1].nInsurer, 3);

    MakeFrame();
    CViewRider* view = Show();
    ASSERT_TRUE(view);
    view->SelectPage(CViewRider::PageInsured);
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageInsured));
    ASSERT_TRUE(page);
    // No date pickers here, and nothing loads before "조 회".
    EXPECT_FALSE(CMainFrame::IsRibbonInputShown(Ribbon<QWidget>(RibbonIds::DateFrom)));
    EXPECT_FALSE(CMainFrame::IsRibbonInputShown(Ribbon<QWidget>(RibbonIds::DateTo)));
    EXPECT_TRUE(Rows(page).isEmpty());
    // The command is routed through the frame as a press of the button would be, and reaches the
    // page that is active.
    ASSERT_TRUE(frame->RouteCommand(CTabRider::ID_QUERY));
    ASSERT_EQ(Ids<CRecordBohumRider>(page), (QList<int>{71, 72, 74, 0}));
    const QList<CReportRecord*> r = Rows(page);
    EXPECT_EQ(Captions(*r[0]).mid(0, 4), (QStringList{"700", "한빛본사", "70", ""})); // centre 70 is no company
    EXPECT_EQ(Caption(*r[1], 1), QStringLiteral("한빛지사"));
    EXPECT_EQ(Caption(*r[1], 7), QString());
    EXPECT_EQ(Caption(*r[2], 5), QStringLiteral("기타"));
    // Kind 4 counts nowhere: one motorbike, one vehicle of three riders.
    EXPECT_EQ(Captions(*r[3]).mid(2, 4), (QStringList{"오토바이: 1 명", "차량: 1 명", "", "총합계: 2 명"}));

    // A failing call leaves the list empty, without the totals row.
    Sql(QStringLiteral("UPDATE operators SET right_rider_admin = false WHERE user_id = %1").arg(s_operator));
    // The right is withdrawn in the database only; App() still has it set, so it is the call that
    // fails. The list held four rows before, so an empty one proves that the old rows were
    // cleared.
    RecordingMessageSink sink;
    page->LoadInsuredRiders();
    EXPECT_TRUE(Rows(page).isEmpty());
    EXPECT_FALSE(sink.boxes.isEmpty());
}

TEST_F(RiderPagesDb, SettlementReloadsAtEachSwitchToItsTab)
{
    Put({71, 700, 6, 0, 12000, 0, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), false});
    Put({73, 800, 6, 2, 8000, 1000, QDateTime(QDate(2026, 3, 3), QTime(9, 0)), true});
    MakeFrame();
    CViewRider* view = Show();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->PageIds(), (QList<int>{CViewRider::PageSearch, CViewRider::PageSettlement, CViewRider::PageKind,
                                           CViewRider::PageUnkind, CViewRider::PageInsured}));
    // The period has to be in place before the tab is selected, because selecting it loads the
    // list at once.
    SetPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    view->SelectPage(CViewRider::PageSettlement);
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSettlement));
    ASSERT_TRUE(page);
    EXPECT_EQ(frame->ActivePage(), page);
    EXPECT_TRUE(CMainFrame::IsRibbonInputShown(Ribbon<QWidget>(RibbonIds::DateFrom)));
    // The rows follow the rider numbers, 11 before 12, and not the rider ids. The -1 is the totals
    // row.
    ASSERT_EQ(Ids<CRecordRiderAccurate>(page), (QList<int>{73, 71, -1}));
    const QList<CReportRecord*> rows = Rows(page);
    EXPECT_EQ(Caption(*rows[0], 2), QStringLiteral("(퇴)박세나"));
    EXPECT_EQ(Caption(*rows[2], 1), QStringLiteral("합계"));
    EXPECT_EQ(Caption(*rows[2], 6), QStringLiteral("2"));
    // The grand total of both orders: 12000 + 8000 in fares and 1000 consign.
    EXPECT_EQ(Caption(*rows[2], 21), QStringLiteral("21,000"));
    EXPECT_EQ(page->GetReportCtrl()->GetModel()->GetColumnCount(), 22);
    EXPECT_FALSE(page->GetReportCtrl()->GetModel()->GetColumn(3)->IsVisible());

    // The new order arrives while the list is already loaded. Leaving the tab keeps the three old
    // rows; coming back reads it in and puts rider 72, number 13, before the totals.
    Put({72, 701, 6, 0, 5000, 0, QDateTime(QDate(2026, 3, 4), QTime(9, 0)), false});
    view->SelectPage(CViewRider::PageSearch);
    EXPECT_EQ(Ids<CRecordRiderAccurate>(page).size(), 3);
    view->SelectPage(CViewRider::PageSettlement);
    EXPECT_EQ(Ids<CRecordRiderAccurate>(page), (QList<int>{73, 71, 72, -1}));

    // The period company picks the riders' company.
    auto* company = Ribbon<QComboBox>(CTabRider::ID_PERIOD_COMPANY);
    ASSERT_TRUE(company);
    company->setCurrentIndex(company->findData(701));
    ASSERT_TRUE(frame->RouteCommand(CTabRider::ID_QUERY));
    EXPECT_EQ(Ids<CRecordRiderAccurate>(page), (QList<int>{72, -1}));

    // A click hands the panes the row's rider; the totals row none.
    EXPECT_EQ(CTabRider::RiderIdOf(Rows(page)[0]), 72);
    // RiderIdOf turns the -1 that the totals record carries into 0, so the panes are not handed an
    // id that belongs to no rider.
    EXPECT_EQ(CTabRider::RiderIdOf(Rows(page)[1]), 0);
}

// Adds to the fixture a kind page that is selected but not yet loaded, and a row menu that answers
// by itself. The tests emit the right click signal of the grid and read from menus what the page
// offered.
class KindPage : public RiderPagesDb {
protected:
    void SetUp() override
    {
        // The base goes first: it empties the tables and inserts the riders that the registrations
        // below refer to.
        RiderPagesDb::SetUp();
        own = AddMark(71, 700, true, QStringLiteral("2026-03-05 10:00"), 0, QStringLiteral("친절"));
        // Registered by 800 for a rider of 701, so it appears in the list of 700 but is not ours
        // to cancel.
        other = AddMark(72, 800, true, QStringLiteral("2026-03-06 10:00"), 0, QStringLiteral("남의 등록"));
        AddMark(73, 701, false, QStringLiteral("2026-03-07 10:00"), 0, QStringLiteral("불친절"));
        MakeFrame();
        view = Show();
        ASSERT_TRUE(view);
        SetPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        view->SelectPage(CViewRider::PageKind);
        page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageKind));
        ASSERT_TRUE(page);
        // Stands in for the popup menu, which would wait for a person. It records the items
        // offered and picks the first, or returns -1 for an empty menu.
        page->m_fnPickRowMenu = [this](const QVector<CTabRider::RowMenuItem>& items, const QPoint&) {
            menus << items;
            return items.isEmpty() ? -1 : items.front().id;
        };
    }
    // Meant for a loaded kind or unkind page, whose rows are CRecordKindRider; the cast relies on
    // that. Null means that the registration is not in the list.
    CReportRecord* RowOf(int regID) const
    {
        for (CReportRecord* r : Rows(page))
            if (static_cast<CRecordKindRider*>(r)->m_nRegID == regID)
                return r;
        return nullptr;
    }
    int own = 0, other = 0;
    CViewRider* view = nullptr;
    CTabRider* page = nullptr;
    QList<QVector<CTabRider::RowMenuItem>> menus;
};

TEST_F(KindPage, LoadsOnlyOnQueryAndOffersTheCancelMenuOnOwnRegistrations)
{
    // Selecting the tab loads nothing; "조 회" does.
    EXPECT_TRUE(Rows(page).isEmpty());
    EXPECT_FALSE(page->GetReportCtrl()->IsGroupBoxVisible());
    ASSERT_TRUE(frame->RouteCommand(CTabRider::ID_QUERY));
    ASSERT_EQ(Rows(page).size(), 2);
    ASSERT_TRUE(RowOf(own) && RowOf(other));
    EXPECT_EQ(Caption(*RowOf(own), 6), QStringLiteral("사용"));
    // Unlike the settlement page, this one does not read again on a switch of tabs: the third
    // registration stays out of the list until the reload further down.
    AddMark(71, 700, true, QStringLiteral("2026-03-08 10:00"));
    view->SelectPage(CViewRider::PageSearch);
    view->SelectPage(CViewRider::PageKind);
    EXPECT_EQ(Rows(page).size(), 2);

    // Another company's registration: no menu at all.
    emit page->GetReportCtrl()->rowRClicked(RowOf(other), nullptr, QPoint());
    EXPECT_TRUE(menus.isEmpty());

    // The page opens the kind window itself: Yes opens it to cancel that
    // registration of that rider, reloading this page afterwards.
    auto rider = std::make_unique<CObjRider>(); // the window reads the document's rider
    rider->m_nRiderID = 71;
    rider->m_nCompanyID = 700;
    doc->m_mapActiveRider[71] = std::move(rider);
    RecordingMessageSink sink;
    sink.answers = {IDYES};
    emit page->GetReportCtrl()->rowRClicked(RowOf(own), nullptr, QPoint());
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], (QVector<CTabRider::RowMenuItem>{{CTabRider::ID_CANCEL_KIND, "친절기사 등록 취소", true}}));
    auto* window = page->findChild<CDlgKindRider*>();
    ASSERT_TRUE(window) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(window->m_nMode, int(CDlgKindRider::ModeCancelKind));
    // The window is a child of the page, so it is removed here and does not stay open through the
    // rest of the test.
    delete window;
    sink.clear();

    // No to the question opens nothing; Yes opens the dialog for the registration.
    QList<std::array<int, 3>> opened;
    // From here on the page calls this function in place of opening the window, so the arguments
    // can be checked: rider, mode and registration.
    page->m_fnKindRider = [&opened](int rider, int mode, int reg) { opened << std::array<int, 3>{rider, mode, reg}; };
    sink.answers = {IDNO};
    emit page->GetReportCtrl()->rowRClicked(RowOf(own), nullptr, QPoint());
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text,
              QStringLiteral("친절기사 등록 취소를 하시면 리스트에 나타나지 않습니다.\n\n취소하시겠습니까?"));
    EXPECT_TRUE(opened.isEmpty());
    // No answer is queued for this second click, and the question then passes as agreed. The
    // unkind test relies on the same.
    emit page->GetReportCtrl()->rowRClicked(RowOf(own), nullptr, QPoint());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], (std::array<int, 3>{71, 3, own}));
    EXPECT_TRUE(menus.last().front().enabled);

    // The dialog cancels, then has the list read again.
    Sql(QStringLiteral("UPDATE rider_kind_marks SET state = -1, cancel_reason = '잘못 등록' WHERE mark_id = %1").arg(own));
    page->ReloadKindRiders();
    // The three rows are the cancelled registration, the one by 800 and the one added above, read
    // in only now. Cancelling changes the text, the reason and the colour of a row but keeps it in
    // the list.
    ASSERT_EQ(Rows(page).size(), 3);
    ASSERT_TRUE(RowOf(own));
    EXPECT_EQ(Caption(*RowOf(own), 6), QStringLiteral("취소"));
    EXPECT_EQ(Caption(*RowOf(own), 5), QStringLiteral("잘못 등록"));
    EXPECT_EQ(Metrics(*RowOf(own), 0).clrBackground, QColor(180, 210, 245));

    // The delete command does not take a registration for a rider.
    CReportControl* grid = page->GetReportCtrl();
    grid->ClearSelection();
    // The row is selected through the view's selection model, as a click would do, so that the
    // delete command has something to act on.
    grid->GetView()->selectionModel()->select(grid->GetModel()->IndexOfRecord(RowOf(own)),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(grid->GetSelectedRecords().size(), 1u);
    // Yes is queued so that a question, if one came, would not be what keeps rider 71 from being
    // deleted.
    sink.answers = {IDYES};
    frame->RouteCommand(CTabRider::ID_RIDER_DELETE);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM riders WHERE rider_id = 71 AND NOT deleted")), "1");
}

TEST_F(KindPage, UnkindPageAsksItsOwnQuestionWithMode2)
{
    view->SelectPage(CViewRider::PageUnkind);
    auto* unkind = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageUnkind));
    ASSERT_TRUE(unkind);
    ASSERT_TRUE(frame->RouteCommand(CTabRider::ID_QUERY));
    ASSERT_EQ(Rows(unkind).size(), 1);
    QList<std::array<int, 3>> opened;
    unkind->m_fnKindRider = [&opened](int rider, int mode, int reg) { opened << std::array<int, 3>{rider, mode, reg}; };
    // Shares the recorder of the kind page, so the menu of this page lands in the same list.
    unkind->m_fnPickRowMenu = page->m_fnPickRowMenu;
    RecordingMessageSink sink;
    CReportRecord* row = Rows(unkind).front();
    const int reg = static_cast<CRecordKindRider*>(row)->m_nRegID;
    emit unkind->GetReportCtrl()->rowRClicked(row, nullptr, QPoint());
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0].front().id, CTabRider::ID_CANCEL_UNKIND);
    EXPECT_EQ(menus[0].front().caption, QStringLiteral("불친절기사 등록 취소"));
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("불친절기사 등록 취소를")));
    // The kind page passes mode 3 for its cancel, this one mode 2; rider 73 is the only one with
    // an unkind registration.
    EXPECT_EQ(opened, (QList<std::array<int, 3>>{{73, 2, reg}}));
}

} // namespace
