// The phone-line window against the caller-ID server double and the
// telephony simulator on 127.0.0.1: what each path sends and calls, the
// captions and titles, when it hides, and the calls its events hand on.
#include "CallFixture.h"

#include "CtiServer.h"
#include "PhoneSim.h"
#include "core/CodePage.h"
#include "mainframe/CCtiClient.h"
#include "mainframe/CDlgCtiCon.h"
#include "mainframe/CtiEventText.h"
#include "platform/CLGUBaseOpenApi.h"
#include "platform/CTelephonyLink.h"

#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <random>

namespace {
// The QTRY macros return as soon as their condition holds, so this limit costs time only when a
// check fails.
constexpr int kWait_ms = 5000;
// The simulator's account and the operator's setting get this same text, so a login succeeds only
// if the quote, ampersand and tab arrive unchanged.
const QString kPassword = QStringLiteral("pw'&\t1");
} // namespace

// Each test gets a fresh caller-ID server and telephony simulator, and the frame is pointed at
// both through the App() settings. A test sets m_nUseKey or m_nUseUplusKey to choose the path,
// calls Connect, then reads the window, the frame's timers and flags, the message boxes and the
// rows of handed-on calls. The server and the simulator answer through the event loop, so results
// that depend on them are awaited rather than read at once.
class CtiWindow : public CallFixture {
protected:
    void SetUp() override
    {
        CallFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Both doubles must listen before their ports are read below.
        ASSERT_TRUE(server.Listen()) << server.Error().toStdString();
        ASSERT_TRUE(phone.Listen()) << phone.Error().toStdString();
        // The port is static state, so it has to be set before a test connects and taken back in
        // TearDown.
        CTelephonyLink::SetServicePort(phone.Port());
        phone.SetAccount(QStringLiteral("07011112222"), kPassword);
        App().m_strServerIP = QStringLiteral("127.0.0.1:%1").arg(server.Port());
        App().m_strUplusID = QStringLiteral("07011112222");
        App().m_strUplusPwd = kPassword;
        App().m_nUplusCidType = 0;
        App().m_nPopupType = 0;
        // The titles show this as "Ver 6.12", the number divided by 100.
        App().m_nVersion = 612;
        // With a number other than 1828 the frame's title is built from m_strCoaliName, set on the
        // next line.
        App().m_company.m_nCompanyNo = 0;
        App().m_company.m_strCoaliName = QStringLiteral("서울퀵연합");
        // A known starting title lets a failed connect be recognised by the title staying as it
        // is.
        frame->setWindowTitle(QStringLiteral("접수"));
    }
    void TearDown() override
    {
        // The static port would otherwise outlive this test's simulator and reach the next test.
        CTelephonyLink::SetServicePort(0);
        CallFixture::TearDown();
    }
    // This can be null until the first ConnectCti, so code that runs before Connect has to check
    // it.
    CDlgCtiCon* Window() const { return frame->CtiWindow(); }
    // Runs ConnectCti and waits until the window took UM_CTI_CONNECT.
    void Connect()
    {
        // These assertions leave only this helper when they fail; the calling test goes on.
        ASSERT_TRUE(frame->ConnectCti());
        ASSERT_TRUE(Window());
        EXPECT_TRUE(Window()->isVisible());
        // ConnectCti leaves the connecting to a posted message, so the event loop must turn once
        // before the caller looks at titles or timers.
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    // Gives each handed-on row without its first two fields: section(…, 2) turns
    // "a|b|01087654321|2001|123" into "01087654321|2001|123".
    QStringList Rows() const
    {
        QStringList out;
        for (const QString& r : list.rows)
            out << r.section(QLatin1Char('|'), 2);
        return out;
    }

    CtiServer server;
    PhoneSim phone;
};

TEST_F(CtiWindow, CallerIdSendsTheExtensionsAsTheirBytesAndHidesByCidCheck)
{
    App().m_nUseKey = 1;
    struct Case {
        QString keys;
        int cidCheck;
    };
    const Case cases[] = {{QStringLiteral("1001,1002"), 0}, {QStringLiteral("내선1,2"), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        // Received() keeps growing over the rounds, so each round compares only the bytes after
        // this mark.
        const QByteArray before = server.Received();
        App().m_strKeyID0 = c.keys;
        App().m_nCidCheck = c.cidCheck;
        // The timer and the flag are put back by hand; otherwise the second round's wait for
        // m_bCtiConnected would pass on the first round's acknowledgement.
        frame->KillTimer(CMainFrame::kTimerCtiWatch);
        frame->m_bCtiConnected = false;
        Connect();
        const QByteArray want = WideToAnsi(c.keys);
        QTRY_COMPARE_WITH_TIMEOUT(server.Received().size(), before.size() + want.size(), kWait_ms);
        // The wait above ends once enough bytes have come. This pause gives surplus bytes time to
        // arrive, so the comparison below also catches a text sent twice.
        QTest::qWait(50);
        EXPECT_EQ(server.Received().mid(before.size()), want);
        EXPECT_EQ(Window()->windowTitle(), QStringLiteral("서버에 접속됨"));
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("서울퀵연합 - Ver 6.12")); // the office's title stays
        EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.texts().join(u'/').toStdString();
        // The acknowledgement hides the window in both cases; before it only CidCheck 0 did.
        QTRY_VERIFY_WITH_TIMEOUT(frame->m_bCtiConnected, kWait_ms);
        EXPECT_FALSE(Window()->isVisible());
    }
    EXPECT_EQ(WideToAnsi(QStringLiteral("1001,1002")).size(), 9);
    // Each of the two Hangul syllables takes two bytes and "1,2" takes three, so 2 * 2 + 3 = 7,
    // although the text has only five characters.
    EXPECT_EQ(WideToAnsi(QStringLiteral("내선1,2")).size(), 7);
}

TEST_F(CtiWindow, WithoutAcknowledgementCidCheckDecidesWhetherTheWindowStays)
{
    // Without the acknowledgement nothing hides the window later, so its visibility shows the
    // effect of m_nCidCheck alone: 0 hides it on connecting, 1 leaves it open.
    server.SetAcknowledge(false);
    App().m_nUseKey = 1;
    for (int check : {0, 1}) {
        SCOPED_TRACE(check);
        App().m_nCidCheck = check;
        const int before = server.Accepted();
        Connect();
        QTRY_COMPARE_WITH_TIMEOUT(Window()->windowTitle(), QStringLiteral("서버에 접속됨"), kWait_ms);
        EXPECT_EQ(server.Accepted(), before + 1);
        EXPECT_EQ(Window()->isVisible(), check == 1);
        EXPECT_TRUE(frame->IsTimerActive(CMainFrame::kTimerCtiWatch)); // UM_CTI_STATE came
        // The caption is reset because the next round waits for the same text and would otherwise
        // pass before it had connected.
        Window()->setWindowTitle(QStringLiteral("CTI 접속"));
        frame->KillTimer(CMainFrame::kTimerCtiWatch);
    }
}

TEST_F(CtiWindow, AFailedCallerIdConnectShowsTheFailureAndSendsNoState)
{
    App().m_nUseKey = 1;
    // Listening and closing at once yields a port number that was free a moment ago, so the
    // connect is refused rather than left to time out.
    QTcpServer closed; // a port that nobody listens on any more
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // The second round uses an empty address, which must end in the same caption and message box
    // as a refused connect.
    for (const QString& address : {QStringLiteral("127.0.0.1:%1").arg(port), QString()}) {
        SCOPED_TRACE(address.toStdString());
        boxes.clear();
        App().m_strServerIP = address;
        App().m_strServerIP2 = QStringLiteral("127.0.0.1:%1").arg(server.Port()); // never used
        // In the first round the window does not exist yet. The void() gives both branches of the
        // conditional the same type.
        Window() ? Window()->setWindowTitle(QStringLiteral("CTI 접속")) : void();
        Connect();
        QTRY_COMPARE_WITH_TIMEOUT(Window()->windowTitle(), QStringLiteral("CID 서버 접속 실패"), kWait_ms);
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("failed with error "))) << boxes.texts()[0].toStdString();
        EXPECT_TRUE(Window()->isVisible());
        // This timer starts when UM_CTI_STATE is handled, so its absence shows that no state was
        // sent.
        EXPECT_FALSE(frame->IsTimerActive(CMainFrame::kTimerCtiWatch));
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("접수"));
    }
    // The second address points at the live server, so a count of zero proves that the failed
    // connect did not fall back to it.
    EXPECT_EQ(server.Accepted(), 0);
}

