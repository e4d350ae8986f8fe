// The shared-order logs, the past orders of a period, the SMS report and the
// card approvals against the test database: orders of an office's companies
// and of another office over a month, live and archived (an archived copy
// counts in place of its live one), shared and not, changes to them, SMS
// of the outbox and card payments. Each list is computed here from the same
// rows. Then the refusals and the pages of the report section.
#include "controls/CCardSiteOpener.h"
#include "controls/CSectionView.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"
#include "reports/CRecordReportSMSResult.h"
#include "reports/CReportView.h"
#include "reports/CTabReportCardFrom.h"
#include "reports/ReportCommands.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// 700 head office, 701 its branch, 702 a closed branch (its orders are not
// the operator's own); 800 another head office.
struct Ord {
    int id = 0;
    int company = 0;
    int riderCompany = 0; // 0: no rider
    // 0 is not shared. Kinds 1 and 3 both count as shared, but only 3 lets an office see the
    // remark and contacts of an order that is not its own.
    int share = 0;
    QDateTime reg;
    // Both flags may be set, and then the order exists in both tables and must still be listed
    // once.
    bool live = true;
    bool archived = false;
};

// Both days belong to the period. It spans 31 days, so the last step of the generator, 30 days
// after the first, lands exactly on the final day.
const QDate kFirst(2026, 2, 1), kLast(2026, 3, 3);

// Must agree with the rider ids inserted in the suite set-up, such as 90701 for company 701. Rider
// 0 stands for no rider.
int RiderOf(int company) { return company == 0 ? 0 : 90000 + company; }

// One list shared by the seeding and by the tests, which compute their expected results from it.
// It is empty until Generate() has run.
std::vector<Ord>& Orders()
{
    static std::vector<Ord> orders;
    return orders;
}

// Builds 11 days * 4 companies * 3 share kinds * 4 rider companies = 528 orders, plus 8 at the
// edges of the period. Nothing is random, so ids and picks are the same in each run.
void Generate()
{
    auto& out = Orders();
    out.clear();
    int n = 0;
    const auto add = [&](int company, int rider, int share, const QDateTime& reg) {
        Ord o;
        o.id = 600000 + n;
        o.company = company;
        o.riderCompany = rider;
        o.share = share;
        o.reg = reg;
        // n divisible by 3 is archived only, other multiples of 5 are in both tables, the rest are
        // live only. So 600003 is archived, 600005 has two copies and 600001 is live. No order
        // ends up in neither table.
        o.archived = n % 3 == 0 || n % 5 == 0;
        o.live = n % 3 != 0;
        out.push_back(o);
        ++n;
    };
    for (int d = 0; d < 31; d += 3)
        for (int company : {700, 701, 702, 800})
            for (int share : {0, 1, 3})
                for (int rider : {0, 700, 701, 800})
                    add(company, rider, share, QDateTime(kFirst.addDays(d), QTime(8 + d % 12, 15)));
    // the edges of the period
    for (int company : {701, 800}) {
        // The rider comes from the other side and the order is shared, so these rows reach both
        // the placed and the carried lists. The first two lie just inside the period, the next two
        // one second before it and at the midnight after it.
        add(company, company == 800 ? 701 : 800, 1, QDateTime(kFirst, QTime(0, 0)));
        add(company, company == 800 ? 701 : 800, 1, QDateTime(kLast, QTime(23, 59, 30)));
        add(company, company == 800 ? 701 : 800, 1, QDateTime(kFirst.addDays(-1), QTime(23, 59, 59)));
        add(company, company == 800 ? 701 : 800, 1, QDateTime(kLast.addDays(1), QTime(0, 0)));
    }
}

QString Customer(const Ord& o) { return QStringLiteral("고객%1").arg(o.id); }

