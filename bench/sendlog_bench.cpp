// Latency from a commit on the server to the change in the client's order
// cache, through the send-log thread, the frame and the document: 200 state
// changes made by another connection, one at a time. Reports the median and
// the worst next to the poll interval; the goal is worst <= interval + 50 ms.
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/COrderFields.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "BenchSupport.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
BenchDatabase g_bench;

const int kChanges = BenchSmoke() ? 5 : 200;
constexpr int kOrders = 50;

const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, name, group_code) VALUES (1000, '본사', 1);
INSERT INTO tbOrder (order_id, company_id, state, customer_name, total_fare, changed_at)
SELECT 100000 + g, 1000, 2, '고객 ' || g, 10000, localtimestamp - interval '1 hour'
  FROM generate_series(1, 50) g;
)SQL";

void BM_CommitToCache(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    app.m_nCompanyCode = 1000;
    app.m_company.m_nGroupCode = 1;
    app.m_nUseWebCid = 1;
    app.m_dtLastRefresh = COrderFields::ZeroDateTime();
    auto frame = std::make_unique<CMainFrame>(app);
    new CViewHome(frame.get());
    auto doc = std::make_unique<CPloverDoc>(app);
    app.m_pDoc = doc.get();
    frame->SetDocument(doc.get());
    auto own = std::make_unique<CObjCompany>();
    own->m_nCompanyID = 1000;
    own->m_nParentCode = 1000;
    doc->m_mapOurCompany[1000] = std::move(own);
    app.m_nLastSendLogID = doc->LoadAllOrders();
    frame->StartSendThread();
    const int intervalMs = frame->SendThread()->IntervalMs();

    std::vector<double> latencies;
    for (auto _ : state) {
        latencies.clear();
        for (int i = 0; i < kChanges; ++i) {
            const int id = 100001 + i % kOrders;
            if (!doc->FindOrder(id)) {
                state.SkipWithError("order not loaded");
                return;
            }
            const int target = doc->FindOrder(id)->m_nState == 3 ? 4 : 3;
            QElapsedTimer t;
            if (!g_bench.Run(QStringLiteral("UPDATE tbOrder SET state = %1 WHERE order_id = %2").arg(target).arg(id))) {
                state.SkipWithError("update failed");
                return;
            }
            t.start(); // the commit has returned
            while (doc->FindOrder(id)->m_nState != target && t.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                QThread::usleep(200);
            }
            latencies.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies[latencies.size() / 2];
    const double worst = latencies.back();
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    state.counters["interval_ms"] = intervalMs;
    std::printf("commit -> cache over %d changes: median %.1f ms, worst %.1f ms, poll interval %d ms"
                " (goal: worst <= %d ms) %s\n",
                kChanges, median, worst, intervalMs, intervalMs + 50, worst <= intervalMs + 50 ? "met" : "MISSED");
    frame->StopSendThread();
    app.m_pDoc = nullptr;
}
BENCHMARK(BM_CommitToCache)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One re-read of a cached order on the user-interface thread: the part of
// the latency above that the client spends after the thread has seen the row.
// The goal is under 5 ms a re-read (it runs on the main connection).
void BM_ReloadOrder(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    app.m_nCompanyCode = 1000;
    auto frame = std::make_unique<CMainFrame>(app);
    auto doc = std::make_unique<CPloverDoc>(app);
    app.m_pDoc = doc.get();
    frame->SetDocument(doc.get());
    auto own = std::make_unique<CObjCompany>();
    own->m_nCompanyID = 1000;
    own->m_nParentCode = 1000;
    doc->m_mapOurCompany[1000] = std::move(own);
    doc->LoadAllOrders();
    int n = 0;
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        doc->ReloadOrder(quint32(100001 + n++ % kOrders));
    const double mean = n > 0 ? double(t.nsecsElapsed()) / 1e6 / n : 0.0;
    state.counters["mean_ms"] = mean;
    std::printf("re-read of one order over %d re-reads: mean %.2f ms (goal: < 5 ms) %s\n", n, mean,
                mean < 5.0 ? "met" : "MISSED");
    app.m_pDoc = nullptr;
}
BENCHMARK(BM_ReloadOrder)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(QString::fromUtf8(kSetup)) || !g_bench.LogInToCompany(1000))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_bench.Close();
    return 0;
}
