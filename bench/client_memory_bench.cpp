// The client's memory on the demo office, on an X display as an operator's
// PC has it: the resident size of this process after the start-up (region
// stored, login as "demo", the start page served by the demo's stand-in and
// shown, the board filled), then with the windows an operator keeps open (an
// order window on its map page, the past-order list with the day's orders,
// the rider control map), and while the board follows order changes that
// another connection makes on the server (in batches, each followed until
// the client holds it: send log, re-read, board). The client is the
// application object of the program, run in this process as the program runs
// it; the web engine's own processes are reported apart.
//   client_memory_bench [--changes=N] [--screen=WxH] [benchmark options]
// The display is a private X server (Xvfb, with openbox as the window
// manager when it is installed) of WxH (1280x1024 unless told), unless
// QT_QPA_PLATFORM names a platform (the smoke run's "offscreen") or Xvfb is
// missing.
// Goals: with those windows open at most 250 MB; over 10 000 changes within
// +-10 MB.
#include "BenchSupport.h"

#include "app/CPloverMainApp.h"
#include "core/CObjOrder.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/IOrderWindows.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/LocalTimeZone.h"
#include "platform/MessageBox.h"
#include "support/DemoOperator.h"
#include "web/CHtmlView.h"
#include "web/CMapViewBase.h"
#include "web/CViewWeb.h"
#include "web/PageDrawing.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int g_changes = BenchSmoke() ? 500 : 10000;
std::string g_screen = "1280x1024";
constexpr int kBatch = 250;
constexpr int kWaitOrder_ms = 120000;

// The program's application object with the operator's part played: the
// login as "demo".
class DemoClient : public CPloverMainApp {
public:
    int RunModal(QDialog& dlg) override
    {
        if (const int answered = AnswerAsDemoOperator(dlg); answered >= 0)
            return answered;
        return QDialog::Rejected;
    }
};

// The display's own processes, started by this one: not the client's.
pid_t g_xServer = 0;
pid_t g_windowManager = 0;

bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    for (const QString& dir : QString::fromLocal8Bit(path ? path : "").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (::access(QString(dir + QLatin1Char('/') + QLatin1String(program)).toLocal8Bit().constData(), X_OK) == 0)
            return true;
    return false;
}

void StopDisplay()
{
    for (pid_t* pid : {&g_windowManager, &g_xServer})
        if (*pid > 0) {
            ::kill(*pid, SIGTERM);
            ::waitpid(*pid, nullptr, 0);
            *pid = 0;
        }
}