// Each case fixes the exact list of control calls. A login already held is logged out before
// PREPARE, OPTION follows only a successful LOGIN, and type 2 reports success without calling the
// control at all.
TEST_F(CtiWindow, PhoneLoginCallsInOrderAndHidesOnSuccess)
{
    App().m_nUseUplusKey = 1;
    struct Case {
        const char* name;
        bool held;       // the control holds a login already
        QString password;
        int type;
        QStringList calls;
        QString caption;
        // In order: m_bUplusLoggedIn afterwards, whether the window is still visible, and whether
        // kTimerPhoneWatch is running, which happens only for the refused login.
        bool loggedIn, shown, state;
    };
    const QString ok = QStringLiteral("U+ 서버에 접속됨");
    const QString refused = QStringLiteral("U+ 서버 접속 실패 - ID 및 패스워드를 확인하세요");
    const Case cases[] = {
        {"fresh", false, kPassword, 0, {"STATE", "PREPARE", "LOGIN 07011112222", "OPTION 20"}, ok, true, false, false},
        {"held", true, kPassword, 1, {"STATE", "LOGOUT", "PREPARE", "LOGIN 07011112222", "OPTION 20"}, ok, true, false,
         false},
        {"refused", false, QStringLiteral("wrong"), 0, {"STATE", "PREPARE", "LOGIN 07011112222"}, refused, false, true,
         true},
        {"ims", true, kPassword, 2, {}, ok, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phone.ClearCalls();
        // The simulator and the frame must agree on the held login before Connect, since the first
        // call asks the control for its state.
        phone.SetLoggedIn(c.held);
        frame->m_bUplusLoggedIn = c.held;
        frame->KillTimer(CMainFrame::kTimerPhoneWatch);
        App().m_strUplusPwd = c.password;
        App().m_nUplusCidType = c.type;
        Connect();
        QTRY_COMPARE_WITH_TIMEOUT(Window()->windowTitle(), c.caption, kWait_ms);
        EXPECT_EQ(phone.Calls(), c.calls);
        EXPECT_EQ(frame->m_bUplusLoggedIn, c.loggedIn);
        EXPECT_EQ(Window()->isVisible(), c.shown);
        EXPECT_EQ(frame->IsTimerActive(CMainFrame::kTimerPhoneWatch), c.state);
        Window()->setWindowTitle(QStringLiteral("CTI 접속"));
    }
    // The password went to the control and nowhere in its log.
    for (const QString& call : phone.Calls())
        EXPECT_FALSE(call.contains(QStringLiteral("pw")));
}

// Type 2 makes no control calls, so the title can be checked straight after Connect. Number 1828
// takes m_strName, while its neighbour 1829 takes the coalition's name like the others.
TEST_F(CtiWindow, ThePhoneTitleNamesCompany1828)
{
    App().m_nUseUplusKey = 1;
    App().m_nUplusCidType = 2;
    App().m_company.m_strName = QStringLiteral("한빛퀵");
    for (int no : {1828, 1829}) {
        App().m_company.m_nCompanyNo = no;
        Connect();
        EXPECT_EQ(frame->windowTitle(),
                  no == 1828 ? QStringLiteral("한빛퀵 - Ver 6.12") : QStringLiteral("서울퀵연합 - Ver 6.12"));
    }
}

// The cases share one window and depend on their order, because a ring's agent is remembered for
// later answers. The first answer therefore has an empty agent, and the one after the ring has
// 123, from AGENT=0123 without its leading zero.
TEST_F(CtiWindow, RingAndAnswerEventsHandOnTheirCalls)
{
    App().m_nUseUplusKey = 1;
    Connect();
    QTRY_VERIFY_WITH_TIMEOUT(frame->m_bUplusLoggedIn, kWait_ms);
    struct Case {
        const char* name;
        int popup;
        bool ring;
        QString text;
        QStringList rows; // caller|line|agent of the handed-on call
    };
    // The %1 is the ISDIAL value: 0 for an incoming call, 1 for a dial-out, which hands on
    // nothing.
    const QString ring = QStringLiteral("AGENT=0123|ISDIAL=%1|CALLERID=01012345678|INEXTEN=2001|");
    // The line in the expected rows, 2001, is the end of CALLER2ID 07012342001.
    const QString answer = QStringLiteral("CALLER1ID=01087654321|CALLER2ID=07012342001|");
    const Case cases[] = {
        {"answer before any ring", 0, false, answer, {"01087654321|2001|"}},
        {"ring, popup on answer", 0, true, ring.arg(0), {}},
        {"answer after it", 0, false, answer, {"01087654321|2001|123"}},
        {"ring, popup on ring", 1, true, ring.arg(0), {"01012345678|2001|123"}},
        {"dial-out", 1, true, ring.arg(1), {}},
        {"answer, popup on ring", 1, false, answer, {}},
        {"eight digits", 1, true, QStringLiteral("AGENT=77|ISDIAL=0|CALLERID=12345678|INEXTEN=9|"), {}},
        {"nine digits, short fields", 1, true, QStringLiteral("AGENT=77|ISDIAL=0|CALLERID=123456789|INEXTEN=9|"),
         {"123456789|9|77"}},
        {"last field without its bar", 1, true, QStringLiteral("AGENT=5|ISDIAL=0|INEXTEN=31|CALLERID=01011112222"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App().m_nPopupType = c.popup;
        // Rows of the previous case would otherwise satisfy or spoil this one's comparison.
        list.rows.clear();
        c.ring ? phone.Ring(c.text) : phone.Answer(c.text);
        // An expected row can be awaited, but the absence of one can only be checked after a fixed
        // pause.
        if (!c.rows.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(Rows(), c.rows, kWait_ms);
        else
            QTest::qWait(150);
        EXPECT_EQ(Rows(), c.rows);
    }
    // The last ring hands on no call, because its CALLERID lacks the closing bar and reads as
    // empty, yet its agent is still stored.
    EXPECT_EQ(Window()->m_strAgent, QStringLiteral("5"));
}

TEST_F(CtiWindow, ClosedAndMessageEvents)
{
    App().m_nUseUplusKey = 1;
    Connect();
    QTRY_VERIFY_WITH_TIMEOUT(frame->m_bUplusLoggedIn, kWait_ms);
    ASSERT_FALSE(Window()->isVisible());

    // Still logged in: ignored.
    phone.Closed(false);
    // Nothing is expected to change, so there is no condition to wait for, only time for the event
    // to arrive.
    QTest::qWait(150);
    EXPECT_TRUE(frame->m_bUplusLoggedIn);
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_FALSE(frame->IsTimerActive(CMainFrame::kTimerCtiWatch));

    phone.Closed(true);
    QTRY_COMPARE_WITH_TIMEOUT(Window()->windowTitle(), QStringLiteral("U+ 서버 접속 종료"), kWait_ms);
    EXPECT_FALSE(frame->m_bUplusLoggedIn);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(frame->IsTimerActive(CMainFrame::kTimerCtiWatch));
    EXPECT_EQ(frame->TimerInterval(CMainFrame::kTimerCtiWatch), CMainFrame::kCtiWatch_ms);

    // The window is hidden first so that its being visible at the end can only come from the
    // message event.
    Window()->hide();
    phone.Message(QStringLiteral("x"), QStringLiteral("점검 예정입니다"));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), 1, kWait_ms);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("점검 예정입니다"));
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("U+ 메시지"));
    EXPECT_TRUE(Window()->isVisible());
}

