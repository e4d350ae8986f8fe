/*
 * Runs the loaders of CPloverDoc against a test database and compares the containers they fill
 * with a small set of office rows. CachesBase inserts those rows once per suite, then logs in
 * operator 90 and sets the office codes in App() before each test, so a loader's result depends on
 * both. The suites cover plain loads, procedures that return each key twice, reloads, and
 * procedures that are gone. Tests of one suite share the database: what a test changes there stays
 * for the next one unless it is put back.
 */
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
#include "document/CPloverDoc.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <set>

namespace {

// A small office: head office 500 with branch 501 and a company 0 under it,
// partner 600 in the same coalition, an unrelated 700.
const char kOffice[] = R"SQL(
INSERT INTO coalitions (coalition_id, name) VALUES (31, '테스트연합');
INSERT INTO companies (company_id, center_code, parent_code, group_code, coalition_id, name, tel, number_list,
                       col22, share_group_id, company_no, inner_share_id, order_flag1, order_flag2, list_value) VALUES
 (500, 5, 500, 7, 31, '본사', '02-500', '0250001,0250002', 22, 3, 1, 4, true, true, 2),
 (501, 5, 500, 7, NULL, '지사', '02-501', '', 0, 3, 2, 4, false, false, 1),
 (0, 5, 500, 7, NULL, '영번', '', '', 0, 0, 0, 0, false, false, 0),
 (600, 6, 600, 8, 31, '연합사', '02-600', '', 0, 9, 1, 0, false, false, 0),
 (700, 7, 700, 9, NULL, '무관사', '', '', 0, 0, 1, 0, false, false, 0);
INSERT INTO company_group_names (group_id, group_code, name) VALUES (11, 7, '본사팀'), (12, 7, '지사팀'), (13, 8, '남의팀');
INSERT INTO rider_groups (group_id, company_id, name) VALUES (21, 500, '오토조'), (22, 501, '트럭조'), (23, 600, '남의조');
INSERT INTO baecha_groups (group_id, center_code, col1, name) VALUES (77, 5, 1, '강북'), (78, 5, 1, '강남'), (79, 6, 0, '남의');
INSERT INTO company_children (child_id, parent_code, col2, name, text_value, flag) VALUES
 (0, 500, 9, '영번자', '영번 설명', true), (5, 500, 1, '자회사', '설명', false), (6, 600, 1, '남의자', '', false);
INSERT INTO user_places (company_id, region, sido, sigungu, dong, place_name, value1, value2) VALUES
 (500, 1, '서울', '중구', '태평로1가', '시청', 3, 1114055000), (501, 1, '서울', '강남구', '역삼동', '강남역', 0, 1168064000),
 (500, 2, '부산', '중구', '중앙동', '부산역', 0, 0);
INSERT INTO cost_by_day (cost_id, company_id, week_day, amount, percent) VALUES
 (31, 500, 1, 2000, false), (32, 500, 7, 10, true), (33, 600, 1, 1, false);
INSERT INTO cost_by_time (cost_id, company_id, start_hour, end_hour, amount, percent, kind) VALUES
 (41, 500, 22, 0, 3000, false, 1), (42, 500, 0, 6, 20, true, 2);
INSERT INTO cost_by_way VALUES (500, 5000, 3000, 50, false, true, true);
INSERT INTO tbCost (CoID, Cost, Receipts) VALUES (500, 5000, 0), (501, 8000, 150), (600, 9000, 0);
INSERT INTO company_cutoffs VALUES (5, 600), (5, 700), (6, 500);
INSERT INTO new_price_companies VALUES (501), (700);
INSERT INTO bad_outside_riders (company_id, value, rider_name, mobile, registered_at) VALUES
 (500, 1, '가', '010-1111-2222', '2026-01-01'), (501, 2, '나', '010-3333-4444', '2026-01-02'),
 (501, 5, '다', '010-1111-2222', '2026-01-03'), (600, 9, '라', '010-9999-9999', '2026-01-04');
INSERT INTO cancel_reasons VALUES (500, '하나', '둘', '셋', '넷', '다섯', '여섯', '일곱', '여덟', '아홉');
INSERT INTO ref_lists (list_name, sort_order, name) VALUES ('locate', 2, '용산역'), ('locate', 1, '서울역');
INSERT INTO operators (user_id, company_id, name, all_companies) VALUES (90, 500, '상담원', true);
INSERT INTO operator_companies VALUES (90, 501), (90, 600);
)SQL";