// Writes each order into tbOrder, tbOrderOld or both. The values in the row text must keep the
// order of the column list further down, since both inserts share that list.
QString InsertSql()
{
    QStringList live, old;
    for (const Ord& o : Orders()) {
        // The constant values come back in the field checks of the past-order test. The fare
        // varies with the id, 1000 + 600003 % 50 = 1003, so a mix-up between orders is noticed,
        // and the dispatch time is ten minutes after registration.
        const auto row = [&o](const QString& place) {
            return QStringLiteral("(%1,%2,%3,%4,%5,'%6','%7','%8','%9','dept','person','0212345678','sp','dp',"
                                  "'sd','dd','memo','접수자',%10,3,1,2,1000,500,200,100,1400,'도착',6,2)")
                .arg(o.id)
                .arg(o.company)
                .arg(RiderOf(o.riderCompany))
                .arg(o.riderCompany)
                .arg(o.share)
                .arg(o.reg.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(o.reg.addSecs(600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(Customer(o), place)
                .arg(1000 + o.id % 50);
        };
        // a live copy of an archived order carries another place: it must not show
        if (o.live)
            live << row(o.archived ? QStringLiteral("LIVE") : QStringLiteral("출발"));
        // An archived copy has the normal place; only its live twin says LIVE, so the place alone
        // shows which copy a query returned.
        if (o.archived)
            old << row(QStringLiteral("출발"));
    }
    const QString cols = QStringLiteral(
        "(order_id, company_id, rider_id, rider_company_id, share_kind, dt_register, dt_baecha, customer_name, "
        "start_place, customer_dept, customer_person, customer_phone, start_person, dest_person, start_dept, "
        "dest_dept, remark, receiver, total_fare, car_kind, trip_kind, pay_kind, basic_fare, add_fare, discount, "
        "consign_fare, customer_charge, dest_place, state, state_detail)");
    // The three texts go in with one arg() call, which replaces them in a single pass, so a
    // percent sign inside the generated rows could not be taken for a placeholder.
    return QStringLiteral("INSERT INTO tbOrder %1 VALUES %2;\nINSERT INTO tbOrderOld %1 VALUES %3;\n")
        .arg(cols, live.join(QLatin1Char(',')), old.join(QLatin1Char(',')));
}

// Compares dates without the time, so an order at 23:59:30 on the last day is inside and one at
// the following midnight is not.
bool InPeriod(const Ord& o) { return o.reg.date() >= kFirst && o.reg.date() <= kLast; }
// The closed branch 702 counts here: its orders are listed for the office, only with the customer
// hidden.
bool OfOffice(int company) { return company == 700 || company == 701 || company == 702; }
// 0 chooses the companies of the office together, any other value just that company.
bool Chosen(int company, int chosen) { return chosen == 0 ? OfOffice(company) : company == chosen; }

// Sorting makes the comparison independent of the order rows arrive in. Duplicates stay, so an
// order returned from both tables makes the lists differ.
QList<int> Sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Seeds the database once for the suite and gives the tests the helpers that find seeded orders
// again and log in. Expected results come from the generated list, so the seed and the predicates
// have to change together.
class ShareReportsDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without the application of the base set-up there is nothing to seed against.
        if (!s_app)
            return;
        // Has to come first: the insert text and the order picks for the log and card rows below
        // read the generated list.
        Generate();
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel, deleted) VALUES
  (700, 700, 1111, 7, '칠백본사', '0215880700', false),
  (701, 700, 1111, 7, '칠백지사', '0215880701', false),
  (702, 700, 1111, 7, '닫은지사', '0215880702', true),
  (800, 800, 2222, 8, '팔백본사', '0215880800', false);
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES
  (90700, 700, 1, '본사기사'), (90701, 701, 2, '지사기사'), (90800, 800, 3, '타사기사');
)SQL") + InsertSql());
        // changes: to a shared order of the office, to another office's shared
        // order its rider carried, to an order not shared, and out of the period
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO tbOrderLog (order_id, created, operator_id, operator_name, description) VALUES
  (%1, '2026-02-10 10:00', 0, '갑', '요금 변경'),
  (%2, '2026-03-03 23:59', 0, '을', '도착지 변경'),
  (%3, '2026-02-11 10:00', 0, '병', '공유 아님'),
  (%1, '2026-01-31 23:59', 0, '정', '기간 전'),
  (%1, '2026-03-04 00:00', 0, '무', '기간 후');
INSERT INTO tbSmsOutbox (company_id, center_code, user_id, kind, phone, callback, message, scheduled, send_at, price,
                         carrier, result, received_at) VALUES
  (700, 1111, 0, 0, '01011110000', '0215880700', '첫 문자', false, '2026-02-01 00:00', 20, '', '', NULL),
  (701, 1111, 0, 0, '01022220000', '0215880701', '둘째 문자', false, '2026-03-03 23:59', 20, 'SKT', '성공',
   '2026-03-03 23:59:40'),
  (701, 1111, 0, 0, '01033330000', '0215880701', '기간 후', false, '2026-03-04 00:00', 20, '', '', NULL),
  (800, 2222, 0, 0, '01044440000', '0215880800', '타사 문자', false, '2026-02-05 10:00', 20, '', '', NULL);
INSERT INTO tbCardPayment (order_id, tid, result, amount, paid_at, cancelled_at) VALUES
  (%4, 'T700', 100, 15000, '2026-02-02 10:00:00', NULL),
  (%5, 'T701', 200, 9000, '2026-02-03 11:00:00', '2026-02-03 12:30:00'),
  (%6, 'T800', 100, 7000, '2026-02-04 10:00:00', NULL);
)SQL")
                .arg(SharedOf(700, 800))
                .arg(SharedOf(800, 701))
                .arg(First([](const Ord& o) { return o.company == 700 && o.share == 0; }))
                .arg(First([](const Ord& o) { return o.company == 700; }))
                .arg(First([](const Ord& o) { return o.company == 701; }))
                .arg(First([](const Ord& o) { return o.company == 800; })));
    }

