// The demo as scripts/run.sh starts it: the stand-ins of tools/ run, the
// demo's profile points at them (scripts/demo-profile.sh), and every command
// that shows an outside page opens that page, not a note of a missing
// setting.
#include "app/CPloverMainApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"
#include "platform/CSecretStore.h"
#include "reports/CTabReportCardFrom.h"
#include "reports/CViewReport.h"
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"
#include "web/CDlgHTMLANNOUNCE.h"
#include "web/CHDlgRemorteControl.h"
#include "web/CHtmlView.h"
#include "web/CMapViewBase.h"
#include "web/CViewWeb.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

namespace {

class DemoApp : public CPloverMainApp {
public:
    std::function<void(QDialog&)> inModal; // looks at a modal window before it is answered
    QStringList shown;
    QString login = QStringLiteral("demo");

    // Takes the place of the real modal run, so a test never blocks in a dialog. A result of 0 or
    // more from AnswerAsOperator means the login step was handled there and is returned as it is.
    // A negative one means another window: its class name is recorded, the test may look at it,
    // and it is rejected.
    int RunModal(QDialog& dlg) override
    {
        if (const int answered = AnswerAsOperator(dlg, login, QStringLiteral("demo1234")); answered >= 0)
            return answered;
        shown << QString::fromLatin1(dlg.metaObject()->className());
        if (inModal)
            inModal(dlg);
        return QDialog::Rejected;
    }
};

// A stand-in program started as run.sh starts it; its port, or 0.
int StartStandIn(QProcess& p, const QString& program, QStringList args)
{
    // Port 0 leaves the choice of a free port to the system, so the real number has to be read
    // back from what the program prints.
    args << QStringLiteral("--port") << QStringLiteral("0");
    p.start(program, args);
    QString out;
    const QRegularExpression listening(QStringLiteral("listening (\\d+)"));
    // The output is gathered over up to 100 waits of 100 ms, about ten seconds, because the
    // announcement may arrive in pieces or after other text.
    for (int i = 0; i < 100 && !listening.match(out).hasMatch(); ++i) {
        p.waitForReadyRead(100);
        out += QString::fromLatin1(p.readAllStandardOutput());
    }
    // Without a match the captured text is empty and toInt gives 0, which SetUp's checks for a
    // port above 0 turn into a failure.
    return listening.match(out).captured(1).toInt();
}

// An absent view gives an empty title, so a poll for an expected title just goes on and fails at
// its timeout instead of crashing.
QString Title(CHtmlView* view) { return view ? view->Browser()->title() : QString(); }

class DemoPages : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so its failure has to be
        // looked at here before going on without a database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        // Secrets go to the file backend for the test, and TearDown puts Auto back. It is chosen
        // before the profile script and the application run.
        CSecretStore::SetBackend(CSecretStore::Backend::File);
        m_key = m_dir.filePath(QStringLiteral("web-login.key"));
        QFile key(m_key);
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write("0123456789abcdef0123456789abcdef");
        // Closing flushes the key to disk. Both the start page, started below with this path, and
        // the profile script are given the file by name.
        key.close();
        m_cardPort = StartStandIn(m_card, QStringLiteral(CORVANTIS_CARD_PAGES),
                                  {QStringLiteral("--cert"), QStringLiteral(CORVANTIS_CERTS "/localhost.pem"),
                                   QStringLiteral("--key"), QStringLiteral(CORVANTIS_CERTS "/localhost.key")});
        ASSERT_GT(m_cardPort, 0);
        m_startPort = StartStandIn(m_start, QStringLiteral(CORVANTIS_START_PAGE),
                                   {QStringLiteral("--login-key-file"), m_key});
        ASSERT_GT(m_startPort, 0);
        // The demo profile as run.sh writes it (no address service is asked here).
        UseDemoProfile(m_dir.path());
        // The path is remembered and the override lifted while the script writes the file. Setting
        // it again afterwards makes the application's reads come after the script's writes.
        const QString profile = CProfile::FileName();
        CProfile::SetFileOverride(QString());
        // The arguments are positional, so their order has to match the script's. Only exit code 0
        // counts as a written profile.
        ASSERT_EQ(QProcess::execute(QStringLiteral("bash"),
                                    {QStringLiteral(CORVANTIS_DEMO_PROFILE), profile, QStringLiteral("1"),
                                     QString::number(m_cardPort), QString::number(m_startPort), m_key,
                                     QStringLiteral(CORVANTIS_START_PAGE)}),
                  0);
        CProfile::SetFileOverride(profile);
        Start(App().m_dbConfig, QStringLiteral("demo"));
    }
    // The application started and logged in as `login`, its start page up.
    void Start(const CDbConfig& config, const QString& login)
    {
        // A test may call Start again. The running application is then ended properly before its
        // successor takes its place, so two never run at once.
        if (m_app)
            m_app->ExitInstance();
        m_app = std::make_unique<DemoApp>();
        m_app->m_dbConfig = config;
        m_app->login = login;
        // Login happens inside InitInstance, through RunModal, so the database settings and login
        // name must be set before this call. On failure the recorded messages are printed as the
        // reason.
        ASSERT_TRUE(m_app->InitInstance()) << qPrintable(m_sink.texts().join('\n'));
        ASSERT_NE(m_app->MainFrame(), nullptr);
        m_app->MainFrame()->show();
        // The start page comes with the frame's start-up chain, a moment after.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Frame()->FindMainView(CMainFrame::TabWeb) != nullptr; }, 10000));
    }
    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        CProfile::SetFileOverride(QString());
        CSecretStore::SetBackend(CSecretStore::Backend::Auto);
        for (QProcess* p : {&m_card, &m_start}) {
            p->kill();
            p->waitForFinished();
        }
    }

    CMainFrame* Frame() const { return m_app->MainFrame(); }
    // Clicks a ribbon button as a user would: tab first, then the command states are refreshed,
    // then the button is looked up and must be enabled. An ASSERT here leaves only this helper, so
    // a test goes on to its own checks after a failed click.
    void ClickButton(int tabId, int id)
    {
        ASSERT_TRUE(::ClickRibbonTab(Frame()->RibbonBar(), tabId)) << tabId;
        QApplication::processEvents();
        Frame()->UpdateCommandUI();
        auto* button = Frame()->RibbonBar()->ControlAs<QToolButton>(tabId, id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    QString m_key;
    QProcess m_card, m_start;
    int m_cardPort = 0, m_startPort = 0;
    RecordingMessageSink m_sink;
    std::unique_ptr<DemoApp> m_app;
};

TEST_F(DemoPages, EveryOutsidePageOfTheDemoProfileOpens)
{
    // The login key is in the secret store, not in the profile.
    QFile profile(CProfile::FileName());
    // The file is read raw rather than through CProfile, so the key would be found under whatever
    // section or name it had been written.
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(profile.readAll().contains("0123456789abcdef"));
    EXPECT_EQ(CSecretStore::Read(QStringLiteral("WEB"), QStringLiteral("LoginKey")),
              QStringLiteral("0123456789abcdef0123456789abcdef"));

    // 홈으로: the operator's home page, its signed address accepted.
    auto* web = qobject_cast<CViewWeb*>(Frame()->FindMainView(CMainFrame::TabWeb));
    ASSERT_NE(web, nullptr);
    ClickButton(CMainFrame::TabWeb, 200);
    // Navigation is asynchronous, so the title is polled for up to 30 seconds. The title alone
    // could come from another address, which is why the path is checked too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Title(web->View()) == QStringLiteral("홈"); }, 30000))
        << qPrintable(Title(web->View()));
    EXPECT_EQ(web->View()->Url().path(), QStringLiteral("/login.aspx"));

    // 원격 제어: the remote-support page.
    QString support;
    // The dialog is examined while RunModal still holds it. qWaitFor runs the event loop so that
    // the page can load, and the title is copied out because the dialog may be gone once the click
    // returns.
    m_app->inModal = [&](QDialog& dlg) {
        if (auto* d = qobject_cast<CHDlgRemorteControl*>(&dlg)) {
            (void)QTest::qWaitFor([&] { return Title(d->View()) == QStringLiteral("원격 지원"); }, 30000);
            support = Title(d->View());
        }
    };
    ClickButton(CMainFrame::TabWeb, 142);
    // The login windows are not in this list, since RunModal returns before recording them.
    // Exactly one entry therefore means the button opened this window and no other.
    EXPECT_EQ(m_app->shown, QStringList{"CHDlgRemorteControl"});
    EXPECT_EQ(support, QStringLiteral("원격 지원"));

    // 지하철 보기: the subway page in its window.
    ClickButton(CMainFrame::TabHome, 1426);
    // The same window class can serve other pages, so the subway window is picked out by its
    // title.
    CDlgHTMLANNOUNCE* subway = nullptr;
    for (auto* w : Frame()->findChildren<CDlgHTMLANNOUNCE*>())
        if (w->windowTitle() == QStringLiteral("지하철"))
            subway = w;
    ASSERT_NE(subway, nullptr);
    EXPECT_TRUE(subway->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Title(subway->View()) == QStringLiteral("지하철 노선도"); }, 30000))
        << qPrintable(Title(subway->View()));

    // 카드결제 내역: the card site beside the approvals.
    ASSERT_TRUE(::ClickRibbonTab(Frame()->RibbonBar(), CMainFrame::TabReport));
    QApplication::processEvents();
    auto* report = Frame()->findChild<CViewReport*>();
    ASSERT_NE(report, nullptr);
    // The tab's position is looked up from the page id, so the test does not depend on the order
    // of the pages. A missing page gives -1 and stops the test before the click.
    const int index = report->PageIds().indexOf(CTabReportCardFrom::kPageId);
    ASSERT_GE(index, 0);
    QTabBar* bar = report->TabControl()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
    auto* card = report->findChild<CTabReportCardFrom*>();
    ASSERT_NE(card, nullptr);
    auto* site = card->findChild<CMapViewBase*>();
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Title(site->View()) == QStringLiteral("카드 거래 내역"); }, 30000))
        << qPrintable(Title(site->View()));

    // A page command that put up a message, such as a note of a missing setting, would have left a
    // box here even if its page had opened.
    EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('\n'));
}

