// Saving 1 000 new orders through the order window's request path (array
// text, the server's checks, order, change-log and send-log rows) next to
// raw ODBC inserts of the same rows into the order table.
#include "BenchSupport.h"
#include "document/CPrivateConnection.h"

#include "services/COrderNewRequest.h"
#include "platform/LocalTimeZone.h"

#include <QApplication>
#include <sqlext.h>

namespace {

BenchDatabase g_bench;
const int kOrders = BenchSmoke() ? 100 : 1000;

// Form and the benchmarks below name these rows: company 10, customer 77 and group 7 have to stay
// the same in each place.
const char* kSetup =
    "INSERT INTO companies (company_id, name, group_code) VALUES (10, '본사', 7);"
    "INSERT INTO customers (customer_id, company_id, name) VALUES (77, 10, '고객');";

// Both benchmarks take their orders from here, so they save the same texts; only the customer's
// name and phone change with i. The fares are text with a comma, as 15,000, and the raw insert
// gives the same amount as the number 15000.
COrderFormState Form(int i)
{
    COrderFormState f;
    f.m_nCompanyId = 10;
    f.m_nCustomerId = 77;
    f.m_nState = 2;
    f.m_strCustName = QStringLiteral("고객%1").arg(i);
    f.m_strPhone = QStringLiteral("010-2222-%1").arg(i);
    f.m_strStartName = QStringLiteral("출발 상호");
    f.m_strStartDong = QStringLiteral("역삼동");
    f.m_strDestName = QStringLiteral("도착 상호");
    f.m_strDestDong = QStringLiteral("잠실동");
    f.m_strRemark = QStringLiteral("적요");
    f.m_strFareBasic = QStringLiteral("15,000");
    f.m_strFareTotal = QStringLiteral("15,000");
    return f;
}

void WindowRequests(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    COrderNewRequest::tagContext c;
    c.nGroupCode = 7;
    c.nUserID = app.m_nUserID; // the logged-in operator registers the orders
    c.strUserName = QStringLiteral("상담원");
    c.dtReceipt = QDateTime::currentDateTime();
    for (auto _ : state) {
        int saved = 0;
        for (int i = 0; i < kOrders; ++i) {
            const auto r = COrderNewRequest::RunOrder(
                app, COrderNewRequest::OrderCall(Form(i), c, COrderNewRequest::Action::Receive));
            // An order counts when a row came back and its first column is above 0; the bool adds
            // as 0 or 1.
            saved += r.bRow && r.nCol[0] > 0;
        }
        if (saved != kOrders)
            state.SkipWithError("an order was not saved");
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}

void RawInserts(benchmark::State& state)
{
    // Straight into the table, which only the administration role may do.
    CPrivateConnection raw;
    if (!raw.Open(TestDatabase::Config(g_bench.Name()))) {
        state.SkipWithError("no connection for the raw inserts");
        return;
    }
    SQLHDBC dbc = raw.Dbc();
    // Thirteen markers, filled in this order: three numbers, eight texts, two numbers. A new
    // column needs its place here and in the arrays and loops below.
    const char* sql = "INSERT INTO tbOrder (company_id, customer_id, state, customer_name, customer_phone, start_name,"
                      " start_place, dest_name, dest_place, remark, receiver, basic_fare, total_fare)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (auto _ : state) {
        for (int i = 0; i < kOrders; ++i) {
            const COrderFormState f = Form(i);
            // Each order has its own statement, bound, run and freed, so nothing prepared carries
            // over from one insert to the next.
            SQLHSTMT h = SQL_NULL_HSTMT;
            SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h);
            SQLINTEGER ints[5] = {10, 77, 2, 15000, 15000};
            const QString texts[8] = {f.m_strCustName, f.m_strPhone, f.m_strStartName, f.m_strStartDong,
                                      f.m_strDestName, f.m_strDestDong, f.m_strRemark, QStringLiteral("상담원")};
            // The driver reads values and lengths through the bound addresses when the statement
            // runs, so these arrays must live until then. For the numbers the length stays 0,
            // which is not NULL.
            SQLLEN lens[13] = {};
            SQLUSMALLINT n = 1;
            for (int k = 0; k < 3; ++k, ++n)
                SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &ints[k], 0, &lens[n - 1]);
            for (const QString& t : texts) {
                // The length is in bytes and the column size in characters: a text of 3 characters
                // gives 6 and 3 when SQLWCHAR has two bytes.
                lens[n - 1] = SQLLEN(t.size()) * SQLLEN(sizeof(SQLWCHAR));
                SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, SQLULEN(t.size()), 0,
                                 const_cast<ushort*>(t.utf16()), lens[n - 1], &lens[n - 1]);
                ++n;
            }
            // n goes on from the texts and is 12 here, so the two fares take markers 12 and 13.
            for (int k = 3; k < 5; ++k, ++n)
                SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &ints[k], 0, &lens[n - 1]);
            if (!SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)sql, SQL_NTS))) {
                SQLCHAR st[6] = {}, msg[512] = {};
                SQLINTEGER native = 0;
                SQLSMALLINT len = 0;
                // The record belongs to the handle and has to be read before it is freed.
                SQLGetDiagRec(SQL_HANDLE_STMT, h, 1, st, &native, msg, sizeof msg, &len);
                std::fprintf(stderr, "%s %s\n", st, msg);
                state.SkipWithError("insert failed");
                SQLFreeHandle(SQL_HANDLE_STMT, h);
                return;
            }
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        }
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}

BENCHMARK(WindowRequests)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    QApplication qapp(argc, argv);
    if (!g_bench.Open(QString::fromUtf8(kSetup)) || !g_bench.LogInToCompany(10))
        return 1;
    benchmark::Initialize(&argc, argv);
    // These are the names the two functions are registered under.
    RatioReporter reporter({{"WindowRequests", "RawInserts"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