// Makes a procedure return its rows, run `between`, then return its rows again:
// every key comes twice and the later row carries what `between` changed.
QString Twice(const QString& fn, const QString& params, const QString& args, const QString& between)
{
    // The result type is read before the rename, while the function still has its name. The quotes
    // in `between` are doubled because it ends up inside the quoted text given to format(): ' 후'
    // becomes '' 후''. The use_column setting lets an UPDATE name a column that is also an output
    // column of the function. Created without a volatility word, the wrapper is VOLATILE, so its
    // second query sees the update.
    return QStringLiteral(R"SQL(
DO $do$ DECLARE r text := pg_get_function_result('%1'::regproc); BEGIN
  EXECUTE 'ALTER FUNCTION %1 RENAME TO %1_once';
  EXECUTE format('CREATE FUNCTION %1(%2) RETURNS %s LANGUAGE plpgsql SECURITY DEFINER AS $f$ #variable_conflict use_column
    BEGIN RETURN QUERY SELECT * FROM %1_once(%3); %4; RETURN QUERY SELECT * FROM %1_once(%3); END $f$', r);
END $do$;)SQL")
        .arg(fn, params, args, QString(between).replace("'", "''"));
}

// The rows are inserted per suite and the login is set per test, so a test may change App() freely
// but has to mind what it leaves in the database.
class CachesBase : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // The text is static and shared by all suites derived from this class, so an error left
        // from one suite would fail the tests of the next.
        s_setupError.clear();
        // The base class has to create the database first. Without one nothing is inserted and the
        // error stays empty.
        if (s_db && !s_db->Name().isEmpty())
            TestDatabase::Run(TestDatabase::Config(s_db->Name()), kOffice, &s_setupError);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The suite's set-up only records its error. Here it becomes a failure of each test,
        // before a loader runs on missing rows.
        ASSERT_TRUE(s_setupError.isEmpty()) << qPrintable(s_setupError);
        // The session and the codes in App() are set separately and have to name the same office.
        // The tests that move to company 700 therefore change both.
        LogInAs(90); // the operator of head office 500
        App().m_nCompanyCode = 500;
        App().m_nUserID = 90;
        // This number selects the region of the user places: 1 gives the two places in 서울, 2 the
        // one in 부산.
        App().m_nServer = 1;
        App().m_company.m_nCenterCode = 5;
        App().m_company.m_nGroupCode = 7;
        App().m_company.m_nParentCode = 500;
    }
    // Collects the keys and also checks that each one holds an object, so every comparison of keys
    // covers null entries too.
    template <class T>
    static std::set<int> Keys(const COwnMap<T>& map)
    {
        std::set<int> keys;
        for (const auto& [k, v] : map) {
            EXPECT_TRUE(v) << "null object under " << k;
            keys.insert(k);
        }
        return keys;
    }
    // Every array entry points at the object its map holds under that id, once.
    static void ExpectArrayIntoMap(const QVector<CObjCompany*>& arr, const COwnMap<CObjCompany>& map)
    {
        // Equal sizes, together with each id found in the map and none seen twice, mean that array
        // and map hold exactly the same companies.
        EXPECT_EQ(size_t(arr.size()), map.size());
        std::set<int> seen;
        for (CObjCompany* c : arr) {
            auto it = map.find(c->m_nCompanyID);
            // This ASSERT leaves only the helper; the calling test goes on with its next line.
            ASSERT_NE(it, map.end());
            EXPECT_EQ(it->second.get(), c);
            EXPECT_TRUE(seen.insert(c->m_nCompanyID).second) << "listed twice: " << c->m_nCompanyID;
        }
    }
    static QString s_setupError;
};
QString CachesBase::s_setupError;

class DocCompanyCaches : public CachesBase {};

TEST_F(DocCompanyCaches, CompanyListsFillTheirMapsFromTheOfficeRows)
{
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadAllCompanies());
    ASSERT_TRUE(doc.LoadOurCompanies());
    ASSERT_TRUE(doc.LoadCoaCompanies());
    ASSERT_TRUE(doc.LoadOurCompany2());

    // Each list has its own rule. All companies are the five rows, own ones the three with parent
    // 500, coalition ones the two with coalition 31. The operator's list holds 501 and 600 from
    // operator_companies, although that operator is marked for all companies.
    EXPECT_EQ(Keys(doc.m_mapAllCompany), (std::set<int>{0, 500, 501, 600, 700}));
    EXPECT_EQ(Keys(doc.m_mapOurCompany), (std::set<int>{0, 500, 501}));
    EXPECT_EQ(Keys(doc.m_mapCoaCompany), (std::set<int>{500, 600}));
    EXPECT_EQ(Keys(doc.m_mapOurCompany2), (std::set<int>{501, 600})); // the operator's own list
    ExpectArrayIntoMap(doc.m_arrOurCompany, doc.m_mapOurCompany);
    ExpectArrayIntoMap(doc.m_arrOurCompany2, doc.m_mapOurCompany2);
    // The size is asserted before the entries are read by index. The rows were inserted as 500,
    // 501, 0 and are expected as 0, 500, 501.
    ASSERT_EQ(doc.m_arrOurCompany.size(), 3);
    EXPECT_EQ(doc.m_arrOurCompany[0]->m_nCompanyID, 0); // row order
    EXPECT_EQ(doc.m_arrOurCompany[2]->m_nCompanyID, 501);

    // The numbers 22, 3 and 4 differ from each other, so two columns read in the wrong order would
    // show up.
    const CObjCompany& all500 = *doc.m_mapAllCompany.at(500);
    EXPECT_EQ(all500.m_strName, "본사");
    EXPECT_EQ(all500.m_strNumberList, "0250001,0250002");
    EXPECT_EQ(all500.m_nCol22, 22);
    EXPECT_EQ(all500.m_nShareGroupID, 3);
    EXPECT_EQ(all500.m_nInnerShareID, 4);
    EXPECT_TRUE(all500.m_bOrderFlag2);
    EXPECT_EQ(doc.m_mapOurCompany2.at(501)->m_nListValue, 1);
    EXPECT_EQ(doc.m_mapCoaCompany.at(600)->m_strTel, "02-600");
}