// Starts a private X server of g_screen (the server picks a free display and
// names it on a pipe) and openbox on it when installed; the client then runs
// on it through the xcb platform. False when Xvfb is missing or does not
// start: the caller stays offscreen.
bool StartDisplay()
{
    if (!OnPath("Xvfb"))
        return false;
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = g_screen + "x24";
    g_xServer = ::fork();
    if (g_xServer == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(fds[0]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (g_xServer > 0 && ::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        display += c;
    ::close(fds[0]);
    if (display.empty()) {
        StopDisplay();
        return false;
    }
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (OnPath("openbox")) {
        g_windowManager = ::fork();
        if (g_windowManager == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    return true;
}

// Proportional set size of this process (shared pages divided among the
// processes that map them, the web engine's library among its helpers).
double ProportionalMemoryMB()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Resident size of the web engine's helper processes (every process below
// this one but the display's): a page process per page shown, the zygote,
// and the demo's start page.
double HelpersMemoryMB()
{
    QHash<qint64, qint64> parent;
    QHash<qint64, double> size;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        QFile status(QStringLiteral("/proc/%1/status").arg(name));
        if (!ok || !status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:"))
                parent[pid] = line.mid(5).trimmed().toLongLong();
            else if (line.startsWith("VmRSS:"))
                size[pid] = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    const qint64 self = QCoreApplication::applicationPid();
    double total = 0;
    for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
        qint64 p = it.value();
        for (int depth = 0; p > 1 && p != self && depth < 16; ++depth)
            p = parent.value(p, 0);
        if (p == self && it.key() != g_xServer && it.key() != g_windowManager)
            total += size.value(it.key());
    }
    return total;
}

void Settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QTest::qWait(50);
}

double SettledMemoryMB()
{
    Settle(1500);
    return ProcessMemoryMB("VmRSS");
}

struct Session {
    std::unique_ptr<TestDatabase> db;
    QTemporaryDir dir;
    QProcess startPage;
    std::unique_ptr<DemoClient> app;
    QString error;
    double frameMB = 0;

    ~Session()
    {
        if (app)
            app->ExitInstance();
        app.reset();
        startPage.kill();
        startPage.waitForFinished(3000);
        CProfile::SetFileOverride(QString());
    }

    bool Fail(const QString& why)
    {
        error = why;
        return false;
    }

    bool Start()
    {
        db = std::make_unique<TestDatabase>(QStringLiteral("corvantis_seeded"));
        if (db->Name().isEmpty())
            return Fail(db->Error());
        startPage.start(QStringLiteral(CORVANTIS_START_PAGE), {QStringLiteral("--port"), QStringLiteral("0")});
        if (!startPage.waitForReadyRead(10000))
            return Fail(QStringLiteral("the start page did not start"));
        const auto port = QRegularExpression(QStringLiteral("listening (\\d+)"))
                              .match(QString::fromLatin1(startPage.readAll()))
                              .captured(1);
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CProfile::WriteProfileInt(QStringLiteral("SETTING"), QStringLiteral("SERVER"), 1);
        CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("WEB_HOST"),
                                     QStringLiteral("127.0.0.1:") + port);
        // the send log every 800 ms, as with the web caller-ID
        CProfile::WriteProfileInt(QStringLiteral("SETTING"), QStringLiteral("USE_WEB_CID"), 1);
        app = std::make_unique<DemoClient>();
        app->m_dbConfig = TestDatabase::ClientConfig(db->Name());
        if (!app->InitInstance() || app->m_bQuitRequested || !app->MainFrame())
            return Fail(QStringLiteral("the start-up did not reach the main window"));
        frameMB = ProcessMemoryMB("VmRSS");
        // the start page is the first view; it counts once it has loaded
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            QTest::qWait(100);
            auto* web = qobject_cast<CViewWeb*>(app->MainFrame()->FindMainView(CMainFrame::TabWeb));
            if (web && web->View()->Browser()->title() == QStringLiteral("한빛퀵서비스 데모 사무실"))
                return true;
        }
        return Fail(QStringLiteral("the start page did not load"));
    }

    QWidget* FindWindow(const char* className) const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == className)
                return w;
        return nullptr;
    }

    // The windows an operator keeps open beside the board: an order window
    // on its map page, the past-order list with the day's orders, the rider
    // control map; each map page counts once it has loaded.
    bool OpenWindows()
    {
        CMainFrame* frame = app->MainFrame();
        frame->SwitchView(CMainFrame::TabHome);
        if (!frame->OrderWindows()->OpenNewOrder())
            return Fail(QStringLiteral("no order window"));
        QWidget* order = FindWindow("CDlgOrderNew");
        auto* tabs = order ? order->findChild<QTabWidget*>() : nullptr;
        if (!tabs || tabs->count() < 8)
            return Fail(QStringLiteral("no order window with its pages"));
        tabs->setTabEnabled(7, true);
        tabs->setCurrentIndex(7);
        if (!frame->Commands()->Execute(219) || !FindWindow("CDlgOldOrderList"))
            return Fail(QStringLiteral("the past-order list did not open"));
        if (auto* search = FindWindow("CDlgOldOrderList")->findChild<QPushButton*>(QStringLiteral("432")))
            search->click();
        if (!frame->Commands()->Execute(244) || !FindWindow("CDlgRiderDetect"))
            return Fail(QStringLiteral("the rider control map did not open"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            QTest::qWait(100);
            int maps = 0, loaded = 0;
            for (QWidget* top : QApplication::topLevelWidgets())
                for (CMapViewBase* map : top->findChildren<CMapViewBase*>()) {
                    ++maps;
                    loaded += map->IsPageLoaded() ? 1 : 0;
                }
            if (maps >= 2 && loaded == maps)
                return true;
        }
        return Fail(QStringLiteral("the map pages did not load"));
    }

    // Changes `count` orders of the head office on the server (their fare
    // and remark), then waits until the client holds the last one changed.
    bool ChangeOrders(int first, int count)
    {
        const QString sql = QStringLiteral(
                                "WITH o AS (SELECT order_id FROM tbOrder WHERE company_id IN (1000, 1001) "
                                "ORDER BY order_id OFFSET %1 % (SELECT count(*) FROM tbOrder "
                                "WHERE company_id IN (1000, 1001)) LIMIT %2), "
                                "u AS (UPDATE tbOrder t SET total_fare = t.total_fare + 10, remark = 'memo ' || %1 "
                                "FROM o WHERE t.order_id = o.order_id RETURNING t.order_id, t.total_fare) "
                                "SELECT order_id || '/' || total_fare FROM u ORDER BY order_id DESC LIMIT 1")
                                .arg(first)
                                .arg(count);
        QString last, err;
        if (!TestDatabase::Query(TestDatabase::Config(db->Name()), sql, &last, &err))
            return Fail(err);
        const int order = last.section(QLatin1Char('/'), 0, 0).toInt();
        const int fare = last.section(QLatin1Char('/'), 1, 1).toInt();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kWaitOrder_ms) {
            const CObjOrder* o = app->Document() ? app->Document()->FindOrder(order) : nullptr;
            if (o && o->m_nTotalFare == fare)
                return true;
            QTest::qWait(20);
        }
        return Fail(QStringLiteral("the client did not follow the change of order %1").arg(order));
    }
};

} // namespace

