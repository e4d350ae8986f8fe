// The order board with 20,000 orders: the first fill, single changes, a
// filter toggle and a sort, next to rebuilding the grid from the same orders
// (what the board did on every change before rows changed one at a time).
#include "BenchSupport.h"

#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"

#include <QApplication>

#include <memory>

namespace {

const int kOrders = BenchSmoke() ? 2000 : 20000;

struct Board {
    Board()
    {
        app.m_nCompanyCode = 1000;
        frame = std::make_unique<CMainFrame>(app);
        view = new CViewHome(frame.get());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 1000;
        own->m_nParentCode = 1000;
        doc->m_mapOurCompany[1000] = std::move(own);
        const QDateTime base(QDate(2024, 5, 3), QTime(8, 0));
        for (int i = 1; i <= kOrders; ++i) {
            auto o = std::make_unique<CObjOrder>();
            o->m_nOrderID = i;
            o->m_nCompanyID = 1000;
            o->m_nState = short(i % 8);
            o->m_nTotalFare = 10000 + i % 500 * 100;
            o->m_nCustomerCharge = o->m_nTotalFare;
            o->m_strCustomerName = QStringLiteral("고객%1").arg(i);
            o->m_strStartPlace = QStringLiteral("역삼동");
            o->m_strDestPlace = i % 3 ? QStringLiteral("잠실동") : QStringLiteral("서초동");
            o->m_dtRegister = o->m_dtReceive = base.addSecs(i);
            doc->m_mapOrder[i] = std::move(o);
        }
        CReportModel* m = view->GetReportCtrl()->GetModel();
        m->SetSortColumn(m->GetColumn(3), false);
        view->resize(1200, 800);
        view->show();
        view->ReloadAllRows();
    }
    // One order changed in the document, then the board told.
    void Change(int n)
    {
        const int id = 1 + (n * 7919) % kOrders;
        CObjOrder* o = doc->FindOrder(id);
        o->m_nTotalFare += 100;
        o->m_nState = short((o->m_nState + 1) % 7);
        view->ApplyOrderChange(false, quint32(id));
    }

    CPloverApp app;
    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr;
    std::unique_ptr<CPloverDoc> doc;
};

Board* g_board = nullptr; // made and destroyed while the application object lives

Board& TheBoard()
{
    return *g_board;
}

void BM_Board_FirstFill(benchmark::State& state)
{
    Board& b = TheBoard();
    for (auto _ : state)
        b.view->ReloadAllRows();
}

// The old path: every change rebuilt the grid from the document's orders.
void BM_Board_Rebuild(benchmark::State& state)
{
    Board& b = TheBoard();
    int n = 0;
    for (auto _ : state) {
        CObjOrder* o = b.doc->FindOrder(1 + (n++ * 7919) % kOrders);
        o->m_nTotalFare += 100;
        b.view->ReloadAllRows();
    }
}

void BM_Board_OneChange(benchmark::State& state)
{
    Board& b = TheBoard();
    int n = 0;
    for (auto _ : state)
        b.Change(n++);
}

void BM_Board_FiftyChanges(benchmark::State& state)
{
    Board& b = TheBoard();
    int n = 0;
    for (auto _ : state)
        for (int i = 0; i < 50; ++i)
            b.Change(n++);
}

// A new order arrives and later leaves the own group.
void BM_Board_AddAndRemove(benchmark::State& state)
{
    Board& b = TheBoard();
    int id = kOrders + 1;
    for (auto _ : state) {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = 1000;
        o->m_nTotalFare = 1000;
        b.doc->m_mapOrder[id] = std::move(o);
        b.view->ApplyOrderChange(true, quint32(id));
        b.view->OnOrderRemoved(id);
        b.doc->m_mapOrder.erase(id);
        ++id;
    }
}

void BM_Board_FilterToggle(benchmark::State& state)
{
    Board& b = TheBoard();
    CReportControl* grid = b.view->GetReportCtrl();
    for (auto _ : state) {
        grid->SetFilterText(QStringLiteral("서초"));
        grid->Populate();
        grid->SetFilterText(QString());
        grid->Populate();
    }
}

// A state toggle over the day's orders: the rule for every row, one rebuild
// and the totals (goal: under 50 ms per change).
void BM_Board_StateFilterChange(benchmark::State& state)
{
    Board& b = TheBoard();
    for (auto _ : state) {
        b.view->OnCommand(CViewHome::ID_STATE_FILTER_FIRST + 2);
        b.view->OnCommand(CViewHome::ID_STATE_FILTER_FIRST + 2);
    }
    state.counters["s_per_change"] = benchmark::Counter(
        double(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Board_Sort(benchmark::State& state)
{
    Board& b = TheBoard();
    CReportModel* m = b.view->GetReportCtrl()->GetModel();
    for (auto _ : state) {
        m->SetSortColumn(m->GetColumn(19), true);
        m->Populate();
        m->SetSortColumn(m->GetColumn(3), false);
        m->Populate();
    }
}

} // namespace

BENCHMARK(BM_Board_FirstFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Board_Rebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Board_OneChange)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_Board_FiftyChanges)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Board_AddAndRemove)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_Board_FilterToggle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Board_StateFilterChange)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Board_Sort)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_board = new Board(); // the orders and the first fill are made outside every measurement
    RatioReporter reporter({{"BM_Board_Rebuild", "BM_Board_OneChange"},
                            {"BM_Board_Rebuild", "BM_Board_FiftyChanges"}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_board->app.m_pDoc = nullptr;
    delete g_board;
    return 0;
}
