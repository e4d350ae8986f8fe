// The rider list of the riders section with 5 000 riders of one head office:
// "ca_RiderSearchType9" of all its companies counted on the server (goal
// under 30 ms) and read through the riders service; the rider search page
// filled with the 5 000 rows and the totals row (goal under 150 ms); one
// keystroke of the filter edit over those rows (goal under 10 ms).
#include "BenchSupport.h"
#include "core/CObjRiderDetail.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "riders/CRecordRiderDetail.h"
#include "riders/CTabRider.h"
#include "services/CRiderService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {
// Measures a rider search at four depths: counted inside the database, read row by row through the
// service, put into the page's grid, and filtered in that grid. main creates the database with
// g_count riders for the searched head office, logs in, and reads the riders once into g_riders.
// The two grid benchmarks take their rows from that vector, so no query falls into their times.
// The setup, the search and the grid rows must therefore agree on g_count, and main stops if the
// search returns another number.
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_count = 5000;
std::vector<CObjRiderDetail> g_riders;

// Riders alternate between companies 1000 and 1001, which share the parent 1000; as many again
// belong to company 2000 and must stay out of the result. arg() replaces each %1 with the count,
// while the modulo signs survive because a space follows them. The three ledger lines of a rider
// step down by 1000 and end on his balance: with a balance of 5000 they read 7000, 6000 and 5000.
QString SetupSql(int count)
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛퀵 강남지사'),
    (2000, 2000, '누리익스프레스');
INSERT INTO riders (company_id, rider_no, name, pda_phone, mobile, balance, retired, car_type, car_ton,
                    address1, memo, resident_no, own_cash_rate, other_cash_rate, other_cash_won)
SELECT 1000 + (i % 2), i % 30000, '기사' || i, CASE WHEN i % 7 = 0 THEN '' ELSE '010' || lpad(i::text, 8, '0') END,
       '010' || lpad((i + 50000000)::text, 8, '0'), (i * 37) % 200000 - 20000, i % 10 = 0, i % 6, i % 4,
       '서울 강남구 역삼동 ' || i, repeat('메모 ', 10), '900101-' || lpad(i::text, 7, '0'), 20, 1500, true
  FROM generate_series(1, %1) AS i;
INSERT INTO riders (company_id, rider_no, name) SELECT 2000, i, '남의기사' || i FROM generate_series(1, %1) AS i;
INSERT INTO rider_status (rider_id, on_duty) SELECT rider_id, rider_id % 3 = 0 FROM riders
    ON CONFLICT (rider_id) DO UPDATE SET on_duty = EXCLUDED.on_duty;
INSERT INTO rider_coin_ledger (rider_id, kind, amount, balance, booked_at)
SELECT r.rider_id, 1, -1000, r.balance + 1000 * (3 - k), current_date - 1 + k * interval '8 hours'
  FROM riders r CROSS JOIN generate_series(1, 3) AS k WHERE r.company_id IN (1000, 1001);
ANALYZE riders; ANALYZE rider_status; ANALYZE rider_coin_ledger; ANALYZE companies;
)SQL")
        .arg(count);
}

// The search counted on the server: no rows cross the connection.
int ServerCount()
{
    const QString sql = QStringLiteral("SELECT count(*) FROM ca_RiderSearchType9(0, 2, 1000)");
    return ServerInt(g_app->m_hDbc, sql);
}

void OnServer(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerCount();
    // Only the last pass is compared. A difference marks the benchmark as failed, so a quick but
    // incomplete search can't pass for a good time.
    if (rows != g_count)
        state.SkipWithError("the search did not count every rider of the head office");
    state.counters["rows"] = rows;
}

void ThroughService(benchmark::State& state)
{
    CRiderService service(*g_app);
    int rows = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the rows of one search and not the sum over the
        // iterations.
        rows = 0;
        if (!service.SearchRiders(0, 2, [&rows](const CObjRiderDetail&) { ++rows; })) {
            state.SkipWithError("the search failed");
            break;
        }
    }
    state.counters["rows"] = rows;
}

