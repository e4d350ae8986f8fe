// The start-up sequence on the demo office, with its dialogs answered here.
#include "admin/CDlgSetMode.h"
#include "admin/CDlgSetNewCuSave.h"
#include "app/CDlgLogIn.h"
#include "controls/CDlgExcel.h"
#include "core/CAboutDlg.h"
#include "core/CDlgInitPwd.h"
#include "core/CDlgServer.h"
#include "core/CDlgUpdate.h"
#include "app/CPloverMainApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CThreadSend.h"
#include "orders/board/CViewHome.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/ProcessLauncher.h"
#include "platform/CStatusBarEx.h"
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"
#include "support/UpdateServerProcess.h"
#include "web/CHtmlView.h"
#include "web/CViewWeb.h"

#include <QAction>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

namespace {

// The real start-up code runs here with two steps replaced: modal dialogs are answered by a
// callback instead of being shown, and the database connection can be refused on request. Dialogs
// that do not go through RunModal are outside its reach, such as the update dialog, which has its
// own hook further down.
class StartupApp : public CPloverMainApp {
public:
    // Names are kept in the order the dialogs were run. InitInstance does not clear the list, so a
    // test that starts the same object twice clears it in between.
    QStringList shown;                       // class names of the dialogs run
    // Left empty, every dialog run is cancelled, which is how the tests without an answer end at
    // the first dialog.
    std::function<int(QDialog&)> answer;     // what the operator does
    bool failConnect = false;

    int RunModal(QDialog& dlg) override
    {
        // The name is recorded before the answer runs, so a cancelled dialog is listed as well.
        shown << QString::fromLatin1(dlg.metaObject()->className());
        return answer ? answer(dlg) : int(QDialog::Rejected);
    }
    bool ConnectDatabase() override
    {
        // The refusal comes before the real call, so no connection is attempted and the server may
        // be running while the start-up sees a failure.
        if (failConnect)
            return false;
        return CPloverApp::ConnectDatabase();
    }
};

// The demo operator logs in; the region choice takes 3.
int DemoOperator(QDialog& dlg)
{
    // A negative result means the helper has no answer for this dialog. It is turned into a
    // cancel, so an unexpected dialog ends the start-up instead of counting as accepted.
    const int answered = AnswerAsDemoOperator(dlg);
    return answered >= 0 ? answered : int(QDialog::Rejected);
}

// Each test gets its own profile file in a temporary folder and its own application object, not
// yet started. Profile entries and changes to m_dbConfig have to be made before InitInstance,
// because the start-up reads them there.
class Startup : public SeededDbTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because App(), whose database settings are copied below,
        // belongs to the seeded database set-up.
        SeededDbTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The profile is redirected before the application object is built, so whatever the object
        // reads or stores goes to the temporary file and not to the profile of the user running
        // the tests.
        CProfile::SetFileOverride(m_dir.filePath(QStringLiteral("profile.ini")));
        m_app = std::make_unique<StartupApp>();
        m_app->m_dbConfig = App().m_dbConfig;
    }
    void TearDown() override
    {
        // The pointer is null after the installation id test, which ends and drops its
        // applications itself. ExitInstance is also called for applications whose start was
        // cancelled or failed.
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        // The redirection is lifted last, so that anything written during ExitInstance or
        // destruction still lands in the temporary file.
        CProfile::SetFileOverride(QString());
    }

    QTemporaryDir m_dir;
    // Declared after m_dir and therefore destroyed before it, so the folder still exists while the
    // application goes away.
    std::unique_ptr<StartupApp> m_app;
};

// The profile is empty and no answer is set, so the region choice is cancelled. InitInstance still
// returns true here and reports the end through m_bQuitRequested, unlike a cancelled login, which
// makes it return false.
TEST_F(Startup, FirstStartAsksForTheRegionAndCancelEndsTheRun)
{
    RecordingMessageSink sink;
    EXPECT_TRUE(m_app->InitInstance());
    EXPECT_TRUE(m_app->m_bQuitRequested);
    EXPECT_EQ(m_app->shown, QStringList({"CDlgServer"}));
    // The null handle shows that the region is asked before any connection is made.
    EXPECT_TRUE(m_app->m_hDbc == SQL_NULL_HDBC);
    EXPECT_EQ(m_app->MainFrame(), nullptr);
    // The default of -1 comes back only if nothing was stored, so a cancelled choice leaves no
    // entry behind.
    EXPECT_EQ(CProfile::GetProfileInt("SETTING", "SERVER", -1), -1);
}