TEST_F(DocCompanyCaches, GroupsAreKeyedByTheirIdAndDispatchGroupsByTheSecondColumn)
{
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadGroups());
    ASSERT_TRUE(doc.LoadRiderGroups());
    ASSERT_TRUE(doc.LoadBaechaGroups());
    // Each loader leaves out the row of the other office: group 13 has group code 8, rider group
    // 23 belongs to company 600, and dispatch group 79 to centre 6.
    EXPECT_EQ(Keys(doc.m_mapGroup), (std::set<int>{11, 12}));
    EXPECT_EQ(doc.m_mapGroup.at(12)->m_strName, "지사팀");
    EXPECT_EQ(Keys(doc.m_mapRiderGroup), (std::set<int>{21, 22}));
    EXPECT_EQ(doc.m_mapRiderGroup.at(21)->m_strName, "오토조");
    // Both dispatch groups have 1 in col1, so a map keyed by that column would keep only one of
    // them.
    EXPECT_EQ(Keys(doc.m_mapBaechaGroup), (std::set<int>{77, 78}));
    EXPECT_EQ(doc.m_mapBaechaGroup.at(77)->m_nCol1, 1);
    EXPECT_EQ(doc.m_mapBaechaGroup.at(78)->m_strName, "강남");
}

TEST_F(DocCompanyCaches, MembershipTests)
{
    CPloverDoc doc(App());
    EXPECT_EQ(doc.IsCompanyAllowed(600), 1); // nothing loaded: everything allowed
    ASSERT_TRUE(doc.LoadOurCompanies());
    ASSERT_TRUE(doc.LoadCutOffCompanies());
    doc.LoadNewPriceCompanies();

    // Without this check the next line could pass just because 0 was not loaded, and would say
    // nothing about the rule for 0.
    ASSERT_TRUE(doc.m_mapOurCompany.count(0)); // cached, but 0 is never own
    EXPECT_FALSE(doc.IsOwnCompany(0));
    EXPECT_TRUE(doc.IsOwnCompany(501));
    EXPECT_FALSE(doc.IsOwnCompany(600));

    // Only the rows of centre 5 are taken, (5, 600) and (5, 700). The row (6, 500) does not count,
    // so 500 stays allowed.
    EXPECT_EQ(doc.m_arrCutOffCompany, (QVector<int>{600, 700}));
    EXPECT_EQ(doc.IsCompanyAllowed(600), 0);
    EXPECT_EQ(doc.IsCompanyAllowed(500), 1); // cut off by another centre only

    // 700 is in the list although it has nothing to do with this office, so the list is not
    // limited to own companies.
    EXPECT_EQ(doc.m_arrNewPriceCompany, (QVector<quint32>{501, 700}));
    EXPECT_TRUE(doc.IsNewPriceCompany(700));
    EXPECT_FALSE(doc.IsNewPriceCompany(500));
}

TEST_F(DocCompanyCaches, ClearAllDeletesTheCompanyMapsAndEmptiesTheirArrays)
{
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadOurCompanies());
    ASSERT_TRUE(doc.LoadOurCompany2());
    ASSERT_TRUE(doc.LoadCutOffCompanies());
    // The arrays hold plain pointers to objects that the maps own, so the two have to be emptied
    // together. The cut-off list holds only numbers and can stay.
    doc.ClearAll();
    EXPECT_TRUE(doc.m_mapOurCompany.empty());
    EXPECT_TRUE(doc.m_arrOurCompany.isEmpty());
    EXPECT_TRUE(doc.m_arrOurCompany2.isEmpty());
    EXPECT_EQ(doc.m_arrCutOffCompany.size(), 2); // lists stay
}

