// The caller-ID connection against the server double on 127.0.0.1: calls
// reach the incoming-call handling, bad bytes spoil nothing, and a closed
// connection is noticed and made again.
#include "CallFixture.h"

#include "CtiServer.h"
#include "mainframe/CCtiClient.h"
#include "mainframe/CCtiRecord.h"
#include "mainframe/CDlgCtiCon.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// An upper limit, not a delay: the waits poll and go on as soon as their condition holds.
constexpr int kWait_ms = 5000;
}

class CtiConnection : public CallFixture {
protected:
    void SetUp() override
    {
        CallFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below could use a document or frame that was never made.
        if (HasFatalFailure())
            return;
        // Extension 7001 is a line of the branch 1001.
        Sql(QStringLiteral("UPDATE companies SET number_list = number_list || ',7001' WHERE company_id = 1001"));
        // The base SetUp loaded the companies before the update above, so they are loaded again to
        // bring in extension 7001.
        ASSERT_TRUE(doc->LoadOurCompanies());
        ASSERT_TRUE(server.Listen()) << server.Error().toStdString();
        App().m_nUseKey = 1;
        App().m_strServerIP = QStringLiteral("127.0.0.1:%1").arg(server.Port());
        App().m_strServerIP2.clear();
        frame->setWindowTitle(QStringLiteral("접수 - Ver 1.00"));
    }
    void Connect()
    {
        // A true result means only that the attempt has started. m_bCtiConnected follows later,
        // once the server has acknowledged, and by then the watch timer must have stopped.
        ASSERT_TRUE(frame->ConnectCti());
        QTRY_VERIFY_WITH_TIMEOUT(frame->m_bCtiConnected, kWait_ms);
        EXPECT_FALSE(frame->IsTimerActive(CMainFrame::kTimerCtiWatch));
    }
    // Waits until the window recorder holds n calls.
    void WaitCalls(int n)
    {
        QTRY_COMPARE_WITH_TIMEOUT(windows.calls.size(), n, kWait_ms);
    }
    QStringList Callers() const
    {
        QStringList out;
        for (const auto& c : windows.calls)
            out << c.caller;
        return out;
    }

    CtiServer server;
};

TEST_F(CtiConnection, ACallReachesTheHandlingWithItsCompanyAndNumber)
{
    Connect();
    EXPECT_TRUE(frame->m_bCtiConnectResult);
    server.SendCall(12, 7001, "010-1234-567");
    WaitCalls(1);
    EXPECT_EQ(windows.calls[0].caller, QStringLiteral("0101234567"));
    EXPECT_EQ(windows.calls[0].line, QStringLiteral("7001"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', call_id, company_id, phone, line, extension) FROM tbCallList")),
              QStringLiteral("%1|1001|0101234567|7001|12").arg(windows.calls[0].record));

    // With the phone service's caller id the kind is read: 0 only reloads the list.
    App().m_nUseUplusCid = 1;
    server.SendCall(12, 7001, "01099998888", 0);
    server.SendCall(12, 7001, "01077776666", 2);
    // The total includes the first call, so just one of the two new calls may open a window. The
    // load count of 1 below also shows that neither the first call nor kind 2 reloaded the list.
    WaitCalls(2);
    EXPECT_EQ(windows.calls[1].caller, QStringLiteral("01077776666"));
    EXPECT_EQ(list.loads, 1);
}

TEST_F(CtiConnection, BadBytesNeverSpoilTheNextRecord)
{
    const QByteArray a = CtiServer::CallRecord(1, 7001, "01011112222", -1);
    struct Piece {
        QByteArray bytes;
        int pause_ms; // before the next piece
    };
    // Longer than the stale gap, so bytes left over from a case are out of date when the next good
    // record arrives. The 30 ms pauses in the split case stay within the gap, and its pieces of 7,
    // 9 and 8 bytes join into one 24-byte record.
    const int stale = int(CCtiStream::kStaleGap_ms) + 200;
    struct Case {
        const char* name;
        QVector<Piece> pieces;
        QStringList callers; // read from the pieces
    };
    const Case cases[] = {
        {"split", {{a.left(7), 30}, {a.mid(7, 9), 30}, {a.mid(16), stale}}, {"01011112222"}},
        {"short", {{a.left(13), stale}}, {}},
        {"over-long", {{a + "\x01\x02\x03junk", stale}}, {"01011112222"}},
        {"garbage", {{QByteArray(30, '\xee'), stale}}, {}},
        {"two at once", {{a + CtiServer::CallRecord(2, 7001, "01033334444", -1), stale}},
         {"01011112222", "01033334444"}},
    };
    Connect();
    int seen = 0;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Piece& p : c.pieces) {
            server.SendRaw(p.bytes);
            QTest::qWait(p.pause_ms);
        }
        // Each case gets its own number, 01090001000, then 01090001001 and so on, so a late or
        // repeated call cannot pass for the expected one.
        const QByteArray next = "0109000" + QByteArray::number(1000 + n++);
        server.SendCall(9, 7001, next);
        const QStringList want = c.callers + QStringList{QString::fromLatin1(next)};
        WaitCalls(seen + int(want.size()));
        EXPECT_EQ(Callers().mid(seen), want);
        seen = int(windows.calls.size());
        EXPECT_TRUE(frame->CtiClient()->IsConnected());
    }
    QTest::qWait(100);
    EXPECT_EQ(windows.calls.size(), seen); // nothing more came of the bad bytes
}

