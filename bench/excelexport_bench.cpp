// Grid export of 100 000 rows by 40 columns (half text, half amounts): the
// block read from the grid, the workbook written from the block, and the
// whole export as a command runs it. File size and memory are reported: the
// grid's own (grid_MB, what it added to the process; grid_peak_MB, the
// process's peak once it was made) and what the whole export adds on top of
// the grid at its peak (export_added_MB). Goals: grid_MB under 400,
// export_added_MB under 100.
#include "BenchGrid.h"
#include "BenchSupport.h"
#include "controls/CExcelExportWriter.h"
#include "controls/ExcelExportBlock.h"
#include "controls/ExportReportToExcel.h"
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace {

const int kRows = BenchSmoke() ? 2000 : 100000;
constexpr int kColumns = 40;
double g_gridPeakMB = 0; // peak memory with the grid made, before any export
double g_gridMB = 0;     // what making the grid added to the process

// Text items have even indexes, amounts odd ones.
std::array<unsigned char, kColumns> TextFlags()
{
    std::array<unsigned char, kColumns> flags{};
    for (int i = 0; i < kColumns; i += 2)
        flags[size_t(i)] = 1;
    return flags;
}

CReportModel& Grid()
{
    static std::unique_ptr<CReportModel> model = MakePlaceFareGrid(kRows, kColumns);
    return *model;
}

double PeakMemoryMB() { return ProcessMemoryMB("VmHWM"); }

void BM_ExcelExport_BuildBlock(benchmark::State& state)
{
    const auto flags = TextFlags();
    for (auto _ : state) {
        ExcelExportBlock block = BuildExcelExportBlock(Grid(), flags);
        benchmark::DoNotOptimize(block.cells.data());
    }
    state.counters["rows"] = kRows;
}

void BM_ExcelExport_WriteWorkbook(benchmark::State& state)
{
    const ExcelExportBlock block = BuildExcelExportBlock(Grid(), TextFlags());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
    for (auto _ : state) {
        CExcelExportWriter writer;
        if (!writer.Write(path, block, true))
            state.SkipWithError(writer.ErrorText().toUtf8().constData());
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

void BM_ExcelExport_Whole(benchmark::State& state)
{
    QTemporaryDir dir;
    QString written;
    ExcelExportHooks hooks;
    hooks.workFolder = dir.path();
    hooks.askSavePath = [&](const QString& name) { return QDir(dir.path()).filePath(name); };
    hooks.openWorkbook = [&](const QString& path) {
        written = path;
        return true;
    };
    hooks.progress = [](qint64, qint64) {};
    const ExcelExportHooks previous = SetExcelExportHooks(hooks);
    const auto flags = TextFlags();
    qint64 bytes = 0;
    const double before = ProcessMemoryMB("VmRSS");
    const bool peakReset = ResetPeakMemory(); // the earlier runs' blocks are not the export's
    for (auto _ : state) {
        const int count = ExportReportToExcel(Grid(), flags, 1);
        if (count != kRows)
            state.SkipWithError("export failed");
        bytes = QFileInfo(written).size();
        QFile::remove(written);
    }
    SetExcelExportHooks(previous);
    state.counters["file_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = PeakMemoryMB();
    if (peakReset)
        state.counters["export_added_MB"] = PeakMemoryMB() - before;
    state.counters["grid_peak_MB"] = g_gridPeakMB;
    state.counters["grid_MB"] = g_gridMB;
}

} // namespace

BENCHMARK(BM_ExcelExport_BuildBlock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExcelExport_WriteWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExcelExport_Whole)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double start = ProcessMemoryMB("VmRSS");
    Grid(); // the grid is made once, outside every measurement
    g_gridMB = ProcessMemoryMB("VmRSS") - start;
    g_gridPeakMB = PeakMemoryMB();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
