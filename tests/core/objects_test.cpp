// The company, group and reference objects and their loaders on real rows.
#include "core/CObjBaechaGroup.h"
#include "core/CObjChild.h"
#include "core/CObjCompany.h"
#include "core/CObjCostByDay.h"
#include "core/CObjCostByTime.h"
#include "core/CObjCostByWay.h"
#include "core/CObjGroup.h"
#include "core/CObjRiderGroup.h"
#include "core/CObjUserData.h"
#include "core/CPloverApp.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <map>
#include <vector>

namespace {

// Gathers what a loader hands out. It takes ownership of each object, so the rows stay valid after
// the load has ended.
template <class T>
struct Collected {
    std::vector<std::unique_ptr<T>> rows;
    // The lambda holds this, so the Collected must stay where it is and outlive the load that uses
    // the sink.
    ObjectSink<T> sink() { return [this](std::unique_ptr<T> p) { rows.push_back(std::move(p)); }; }
};

// Seeds one set of companies, groups and surcharges for the suite. Most tables also hold a row
// that belongs elsewhere, so that a loader which forgets its filter returns too many rows.
class Objects : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Two coalitions; head office 200 with branch 201 share coalition 1
        // with 300; 400 stands alone.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO coalitions (coalition_id, name) VALUES (1, '연합'), (2, '다른연합');
INSERT INTO companies (company_id, center_code, parent_code, group_code, number_list, col6, col7,
    col8, col9, col10, order_init_value, col12, name, tel, cancel_tel, fax, col17, col18, col19,
    master_code, col21, col22, col23, col24, col25, col26, col27, col28, col29, share_group_id,
    order_form_value, price_type, link_code, customer_value, company_no, inner_share_id,
    order_flag1, order_flag2, list_value, coalition_id)
VALUES
 (200, 11, 200, 21, '0212345678,02-555-1234', -1, 7, 8, 9, 10, 11, 12, '본사', '02-111', '02-112',
  '02-113', '열일곱', 18, 19, 200, true, 22, 23, 24, 25, true, false, true, false, 30,
  31, 32, 33, 34, 35, 36, true, false, 3, 1),
 (201, 11, 200, 21, '', 0, 0, 0, 0, 0, 0, 0, '지사', '', '', '', '', 0, 0, 200, false, 0, 0, 0, 0,
  false, true, false, true, 0, 0, 0, 0, 0, 2, -2, false, true, 0, 1),
 (300, 12, 300, 22, '', 0, 0, 0, 0, 0, 0, 0, '협력사', '', '', '', '', 0, 0, 300, false, 0, 0, 0, 0,
  false, false, false, false, 0, 0, 0, 0, 0, 1, 0, false, false, 0, 1),
 (400, 13, 400, 23, '', 0, 0, 0, 0, 0, 0, 0, '단독', '', '', '', '', 0, 0, 400, false, 0, 0, 0, 0,
  false, false, false, false, 0, 0, 0, 0, 0, 1, 0, false, false, 0, 2);
INSERT INTO company_group_names (group_id, group_code, name) VALUES (1, 21, '가그룹'), (2, 21, '나그룹'), (3, 22, '남');
INSERT INTO rider_groups (group_id, company_id, name) VALUES (5, 200, '오토팀'), (6, 201, '다마팀'), (7, 300, '남의팀');
INSERT INTO baecha_groups (group_id, center_code, col1, name) VALUES (8, 11, 77, '강남배차'), (9, 12, 0, '남');
INSERT INTO company_children (child_id, parent_code, col2, name, text_value, flag)
    VALUES (10, 200, 5, '자회사', repeat('가', 2047), true);
INSERT INTO user_places (company_id, region, sido, place_name, dong, col5, col6, col7, col8,
    value1, value2, sigungu)
    VALUES (201, 1, '서울', '시청', '태평로1가', 5, 6, 7, 8, 9, 1114055000, '중구'),
           (200, 2, '부산', '다른지역', '', 0, 0, 0, 0, 0, 0, '');
INSERT INTO cost_by_day (company_id, week_day, amount, percent) VALUES (200, 1, 1000, false), (200, 7, 10, true);
INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, percent, kind)
    VALUES (200, 22, 0, 2000, false, 3);
