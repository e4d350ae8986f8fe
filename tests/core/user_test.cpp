// Operators (load, save, clear) and customer rows.
#include "core/CDbStmt.h"
#include "core/CObjCustomer.h"
#include "core/CObjUser.h"
#include "core/CPloverApp.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

namespace {

// Checks how operators and customer rows travel between the database and their objects. A seed
// shared by the suite supplies companies and operators; the tests load, save and clear CObjUser
// against it and compare the object as well as the stored row. What a save may do depends on the
// acting operator, so the fixture fixes who that is before a test begins. The two plain object
// tests need no database. The customer test binds one object as a row buffer and copies it after
// each fetch.
class Users : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without an application object there is nothing to run the inserts on, so the suite stays
        // unseeded.
        if (!s_app)
            return;
        // Company 500 is its own parent and 501 is its branch, while 600 is a separate head
        // office; the permission test relies on that split. Operators are inserted with explicit
        // ids, which do not advance a PostgreSQL sequence, so setval moves it to 100 and the next
        // generated id is 101. That keeps new operators clear of 50, 51 and 60.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (500, 500, '본사'), (501, 500, '지사'), (600, 600, '남');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, tel, mobile, resident_no,
    address, bank, account_no, memo, hire_date, leave_date, col14, right_rider_admin,
    right_settlement, right_show_amount, right_edit_past_order, retired)
VALUES (50, 500, 'boss', crypt('secret12', gen_salt('bf')), '김관리', '02-1', '010-1', '800101-1',
    '서울 중구 세종대로 110', '국민', '123-45', repeat('메', 511), '2020-03-04 05:06:07', '2024-01-02 00:00:00',
    true, true, true, true, true, false),
  (60, 600, 'other', NULL, '남의직원', '', '', '', '', '', '', '', '2020-01-01', '2020-01-01',
    false, false, false, false, false, false);
-- The office's chief holds every right, so it may give each of them.
INSERT INTO operators (user_id, company_id, login_id, name, right_rider_admin, right_customer_admin,
    right_settlement, right_order_history, right_send_sms, right_show_count, right_show_amount,
    right_rider_info, right_excel, right_rider_charge, right_rider_count, right_edit_past_order)
VALUES (51, 500, 'chief', '최고', true, true, true, true, true, true, true, true, true, true, true, true);
SELECT setval('operators_user_id_seq', 100);
)SQL"));
        LogInAs(50); // the acting operator of every test
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Tests switch the acting id to 51 or 0 and drop the connected flag on the shared
        // application object. Both are set again here so that no test inherits them from the one
        // before.
        App().m_nUserID = 50;
        App().m_bConnected = true;
    }
};

