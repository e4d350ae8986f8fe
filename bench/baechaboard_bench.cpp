// The rider dispatch board of 500 riders holding 10 orders each, in a
// 1280 x 1024 window: laying the cells out again (after a scroll, after a
// resize) with one full paint of the window (goal: under 16 ms together),
// repainting every cell's picture, and building the board from nothing.
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "BenchSupport.h"
#include "dispatch/CRCellWnd.h"
#include "dispatch/CViewBaecha.h"
#include "document/CPloverDoc.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <memory>
#include <vector>

namespace {

const int kRiders = BenchSmoke() ? 50 : 500;
constexpr int kOrders = 10;

struct Fixture {
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc = std::make_unique<CPloverDoc>(app);
    std::vector<std::unique_ptr<CObjRider>> riders;
    std::vector<std::unique_ptr<CObjRiderOrder>> lists;
    std::vector<std::unique_ptr<CObjSmplOrder>> shorts;

    Fixture()
    {
        static const char* places[] = {"역삼동", "서초동", "합정동", "잠실동", "관철동", "여의도동"};
        const QDateTime start(QDate(2026, 12, 14), QTime(7, 0));
        for (int r = 0; r < kRiders; ++r) {
            auto rider = std::make_unique<CObjRider>();
            rider->m_nRiderID = r + 1;
            rider->m_nRiderNo = 100 + r;
            rider->m_strName = QStringLiteral("기사%1").arg(r);
            rider->m_nCarType = r % 6;
            auto& active = doc->m_mapActiveRider[r + 1];
            active = std::make_unique<CObjRider>();
            active->m_nRiderID = r + 1;
            std::unique_ptr<CObjRiderOrder> list;
            for (int i = 0; i < kOrders; ++i) {
                CObjOrder o;
                o.m_nOrderID = r * kOrders + i + 1;
                o.m_nRiderID = r + 1;
                o.m_nState = short(3 + i % 4);
                o.m_nTotalFare = 5000 + 500 * i;
                o.m_dtBaecha = start.addSecs(37 * (r + 13 * i));
                o.m_strStartPlace = QString::fromUtf8(places[i % 6]);
                o.m_strDestPlace = QString::fromUtf8(places[(i + r) % 6]);
                if (!list)
                    list = std::make_unique<CObjRiderOrder>(o);
                else
                    list->m_arrOrder.append(new CObjDetectRiderOrder(o));
                auto s = std::make_unique<CObjSmplOrder>(o);
                active->m_listOrder.append(s.get());
                shorts.push_back(std::move(s));
            }
            lists.push_back(std::move(list));
            riders.push_back(std::move(rider));
        }
    }

    std::unique_ptr<CViewBaecha> MakeView()
    {
        auto view = std::make_unique<CViewBaecha>(doc.get());
        view->resize(1280, 1024);
        view->show();
        view->SetCellLines(kOrders);
        for (int r = 0; r < kRiders; ++r)
            view->AddRiderCell(riders[size_t(r)].get(), lists[size_t(r)].get(), 0);
        view->LayoutCells();
        QApplication::processEvents(); // exposed: a repaint paints
        return view;
    }
};

// Counts the paint events of the cells, to show that the paint happened.
struct PaintCounter : QObject {
    int cells = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && qobject_cast<CRCellWnd*>(o))
            ++cells;
        return false;
    }
    void Watch(CViewBaecha& view)
    {
        for (int i = 0; i < view.GetCellCount(); ++i)
            view.Cell(i)->installEventFilter(this);
    }
};

Fixture& Data()
{
    static Fixture f;
    return f;
}

// Lays the board out again through `change` (two states in turn) and paints
// the window into its offscreen backing store.
template <class Change>
void LayoutAndPaint(benchmark::State& state, Change change)
{
    auto view = Data().MakeView();
    PaintCounter counter;
    counter.Watch(*view);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        change(*view, flip);
        view->viewport()->repaint();
    }
    state.counters["cells"] = view->GetCellCount();
    state.counters["cells_painted"] = double(counter.cells) / double(state.iterations());
}

// Scrolled by two screens and back: every cell moves.
void BM_ScrollAndPaint(benchmark::State& state)
{
    LayoutAndPaint(state, [](CViewBaecha& v, bool flip) { v.verticalScrollBar()->setValue(flip ? 2000 : 0); });
}

// A narrower window and back: the columns change, every cell moves.
void BM_ResizeAndPaint(benchmark::State& state)
{
    LayoutAndPaint(state, [](CViewBaecha& v, bool flip) { v.resize(flip ? 1120 : 1280, 1024); });
}

void BM_RedrawAllCells(benchmark::State& state)
{
    auto view = Data().MakeView();
    for (auto _ : state)
        for (int i = 0; i < view->GetCellCount(); ++i)
            view->RefreshCell(i);
}

void BM_BuildBoard(benchmark::State& state)
{
    for (auto _ : state) {
        auto view = Data().MakeView();
        benchmark::DoNotOptimize(view.get());
    }
}

BENCHMARK(BM_ScrollAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawAllCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
