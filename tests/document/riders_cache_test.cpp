// Rider caches and short orders of the document, against the server's
// functions on a cloned database.
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "geo/RegionFileWriter.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <future>
#include <mutex>

namespace {

// Seoul City Hall on the map grid.
constexpr int kX = 309911;
// ResetRiders repeats both coordinates as plain numbers in its SQL, so a change here has to be
// made there too.
constexpr int kY = 552074;

// Companies, riders and kind marks are inserted once for the suite; orders, rider names and rider
// states are put back before each test. A test may therefore change those freely, but a change to
// anything else in the database reaches the tests after it.
class RidersCache : public DbTest {
public:
    // Hides the static method of the base, so it has to call that one itself. Without an
    // application object after that call it returns early, and neither rows nor login follow.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Group 7: head office 700 and branch 701 (centre 70), 702 of centre 72.
        // 800 is of another group.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (702, 72, 702, 7, '옆센터'),
    (800, 80, 800, 8, '남의그룹');
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile, pda_phone, car_type) VALUES
    (71, 700, 1, '김하나', '010-1111-0001', '010-9111-0001', 3),
    (72, 700, 2, '이두리', '010-1111-0002', '010-9111-0002', 0),
    (73, 701, 1, '박세나', '010-1111-0003', '010-9111-0003', 5),
    (74, 702, 1, '최네모', '010-1111-0004', '010-9111-0004', 1),
    (81, 800, 1, '정다섯', '010-1111-0005', '010-9111-0005', 2);
INSERT INTO rider_kind_marks (rider_id, kind, state) VALUES (71, true, 0), (71, true, 0), (71, false, 0), (71, true, -1), (71, false, -1);
)SQL"));
        LogInToCompany(700); // an operator of head office 700
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The application object is shared by the tests of the suite, so the company, refresh
        // point and clock offset are set anew instead of being carried over from the test before.
        App().m_nCompanyCode = 700;
        App().m_company = CObjCompany();
        App().m_company.m_nGroupCode = 7;
        App().m_company.m_nCenterCode = 70;
        App().m_dtRiderRefresh = QDateTime();
        App().m_nServerTimeOffsetMs = 0;
        Sql("DELETE FROM tbOrder");
        ResetRiders();
        // Has to come after ResetRiders, whose updates give the status rows a fresh change time.
        AgeRiderRows();
    }

    // Names and states as every test expects them: riders 71 and 74 at the
    // City Hall, on duty; 72 with both kind flags off.
    static void ResetRiders()
    {
        // The first status update covers the whole table, so the two narrower ones must follow it
        // or their values would be lost.
        Sql(QString::fromUtf8(R"SQL(
UPDATE riders r SET name = v.name
  FROM (VALUES (71, '김하나'), (72, '이두리'), (73, '박세나'), (74, '최네모'), (81, '정다섯')) v(id, name)
 WHERE r.rider_id = v.id;
UPDATE rider_status SET state = 0, connected = false, pos_x = 0, pos_y = 0, reg_place = '', on_duty = false,
       kind_flag = true, kind_flag2 = true, duty_start = '2026-03-02 08:00:00', duty_end = '2026-03-02 20:00:00';
UPDATE rider_status SET pos_x = 309911, pos_y = 552074, state = 4, connected = true, on_duty = true,
       reg_place = '시청'
 WHERE rider_id IN (71, 74);
UPDATE rider_status SET kind_flag = false, kind_flag2 = false WHERE rider_id = 72;
)SQL"));
    }

    // Every rider row last changed an hour ago.
    static void AgeRiderRows()
    {
        // The trigger stamps the change time on an update. It is switched off here so that the
        // hour-old time written by hand is kept.
        Sql("ALTER TABLE rider_status DISABLE TRIGGER rider_status_touch;"
            "UPDATE rider_status SET changed_at = localtimestamp(3) - interval '1 hour';"
            "ALTER TABLE rider_status ENABLE TRIGGER rider_status_touch");
    }

    // Builds the texts and the fare from the id, so a test can tell which column a value came
    // from. Order 9303 has the customer 손님9303 and the fare 9303. Without the last argument, the
    // cut-off company is the order's own company.
    static void AddOrder(int id, int company, int rider, int state, int cutoff_company_id = -1)
    {
        // QString::arg replaces each occurrence of the lowest marker, so one id fills all the %1
        // places. The completion time is null unless the state is 6; its minute is the id modulo
        // 60 in two digits, so 9304 gives 10:04.
        Sql(QStringLiteral(
                "INSERT INTO tbOrder (order_id, company_id, cutoff_company_id, rider_id, state, customer_name, start_place,"
                " start_phone, start_guide, dest_place, dest_phone, dest_guide, total_fare, dt_register, dt_complete)"
                " VALUES (%1, %2, %3, %4, %5, '손님%1', '출발%1', '02-100-%1', '안내%1', '도착%1', '02-200-%1',"
                " '도착안내%1', %1, localtimestamp(0), CASE WHEN %5 = 6 THEN '2026-03-02 10:%6:00'::timestamp END)")
                .arg(id)
                .arg(company)
                .arg(cutoff_company_id < 0 ? company : cutoff_company_id)
                .arg(rider)
                .arg(state)
                .arg(id % 60, 2, 10, QLatin1Char('0')));
    }

    // Keeps the order of the list, so comparisons with it check the sequence as well as the
    // members.
    static QList<int> ListIds(const CObjRider& r)
    {
        QList<int> ids;
        for (const CObjSmplOrder* o : r.m_listOrder)
            ids << o->m_nOrderID;
        return ids;
    }
};