TEST_F(Users, LoadReadsEveryColumn)
{
    CObjUser u;
    u.m_nUserID = 50;
    ASSERT_TRUE(u.Load(App()));
    EXPECT_EQ(u.m_nCompanyID, 500);
    EXPECT_EQ(u.m_strName, "김관리");
    EXPECT_EQ(u.m_strLoginID, "boss");
    EXPECT_EQ(u.m_strTel, "02-1");
    EXPECT_EQ(u.m_strMobile, "010-1");
    EXPECT_EQ(u.m_strResidentNo, "800101-1");
    EXPECT_EQ(u.m_strAddress, "서울 중구 세종대로 110");
    // Eight Hangul syllables, three spaces and three digits give 14 UTF-16 units. The same text
    // takes 30 bytes in UTF-8, so a byte count mistaken for a length would show.
    EXPECT_EQ(u.m_strAddress.size(), 14); // the length of what arrived
    EXPECT_EQ(u.m_strBank, "국민");
    EXPECT_EQ(u.m_strAccountNo, "123-45");
    // The longest memo that fits: 511 two-byte units and a two-byte terminator fill 1024 bytes
    // exactly. An off-by-one in the binding would cut the last character.
    EXPECT_EQ(u.m_strMemo.size(), 511);   // 1024-byte binding
    EXPECT_EQ(u.m_dtJoin, QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(u.m_dtRetire, QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    EXPECT_EQ(u.m_bCol14, 1);
    EXPECT_EQ(u.m_bRightRiderAdmin, 1);
    // The seed does not name this right or the Excel right for operator 50, so both zeros come
    // from the column defaults. Mixed ones and zeros make a shifted column visible.
    EXPECT_EQ(u.m_bRightCustomerAdmin, 0);
    EXPECT_EQ(u.m_bRightSettlement, 1);
    EXPECT_EQ(u.m_bRightShowAmount, 1);
    EXPECT_EQ(u.m_bRightExcel, 0);
    EXPECT_EQ(u.m_bRightEditPastOrder, 1);
    EXPECT_EQ(u.m_bRetired, 0);
}

TEST_F(Users, UnknownOperatorLeavesTheObjectAsItWas)
{
    // Id 4242 is not seeded. The name is set beforehand to prove that a load without a row returns
    // false before it touches any field, so a caller may keep using the object.
    CObjUser u;
    u.m_nUserID = 4242;
    u.m_strName = QStringLiteral("그대로");
    EXPECT_FALSE(u.Load(App()));
    EXPECT_EQ(u.m_strName, "그대로");
    EXPECT_EQ(u.m_nUserID, 4242);
}

TEST_F(Users, NewOperatorRoundTripsAndKeepsEveryRightInPlace)
{
    // Each right alone, so that a swapped pair of arguments shows.
    int CObjUser::*rights[] = {
        &CObjUser::m_bRightRiderAdmin, &CObjUser::m_bRightCustomerAdmin, &CObjUser::m_bRightSettlement,
        &CObjUser::m_bRightOrderHistory, &CObjUser::m_bRightSendSms, &CObjUser::m_bRightShowCount,
        &CObjUser::m_bRightShowAmount, &CObjUser::m_bRightRiderInfo, &CObjUser::m_bRightExcel,
        &CObjUser::m_bRightRiderCharge, &CObjUser::m_bRightRiderCount, &CObjUser::m_bRightEditPastOrder,
        &CObjUser::m_bCol14,
    };
    // Operator 50 lacks some rights, such as customer administration, and an actor needs a right
    // to hand it on. Operator 51 holds the twelve named ones, so a failing save here is not down
    // to the actor.
    LogInAs(51); // an administrator who holds every right
    App().m_nUserID = 51;
    int n = 0;
    for (int CObjUser::*right : rights) {
        SCOPED_TRACE(n);
        CObjUser u;
        u.m_nCompanyID = 501;
        // The apostrophe, and the quotes in the memo, would break a statement that pasted text in
        // without escaping it.
        u.m_strName = QStringLiteral("O'Neil 직원%1").arg(n);
        // The counter moves on here, after the name has used it, so both carry the same number:
        // the first pass saves staff0, the second staff1. Login ids have to differ because a
        // duplicate is refused.
        u.m_strLoginID = QStringLiteral("staff%1").arg(n++);
        u.m_strMemo = QStringLiteral("메모 '인용'");
        u.m_dtJoin = QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9));
        u.*right = 1;
        ASSERT_TRUE(u.Save(App()));
        // Save writes the generated id back into the object; the seed set the sequence to 100, so
        // a new id is at least 101. The reload below depends on it.
        ASSERT_GT(u.m_nUserID, 100);

        CObjUser back;
        back.m_nUserID = u.m_nUserID;
        ASSERT_TRUE(back.Load(App()));
        EXPECT_EQ(back.m_strName, u.m_strName);
        EXPECT_EQ(back.m_strMemo, u.m_strMemo);
        EXPECT_EQ(back.m_dtJoin, u.m_dtJoin);
        // Thirteen passes with thirteen comparisons each: only the flag set in this pass may come
        // back as 1. If two arguments were swapped, the wrong flag would be 1 and the right one 0.
        for (int CObjUser::*other : rights)
            EXPECT_EQ(back.*other, other == right ? 1 : 0);
    }
    // No password is stored for a saved operator.
    EXPECT_EQ(Scalar("SELECT count(*) FROM operators WHERE login_id LIKE 'staff%' AND password_hash IS NOT NULL"), "0");
}

// A nonzero id makes Save change the existing row instead of adding one. The object carries no
// password, so the stored hash has to survive the update; crypt with the old hash as salt returns
// that same hash only for the right password.
TEST_F(Users, UpdateKeepsTheIdAndThePassword)
{
    CObjUser u;
    u.m_nUserID = 50;
    ASSERT_TRUE(u.Load(App()));
    u.m_strTel = QStringLiteral("02-999");
    ASSERT_TRUE(u.Save(App()));
    EXPECT_EQ(u.m_nUserID, 50);
    EXPECT_EQ(Scalar("SELECT tel FROM operators WHERE user_id = 50"), "02-999");
    EXPECT_EQ(Scalar("SELECT password_hash = crypt('secret12', password_hash) FROM operators WHERE user_id = 50"), "1");
}