// Procedures that return every key twice: the later row wins, arrays list
// each company once and never point at a replaced object.
class DocCompanyDuplicates : public CachesBase {
public:
    static void SetUpTestSuite()
    {
        CachesBase::SetUpTestSuite();
        // Stops when the base set-up failed, so that its error is kept and reported, or when there
        // is no database whose functions could be wrapped.
        if (!s_setupError.isEmpty() || !s_db || s_db->Name().isEmpty())
            return;
        const QString rename = "UPDATE companies SET name = name || ' 후'";
        // The rename runs on every call of a wrapped function, so the names grow with each load:
        // "본사 후", then "본사 후 후". For the cut-off list PERFORM 1 changes nothing, and the rows
        // simply come twice.
        QString sql = Twice("ca_AllCompany2", "p integer", "p", rename) +
                      Twice("ca_OurCompany1", "p integer", "p", rename) +
                      Twice("ca_OurCompany2", "p integer, u integer", "p, u", rename) +
                      Twice("ca_CoaCompany", "p integer", "p", rename) +
                      Twice("ca_GetBaechaGroup1", "p integer", "p", "UPDATE baecha_groups SET name = name || ' 후'") +
                      Twice("ca_GetCompanyCutOff", "p integer", "p", "PERFORM 1");
        TestDatabase::Run(TestDatabase::Config(s_db->Name()), sql, &s_setupError);
    }
};

TEST_F(DocCompanyDuplicates, LaterRowWinsAndArraysStayValid)
{
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadAllCompanies());
    ASSERT_TRUE(doc.LoadOurCompanies());
    ASSERT_TRUE(doc.LoadCoaCompanies());
    ASSERT_TRUE(doc.LoadBaechaGroups());
    EXPECT_EQ(doc.m_mapAllCompany.size(), 5u);
    // The exact name holds because LoadAllCompanies is the first wrapped call, so one rename has
    // run. The loads after it rename again, which is why their checks look only at the end of the
    // name.
    EXPECT_EQ(doc.m_mapAllCompany.at(500)->m_strName, "본사 후");
    EXPECT_EQ(doc.m_mapCoaCompany.at(600)->m_strName.right(1), "후");
    EXPECT_EQ(doc.m_mapBaechaGroup.at(77)->m_strName.right(1), "후");
    ExpectArrayIntoMap(doc.m_arrOurCompany, doc.m_mapOurCompany);
    ASSERT_EQ(doc.m_arrOurCompany.size(), 3);
    // The rows come as 0, 500, 501, 0, 500, 501. When the second 500 replaces the first in the
    // map, the old object is freed, so the array entry at place 1 has to change to the new one.
    // Appending would leave a dangling pointer and list the company twice.
    EXPECT_EQ(doc.m_arrOurCompany[1]->m_nCompanyID, 500); // the later object takes the earlier place
    EXPECT_TRUE(doc.m_arrOurCompany[1]->m_strName.endsWith("후"));

    // Loaded again (no clear in between): still each company once.
    ASSERT_TRUE(doc.LoadOurCompanies());
    ExpectArrayIntoMap(doc.m_arrOurCompany, doc.m_mapOurCompany);
}

TEST_F(DocCompanyDuplicates, OperatorCompaniesReloadedTwiceListEachCompanyOnce)
{
    CPloverDoc doc(App());
    // The second pass loads into containers that are already filled, so it covers duplicates
    // within one load and between two loads.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(doc.LoadOurCompany2());
        ExpectArrayIntoMap(doc.m_arrOurCompany2, doc.m_mapOurCompany2);
        EXPECT_EQ(doc.m_arrOurCompany2.size(), 2);
    }
    // Each name ends with the added text, so the array points at the objects of the later rows.
    for (CObjCompany* c : doc.m_arrOurCompany2)
        EXPECT_TRUE(c->m_strName.endsWith("후")) << qPrintable(c->m_strName);
}

TEST_F(DocCompanyDuplicates, AnIdCutOffTwiceIsNotAllowed)
{
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadCutOffCompanies());
    // Unlike the company arrays this list keeps duplicates: 600 and 700 each come twice. The test
    // for an allowed company must therefore not depend on how often an id is listed.
    EXPECT_EQ(doc.m_arrCutOffCompany.size(), 4); // appended as listed
    EXPECT_EQ(doc.IsCompanyAllowed(600), 0);
    EXPECT_EQ(doc.IsCompanyAllowed(501), 1);
}

class DocReferenceCaches : public CachesBase {};

