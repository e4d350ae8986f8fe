// The order cache's loads against the same procedures read through raw ODBC:
// the full load of 20 000 orders and the incremental read of 50 changed ones.
#include "core/CObjCompany.h"
#include "core/COrderRowBinding.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "BenchSupport.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>
#include <sqlext.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
std::unique_ptr<CPloverDoc> g_doc;
QDateTime g_mark;      // the server time of the full load
// Shared by both incremental benchmarks and not reset between them: with 20 iterations each,
// IncrementalLoad takes batches 0 to 19 and RawIncrementalLoad goes on with 20 to 39.
int g_batch = 0;       // which 50 orders change next

// Must stay above kChanged, because ChangeNextBatch takes a remainder by kOrders - kChanged.
const int kOrders = BenchSmoke() ? 2000 : 20000;
constexpr int kChanged = 50;
// kSetup writes the same 1000 as a literal for nine orders of ten, so a change here needs the same
// change there.
constexpr int kCompany = 1000;

// 20 000 orders of today, most of the operator's company, some shared by
// another one; last changed an hour ago. The touch trigger is off so that
// the benchmark sets the change times itself.
const char kSetup[] = R"SQL(
ALTER TABLE tbOrder DISABLE TRIGGER tbOrder_touch;
INSERT INTO tbOrder (order_id, company_id, state, rider_id, share_kind, customer_name, customer_phone,
    start_name, start_place, start_guide, dest_name, dest_place, dest_guide, remark, basic_fare, total_fare,
    start_sido, start_sigungu, start_dong, dest_sido, dest_sigungu, dest_dong, changed_at)
SELECT 100000 + n, CASE WHEN n % 10 = 0 THEN 2000 ELSE 1000 END, n % 9, CASE WHEN n % 3 = 0 THEN n % 200 ELSE 0 END,
       CASE WHEN n % 10 = 0 THEN 1 ELSE 0 END, '고객' || n, '010-1234-' || lpad((n % 10000)::text, 4, '0'),
       '출발상호' || n, '역삼동', '서울 강남구 역삼동 ' || n || '번지 3층', '도착상호' || n, '잠실동',
       '서울 송파구 잠실동 ' || n || '번지', '적요 ' || n, 10000 + n % 20 * 1000, 12000 + n % 20 * 1000,
       '서울', '강남구', '역삼동', '서울', '송파구', '잠실동', localtimestamp - interval '1 hour'
  FROM generate_series(1, %1) n;
ANALYZE tbOrder;
)SQL";

bool RunSql(const QString& sql) { return g_bench.Run(sql); }

// The next 50 orders change now; the previous batch goes back an hour.
void ChangeNextBatch()
{
    // Order ids run from 100001 to 100000 + kOrders, and the remainder keeps the whole batch
    // inside them. With 20000 orders, batch 0 is 100001 to 100050, batch 1 is 100051 to 100100,
    // and batch 399 gives 19950 % 19950 = 0 and starts over at 100001.
    const int first = 100001 + (g_batch++ * kChanged) % (kOrders - kChanged);
    // The order of the two updates matters: the first pushes back whatever changed in the last ten
    // minutes, so run second it would also undo the new batch. The state moves one step round 0 to
    // 8 (8 becomes 0), so each row really gets a different value.
    RunSql(QStringLiteral("UPDATE tbOrder SET changed_at = localtimestamp - interval '1 hour'"
                          " WHERE changed_at > localtimestamp - interval '10 minutes';"
                          "UPDATE tbOrder SET state = (state + 1) % 9, changed_at = clock_timestamp()"
                          " WHERE order_id BETWEEN %1 AND %2")
               .arg(first)
               .arg(first + kChanged - 1));
}

// Raw ODBC: the same call, every column of the row bound by type into plain
// buffers, every row fetched.
int RawRead(const char* sql, COrderRowBinding::Layout layout, const QString& since)
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, g_app->m_hDbc, &h);
    const auto cols = COrderRowBinding::ColumnsOf(layout);
    // The outer vector gets its full size here and each buffer is resized before its address is
    // bound, so the pointers the driver keeps stay valid until the statement is freed.
    std::vector<std::vector<char>> buffers(cols.size());
    // One indicator serves all columns because its value is not read. It still has to be bound:
    // ODBC fails the fetch of a NULL into a column that has no indicator.
    SQLLEN ind = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
        const auto* c = cols[i];
        SQLSMALLINT type = SQL_C_SLONG;
        switch (c->TypeIn(layout)) {
        case COrderRowBinding::ColumnType::Long: type = SQL_C_SLONG; break;
        case COrderRowBinding::ColumnType::Short: type = SQL_C_SSHORT; break;
        case COrderRowBinding::ColumnType::Bit: type = SQL_C_BIT; break;
        case COrderRowBinding::ColumnType::Text: type = SQL_C_WCHAR; break;
        case COrderRowBinding::ColumnType::Time: type = SQL_C_TYPE_TIMESTAMP; break;
        }
        // At least 16 bytes, the size of a timestamp structure, so the fixed-size types fit even
        // where BytesIn reports less.
        buffers[i].resize(size_t(qMax<int>(c->BytesIn(layout), 16)));
        // ODBC counts columns from 1, hence i + 1. The binding goes by position, so ColumnsOf must
        // list the columns in the order the procedure returns them.
        SQLBindCol(h, SQLUSMALLINT(i + 1), type, buffers[i].data(), SQLLEN(buffers[i].size()), &ind);
    }
    // Parameters are bound by address and read only at SQLExecDirect, so these variables must live
    // until then.
    SQLINTEGER company = kCompany, second = layout == COrderRowBinding::Full ? 5 : 0;
    // The length is in bytes, two per UTF-16 unit: a since of "yyyy-MM-dd HH:mm:ss" has 19
    // characters and gives 38. The column size in the third binding is counted in characters
    // instead.
    SQLLEN i1 = 0, i2 = 0, i3 = SQLLEN(since.size() * 2);
    SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &company, 0, &i1);
    SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &second, 0, &i2);
    // The full load's call has two markers and passes an empty since; the third parameter exists
    // only in the incremental call.
    if (!since.isEmpty())
        SQLBindParameter(h, 3, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, SQLULEN(since.size()), 0,
                         const_cast<ushort*>(since.utf16()), i3, &i3);
    // If the call fails, the fetch loop ends at once and the function returns 0, which then shows
    // in the orders counter.
    SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
    int n = 0;
    while (SQL_SUCCEEDED(SQLFetch(h)))
        ++n;
    // Freed while the bound buffers and the indicator still exist, since the statement holds their
    // addresses.
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return n;
}

