// Rider objects: the master record load, copies of the cached record, the
// rider's order list.
#include "core/CObjRider.h"
#include "core/CObjRiderDetail.h"
#include "core/CObjRiderOrder.h"
#include "core/CPloverApp.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <variant>

namespace {

using D = CObjRiderDetail;
// Each result column of the master record: the table column it comes from
// and the field it must reach.
struct Col {
    // Used as the column name in the UPDATE and as the trace text when a check fails.
    const char* column;
    // The type of the member pointer decides which kind of value is written to the column and how
    // the loaded field is compared.
    std::variant<int D::*, bool D::*, QString D::*, QDateTime D::*> field;
};
// The position in this table, counted from 1, determines the test value of a column. Set-up and
// check both walk the table in this order, so a new entry shifts both sides alike. rider_id must
// stay first, because both loops recognise it by position 1.
const Col kColumns[] = {
    {"rider_id", &D::m_nRiderID}, {"name", &D::m_strName}, {"rider_no", &D::m_nRiderNo},
    {"pda_phone", &D::m_strPdaPhone}, {"mobile", &D::m_strMobile}, {"tel", &D::m_strTel},
    {"balance", &D::m_nBalance}, {"server_flag", &D::m_bServer}, {"day_fee", &D::m_bDayFee},
    {"limited", &D::m_bLimit}, {"start_place", &D::m_strStartPlace}, {"post", &D::m_strPost},
    {"address1", &D::m_strAddress1}, {"address2", &D::m_strAddress2}, {"resident_no", &D::m_strResidentNo},
    {"hire_date", &D::m_dtJoin}, {"leave_date", &D::m_dtRetire}, {"license_no", &D::m_strLicenseNo},
    {"policy_no", &D::m_strPolicyNo}, {"memo", &D::m_strMemo}, {"retired", &D::m_bRetired},
    {"prepaid", &D::m_bPrepaid}, {"sms_baecha", &D::m_bSmsBaecha}, {"virtual_account", &D::m_strVirtualAccount},
    {"insurance", &D::m_bInsurance}, {"insurance_kind", &D::m_nInsuranceKind},
    {"insurance_memo", &D::m_strInsuranceMemo}, {"insurance_join", &D::m_dtInsuranceJoin},
    {"insurance_end", &D::m_dtInsuranceEnd}, {"company_id", &D::m_nCompanyID}, {"car_type", &D::m_nCarType},
    {"rider_group_id", &D::m_nRiderGroupID}, {"pay_kind", &D::m_nPayKind}, {"withdraw_day", &D::m_nWithdrawDay},
    {"pay_amount", &D::m_nPayAmount}, {"extra_deduct", &D::m_nExtraDeduct}, {"day_deduct", &D::m_nDayDeduct},
    {"base_charge", &D::m_nBaseCharge}, {"own_cash_rate", &D::m_nOwnCashRate},
    {"other_cash_rate", &D::m_nOtherCashRate}, {"own_cash_won", &D::m_bOwnCashWon},
    {"other_cash_won", &D::m_bOtherCashWon}, {"own_truck_cash_rate", &D::m_nOwnTruckCashRate},
    {"other_truck_cash_rate", &D::m_nOtherTruckCashRate}, {"own_truck_cash_won", &D::m_bOwnTruckCashWon},
    {"other_truck_cash_won", &D::m_bOtherTruckCashWon}, {"own_delay_minutes", &D::m_nOwnDelayMinutes},
    {"own_delay_count", &D::m_nOwnDelayCount}, {"share_delay_minutes", &D::m_nShareDelayMinutes},
    {"share_delay_count", &D::m_nShareDelayCount}, {"view_range", &D::m_nViewRange},
    {"account_no", &D::m_strAccountNo}, {"account_holder", &D::m_strAccountHolder},
    {"bank_code", &D::m_nBankCode}, {"own_credit_rate", &D::m_nOwnCreditRate},
    {"other_credit_rate", &D::m_nOtherCreditRate}, {"own_credit_won", &D::m_bOwnCreditWon},
    {"other_credit_won", &D::m_bOtherCreditWon}, {"own_truck_credit_rate", &D::m_nOwnTruckCreditRate},
    {"other_truck_credit_rate", &D::m_nOtherTruckCreditRate}, {"own_truck_credit_won", &D::m_bOwnTruckCreditWon},
    {"other_truck_credit_won", &D::m_bOtherTruckCreditWon}, {"baecha_group_id", &D::m_nBaechaGroupID},
    {"pda_block", &D::m_bPdaBlock}, {"refuse_cancel_sms", &D::m_bRefuseCancelSms},
    {"share_block", &D::m_bShareBlock}, {"own_transfer_cash_rate", &D::m_nOwnTransferCashRate},
    {"own_transfer_cash_won", &D::m_bOwnTransferCashWon}, {"own_transfer_credit_rate", &D::m_nOwnTransferCreditRate},
    {"own_transfer_credit_won", &D::m_bOwnTransferCreditWon}, {"insurance_side", &D::m_nInsuranceSide},
    {"own_subway_cash_rate", &D::m_nOwnSubwayCashRate}, {"other_subway_cash_rate", &D::m_nOtherSubwayCashRate},
    {"own_subway_cash_won", &D::m_bOwnSubwayCashWon}, {"other_subway_cash_won", &D::m_bOtherSubwayCashWon},
    {"own_subway_credit_rate", &D::m_nOwnSubwayCreditRate},
    {"other_subway_credit_rate", &D::m_nOtherSubwayCreditRate},
    {"own_subway_credit_won", &D::m_bOwnSubwayCreditWon}, {"other_subway_credit_won", &D::m_bOtherSubwayCreditWon},
    {"car_no", &D::m_strCarNo}, {"card_registered", &D::m_bCardRegistered}, {"own_calls_only", &D::m_bOwnCallsOnly},
    {"own_order_limit", &D::m_nOwnOrderLimit}, {"share_order_limit", &D::m_nShareOrderLimit},
    {"own_order_block", &D::m_bOwnOrderBlock}, {"instant_withdraw", &D::m_bInstantWithdraw},
    {"rider_grade", &D::m_nRiderGrade}, {"save_customer_pos", &D::m_bSaveCustomerPos},
    {"start_sign_check", &D::m_bStartSignCheck}, {"dest_sign_check", &D::m_bDestSignCheck},
    {"car_ton", &D::m_nCarTon}, {"car_body", &D::m_nCarBody}, {"fee_per_order", &D::m_bFeePerOrder},
};
// 32-bit flags filled from bit columns.
const char* const kIntFlags[] = {"server_flag", "day_fee", "limited", "retired", "prepaid", "sms_baecha",
                                 "insurance", "pda_block", "refuse_cancel_sms", "share_block"};

// Compares the text, since equal literals need not share an address. An int field named here is
// written as a boolean and expected back as 0 or 1; an int field not named here holds a number.
bool IsIntFlag(const char* c)
{
    for (const char* f : kIntFlags)
        if (qstrcmp(f, c) == 0)
            return true;
    return false;
}

// The suite prepares one rider, number 70 of company 700, before its first test. The tests then
// load that row through CObjRiderDetail::Load.
class Riders : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without an application object from the base set-up there is nothing to prepare, so no
        // SQL is run.
        if (!s_app)
            return;
        Sql("INSERT INTO companies (company_id, parent_code, name) VALUES (700, 700, '회사');"
            "INSERT INTO riders (rider_id, company_id, name) VALUES (70, 700, '기사');");
        // Every column a value of its own: numbers 1000 + position, texts
        // "T<position>", flags alternating, dates a day apart.
        QStringList sets;
        int k = 0;
        for (const Col& c : kColumns) {
            ++k;
            // These three keep fixed values: rider_id is the key in the WHERE clause, company_id
            // ties the rider to company 700, and car_type is set to 3 in the UPDATE itself. k has
            // already been raised, so skipping them does not move the later positions.
            if (k == 1 || qstrcmp(c.column, "company_id") == 0 || qstrcmp(c.column, "car_type") == 0)
                continue;
            // Worked values: name is at position 2 and becomes 'T2', rider_no at 3 becomes 1003,
            // server_flag at 8 becomes false, and hire_date at 16 becomes 2020-01-17 01:00. Flags
            // held in int fields must be caught before the last branch, which would write a number
            // into a bit column.
            QString v;
            if (std::holds_alternative<QString D::*>(c.field))
                v = QStringLiteral("'T%1'").arg(k);
            else if (std::holds_alternative<QDateTime D::*>(c.field))
                v = QStringLiteral("'2020-01-01'::timestamp + interval '%1 days 1 hour'").arg(k);
            else if (std::holds_alternative<bool D::*>(c.field) || IsIntFlag(c.column))
                v = k % 2 ? QStringLiteral("true") : QStringLiteral("false");
            else
                v = QString::number(1000 + k);
            sets << QStringLiteral("%1 = %2").arg(QString::fromLatin1(c.column), v);
        }
        // All generated assignments go into one UPDATE of the single row, so the table above is
        // the only place to list a column.
        Sql(QStringLiteral("UPDATE riders SET car_type = 3, %1 WHERE rider_id = 70").arg(sets.join(", ")));
        LogInToCompany(700); // an operator of the rider's company
    }
};

