// The report grid at a day's order board (100 000 rows): populate, sort by
// a number and by a text column, apply and clear a filter. Each is measured
// on CReportModel and, for comparison, on a QStandardItemModel behind a
// QSortFilterProxyModel; both with a QTreeView attached. Memory: what a grid
// of 100 000 rows by 40 columns (half text, half numbers) adds to the process
// (grid_MB, goal under 400).
#include "BenchGrid.h"
#include "BenchSupport.h"
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemDateTime.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>
#include <vector>

namespace {

const int kRows = BenchSmoke() ? 2000 : 100000;

struct Row {
    int id;
    QString name;
    int amount;
    QDateTime when;
    QString memo;
};

// Both models are filled from this one vector, so they are compared on identical rows. It is built
// on the first call and kept for the life of the process.
const std::vector<Row>& Data()
{
    static const std::vector<Row> rows = [] {
        static const QStringList family = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
        static const QStringList given = {"민수", "서연", "지훈", "하은", "도윤", "수아", "예준", "지우"};
        static const QStringList places = {"강남구 역삼동", "서초구 서초동", "마포구 합정동", "송파구 잠실동",
                                           "종로구 관철동", "영등포구 여의도동"};
        // The fixed seed makes the rows repeat from run to run, so timings can be compared.
        QRandomGenerator rng(7);
        std::vector<Row> out;
        out.reserve(kRows);
        const QDateTime start(QDate(2026, 12, 13), QTime(6, 0));
        for (int i = 0; i < kRows; ++i) {
            Row r;
            r.id = 5000000 + i;
            // Ten family names, eight given names and 1000 numbers allow 80000 different names, so
            // at 100000 rows the text sort meets duplicates.
            r.name = family[rng.bounded(family.size())] + given[rng.bounded(given.size())]
                + QString::number(rng.bounded(1000));
            // Only 200 different fares, from 3000 to 3000 + 199 * 500 = 102500, so at 100000 rows
            // about 500 share each value and the number sort has many ties.
            r.amount = 3000 + int(rng.bounded(200)) * 500;
            // Times run from 06:00:00 to 23:59:59 of the same day, as the bound itself is
            // excluded.
            r.when = start.addSecs(rng.bounded(18 * 3600));
            // One place in six contains "합정동", the text both filter benchmarks use, so the filter
            // keeps about a sixth of the rows.
            r.memo = places[rng.bounded(places.size())] + QStringLiteral(" %1번지").arg(rng.bounded(900));
            out.push_back(std::move(r));
        }
        return out;
    }();
    return rows;
}

// ---- CReportModel ------------------------------------------------------------------

struct Grid {
    // Declared before the view so that it is destroyed after it; the view never outlives the model
    // it shows.
    CReportModel model;
    QTreeView view;
    Grid()
    {
        // Fill adds its items in the order of these columns, and the sort benchmarks address them
        // by the first argument, so the two lists must change together.
        model.AddColumn(new CReportColumn(0, "오더ID", 60));
        model.AddColumn(new CReportColumn(1, "고객", 80));
        model.AddColumn(new CReportColumn(2, "요금", 60));
        model.AddColumn(new CReportColumn(3, "접수", 90));
        model.AddColumn(new CReportColumn(4, "출발지", 120));
        // Lets the tree view take one row's height for all instead of measuring each row. StdGrid
        // sets the same, which keeps the comparison even.
        view.setUniformRowHeights(true);
        view.setModel(&model);
    }
    void Fill()
    {
        // Adds to whatever the model holds without clearing it, so it is called once per grid.
        for (const Row& r : Data()) {
            auto* rec = new CReportRecord;
            rec->AddItem(new CReportRecordItemNumber(r.id));
            rec->AddItem(new CReportRecordItemText(r.name));
            rec->AddItem(new CReportRecordItemNumber(r.amount));
            rec->AddItem(new CReportRecordItemDateTime(r.when, "%H:%M"));
            rec->AddItem(new CReportRecordItemText(r.memo));
            model.AddRecord(rec);
        }
        // Called once after all records are added, not per record, so the populate benchmark
        // measures one build of the visible rows.
        model.Populate();
    }
};

// Runs first: the item pools are empty, so the growth of the process is the grid's.
void BM_Report_Memory(benchmark::State& state)
{
    constexpr int kColumns = 40;
    double gridMB = 0;
    for (auto _ : state) {
        // The figure is the growth of resident memory, read before the grid is made and again
        // while it is still alive.
        const double before = ProcessMemoryMB("VmRSS");
        auto model = MakePlaceFareGrid(kRows, kColumns);
        gridMB = ProcessMemoryMB("VmRSS") - before;
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        // Freed while the clock is stopped, so the time reported is that of building the grid.
        model.reset();
        state.ResumeTiming();
    }
    state.counters["grid_MB"] = gridMB;
    // With 100000 rows by 40 columns there are 4 million cells, so the goal of 400 MB means about
    // 105 bytes a cell.
    state.counters["bytes_per_cell"] = gridMB * 1024 * 1024 / (double(kRows) * kColumns);
}

void BM_Report_Populate(benchmark::State& state)
{
    for (auto _ : state) {
        Grid grid;
        grid.Fill();
        benchmark::DoNotOptimize(grid.model.rowCount());
        state.PauseTiming();
        grid.view.setModel(nullptr); // teardown outside the measurement
        state.ResumeTiming();
    }
}

void BM_Report_Sort(benchmark::State& state)
{
    // The grid is filled once before the loop, so only sorting is timed.
    Grid grid;
    grid.Fill();
    bool asc = true;
    const int column = int(state.range(0));
    for (auto _ : state) {
        grid.model.SetSortColumn(grid.model.FindColumn(column), asc);
        grid.model.Populate();
        // The direction flips each time, so an iteration does not merely sort rows that are
        // already in order.
        asc = !asc;
        benchmark::DoNotOptimize(grid.model.rowCount());
    }
}

void BM_Report_FilterApplyClear(benchmark::State& state)
{
    // One iteration is a full round trip: the filter is applied and the rows rebuilt, then cleared
    // and rebuilt, so the time covers two Populate calls and the next iteration starts from all
    // rows again.
    Grid grid;
    grid.Fill();
    for (auto _ : state) {
        grid.model.SetFilterText(QStringLiteral("합정동"));
        grid.model.Populate();
        benchmark::DoNotOptimize(grid.model.rowCount());
        grid.model.SetFilterText(QString());
        grid.model.Populate();
        benchmark::DoNotOptimize(grid.model.rowCount());
    }
}

// ---- QStandardItemModel + QSortFilterProxyModel ----------------------------------------

struct StdGrid {
    // Source, proxy and view are declared in the order they depend on each other, so they are
    // destroyed from the view back to the source.
    QStandardItemModel source;
    QSortFilterProxyModel proxy;
    QTreeView view;
    StdGrid()
    {
        source.setColumnCount(5);
        proxy.setSourceModel(&source);
        // -1 makes the proxy look for the filter text in all columns rather than in one.
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view.setUniformRowHeights(true);
        view.setModel(&proxy);
    }
    void Fill()
    {
        // Removes the rows but keeps the five columns set in the constructor.
        source.setRowCount(0);
        for (const Row& r : Data()) {
            QList<QStandardItem*> items;
            auto* id = new QStandardItem;
            // Stored as a number, not as text, so the proxy compares values; as text, "10000"
            // would sort before "3000". The fare below is stored the same way.
            id->setData(r.id, Qt::DisplayRole);
            auto* amount = new QStandardItem;
            amount->setData(r.amount, Qt::DisplayRole);
            // The cell shows only hours and minutes; the full date and time are kept beside it in
            // the user role.
            auto* when = new QStandardItem(r.when.toString("HH:mm"));
            when->setData(r.when, Qt::UserRole);
            items << id << new QStandardItem(r.name) << amount << when << new QStandardItem(r.memo);
            // The source model takes ownership of the items. Proxy and view are already attached,
            // so each appended row is passed on to them within the measured time.
            source.appendRow(items);
        }
    }
};

void BM_StdProxy_Populate(benchmark::State& state)
{
    for (auto _ : state) {
        StdGrid grid;
        grid.Fill();
        benchmark::DoNotOptimize(grid.proxy.rowCount());
        state.PauseTiming();
        grid.view.setModel(nullptr);
        state.ResumeTiming();
    }
}

void BM_StdProxy_Sort(benchmark::State& state)
{
    StdGrid grid;
    grid.Fill();
    bool asc = true;
    const int column = int(state.range(0));
    for (auto _ : state) {
        // The proxy sorts within this call, so there is no separate step like Populate in the
        // other model.
        grid.proxy.sort(column, asc ? Qt::AscendingOrder : Qt::DescendingOrder);
        asc = !asc;
        benchmark::DoNotOptimize(grid.proxy.rowCount());
    }
}

void BM_StdProxy_FilterApplyClear(benchmark::State& state)
{
    StdGrid grid;
    grid.Fill();
    for (auto _ : state) {
        grid.proxy.setFilterFixedString(QStringLiteral("합정동"));
        benchmark::DoNotOptimize(grid.proxy.rowCount());
        // An empty pattern matches every row, which clears the filter.
        grid.proxy.setFilterFixedString(QString());
        benchmark::DoNotOptimize(grid.proxy.rowCount());
    }
}

} // namespace

// Column 2 is the fare (a number), column 1 the customer name (text).
BENCHMARK(BM_Report_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Report_Populate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StdProxy_Populate)->Unit(benchmark::kMillisecond)->Iterations(3);
// Each Arg is a run of its own with a freshly filled grid: first the fare, then the name. Four
// iterations give two ascending and two descending sorts.
BENCHMARK(BM_Report_Sort)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_StdProxy_Sort)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Report_FilterApplyClear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StdProxy_FilterApplyClear)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Also done before the memory benchmark reads its starting value, so these rows do not count
    // towards grid_MB.
    Data(); // the rows are made once, outside every measurement
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