TEST_F(DocReferenceCaches, SurchargeTablesReplaceTheWholeMapOnReload)
{
    CPloverDoc doc(App());
    std::vector<unsigned> fares;
    // The subscription is kept in a variable so that it lasts through the loads; the callback only
    // notes the flags.
    CSubscription sub = doc.Changes().On<CFareChange>([&](const CFareChange& c) { fares.push_back(c.flags); });
    EXPECT_TRUE(doc.LoadCostTables());
    // Three tables are loaded but one change is announced, after which a listener can read all
    // three.
    EXPECT_EQ(fares, std::vector<unsigned>{FareSurcharges});
    // Rule 33 belongs to company 600 and is left out.
    EXPECT_EQ(Keys(doc.m_mapCostByDay), (std::set<int>{31, 32}));
    EXPECT_EQ(doc.m_mapCostByDay.at(32)->m_bPercent, 1);
    EXPECT_EQ(Keys(doc.m_mapCostByTime), (std::set<int>{41, 42}));
    EXPECT_EQ(doc.m_mapCostByTime.at(42)->m_nKind, 2);
    EXPECT_EQ(Keys(doc.m_mapCostByWay), (std::set<int>{5000})); // keyed by the round-trip value
    EXPECT_EQ(doc.m_mapCostByWay.at(5000)->m_nVia, 3000);
    EXPECT_EQ(doc.m_mapCostByWay.at(5000)->m_bViaPercent, 1);

    // A fare dialog saved: one rule gone, one changed.
    Sql("DELETE FROM cost_by_day WHERE cost_id = 31; UPDATE cost_by_time SET amount = 7 WHERE cost_id = 41;"
        "UPDATE cost_by_way SET round_trip = 6000 WHERE company_id = 500");
    EXPECT_TRUE(doc.LoadCostByDay());
    EXPECT_TRUE(doc.LoadCostByTime());
    EXPECT_TRUE(doc.LoadCostByWay());
    EXPECT_EQ(Keys(doc.m_mapCostByDay), (std::set<int>{32}));
    EXPECT_EQ(doc.m_mapCostByTime.at(41)->m_nAmount, 7);
    // The key is itself a value that can be edited. If the reload did not empty the map first, the
    // entry under 5000 would remain beside the one under 6000.
    EXPECT_EQ(Keys(doc.m_mapCostByWay), (std::set<int>{6000}));
    // Puts the rows back as they were, since the later tests of this suite use the same database.
    Sql("INSERT INTO cost_by_day (cost_id, company_id, week_day, amount) VALUES (31, 500, 1, 2000);"
        "UPDATE cost_by_time SET amount = 3000 WHERE cost_id = 41;"
        "UPDATE cost_by_way SET round_trip = 5000 WHERE company_id = 500");
}

TEST_F(DocReferenceCaches, FeeItemsAreReplacedOnReload)
{
    CPloverDoc doc(App());
    std::vector<unsigned> fares;
    CSubscription sub = doc.Changes().On<CFareChange>([&](const CFareChange& c) { fares.push_back(c.flags); });
    doc.LoadCosts();
    // The fee items are announced with a flag of their own, so a listener can tell them from the
    // surcharges.
    EXPECT_EQ(fares, std::vector<unsigned>{FareTables});
    ASSERT_EQ(doc.m_arrCost.size(), 2); // the head office's companies only
    EXPECT_EQ(doc.m_arrCost[0].nCost, 5000);
    EXPECT_EQ(doc.m_arrCost[1].nReceipts, 150);
    EXPECT_EQ(doc.m_arrCost[1].nCoID, 501);
    Sql("UPDATE tbCost SET Cost = 5500 WHERE CoID = 500");
    doc.LoadCosts();
    // Still two entries: an appending reload would give four, with the old 5000 in first place.
    ASSERT_EQ(doc.m_arrCost.size(), 2);
    EXPECT_EQ(doc.m_arrCost[0].nCost, 5500);
    Sql("UPDATE tbCost SET Cost = 5000 WHERE CoID = 500");
}

TEST_F(DocReferenceCaches, ChildrenKeepABlankEntryAtZeroUnlessARowReplacesIt)
{
    CPloverDoc doc(App());
    EXPECT_TRUE(doc.LoadChildren());
    EXPECT_EQ(Keys(doc.m_mapChild), (std::set<int>{0, 5}));
    EXPECT_EQ(doc.m_mapChild.at(0)->m_strName, "영번자"); // row with id 0 replaced the blank
    EXPECT_EQ(doc.m_mapChild.at(0)->m_bFlag, 1);
    EXPECT_EQ(doc.m_mapChild.at(5)->m_strText, "설명");

    // The session and the parent code change together, so the loader asks for the children of an
    // office that the session may read.
    LogInToCompany(700);
    App().m_company.m_nParentCode = 700; // a head office without children
    EXPECT_TRUE(doc.LoadChildren());
    // The entries of the previous office are gone, and the blank one is there although no row
    // came, so a lookup of child 0 finds an object.
    ASSERT_EQ(Keys(doc.m_mapChild), (std::set<int>{0}));
    const CObjChild& blank = *doc.m_mapChild.at(0);
    EXPECT_EQ(blank.m_nCol2, 0);
    EXPECT_TRUE(blank.m_strName.isEmpty());
}