void FullLoad(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        g_doc->LoadAllOrders();
        n = int(g_doc->m_mapOrder.size());
    }
    // Taken after the last load, so the incremental benchmarks, registered later, read from the
    // newest full load.
    g_mark = g_app->m_dtLastRefresh;
    state.counters["orders"] = n;
}

void RawFullLoad(benchmark::State& state)
{
    // Counts fetched rows, where FullLoad counts the entries of m_mapOrder.
    int n = 0;
    for (auto _ : state)
        n = RawRead("{ call ca_SGetAllOrder11 (?, ?)}", COrderRowBinding::Full, QString());
    state.counters["orders"] = n;
}

void IncrementalLoad(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeNextBatch();
        // Put back before each read, so every iteration asks for changes since the same moment
        // whatever the previous read left here.
        g_app->m_dtLastRefresh = g_mark;
        state.ResumeTiming();
        g_doc->LoadChangedOrders(false);
        n = int(g_doc->m_arrChangedOrder.size());
    }
    state.counters["orders"] = n;
}

void RawIncrementalLoad(benchmark::State& state)
{
    int n = 0;
    // The format drops the milliseconds, which can only move the start earlier: 10:15:30.700 is
    // sent as 10:15:30, so no order changed after the mark is lost.
    const QString since = g_mark.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (auto _ : state) {
        state.PauseTiming();
        ChangeNextBatch();
        state.ResumeTiming();
        n = RawRead("{ call ca_SGetAutoAllOrder2 (?, ?, ?)}", COrderRowBinding::Changed, since);
    }
    state.counters["orders"] = n;
}

// Benchmarks run in the order registered here: each load is followed by its raw counterpart, and
// the full loads come before the incremental ones that depend on g_mark.
BENCHMARK(FullLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawFullLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(IncrementalLoad)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RawIncrementalLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    // Qt chooses its platform plugin in the QApplication constructor, so the variable must be set
    // before it. A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(QString::fromUtf8(kSetup).arg(kOrders)) || !g_bench.LogInToCompany(kCompany))
        return 1;
    g_app = g_bench.App();
    g_app->m_nCompanyCode = kCompany;
    g_app->m_nUserID = 5;
    g_doc = std::make_unique<CPloverDoc>(*g_app);
    auto own = std::make_unique<CObjCompany>();
    own->m_nCompanyID = kCompany;
    own->m_nParentCode = kCompany;
    g_doc->m_mapOurCompany[kCompany] = std::move(own);
    // The orders' riders exist and are loaded before the orders, as at the
    // client's start: the incremental read then meets no rider it must ask for.
    if (!RunSql(QStringLiteral("UPDATE companies SET group_code = %1 WHERE company_id = %1;"
                               "INSERT INTO riders (rider_id, company_id, rider_no, name, mobile)"
                               " SELECT g, %1, g, '기사' || g, '010' || (20000000 + g) FROM generate_series(1, 199) g;"
                               "ANALYZE riders")
                    .arg(kCompany))) {
        g_bench.Close();
        return 1;
    }
    // The same group code the UPDATE above wrote for the company, set before the riders are
    // loaded.
    g_app->m_company.m_nGroupCode = kCompany;
    if (!g_doc->LoadDetectRiders(true)) {
        std::fprintf(stderr, "the riders could not be loaded\n");
        g_bench.Close();
        return 1;
    }
    // Loaded once outside the measurements, so the document holds orders and g_mark is valid even
    // when a benchmark filter leaves FullLoad out.
    g_doc->LoadAllOrders();
    g_mark = g_app->m_dtLastRefresh;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"FullLoad", "RawFullLoad"}, {"IncrementalLoad", "RawIncrementalLoad"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The document is built on the application object obtained from g_bench, so it goes before the
    // database is closed.
    g_doc.reset();
    g_bench.Close();
    return 0;
}
