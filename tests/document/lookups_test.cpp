/*
 * Checks three database reads of the document: the call-money balance, a web caller's details and
 * the search for a rider by phone. The balance is judged by what reaches the frame's charge pane,
 * so its fixture joins a frame to a document. The other two are called directly and judged by what
 * they return. Both fixtures log in to company 1000, and the tests insert the rows they read.
 */
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "document/CallerInfo.h"
#include "mainframe/CMainFrame.h"
#include "platform/CStatusBarEx.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <memory>

namespace {

class CallMoney : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base setup only returns from that function, so it has to be
        // asked for here before any SQL runs.
        if (HasFatalFailure())
            return;
        Sql("DELETE FROM tbCallMoney");
        LogInToCompany(1000);
        App().m_nCompanyCode = 1000;
    }

    // A frame made for the operator's rights, and the document writing into it.
    void Open(bool amountRight)
    {
        App().m_bRightShowAmount = amountRight;
        // On a second call this destroys the old frame before the document it was given is
        // replaced below.
        frame = std::make_unique<CMainFrame>(App());
        doc = std::make_unique<CPloverDoc>(App());
        frame->SetDocument(doc.get());
    }

    QString PaneText() const { return frame->StatusBar()->GetPaneText(CMainFrame::PaneCharge); }
    QString PaneValue() const { return frame->StatusBar()->GetPaneValue(CMainFrame::PaneCharge); }

    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CPloverDoc> doc;
};

TEST_F(CallMoney, BalanceReachesTheChargePaneOnlyWithTheAmountRight)
{
    // Company 1000 adds up to 300000 - 1200 = 298800. The 99 belongs to company 2000 and would
    // show as 298,899 if it were counted.
    Sql("INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, 300000), (1000, -1200), (2000, 99)");
    struct Case {
        bool right;
        const char* text;
        const char* value;
    };
    // Without the right the pane reads the same as one that no refresh has filled, with no space
    // before the 0.
    for (Case c : {Case{true, "충전금: 298,800", "298,800"}, Case{false, "충전금:0", "0"}}) {
        Open(c.right);
        doc->RefreshCallMoney();
        EXPECT_EQ(PaneText(), QString::fromUtf8(c.text)) << c.right;
        EXPECT_EQ(PaneValue(), QString::fromUtf8(c.value)) << c.right;
    }
}

TEST_F(CallMoney, NegativeBalanceKeepsItsSign)
{
    Sql("INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, 50000), (1000, -57500)");
    Open(true);
    doc->RefreshCallMoney();
    EXPECT_EQ(PaneText(), "충전금: -7,500");
    EXPECT_EQ(PaneValue(), "-7,500");
}

TEST_F(CallMoney, FailuresLeaveThePaneAsItWasAndShowNothing)
{
    Sql("INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, 1000)");
    Open(true);
    RecordingMessageSink sink;

    // The ledger database cannot be reached.
    qputenv("CORVANTIS_CALLMONEY_DB", "no_such_database");
    doc->RefreshCallMoney();
    // Left set, the variable would make the next step fail for this reason again and not for the
    // renamed function.
    qunsetenv("CORVANTIS_CALLMONEY_DB");
    EXPECT_EQ(PaneText(), "충전금:0");

    // The call fails.
    Sql("ALTER FUNCTION ca_GetCallMoney1(integer) RENAME TO ca_getcallmoney1_off");
    doc->RefreshCallMoney();
    Sql("ALTER FUNCTION ca_getcallmoney1_off(integer) RENAME TO ca_GetCallMoney1");
    EXPECT_EQ(PaneText(), "충전금:0");
    EXPECT_TRUE(sink.boxes.isEmpty());

    // With both causes undone the same document reads the balance, so a failed refresh does not
    // block later ones.
    doc->RefreshCallMoney();
    EXPECT_EQ(PaneText(), "충전금: 1,000");
}

class Lookups : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        doc = std::make_unique<CPloverDoc>(App());
        LogInToCompany(1000);
    }
    std::unique_ptr<CPloverDoc> doc;
};

