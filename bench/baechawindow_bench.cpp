// The dispatch status window over 500 riders holding 5 000 orders (ten
// each) against the database: a search, the server's rider list included,
// that fills the board (goal: under 50 ms), and one rider's changed order
// list delivered to ten open windows (goal: under 2 ms).
#include "BenchSupport.h"

#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgBaecha.h"
#include "dispatch/CViewBaecha.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "services/CRiderService.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <vector>

namespace {

// kSetup repeats these sizes as plain numbers (500 riders, 10 orders each, 5000 orders), so a
// change here needs the same change there.
constexpr int kRiders = 500;
constexpr int kOrders = 10;
constexpr int kWindows = 10;

// Riders with an odd id belong to company 701, the others to 700. Orders go to riders in blocks of
// ten: order 2495 gives 2494 / 10 + 1 = rider 250 in integer division. States run from 3 to 6. A
// rider_status row that already exists is kept as it is.
const char* kSetup = R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사');
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile, car_type)
SELECT i, 700 + i % 2, i, '기사' || i, '010' || (20000000 + i), i % 6 FROM generate_series(1, 500) i;
INSERT INTO rider_status (rider_id, connected)
SELECT i, i % 3 = 0 FROM generate_series(1, 500) i ON CONFLICT (rider_id) DO NOTHING;
INSERT INTO tbOrder (order_id, company_id, rider_id, rider_company_id, state, total_fare, dt_register)
SELECT i, 700, (i - 1) / 10 + 1, 700, 3 + i % 4, 5000 + 10 * i, localtimestamp(0)
  FROM generate_series(1, 5000) i;
)SQL";

BenchDatabase g_bench;

// The client side of the same data: a document with the companies and orders, and a frame with ten
// dialogs that work on it. It needs g_bench open, since it takes the application object from
// there.
struct Board {
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::vector<CDlgBaecha*> windows; // children of the frame

    Board()
    {
        CPloverApp& app = *g_bench.App();
        app.m_company.m_nCenterCode = 70;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        for (int id : {700, 701}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nCenterCode = 70;
            // Each map owns its own object, so the copy is made before the original is moved into
            // the second map.
            doc->m_mapAllCompany[id] = std::make_unique<CObjCompany>(*c);
            doc->m_mapOurCompany[id] = std::move(c);
        }
        const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
        for (int i = 1; i <= kRiders * kOrders; ++i) {
            auto o = std::make_unique<CObjOrder>();
            o->m_nOrderID = i;
            o->m_nCompanyID = 700;
            // The same rule as in kSetup, as are the state and fare below, so the document and the
            // database agree on every order.
            o->m_nRiderID = (i - 1) / kOrders + 1;
            o->m_nState = short(3 + i % 4);
            o->m_nTotalFare = 5000 + 10 * i;
            o->m_dtBaecha = start.addSecs(i);
            doc->m_mapOrder[i] = std::move(o);
        }
        frame = std::make_unique<CMainFrame>(app);
        frame->SetDocument(doc.get());
        for (int w = 0; w < kWindows; ++w) {
            auto* dlg = new CDlgBaecha(*doc, frame.get());
            // Windows 1, 3, 5, 7 and 9 show completed orders and the others do not. The flag is
            // set before the two calls that prepare the dialog.
            dlg->m_bShowCompleted = w % 2;
            dlg->DoDataExchange(false);
            dlg->resize(1280, 1024);
            dlg->OnInitDialog();
            frame->m_arrBaechaDlg[size_t(w)] = dlg;
            windows.push_back(dlg);
        }
    }
    ~Board()
    {
        // The frame goes first, and its dialogs with it, because they were given a reference to
        // the document. The document itself is freed after this body, when the application no
        // longer points to it.
        frame.reset();
        g_bench.App()->m_pDoc = nullptr;
    }
};

std::unique_ptr<Board> g_board;

// Built on first use. The benchmarks call it before their loops, so the cost of building stays out
// of the timings.
Board& Data()
{
    if (!g_board)
        g_board = std::make_unique<Board>();
    return *g_board;
}

void BM_SearchFillsTheBoard(benchmark::State& state)
{
    CDlgBaecha* w = Data().windows.front();
    w->show();
    for (auto _ : state) {
        // Runs the handler of the search button directly, so the timing holds the whole search
        // without any input events.
        w->OnBnClickedSearch();
        w->repaint(); // what shows of the board, painted as the event loop would
    }
    state.counters["cells"] = w->View()->GetCellCount();
}

// The server's part of a search alone: the 500 riders, sorted by amount.
void BM_ServerRiderList(benchmark::State& state)
{
    // Called for its effect: the board sets the centre code and the document on the application
    // before the service is used.
    Data();
    for (auto _ : state) {
        auto riders = CRiderService(*g_bench.App()).BaechaRiders(2);
        benchmark::DoNotOptimize(riders.Value().size());
    }
}

void BM_OneRiderToTenWindows(benchmark::State& state)
{
    Board& b = Data();
    // at() throws when rider 250 has no list, so the entry must exist by now. The same list is
    // delivered in each pass.
    CObjRiderOrder* list = b.doc->m_mapRiderOrder.at(250).get();
    for (auto _ : state)
        b.frame->NotifyBaechaWindows(250, list);
    state.counters["windows"] = double(b.windows.size());
}

BENCHMARK(BM_SearchFillsTheBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerRiderList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneRiderToTenWindows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The login is tried only after a successful Open. Either one prints its reason and closes the
    // database on failure, so nothing is left to clean up here.
    if (!g_bench.Open(QString::fromUtf8(kSetup)) || !g_bench.LogInToCompany(700))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The board goes before the database is closed, as its destructor still uses the application
    // object that g_bench owns.
    g_board.reset();
    g_bench.Close();
    return 0;
}