TEST_F(CtiConnection, AClosedConnectionIsNoticedAndMadeAgain)
{
    Connect();
    // The title the connection gave the window comes back with the new one.
    const QString connectedTitle = frame->windowTitle();
    EXPECT_EQ(connectedTitle, App().MainTitle());
    server.CloseClients();
    QTRY_COMPARE_WITH_TIMEOUT(frame->windowTitle(), QStringLiteral("CTI 서버와 접속이 해제 되었습니다."), kWait_ms);
    EXPECT_FALSE(frame->m_bSocketCreated);
    EXPECT_FALSE(frame->m_bCtiConnected);
    EXPECT_TRUE(frame->IsTimerActive(CMainFrame::TimerConnectCti));
    EXPECT_EQ(frame->TimerInterval(CMainFrame::TimerConnectCti), CMainFrame::kConnectRetry_ms);

    // The tick must stop the retry timer and start a new attempt by itself.
    frame->OnTimer(CMainFrame::TimerConnectCti); // its tick, without waiting ten seconds
    EXPECT_FALSE(frame->IsTimerActive(CMainFrame::TimerConnectCti));
    QTRY_VERIFY_WITH_TIMEOUT(frame->m_bCtiConnected, kWait_ms);
    // Accepted counts over the whole test: the first connection and the one made again.
    EXPECT_EQ(server.Accepted(), 2);
    EXPECT_EQ(frame->windowTitle(), connectedTitle);
    server.SendCall(3, 7001, "01012121212");
    WaitCalls(1);
    EXPECT_EQ(windows.calls[0].caller, QStringLiteral("01012121212"));
}

TEST_F(CtiConnection, TheWatchTimerReconnectsUntilTheServerAcknowledges)
{
    server.SetAcknowledge(false);
    for (int check : {1, 0}) {
        SCOPED_TRACE(check);
        App().m_nCidCheck = check;
        // The server's count runs on over both rounds. The first goes from 0 to 1 and, after the
        // tick, to 2; the second starts at 2 and should need only one more connection.
        const int before = server.Accepted();
        ASSERT_TRUE(frame->ConnectCti());
        QTRY_VERIFY_WITH_TIMEOUT(frame->IsTimerActive(CMainFrame::kTimerCtiWatch), kWait_ms);
        EXPECT_TRUE(frame->m_bCtiConnectResult);
        EXPECT_EQ(frame->TimerInterval(CMainFrame::kTimerCtiWatch), CMainFrame::kCtiWatch_ms);
        QTRY_COMPARE_WITH_TIMEOUT(server.Accepted(), before + 1, kWait_ms);
        // Without an acknowledgement the socket is connected but m_bCtiConnected stays false. With
        // m_nCidCheck set, the tick reconnects and keeps watching; with it at 0, the tick only
        // ends the watch.
        frame->OnTimer(CMainFrame::kTimerCtiWatch);
        if (check) {
            QTRY_COMPARE_WITH_TIMEOUT(server.Accepted(), before + 2, kWait_ms);
            EXPECT_TRUE(frame->IsTimerActive(CMainFrame::kTimerCtiWatch));
        } else {
            EXPECT_FALSE(frame->IsTimerActive(CMainFrame::kTimerCtiWatch));
        }
        EXPECT_FALSE(frame->m_bCtiConnected);
        // The next round waits for this timer to start, and one still running from this round
        // would satisfy that wait at once.
        frame->KillTimer(CMainFrame::kTimerCtiWatch);
    }
}