TEST_F(Startup, AStoredRegionSkipsTheChoiceAndTheBoardOpens)
{
    CProfile::WriteProfileInt("SETTING", "SERVER", 3);
    CProfile::WriteProfileInt("SETTING", "AutoRefresh", 0);
    // One entry is put in the send log before the start, and its id is kept. The start-up has to
    // take this id as its starting point, so the reader does not go through older entries again.
    const int logID = Scalar("SELECT corv_send_log(1, 0, 0, 16)").toInt();
    RecordingMessageSink sink;
    m_app->answer = DemoOperator;
    // The texts of any message boxes are printed on failure, since the recording sink keeps them
    // off the screen.
    ASSERT_TRUE(m_app->InitInstance()) << qPrintable(sink.texts().join('\n'));
    EXPECT_FALSE(m_app->m_bQuitRequested);
    EXPECT_EQ(m_app->shown, QStringList({"CDlgLogIn"}));
    EXPECT_TRUE(m_app->m_bAutoRefresh);                 // whatever the profile says
    EXPECT_TRUE(m_app->m_strPassword.isEmpty());        // not kept past the start-up
    EXPECT_EQ(CProfile::GetProfileString("SETTING", "UserID"), "demo");
    ASSERT_NE(m_app->MainFrame(), nullptr);
    EXPECT_EQ(m_app->MainFrame()->windowTitle(),
              QStringLiteral("%1 - Ver 6.12").arg(m_app->m_company.m_strCoaliName));
    EXPECT_FALSE(m_app->m_company.m_strCoaliName.isEmpty());
    EXPECT_EQ(m_app->MainFrame()->StatusBar()->GetPaneText(0), m_app->m_company.m_strName);
    ASSERT_NE(m_app->MainFrame()->ViewHome(), nullptr);
    EXPECT_GT(m_app->MainFrame()->ViewHome()->Rows().size(), 200);
    EXPECT_EQ(m_app->m_pDoc, m_app->Document());
    EXPECT_EQ(m_app->Document()->m_mapAllCompany.size(), 5u); // both offices' four and 1000's call centre
    EXPECT_GE(logID, 1);
    EXPECT_EQ(m_app->m_nLastSendLogID, logID); // the send-log reader starts here
}

// With no stored region both dialogs appear, the region before the login. The region is checked
// twice, in the profile for the next start and in m_nServer for the current one.
TEST_F(Startup, AFirstStartStoresTheChosenRegion)
{
    m_app->answer = DemoOperator;
    RecordingMessageSink sink;
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_app->shown, QStringList({"CDlgServer", "CDlgLogIn"}));
    EXPECT_EQ(CProfile::GetProfileInt("SETTING", "SERVER", 0), 3);
    EXPECT_EQ(m_app->m_nServer, 3);
}

// The demo's own start page (tools/start-page, as scripts/run.sh starts it
// and sets SETTING/WEB_HOST) is the first screen after the login, in Korean.
TEST_F(Startup, TheDemoStartPageIsTheFirstScreenAfterTheLogin)
{
    QProcess page;
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The page prints
    // the chosen one as "listening" and a number, which is read back below.
    page.start(QStringLiteral(CORVANTIS_START_PAGE), {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(page.waitForReadyRead(10000));
    const QString port =
        QRegularExpression(QStringLiteral("listening (\\d+)")).match(QString::fromLatin1(page.readAll())).captured(1);
    ASSERT_FALSE(port.isEmpty());
    CProfile::WriteProfileInt("SETTING", "SERVER", 1);
    CProfile::WriteProfileString("SETTING", "WEB_HOST", QStringLiteral("127.0.0.1:") + port);
    m_app->answer = DemoOperator;
    RecordingMessageSink sink;
    ASSERT_TRUE(m_app->InitInstance()) << qPrintable(sink.texts().join('\n'));
    CMainFrame* frame = m_app->MainFrame();
    ASSERT_NE(frame, nullptr);
    // The web tab is not required to exist when InitInstance returns, so the event loop is run
    // until it does, for at most 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->FindMainView(CMainFrame::TabWeb) != nullptr; }, 20000));
    auto* web = qobject_cast<CViewWeb*>(frame->FindMainView(CMainFrame::TabWeb));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(frame->m_nCurViewID, int(CMainFrame::TabWeb));
    EXPECT_EQ(frame->CurrentView(), web);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return web->View()->Browser()->title() == QStringLiteral("한빛퀵서비스 데모 사무실"); }, 30000))
        << qPrintable(web->View()->Browser()->title());
    // the start page of the operator's office, by its name
    EXPECT_EQ(web->View()->Url().toString(QUrl::RemoveQuery), QStringLiteral("http://127.0.0.1:%1/reper/").arg(port));
    EXPECT_EQ(QUrlQuery(web->View()->Url()).queryItemValue(QStringLiteral("company"), QUrl::FullyDecoded),
              QStringLiteral("한빛퀵서비스"));
    // the page's words, not a browser's error page
    QString text;
    // The page text arrives later through the callback. The wait below runs the event loop until
    // it has been delivered, and text has to stay in scope until then.
    web->View()->Browser()->page()->toPlainText([&](const QString& t) { text = t; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 20000));
    EXPECT_TRUE(text.contains(QStringLiteral("신규접수"))) << qPrintable(text.left(200));
    page.kill();
    // Waiting after the kill lets the process end before its QProcess object is destroyed.
    page.waitForFinished();
}

