// The pop-up rider status board's periodic work over 2 000 status riders
// holding 10 short orders each: the refresh build with its rows and the
// filter (goal: under 20 ms), and the bands alone.
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgRiderState.h"
#include "mainframe/CRiderBoardBands.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

// Times two pieces of in-memory work on one shared set of riders: a status board's refresh build
// followed by its filter, and the rebuild of the bands alone. Riders fills the document's two
// rider maps and its order map, and Data() builds that set once, before either timed loop starts.
// The board's load hooks are emptied, so it works on those maps as they stand. main settles the
// time zone and the Qt platform before it creates QApplication, then runs the registered
// benchmarks.
constexpr int kRiders = 2000;
constexpr int kOrders = 10;

// Status riders over two days, a third off duty, each with ten orders of
// the states 3 to 6 in its list of m_mapActiveRider.
struct Riders {
    // Declaration order matters: doc takes app and sources takes both, so app is built first and
    // destroyed last.
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc = std::make_unique<CPloverDoc>(app);
    CDocCellSources sources{app, *doc};

    Riders()
    {
        app.m_nRiderStateType = 1;
        app.m_pDoc = doc.get();
        const QDateTime start(QDate(2026, 12, 13), QTime(18, 0));
        int orderID = 0;
        for (int r = 1; r <= kRiders; ++r) {
            auto rider = std::make_unique<CObjRider>();
            rider->m_nRiderID = r;
            rider->m_nRiderNo = r;
            rider->m_strName = QStringLiteral("기사%1").arg(r);
            rider->m_nOnDuty = r % 3 != 0;
            rider->m_bConnected = r % 2;
            rider->m_nCarType = r % 6;
            // Rider 2000 gets m_dtTime2 37 * 2000 = 74 000 s after this start, 14:33:20 on the
            // following day, so the times cross midnight.
            rider->m_dtTime2 = start.addSecs(37 * r);
            rider->m_dtTime3 = start.addSecs(-3600);
            rider->m_strRegPlace = QStringLiteral("역삼동");
            rider->m_strPdaPhone = QStringLiteral("0101234%1").arg(r, 4, 10, QLatin1Char('0'));
            doc->m_mapPaneRider[r] = std::move(rider);
            auto& active = doc->m_mapActiveRider[r];
            active = std::make_unique<CObjRider>();
            active->m_nRiderID = r;
            for (int i = 0; i < kOrders; ++i) {
                auto o = std::make_unique<CObjSmplOrder>();
                o->m_nOrderID = ++orderID;
                o->m_nRiderID = r;
                o->m_nCompanyID = 1;
                o->m_nState = 3 + (i + r) % 4;
                // For rider 100 and i = 2 this is 100 % 97 + 7 * 2 = 17 minutes: pickup at 18:17,
                // completion at 18:47.
                o->m_dtPickup = start.addSecs(60 * (r % 97 + 7 * i));
                o->m_dtComplete = o->m_dtPickup.addSecs(1800);
                o->m_strStartPlace = QStringLiteral("역삼동");
                o->m_strDestPlace = QStringLiteral("서초동");
                // The list holds a plain pointer and the order map becomes the owner. The append
                // has to come first, because o is null after the move.
                active->m_listOrder.append(o.get());
                doc->m_mapSimpleOrder[orderID] = std::move(o);
            }
        }
        CCellSources::SetCurrent(&sources);
    }
    ~Riders()
    {
        // The destructor body runs before the members go, so the shared pointers are cleared while
        // sources and doc still exist.
        CCellSources::SetCurrent(nullptr);
        app.m_pDoc = nullptr;
    }
};

Riders& Data()
{
    static Riders riders;
    return riders;
}

void BM_RiderBoardRefreshBuild(benchmark::State& state)
{
    Riders& data = Data();
    CDlgRiderState board(data.app);
    board.m_fnLoadPaneRiders = [] {};
    board.m_fnLoadShortOrders = [] {};
    board.OnInitDialog();
    for (auto _ : state) {
        board.RefreshBuildTwice();
        board.ApplyFilter();
        benchmark::DoNotOptimize(board.Grid()->GetModel()->GetShownRecordCount());
    }
    state.counters["rows"] = board.Grid()->GetModel()->GetRecordCount();
}

void BM_RiderBoardBands(benchmark::State& state)
{
    Riders& data = Data();
    CRiderBoardBands bands;
    for (auto _ : state)
        benchmark::DoNotOptimize(bands.Rebuild(data.doc->m_mapPaneRider, data.doc->m_mapActiveRider,
                                               data.doc->m_csSimpleOrder));
    state.counters["riders"] = bands.m_nAllCount;
}

BENCHMARK(BM_RiderBoardRefreshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiderBoardBands)->Unit(benchmark::kMillisecond);

} // namespace
int main(int argc, char** argv)
{
    FixLocalTimeZone();
    // Qt picks its platform plugin while QApplication is constructed, so the default must be in
    // place by then. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