TEST_F(DocReferenceCaches, UserDataIsReplacedAndFollowsTheRegion)
{
    CPloverDoc doc(App());
    EXPECT_TRUE(doc.LoadUserData());
    // The places of both 500 and 501 are loaded, but only those of region 1; the third place has
    // region 2.
    ASSERT_EQ(doc.m_arrUserData.size(), 2u);
    EXPECT_EQ(doc.m_arrUserData[0]->m_strPlaceName, "시청");
    EXPECT_EQ(doc.m_arrUserData[0]->m_nValue1, 3);
    EXPECT_EQ(doc.m_arrUserData[1]->m_strSigungu, "강남구");
    App().m_nServer = 2;
    EXPECT_TRUE(doc.LoadUserData());
    ASSERT_EQ(doc.m_arrUserData.size(), 1u);
    EXPECT_EQ(doc.m_arrUserData[0]->m_strSido, "부산");
}

TEST_F(DocReferenceCaches, BlockedRidersAreKeyedByMobileLaterRowWinning)
{
    CPloverDoc doc(App());
    doc.m_mapBadOutsideRider.insert("010-0000-0000", 4); // kept: the map is not emptied
    EXPECT_TRUE(doc.LoadBadOutsideRiders());
    // One entry put in by hand and two from the server: the three rows of 500 and 501 hold only
    // two different mobiles.
    EXPECT_EQ(doc.m_mapBadOutsideRider.size(), 3);
    // Two rows have this mobile, with the values 1 and 5. The later one replaces the earlier, even
    // though they belong to different companies.
    EXPECT_EQ(doc.m_mapBadOutsideRider.value("010-1111-2222"), 5);
    EXPECT_EQ(doc.m_mapBadOutsideRider.value("010-3333-4444"), 2);
    EXPECT_FALSE(doc.m_mapBadOutsideRider.contains("010-9999-9999"));
}

TEST_F(DocReferenceCaches, TextListsAppendInDisplayOrder)
{
    CPloverDoc doc(App());
    EXPECT_TRUE(doc.LoadSido());
    EXPECT_TRUE(doc.LoadLocate());
    doc.LoadCarTypes();
    doc.LoadCarTypes2();
    doc.LoadTons();
    doc.LoadVolumes();
    doc.LoadWeights();
    // Apart from the locations, these lists are not filled by the office rows above; their counts
    // come from what the test database already holds.
    ASSERT_EQ(doc.m_arrSido.size(), 17);
    EXPECT_EQ(doc.m_arrSido.first(), "서울");
    // The rows were inserted in the opposite order, so this follows sort_order.
    EXPECT_EQ(doc.m_arrLocate, (QStringList{"서울역", "용산역"}));
    EXPECT_EQ(doc.m_arrCarType.size(), 4);
    EXPECT_EQ(doc.m_arrCarType2.size(), 6);
    EXPECT_EQ(doc.m_arrTon.first(), "1");
    EXPECT_EQ(doc.m_arrTon.last(), "25");
    EXPECT_EQ(doc.m_arrVolume.size(), 3);
    EXPECT_EQ(doc.m_arrWeight.size(), 4);
    // The first load gave nine entries, from "1" to "25", and the second adds the same nine again.
    doc.LoadTons(); // not emptied first
    EXPECT_EQ(doc.m_arrTon.size(), 18);
}