INSERT INTO cost_by_way VALUES (200, 5000, 3000, 20, false, false, true);
)SQL"));
        // Done once for the suite; the tests of this class do not log in themselves.
        LogInToCompany(200); // an operator of head office 200
    }
};

TEST_F(Objects, AllCompaniesFillEveryColumnInItsField)
{
    Collected<CObjCompany> got;
    ASSERT_TRUE(CObjCompany::Load(App(), CObjCompany::Row::AllCompany2, 200, 0, got.sink()));
    // All four companies come back, 400 included, although it is in another coalition than the 200
    // asked for. ASSERT guards the indexing below.
    ASSERT_EQ(got.rows.size(), 4u);
    const CObjCompany& c = *got.rows[0];
    EXPECT_EQ(c.m_nCompanyID, 200);
    EXPECT_EQ(c.m_nCenterCode, 11);
    EXPECT_EQ(c.m_nParentCode, 200);
    EXPECT_EQ(c.m_nGroupCode, 21);
    EXPECT_EQ(c.m_strNumberList, "0212345678,02-555-1234");
    EXPECT_EQ(c.m_nCol6, 0xFFFF); // -1 from a 16-bit column: low half only
    EXPECT_EQ(c.m_nCol7, 7);
    EXPECT_EQ(c.m_nCol8, 8);
    EXPECT_EQ(c.m_nCol9, 9);
    EXPECT_EQ(c.m_nCol10, 10);
    EXPECT_EQ(c.m_nOrderInitValue, 11);
    EXPECT_EQ(c.m_nCol12, 12);
    EXPECT_EQ(c.m_strName, "본사");
    EXPECT_EQ(c.m_strTel, "02-111");
    EXPECT_EQ(c.m_strCancelTel, "02-112");
    EXPECT_EQ(c.m_strFax, "02-113");
    EXPECT_EQ(c.m_strCol17, "열일곱");
    EXPECT_EQ(c.m_nCol18, 18);
    EXPECT_EQ(c.m_nCol19, 19);
    EXPECT_EQ(c.m_nMasterCode, 200);
    EXPECT_EQ(c.m_bCol21, 1);
    EXPECT_EQ(c.m_nCol22 + c.m_nCol23 + c.m_nCol24 + c.m_nCol25, 22 + 23 + 24 + 25);
    EXPECT_EQ(c.m_nCol25, 25);
    EXPECT_TRUE(c.m_bCol26);
    EXPECT_FALSE(c.m_bCol27);
    EXPECT_TRUE(c.m_bCol28);
    EXPECT_FALSE(c.m_bCol29);
    EXPECT_EQ(c.m_nShareGroupID, 30);
    EXPECT_EQ(c.m_nOrderFormValue, 31);
    EXPECT_EQ(c.m_nPriceType, 32);
    EXPECT_EQ(c.m_nLinkCode, 33);
    EXPECT_EQ(c.m_nCustomerValue, 34);
    EXPECT_EQ(c.m_nCompanyNo, 35);
    EXPECT_EQ(c.m_nInnerShareID, 36);
    EXPECT_TRUE(c.m_bOrderFlag1);
    EXPECT_FALSE(c.m_bOrderFlag2);
    EXPECT_EQ(c.m_nListValue, 0); // only the operator's list fills it
    EXPECT_EQ(c.m_nMemberValue, 0);
    EXPECT_TRUE(c.m_strCoaliName.isEmpty());
    // The next row does not inherit the flags of the first.
    EXPECT_EQ(got.rows[1]->m_bCol21, 0);
    EXPECT_FALSE(got.rows[1]->m_bCol26);
    EXPECT_TRUE(got.rows[1]->m_bOrderFlag2);
    // The same -2 comes back as 65534 from the lists that read this column in 16 bits, so code
    // that compares inner share ids has to know which list filled the object.
    EXPECT_EQ(got.rows[1]->m_nInnerShareID, -2); // a 32-bit column in this list
}