protected:
    // Returns the earliest generated order of the period that matches, or 0, which no seeded order
    // has as its id. As the list does not change after seeding, a test asking the same question
    // gets the very order the seed used.
    template <class Pred>
    static int First(Pred pred)
    {
        for (const Ord& o : Orders())
            if (InPeriod(o) && pred(o))
                return o.id;
        return 0;
    }
    // Accepts any share kind other than 0. For 700 carried by 800 this is 600007, which is live
    // only; for 800 carried by 701 it is 600042, archived only. The change log is thus tested
    // against both tables.
    static int SharedOf(int company, int riderCompany)
    {
        return First([=](const Ord& o) { return o.company == company && o.riderCompany == riderCompany && o.share; });
    }
    // Sets the user of the session and the company fields of the application together, as they
    // must describe the same office. A branch keeps its head office as parent, so 701 gets parent
    // 700 and centre 1111.
    static void LogIn(int company)
    {
        App().m_nUserID = LogInToCompany(company);
        App().m_nCompanyCode = company;
        App().m_company.m_nCompanyID = company;
        App().m_company.m_nParentCode = company == 800 ? 800 : 700;
        App().m_company.m_nCenterCode = company == 800 ? 2222 : 1111;
    }
};

TEST_F(ShareReportsDb, PlacedAndCarriedSharesAreTheSeededOnes)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    // 0 takes in the closed branch too, which the single choices 700 and 701 leave out.
    for (int chosen : {0, 700, 701}) {
        const auto sent = office.SendShares(kFirst, kLast, chosen, 700);
        ASSERT_TRUE(sent) << sink.texts().join(QLatin1Char('|')).toStdString();
        QList<int> got, expected;
        for (const auto& r : sent.Value()) {
            got << r.nOrderID;
            const Ord& o = *std::find_if(Orders().begin(), Orders().end(), [&](const Ord& x) { return x.id == r.nOrderID; });
            // the archived copy, with its rider and time
            EXPECT_EQ(r.strStart, QStringLiteral("출발"));
            // The rider is compared with the seeded one, including 0 for orders nobody carries: a
            // placed share is listed even before it has a rider.
            EXPECT_EQ(r.nRiderID, RiderOf(o.riderCompany));
            EXPECT_EQ(r.dtOrder, o.reg);
            EXPECT_EQ(r.dtBaecha, o.reg.addSecs(600));
            EXPECT_EQ(r.nRoundTrip, 1);
            EXPECT_EQ(r.strCustomer, o.company == 702 ? QString() : Customer(o)); // a closed branch is not own
        }
        for (const Ord& o : Orders())
            if (InPeriod(o) && o.share != 0 && Chosen(o.company, chosen))
                expected << o.id;
        EXPECT_EQ(Sorted(got), Sorted(expected)) << chosen;
        // An empty expectation would let the comparison above pass without testing anything.
        EXPECT_FALSE(expected.isEmpty());

        const auto carried = office.ReceiveShares(kFirst, kLast, chosen, 700);
        ASSERT_TRUE(carried);
        got.clear();
        expected.clear();
        for (const auto& r : carried.Value()) {
            got << r.nOrderID;
            // Carried orders are those of office 800 taken by riders of this office; shares
            // between its own companies do not belong in this list.
            EXPECT_EQ(r.nShareCompanyID, 800);
        }
        for (const Ord& o : Orders())
            if (InPeriod(o) && o.share != 0 && o.company == 800 && o.riderCompany != 0 && Chosen(o.riderCompany, chosen))
                expected << o.id;
        EXPECT_EQ(Sorted(got), Sorted(expected)) << chosen;
        EXPECT_FALSE(expected.isEmpty()) << chosen;
    }
    // one day: the same yyyymmdd twice
    const auto one = office.SendShares(kLast, kLast, 701, 700);
    ASSERT_TRUE(one);
    // The times are compared instead of the ids. Company 701 has 9 shared orders on that day: two
    // share kinds with four riders each at 14:15, and the edge order at 23:59:30.
    QList<QDateTime> times, expectedTimes;
    for (const auto& r : one.Value())
        times << r.dtOrder;
    for (const Ord& o : Orders())
        if (o.reg.date() == kLast && o.share != 0 && o.company == 701)
            expectedTimes << o.reg;
    std::sort(times.begin(), times.end());
    std::sort(expectedTimes.begin(), expectedTimes.end());
    EXPECT_EQ(times, expectedTimes);
    EXPECT_TRUE(times.contains(QDateTime(kLast, QTime(23, 59, 30))));
    // The sink records message boxes, so an empty list shows that the successful calls told the
    // operator nothing.
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(ShareReportsDb, ShareLogListsTheChangesOfSharedOrders)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    const auto rows = office.ShareLog(kFirst, kLast, 700);
    ASSERT_TRUE(rows) << sink.texts().join(QLatin1Char('|')).toStdString();
    QStringList got;
    // Flattens a row to one line so that text, customer and time are checked in one comparison,
    // along with the order of the rows.
    for (const auto& r : rows.Value())
        got << QStringLiteral("%1 %2 %3 [%4] %5").arg(r.nOrderID).arg(r.strChanger, r.strText, r.strCustomer,
                                                       r.dtChanged.toString(QStringLiteral("MM-dd HH:mm")));
    // Five changes are seeded and two may appear. One belongs to an order that is not shared, and
    // two lie a minute before the period and at the midnight after it.
    const int own = SharedOf(700, 800), carried = SharedOf(800, 701);
    // newest first; another office's customer goes out blank
    EXPECT_EQ(got, (QStringList{QStringLiteral("%1 을 도착지 변경 [] 03-03 23:59").arg(carried),
                                QStringLiteral("%1 갑 요금 변경 [고객%1] 02-10 10:00").arg(own)}));
    // the other office sees both too: its own order's customer, not ours
    LogIn(800);
    const auto theirs = office.ShareLog(kFirst, kLast, 800);
    ASSERT_TRUE(theirs);
    // Fatal, because the lines below index both rows.
    ASSERT_EQ(theirs->size(), 2u);
    EXPECT_EQ(theirs.Value()[0].strCustomer, QStringLiteral("고객%1").arg(carried));
    EXPECT_EQ(theirs.Value()[1].nOrderID, own);
    EXPECT_EQ(theirs.Value()[1].strCustomer, QString());
}