TEST_F(CtiConnection, ConnectingNeedsTheExtensionsAndNeverTriesTheSecondAddress)
{
    App().m_strKeyID0.clear();
    EXPECT_FALSE(frame->ConnectCti());
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("내선번호를 등록해 주세요.")});
    EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));

    // Nobody at the address: the connect fails; the second address is the
    // phone service's setting and is not tried.
    App().m_strKeyID0 = QStringLiteral("101");
    // The second address is the live server double, so an attempt to use it would show up in
    // Accepted, which must stay 0.
    App().m_strServerIP2 = App().m_strServerIP;
    App().m_strServerIP = QStringLiteral("127.0.0.1:1");
    // Returns true although nobody listens: the failure arrives later and is seen in the title of
    // the connection window.
    ASSERT_TRUE(frame->ConnectCti());
    ASSERT_TRUE(frame->CtiWindow());
    QTRY_COMPARE_WITH_TIMEOUT(frame->CtiWindow()->windowTitle(), QStringLiteral("CID 서버 접속 실패"), kWait_ms);
    EXPECT_FALSE(frame->m_bCtiConnectResult);
    EXPECT_FALSE(frame->m_bCtiConnected);
    EXPECT_EQ(server.Accepted(), 0);
}

TEST_F(CtiConnection, ATelephonyPathStartsTheConnectTimerAtCreation)
{
    struct Case {
        int useKey, useUplusKey;
        bool timer;
    };
    for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
        App().m_nUseKey = c.useKey;
        App().m_nUseUplusKey = c.useUplusKey;
        // A new frame is needed because the timer is started during construction, and the
        // fixture's own frame was built with both switches at 0.
        CMainFrame f(App());
        EXPECT_EQ(f.IsTimerActive(CMainFrame::TimerConnectCti), c.timer) << c.useKey << c.useUplusKey;
        if (c.timer) {
            EXPECT_EQ(f.TimerInterval(CMainFrame::TimerConnectCti), CMainFrame::kConnectFirst_ms);
        }
    }
}

TEST(CtiAddress, SplitsHostAndPort)
{
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        quint16 port;
    };
    // Several colons without brackets are taken as a bare IPv6 host with the default port, so
    // brackets are needed to give such a host a port. Surrounding spaces are dropped, and ports
    // must lie between 1 and 65535, which rules out 0 and 70000.
    for (Case c : {Case{"10.0.0.5", true, "10.0.0.5", 8688},
                   Case{" cti.local:9100 ", true, "cti.local", 9100}, Case{"[::1]:8000", true, "::1", 8000},
                   Case{"::1", true, "::1", CCtiClient::kDefaultPort}, Case{"host:0", false, "", 0},
                   Case{"host:70000", false, "", 0}, Case{"host:x", false, "", 0}, Case{"", false, "", 0},
                   Case{":8000", false, "", 0}}) {
        QString host;
        quint16 port = 0;
        EXPECT_EQ(CCtiClient::SplitAddress(QString::fromLatin1(c.text), host, port), c.ok) << c.text;
        // For a rejected address only the result is checked, so callers should not rely on host
        // and port after a failure.
        if (c.ok) {
            EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}