// The region 5 is stored beforehand, so no dialog is needed and the start goes straight to the
// refused connection.
TEST_F(Startup, AFailedConnectionResetsTheRegionSoTheNextStartAsksAgain)
{
    CProfile::WriteProfileInt("SETTING", "SERVER", 5);
    m_app->failConnect = true;
    RecordingMessageSink sink;
    EXPECT_TRUE(m_app->InitInstance());
    EXPECT_TRUE(m_app->m_bQuitRequested);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "서버에 접속할수 없습니다.");
    // The type value holds buttons and icon together, and the mask leaves only the icon bits for
    // the comparison.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    // The entry is set to 0 and not removed, otherwise the default of -1 would come back. A stored
    // 0 makes the next start ask for the region, as the restarted server case below shows.
    EXPECT_EQ(CProfile::GetProfileInt("SETTING", "SERVER", -1), 0);
    EXPECT_EQ(m_app->MainFrame(), nullptr);
}

// The server down when the program starts: the first connection (the
// server directory's) fails, and the operator is told so.
TEST_F(Startup, AStoppedServerIsToldAndTheRegionAskedAgain)
{
    // The application connects through a relay in front of the real server. Stopping the relay
    // looks like a stopped server to the application, while the test's own database connection is
    // not affected.
    TcpRelay relay(m_app->m_dbConfig.port);
    ASSERT_TRUE(relay.Start());
    m_app->m_dbConfig = ThroughRelay(m_app->m_dbConfig, relay);
    // The relay was started to become part of the settings and is stopped before InitInstance, so
    // the very first connection attempt fails.
    relay.Stop();
    CProfile::WriteProfileInt("SETTING", "SERVER", 3);
    m_app->answer = DemoOperator;
    RecordingMessageSink sink;
    EXPECT_TRUE(m_app->InitInstance());
    EXPECT_TRUE(m_app->m_bQuitRequested);
    EXPECT_EQ(sink.texts(), QStringList{"서버에 접속할수 없습니다."});
    EXPECT_EQ(sink.boxes.value(0).type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    EXPECT_EQ(m_app->StartupExitCode(), 1);
    EXPECT_EQ(CProfile::GetProfileInt("SETTING", "SERVER", -1), 0);
    // The stored region 3 skips the choice, and the failure comes before the login, so no dialog
    // is run at all.
    EXPECT_TRUE(m_app->shown.isEmpty());
    EXPECT_EQ(m_app->MainFrame(), nullptr);

    // Started again, the next start asks for the region and runs.
    ASSERT_TRUE(relay.Start());
    // The same application object is started a second time. Messages and dialog names of the
    // failed start are dropped first, so the checks below see only the new one.
    sink.clear();
    m_app->shown.clear();
    // The region is asked again because the failed start stored 0, although the test had written
    // 3.
    ASSERT_TRUE(m_app->InitInstance()) << qPrintable(sink.texts().join('\n'));
    EXPECT_FALSE(m_app->m_bQuitRequested);
    EXPECT_EQ(m_app->shown, QStringList({"CDlgServer", "CDlgLogIn"}));
    EXPECT_NE(m_app->MainFrame(), nullptr);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// The connection lost under the running main window: the board's refresh
// tells it once in Korean, and refreshes again once the server is back.
TEST_F(Startup, TheMainWindowOutlivesALostConnection)
{
    // Only the connections made through the relay are ended.
    const QString before = Scalar(QStringLiteral(
        "SELECT coalesce(string_agg(pid::text, ','), '0') FROM pg_stat_activity WHERE usename = '%1'")
                                      .arg(m_app->m_dbConfig.user));
    TcpRelay relay(m_app->m_dbConfig.port);
    ASSERT_TRUE(relay.Start());
    m_app->m_dbConfig = ThroughRelay(m_app->m_dbConfig, relay);
    CProfile::WriteProfileInt("SETTING", "SERVER", 3);
    m_app->answer = DemoOperator;
    RecordingMessageSink sink;
    ASSERT_TRUE(m_app->InitInstance()) << qPrintable(sink.texts().join('\n'));
    ASSERT_NE(m_app->MainFrame(), nullptr);
    CViewHome* board = m_app->MainFrame()->ViewHome();
    ASSERT_NE(board, nullptr);
    // One refresh has to succeed through the relay first, so that a failure seen later comes from
    // the cut connection.
    board->RefreshAllRows(false);
    ASSERT_FALSE(m_app->LastCallFailed());
    sink.clear();

    {
        SCOPED_TRACE("the server ends the session");
        // Ends the sessions of this database user that were not there when the pids were
        // collected, which are those made through the relay. With sessions 41 and 52 noted before,
        // the condition reads NOT IN (41,52). With none noted, string_agg gives null and coalesce
        // puts '0' in its place, which keeps the list valid SQL.
        Sql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                           "current_database() AND usename = '%1' AND pid NOT IN (%2)")
                .arg(m_app->m_dbConfig.user, before));
        // The server itself still runs, so the refresh that finds its session gone tells the loss
        // and has a new connection by the time it returns. The next refresh works without a second
        // message.
        board->RefreshAllRows(false);
        EXPECT_EQ(sink.texts(), QStringList{CPloverApp::ConnectionLostText(true)});
        EXPECT_TRUE(m_app->m_bConnected);
        board->RefreshAllRows(false);
        EXPECT_FALSE(m_app->LastCallFailed());
        EXPECT_EQ(sink.boxes.size(), 1);
    }
    {
        SCOPED_TRACE("the server stops and starts again");
        sink.clear();
        // Now nothing answers, so a new connection cannot be made. Two refreshes meet the outage,
        // and a single message is expected from both.
        relay.Stop();
        board->RefreshAllRows(false);
        board->RefreshAllRows(false);
        EXPECT_EQ(sink.texts(), QStringList{CPloverApp::ConnectionLostText(false)});
        EXPECT_FALSE(m_app->m_bConnected);
        ASSERT_TRUE(relay.Start());
        board->RefreshAllRows(false); // makes the connection again
        EXPECT_TRUE(m_app->m_bConnected);
        board->RefreshAllRows(false);
        EXPECT_FALSE(m_app->LastCallFailed());
        // Still the one message of the outage: coming back is not announced by a box.
        EXPECT_EQ(sink.boxes.size(), 1);
        // Still the operator's session: the session-bound reads answer.
        EXPECT_EQ(qMax(1, m_app->ExecReturn(CDbCall("ca_GetOrderRefreshTime"))), m_app->m_nOrderRefreshTime);
        EXPECT_FALSE(m_app->LastCallFailed());
    }
}