// The start page takes a signed home address only: another operator's id
// under the same signature is refused.
TEST_F(DemoPages, TheHomePageRefusesAnAddressWhoseIdWasChanged)
{
    // The address is built with the key the start page was given and the current time, so the page
    // can check it. The prefix check below shows that the port came from the profile.
    const QString url = CViewWeb::HomeUrl(*m_app, "0123456789abcdef0123456789abcdef", QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:%1/login.aspx?").arg(m_startPort))) << qPrintable(url);
    auto* web = qobject_cast<CViewWeb*>(Frame()->FindMainView(CMainFrame::TabWeb));
    ASSERT_NE(web, nullptr);
    QString changed = url;
    // Only the digits of the id are replaced. The rest of the address, signature included, stays
    // as it was made for the real operator.
    changed.replace(QRegularExpression(QStringLiteral("userid=\\d+")), QStringLiteral("userid=999999"));
    web->View()->Navigate(changed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Title(web->View()) == QStringLiteral("로그인할 수 없습니다"); }, 30000))
        << qPrintable(Title(web->View()));
    // The unchanged address is opened in the same view afterwards. Its success shows that the
    // refusal came from the changed id and not from the key, the time or the server.
    web->View()->Navigate(url);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Title(web->View()) == QStringLiteral("홈"); }, 30000))
        << qPrintable(Title(web->View()));
}