TEST_F(ShareReportsDb, PastOrdersOfThePeriodLiveAndArchived)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    // 702 is a closed branch, yet it can be chosen by itself, and then each row comes masked.
    for (int chosen : {0, 701, 702}) {
        COrderFields order;
        QList<int> got;
        int masked = 0;
        // The loader fills the one order object again for each row and then calls back, so its
        // fields have to be read inside the callback.
        const auto r = office.OldOrderList(kFirst, kLast, chosen, 700, order, [&] {
            got << order.m_nOrderID;
            const Ord& o = *std::find_if(Orders().begin(), Orders().end(), [&](const Ord& x) { return x.id == order.m_nOrderID; });
            EXPECT_EQ(order.m_dtRegister, o.reg);
            EXPECT_EQ(order.m_strStartPlace, QStringLiteral("출발"));
            EXPECT_EQ(order.m_nCompanyID, o.company);
            EXPECT_EQ(order.m_nShareKind, o.share);
            EXPECT_EQ(order.m_nState, 6);
            EXPECT_EQ(order.m_nStateDetail, 2);
            EXPECT_EQ(order.m_nCarKind, 3);
            EXPECT_EQ(order.m_nPayKind, 2);
            EXPECT_EQ(order.m_nTotalFare, 1000 + o.id % 50);
            // The extra parentheses keep the commas inside the braces from being read as separate
            // macro arguments.
            EXPECT_EQ((std::array{order.m_nBasicFare, order.m_nAddFare, order.m_nDiscount, order.m_nConsignFare}),
                      (std::array{1000, 500, 200, 100}));
            // For an order that is not the operator's own, the customer's name, phone and charge
            // are hidden whatever the share kind, while the route and fares checked above stay
            // visible.
            if (o.company == 702) {
                ++masked;
                EXPECT_EQ(order.m_strCustomerName, QString());
                EXPECT_EQ(order.m_strCustomerPhone, QString());
                EXPECT_EQ(order.m_nCustomerCharge, 0);
                // the remark and contacts only where the share shows them
                EXPECT_EQ(order.m_strRemark, o.share == 3 ? QStringLiteral("memo") : QString());
                EXPECT_EQ(order.m_strCustomerPerson, o.share == 3 ? QStringLiteral("sp") : QString());
            } else {
                EXPECT_EQ(order.m_strCustomerName, Customer(o));
                // The customer's department and person arrive in the two report texts. The field
                // named m_strCustomerPerson carries the contact at the start place, seeded as
                // "sp".
                EXPECT_EQ(order.m_strReportText1, QStringLiteral("dept"));
                EXPECT_EQ(order.m_strReportText2, QStringLiteral("person"));
                EXPECT_EQ(order.m_strCustomerPerson, QStringLiteral("sp"));
                EXPECT_EQ(order.m_strDestPerson, QStringLiteral("dp"));
                EXPECT_EQ(order.m_strStartDept, QStringLiteral("sd"));
                EXPECT_EQ(order.m_strDestDept, QStringLiteral("dd"));
                EXPECT_EQ(order.m_strRemark, QStringLiteral("memo"));
                EXPECT_EQ(order.m_strReceiver, QStringLiteral("접수자"));
                EXPECT_EQ(order.m_nCustomerCharge, 1400);
            }
        });
        ASSERT_TRUE(r) << sink.texts().join(QLatin1Char('|')).toStdString();
        QList<int> expected;
        for (const Ord& o : Orders())
            if (InPeriod(o) && Chosen(o.company, chosen))
                expected << o.id;
        EXPECT_EQ(Sorted(got), Sorted(expected)) << chosen;
        // The call returns the number of rows it delivered, which must match the callbacks.
        EXPECT_EQ(r.Value(), expected.size());
        // Makes sure the masked branch of the callback really ran: only the choices that include
        // 702 produce such rows, so 701 must have none.
        EXPECT_EQ(masked > 0, chosen != 701) << chosen;
    }
}