// Left idle through an outage, the main window tells it once, in a notice
// that waits for nobody and closes by itself once the server answers again,
// however many of the frame's and the windows' timers meet the outage.
TEST_F(Startup, AnIdleMainWindowTellsAnOutageOnceUntilTheServerIsBack)
{
    TcpRelay relay(m_app->m_dbConfig.port);
    ASSERT_TRUE(relay.Start());
    m_app->m_dbConfig = ThroughRelay(m_app->m_dbConfig, relay);
    CProfile::WriteProfileInt("SETTING", "SERVER", 3);
    m_app->answer = DemoOperator;
    RecordingMessageSink sink;
    ASSERT_TRUE(m_app->InitInstance()) << qPrintable(sink.texts().join('\n'));
    // Set after InitInstance so that the start-up cannot replace it with the office's own value.
    m_app->m_nOrderRefreshTime = 1; // the frame's refresh every second
    // Idle: the frame's start-up ran to its end, its send-log reader has its
    // connection (a start-up that meets the outage is another case).
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // The frame and its reader may not be there yet while the wait runs, so both are
            // checked before the connection count is read.
            const CThreadSend* reader = m_app->MainFrame() ? m_app->MainFrame()->SendThread() : nullptr;
            return reader && reader->ConnectCount() > 0;
        },
        30000));
    // Two more seconds let the remaining start-up work settle, and messages up to this point are
    // dropped before the outage begins.
    QTest::qWait(2000);
    sink.clear();

    relay.Stop();
    // At one refresh a second, about twelve refreshes fall into the outage, besides the other
    // timers. They all have to share one message.
    QTest::qWait(12000);
    EXPECT_EQ(sink.texts(), QStringList{CPloverApp::ConnectionLostText(false)});
    EXPECT_EQ(sink.boxes.value(0).notice, CPloverApp::OutageNotice()); // it waits for no answer
    EXPECT_TRUE(NoticeShown(CPloverApp::OutageNotice()));
    EXPECT_FALSE(m_app->m_bConnected);

    ASSERT_TRUE(relay.Start());
    // Looks every 100 milliseconds and stops as soon as the notice has closed, after 80 looks or 8
    // seconds at the latest.
    for (int waited = 0; waited < 8000 && NoticeShown(CPloverApp::OutageNotice()); waited += 100)
        QTest::qWait(100);
    EXPECT_FALSE(NoticeShown(CPloverApp::OutageNotice()));
    EXPECT_TRUE(m_app->m_bConnected);
    // The timers go on for two more seconds with the server back, which would bring up a late or
    // repeated message if one were still waiting.
    QTest::qWait(2000);
    EXPECT_EQ(sink.boxes.size(), 1) << qPrintable(sink.texts().join('\n'));
}