// The start page names the office of the operator logged in: 누리 마포지사's
// operator sees 누리익스프레스, the demo operator 한빛퀵서비스.
TEST_F(DemoPages, TheStartPageNamesTheOperatorsOwnOffice)
{
    struct Case {
        const char* login;
        int office;
        const char* title;
    } cases[] = {{"demo", 1000, "한빛퀵서비스 데모 사무실"}, {"nuri_mapo", 2000, "누리익스프레스 데모 사무실"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        QString err;
        const CDbConfig config = TestDatabase::OfficeConfig(DbName(), c.office, &err);
        ASSERT_TRUE(err.isEmpty()) << qPrintable(err);
        Start(config, QString::fromUtf8(c.login));
        auto* web = qobject_cast<CViewWeb*>(Frame()->FindMainView(CMainFrame::TabWeb));
        ASSERT_NE(web, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Title(web->View()) == QString::fromUtf8(c.title); }, 30000))
            << qPrintable(Title(web->View()));
        QString text;
        // The page text is delivered later through the callback, so the test has to keep the event
        // loop running until the string is filled.
        web->View()->Browser()->page()->toPlainText([&](const QString& t) { text = t; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 20000));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.title))) << qPrintable(text.left(80));
    }
}

// 홈으로 from the quick-access bar while another tab is shown: the 홈 tab
// comes to the front with the operator's home page, which greets him by
// name.
TEST_F(DemoPages, HomeFromAnotherTabShowsTheHomeTabAndGreetsTheOperatorByName)
{
    auto* web = qobject_cast<CViewWeb*>(Frame()->FindMainView(CMainFrame::TabWeb));
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(::ClickRibbonTab(Frame()->RibbonBar(), CMainFrame::TabHome));
    QApplication::processEvents();
    // The start must be a tab other than the home one, or the later check that the home tab came
    // forward would prove nothing.
    ASSERT_EQ(Frame()->m_nCurViewID, int(CMainFrame::TabHome));
    auto* button = new QToolButton;
    // As default action the command gives the button its enabled state and its effect, so the
    // click runs the same command as the ribbon's own button.
    button->setDefaultAction(Frame()->Commands()->Find(200));
    Frame()->RibbonBar()->AddQuickAccess(200, button);
    QApplication::processEvents();
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    // The current view id, the shown view and the ribbon's selected tab are separate pieces of
    // state, and all three have to have moved together.
    EXPECT_EQ(Frame()->m_nCurViewID, int(CMainFrame::TabWeb));
    EXPECT_EQ(Frame()->CurrentView(), web);
    EXPECT_EQ(Frame()->RibbonBar()->CurrentTabId(), int(CMainFrame::TabWeb));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Title(web->View()) == QStringLiteral("홈"); }, 30000))
        << qPrintable(Title(web->View()));
    QString text;
    web->View()->Browser()->page()->toPlainText([&](const QString& t) { text = t; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 20000));
    EXPECT_TRUE(text.contains(QStringLiteral("데모관리자 님"))) << qPrintable(text.left(120));
    // The greeting has to use the name. The user id in its place, followed by the same 님, would
    // mean the name did not reach the page.
    EXPECT_FALSE(text.contains(QString::number(m_app->m_nUserID) + QStringLiteral(" 님"))) << qPrintable(text.left(120));
    EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('\n'));
}

} // namespace