// The short forms' copies: which of the seven texts each one takes.
TEST(SimpleOrder, CopiesTakeTheirTexts)
{
    CObjOrder order;
    order.m_nOrderID = 5;
    order.m_nState = 4;
    order.m_nRiderID = 71;
    order.m_nRef62 = 700;
    order.m_nTotalFare = 12000;
    order.m_nCommissionAmount = 300;
    order.m_nDestY = 552074;
    order.m_strCustomerName = QStringLiteral("손님");
    order.m_strStartPlace = QStringLiteral("출발");
    order.m_strDestPlace = QStringLiteral("도착");
    order.m_strStartPhone = QStringLiteral("02-1");
    order.m_strDestPhone = QStringLiteral("02-2");
    order.m_strStartGuide = QStringLiteral("안내1");
    order.m_strDestGuide = QStringLiteral("안내2");
    order.m_dtComplete = QDateTime(QDate(2026, 3, 2), QTime(10, 0));

    // A default object does not start at zero: its state is 2 and its registration time is
    // 1899-12-30, the same day zero that RiderRefreshText gives for an unset time.
    const CObjSmplOrder fresh;
    EXPECT_EQ(fresh.m_nState, 2);
    EXPECT_EQ(fresh.m_dtRegister, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    CObjSmplOrder full;
    full.SetFromOrder(order);
    const CObjSmplOrder fromOrder(order);
    // The source holds all seven texts, so the empty phones and guides expected of this copy are
    // the constructor's doing. Copy, used below on the same source, carries them over.
    const CObjSmplOrder copied(full);
    CObjSmplOrder assigned;
    assigned.Copy(full);

    struct Case {
        const char* what;
        const CObjSmplOrder* o;
        bool phonesAndGuides;
    };
    for (const Case& c : {Case{"SetFromOrder", &full, true}, Case{"from an order", &fromOrder, false},
                          Case{"copy constructor", &copied, false}, Case{"Copy", &assigned, true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.o->m_nOrderID, 5);
        EXPECT_EQ(c.o->m_nState, 4);
        EXPECT_EQ(c.o->m_nRiderID, 71);
        EXPECT_EQ(c.o->m_nRef62, 700);
        EXPECT_EQ(c.o->m_nTotalFare, 12000);
        EXPECT_EQ(c.o->m_nCommissionAmount, 300);
        EXPECT_EQ(c.o->m_nDestY, 552074);
        EXPECT_EQ(c.o->m_dtComplete, order.m_dtComplete);
        EXPECT_EQ(c.o->m_strCustomerName, QStringLiteral("손님"));
        EXPECT_EQ(c.o->m_strStartPlace, QStringLiteral("출발"));
        EXPECT_EQ(c.o->m_strDestPlace, QStringLiteral("도착"));
        // Compares two truth values, so it checks both directions: filled where the case says so
        // and empty where it does not.
        EXPECT_EQ(c.o->m_strStartPhone.isEmpty(), !c.phonesAndGuides);
        EXPECT_EQ(c.o->m_strDestPhone.isEmpty(), !c.phonesAndGuides);
        EXPECT_EQ(c.o->m_strStartGuide.isEmpty(), !c.phonesAndGuides);
        EXPECT_EQ(c.o->m_strDestGuide.isEmpty(), !c.phonesAndGuides);
    }
}

TEST_F(RidersCache, FullRiderLoadHoldsTheEmptyRiderAndTheCompanysRiders)
{
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadRiders());

    // Id 0 stands for no rider and has an entry of its own, with an empty name and company 0.
    ASSERT_TRUE(doc.m_mapRider.count(0));
    const CObjRider& none = *doc.m_mapRider.at(0);
    EXPECT_TRUE(none.m_strName.isEmpty());
    EXPECT_EQ(none.m_nCompanyID, 0);

    // Head office and branch only.
    EXPECT_EQ(doc.m_mapRider.size(), 4u);
    // The four entries are 0, 71, 72 and 73. Rider 74 is of the same group but of company 702,
    // which is not under head office 700, and 81 is of another group.
    EXPECT_FALSE(doc.m_mapRider.count(74));
    EXPECT_FALSE(doc.m_mapRider.count(81));
    const CObjRider& r = *doc.m_mapRider.at(71);
    EXPECT_EQ(r.m_nCompanyID, 700);
    EXPECT_EQ(r.m_nRiderNo, 1);
    EXPECT_EQ(r.m_strName, QString::fromUtf8("김하나"));
    EXPECT_EQ(r.m_strPhone, "010-1111-0001");
    EXPECT_EQ(r.m_strPdaPhone, "010-9111-0001");
    EXPECT_EQ(r.m_nCarType, 3);
    EXPECT_EQ(r.m_nCenterCode, 70);
    // Rider 71 has five marks. The two kind and one unkind marks in state 0 count; the one of each
    // sort in state -1 does not.
    EXPECT_EQ(r.m_nKindCount, 2);
    EXPECT_EQ(r.m_nUnkindCount, 1);
    EXPECT_EQ(doc.m_mapRider.at(73)->m_nCarType, 5); // no carry-over from the row before
}

TEST_F(RidersCache, OneRiderLoadAddsUnknownRidersAndIgnoresMissingOnes)
{
    CPloverDoc doc(App());
    // Pairs of rider id and flags, in the order of arrival, so the final comparison also catches a
    // notice too many.
    std::vector<std::pair<int, unsigned>> notices;
    CSubscription sub = doc.Changes().On<CRiderChange>(
        [&](const CRiderChange& c) { notices.emplace_back(c.nRiderID, c.flags); });
    ASSERT_TRUE(doc.LoadRiders());
    AddOrder(9201, 700, 81, 3); // an own order another company's rider carries
    doc.LoadRider(81);          // that rider, met on the board
    ASSERT_TRUE(doc.m_mapRider.count(81));
    EXPECT_EQ(doc.m_mapRider.at(81)->m_nCompanyID, 800);
    EXPECT_EQ(doc.m_mapRider.at(81)->m_strName, QString::fromUtf8("정다섯"));
    doc.LoadRider(81); // read again: changed in place

    const size_t before = doc.m_mapRider.size();
    doc.LoadRider(99999);
    // Together with the next check this shows that looking for a missing rider leaves no empty
    // entry behind.
    EXPECT_EQ(doc.m_mapRider.size(), before);
    EXPECT_FALSE(doc.m_mapRider.count(99999));
    // One notice per load that changed the cache; none for a rider not found.
    const std::vector<std::pair<int, unsigned>> expected = {
        {0, RidersReloaded}, {81, RiderAdded}, {81, RiderContent}};
    EXPECT_EQ(notices, expected);
}

// A cell or window that took a rider from a cache keeps a valid object
// through every reload, and the followed rider's short orders stay with it.
TEST_F(RidersCache, RiderReloadWhileShortOrdersPointAtHim)
{
    AddOrder(9001, 700, 71, 4);
    AddOrder(9002, 700, 71, 6);
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadRiders());
    // Has to run before the short orders are loaded, because orders are put on the lists of riders
    // who are already followed.
    ASSERT_TRUE(doc.LoadDetectRiders(true));
    doc.LoadSimpleOrders();

    // Raw pointers kept to compare identity: the reloads below must change these objects, not
    // replace them.
    CObjRider* cached = doc.m_mapRider.at(71).get();
    CObjRider* followed = doc.m_mapActiveRider.at(71).get();
    ASSERT_EQ(ListIds(*followed), (QList<int>{9001, 9002}));
    const CObjSmplOrder* first = followed->m_listOrder.first();
    EXPECT_EQ(first, doc.m_mapSimpleOrder.at(9001).get());

    // Three changes for three loads: LoadRider brings the name, the detection refresh brings the
    // name and position, and the fare waits for the short orders to be loaded again.
    Sql(QString::fromUtf8("UPDATE riders SET name = '김하나둘' WHERE rider_id = 71;"
                          "UPDATE rider_status SET pos_x = 0 WHERE rider_id = 71;"
                          "UPDATE tbOrder SET total_fare = 77000 WHERE order_id = 9001"));
    doc.LoadRider(71);
    EXPECT_EQ(doc.m_mapRider.at(71).get(), cached);
    EXPECT_EQ(cached->m_strName, QString::fromUtf8("김하나둘"));
    EXPECT_EQ(cached->m_nKindCount, 2);

    ASSERT_TRUE(doc.LoadRiders());
    EXPECT_EQ(doc.m_mapRider.at(71).get(), cached);

    // Incremental, yet it returns rider 71, because the update above gave his row a new change
    // time.
    ASSERT_TRUE(doc.LoadDetectRiders(false));
    EXPECT_EQ(doc.m_mapActiveRider.at(71).get(), followed);
    EXPECT_EQ(followed->m_strName, QString::fromUtf8("김하나둘"));
    EXPECT_EQ(followed->m_nPosX, 0);
    EXPECT_EQ(followed->m_nOrderCount, 1); // kept by the detection refresh
    EXPECT_EQ(ListIds(*followed), (QList<int>{9001, 9002}));

    // The short forms are refreshed in place: the list still points at live objects.
    doc.LoadSimpleOrders();
    // Same address and new fare: the load wrote into the existing object, so entries in the
    // riders' lists stay valid.
    EXPECT_EQ(doc.m_mapSimpleOrder.at(9001).get(), first);
    EXPECT_EQ(first->m_nTotalFare, 77000);
    EXPECT_EQ(followed->m_listOrder.first(), first);

    // Clearing the short orders leaves no rider pointing at a deleted one.
    doc.ClearSimpleOrders();
    EXPECT_TRUE(doc.m_mapSimpleOrder.empty());
    EXPECT_TRUE(followed->m_listOrder.isEmpty());
}