TEST_F(DocReferenceCaches, CancelReasonsFillTheApplicationTexts)
{
    CPloverDoc doc(App());
    RecordingMessageSink sink;
    doc.LoadCancelReasons();
    EXPECT_EQ(App().m_strCancelReasons[0], "하나");
    EXPECT_EQ(App().m_strCancelReasons[8], "아홉");
    // 501 has no row of its own in cancel_reasons. The texts are overwritten with "x" first, so
    // those left from the previous load cannot pass the check.
    App().m_nCompanyCode = 501; // a branch takes its head office's texts
    App().m_strCancelReasons.fill("x");
    doc.LoadCancelReasons();
    EXPECT_EQ(App().m_strCancelReasons[4], "다섯");
    LogInToCompany(700);
    App().m_nCompanyCode = 700; // none at all: the usual texts
    doc.LoadCancelReasons();
    EXPECT_EQ(App().m_strCancelReasons[0], "고객 취소");
    // An office without reasons is a normal case: the usual texts are used and no box is shown.
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(DocReferenceCaches, SecondReloadOfEveryLoaderLeavesNothingDangling)
{
    CPloverDoc doc(App());
    // The second round replaces the objects that the first round's arrays pointed at, so a pointer
    // not renewed would now be dangling.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.LoadGroups());
        ASSERT_TRUE(doc.LoadRiderGroups());
        ASSERT_TRUE(doc.LoadAllCompanies());
        ASSERT_TRUE(doc.LoadBaechaGroups());
        ASSERT_TRUE(doc.LoadOurCompanies());
        ASSERT_TRUE(doc.LoadCoaCompanies());
        ASSERT_TRUE(doc.LoadOurCompany2());
        // These loaders return true even when their call fails, or return nothing, so there is no
        // result worth stopping the test for.
        doc.LoadCostTables();
        doc.LoadCosts();
        doc.LoadChildren();
        doc.LoadUserData();
        ExpectArrayIntoMap(doc.m_arrOurCompany, doc.m_mapOurCompany);
        ExpectArrayIntoMap(doc.m_arrOurCompany2, doc.m_mapOurCompany2);
        // Reading every field through the arrays (the sanitizer build checks
        // for use after free).
        int sum = 0;
        for (CObjCompany* c : doc.m_arrOurCompany)
            sum += c->m_strName.size();
        for (CObjCompany* c : doc.m_arrOurCompany2)
            sum += c->m_strName.size();
        EXPECT_GT(sum, 0);
    }
    // The counts equal those of a single load, so the second round replaced the entries and did
    // not add to them.
    EXPECT_EQ(doc.m_mapGroup.size(), 2u);
    EXPECT_EQ(doc.m_mapAllCompany.size(), 5u);
    EXPECT_EQ(doc.m_arrCost.size(), 2);
    EXPECT_EQ(doc.m_arrUserData.size(), 2u);
    doc.ClearAll();
    EXPECT_TRUE(doc.m_arrOurCompany.isEmpty());
    EXPECT_TRUE(doc.m_mapRiderGroup.empty());
}

TEST_F(DocReferenceCaches, SurchargeByWayRowsWithTheSameRoundTripLeaveTheLater)
{
    // The procedure now returns round trip 5000 with via 3000, and then 5000 with via 9999. Both
    // rows have the same key, so one entry is left, with the later via.
    Sql(Twice("ca_GetCostByWay", "p integer", "p", "UPDATE cost_by_way SET via = 9999"));
    CPloverDoc doc(App());
    EXPECT_TRUE(doc.LoadCostByWay());
    ASSERT_EQ(doc.m_mapCostByWay.size(), 1u);
    EXPECT_EQ(doc.m_mapCostByWay.at(5000)->m_nVia, 9999);
}

// Failing calls: loaders that stop the full load say so and keep nothing
// beyond what was fetched; the always-true ones leave their containers empty.
class DocCacheFailures : public CachesBase {};

TEST_F(DocCacheFailures, StoppingLoadersReturnFalse)
{
    CPloverDoc doc(App());
    // Filled while the procedure still exists, so that the empty list checked at the end shows the
    // effect of the failed reload.
    ASSERT_TRUE(doc.LoadOurCompany2());
    ASSERT_FALSE(doc.m_arrOurCompany2.isEmpty());
    // The functions are dropped by name alone, which PostgreSQL accepts as long as the name is not
    // overloaded.
    Sql("DROP FUNCTION ca_GetCompanyCutOff; DROP FUNCTION ca_InitInGrName; DROP FUNCTION ca_GetRiderGroup;"
        "DROP FUNCTION ca_AllCompany2; DROP FUNCTION ca_GetBaechaGroup1; DROP FUNCTION ca_OurCompany1;"
        "DROP FUNCTION ca_CoaCompany; DROP FUNCTION ca_OurCompany2; DROP FUNCTION ca_GetNewPriceCom;"
        "DROP FUNCTION ca_SelectBadOutsideRider");
    RecordingMessageSink sink;
    struct Case {
        const char* name;
        bool (CPloverDoc::*load)();
    };
    const Case cases[] = {
        {"cut-off", &CPloverDoc::LoadCutOffCompanies}, {"groups", &CPloverDoc::LoadGroups},
        {"rider groups", &CPloverDoc::LoadRiderGroups}, {"all", &CPloverDoc::LoadAllCompanies},
        {"dispatch", &CPloverDoc::LoadBaechaGroups},     {"own", &CPloverDoc::LoadOurCompanies},
        {"coalition", &CPloverDoc::LoadCoaCompanies},    {"operator", &CPloverDoc::LoadOurCompany2},
        {"blocked riders", &CPloverDoc::LoadBadOutsideRiders},
    };
    for (const Case& c : cases) {
        // Cleared for each loader, so that a box left by the previous one cannot stand in for a
        // missing report.
        sink.clear();
        EXPECT_FALSE((doc.*c.load)()) << c.name;
        EXPECT_FALSE(sink.boxes.isEmpty()) << c.name; // the executor's diagnostics
    }
    // It returns nothing, so its failure shows only in the empty list checked below.
    doc.LoadNewPriceCompanies(); // reports nothing of its own
    EXPECT_TRUE(doc.m_mapAllCompany.empty());
    // The list does not keep the companies of the earlier load. The array has to be emptied with
    // the map, since its pointers lead to objects the map owns.
    EXPECT_TRUE(doc.m_arrOurCompany2.isEmpty()); // a failed reload leaves the operator's list empty
    EXPECT_TRUE(doc.m_mapOurCompany2.empty());
    EXPECT_TRUE(doc.m_arrNewPriceCompany.isEmpty());
}

