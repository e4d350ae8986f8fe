// The notice board of a busy head office: 20 000 notices of 50 companies in
// five groups, next to another office's. The board's whole list (page 210,
// every audience) read and shown for one company (goal: under 300 ms), and
// the preview turned on over it (goal: under 100 ms).
// CORVANTIS_BENCH_SMOKE=1 shrinks the table to 500 notices.
#include "core/CPloverApp.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "reports/CTabNotice.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;

int Notices() { return BenchSmoke() ? 500 : 20000; }

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name)
SELECT 1000 + i, 1000, i % 5 + 1, 3, 'company ' || i FROM generate_series(0, 49) i;
INSERT INTO companies (company_id, parent_code, group_code, center_code, name)
SELECT 2000 + i, 2000, i % 5 + 1, 4, 'other ' || i FROM generate_series(0, 49) i;
INSERT INTO tbNotice (company_id, audience, in_use, writer, title, content, written, group_code)
SELECT CASE WHEN n % 10 = 0 THEN 2000 ELSE 1000 END + n % 50, n % 4, n % 2, '작성자 ' || n % 97,
       '공지 제목 ' || n, repeat('공지 내용입니다. ', 20), timestamp '2026-01-01' + n * interval '7 minutes',
       (n % 50) % 5 + 1
  FROM generate_series(1, %1) n;
ANALYZE tbNotice;
)SQL")
        .arg(Notices());
}

void BoardList(benchmark::State& state)
{
    CTabNotice page(*g_bench.App(), nullptr, 210);
    page.OnInitialUpdate();
    for (auto _ : state)
        page.LoadNotices();
    const int rows = page.GetReportCtrl()->GetModel()->GetRecordCount();
    if (rows == 0)
        state.SkipWithError("the board listed nothing");
    state.counters["rows"] = rows;
}

void PreviewOnAndOff(benchmark::State& state)
{
    CTabNotice page(*g_bench.App(), nullptr, 210);
    page.OnInitialUpdate();
    for (auto _ : state) {
        page.OnPreview();
        page.OnPreview();
    }
    state.counters["rows"] = page.GetReportCtrl()->GetModel()->GetRecordCount();
}

BENCHMARK(BoardList)->Name("board_list")->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewOnAndOff)->Name("preview_on_off")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