TEST_F(RidersCache, FullDetectionLoadFollowsTheGroupAndNamesTheAreaOfOwnCentreRiders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CPloverDoc doc(App());
    TestArea area;
    area.code = 1;
    area.name = QString::fromUtf8("태평로1가");
    // One area wide enough to take in the City Hall point. Riders 71 and 74 both stand there, so
    // the empty place name of 74 below is due to his centre and not to his position.
    area.polygon = {{0, 0}, {8000000, 0}, {8000000, 8000000}, {0, 8000000}};
    // Written with the document's own key, the same one used to open the files on the next line.
    ASSERT_TRUE(WriteRegionFiles(dir.path(), doc.m_regionKey, {area}).ok);
    ASSERT_TRUE(doc.m_regionFiles.OpenRegionData(dir.path(), doc.m_regionKey));

    // A row changed "later" than this PC's clock does not move the point past it.
    Sql("ALTER TABLE rider_status DISABLE TRIGGER rider_status_touch;"
        "UPDATE rider_status SET changed_at = localtimestamp(3) + interval '1 day' WHERE rider_id = 73;"
        "ALTER TABLE rider_status ENABLE TRIGGER rider_status_touch");
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(doc.LoadDetectRiders(true));
    // The change time of rider 73 lies a day ahead. Had the refresh point followed it, the
    // difference would be about 86400 seconds instead of at most 5.
    EXPECT_LE(qAbs(App().m_dtRiderRefresh.secsTo(before)), 5);

    EXPECT_EQ(doc.m_mapActiveRider.size(), 4u); // 71-74, not the other group's 81
    EXPECT_FALSE(doc.m_mapActiveRider.count(81));
    const CObjRider& own = *doc.m_mapActiveRider.at(71);
    EXPECT_EQ(own.m_strDong, QString::fromUtf8("태평로1가"));
    EXPECT_EQ(own.m_nPosX, kX);
    EXPECT_EQ(own.m_nPosY, kY);
    EXPECT_EQ(own.m_nState, 4);
    EXPECT_EQ(own.m_bConnected, 1);
    EXPECT_EQ(own.m_nOnDuty, 1);
    EXPECT_EQ(own.m_strRegPlace, QString::fromUtf8("시청"));
    EXPECT_EQ(own.m_dtTime2, QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    EXPECT_EQ(own.m_dtTime3, QDateTime(QDate(2026, 3, 2), QTime(20, 0)));
    EXPECT_EQ(own.m_bKindFlag, 1);
    EXPECT_EQ(doc.m_mapActiveRider.at(72)->m_bKindFlag, 0);
    EXPECT_EQ(doc.m_mapActiveRider.at(72)->m_bKindFlag2, 0);
    EXPECT_TRUE(doc.m_mapActiveRider.at(72)->m_strDong.isEmpty()); // no position
    EXPECT_TRUE(doc.m_mapActiveRider.at(74)->m_strDong.isEmpty()); // another centre
    EXPECT_EQ(doc.m_mapActiveRider.at(74)->m_nPosX, kX);
}

TEST_F(RidersCache, IncrementalDetectionAsksSinceTheLastRowAndKeepsCountsAndLists)
{
    // Gives rider 72 a count and a list entry that the detection refresh has to leave alone.
    AddOrder(9101, 700, 72, 3);
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadDetectRiders(true));
    EXPECT_EQ(doc.m_mapActiveRider.size(), 4u);
    doc.LoadSimpleOrders();
    CObjRider& r72 = *doc.m_mapActiveRider.at(72);
    ASSERT_EQ(r72.m_nOrderCount, 1);
    // Copying a row clears the place name, so a marker on 72 and another on 71 show later whose
    // row was returned.
    r72.m_strDong = QStringLiteral("표시");
    doc.m_mapActiveRider.at(71)->m_strDong = QStringLiteral("그대로");
    AgeRiderRows();

    // Nothing changed since the full load: no row, the point stays.
    App().m_dtRiderRefresh = QDateTime::currentDateTime().addSecs(-1);
    // Kept to show that a call without rows does not move the point. It lies a second back, so the
    // update below is later than it even when times are cut to whole seconds.
    const QDateTime point = App().m_dtRiderRefresh;
    ASSERT_TRUE(doc.LoadDetectRiders(false));
    EXPECT_EQ(App().m_dtRiderRefresh, point);
    EXPECT_EQ(r72.m_strDong, QStringLiteral("표시"));

    Sql("UPDATE rider_status SET pos_x = 310000, pos_y = 552000, state = 7 WHERE rider_id = 72");
    // Read as text in whole seconds, the form RiderRefreshText gives, because the column itself
    // holds milliseconds.
    const QString changed = Scalar("SELECT to_char(changed_at, 'YYYY-MM-DD HH24:MI:SS') FROM rider_status "
                                   "WHERE rider_id = 72");
    ASSERT_TRUE(doc.LoadDetectRiders(false));
    EXPECT_EQ(CPloverDoc::RiderRefreshText(App().m_dtRiderRefresh), changed);
    EXPECT_EQ(&r72, doc.m_mapActiveRider.at(72).get());
    EXPECT_EQ(r72.m_nPosX, 310000);
    EXPECT_EQ(r72.m_nState, 7);
    EXPECT_TRUE(r72.m_strDong.isEmpty()); // cleared by the copy of the row
    EXPECT_EQ(r72.m_nOrderCount, 1);
    EXPECT_EQ(ListIds(r72), (QList<int>{9101}));
    EXPECT_EQ(doc.m_mapActiveRider.at(71)->m_strDong, QStringLiteral("그대로")); // not returned
}