TEST_F(Lookups, WebCallerIdStateIsZeroOnlyForExactly180)
{
    // Row 2 carries a trailing space, so a comparison that trims or pads would wrongly give it
    // state 0.
    Sql("DELETE FROM tbWebCti;"
        "INSERT INTO tbWebCti (cti_id, phone, line, extension, call_state) VALUES"
        " (1, '010-2345-6789', '0215881000', '201', '180'),"
        " (2, '02-555-7788', '0215881001', '202', '180 '),"
        " (3, '031-111-2222', '0215881002', '203', '200')");
    struct Case {
        int id;
        int state;
        const char* phone;
    };
    for (Case c : {Case{1, 0, "010-2345-6789"}, Case{2, 1, "02-555-7788"}, Case{3, 1, "031-111-2222"}}) {
        const CallerInfo info = doc->GetWebCti(c.id);
        EXPECT_EQ(info.m_nCallState, c.state) << c.id;
        EXPECT_EQ(info.m_strPhone, QString::fromUtf8(c.phone)) << c.id;
    }
    const CallerInfo first = doc->GetWebCti(1);
    EXPECT_EQ(first.m_strLine, "0215881000");
    EXPECT_EQ(first.m_strExtension, "201");
    const CallerInfo copy(first);
    EXPECT_EQ(copy.m_strExtension, "201");
    EXPECT_EQ(copy.m_nCallState, 0);

    // An id with no row gives empty texts. The call state is not checked for it.
    const CallerInfo none = doc->GetWebCti(99);
    EXPECT_TRUE(none.m_strPhone.isEmpty());
    EXPECT_TRUE(none.m_strLine.isEmpty());
    EXPECT_TRUE(none.m_strExtension.isEmpty());
}

TEST_F(Lookups, RiderFoundByPhoneWithinTheCompanyGroupAndCentre)
{
    // Rider 11 is in the branch 1001, which shares group 1 and centre 10 with company 1000. Rider
    // 12 differs in both. Rider 13 has only a pda_phone, written with spaces, so finding 13 shows
    // that this column is searched too.
    Sql("DELETE FROM riders; DELETE FROM operators; DELETE FROM companies;"
        "INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES"
        " (1000, 10, 1000, 1, '한빛'), (1001, 10, 1000, 1, '한빛 지사'), (2000, 20, 2000, 2, '누리');"
        "INSERT INTO riders (rider_id, company_id, name, mobile, pda_phone, retired) VALUES"
        " (11, 1001, '김민수', '010-1234-5678', '', false),"
        " (12, 2000, '이영호', '010-9999-0000', '', false),"
        " (13, 1000, '박재현', '', '010 7777 8888', false),"
        " (14, 1000, '최동훈', '010-5555-6666', '', true)");
    LogInToCompany(1000); // the operators went with the companies
    App().m_company.m_nGroupCode = 1;
    App().m_company.m_nCenterCode = 10;
    struct Case {
        const char* phone;
        int rider;
    };
    // The empty phone must find no one although riders 11, 12 and 14 have an empty pda_phone and
    // 13 an empty mobile. The text with OR leaves only the digits 11, which equal no rider's whole
    // number.
    const Case cases[] = {
        {"01012345678", 11},
        {"010-1234-5678", 11},
        {"01077778888", 13},
        {"01099990000", 0},            // a rider of another group
        {"01055556666", 0},            // retired
        {"", 0},
        {"010'1234'5678", 11},         // the apostrophes travel as text, only digits compare
        {"' OR 1=1 --", 0},
        {"0'; DROP TABLE riders; --", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc->FindRiderByPhone(QString::fromUtf8(c.phone)), c.rider) << c.phone;
        // Tells a 0 that means no match from a call that broke on the quotes.
        EXPECT_FALSE(App().LastCallFailed()) << c.phone;
    }
    // All four inserted riders, the retired one included, are still there after the last phone
    // text.
    EXPECT_EQ(Scalar("SELECT count(*) FROM riders"), "4");
}

} // namespace
