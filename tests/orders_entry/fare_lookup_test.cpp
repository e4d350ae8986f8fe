// The server's fare lookups against fares computed here from the same tables.
#include "FareFixture.h"

#include "core/CDbCall.h"
#include "core/CDbStmt.h"

#include <sqlext.h>

using namespace fare;

namespace {

// Sends fare lookups to the server and compares the row that comes back with fares the fixture
// works out from the same tables. A Lookup holds one order's inputs: PriceCall turns it into the
// call, Run fetches the answer into a Fare, and Expected or ExpectedParts gives the figures to
// match. Some fixed amounts are checked too, so that an error shared by both sides does not pass.
// The last test expects a refusal in place of a row.
class FareLookup : public FareTest {
protected:
    // Runs a lookup as the order window sends it; false when the call failed
    // or gave no row.
    bool Run(const CDbCall& call, Fare& f)
    {
        CDbStmt st(App());
        // Columns are bound by position, so this is the order of the row. Fetch fills them, so a
        // lookup without a row leaves the caller's values alone.
        st.BindInt(&f.basic).BindInt(&f.surcharge).BindInt(&f.discountFlag).BindInt(&f.discount);
        const short rc = App().Exec(st, call);
        // Both success codes count, since a server message alone turns SQL_SUCCESS into
        // SQL_SUCCESS_WITH_INFO. The && keeps Fetch from running on a statement whose call failed.
        const bool row = (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) && st.Fetch();
        st.Close();
        return row;
    }
    static CDbCall PriceCall(const Lookup& l)
    {
        // The sixteen arguments go by position, with the fare type ahead of the vehicle. Two are
        // not taken from the Lookup: the thirteenth is a constant 0 and the last an empty text.
        return CDbCall("ca_GetSearchPrice (%d, %d, %d, %d, '%s','%s',%d,%d,'%s',%d, %d, '%s',%d,'%s','%s', '%s')",
                       l.company, l.customer, l.type, l.car, l.start, l.dest, l.km, l.trip, l.via, l.express, l.kind,
                       l.time, 0, l.startSido, l.destSido, QString());
    }
};

// The day constants end in a space so that a time can be appended: kWed + "9:5:0" gives
// "2026-12-16 9:5:0". The times in these tests are not zero-padded.
const QString kWed = QStringLiteral("2026-12-16 ");
const QString kSat = QStringLiteral("2026-12-12 ");
const QString kSun = QStringLiteral("2026-12-13 ");

Lookup L(int company, int customer, int type, int car, const char* start, const char* dest, int km, int trip,
         const char* via, int express, int kind, const QString& time, const char* sido1 = "", const char* sido2 = "")
{
    return {company, customer, type, car, QString::fromUtf8(start), QString::fromUtf8(dest), km, trip,
            QString::fromUtf8(via), express, kind, time, QString::fromUtf8(sido1), QString::fromUtf8(sido2)};
}

// Each case goes to the server as it stands, and all four amounts must agree with Expected. The
// checks after the loop pick cases by index (5, 8, 17 and 31), so a new case belongs at the end of
// the table, or those indexes have to move with it.
TEST_F(FareLookup, ServerFareEqualsTheFareOfTheTables)
{
    const Lookup cases[] = {
        // dong names: vehicles, direction, business client, distance fall-back
        L(kHead, kPlainCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 0, kWed + "12:0:0"),
        L(kHead, kPlainCustomer, 0, 1, "역삼동", "서교동", 3, 0, "", 0, 2, kWed + "23:30:0"),
        L(kHead, kPlainCustomer, 0, 5, "역삼동", "서교동", 3, 0, "", 0, 0, kWed + "9:5:0"),
        L(kHead, kPlainCustomer, 0, 4, "서교동", "역삼동", 9, 0, "", 0, 0, kWed + "12:0:0"),
        L(kHead, kPlainCustomer, 0, 8, "서교동", "역삼동", 9, 0, "", 0, 0, kWed + "12:0:0"),
        L(kHead, kBizCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 0, kWed + "12:0:0"),
        L(kHead, kBizCustomer, 0, 1, "역삼동", "서교동", 3, 0, "", 0, 0, kWed + "12:0:0"),
        L(kHead, kBizCustomer, 0, 0, "서교동", "역삼동", 3, 0, "", 0, 0, kWed + "12:0:0"),
        L(kHead, kPlainCustomer, 0, 0, "명동", "역삼동", 31, 0, "", 0, 0, kWed + "12:0:0", "서울", "경기"),
        L(kHead, kPlainCustomer, 0, 0, "명동", "역삼동", 31, 0, "", 0, 0, kWed + "12:0:0", "경기", "서울"),
        L(kHead, kPlainCustomer, 0, 0, "명동", "역삼동", 20, 0, "", 0, 0, kWed + "12:0:0", "서울", "경기"),
        L(kHead, kPlainCustomer, 0, 0, "명동", "역삼동", 0, 0, "", 0, 0, kWed + "12:0:0"),
        L(kHead, kPlainCustomer, 0, 0, "명동", "역삼동", 6, 0, "", 0, 0, kWed + "12:0:0", "서울", "서울"),
        // surcharge kinds against the order's time and day, trip options
        L(kHead, kPlainCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 1, kWed + "8:0:0"),
        L(kHead, kPlainCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 1, kWed + "3:0:0"),
        L(kHead, kPlainCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 2, kWed + "3:0:0"),
        L(kHead, kPlainCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 2, kWed + "12:0:0"),
        L(kHead, kPlainCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 4, kSun + "23:30:0"),
        L(kHead, kPlainCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 5, kSat + "10:0:0"),
        L(kHead, kPlainCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 5, kWed + "10:0:0"),
        L(kHead, kPlainCustomer, 0, 2, "역삼동", "서교동", 3, 1, "시청/명동/", 1, 0, kWed + "12:0:0"),
        // discounts: percentage, amount, a customer of another head office
        L(kHead, kPercentCustomer, 0, 3, "역삼동", "서교동", 3, 1, "", 0, 4, kSun + "23:30:0"),
        L(kHead, kAmountCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 0, kWed + "12:0:0"),
        L(kHead, kForeignCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 0, kWed + "12:0:0"),
        // company 0 is the session's company
        L(0, kPercentCustomer, 0, 0, "역삼동", "서교동", 3, 0, "", 0, 0, kWed + "12:0:0"),
        // dong ids and fare types
        L(kTypeBranch, kPlainCustomer, 3, 3, "101", "102", 3, 0, "", 0, 0, kWed + "12:0:0"),
        L(kTypeBranch, kPlainCustomer, 4, 0, "101", "102", 3, 0, "", 0, 3, kWed + "21:0:0"),
        L(kTypeBranch, kPlainCustomer, 4, 1, "101", "102", 7, 0, "", 0, 0, kWed + "12:0:0"),
        L(kTypeBranch, kPlainCustomer, 9, 0, "101", "102", 2, 0, "", 0, 0, kWed + "12:0:0"),
        L(kTypeBranch, kBizCustomer, 4, 0, "101", "102", 3, 1, "", 1, 5, kSun + "12:0:0"),
        L(kTypeBranch, kAmountCustomer, 3, 0, "역삼동", "서교동", 5, 0, "", 0, 0, kWed + "12:0:0"),
        L(kTypeBranch, kPlainCustomer, 3, 0, "1168064000", "1144066000", 9, 0, "", 0, 0, kWed + "12:0:0"),
        // beyond the integer range: no dong of the tables
        L(kTypeBranch, kPlainCustomer, 3, 0, "5168064000", "1144066000", 9, 0, "", 0, 0, kWed + "12:0:0"),
        // texts that are no dong of the tables
        L(kHead, kPlainCustomer, 0, 0, "역삼동' OR '1'='1", "서교동", 4, 0, "a'b", 0, 0, kWed + "12:0:0"),
        L(kTypeBranch, kPlainCustomer, 3, 0, "101 OR 1=1", "102", 4, 0, "", 0, 0, kWed + "12:0:0"),
    };
    int i = 0;
    for (const Lookup& l : cases) {
        Lookup expectedFor = l;
        // The server resolves company 0 from the login, while Expected is given the number itself.
        // Only the copy is changed; PriceCall below still sends 0.
        if (expectedFor.company == 0)
            expectedFor.company = kHead;
        const Fare want = Expected(expectedFor);
        Fare got;
        ASSERT_TRUE(Run(PriceCall(l), got)) << "case " << i;
        EXPECT_EQ(got.basic, want.basic) << "case " << i;
        EXPECT_EQ(got.surcharge, want.surcharge) << "case " << i;
        EXPECT_EQ(got.discountFlag, want.discountFlag) << "case " << i;
        EXPECT_EQ(got.discount, want.discount) << "case " << i;
        ++i;
    }
    // the table above covers what it means to: a biz fare, a fall-back and each surcharge part
    EXPECT_EQ(Expected(cases[5]).basic, 7000);
    // 25,000 plus three steps of 1,500 makes 29,500 for 31 km from 서울 to 경기.
    EXPECT_EQ(Expected(cases[8]).basic, 25000 + 3 * 1500);
    // Kind 4 on a Sunday at 23:30 adds two parts, 3,000 and 2,000.
    EXPECT_EQ(Expected(cases[17]).surcharge, 3000 + 2000);
    // The ten-digit id 1168064000 still fits a 32-bit integer, whose largest value is 2147483647;
    // the id 5168064000 in the next case does not.
    EXPECT_EQ(Expected(cases[31]).basic, 13000);
}

// The two forms of ca_GetSearchCost5 differ by one argument: the longer has an extra 0 before the
// typed surcharge. The case with 777 shows the effect, as that amount must vanish from the first
// answer and come back unchanged in the second.
TEST_F(FareLookup, RecomputingForTheBasicFareOnTheForm)
{
    struct Case {
        int customer, trip;
        const char* via;
        int express, kind;
        QString time;
        int basic, typedSurcharge;
    };
    const Case cases[] = {
        {kPlainCustomer, 1, "시청", 1, 4, kSun + "23:30:0", 12000, 777},
        {kPercentCustomer, 1, "시청/명동", 1, 4, kSun + "23:30:0", 12000, 0},
        {kPercentCustomer, 0, "", 0, 5, kSat + "10:0:0", 20000, 0},
        {kAmountCustomer, 0, "", 0, 2, kWed + "3:0:0", 8000, 1500},
        {kForeignCustomer, 0, "", 0, 0, kWed + "12:0:0", 8000, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Dongs and distance are left blank because the basic fare is given; ExpectedParts starts
        // from that amount instead of a section.
        const Lookup l = L(kHead, c.customer, 0, 0, "", "", 0, c.trip, c.via, c.express, c.kind, c.time);
        const Fare want = ExpectedParts(l, kHead, c.basic);
        Fare eleven, ten;
        ASSERT_TRUE(Run(CDbCall("ca_GetSearchCost5 (%d, %d, %d, %d, '%s',%d,%d, '%s', %d, %d, %d)", kHead, c.customer,
                                0, c.trip, l.via, c.express, c.kind, c.time, c.basic, 0, c.typedSurcharge),
                        eleven));
        ASSERT_TRUE(Run(CDbCall("ca_GetSearchCost5 (%d, %d, %d, %d, '%s',%d,%d, '%s', %d, %d)", kHead, c.customer, 0,
                                c.trip, l.via, c.express, c.kind, c.time, c.basic, c.typedSurcharge),
                        ten));
        // eleven arguments: the rules' surcharge for that basic fare; ten: the surcharge typed stays
        EXPECT_EQ(eleven.basic, c.basic) << i;
        EXPECT_EQ(eleven.surcharge, want.surcharge) << i;
        EXPECT_EQ(eleven.discount, want.discount) << i;
        EXPECT_EQ(ten.basic, c.basic) << i;
        EXPECT_EQ(ten.surcharge, c.typedSurcharge) << i;
        EXPECT_EQ(ten.discount, want.discount) << i;
        ++i;
    }
    // 5,000 for the late Sunday order, 5,000 for the round trip and 9,000 for the stop and the
    // express option together make 19,000.
    EXPECT_EQ(ExpectedParts(L(kHead, kPercentCustomer, 0, 0, "", "", 0, 1, "시청", 1, 4, kSun + "23:30:0"), kHead, 12000)
                  .surcharge,
              3000 + 2000 + 5000 + 3000 + 6000);
}

// A refused call and a call without rows both make Run return false, so the message shown to the
// operator is what proves the refusal.
TEST_F(FareLookup, AnotherHeadOfficesFaresAreNotRead)
{
    LogInToCompany(kOtherHead);
    sink.answers.clear();
    Fare f;
    EXPECT_FALSE(Run(CDbCall("ca_GetSearchPrice (%d, %d, %d, %d, '%s','%s',%d,%d,'%s',%d, %d, '%s',%d,'%s','%s', '%s')",
                             kHead, 0, 0, 0, QStringLiteral("역삼동"), QStringLiteral("서교동"), 0, 0, QString(), 0, 0,
                             kWed + "12:0:0", 0, QString(), QString(), QString()),
                     f));
    EXPECT_EQ(f.basic, 0);
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("다른 본사의 회사입니다. 이 작업을 할 수 없습니다.")))
        << sink.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