TEST_F(RidersCache, DetectionRowOfACutOffCentreIsIgnoredEntirely)
{
    CPloverDoc doc(App());
    // Here the cut-off list is matched with the centre code of the rider's company: 72 is the
    // centre of company 702, where rider 74 belongs. The short-order tests put a company id, 702,
    // into the same list.
    doc.m_arrCutOffCompany = {72};
    ASSERT_TRUE(doc.LoadDetectRiders(true));
    EXPECT_FALSE(doc.m_mapActiveRider.count(74));

    App().m_dtRiderRefresh = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime point = App().m_dtRiderRefresh;
    Sql("UPDATE rider_status SET state = 9 WHERE rider_id = 74");
    ASSERT_TRUE(doc.LoadDetectRiders(false));
    EXPECT_FALSE(doc.m_mapActiveRider.count(74));
    // The row of rider 74 is newer than the point, but a skipped row does not move it.
    EXPECT_EQ(App().m_dtRiderRefresh, point);
}

TEST_F(RidersCache, FirstDetectionCallAsksFromDayZero)
{
    // An unset time becomes the day-zero text rather than an empty string, so a first call has a
    // point earlier than any row of these tests.
    EXPECT_EQ(CPloverDoc::RiderRefreshText(QDateTime()), "1899-12-30 00:00:00");
    EXPECT_EQ(CPloverDoc::RiderRefreshText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), "2026-01-02 03:04:05");
}

