// The client's memory on the demo office: the resident size of this process
// after the start-up (region stored, login as "demo", the start page served
// by the demo's stand-in and shown, the board filled), then with the windows
// an operator keeps open (an order window on its map page, the past-order
// list with the day's orders, the rider control map), and while the board
// follows order changes that another connection makes on the server (in
// batches, each followed until the client holds it: send log, re-read,
// board). The client is the application object of the program, run in this
// process as the program runs it; the web engine's own processes are
// reported apart.
//   client_memory_bench [--changes=N] [benchmark options]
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
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int g_changes = BenchSmoke() ? 500 : 10000;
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

// Resident size of the web engine's helper processes (every process below
// this one): a page process per page shown, the zygote.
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
        if (p == self)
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
        state.counters["growth_MB"] = after - board;
        state.counters["range_MB"] = high - low;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--changes=", 10) == 0)
            g_changes = std::atoi(argv[i] + 10);
    DrawPagesWithoutOpenGL();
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
    return 0;
}