TEST_F(Objects, ShorterListsLeaveTheLongListFieldsEmpty)
{
    // The lists are asked for branch 201 and still begin with its head office 200. The coalition
    // list adds 300, which is in coalition 1 too, but not 400, which is in coalition 2.
    struct Case { CObjCompany::Row row; int user; std::vector<int> ids; } cases[] = {
        {CObjCompany::Row::OurCompany1, 0, {200, 201}},
        {CObjCompany::Row::CoaCompany, 0, {200, 201, 300}},
        {CObjCompany::Row::OurCompany2, 0, {200, 201}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.row));
        Collected<CObjCompany> got;
        ASSERT_TRUE(CObjCompany::Load(App(), k.row, 201, k.user, got.sink()));
        std::vector<int> ids;
        for (const auto& c : got.rows)
            ids.push_back(c->m_nCompanyID);
        // Compares the order as well as the contents: the head office has to come first, since the
        // checks below take rows[0] for it.
        EXPECT_EQ(ids, k.ids);
        const CObjCompany& head = *got.rows[0];
        EXPECT_EQ(head.m_strNumberList, "0212345678,02-555-1234");
        EXPECT_EQ(head.m_bCol21, 1);
        EXPECT_EQ(head.m_nShareGroupID, 30);
        EXPECT_EQ(head.m_nOrderFormValue, 31);
        EXPECT_EQ(head.m_nPriceType, 32);
        EXPECT_EQ(head.m_nCustomerValue, 34);
        EXPECT_EQ(head.m_nCompanyNo, 35);
        EXPECT_EQ(head.m_nInnerShareID, 36);
        // Only the long list fills these.
        EXPECT_EQ(head.m_nLinkCode, 0);
        EXPECT_EQ(head.m_nCol22, 0);
        EXPECT_FALSE(head.m_bCol26);
        EXPECT_FALSE(head.m_bCol28);
        // order_flag1 and list_value are stored for company 200 in all cases; which of them
        // arrives depends on the list, so a zero here can mean "not sent" and not "not set".
        if (k.row == CObjCompany::Row::OurCompany2)
            EXPECT_EQ(head.m_nListValue, 3);
        else
            EXPECT_EQ(head.m_nListValue, 0);
        if (k.row == CObjCompany::Row::CoaCompany)
            EXPECT_FALSE(head.m_bOrderFlag1);
        else
            EXPECT_TRUE(head.m_bOrderFlag1);
        // Branch 201: inner share -2 reaches a 16-bit column in the first two lists.
        const int branchInner = got.rows[1]->m_nInnerShareID;
        // -2 cut to 16 bits is 0xFFFE, or 65534, in an int whose upper half is zero.
        EXPECT_EQ(branchInner, k.row == CObjCompany::Row::OurCompany2 ? -2 : 0xFFFE);
    }
}

TEST_F(Objects, OperatorListTakesTheOperatorsOwnCompanies)
{
    // The operator has all_companies set, yet the one row in operator_companies narrows the list
    // to 201. User 0 in the test above gets both companies.
    Sql("INSERT INTO operators (user_id, company_id, login_id, name, all_companies) "
        "VALUES (900, 200, 'oplist', '목록', true);"
        "INSERT INTO operator_companies VALUES (900, 201)");
    Collected<CObjCompany> got;
    ASSERT_TRUE(CObjCompany::Load(App(), CObjCompany::Row::OurCompany2, 200, 900, got.sink()));
    ASSERT_EQ(got.rows.size(), 1u);
    EXPECT_EQ(got.rows[0]->m_nCompanyID, 201);
}

TEST_F(Objects, CopyAndCopyFromKeepEveryFieldAndTheAddress)
{
    CObjCompany a;
    a.m_nCompanyID = 1;
    a.m_nCol12 = 12;
    a.m_bOrderFlag2 = true;
    a.m_bCol29 = true;
    a.m_strNumberList = QStringLiteral("1,2");
    a.m_strCoaliName = QStringLiteral("연합");
    CObjCompany b(a);
    // Writing through the index makes b's text separate from a's, so a must still read "1,2".
    b.m_strNumberList[0] = QLatin1Char('9'); // texts are deep copies
    EXPECT_EQ(a.m_strNumberList, "1,2");
    EXPECT_EQ(b.m_nCol12, 12);
    EXPECT_TRUE(b.m_bOrderFlag2 && b.m_bCol29);

    CObjCompany cached;
    const CObjCompany* held = &cached;
    // CopyFrom() writes into the existing object, so a pointer taken before it sees the new
    // values. Code that holds such pointers to a cached company depends on this.
    cached.CopyFrom(b);
    EXPECT_EQ(held, &cached);
    EXPECT_EQ(held->m_strNumberList, "9,2");
    EXPECT_EQ(held->m_strCoaliName, "연합");
    EXPECT_EQ(held->m_nCompanyID, 1);
}