TEST_F(RidersCache, PaneReloadRefreshesKnownRidersInPlace)
{
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadPaneRiders());
    EXPECT_EQ(doc.m_mapPaneRider.size(), 3u); // 71, 72, 73
    CObjRider& r = *doc.m_mapPaneRider.at(71);
    EXPECT_EQ(r.m_nOnDuty, 1);
    EXPECT_EQ(r.m_nCenterCode, 70);
    // Duty starts on 2026-03-02 at 08:00, and this field holds the same time one day earlier.
    EXPECT_EQ(r.m_dtDayBefore, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));

    // Three fields are changed by hand before the reload: the count and the place name are
    // expected to be reset, and the name to stay.
    r.m_nOrderCount = 5;
    r.m_strDong = QStringLiteral("옛동");
    r.m_strName = QStringLiteral("그대로");
    Sql("UPDATE rider_status SET state = 2, pos_x = 311111, reg_place = '역전', duty_end = '2026-03-03 01:00:00',"
        " duty_start = '2026-03-03 00:00:00' WHERE rider_id = 71");
    ASSERT_TRUE(doc.LoadPaneRiders());
    EXPECT_EQ(doc.m_mapPaneRider.at(71).get(), &r);
    EXPECT_EQ(r.m_nState, 2);
    EXPECT_EQ(r.m_nPosX, 311111);
    EXPECT_EQ(r.m_strRegPlace, QString::fromUtf8("역전"));
    EXPECT_EQ(r.m_dtTime3, QDateTime(QDate(2026, 3, 3), QTime(1, 0)));
    EXPECT_EQ(r.m_nOrderCount, 0);
    EXPECT_TRUE(r.m_strDong.isEmpty());
    EXPECT_EQ(r.m_strName, QStringLiteral("그대로"));                       // other fields keep their value
    EXPECT_EQ(r.m_dtTime2, QDateTime(QDate(2026, 3, 2), QTime(8, 0)));     // ...this one too
    // The reload left the duty start in the object at 2026-03-02, so the value derived from it did
    // not move either.
    EXPECT_EQ(r.m_dtDayBefore, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));

    // Detection refreshes pane riders it meets and adds none.
    ASSERT_TRUE(doc.LoadDetectRiders(true));
    EXPECT_EQ(r.m_nPosX, 311111);
    // Unlike the pane reload, detection copies the name as well, so the value set by hand is gone.
    EXPECT_EQ(r.m_strName, QString::fromUtf8("김하나"));
    // The row's duty start is now 2026-03-03, yet this stays at 2026-03-01: detection does not
    // work it out again.
    EXPECT_EQ(r.m_dtDayBefore, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    // Rider 74 is followed after the full detection load but does not get onto the pane.
    EXPECT_EQ(doc.m_mapPaneRider.size(), 3u);
}

TEST_F(RidersCache, ActiveRiderInfoAddsRidersOfTheGroupsOrdersOnly)
{
    AddOrder(9201, 700, 81, 4); // another group's rider carries an order of ours
    CPloverDoc doc(App());
    // Rider 81 belongs to group 8 and is given because he carries order 9201 of company 700 in
    // state 4.
    ASSERT_TRUE(doc.LoadActiveRiderInfo(81));
    ASSERT_TRUE(doc.m_mapActiveRider.count(81));
    EXPECT_EQ(doc.m_mapActiveRider.at(81)->m_nOrderCount, 1);
    EXPECT_EQ(doc.m_mapActiveRider.at(81)->m_nCenterCode, 80);

    // Already followed: untouched.
    CObjRider& r = *doc.m_mapActiveRider.at(81);
    // A name that is not in the database, so a second read of the row would show.
    r.m_strName = QStringLiteral("손대지 않음");
    ASSERT_TRUE(doc.LoadActiveRiderInfo(81));
    EXPECT_EQ(r.m_strName, QStringLiteral("손대지 않음"));

    // A cut-off centre, and a rider of another group with nothing of ours.
    doc.m_arrCutOffCompany = {72};
    // The result is true although no rider was added: it tells that the call did not fail, not
    // that a rider was found.
    EXPECT_TRUE(doc.LoadActiveRiderInfo(74));
    EXPECT_FALSE(doc.m_mapActiveRider.count(74));
    // A completed order is no longer a reason to give a rider of another group.
    Sql("UPDATE tbOrder SET state = 6 WHERE order_id = 9201");
    // Erased by hand, because the loader leaves a followed rider as he is. The reference r refers
    // to the erased object and must not be used from here on.
    doc.m_mapActiveRider.erase(81);
    EXPECT_TRUE(doc.LoadActiveRiderInfo(81));
    EXPECT_FALSE(doc.m_mapActiveRider.count(81));
}

// A rider the server did not give is not asked for on every change of his
// orders; a full load of the followed riders asks again.
TEST_F(RidersCache, RiderNotGivenIsAskedAgainOnlyAfterAFullLoad)
{
    CPloverDoc doc(App());
    // Returns true without adding him, and the document remembers that he was not given.
    EXPECT_TRUE(doc.LoadActiveRiderInfo(81)); // nothing of ours yet
    EXPECT_FALSE(doc.m_mapActiveRider.count(81));
    AddOrder(9202, 700, 81, 4); // now he carries an order of ours
    EXPECT_TRUE(doc.LoadActiveRiderInfo(81));
    // The server would give him now that he carries order 9202, so his absence shows that the
    // earlier answer still holds.
    EXPECT_FALSE(doc.m_mapActiveRider.count(81)) << "asked again at once";

    ASSERT_TRUE(doc.LoadDetectRiders(true));
    EXPECT_TRUE(doc.LoadActiveRiderInfo(81));
    // The full load dropped the remembered answer, so the call just made could ask again.
    EXPECT_TRUE(doc.m_mapActiveRider.count(81));
}

