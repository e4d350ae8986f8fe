// The fare table editor: a section-fare search on the server among 100 000
// stored fares (goal: under 20 ms from the call to the fetched rows), and
// the editor's grid filled with 5 000 rows of one start (goal: under
// 100 ms). CORVANTIS_BENCH_SMOKE=1 sizes the tables down (2 500 fares of
// each scheme, 250 rows) for a quick run that only shows the program works.
#include "BenchSupport.h"
#include "controls/CRecordCostTable.h"
#include "core/CObjCompany.h"
#include "document/CPloverDoc.h"
#include "fares/CDlgCostTable.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "services/CFareService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>
#include <memory>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_starts = 20;  // start dongs; every start has g_dests destinations
int g_dests = 5000;
constexpr int kNames = 1000;   // a branch keyed by dong names
constexpr int kNewPrice = 2000; // the new fare scheme, keyed by dong ids
constexpr int kType = 70001;

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (%2, %2, '누리익스프레스'), (%1, %2, '누리 종로지사');
INSERT INTO new_price_companies VALUES (%2);
INSERT INTO new_cost_types (type_id, company_id, name, sort_order) VALUES (%3, %2, '기본요금', 1);
INSERT INTO fare_sections (company_id, by_id, fare_type, start_dong_id, start_dong, dest_dong_id, dest_dong,
    fare_auto, fare_damas, fare_labo, fare_van, fare_truck, fare_subway)
SELECT %2, true, %3, s, '출발' || s || '동', 100000 + d, '도착' || d || '동', 8000 + d, 16000, 20000, 24000, 32000, 9000
  FROM generate_series(1, %4) s CROSS JOIN generate_series(1, %5) d;
INSERT INTO fare_sections (company_id, by_id, start_dong, dest_dong, fare_auto, fare_damas, fare_labo, fare_van,
    fare_truck, fare_subway)
SELECT %1, false, '출발' || s || '동', '도착' || d || '동', 8000 + d, 16000, 20000, 24000, 32000, 9000
  FROM generate_series(1, %4) s CROSS JOIN generate_series(1, %5) d;
ANALYZE fare_sections;
)SQL")
        .arg(kNames)
        .arg(kNewPrice)
        .arg(kType)
        .arg(g_starts)
        .arg(g_dests);
}

CFareService::tagFareTableForm Form(bool newPrice, int startCode, int destCode, const QString& start,
                                    const QString& dest)
{
    CFareService::tagFareTableForm f;
    f.nLoginCompany = newPrice ? kNewPrice : kNames;
    f.bNewPrice = newPrice;
    f.nCompany = newPrice ? kNewPrice : kNames;
    f.nType = newPrice ? kType : 0;
    f.nStartCode = startCode;
    f.nDestCode = destCode;
    f.strStart = start;
    f.strDest = dest;
    return f;
}

// One section by its dong ids, on the server: the call and its row fetched.
void SectionByIds(benchmark::State& state)
{
    CFareService fares(*g_app);
    const auto form = Form(true, g_starts / 2, 100000 + g_dests / 2, QString(), QString());
    size_t rows = 0;
    for (auto _ : state)
        rows = fares.SearchSectionFares(form).Value().size();
    state.counters["rows"] = double(rows);
    state.counters["fares"] = 2.0 * g_starts * g_dests;
}

// One section by its dong names.
void SectionByNames(benchmark::State& state)
{
    CFareService fares(*g_app);
    const auto form = Form(false, 0, 0, QStringLiteral("출발%1동").arg(g_starts / 2),
                           QStringLiteral("도착%1동").arg(g_dests / 2));
    size_t rows = 0;
    for (auto _ : state)
        rows = fares.SearchSectionFares(form).Value().size();
    state.counters["rows"] = double(rows);
}

// Every fare of one start from the server, without a window.
void StartOnly(benchmark::State& state)
{
    CFareService fares(*g_app);
    const auto form = Form(true, 3, 0, QString(), QString());
    size_t rows = 0;
    for (auto _ : state)
        rows = fares.SearchSectionFares(form).Value().size();
    state.counters["rows"] = double(rows);
}

// Every fare of one start into the editor's grid: the call, the rows and
// the grid's population.
void FillGrid(benchmark::State& state)
{
    CPloverDoc doc(*g_app);
    auto company = std::make_unique<CObjCompany>();
    company->m_nCompanyID = kNewPrice;
    company->m_strName = QStringLiteral("누리익스프레스");
    doc.m_arrOurCompany.push_back(company.get());
    doc.m_mapOurCompany[kNewPrice] = std::move(company);
    doc.m_arrNewPriceCompany.push_back(kNewPrice);
    g_app->m_pDoc = &doc;
    CDlgCostTable dlg(*g_app);
    dlg.OnInitDialog();
    dlg.m_strStart = QStringLiteral("출발동");
    dlg.m_nStartCode = 3;
    int rows = 0;
    for (auto _ : state)
        rows = dlg.LoadSectionFares();
    state.counters["rows"] = rows;
    g_app->m_pDoc = nullptr;
}

// The grid alone: 5 000 rows made and populated.
void FillGridRowsOnly(benchmark::State& state)
{
    CReportControl grid;
    for (int i = 0; i < 10; ++i)
        grid.AddColumn(new CReportColumn(i, QString::number(i), 65));
    for (auto _ : state) {
        grid.GetModel()->RemoveAllRecords();
        for (int i = 0; i < g_dests; ++i)
            grid.AddRecord(new CRecordCostTable(i, 2000, 3, 100000 + i, kType, QStringLiteral("출발3동"),
                                                QStringLiteral("도착%1동").arg(i), 8000 + i, 16000, 20000, 24000,
                                                32000, 9000, 1));
        grid.Populate();
    }
    state.counters["rows"] = grid.GetModel()->GetRecordCount();
}

BENCHMARK(SectionByIds)->Unit(benchmark::kMillisecond);
BENCHMARK(SectionByNames)->Unit(benchmark::kMillisecond);
BENCHMARK(StartOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(FillGridRowsOnly)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (BenchSmoke()) {
        g_starts = 10;
        g_dests = 250;
    }
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(kNewPrice))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
