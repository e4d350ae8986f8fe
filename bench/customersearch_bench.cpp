// Customer searches of the popups over 20 000 customers (the demo seed's
// customers), from the call to a filled list, and the name searches again
// over 200 000. Goals: a two-letter name under 2 ms on the server over
// 20 000 and under 10 ms over 200 000 (OnServer: the call and its rows
// received; ServerOnly adds their 44 columns converted by the driver).
#include "controls/CAutoCustomer.h"
#include "controls/CAutoFind.h"
#include "core/CDbStmt.h"
#include "core/CObjCustomer.h"
#include "core/CPloverApp.h"
#include "BenchSupport.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <memory>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

const char kCompanies[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES
  (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛퀵 강남지사'), (2000, 2000, '누리익스프레스'),
  (2001, 2000, '누리 마포지사');
)SQL";

void PopupSearch(benchmark::State& state, int kind, const char* text, const char* refine)
{
    CAutoCustomer popup(nullptr);
    int rows = 0;
    for (auto _ : state)
        rows = popup.Search(kind, 1000, QString::fromUtf8(text), QString::fromUtf8(refine));
    state.counters["rows"] = rows;
}

// The server's search alone: its rows bound and fetched, nothing kept.
int ServerRows(int kind, const QString& text)
{
    CObjCustomer bound(true);
    CObjCustomer::RowTimes times;
    CDbStmt st(*g_app);
    bound.BindSearchRow(st, times);
    g_app->Exec(st, CDbCall("ca_CustomerSelect6 (%d,%d,'%s')", 1000, kind, text));
    int rows = 0;
    while (st.Fetch())
        ++rows;
    return rows;
}

void ServerOnly(benchmark::State& state, int kind, const char* text)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerRows(kind, QString::fromUtf8(text));
    state.counters["rows"] = rows;
}

// The search on the server and its rows received by the driver, none
// converted into the bound row (the driver reads a whole result when the
// call is made; the count comes back from its cache).
int ExecutedRows(int kind, const QString& text)
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, g_app->m_hDbc, &h)))
        return -1;
    const QString sql = QStringLiteral("{call ca_CustomerSelect6 (1000,%1,'%2')}").arg(kind).arg(text);
    SQLLEN rows = -1;
    if (!SQL_SUCCEEDED(ExecDirect(h, sql)) || !SQL_SUCCEEDED(SQLRowCount(h, &rows)))
        rows = -1;
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return int(rows);
}

void OnServer(benchmark::State& state, int kind, const char* text)
{
    int rows = 0;
    for (auto _ : state)
        rows = ExecutedRows(kind, QString::fromUtf8(text));
    if (rows != ServerRows(kind, QString::fromUtf8(text)))
        state.SkipWithError("the driver's count differs from the rows read");
    state.counters["rows"] = rows;
}

void FindCustomer(benchmark::State& state, int kind, const char* text)
{
    CAutoFind popup(nullptr);
    int rows = 0;
    for (auto _ : state)
        rows = popup.FindCustomer(kind, 1000, QString::fromUtf8(text));
    state.counters["rows"] = rows;
}

// A search text of 4 000 characters, longer than any field it is looked
// for in (a name, the phones' digits): the server answers at once, without
// trying a row. Goal: under 50 ms from the call to the (empty) list.
void LongText(benchmark::State& state, int kind, int digits)
{
    const QString text = QString(4000 - digits, QChar(0xAC00)) + QString(digits, QLatin1Char('7'));
    int rows = 0;
    for (auto _ : state)
        rows = ServerRows(kind, text);
    state.counters["rows"] = rows;
}

void LongTextFind(benchmark::State& state, int kind)
{
    CAutoFind popup(nullptr);
    const QString text(4000, QChar(0xAC00));
    int rows = 0;
    for (auto _ : state)
        rows = popup.FindCustomer(kind, 1000, text);
    state.counters["rows"] = rows;
}

// The customers nine times again (200 000), for the searches of a large
// office; registered after every search of the 20 000.
void GrowTenfold(benchmark::State& state)
{
    const char grow[] = R"SQL(
DO $$
DECLARE cols text;
BEGIN
    SELECT string_agg(quote_ident(column_name), ', ') INTO cols
      FROM information_schema.columns
     WHERE table_name = 'customers' AND table_schema = 'public' AND column_name <> 'customer_id';
    EXECUTE format('INSERT INTO customers (%1$s) SELECT %1$s FROM customers, generate_series(1, 9)', cols);
END $$;
ANALYZE customers;
)SQL";
    for (auto _ : state)
        if (!g_bench.Run(QString::fromUtf8(grow)))
            state.SkipWithError("the customers could not be copied");
}

BENCHMARK_CAPTURE(PopupSearch, name, 6, "서민준", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PopupSearch, name_short, 6, "민준", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PopupSearch, phone, 2, "8600", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PopupSearch, caller, 10, "01086007600", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PopupSearch, refine, 7, "김", "강남")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerOnly, name_short, 6, "민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnServer, name_short, 6, "민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerOnly, phone, 2, "8600")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindCustomer, name, 3, "서연")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindCustomer, phone, 2, "4481")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongText, name_4000, 6, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongText, name_or_phone_4000, 7, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongText, name_or_phone_4000_with_digits, 7, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongTextFind, name_4000, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerOnly, name_one, 6, "민")->Unit(benchmark::kMillisecond);
BENCHMARK(GrowTenfold)->Name("grow_to_200000")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(ServerOnly, name_short_200000, 6, "민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnServer, name_short_200000, 6, "민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerOnly, name_one_200000, 6, "민")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PopupSearch, name_short_200000, 6, "민준", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindCustomer, name_short_200000, 3, "서연")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QFile seed(QStringLiteral(CORVANTIS_SOURCE_DIR "/server/seed/100_customers.sql"));
    if (!seed.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(seed.fileName()));
        return 1;
    }
    if (!g_bench.Open(QString::fromUtf8(kCompanies) + QString::fromUtf8(seed.readAll()))
        || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