// Repeats the counting of the set-up and derives the expected value from the position. As numbers,
// texts and dates are different for each column, a value that lands in the wrong field of its kind
// is reported under the column's name.
TEST_F(Riders, MasterRecordFillsEveryFieldFromItsColumn)
{
    CObjRiderDetail r;
    // Load takes the rider to fetch from the object itself, so the number has to be set first.
    r.m_nRiderID = 70;
    ASSERT_TRUE(r.Load(App()));
    int k = 0;
    for (const Col& c : kColumns) {
        ++k;
        SCOPED_TRACE(c.column);
        // The three fixed columns are tested before the general branches, as their values do not
        // follow the position.
        if (k == 1) {
            EXPECT_EQ(r.m_nRiderID, 70);
        } else if (qstrcmp(c.column, "company_id") == 0) {
            EXPECT_EQ(r.m_nCompanyID, 700);
        } else if (qstrcmp(c.column, "car_type") == 0) {
            EXPECT_EQ(r.m_nCarType, 3);
        } else if (auto s = std::get_if<QString D::*>(&c.field)) {
            // s points to a member pointer, so r.**s first dereferences s and then picks that
            // member of r.
            EXPECT_EQ(r.**s, QStringLiteral("T%1").arg(k));
        } else if (auto d = std::get_if<QDateTime D::*>(&c.field)) {
            // The one-hour part shows that the time of day arrives too, not just the date.
            EXPECT_EQ(r.**d, QDateTime(QDate(2020, 1, 1).addDays(k), QTime(1, 0)));
        } else if (auto b = std::get_if<bool D::*>(&c.field)) {
            EXPECT_EQ(r.**b, k % 2 == 1);
        } else {
            const int v = r.*std::get<int D::*>(c.field);
            // balance at position 7 must read 1007, while server_flag at position 8 must read 0.
            EXPECT_EQ(v, IsIntFlag(c.column) ? k % 2 : 1000 + k);
        }
    }
    // Fields only the rider list fills.
    EXPECT_EQ(r.m_nPrevBalance, 0);
    EXPECT_EQ(r.m_nListFlag, 0);
    // This date is the zero point of OLE automation dates. The constructor sets it, and the load
    // leaves it alone.
    EXPECT_EQ(r.m_dtInsurancePaid, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST_F(Riders, AccountNumberArrivesWithinItsBinding)
{
    // Nineteen two-byte characters plus a terminator take exactly 40 bytes. One character less of
    // room would cut off the last digit.
    Sql("UPDATE riders SET account_no = '1234567890123456789' WHERE rider_id = 70");
    CObjRiderDetail r;
    r.m_nRiderID = 70;
    ASSERT_TRUE(r.Load(App()));
    EXPECT_EQ(r.m_strAccountNo, "1234567890123456789"); // 19 characters: the 40-byte binding's most
}

// A failed Load must leave the object as it was, both when the rider does not exist and when there
// is no connection.
TEST_F(Riders, UnknownRiderLeavesTheDatesOfConstruction)
{
    CObjRiderDetail r;
    r.m_nRiderID = 99999;
    r.m_strName = QStringLiteral("그대로");
    // Taken from the object and not from the clock, so the comparisons can be exact.
    // m_dtInsuranceEnd is checked against it as well, because construction gives both fields the
    // same moment.
    const QDateTime join = r.m_dtJoin;
    EXPECT_FALSE(r.Load(App()));
    EXPECT_EQ(r.m_dtJoin, join);
    EXPECT_EQ(r.m_dtInsuranceEnd, join);
    EXPECT_EQ(r.m_strName, "그대로");

    RecordingMessageSink sink;
    App().m_bConnected = false;
    // Rider 70 does exist, so this failure can only come from the missing connection.
    r.m_nRiderID = 70;
    EXPECT_FALSE(r.Load(App()));
    EXPECT_EQ(r.m_strName, "그대로");
}

TEST(RiderDetail, Defaults)
{
    // One second of slack, so that rounding of the clock cannot make a freshly built date look
    // older than this mark.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    CObjRiderDetail r;
    EXPECT_EQ(r.m_bBound, 0);
    EXPECT_TRUE(r.m_bStartSignCheck);
    EXPECT_TRUE(r.m_bDestSignCheck);
    EXPECT_FALSE(r.m_bFeePerOrder);
    EXPECT_GE(r.m_dtJoin, before);
    EXPECT_GE(r.m_dtRetire, before);
    EXPECT_TRUE(r.m_dtInsurancePaid.isValid());
    // Unlike the join and retire dates, this one starts at a fixed day and not at the current
    // time.
    EXPECT_EQ(r.m_dtInsurancePaid.date(), QDate(1899, 12, 30));
    EXPECT_EQ(CObjRiderDetail(true).m_bBound, 1);
}

// Compares three ways of copying. The copy constructor takes the order count and m_dtDayBefore,
// CopyValues takes neither, and CopyFrom takes the count but not the date. None of them touches
// the target's order list.
TEST(Rider, CopiesNeverTakeTheOrderList)
{
    auto* order = reinterpret_cast<CObjSmplOrder*>(quintptr(0x1000)); // never dereferenced
    CObjRider a;
    EXPECT_EQ(a.m_bKindFlag, 1);
    EXPECT_EQ(a.m_bKindFlag2, 1);
    EXPECT_TRUE(a.m_listOrder.isEmpty());
    a.m_nRiderID = 3;
    a.m_strName = QStringLiteral("김기사");
    a.m_nOrderCount = 4;
    a.m_nPosX = 1;
    a.m_dtDayBefore = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    a.m_listOrder.append(order);

    CObjRider copy(a);
    EXPECT_EQ(copy.m_nRiderID, 3);
    EXPECT_EQ(copy.m_strName, "김기사");
    EXPECT_EQ(copy.m_nOrderCount, 4);
    EXPECT_EQ(copy.m_dtDayBefore, a.m_dtDayBefore); // the copy constructor takes it
    EXPECT_TRUE(copy.m_listOrder.isEmpty());

    // The target starts with a count, a date and a list entry of its own, so each check below can
    // tell a kept value from a copied one.
    CObjRider cached;
    cached.m_nOrderCount = 9;
    cached.m_dtDayBefore = QDateTime(QDate(2025, 5, 5), QTime(0, 0));
    cached.m_listOrder.append(order);
    cached.CopyValues(a);
    EXPECT_EQ(cached.m_strName, "김기사");
    EXPECT_EQ(cached.m_nOrderCount, 9);                                 // CopyValues keeps it
    EXPECT_EQ(cached.m_dtDayBefore, QDateTime(QDate(2025, 5, 5), QTime(0, 0)));
    // The size is still 1: the source's entry was not added, and the target's own entry was not
    // dropped.
    EXPECT_EQ(cached.m_listOrder.size(), 1);
    cached.CopyFrom(a);
    EXPECT_EQ(cached.m_nOrderCount, 4);                                 // CopyFrom overwrites it
    EXPECT_EQ(cached.m_dtDayBefore, QDateTime(QDate(2025, 5, 5), QTime(0, 0)));
    EXPECT_EQ(cached.m_listOrder.size(), 1);
    // The entries are a made-up address. Emptying both lists here means that no destructor can
    // come across it.
    cached.m_listOrder.clear();
    a.m_listOrder.clear();
}

// "I" appears only when both flags are 0, and "G" only when m_nPosX is above zero. With both marks
// "I" comes first: flags 0 and 0 with 300000 give "IG기사A". A negative position such as -5 counts
// as none.
TEST(Rider, NameMarks)
{
    struct Case { int flag1, flag2, posX; const char* shown; } cases[] = {
        {1, 1, 0, "기사A"}, {0, 1, 0, "기사A"}, {1, 0, 0, "기사A"}, {0, 0, 0, "I기사A"},
        {1, 1, 1, "G기사A"}, {0, 0, 300000, "IG기사A"}, {1, 1, -5, "기사A"},
    };
    for (const Case& c : cases) {
        CObjRider r;
        r.m_strName = QStringLiteral("기사A");
        r.m_bKindFlag = c.flag1;
        r.m_bKindFlag2 = c.flag2;
        r.m_nPosX = c.posX;
        EXPECT_EQ(r.MarkedName(), QString::fromUtf8(c.shown)) << c.flag1 << c.flag2 << c.posX;
    }
    // Both flags start at 1, so the empty name stays empty instead of turning into "I".
    EXPECT_EQ(CObjRider().MarkedName(), ""); // a default rider carries no mark
}

// The order members a rider's order list copies.
struct FakeOrder {
    // CObjRiderOrder's constructor accepts this local type and reads its members by name. A member
    // renamed here, or newly read there, must be matched on the other side or the test does not
    // compile.
    int m_nOrderID = 11, m_nRiderID = 3, m_nTotalFare = 15000, m_nState = 4, m_nStateDetail = 0;
    int m_nCompanyID = 200, m_bOtherCompany = 1;
    QString m_strStartPlace = QStringLiteral("역삼동"), m_strDestPlace = QStringLiteral("시청");
    QString m_strStartGuide = QStringLiteral("1층"), m_strDestGuide = QStringLiteral("정문");
    QString m_strStartPhone = QStringLiteral("02-1"), m_strDestPhone = QStringLiteral("02-2");
    // Only the assignment time is set. Pickup and completion stay null, like an order that has not
    // got that far.
    QDateTime m_dtBaecha = QDateTime(QDate(2026, 1, 1), QTime(9, 0)), m_dtPickup, m_dtComplete;
    QDateTime m_dtReceive = QDateTime(QDate(2026, 1, 1), QTime(8, 50));
};

TEST(RiderOrder, MadeFromAnOrderHoldsExactlyThatOrder)
{
    FakeOrder o;
    CObjRiderOrder list(o);
    // Must be an ASSERT: the next line indexes entry 0 and may not run on an empty list.
    ASSERT_EQ(list.m_arrOrder.size(), 1);
    CObjDetectRiderOrder* e = list.m_arrOrder[0];
    EXPECT_EQ(e->m_nOrderID, 11);
    EXPECT_EQ(e->m_nRiderID, 3);
    EXPECT_EQ(e->m_nTotalFare, 15000);
    EXPECT_EQ(e->m_nState, 4);
    EXPECT_EQ(e->m_nCompanyID, 200);
    EXPECT_EQ(e->m_bOtherCompany, 1);
    EXPECT_EQ(e->m_strStartPlace, "역삼동");
    EXPECT_EQ(e->m_strDestGuide, "정문");
    EXPECT_EQ(e->m_strDestPhone, "02-2");
    EXPECT_EQ(e->m_dtBaecha, o.m_dtBaecha);
    EXPECT_EQ(e->m_dtReceive, o.m_dtReceive);
    // A null time has to stay null in the copy and not be replaced by some default date.
    EXPECT_FALSE(e->m_dtPickup.isValid());
    delete e; // the owner of the list deletes its entries
    // Removes the pointer that was just deleted, so that the list holds nothing stale when it is
    // destroyed.
    list.m_arrOrder.clear();
}

} // namespace
