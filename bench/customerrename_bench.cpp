// Renaming the customers selected on the customer page: the selection table
// made, 5 000 customer ids bulk-copied into it and "ca_ChangeCuCName" run
// over them, among 50 000 customers of the company.
// Goal: under 300 ms.
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "platform/LocalTimeZone.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_selected = 0;

const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스');
INSERT INTO customers (customer_id, company_id, name, tel)
SELECT g, 1000, '고객' || g, format('02-%s-%s', 200 + g / 10000, lpad((g % 10000)::text, 4, '0'))
  FROM generate_series(1, %1) g;
ANALYZE customers;
)SQL";

void Rename(benchmark::State& state)
{
    CCustomerService service(*g_app);
    const QString table = CCustomerService::SelectionTableName(g_app->m_nCompanyCode, g_app->m_nUserID);
    // Every tenth customer, as a selection spread over the list.
    std::vector<int> ids;
    for (int i = 0; i < g_selected; ++i)
        ids.push_back(1 + i * 10);
    int renamed = 0;
    int round = 0;
    for (auto _ : state) {
        const int copied = service.BuildSelectionTable(table, ids);
        const CResult<int> r = service.RenameCustomers(QStringLiteral("새이름%1").arg(++round), table);
        renamed = r ? r.Value() : -1;
        if (copied != g_selected || renamed != g_selected) {
            state.SkipWithError("the rename did not reach every selected customer");
            break;
        }
    }
    state.counters["renamed"] = renamed;
}

BENCHMARK(Rename)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int customers = BenchSmoke() ? 2000 : 50000;
    g_selected = BenchSmoke() ? 200 : 5000;
    if (!g_bench.Open(QString::fromUtf8(kSetup).arg(customers)) || !g_bench.LogInToCompany(1000)
        || !g_bench.Run(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE company_id = 1000")))
        return 1;
    g_app = g_bench.App();
    // A refused call is a failed run, not a box waiting for a click.
    SetMessageBoxSink([](const MessageBoxRequest& box) {
        std::fprintf(stderr, "%s\n", qPrintable(box.text));
        return IDOK;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