TEST_F(Objects, GroupLoadersKeyAndNameEachRow)
{
    Collected<CObjGroup> groups;
    ASSERT_TRUE(CObjGroup::Load(App(), 21, groups.sink()));
    // Both names of group code 21 come back as rows of their own; the one of code 22 does not.
    ASSERT_EQ(groups.rows.size(), 2u);
    EXPECT_EQ(groups.rows[1]->m_nGroupID, 2);
    EXPECT_EQ(groups.rows[1]->m_strName, "나그룹");
    // The loader fills only the key and the name; the other two fields keep their empty defaults.
    EXPECT_EQ(groups.rows[1]->m_nValue, 0);
    EXPECT_TRUE(groups.rows[1]->m_strText.isEmpty());

    Collected<CObjRiderGroup> riders;
    ASSERT_TRUE(CObjRiderGroup::Load(App(), 201, riders.sink()));
    // Asked for the branch, the loader also returns the team of its head office, but not the one
    // of company 300.
    ASSERT_EQ(riders.rows.size(), 2u); // the head office's and the branch's
    EXPECT_EQ(riders.rows[0]->m_nGroupID, 5);
    EXPECT_EQ(riders.rows[1]->m_strName, "다마팀");

    Collected<CObjBaechaGroup> baecha;
    ASSERT_TRUE(CObjBaechaGroup::Load(App(), 11, baecha.sink()));
    // Here the key is the center code and not a company: 11 finds group 8, and group 9 of center
    // 12 stays out.
    ASSERT_EQ(baecha.rows.size(), 1u);
    EXPECT_EQ(baecha.rows[0]->m_nCol1, 77);
    EXPECT_EQ(baecha.rows[0]->m_nGroupID, 8);
    EXPECT_EQ(baecha.rows[0]->m_strName, "강남배차");
}

TEST_F(Objects, ChildPlacesAndSurchargesLoad)
{
    Collected<CObjChild> children;
    ASSERT_TRUE(CObjChild::Load(App(), 200, children.sink()));
    ASSERT_EQ(children.rows.size(), 1u);
    EXPECT_EQ(children.rows[0]->m_nCol2, 5);
    // 4096 bytes are 2048 UTF-16 units, less one for the terminator. The stored text has exactly
    // that length, so a smaller buffer would cut it.
    EXPECT_EQ(children.rows[0]->m_strText.size(), 2047); // the whole 4096-byte binding
    EXPECT_EQ(children.rows[0]->m_bFlag, 1);

    Collected<CObjUserData> places;
    // The second number picks the region. The row found belongs to branch 201, although head
    // office 200 asks; the head office's own row is in region 2 and stays out.
    ASSERT_TRUE(CObjUserData::Load(App(), 200, 1, places.sink()));
    ASSERT_EQ(places.rows.size(), 1u);
    const CObjUserData& p = *places.rows[0];
    EXPECT_EQ(p.m_strSido, "서울");
    EXPECT_EQ(p.m_strPlaceName, "시청");
    EXPECT_EQ(p.m_strDong, "태평로1가");
    EXPECT_EQ(p.m_strSigungu, "중구");
    // Each field gives one digit of 5678, so two swapped fields change the number: 6 before 5
    // would give 6578.
    EXPECT_EQ(p.m_nCol5 * 1000 + p.m_nCol6 * 100 + p.m_nCol7 * 10 + p.m_nCol8, 5678);
    EXPECT_EQ(p.m_nValue1, 9);
    // Needs the full 32 bits of an int; read through a 16-bit column it would be cut.
    EXPECT_EQ(p.m_nValue2, 1114055000);

    Collected<CObjCostByDay> days;
    ASSERT_TRUE(CObjCostByDay::Load(App(), 200, days.sink()));
    // Weekday 1 carries an amount of 1000 and weekday 7 a percentage of 10. The flag tells how
    // m_nAmount is to be read, so the two belong together.
    ASSERT_EQ(days.rows.size(), 2u);
    EXPECT_EQ(days.rows[0]->m_nWeekDay, 1);
    EXPECT_EQ(days.rows[0]->m_nAmount, 1000);
    EXPECT_EQ(days.rows[0]->m_bPercent, 0);
    EXPECT_EQ(days.rows[1]->m_bPercent, 1);

    Collected<CObjCostByTime> times;
    ASSERT_TRUE(CObjCostByTime::Load(App(), 200, times.sink()));
    ASSERT_EQ(times.rows.size(), 1u);
    EXPECT_EQ(times.rows[0]->m_nStartHour, 22);
    // The end hour arrives as stored. That 0 stands for midnight at the end of the day is settled
    // in Covers(), tested below.
    EXPECT_EQ(times.rows[0]->m_nEndHour, 0);
    EXPECT_EQ(times.rows[0]->m_nAmount, 2000);
    EXPECT_EQ(times.rows[0]->m_nKind, 3);

    Collected<CObjCostByWay> ways;
    ASSERT_TRUE(CObjCostByWay::Load(App(), 200, ways.sink()));
    ASSERT_EQ(ways.rows.size(), 1u);
    const CObjCostByWay& w = *ways.rows[0];
    EXPECT_EQ(w.m_nRoundTrip, 5000);
    EXPECT_EQ(w.m_nVia, 3000);
    // 20 is a percentage while the two before it are amounts: each of the three surcharges has a
    // flag of its own.
    EXPECT_EQ(w.m_nExpress, 20);
    EXPECT_EQ(w.m_bRoundTripPercent, 0);
    EXPECT_EQ(w.m_bViaPercent, 0);
    EXPECT_EQ(w.m_bExpressPercent, 1);
    CObjCostByWay copy(w);
    EXPECT_EQ(copy.m_bExpressPercent, 1);
}