// A profile that cannot keep the installation id says so before the login;
// one that keeps it (also a damaged one that the start writes whole again)
// says nothing, and the id is on the disk for the next start.
TEST_F(Startup, AProfileThatCannotKeepTheInstallationIdIsToldBeforeTheLogin)
{
    // Bytes of no INI file, with a section opened and never closed.
    QByteArray noise;
    // A fixed formula gives the same noise on every run. The remainder lies between 0 and 250, and
    // the added 1 keeps out the zero byte: the first two bytes are 14 and 152.
    for (int i = 0; i < 600; ++i)
        noise.append(char((i * 7919 + 13) % 251 + 1));
    for (char& b : noise)
        if (b == '\n' || b == '\r' || b == ']')
            b = 'x'; // one line, whose section is never closed
    noise.prepend("[\x01\x9c");
    // A case names a profile path below the temporary folder, what the file holds beforehand and
    // whether the operator must be told that the id cannot be kept.
    struct Case {
        const char* name;
        const char* profile;
        QByteArray content; // what the file holds before the start; empty: no file
        bool told;
    } cases[] = {
        {"writable", "ok/profile.ini", {}, false},
        {"folder is a file", "blocked/profile.ini", {}, true},
        {"damaged: random bytes", "noise/profile.ini", noise, false},
        {"damaged: an unclosed section", "unclosed/profile.ini", "[SETTING\nSERVER=3\n[Layout\n", false},
    };
    // An ordinary file takes the name of the folder that blocked/profile.ini needs, so the profile
    // cannot be created there. This works whatever rights the test runs with.
    QFile blocker(m_dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The application of the fixture or of the previous case goes before the profile is
        // redirected, so it cannot write to the file of the new case.
        m_app.reset();
        const QString path = m_dir.filePath(QString::fromLatin1(c.profile));
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
            file.close();
            // Makes sure the prepared content really counts as damaged for QSettings. Otherwise
            // the case would pass without testing a repair.
            ASSERT_EQ(QSettings(path, QSettings::IniFormat).status(), QSettings::FormatError);
        }
        CProfile::SetFileOverride(path);
        CProfile::WriteProfileInt("SETTING", "SERVER", 3); // kept in memory even where the file cannot take it
        m_app = std::make_unique<StartupApp>();
        m_app->m_dbConfig = App().m_dbConfig;
        RecordingMessageSink sink;
        // No answer is set, so the login is cancelled. The message about the id must already have
        // appeared by then.
        EXPECT_FALSE(m_app->InitInstance()); // the login is cancelled
        EXPECT_EQ(m_app->shown, QStringList({"CDlgLogIn"}));
        if (c.told) {
            ASSERT_EQ(sink.boxes.size(), 1);
            EXPECT_EQ(sink.boxes[0].text, CPloverApp::InstallIdNotKeptText());
            EXPECT_TRUE(sink.boxes[0].text.contains(path));
        } else {
            EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
            // on the disk, the same id the next start reads
            const QSettings disk(path, QSettings::IniFormat);
            EXPECT_EQ(disk.status(), QSettings::NoError);
            EXPECT_GE(disk.value(QStringLiteral("SETTING/SysInfo")).toByteArray().size(), 16);
            const QString id = m_app->m_strInstallID;
            CProfile::SetFileOverride(path);
            CPloverApp next;
            // A second application object loads the id from the profile. An equal value shows that
            // the stored id was used and not a new one made.
            EXPECT_TRUE(next.LoadInstallID());
            EXPECT_EQ(next.m_strInstallID, id);
        }
        m_app->ExitInstance();
        m_app.reset();
    }
}

// The region is stored, so the login is the first dialog, and it is cancelled because no answer is
// set. InitInstance returns false here, where the cancelled region choice returned true.
TEST_F(Startup, ACancelledLoginEndsTheRun)
{
    CProfile::WriteProfileInt("SETTING", "SERVER", 3);
    RecordingMessageSink sink;
    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_EQ(m_app->shown, QStringList({"CDlgLogIn"}));
    EXPECT_EQ(m_app->MainFrame(), nullptr);
}

// The version number is split at the hundreds with two digits after the point: 612 gives 6.12 and
// 700 gives 7.00. An empty name leaves the separator and its leading space in place.
TEST(StartupTitle, AnEmptyCoalitionNameLeavesTheVersion)
{
    CPloverApp app;
    EXPECT_EQ(app.MainTitle(), " - Ver 6.12");
    app.m_company.m_strCoaliName = QStringLiteral("한빛연합");
    app.m_nVersion = 700;
    EXPECT_EQ(app.MainTitle(), "한빛연합 - Ver 7.00");
}