TEST_F(RidersCache, ShortOrdersAreCountedAndListedByState)
{
    struct Case {
        int order, company, rider, state, cutoff_company_id;
    };
    // One order for each way the load can treat a row: states 3 to 5 are counted and listed, state
    // 6 is listed only, states 2 and 7 are put on the map only, and a cut-off company keeps a row
    // out altogether.
    const Case cases[] = {
        {9301, 700, 71, 3, 700}, {9302, 700, 71, 4, 700}, {9303, 700, 71, 5, 701}, {9304, 700, 71, 6, 700},
        {9305, 700, 71, 7, 700}, // cancelled: on the map, not on the list
        {9306, 700, 71, 2, 700}, // received, not dispatched
        {9307, 700, 71, 4, 702}, // cut-off company: nowhere
        {9308, 700, 72, 4, 700}, // a rider that is not followed
        {9309, 700, 0, 2, 700},  // no rider
    };
    for (const Case& c : cases)
        AddOrder(c.order, c.company, c.rider, c.state, c.cutoff_company_id);

    CPloverDoc doc(App());
    // Matched with the cut-off company of the order, not with its own company: order 9307 belongs
    // to 700 and is still left out.
    doc.m_arrCutOffCompany = {702};
    // Riders 71 and 73 are followed, 72 is not. The nines are leftovers that the load has to
    // reset, for 73 too, who has no orders.
    for (int id : {71, 73}) {
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = id;
        r->m_nState = 9;
        r->m_nCount1 = 9;
        r->m_nCount2 = 9;
        r->m_nOrderCount = 9;
        doc.m_mapActiveRider[id] = std::move(r);
    }
    auto pane = std::make_unique<CObjRider>();
    pane->m_nRiderID = 71;
    doc.m_mapPaneRider[71] = std::move(pane);

    doc.LoadSimpleOrders();
    const CObjRider& r71 = *doc.m_mapActiveRider.at(71);
    // Orders 9301, 9302 and 9303 are counted. The completed 9304 is on the list below but not in
    // this number.
    EXPECT_EQ(r71.m_nOrderCount, 3);
    EXPECT_EQ(ListIds(r71), (QList<int>{9301, 9302, 9303, 9304}));
    EXPECT_EQ(r71.m_nState, 0);
    EXPECT_EQ(r71.m_nCount1, 0);
    EXPECT_EQ(r71.m_nCount2, 0);
    const CObjRider& r73 = *doc.m_mapActiveRider.at(73);
    EXPECT_EQ(r73.m_nOrderCount, 0);
    EXPECT_TRUE(r73.m_listOrder.isEmpty());

    const CObjRider& p71 = *doc.m_mapPaneRider.at(71);
    EXPECT_EQ(p71.m_nOrderCount, 3);
    // The completion time of 9304, the one completed order here: 9304 modulo 60 is 4, so 10:04.
    EXPECT_EQ(p71.m_dtOrderTime, QDateTime(QDate(2026, 3, 2), QTime(10, 9304 % 60)));

    // Nine orders were added and 9307 was left out. Orders without a followed rider are on the map
    // all the same.
    EXPECT_EQ(doc.m_mapSimpleOrder.size(), 8u);
    EXPECT_FALSE(doc.m_mapSimpleOrder.count(9307));
    EXPECT_TRUE(doc.m_mapSimpleOrder.count(9305));
    EXPECT_TRUE(doc.m_mapSimpleOrder.count(9308));

    // Every column reaches its field, phones and directions included.
    const CObjSmplOrder& o = *doc.m_mapSimpleOrder.at(9303);
    EXPECT_EQ(o.m_nCompanyID, 700);
    EXPECT_EQ(o.m_nRiderID, 71);
    EXPECT_EQ(o.m_nState, 5);
    // Holds the cut-off company of the order, which is 701 here, while its company is 700.
    EXPECT_EQ(o.m_nRef62, 701);
    EXPECT_EQ(o.m_nTotalFare, 9303);
    EXPECT_EQ(o.m_strCustomerName, QString::fromUtf8("손님9303"));
    EXPECT_EQ(o.m_strStartPlace, QString::fromUtf8("출발9303"));
    EXPECT_EQ(o.m_strDestPlace, QString::fromUtf8("도착9303"));
    EXPECT_EQ(o.m_strStartPhone, "02-100-9303");
    EXPECT_EQ(o.m_strDestPhone, "02-200-9303");
    EXPECT_EQ(o.m_strStartGuide, QString::fromUtf8("안내9303"));
    EXPECT_EQ(o.m_strDestGuide, QString::fromUtf8("도착안내9303"));
    EXPECT_EQ(o.m_dtRegister.date(), QDate::currentDate());

    // A second load finds the order moved on: recounted from scratch.
    Sql("UPDATE tbOrder SET state = 6 WHERE order_id IN (9301, 9302)");
    doc.LoadSimpleOrders();
    // Orders 9301 and 9302 are now completed and drop out of the count, leaving 9303. The list
    // keeps the same four ids because completed orders stay on it.
    EXPECT_EQ(r71.m_nOrderCount, 1);
    EXPECT_EQ(ListIds(r71), (QList<int>{9301, 9302, 9303, 9304}));
}