TEST_F(ShareReportsDb, SmsOutboxAndCardPayments)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    const auto all = office.SmsResults(700, 0, kFirst, kLast);
    ASSERT_TRUE(all) << sink.texts().join(QLatin1Char('|')).toStdString();
    // Company 0 asks for the whole office. Of four messages, one is dated after the period and one
    // belongs to 800. The newest comes first, and the one at 23:59 on the last day still counts.
    ASSERT_EQ(all->size(), 2u);
    const auto& last = all.Value()[0];
    EXPECT_EQ(last.strMessage, QStringLiteral("둘째 문자"));
    EXPECT_EQ((QStringList{last.strSender, last.strReceiver, last.strCarrier, last.strResult}),
              (QStringList{"0215880701", "01022220000", "SKT", "성공"}));
    EXPECT_EQ(last.dtReceived, QDateTime(kLast, QTime(23, 59, 40)));
    const auto& first = all.Value()[1];
    EXPECT_EQ(first.strMessage, QStringLiteral("첫 문자"));
    EXPECT_EQ(first.strCarrier, QString());
    // The received time is NULL in the table and has to come out as an empty text.
    EXPECT_EQ(CRecordReportSMSResult::TimeText(first.dtReceived), QString()); // not reported yet
    const auto one = office.SmsResults(700, 700, kFirst, kLast);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(one.Value()[0].strMessage, QStringLiteral("첫 문자"));

    // The card report takes no period, only the office and its centre, so the payment of office
    // 800 is the one left out.
    const auto cards = office.CardReport(700, 1111);
    ASSERT_TRUE(cards);
    QStringList got;
    for (const auto& c : cards.Value())
        got << QStringLiteral("%1 %2 %3 %4 %5").arg(c.strTime, c.strResult, c.strApproval).arg(c.nAmount).arg(c.strCustomer);
    const int o700 = First([](const Ord& o) { return o.company == 700; });
    const int o701 = First([](const Ord& o) { return o.company == 701; });
    // A cancelled payment shows and sorts by its cancellation at 12:30, not by its payment at
    // 11:00. Result 100 reads as approved and 200 as cancelled.
    EXPECT_EQ(got, (QStringList{QStringLiteral("2026-02-03 12:30:00 취소 T701 9000 고객%1").arg(o701),
                                QStringLiteral("2026-02-02 10:00:00 승인 T700 15000 고객%1").arg(o700)}));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// Three kinds of mismatch are tried: a company outside the office, an office other than the