// One row per settings dialog, so the same loop can run the command, look up the profile key and
// read the matching field of the application.
struct ModeCase {
    const char* name;
    int command; // in the frame's file menu
    const char* key;
    // Pointer to the field that holds the setting, read as app.*c.member.
    int CPloverApp::*member;
};

TEST(ModeCommands, OkStoresTheChoiceAndCancelChangesNothing)
{
    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("p.ini")));
    const ModeCase cases[] = {
        {"quick mode", 32933, "QUICK_MODE", &CPloverApp::m_nQuickMode},
        {"new customer", 32937, "NEWCU_SAVE_MODE", &CPloverApp::m_nNewCuSaveMode},
        {"rider info", 32942, "QUICK_RIDER_INFO_MODE", &CPloverApp::m_nQuickRiderInfoMode},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new application, whose settings are 0. The frame refers to it
        // and is declared after it, so the frame is destroyed first.
        StartupApp app;
        CMainFrame frame(app);
        app.RegisterAppCommands(&frame);
        ASSERT_TRUE(frame.Commands()->IsEnabled(c.command));
        const auto command = [&frame, &c](CPloverMainApp&) { EXPECT_TRUE(frame.Commands()->Execute(c.command)); };
        QStringList seenTitles;
        // The first run cancels the dialog and notes its title. The setting has to stay 0 and the
        // profile untouched.
        app.answer = [&](QDialog& dlg) {
            seenTitles << dlg.windowTitle();
            return int(QDialog::Rejected);
        };
        command(app);
        EXPECT_EQ(app.*c.member, 0);
        // HasEntry is asked instead of reading a number, because a default value could hide
        // whether an entry had been written.
        EXPECT_FALSE(CProfile::HasEntry("SETTING", c.key));

        // The second run picks choice 1 in whichever of the two dialog classes is given, puts it
        // on the controls and confirms through the dialog's own onOk. The result that onOk leaves
        // is handed back to the command as if the dialog had been run modally.
        app.answer = [](QDialog& dlg) {
            if (auto* m = qobject_cast<CDlgSetMode*>(&dlg)) {
                m->m_nChoice = 1;
                m->writeControls();
                m->onOk();
            } else if (auto* n = qobject_cast<CDlgSetNewCuSave*>(&dlg)) {
                n->m_nChoice = 1;
                n->writeControls();
                n->onOk();
            }
            return dlg.result();
        };
        command(app);
        EXPECT_EQ(app.*c.member, 1);
        EXPECT_EQ(CProfile::GetProfileInt("SETTING", c.key, -1), 1);
        if (QString::fromLatin1(c.key) == "QUICK_RIDER_INFO_MODE") {
            EXPECT_EQ(seenTitles.value(0), "기사정보창 설정");
        }
    }
    // A plain TEST has no fixture to lift the redirection, so it is done here, before the
    // temporary folder is removed.
    CProfile::SetFileOverride(QString());
}

// The about box and the print set-up of the file menu.
TEST(FileMenu, AboutBoxAndPrintSetupOpenFromTheFrame)
{
    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("p.ini")));
    StartupApp app;
    app.m_nVersion = 612;
    CMainFrame frame(app);
    app.RegisterAppCommands(&frame);
    QString version;
    // Both dialogs are accepted without being shown. The cast succeeds only for the about box,
    // whose version text has to be read now, while the dialog exists.
    app.answer = [&version](QDialog& dlg) {
        if (auto* about = qobject_cast<CAboutDlg*>(&dlg))
            version = about->VersionText();
        return int(QDialog::Accepted);
    };
    // The first command opens the about box and the second the page set-up, in the order expected
    // of the list below.
    EXPECT_TRUE(frame.Commands()->Execute(57664));
    EXPECT_TRUE(frame.Commands()->Execute(57606));
    EXPECT_EQ(app.shown, QStringList({"CAboutDlg", "QPageSetupDialog"}));
    EXPECT_EQ(version, "6.12");
    CProfile::SetFileOverride(QString());
}