// One pass: the login, three order windows, then the changes; the sizes as
// counters (MB), the helper processes' apart. The resident size is read as
// the program has it, without giving the allocator's free pages back.
void BM_ClientMemory(benchmark::State& state)
{
    for (auto _ : state) {
        Session s;
        state.counters["rss_before_MB"] = ProcessMemoryMB("VmRSS");
        if (!s.Start()) {
            state.SkipWithError(qPrintable(s.error));
            return;
        }
        state.counters["x_display"] = g_xServer > 0 ? 1 : 0;
        state.counters["rss_frame_MB"] = s.frameMB;
        const double login = SettledMemoryMB();
        state.counters["rss_login_MB"] = login;
        state.counters["helpers_login_MB"] = HelpersMemoryMB();

        // the operator goes to the board (접수화면), whose timers then run,
        // and opens the windows kept open beside it
        if (!s.OpenWindows()) {
            state.SkipWithError(qPrintable(s.error));
            return;
        }
        const double board = SettledMemoryMB();
        state.counters["rss_board_MB"] = board;
        state.counters["pss_board_MB"] = ProportionalMemoryMB();
        state.counters["helpers_board_MB"] = HelpersMemoryMB();

        double low = board, high = board;
        for (int done = 0; done < g_changes; done += kBatch) {
            if (!s.ChangeOrders(done, std::min(kBatch, g_changes - done))) {
                state.SkipWithError(qPrintable(s.error));
                return;
            }
            if ((done + kBatch) % 1000 == 0 || done + kBatch >= g_changes) {
                const double now = SettledMemoryMB();
                low = std::min(low, now);
                high = std::max(high, now);
                std::fprintf(stderr, "%6d changes: %.1f MB\n", std::min(done + kBatch, g_changes), now);
            }
        }
        const double after = SettledMemoryMB();
        state.counters["changes"] = g_changes;
        state.counters["rss_changes_MB"] = after;
        state.counters["pss_changes_MB"] = ProportionalMemoryMB();
        state.counters["growth_MB"] = after - board;
        state.counters["range_MB"] = high - low;
        std::fprintf(stderr, "display: %s%s\n",
                     g_xServer ? ("X server " + g_screen).c_str() : qPrintable(QGuiApplication::platformName()),
                     g_windowManager ? ", openbox" : "");
        std::fprintf(stderr, "after the login %.1f MB; with the windows open %.1f MB (goal <= 250): %s; over %d "
                             "changes %+.1f MB, range %.1f MB (goal within +-10): %s\n",
                     login, board, board <= 250 ? "met" : "NOT MET", g_changes, after - board, high - low,
                     std::abs(after - board) <= 10 && high - board <= 10 && board - low <= 10 ? "met" : "NOT MET");
    }
}

BENCHMARK(BM_ClientMemory)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--changes=", 10) == 0)
            g_changes = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--screen=", 9) == 0)
            g_screen = argv[i] + 9;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !StartDisplay()) {
        std::fprintf(stderr, "no X server (Xvfb): offscreen, without the window system's share\n");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    DrawPagesWithoutOpenGL();
    {
        QApplication app(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("Corvantis"));
        QApplication::setApplicationName(QStringLiteral("Corvantis"));
        SetMessageBoxSink([](const MessageBoxRequest& r) {
            std::fprintf(stderr, "[message box] %s: %s\n", qPrintable(r.caption), qPrintable(r.text));
            return int(IDOK);
        });
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    StopDisplay();
    return 0;
}