// logged-in one, and a centre that does not belong to the office.
TEST_F(ShareReportsDb, AnotherOfficesCompanyOrCentreIsRefused)
{
    LogIn(700);
    COfficeService office(App());
    RecordingMessageSink sink;
    COrderFields order;
    int rows = 0;
    EXPECT_FALSE(office.SendShares(kFirst, kLast, 800, 700));
    EXPECT_FALSE(office.ReceiveShares(kFirst, kLast, 800, 700));
    EXPECT_FALSE(office.SendShares(kFirst, kLast, 0, 800));
    EXPECT_FALSE(office.ShareLog(kFirst, kLast, 800));
    EXPECT_FALSE(office.OldOrderList(kFirst, kLast, 800, 700, order, [&] { ++rows; }));
    EXPECT_FALSE(office.SmsResults(700, 800, kFirst, kLast));
    EXPECT_FALSE(office.CardReport(700, 2222));
    EXPECT_FALSE(office.CardReport(800, 1111));
    // A refused list must not deliver any row before it fails.
    EXPECT_EQ(rows, 0);
    // Each of the eight refusals shows exactly one message.
    EXPECT_EQ(sink.boxes.size(), 8);
}

// The pages of the report section of a main frame.
class ShareReportPages : public ShareReportsDb {
protected:
    // The profile file, the login and the rights are in place before the frame is built, since the
    // frame and its pages work with them.
    void SetUp() override
    {
        ShareReportsDb::SetUp();
        // A fatal failure in the base set-up only leaves that function, so it has to be checked
        // here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Sends saved layouts to a temporary file, which keeps the tests apart from the user's own
        // settings and from each other.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        LogIn(700);
        App().m_bRightSettlement = true;
        App().m_bRightExcel = true;
        frame = std::make_unique<CMainFrame>(App());
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        // the site's browser stands in as a plain window: only its place is looked at here
        CCardSiteOpener::create = [](QWidget* parent) -> QWidget* { return new QWidget(parent); };
        RegisterReportCommands(App(), frame.get());
    }
    // The frame goes first: its pages save their layout as they close, and that must still reach
    // the temporary profile. The override is lifted only afterwards.
    void TearDown() override
    {
        frame.reset();
        CCardSiteOpener::create = nullptr;
        // Pages are registered through CReportView itself and not in the frame, so destroying the
        // frame is not enough to take them out before the next test.
        for (int id : {110, 111, 135, 161, 233, 101, 105, 150, 102, 222, 224, 226, 232, 255, 253})
            CReportView::UnregisterPage(id);
        CProfile::SetFileOverride(QString());
        ShareReportsDb::TearDown();
    }
    // Switches to the report view before looking it up, so a test need not open it first. The
    // result is null if that view is of another type.
    CSectionView* Report()
    {
        frame->SwitchView(CMainFrame::TabReport);
        return qobject_cast<CSectionView*>(frame->FindMainView(CMainFrame::TabReport));
    }
    // Looks at the page active at that moment, so a page must have been selected before. Null
    // means the active page is not a report view.
    CReportModel* Model() const
    {
        if (auto* view = qobject_cast<CReportView*>(frame->ActivePage()))
            return view->GetReportCtrl()->GetModel();
        return nullptr;
    }
    // Fills the company box by hand with the two choices the tests need. The item data is the
    // company id, 0 for the whole office, and clearing first allows repeated calls.
    void Choose(int company)
    {
        QComboBox* combo = frame->m_cmbReportCompany;
        combo->clear();
        combo->addItem(QStringLiteral("전체회사"), 0);
        combo->addItem(QStringLiteral("칠백지사"), 701);
        combo->setCurrentIndex(company == 0 ? 0 : 1);
    }
    // Selects the page, loads it through command 974 with the dates and company set in the frame,
    // and counts its records. The order matters, as the command works on the active page. A
    // failure gives -1, which no real count can equal.
    int Count(int pageId)
    {
        if (!Report()->SelectPage(pageId) || !frame->Commands()->Execute(974) || !Model())
            return -1;
        return Model()->GetRecordCount();
    }