TEST_F(DocCacheFailures, AlwaysTrueLoadersLeaveEmptyContainers)
{
    CPloverDoc doc(App());
    // The containers are filled first. Otherwise being empty after the failed calls would prove
    // nothing.
    ASSERT_TRUE(doc.LoadCostTables());
    doc.LoadCosts();
    ASSERT_TRUE(doc.LoadChildren());
    ASSERT_FALSE(doc.m_mapCostByDay.empty());
    ASSERT_FALSE(doc.m_arrCost.isEmpty());
    doc.LoadTons();
    const int tons = doc.m_arrTon.size();

    Sql("DROP FUNCTION ca_GetCostByDay; DROP FUNCTION ca_GetCostByTime; DROP FUNCTION ca_GetCostByWay;"
        "DROP FUNCTION ca_InitCost; DROP FUNCTION ca_ChildObj; DROP FUNCTION ca_UserDataObj5;"
        "DROP FUNCTION ca_InitSido; DROP FUNCTION ca_InitTon");
    RecordingMessageSink sink;
    EXPECT_TRUE(doc.LoadCostTables());
    EXPECT_TRUE(doc.m_mapCostByDay.empty());
    EXPECT_TRUE(doc.m_mapCostByTime.empty());
    EXPECT_TRUE(doc.m_mapCostByWay.empty());
    doc.LoadCosts();
    EXPECT_TRUE(doc.m_arrCost.isEmpty());
    EXPECT_TRUE(doc.LoadChildren());
    // The blank entry is there even though the call failed, while child 5 from the earlier load is
    // gone.
    EXPECT_EQ(Keys(doc.m_mapChild), (std::set<int>{0}));
    EXPECT_TRUE(doc.LoadUserData());
    EXPECT_TRUE(doc.m_arrUserData.empty());
    EXPECT_TRUE(doc.LoadSido());
    EXPECT_TRUE(doc.m_arrSido.isEmpty());
    doc.LoadTons();
    // The tons are only appended to and not emptied before the call, so a failed load leaves the
    // earlier entries, unlike the fee items above.
    EXPECT_EQ(doc.m_arrTon.size(), tons); // left as it was
}

TEST_F(DocCacheFailures, CancelReasonFailureShowsUpToElevenDiagnosticsWithoutReconnecting)
{
    // Fourteen warnings, then the error (a failure, not one of the server's
    // refusals, which are shown in the operator's words). The driver keeps
    // one record for the failed statement, so one box comes (the cap of
    // eleven is not reached).
    Sql("DROP FUNCTION ca_InitCancel; CREATE FUNCTION ca_InitCancel(p integer) RETURNS TABLE (r1 text, r2 text, r3 text, r4 text,"
        " r5 text, r6 text, r7 text, r8 text, r9 text) LANGUAGE plpgsql AS $$ BEGIN"
        " FOR i IN 1..14 LOOP RAISE WARNING '경고 %', i; END LOOP;"
        " RAISE EXCEPTION 'no cancel reasons'; END $$");
    // Known old texts, so that the end of the test can tell whether the failed load changed one of
    // them.
    App().m_strCancelReasons.fill("이전");
    // The number is compared after the failure. If it is the same, the connection was not opened
    // again.
    const quint64 generation = App().ConnectionGeneration();
    RecordingMessageSink sink;
    CPloverDoc doc(App());
    doc.LoadCancelReasons();
    // Asserted before the first box is read by index.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.contains("no cancel reasons")) << qPrintable(sink.boxes[0].text);
    for (const auto& box : sink.boxes) {
        EXPECT_EQ(box.caption, "진단 정보");
        EXPECT_TRUE(box.text.startsWith("SQLSTATE:")) << qPrintable(box.text);
        EXPECT_TRUE(box.text.contains(", NativeError:"));
        EXPECT_EQ(box.type, unsigned(MB_OK));
    }
    EXPECT_EQ(App().ConnectionGeneration(), generation); // no reconnect
    for (const QString& t : App().m_strCancelReasons)
        EXPECT_EQ(t, "이전");
    // The connection still serves the next call.
    EXPECT_TRUE(doc.LoadLocate());
    // Both locations arrive, so the failed statement did not leave the connection unusable.
    EXPECT_EQ(doc.m_arrLocate.size(), 2);
}

} // namespace