// The page's grid filled as the loader fills it: the rows, the totals row, Populate.
void FillRows(benchmark::State& state)
{
    // The page and its columns are set up once, outside the timing. Emptying the model is inside
    // the loop, so each measured pass includes removing the previous rows.
    CTabRider page(*g_app, nullptr, CTabRider::PageSearch);
    page.SetupColumns();
    CReportControl* grid = page.GetReportCtrl();
    CReportModel* model = grid->GetModel();
    for (auto _ : state) {
        model->RemoveAllRecords();
        int handsets = 0;
        qint64 balance = 0;
        for (const CObjRiderDetail& d : g_riders) {
            model->AddRecord(new CRecordRiderDetail(&d));
            handsets += d.m_strPdaPhone.isEmpty() ? 0 : 1;
            balance += d.m_nBalance;
        }
        // With 5000 riders every seventh has no pda_phone, which leaves 5000 - 714 = 4286 handsets
        // for the totals row, and the balances add up to 362 592 500.
        model->AddRecord(new CRecordRiderDetail(int(g_riders.size()), handsets, balance));
        grid->Populate();
    }
    state.counters["rows"] = model->GetShownRecordCount();
}

// One keystroke of edit 149: the filter grows by a character, or shrinks.
void FilterKeystroke(benchmark::State& state)
{
    CTabRider page(*g_app, nullptr, CTabRider::PageSearch);
    page.SetupColumns();
    CReportModel* model = page.GetReportCtrl()->GetModel();
    int handsets = 0;
    for (const CObjRiderDetail& d : g_riders) {
        model->AddRecord(new CRecordRiderDetail(&d));
        handsets += d.m_strPdaPhone.isEmpty() ? 0 : 1;
    }
    model->AddRecord(new CRecordRiderDetail(int(g_riders.size()), handsets, 0));
    page.GetReportCtrl()->Populate();
    // Every name that contains the second text also contains the first, so the passes switch
    // between narrowing and widening the same selection.
    const QStringList texts{QStringLiteral("기사1"), QStringLiteral("기사12")};
    int i = 0;
    int shown = 0;
    for (auto _ : state) {
        page.OnFilterEditChange(texts[i++ % 2]);
        // The counter keeps the count of the last pass, so it depends on the number of iterations:
        // after three passes the last index is 2 % 2 = 0, the shorter text.
        shown = model->GetShownRecordCount();
    }
    state.counters["shown"] = shown;
}

// The names are fixed text: a smoke run still reports 5000 here, and the counters show the real
// number of rows.
BENCHMARK(OnServer)->Name("server_rider_search_5000")->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughService)->Name("service_rider_search_5000")->Unit(benchmark::kMillisecond);
BENCHMARK(FillRows)->Name("fill_rider_rows_5000")->Unit(benchmark::kMillisecond);
BENCHMARK(FilterKeystroke)->Name("filter_keystroke_5000")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Profile access goes to a file in the temporary directory before any page exists. The
    // override is taken back at the end, while dir is still alive.
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    // Must come before SetupSql(g_count), which fixes the number of riders in the database.
    if (BenchSmoke())
        g_count = 200;
    if (!g_bench.Open(SetupSql(g_count)) || !g_bench.LogInToCompany(1000))
        return 1;
    if (!g_bench.Run(QStringLiteral("UPDATE operators SET right_rider_admin = true"))) {
        g_bench.Close();
        return 1;
    }
    g_app = g_bench.App();
    g_app->m_bRightRiderAdmin = true;
    CRiderService service(*g_app);
    // The result of the call is not looked at; the size check below also catches a search that
    // failed partway.
    service.SearchRiders(0, 2, [](const CObjRiderDetail& d) { g_riders.push_back(d); });
    if (int(g_riders.size()) != g_count) {
        std::fprintf(stderr, "the rider search read %d of %d riders\n", int(g_riders.size()), g_count);
        g_bench.Close();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_riders.clear();
    g_bench.Close();
    CProfile::SetFileOverride(QString());
    return 0;
}