// The file menu's 끝내기 and the window's close button ask before the
// program ends; "아니오" keeps it running. A close the program makes itself
// (the server's shutdown notice) asks nothing.
TEST(FileMenu, ExitAndTheCloseButtonAskBeforeTheProgramEnds)
{
    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("p.ini")));
    StartupApp app;
    RecordingMessageSink sink;
    // True only for exactly one box with the exit question and the buttons Yes and No. It also
    // empties the sink, so it can be asked once per case.
    const auto asked = [&sink] {
        const bool one = sink.boxes.size() == 1 && sink.boxes[0].text == CMainFrame::ExitQuestionText()
            && (sink.boxes[0].type & MB_TYPEMASK) == MB_YESNO;
        sink.clear();
        return one;
    };
    // asks tells whether the question must appear, ends whether the window must be gone
    // afterwards.
    struct Case {
        const char* how;
        int answer;
        bool asks, ends;
    };
    const Case cases[] = {
        {"끝내기, no", IDNO, true, false},   {"close button, no", IDNO, true, false},
        {"끝내기, yes", IDYES, true, true},  {"close button, yes", IDYES, true, true},
        {"the program's own close", IDNO, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Every case needs a new, visible frame, because the window's visibility is the sign of
        // whether the program ended.
        CMainFrame frame(app);
        app.RegisterAppCommands(&frame);
        frame.show();
        QApplication::processEvents();
        // Messages from showing the frame are dropped, so that only those of the close are
        // counted.
        sink.clear();
        // The program's own close gets a No in store as well. If it did ask, that answer would
        // keep the window open and the case would fail.
        sink.answers = {c.answer};
        const QString how = QString::fromUtf8(c.how);
        if (how.startsWith(QStringLiteral("끝내기"))) {
            frame.Commands()->Find(57665)->trigger(); // the file menu's item
        } else if (how.startsWith(QStringLiteral("close button"))) {
            // As the window system asks: its close reaches the window as an
            // event. QWindow::close() is the program's own close, the path
            // QWidget::close() takes too.
            QCloseEvent closeBox;
            // The event goes to the QWindow behind the frame, which exists because the frame has
            // been shown. sendEvent delivers it at once, so the question is asked and answered
            // before the call returns.
            QCoreApplication::sendEvent(frame.windowHandle(), &closeBox);
        } else {
            QMetaObject::invokeMethod(&frame, "close");
        }
        QApplication::processEvents();
        EXPECT_EQ(asked(), c.asks);
        EXPECT_EQ(frame.isVisible(), !c.ends);
        // The case without a question leaves its answer unused, and it must not reach the next
        // case.
        sink.answers.clear();
        frame.hide();
    }
    CProfile::SetFileOverride(QString());
}

