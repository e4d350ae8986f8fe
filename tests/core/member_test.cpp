// The member check and the values of the run read at start-up.
#include "core/CPloverApp.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

namespace {

// The leading space belongs to the message; the tests compare the whole text.
const char* const kNotRegistered = " 등록되지 않았거나 삭제되었습니다.";
const char* const kLocked = " 현재 잠겨 있습니다.\n\n전화로 문의 바랍니다.";
const char* const kSuspended = "정지 상태입니다.문의 바랍니다.";

class Member : public DbTest {
public:
    // Runs once for the suite, so all tests here share these rows, and a test that swaps a server
    // function has to put the old one back.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Company 100 has a value in each column the first test reads, mostly different ones, so
        // that two swapped columns show up. 101 to 103 differ by member_state, 104 is deleted, and
        // 105 has negative codes.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO coalitions (coalition_id, name) VALUES (7, '한빛연합');
INSERT INTO companies (company_id, center_code, parent_code, group_code, master_code, link_code,
    company_no, coalition_id, name, tel, col6, col7, col8, col9, col10, order_init_value, col12,
    share_group_id, member_state, member_value, order_state_mode, default_client_mode,
    default_price_type, share_group_riders, rider_functions, card_merchant_id, share_default)
VALUES (100, 31, 100, 12, 100, 555, 4, 7, '한빛퀵서비스주식회사서울본사영업부제일팀', '(02) 123-4567',
    6, 7, 80000, 90000, 10, 3, 12, 44, 1, 333, 1, 2, 5, true, true, 'MID-77', 9);
INSERT INTO companies (company_id, parent_code, name, member_state) VALUES
    (101, 100, '잠긴회사', 0), (102, 100, '정지회사', 2), (103, 100, '상태3', 3);
INSERT INTO companies (company_id, parent_code, name, deleted) VALUES (104, 100, '삭제됨', true);
INSERT INTO companies (company_id, parent_code, center_code, name) VALUES (105, -1, -2, '음수코드');
INSERT INTO cost_items (company_id, name, sort_order) VALUES (100, '주차비', 2), (100, '대기료', 1), (101, '남의것', 1);
INSERT INTO new_cost_types (company_id, name) VALUES (100, '야간');
INSERT INTO customers (company_id, name, address) VALUES
    (100, '김고객', '서울 강남구 역삼동 1'), (101, '다른회사', '서울 중구 1');
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LogInToCompany(100); // an operator of head office 100
        // Starts from an empty company, so a field that InitMember() does not fill cannot pass on
        // the value an earlier test left there.
        App().m_company = CObjCompany();
        // 15 differs from the 9 stored for company 100: a 9 afterwards means that the server's
        // value was taken, a 15 that nothing was written.
        App().m_nShareDefault = 15;
        App().m_nMemberState = 0;
    }
};

TEST_F(Member, ActiveCompanyFillsTheCompanyAndTheRunValues)
{
    RecordingMessageSink sink;
    CPloverApp& app = App();
    EXPECT_EQ(app.m_nShareDefault, 15);
    app.m_nCompanyCode = 100;
    ASSERT_TRUE(app.InitMember());
    EXPECT_TRUE(sink.boxes.isEmpty());

    const CObjCompany& c = app.m_company;
    EXPECT_EQ(app.m_nMemberState, 1);
    EXPECT_EQ(c.m_nCompanyID, 0); // the logged-in company has no id of its own
    EXPECT_EQ(c.m_nParentCode, 100);
    EXPECT_EQ(c.m_nMemberValue, 333);
    EXPECT_EQ(c.m_nGroupCode, 12);
    EXPECT_EQ(c.m_nCol6, 6);
    EXPECT_EQ(c.m_nCol7, 7);
    EXPECT_EQ(c.m_nCol8, 80000);
    EXPECT_EQ(c.m_nCol9, 90000);
    EXPECT_EQ(c.m_nCol10, 10);
    EXPECT_EQ(c.m_nOrderInitValue, 3);
    EXPECT_EQ(c.m_nCol12, 12);
    EXPECT_EQ(c.m_nCenterCode, 31);
    EXPECT_EQ(c.m_nMasterCode, 100);
    EXPECT_EQ(c.m_nLinkCode, 555);
    EXPECT_EQ(c.m_strTel, "(021234567"); // "-", ")" and " " go, "(" stays
    // The stored name has 20 characters. 40 bytes hold 20 UTF-16 units and the terminator takes
    // one, so the last character is cut off.
    EXPECT_EQ(c.m_strName, "한빛퀵서비스주식회사서울본사영업부제일"); // 40-byte binding: 19 characters
    EXPECT_EQ(c.m_nShareGroupID, 44);
    EXPECT_EQ(c.m_nCompanyNo, 4);
    EXPECT_EQ(c.m_strCoaliName, "한빛연합");
    // From here on the values of the run are checked, which InitMember() puts into the app object
    // itself and not into m_company.
    EXPECT_EQ(app.m_nOrderStateMode, 1);
    EXPECT_EQ(app.m_nDefaultClientMode, 2);
    EXPECT_EQ(app.m_nDefaultPriceType, 5);
    EXPECT_TRUE(app.m_bShareGroupRiders);
    EXPECT_TRUE(app.m_bRiderFunctions);
    EXPECT_EQ(app.m_strCardMerchantID, "MID-77");
    EXPECT_EQ(app.m_nShareDefault, 9);
    // Fields only the company lists fill stay empty.
    EXPECT_TRUE(c.m_strNumberList.isEmpty());
    EXPECT_EQ(c.m_nPriceType, 0);
}