TEST_F(CtiWindow, CancelAndCommSettingsHideTheWindow)
{
    App().m_nUseUplusKey = 1;
    // A refused login leaves the window open, which the buttons below need.
    App().m_strUplusPwd = QStringLiteral("wrong");
    Connect();
    QTRY_VERIFY_WITH_TIMEOUT(frame->IsTimerActive(CMainFrame::kTimerPhoneWatch), kWait_ms);
    ASSERT_TRUE(Window()->isVisible());
    // The buttons carry their control ids as object names; 2 is the standard Windows id of Cancel.
    Window()->findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_FALSE(Window()->isVisible());

    Window()->show();
    bool ran = false;
    // The hook stands in for running the port dialog. It returns false, and the window must hide
    // all the same.
    frame->m_fnRunSetPort = [&](CDlgSetPort&) {
        ran = true;
        return false;
    };
    Window()->findChild<QPushButton*>(QString::number(CDlgCtiCon::IDC_COMM_SETTINGS))->click();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Window()->isVisible());

    // Timer 111 hides the window once logged in, and stops timer 109.
    Window()->show();
    frame->SetTimer(CMainFrame::kTimerCtiWatch, CMainFrame::kCtiWatch_ms);
    frame->m_bUplusLoggedIn = true;
    // The handler is called directly, so the test does not wait for the timer's interval.
    frame->OnTimer(CMainFrame::kTimerPhoneWatch);
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_FALSE(frame->IsTimerActive(CMainFrame::kTimerCtiWatch));
}