// Dialogs share the application's background: the dialog, its labels, lists and edits.
TEST(DialogLook, DialogsUseTheApplicationBackground)
{
    CPloverApp app;
    const QColor back(237, 247, 254);
    EXPECT_EQ(app.m_brushBack.color(), back);
    // The dialogs are given as functions that create them, so each is built in its own turn after
    // the application object exists and deleted before the next one.
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogs = {
        {"about", [] { return new CAboutDlg(612); }},
        {"server", [] { return new CDlgServer; }},
        {"initial password", [] { return new CDlgInitPwd; }},
        {"mode", [] { return new CDlgSetMode; }},
        {"new customer", [] { return new CDlgSetNewCuSave; }},
        {"workbook", [] { return new CDlgExcel; }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dlg(make());
        EXPECT_EQ(dlg->palette().color(QPalette::Window), back);
        EXPECT_EQ(dlg->palette().color(QPalette::Base), back);
        // A child widget paints its window colour only with this flag set, so the palette alone
        // would not be enough there.
        EXPECT_TRUE(dlg->autoFillBackground());
        for (QLabel* label : dlg->findChildren<QLabel*>())
            EXPECT_EQ(label->palette().color(QPalette::Window), back);
    }
}

// An outdated client fetches the updater and the new program from the update
// server that the server directory names; a profile setting may name another.
class SelfUpdate : public Startup {};

// A local update server offers two files, and the version table names a newer program with their
// hashes. Each case points the server directory and the profile at a working or a silent port,
// runs the start-up, and compares the files on disk and the recorded program launches.
TEST_F(SelfUpdate, AnOutdatedClientUpdatesFromTheDirectorysUpdateServer)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    for (const char* d : {"srv", "cache", "bin"})
        ASSERT_TRUE(QDir(files.path()).mkpath(QLatin1String(d)));
    const auto write = [&](const QString& rel, const QByteArray& data) {
        QFile f(files.filePath(rel));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
    };
    // A missing file gives a text of its own, so a failed comparison tells it from an empty file.
    const auto read = [&](const QString& rel) {
        QFile f(files.filePath(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const auto sha = [](const QByteArray& data) {
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    };
    // The two contents differ in text and length, 3600 and 3200 bytes, so files that were mixed up
    // would be noticed.
    const QByteArray updater = QByteArray("the updater ").repeated(300);
    const QByteArray program = QByteArray("the new program ").repeated(200);
    ASSERT_TRUE(write(QStringLiteral("srv/2200"), updater));
    ASSERT_TRUE(write(QStringLiteral("srv/2202"), program));
    UpdateServerProcess server;
    ASSERT_TRUE(server.Start(files.filePath(QStringLiteral("srv"))));
    const int silent = UpdateServerProcess::FreeLowPort(); // nothing listens there
    ASSERT_GT(silent, 0);
    // Version 700 is above the client's 612, which makes the client outdated. The hashes are
    // computed from the served contents, so the downloads match them.
    Sql(QStringLiteral("UPDATE tbVersion SET Version = 700, Sha256 = '%1', UpSha256 = '%2' WHERE Program = 'Corvantis'")
            .arg(sha(program), sha(updater)));

    QList<ProcessLaunchRequest> launched;
    // Launches are only recorded and reported as successful. The updater here is plain text and
    // could not be run.
    const ProcessLaunchSink previousLauncher = SetProcessLaunchSink([&](const ProcessLaunchRequest& r) {
        launched << r;
        return true;
    });
    QString asked;
    // The hook stands in for the modal run of the update dialog. It notes the server the dialog
    // was given and points its folders at the temporary ones, so that no real program file is
    // replaced.
    const auto previousHook = CDlgUpdate::SetModalHook([&](CDlgUpdate& dlg) {
        asked = QStringLiteral("%1:%2").arg(dlg.UpdateHost()).arg(dlg.UpdatePort());
        dlg.SetCacheFolder(files.filePath(QStringLiteral("cache")));
        dlg.SetModulePath(files.filePath(QStringLiteral("bin/Corvantis")));
        // The spy is in place before the dialog is shown, so the finished signal cannot be missed.
        // If it does not come within 20 seconds, the hook returns -1.
        QSignalSpy finished(&dlg, &QDialog::finished);
        dlg.show(); // the dialog runs the update from its timer and closes
        return finished.wait(20000) ? dlg.result() : -1;
    });

    struct Case {
        const char* name;
        int directoryPort;
        int profilePort; // 0: the profile names no update server
        bool updated;
    };
    const Case cases[] = {
        {"the directory's server", server.Port(), 0, true},
        {"the profile's server over the directory's", silent, server.Port(), true},
        {"the directory's server not listening", silent, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("UPDATE tbServerInfo SET ip1 = 127, ip2 = 0, ip3 = 0, ip4 = 1, port = %1 "
                           "WHERE company_code = 0 AND role = 3")
                .arg(c.directoryPort));
        // The previous application is ended before it is replaced by one that has not started yet.
        // The profile file stays the same for all cases, so the update entries are written or
        // removed each time.
        m_app->ExitInstance();
        m_app = std::make_unique<StartupApp>();
        m_app->m_dbConfig = App().m_dbConfig;
        CProfile::WriteProfileInt("SETTING", "SERVER", 3);
        if (c.profilePort) {
            CProfile::WriteProfileString("SETTING", "UPDATE_HOST", "127.0.0.1");
            CProfile::WriteProfileInt("SETTING", "UPDATE_PORT", c.profilePort);
        } else {
            CProfile::RemoveEntry("SETTING", "UPDATE_HOST");
            CProfile::RemoveEntry("SETTING", "UPDATE_PORT");
        }
        // The old program is restored and the cached updater removed, so that a case cannot pass
        // on files left by the one before. The file to be replaced is bin/Corvanti, while the
        // dialog was given bin/Corvantis as its module path.
        ASSERT_TRUE(write(QStringLiteral("bin/Corvanti"), "the old program"));
        QFile::remove(files.filePath(QStringLiteral("cache/Pvrn")));
        launched.clear();
        asked.clear();
        RecordingMessageSink sink;
        m_app->answer = DemoOperator;

        // The run ends before a main window is made, both after an update and when the update
        // server cannot be reached.
        EXPECT_TRUE(m_app->InitInstance());
        EXPECT_TRUE(m_app->m_bQuitRequested);
        EXPECT_EQ(m_app->MainFrame(), nullptr);
        // A port in the profile takes precedence over the directory's. In the second case the
        // directory names the silent port, and the working one from the profile must be used.
        EXPECT_EQ(asked, QStringLiteral("127.0.0.1:%1").arg(c.profilePort ? c.profilePort : c.directoryPort));
        if (c.updated) {
            EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
            EXPECT_EQ(read(QStringLiteral("bin/Corvanti")), program);
            EXPECT_EQ(read(QStringLiteral("cache/Pvrn")), updater);
            ASSERT_EQ(launched.size(), 1);
            EXPECT_EQ(launched[0].program, files.filePath(QStringLiteral("cache/Pvrn")));
        } else {
            // Two messages are expected, and they differ only in the space at the end of the
            // second.
            EXPECT_EQ(sink.texts(), (QStringList{"업데이트 서버에 접속할수 없습니다.",
                                                 "업데이트 서버에 접속할수 없습니다. "}));
            EXPECT_EQ(read(QStringLiteral("bin/Corvanti")), "the old program");
            EXPECT_TRUE(launched.isEmpty());
        }
    }
    // Both callbacks refer to local variables of this test, so they must not stay installed after
    // it returns. The previous ones are put back for the tests that follow.
    CDlgUpdate::SetModalHook(previousHook);
    SetProcessLaunchSink(previousLauncher);
}

} // namespace