TEST_F(Objects, FailedLoadReportsFalseAndMakesNothing)
{
    RecordingMessageSink sink;
    App().m_bConnected = false;
    Collected<CObjBaechaGroup> got;
    // The failure is in the return value; the sink is not called at all.
    EXPECT_FALSE(CObjBaechaGroup::Load(App(), 11, got.sink()));
    EXPECT_TRUE(got.rows.empty());
}

// Needs no database: the rules are tried on objects filled by hand.
TEST(SurchargeRules, TimeBandsAndWeekdays)
{
    CObjCostByTime band;
    band.m_nStartHour = 22;
    // An end of 0 counts as 24, so the band covers 22 and 23 but not hour 0 of the next day.
    band.m_nEndHour = 0; // 24
    EXPECT_FALSE(band.Covers(21));
    EXPECT_TRUE(band.Covers(22));
    EXPECT_TRUE(band.Covers(23));
    EXPECT_FALSE(band.Covers(0));
    CObjCostByTime night;
    night.m_nStartHour = 22;
    night.m_nEndHour = 6; // runs past midnight: 22:00-05:59
    // A start later than the end wraps around midnight: 22, 23 and 0 to 5 are covered, and 6 is
    // the first hour outside.
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(night.Covers(h), h >= 22 || h < 6) << h;
    CObjCostByTime day;
    day.m_nStartHour = 9;
    day.m_nEndHour = 18;
    // The start belongs to the band and the end does not: 9 to 18 covers the hours 9 to 17.
    EXPECT_TRUE(day.Covers(9));
    EXPECT_TRUE(day.Covers(17));
    EXPECT_FALSE(day.Covers(18));

    CObjCostByDay sunday;
    // Weekdays count from Sunday as 1 to Saturday as 7, while QDate::dayOfWeek() has Monday as 1
    // and Sunday as 7, so the two numbers cannot be compared directly.
    sunday.m_nWeekDay = 1;
    EXPECT_TRUE(sunday.AppliesOn(QDate(2026, 12, 13)));  // a Sunday
    EXPECT_FALSE(sunday.AppliesOn(QDate(2026, 12, 14)));
    CObjCostByDay saturday;
    saturday.m_nWeekDay = 7;
    EXPECT_TRUE(saturday.AppliesOn(QDate(2026, 12, 12)));
    // QDate() is invalid and its dayOfWeek() is 0, which is no weekday; the Saturday rule must not
    // apply to it.
    EXPECT_FALSE(saturday.AppliesOn(QDate()));
}

} // namespace