TEST_F(RidersCache, OutsideRiderOrdersOfOneFollowedRider)
{
    AddOrder(9401, 700, 71, 4);
    AddOrder(9402, 800, 71, 6); // another company's order the rider carries
    AddOrder(9403, 700, 71, 5, 702);
    CPloverDoc doc(App());
    doc.m_arrCutOffCompany = {702};

    // Not followed: nothing happens.
    doc.LoadOutsideRiderOrders(71);
    EXPECT_TRUE(doc.m_mapSimpleOrder.empty());

    auto rider = std::make_unique<CObjRider>();
    rider->m_nRiderID = 71;
    // A value that does not match the orders, so a recount would show.
    rider->m_nOrderCount = 4;
    CObjRider& r = *rider;
    doc.m_mapActiveRider[71] = std::move(rider);
    doc.LoadOutsideRiderOrders(71);
    // Order 9402 is of company 800 and is listed too, since this load goes by the rider and not by
    // the company. Order 9403 is left out for its cut-off company.
    EXPECT_EQ(ListIds(r), (QList<int>{9401, 9402}));
    EXPECT_EQ(r.m_nOrderCount, 4); // no counters change
    EXPECT_FALSE(doc.m_mapSimpleOrder.count(9403));

    // Loading again rebuilds the list: each order once, same objects.
    const CObjSmplOrder* first = r.m_listOrder.first();
    doc.LoadOutsideRiderOrders(71);
    EXPECT_EQ(ListIds(r), (QList<int>{9401, 9402}));
    // The list was rebuilt, but the short order on the map was reused, so the address is the same.
    EXPECT_EQ(r.m_listOrder.first(), first);
}

TEST_F(RidersCache, SameOrderReturnedTwiceIsListedOnce)
{
    AddOrder(9501, 700, 71, 4);
    // Puts a wrapper in the place of the server function that returns each row twice. UNION ALL is
    // needed, as a plain UNION would drop the copies. The column names are arbitrary, but number,
    // order and types have to fit the real function.
    Sql("ALTER FUNCTION ca_SGetSimpleOutsideRiderOrder(integer) RENAME TO real_outside_orders;"
        "CREATE FUNCTION ca_SGetSimpleOutsideRiderOrder(p integer) RETURNS TABLE ("
        " a integer, b integer, c integer, d integer, e text, f text, g text, h text, i text, j text, k integer,"
        " l timestamp, m timestamp, n timestamp, o timestamp, p2 integer, q text, r integer, s integer,"
        " t integer, u integer, v integer, w integer, x timestamp)"
        " LANGUAGE sql AS $$ SELECT * FROM real_outside_orders(p) UNION ALL SELECT * FROM real_outside_orders(p) $$");
    CPloverDoc doc(App());
    auto rider = std::make_unique<CObjRider>();
    rider->m_nRiderID = 71;
    CObjRider& r = *rider;
    doc.m_mapActiveRider[71] = std::move(rider);
    doc.LoadOutsideRiderOrders(71);
    // Puts the real function back, as later tests use the same database. The wrapper has to be
    // dropped first to free the name.
    Sql("DROP FUNCTION ca_SGetSimpleOutsideRiderOrder(integer);"
        "ALTER FUNCTION real_outside_orders(integer) RENAME TO ca_SGetSimpleOutsideRiderOrder");
    EXPECT_EQ(ListIds(r), (QList<int>{9501}));
    EXPECT_EQ(doc.m_mapSimpleOrder.size(), 1u);
}

TEST_F(RidersCache, ShortOrderLocksAreTakenAgainFromTheSameThread)
{
    AddOrder(9601, 700, 71, 4);
    CPloverDoc doc(App());
    auto rider = std::make_unique<CObjRider>();
    rider->m_nRiderID = 71;
    CObjRider& r = *rider;
    doc.m_mapActiveRider[71] = std::move(rider);

    // Tells whether a lock is free by trying it from another thread. The test's own thread could
    // not tell, because a recursive mutex lets its owner in again.
    auto otherThreadGets = [](std::recursive_mutex& m) {
        // The async policy is essential: a deferred call would run inside get() on the test's own
        // thread and succeed even while the lock is held.
        return std::async(std::launch::async, [&m] {
                   if (!m.try_lock())
                       return false;
                   // Gives the lock back at once, so that a probe does not affect the steps after
                   // it.
                   m.unlock();
                   return true;
               })
            .get();
    };
    {
        // A reader walking the lists calls the loaders and the clear.
        std::lock_guard<std::recursive_mutex> reader(doc.m_csSimpleOrder);
        std::lock_guard<std::recursive_mutex> clearing(doc.m_csClear);
        doc.LoadSimpleOrders();
        EXPECT_EQ(ListIds(r), (QList<int>{9601}));
        doc.LoadOutsideRiderOrders(71);
        EXPECT_EQ(ListIds(r), (QList<int>{9601}));
        // After both loads the outer guard still holds the lock: they released just the levels
        // they took themselves.
        EXPECT_FALSE(otherThreadGets(doc.m_csSimpleOrder));
        doc.ClearSimpleOrders();
        EXPECT_TRUE(r.m_listOrder.isEmpty());
        // The clear ran under the outer guard and must not have released it.
        EXPECT_FALSE(otherThreadGets(doc.m_csClear));
    }
    // Every path released what it took.
    EXPECT_TRUE(otherThreadGets(doc.m_csSimpleOrder));
    // With both guards gone, a level left over by any of the calls would keep the other thread
    // out.
    EXPECT_TRUE(otherThreadGets(doc.m_csClear));
}