    // Declared before the frame, so the directory is removed after the frame is gone.
    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
};

TEST_F(ShareReportPages, EachPageListsItsRows)
{
    CSectionView* report = Report();
    ASSERT_NE(report, nullptr);
    for (int id : {233, 110, 111, 135, 161, 284})
        EXPECT_TRUE(report->PageIds().contains(id)) << id;
    frame->m_dtReportFrom->setDate(kFirst);
    frame->m_dtReportTo->setDate(kLast);
    RecordingMessageSink sink;
    for (int chosen : {0, 701}) {
        Choose(chosen);
        int sent = 0, carried = 0, old = 0;
        for (const Ord& o : Orders()) {
            if (!InPeriod(o))
                continue;
            // The conditions yield 0 or 1, so adding them counts the matching orders.
            sent += o.share != 0 && Chosen(o.company, chosen);
            carried += o.share != 0 && o.company == 800 && o.riderCompany != 0 && Chosen(o.riderCompany, chosen);
            old += Chosen(o.company, chosen);
        }
        EXPECT_EQ(Count(110), sent) << chosen;
        EXPECT_EQ(Count(111), carried) << chosen;
        EXPECT_EQ(Count(233), old) << chosen;
        EXPECT_EQ(Count(161), chosen == 0 ? 2 : 1) << chosen;
        // The change log is asked for by office alone, so the chosen company does not alter its
        // two rows.
        EXPECT_EQ(Count(135), 2) << chosen;
    }
    // 233's row of an order as the loader bound it; sorted by date, newest first
    ASSERT_EQ(Count(233), int(std::count_if(Orders().begin(), Orders().end(),
                                            [](const Ord& o) { return InPeriod(o) && o.company == 701; })));
    CReportModel* m = Model();
    // Rows follow the sorted view, so row 0 is the newest order and not necessarily the first one
    // loaded.
    CReportRecord* top = m->GetRow(0)->GetRecord();
    EXPECT_EQ(top->GetItem(0)->GetCaption(nullptr), QStringLiteral("03/03"));
    // The phone was seeded as plain digits, 0212345678; the page adds the dashes.
    EXPECT_EQ(top->GetItem(13)->GetCaption(nullptr), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(top->GetItem(21)->GetCaption(nullptr), QStringLiteral("1,400"));
    // the page 135 keeps its order id hidden
    ASSERT_TRUE(report->SelectPage(135));
    EXPECT_FALSE(Model()->GetColumn(0)->IsVisible());
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ShareReportPages, FutureDateWarnsOnceAndLoads)
{
    CSectionView* report = Report();
    ASSERT_NE(report, nullptr);
    Choose(0);
    frame->m_dtReportFrom->setDate(kFirst);
    // Tomorrow is taken from the clock, so the end date lies in the future on any day the test
    // runs.
    frame->m_dtReportTo->setDate(QDate::currentDate().addDays(1));
    for (int page : {110, 233}) {
        // A fresh sink for each page shows that every load warns by itself, and only once.
        RecordingMessageSink sink;
        const int rows = Count(page);
        ASSERT_EQ(sink.boxes.size(), 1) << page;
        EXPECT_EQ(sink.texts().value(0),
                  QStringLiteral("선택하신 날짜가 오늘 이후의 날짜입니다\n\n예전 날짜를 선택해 주세요."));
        // The warning does not stop the load.
        EXPECT_GT(rows, 0) << page;
    }
    // page 161 does not check its dates
    RecordingMessageSink sink;
    // The dates set above still apply. With the end moved to tomorrow, the office's message of 4
    // March joins the two of the usual period.
    EXPECT_EQ(Count(161), 3);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(ShareReportPages, CardPageReloadsAtEachSelection)
{
    CSectionView* report = Report();
    ASSERT_NE(report, nullptr);
    auto* card = qobject_cast<CTabReportCardFrom*>(report->FindPage(284));
    ASSERT_NE(card, nullptr);
    CReportModel* m = card->GetReportCtrl()->GetModel();
    // The page has loaded before any command was given, with the two payments of this office.
    EXPECT_EQ(m->GetRecordCount(), 2); // its first load
    ASSERT_EQ(m->GetColumnCount(), 5);
    ASSERT_TRUE(report->SelectPage(161));
    ASSERT_TRUE(report->SelectPage(284));
    EXPECT_EQ(m->GetRecordCount(), 2); // reloaded, not doubled
    // Added behind the page's back, so only a reload can bring the third row. The page is left and
    // selected again for that.
    Sql(QStringLiteral("INSERT INTO tbCardPayment (order_id, tid, amount, paid_at) VALUES (%1, 'T9', 100, "
                       "'2026-02-09 09:00:00')")
            .arg(First([](const Ord& o) { return o.company == 701; })));
    ASSERT_TRUE(report->SelectPage(233));
    ASSERT_TRUE(report->SelectPage(284));
    EXPECT_EQ(m->GetRecordCount(), 3);
    // the grid keeps at least 400 pixels, as many as its columns need; the
    // rest goes to the site, 5 pixels right of it
    card->OnSize(1000, 600);
    // With columns needing 400 pixels or less, the site starts at 405 and gets the remaining 595
    // of 1000.
    const int grid = std::max(400, card->GetReportCtrl()->FullWidth());
    EXPECT_EQ(card->GetReportCtrl()->geometry(), QRect(0, 0, grid, 600));
    ASSERT_NE(card->m_pBrowser, nullptr);
    EXPECT_EQ(card->m_pBrowser->geometry(), QRect(grid + 5, 0, 1000 - grid - 5, 600));
    card->OnSize(300, 200);
    // A window narrower than the grid leaves the site a width of 0, not a negative one.
    EXPECT_EQ(card->m_pBrowser->width(), 0);
}

TEST_F(ShareReportPages, PastOrderLayoutComesBack)
{
    {
        CSectionView* report = Report();
        ASSERT_NE(report, nullptr);
        auto* view = qobject_cast<CReportView*>(report->FindPage(233));
        ASSERT_NE(view, nullptr);
        CReportModel* m = view->GetReportCtrl()->GetModel();
        // The width is set before the move. Afterwards this column stands one place further right,
        // because column 5 is put in front of it.
        m->GetColumn(3)->SetWidth(123);
        m->MoveColumn(5, 1);
        frame.reset(); // the page keeps its layout as it closes
    }
    // Repeats the building steps of the set-up with a new frame. The profile override is still
    // active, so the new page reads what the old one saved.
    frame = std::make_unique<CMainFrame>(App());
    home = new QWidget();
    frame->SetViewHome(nullptr, home, nullptr);
    RegisterReportCommands(App(), frame.get());
    auto* view = qobject_cast<CReportView*>(Report()->FindPage(233));
    ASSERT_NE(view, nullptr);
    CReportModel* m = view->GetReportCtrl()->GetModel();
    // The item index tells which data a column shows, wherever it stands, so this proves the saved
    // order came back.
    EXPECT_EQ(m->GetColumn(1)->GetItemIndex(), 5);
    for (int i = 0; i < m->GetColumnCount(); ++i) {
        // Found by item index and not by position, since the move shifted it.
        if (m->GetColumn(i)->GetItemIndex() == 3) {
            EXPECT_EQ(m->GetColumn(i)->GetWidth(), 123);
        }
    }
    // every load still sorts by the first column, descending
    frame->m_dtReportFrom->setDate(kFirst);
    frame->m_dtReportTo->setDate(kLast);
    Choose(0);
    Report()->SelectPage(233);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    // A restored layout must not leave further sort columns behind: after a load there is exactly
    // one, and it shows item 0.
    ASSERT_EQ(m->GetSortColumnCount(), 1);
    EXPECT_EQ(m->GetSortColumn(0)->GetItemIndex(), 0);
}

} // namespace