TEST_F(Member, StatesDecideWhetherTheStartGoesOn)
{
    // A null message means that no box may appear. Message and result are independent: 102 shows
    // its box and the start still goes on, while 101 shows one and stops.
    struct Case { int code; bool result; const char* message; } cases[] = {
        {101, false, kLocked},
        {102, true, kSuspended},
        {103, true, nullptr},
        {104, false, kNotRegistered}, // deleted
        {999, false, kNotRegistered}, // no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new sink for each case, so that the count of boxes starts at zero.
        RecordingMessageSink sink;
        App().m_nCompanyCode = c.code;
        EXPECT_EQ(App().InitMember(), c.result);
        if (c.message) {
            // ASSERT, because the next lines index boxes[0].
            ASSERT_EQ(sink.boxes.size(), 1);
            EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(c.message));
            // MB_TYPEMASK keeps only the bits for the set of buttons; an icon in the type does not
            // matter here.
            EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_OK));
        } else {
            EXPECT_TRUE(sink.boxes.isEmpty());
        }
    }
}

TEST_F(Member, ShareDefaultStaysWhenTheCompanyIsUnknown)
{
    RecordingMessageSink sink;
    App().m_nCompanyCode = 999;
    EXPECT_FALSE(App().InitMember());
    EXPECT_EQ(App().m_nShareDefault, 15);
}

TEST_F(Member, SmallIntegerColumnsFillTheLowHalf)
{
    RecordingMessageSink sink;
    LogInToCompany(105); // a head office of its own (-1)
    App().m_nCompanyCode = 105;
    ASSERT_TRUE(App().InitMember());
    // Only the low 16 bits are written and the upper half stays zero, so -1 is read back as 65535
    // and -2 as 65534. A comparison of these fields with -1 would not match.
    EXPECT_EQ(App().m_company.m_nParentCode, 0xFFFF);  // -1 in 16 bits
    EXPECT_EQ(App().m_company.m_nCenterCode, 0xFFFE);  // -2
}

TEST_F(Member, FailingCallShowsDiagnosticsThenTheNotRegisteredMessage)
{
    // The real function is renamed and not overwritten, so its body is still there to be restored
    // below.
    Sql("ALTER FUNCTION ca_initmember(integer) RENAME TO ca_initmember_saved;"
        "CREATE FUNCTION ca_initmember(p integer) RETURNS TABLE (a smallint) LANGUAGE plpgsql AS"
        " $$ BEGIN RAISE EXCEPTION 'member table offline'; END $$;");
    RecordingMessageSink sink;
    App().m_nCompanyCode = 100;
    // The result is kept and checked only after the functions are swapped back; an assertion that
    // left the test earlier would leave the failing function to the tests that follow.
    const bool ok = App().InitMember();
    Sql("DROP FUNCTION ca_initmember(integer); ALTER FUNCTION ca_initmember_saved(integer) RENAME TO ca_initmember;");
    EXPECT_FALSE(ok);
    // The order counts: first the diagnostics of the failed call, then the message for the user.
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[0].caption, "진단 정보");
    EXPECT_TRUE(sink.boxes[0].text.contains("member table offline"));
    EXPECT_EQ(sink.boxes[1].text, QString::fromUtf8(kNotRegistered));
    EXPECT_EQ(App().m_nShareDefault, 15);

    // Not run at all (connection down): the same message.
    sink.clear();
    App().m_bConnected = false;
    EXPECT_FALSE(App().InitMember());
    // One box only: a call that is not run has no diagnostics to show.
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(kNotRegistered)});
}