TEST_F(RidersCache, ClearAllEmptiesTheShortOrders)
{
    AddOrder(9701, 700, 71, 4);
    CPloverDoc doc(App());
    // No rider is followed here, so the order is on the map without being on a list.
    doc.LoadSimpleOrders();
    ASSERT_EQ(doc.m_mapSimpleOrder.size(), 1u);
    doc.ClearAll();
    EXPECT_TRUE(doc.m_mapSimpleOrder.empty());
}

TEST_F(RidersCache, ConnectionDown)
{
    RecordingMessageSink sink;
    CPloverDoc doc(App());
    auto rider = std::make_unique<CObjRider>();
    rider->m_nRiderID = 71;
    rider->m_nOrderCount = 6;
    rider->m_nCount1 = 6;
    CObjRider& r = *rider;
    doc.m_mapActiveRider[71] = std::move(rider);
    auto order = std::make_unique<CObjSmplOrder>();
    order->m_nOrderID = 1;
    // Links the order by hand the way the loaders do: the map owns it and the rider's list holds a
    // plain pointer. The pointer is taken before the move on the next line.
    r.m_listOrder.append(order.get());
    doc.m_mapSimpleOrder[1] = std::move(order);

    // The short-order load only reconnects: counters and lists as they were.
    App().m_bConnected = false;
    doc.LoadSimpleOrders();
    EXPECT_TRUE(App().m_bConnected);
    // The load gave up before resetting anything, unlike a call that fails on the server, after
    // which the counts are 0.
    EXPECT_EQ(r.m_nOrderCount, 6);
    EXPECT_EQ(r.m_nCount1, 6);
    EXPECT_EQ(r.m_listOrder.size(), 1);

    // One rider's orders: no reconnect, nothing shown.
    App().m_bConnected = false;
    doc.LoadOutsideRiderOrders(71);
    EXPECT_FALSE(App().m_bConnected);
    // The list is emptied before the connection matters, so this loader does not keep the old
    // entries as the one above did.
    EXPECT_TRUE(r.m_listOrder.isEmpty());

    // The rider loaders fail (the executor reconnects) and keep what they hold.
    ASSERT_TRUE(doc.LoadDetectRiders(false) == false);
    // The flag was still false from the step before, so it was this failed call that reconnected.
    EXPECT_TRUE(App().m_bConnected);
    App().m_bConnected = false;
    EXPECT_FALSE(doc.LoadRiders());
    // The empty rider with id 0 is there even though the load failed.
    EXPECT_EQ(doc.m_mapRider.size(), 1u); // only the empty rider
    // Cleared again before each loader, because the failed call before it has restored the
    // connection.
    App().m_bConnected = false;
    EXPECT_FALSE(doc.LoadPaneRiders());
    App().m_bConnected = false;
    EXPECT_FALSE(doc.LoadActiveRiderInfo(72));
    App().m_bConnected = false;
    doc.LoadRider(72);
    EXPECT_FALSE(doc.m_mapRider.count(72));
    EXPECT_TRUE(App().m_bConnected);
    // Covers the whole test: none of the calls made with the connection down showed a message box.
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(doc.m_mapActiveRider.size(), 1u);
}

TEST_F(RidersCache, FailedCallsShowTheExecutorsDiagnosticsOrNothing)
{
    AddOrder(9801, 700, 71, 4);
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadDetectRiders(true));
    doc.LoadSimpleOrders();
    ASSERT_EQ(doc.m_mapActiveRider.at(71)->m_nOrderCount, 1);
    const size_t riders = doc.m_mapActiveRider.size();

    // Created after the loads that are meant to succeed, so the boxes counted below come from the
    // failing calls.
    RecordingMessageSink sink;
    // Renaming makes the calls fail on the server while the connection stays up, which is a
    // different path from a lost connection.
    Sql("ALTER FUNCTION ca_RiderDetectObjInfo2(integer, integer, text) RENAME TO hidden_detect;"
        "ALTER FUNCTION ca_SGetSimpleAllOrder(integer) RENAME TO hidden_simple");
    // A point far in the past, so that its move to the present can be seen.
    App().m_dtRiderRefresh = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_FALSE(doc.LoadDetectRiders(true));
    EXPECT_LE(qAbs(App().m_dtRiderRefresh.secsTo(before)), 5); // a full load still moves the point
    EXPECT_EQ(doc.m_mapActiveRider.size(), riders);
    EXPECT_GE(sink.boxes.size(), 1);
    // The number of boxes may vary from one to three; just the caption of the first is checked.
    EXPECT_LE(sink.boxes.size(), 3);
    EXPECT_EQ(sink.boxes[0].caption, QString::fromUtf8("진단 정보"));

    // Without this the boxes of the detection call would hide whether the next load shows any of
    // its own.
    sink.clear();
    doc.LoadSimpleOrders(); // fails silently after resetting the counts
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_TRUE(App().m_bConnected);
    // The counts are reset before the call to the server and the lists are not, so after a failure
    // the count is 0 while the list still has 9801.
    EXPECT_EQ(doc.m_mapActiveRider.at(71)->m_nOrderCount, 0);
    EXPECT_EQ(ListIds(*doc.m_mapActiveRider.at(71)), (QList<int>{9801}));
    // Later tests call these functions by their real names in the same database.
    Sql("ALTER FUNCTION hidden_detect(integer, integer, text) RENAME TO ca_RiderDetectObjInfo2;"
        "ALTER FUNCTION hidden_simple(integer) RENAME TO ca_SGetSimpleAllOrder");
}

} // namespace