TEST_F(Users, DuplicateLoginIdIsRefusedWithItsMessage)
{
    RecordingMessageSink sink;
    CObjUser u;
    u.m_nCompanyID = 500;
    u.m_strLoginID = QStringLiteral("boss");
    EXPECT_FALSE(u.Save(App()));
    // The id stays 0 after a refusal, so the object still counts as new and can be saved again
    // under another login id.
    EXPECT_EQ(u.m_nUserID, 0);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "등록된 ID가 있습니다.");
    EXPECT_EQ(sink.boxes[0].caption, "중복오류");
    // The type also holds other message box bits, so the mask isolates the icon before the
    // comparison.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONERROR));
}

TEST_F(Users, FailedSaveIsNotASavedOperator)
{
    RecordingMessageSink sink;
    CObjUser u;
    u.m_nUserID = 0;
    u.m_nCompanyID = 500;
    u.m_strLoginID = QStringLiteral("lost");
    App().m_bConnected = false; // the call is not run: the executor answers 0
    // An answer of 0 must be read as failure and not as a new operator's id. No box is expected,
    // unlike for a duplicate login id.
    EXPECT_FALSE(u.Save(App()));
    EXPECT_EQ(u.m_nUserID, 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(Users, ActorMayOnlySaveStaffOfItsOwnHeadOffice)
{
    RecordingMessageSink sink;
    CObjUser u;
    u.m_nCompanyID = 600; // another head office
    u.m_strLoginID = QStringLiteral("intruder");
    EXPECT_FALSE(u.Save(App()));
    CObjUser theirs; // operator 60 as stored (reading it is refused too: session_test)
    theirs.m_nUserID = 60;
    theirs.m_strName = QStringLiteral("남의직원");
    // The object claims company 500 while the stored row belongs to 600. A check of the object's
    // company alone would let this save through, so the refusal has to rest on the stored row.
    theirs.m_nCompanyID = 500;
    EXPECT_FALSE(theirs.Save(App()));
    App().m_nUserID = 0; // nobody
    CObjUser mine;
    mine.m_nCompanyID = 500;
    EXPECT_FALSE(mine.Save(App()));
    // AND binds tighter than OR in SQL: this counts the login intruder in any company, plus rows
    // of company 600 other than the seeded operator 60. The next check shows that 60 was not moved
    // to company 500.
    EXPECT_EQ(Scalar("SELECT count(*) FROM operators WHERE login_id = 'intruder' OR company_id = 600 AND user_id <> 60"), "0");
    EXPECT_EQ(Scalar("SELECT company_id FROM operators WHERE user_id = 60"), "600");
}

TEST(UserObject, ClearResetsEveryRightAndText)
{
    CObjUser u(true);
    u.m_nUserID = 5;
    u.m_nCompanyID = 6;
    for (int* f : {&u.m_bRightRiderAdmin, &u.m_bRightCustomerAdmin, &u.m_bRightSettlement, &u.m_bRightOrderHistory,
                   &u.m_bRightSendSms, &u.m_bRightShowCount, &u.m_bRightShowAmount, &u.m_bRightRiderInfo,
                   &u.m_bRightExcel, &u.m_bRightRiderCharge, &u.m_bRightRiderCount, &u.m_bRightEditPastOrder,
                   &u.m_bCol14, &u.m_bRetired})
        *f = 1;
    u.m_strName = QStringLiteral("x");
    u.m_strMemo = QStringLiteral("y");
    u.m_dtJoin = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    // Clear sets the joining date to the current time. One second of slack keeps the comparison
    // from depending on the clock's resolution.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    u.Clear();
    EXPECT_EQ(u.m_nUserID, 0);
    EXPECT_EQ(u.m_nCompanyID, 0);
    for (int f : {u.m_bRightRiderAdmin, u.m_bRightCustomerAdmin, u.m_bRightSettlement, u.m_bRightOrderHistory,
                  u.m_bRightSendSms, u.m_bRightShowCount, u.m_bRightShowAmount, u.m_bRightRiderInfo,
                  u.m_bRightExcel, u.m_bRightRiderCharge, u.m_bRightRiderCount, u.m_bRightEditPastOrder,
                  u.m_bCol14, u.m_bRetired})
        EXPECT_EQ(f, 0);
    EXPECT_TRUE(u.m_strName.isEmpty());
    EXPECT_TRUE(u.m_strMemo.isEmpty());
    EXPECT_GE(u.m_dtJoin, before);
    EXPECT_TRUE(u.m_bBound); // still the same kind of object
}

TEST(CustomerObject, DefaultsAndCopies)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    CObjCustomer c;
    // The default price type is -1, which keeps an unset type apart from type 0.
    EXPECT_EQ(c.m_nPriceType, -1);
    EXPECT_EQ(c.m_nCustomerID, 0);
    EXPECT_FALSE(c.m_bBound);
    EXPECT_GE(c.m_dtFirstUse, before);
    EXPECT_GE(c.m_dtTime3, before);

    CObjCustomer bound(true);
    bound.m_strName = QStringLiteral("홍길동");
    bound.m_nPriceType = 3;
    bound.m_nCorporate = 1;
    bound.m_strWebPW = QStringLiteral("pw");
    CObjCustomer copy(bound);
    // The copy constructor takes the values but not the bound mode, so a copy is an independent
    // snapshot of a row buffer.
    EXPECT_FALSE(copy.m_bBound);
    EXPECT_EQ(copy.m_strName, "홍길동");
    EXPECT_EQ(copy.m_nPriceType, 3);
    EXPECT_EQ(copy.m_nCorporate, 1);
    EXPECT_EQ(copy.m_strWebPW, "pw");
    // Changes the copy's first character only; the original keeps its name, so the two share no
    // text that can be written through.
    copy.m_strName[0] = QChar(u'김');
    EXPECT_EQ(bound.m_strName, "홍길동");
    bound = copy;
    EXPECT_TRUE(bound.m_bBound); // an assignment keeps the target's mode
    EXPECT_EQ(bound.m_strName, "김길동");
}

TEST_F(Users, CustomerSearchRowFillsTheFieldsPerRow)
{
    // A search of the autocomplete's row shape over the customers table.
    Sql(QString::fromUtf8(R"SQL(
INSERT INTO customers (customer_id, company_id, name, tel, col4, base_dong, col6, address, corporate,
    done_count, col10, mileage, col12, first_use, last_use, order_memo, col16, col17, col19, col20,
    col21, memo, biz_name, col24, pos_x, pos_y, no_baecha_happycall, dept, manager, col30, pay_kind,
    place_no1, place_no2, col34, col35, col36, manager_tel, tel2, col39, car_kind, col41, price_type,
    col43, col44)
VALUES (1, 500, '첫고객', '02-1', 'c4', '역삼동', 'c6', '서울 강남구', 1, -1, 10, 11, true,
    '2024-02-03 10:11:12', '2024-05-06 13:14:15', '오더메모', 'c16', 17, 19, true, 'c21', '메모', '거래처',
    24, 300000, 550000, true, '부서', '담당', 'c30', 2, 12, 34, 34, 35, 36, '010-9', '02-2', 39, 40, 41,
    3, 'c43', 'c44'),
  (2, 500, '둘째', '', '', '', '', '', 0, 0, 0, 0, false, '2023-01-01', '2023-01-01', '', '', 0, 0, false,
    '', '', '', 0, 0, 0, false, '', '', '', 0, 0, 0, 0, 0, 0, '', '', 0, 0, 0, -1, '', '');
CREATE FUNCTION t_customer_rows(p_company integer) RETURNS TABLE (
    a1 integer, a2 text, a3 text, a4 text, a5 text, a6 text, a7 text, a8 smallint, a9 smallint,
    a10 integer, a11 integer, a12 boolean, a13 timestamp, a14 timestamp, a15 text, a16 text,
    a17 smallint, a18 integer, a19 smallint, a20 boolean, a21 text, a22 text, a23 text, a24 integer,
    a25 integer, a26 integer, a27 boolean, a28 text, a29 text, a30 text, a31 integer, a32 integer,
    a33 integer, a34 integer, a35 integer, a36 integer, a37 text, a38 text, a39 integer, a40 integer,
    a41 integer, a42 integer, a43 text, a44 text)
LANGUAGE sql AS $$
  SELECT customer_id, name::text, tel::text, col4::text, base_dong::text, col6::text, address::text,
    corporate, done_count, col10, mileage, col12, first_use, last_use, order_memo::text, col16::text,
    col17, col18, col19, col20, col21::text, memo::text, biz_name::text, col24, pos_x, pos_y,
    no_baecha_happycall, dept::text, manager::text, col30::text, pay_kind, place_no1, place_no2,
    col34, col35, col36, manager_tel::text, tel2::text, col39, car_kind, col41, price_type,
    col43::text, col44::text
  FROM customers WHERE company_id = p_company ORDER BY customer_id $$;
ALTER FUNCTION t_customer_rows(integer) SECURITY DEFINER; -- as the server's procedures run
)SQL"));
    // The bound object is the buffer that each fetch writes into. It and the times are declared
    // before the statement, so they are destroyed after it and outlive the bindings that refer to
    // them.
    CObjCustomer row(true);
    CObjCustomer::RowTimes times;
    CDbStmt st(App());
    row.BindSearchRow(st, times);
    // Binding goes by position, so this count has to match the 44 columns the function returns, in
    // the same order.
    EXPECT_EQ(st.BoundColumns(), 44);
    ASSERT_EQ(App().Exec(st, CDbCall("t_customer_rows (%d)", 500)), 0);
    std::vector<CObjCustomer> got;
    while (st.Fetch()) {
        // Dates arrive in the separate times structure and must be moved into the object before it
        // is copied; otherwise the copy would carry dates that do not belong to its row.
        row.TakeRowTimes(times);
        got.emplace_back(row);
    }
    ASSERT_EQ(got.size(), 2u);
    const CObjCustomer& c = got[0];
    EXPECT_FALSE(c.m_bBound);
    EXPECT_EQ(c.m_nCustomerID, 1);
    EXPECT_EQ(c.m_strName, "첫고객");
    EXPECT_EQ(c.m_strTel, "02-1");
    EXPECT_EQ(c.m_strCol4, "c4");
    EXPECT_EQ(c.m_strBaseDong, "역삼동");
    EXPECT_EQ(c.m_strCol6, "c6");
    EXPECT_EQ(c.m_strAddress, "서울 강남구");
    EXPECT_EQ(c.m_nCorporate, 1);
    // The stored -1 is 0xFFFF in 16 bits. Only those two bytes are filled, so the wider field
    // reads 65535 and not -1.
    EXPECT_EQ(c.m_nDoneCount, 0xFFFF); // a 16-bit column: low half only
    EXPECT_EQ(c.m_nCol10, 10);
    EXPECT_EQ(c.m_nMileage, 11);
    EXPECT_TRUE(c.m_bCol12);
    // The time of day is dropped: 10:11:12 in the row becomes midnight of the same date.
    EXPECT_EQ(c.m_dtFirstUse, QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
    EXPECT_EQ(c.m_dtLastUse, QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    EXPECT_EQ(c.m_strOrderMemo, "오더메모");
    EXPECT_EQ(c.m_strCol16, "c16");
    EXPECT_EQ(c.m_nCol17, 17);
    EXPECT_EQ(c.m_nCol19, 19);
    EXPECT_TRUE(c.m_bCol20);
    EXPECT_EQ(c.m_strCol21, "c21");
    EXPECT_EQ(c.m_strMemo, "메모");
    EXPECT_EQ(c.m_strBizName, "거래처");
    EXPECT_EQ(c.m_nCol24, 24);
    EXPECT_EQ(c.m_nPosX, 300000);
    EXPECT_EQ(c.m_nPosY, 550000);
    EXPECT_TRUE(c.m_bNoBaechaHappyCall);
    EXPECT_EQ(c.m_strDept, "부서");
    EXPECT_EQ(c.m_strManager, "담당");
    EXPECT_EQ(c.m_strCol30, "c30");
    EXPECT_EQ(c.m_nPayKind, 2);
    EXPECT_EQ(c.m_nPlaceNo1, 12);
    EXPECT_EQ(c.m_nPlaceNo2, 34);
    EXPECT_EQ(c.m_nCol34 + c.m_nCol35 + c.m_nCol36, 34 + 35 + 36);
    EXPECT_EQ(c.m_nCol36, 36);
    EXPECT_EQ(c.m_strManagerTel, "010-9");
    EXPECT_EQ(c.m_strTel2, "02-2");
    EXPECT_EQ(c.m_nCol39, 39);
    EXPECT_EQ(c.m_nCol40, 40);
    EXPECT_EQ(c.m_nCol41, 41);
    EXPECT_EQ(c.m_nPriceType, 3);
    EXPECT_EQ(c.m_strCol43, "c43");
    EXPECT_EQ(c.m_strCol44, "c44");
    // The second row does not keep the first row's values.
    EXPECT_EQ(got[1].m_strName, "둘째");
    // The first row filled this buffer with text, so an empty value in the second has to clear it.
    EXPECT_TRUE(got[1].m_strMemo.isEmpty());
    EXPECT_EQ(got[1].m_nPriceType, -1);
    EXPECT_FALSE(got[1].m_bCol20);
}

} // namespace