TEST_F(Member, RefreshIntervalIsAtLeastOneSecond)
{
    // This first value comes through the real server function; the cases below replace its body.
    Sql("UPDATE server_settings SET value = 7 WHERE name = 'order_refresh_seconds'");
    App().LoadOrderRefreshTime();
    EXPECT_EQ(App().m_nOrderRefreshTime, 7);

    // Each body becomes the SQL of the replaced function. 0 and -3 are raised to 1, 12 passes
    // unchanged.
    struct Case { const char* body; int expected; } cases[] = {
        {"SELECT 0", 1},
        {"SELECT -3", 1},
        {"SELECT 1/0", 1}, // failing call: the executor answers 0
        {"SELECT 12", 12},
    };
    Sql("ALTER FUNCTION ca_getorderrefreshtime() RENAME TO ca_getorderrefreshtime_saved");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Sql(QStringLiteral("CREATE OR REPLACE FUNCTION ca_getorderrefreshtime() RETURNS integer "
                           "LANGUAGE sql VOLATILE AS $$ %1 $$").arg(c.body));
        // No case expects 5, so a load that leaves the old value alone fails.
        App().m_nOrderRefreshTime = 5;
        App().LoadOrderRefreshTime();
        // EXPECT lets the loop go on after a failure, so that the real function is restored below
        // in any case.
        EXPECT_EQ(App().m_nOrderRefreshTime, c.expected);
    }
    Sql("DROP FUNCTION ca_getorderrefreshtime(); "
        "ALTER FUNCTION ca_getorderrefreshtime_saved() RENAME TO ca_getorderrefreshtime");
}

TEST_F(Member, CostListsAppendInServerOrder)
{
    CPloverApp& app = App();
    app.m_nCompanyCode = 100;
    app.m_arrCostItems.clear();
    app.m_arrNewCostTypes.clear();
    app.LoadCostItems();
    // The row with sort_order 1 was inserted second and still comes first; the item of company 101
    // is not in the list.
    ASSERT_EQ(app.m_arrCostItems.size(), 2);
    EXPECT_EQ(app.m_arrCostItems[0].strName, "대기료");
    EXPECT_EQ(app.m_arrCostItems[1].strName, "주차비");
    EXPECT_GT(app.m_arrCostItems[0].nID, 0);
    // The second load adds the same two rows again, 2 + 2 = 4. A caller that wants a fresh list
    // has to clear it first.
    app.LoadCostItems(); // not emptied first
    ASSERT_EQ(app.m_arrCostItems.size(), 4);
    EXPECT_EQ(app.m_arrCostItems[2].nID, app.m_arrCostItems[0].nID);

    app.LoadNewCostTypes();
    ASSERT_EQ(app.m_arrNewCostTypes.size(), 1);
    EXPECT_EQ(app.m_arrNewCostTypes[0].strName, "야간");

    // A failing call leaves the list as it was.
    RecordingMessageSink sink;
    app.m_bConnected = false;
    app.LoadCostItems();
    EXPECT_EQ(app.m_arrCostItems.size(), 4);
}

TEST_F(Member, ExportLogStoresTheOperatorNameIntact)
{
    // The apostrophe would end an unescaped SQL text early; the name has to be stored with it.
    App().WriteCuFindLog(100, QStringLiteral("홍'길동"), 3, 120);
    EXPECT_EQ(Scalar("SELECT company_id || '|' || operator_name || '|' || kind || '|' || row_count "
                     "FROM customer_export_log ORDER BY log_id DESC LIMIT 1"),
              QStringLiteral("100|홍'길동|3|120"));
}

TEST_F(Member, DuplicateAddressNamesTheCustomerOfTheSameCompany)
{
    EXPECT_EQ(App().CheckCustomerDupAddr(100, QStringLiteral("서울 강남구 역삼동 1")), "김고객");
    EXPECT_EQ(App().CheckCustomerDupAddr(100, QStringLiteral("서울 중구 1")), ""); // other company's
    EXPECT_EQ(App().CheckCustomerDupAddr(100, QStringLiteral("없는 주소")), "");
    // Quotes stay part of the address searched for. Pasted unescaped into the SQL, this text would
    // make the condition true for each row and a name would come back.
    EXPECT_EQ(App().CheckCustomerDupAddr(100, QStringLiteral("' OR ''='")), "");
    RecordingMessageSink sink;
    App().m_bConnected = false;
    // A call that cannot run gives the same empty text as an address without a match, so the
    // caller cannot tell the two apart.
    EXPECT_EQ(App().CheckCustomerDupAddr(100, QStringLiteral("서울 강남구 역삼동 1")), "");
}

} // namespace
