// The rider control map's 8-second reload over 2 000 tracked riders of
// which 50 moved, the document's load left out: the filters, the diff
// against the listed riders, the marker scripts and the rider grid (goal:
// under 10 ms). The scripts go to a counter instead of a browser.
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/CReportControl.h"
#include "platform/LocalTimeZone.h"
#include "support/RecordingMessageSink.h"
#include "web/CDlgRiderDetect.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

// Measures how a rider map dialog takes in a small change among many riders, and how long its grid
// needs to repopulate. Tracking builds the companies and riders in memory, and the dialog's load
// hook is emptied, so LoadRiders works on the document's map as the benchmark left it. The reload
// benchmark shifts some positions with the clock paused and then times LoadRiders alone. Each
// benchmark has its own static Tracking, so these shifts don't reach the grid benchmark's riders.
constexpr int kRiders = 2000;
constexpr int kMoved = 50;

struct Tracking {
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc = std::make_unique<CPloverDoc>(app);
    CDocCellSources sources{app, *doc};
    RecordingMessageSink sink; // the area boxes find no database here

    Tracking()
    {
        app.m_nCompanyCode = 1000;
        app.m_company.m_nParentCode = 1000;
        app.m_company.m_nCenterCode = 10;
        app.m_pDoc = doc.get();
        for (int id : {1000, 1001, 2000}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = id == 2000 ? 2000 : 1000;
            // Integer division gives companies 1000 and 1001 the same center code, 10, which is
            // also the one set in app.m_company; company 2000 gets 20.
            c->m_nCenterCode = id / 100;
            c->m_strName = QStringLiteral("회사%1").arg(id);
            doc->m_mapAllCompany[id] = std::move(c);
        }
        for (int r = 1; r <= kRiders; ++r) {
            auto rider = std::make_unique<CObjRider>();
            rider->m_nRiderID = r;
            rider->m_nRiderNo = r;
            // Rider 3 goes to company 2000, rider 4 to 1000 and rider 5 to 1001, so about a third
            // lie outside the parent 1000.
            rider->m_nCompanyID = r % 3 == 0 ? 2000 : (r % 3 == 1 ? 1000 : 1001);
            rider->m_nCenterCode = rider->m_nCompanyID / 100;
            rider->m_strName = QStringLiteral("기사%1").arg(r);
            rider->m_strPhone = QStringLiteral("0101234%1").arg(r, 4, 10, QLatin1Char('0'));
            rider->m_nCarType = r % 6;
            rider->m_bConnected = 1;
            // Every tenth rider has the position 0, 0, and the reload benchmark leaves him there.
            rider->m_nPosX = r % 10 == 0 ? 0 : 300000 + r;
            rider->m_nPosY = r % 10 == 0 ? 0 : 550000 + r;
            rider->m_strDong = QStringLiteral("역삼동");
            doc->m_mapActiveRider[r] = std::move(rider);
        }
        CCellSources::SetCurrent(&sources);
    }
    ~Tracking()
    {
        CCellSources::SetCurrent(nullptr);
        app.m_pDoc = nullptr;
    }
};

void BM_RiderMapReload(benchmark::State& state)
{
    static Tracking data;
    long scripts = 0;
    CDlgRiderDetect::MapHooks hooks;
    // The lambda refers to scripts, which is declared before dlg and so outlives it. Empty scripts
    // are not counted.
    hooks.exec = [&scripts](const QString& s) { scripts += s.size() > 0; };
    hooks.openPage = [](int) {};
    CDlgRiderDetect dlg(data.app, *data.doc, nullptr, nullptr, hooks);
    dlg.m_fnLoadDetectRiders = [] {};
    dlg.OnInitDialog();
    dlg.m_nRiderScope = 0;
    dlg.writeControls();
    dlg.show();
    // Lists all riders before the timing starts; otherwise the first measured pass would carry the
    // full initial load.
    dlg.LoadRiders(false); // the first load
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < kMoved; ++i) {
            // In round 1 the picks are riders 38, 79, 120 and so on. 41 shares no factor with
            // 2000, so the 50 picks of a round are all different. Five of them are multiples of
            // ten and have no position, which leaves 45 that move.
            CObjRider& r = *data.doc->m_mapActiveRider[1 + (round * 37 + i * 41) % kRiders];
            if (r.m_nPosX > 0)
                r.m_nPosX += 10;
        }
        // Cleared while the clock is paused, so the counter reports the scripts of the last reload
        // only.
        scripts = 0;
        state.ResumeTiming();
        dlg.LoadRiders(false);
    }
    state.counters["rows"] = double(dlg.m_arrRider.size());
    state.counters["scripts"] = double(scripts);
}

// The rider grid's rebuild alone, part of the reload above.
void BM_RiderMapGridPopulate(benchmark::State& state)
{
    static Tracking data;
    CDlgRiderDetect::MapHooks hooks;
    hooks.exec = [](const QString&) {};
    hooks.openPage = [](int) {};
    CDlgRiderDetect dlg(data.app, *data.doc, nullptr, nullptr, hooks);
    dlg.m_fnLoadDetectRiders = [] {};
    dlg.OnInitDialog();
    dlg.m_nRiderScope = 0;
    dlg.writeControls();
    dlg.show();
    dlg.LoadRiders(false);
    for (auto _ : state)
        dlg.RiderGrid()->Populate();
}

BENCHMARK(BM_RiderMapReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiderMapGridPopulate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt WebEngine reads this variable when it starts, so it is set before QApplication. Unlike
    // the platform above, it replaces a value from outside.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