// The value starts one character after the first place the key occurs, whatever that character is,
// and ends before the next bar. So "XAGENT:7|AGENT=8|" gives 7 for AGENT. A missing key, an empty
// key, a missing closing bar or a bar right after the key gives an empty value.
TEST(CtiEventText, ReadsTheValueOfAKey)
{
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    };
    for (Case c : {Case{"AGENT=0123|ISDIAL=0|", "AGENT", "0123"}, Case{"AGENT=0123|ISDIAL=0|", "ISDIAL", "0"},
                   Case{"AGENT=0123|ISDIAL=0", "ISDIAL", ""}, Case{"AGENT=0123|", "CALLERID", ""},
                   Case{"CALLER1ID=0101|CALLERID=0202|", "CALLERID", "0202"}, Case{"AGENT|X=1|", "AGENT", ""},
                   Case{"AGENT=|", "AGENT", ""}, Case{"XAGENT:7|AGENT=8|", "AGENT", "7"}, Case{"", "AGENT", ""},
                   Case{"AGENT=1|", "", ""}, Case{"AGENT=가나|", "AGENT", "가나"}}) {
        EXPECT_EQ(CtiEventValue(QString::fromUtf8(c.text), QString::fromUtf8(c.key)), QString::fromUtf8(c.value))
            << c.text << " / " << c.key;
    }
}

// Random texts made of the keys, separators, bars and noise: the value never
// holds a bar and is always the text between the key's separator and a bar.
TEST(CtiEventText, RandomTextsNeverGiveAValueOutsideTheText)
{
    // The fixed seed makes each run produce the same texts, so a failure can be repeated.
    std::mt19937 rng(109);
    const QStringList pieces{"AGENT", "ISDIAL", "CALLERID", "CALLER1ID", "=", "|", "0", "12", "가", "\x01", ""};
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int n = int(rng() % 12);
        for (int k = 0; k < n; ++k)
            text += pieces[int(rng() % pieces.size())];
        // Only the first four pieces are keys; the rest are separators, digits and noise.
        const QString key = pieces[int(rng() % 4)];
        const QString v = CtiEventValue(text, key);
        ASSERT_FALSE(v.contains(u'|')) << text.toStdString();
        if (!v.isEmpty()) {
            const qsizetype at = text.indexOf(key);
            // The extra character in the length takes in the closing bar. For "AGENT=12|" the key
            // is at 0, so mid(6, 3) must be "12|".
            ASSERT_EQ(text.mid(at + key.size() + 1, v.size() + 1), v + u'|') << text.toStdString();
        }
    }
}
