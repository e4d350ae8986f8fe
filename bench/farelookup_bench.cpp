// A fare lookup on the server with the demo office's full fare tables (every
// pair of its 60 dongs for each vehicle and company, business-client and
// distance fares). Goal: under 5 ms a lookup, from the call to the row.
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

CPloverApp* g_app = nullptr;      // an operator of 1000
CPloverApp* g_newScheme = nullptr; // an operator of 2000

int Lookup(const CDbCall& call, CPloverApp* app = g_app)
{
    int col[4] = {0, 0, 0, 0};
    CDbStmt st(*app);
    for (int& c : col)
        st.BindInt(&c);
    app->Exec(st, call);
    st.Fetch();
    st.Close();
    return col[0];
}

// Dong names of company 1000, by the position of the pair in the seed's list.
void SectionByNames(benchmark::State& state)
{
    int basic = 0;
    for (auto _ : state)
        basic = Lookup(CDbCall("ca_GetSearchPrice (%d, %d, %d, %d, '%s','%s',%d,%d,'%s',%d, %d, '%s',%d,'%s','%s', '%s')",
                               1000, 12, 0, 1, QStringLiteral("역삼동"), QStringLiteral("서교동"), 8, 1,
                               QStringLiteral("시청"), 1, 4, QStringLiteral("2026-12-13 23:30:0"), 0,
                               QStringLiteral("서울"), QStringLiteral("서울"), QString()));
    state.counters["basic"] = basic;
}

// Dong ids and the fare type of the new-scheme company 2000.
void SectionByIds(benchmark::State& state)
{
    int basic = 0;
    for (auto _ : state)
        basic = Lookup(CDbCall("ca_GetSearchPrice (%d, %d, %d, %d, '%s','%s',%d,%d,'%s',%d, %d, '%s',%d,'%s','%s', '%s')",
                               2000, 0, int(state.range(0)), 3, QStringLiteral("10044"), QStringLiteral("10027"), 8, 0,
                               QString(), 0, 2, QStringLiteral("2026-12-16 22:10:0"), 0, QString(), QString(),
                               QString()),
                       g_newScheme);
    state.counters["basic"] = basic;
}

// A pair without a section fare: the distance fare between provinces.
void DistanceFallBack(benchmark::State& state)
{
    int basic = 0;
    for (auto _ : state)
        basic = Lookup(CDbCall("ca_GetSearchPrice (%d, %d, %d, %d, '%s','%s',%d,%d,'%s',%d, %d, '%s',%d,'%s','%s', '%s')",
                               1000, 0, 0, 0, QStringLiteral("없는동"), QStringLiteral("역삼동"), 37, 0, QString(), 0,
                               0, QStringLiteral("2026-12-16 12:0:0"), 0, QStringLiteral("경기"),
                               QStringLiteral("서울"), QString()));
    state.counters["basic"] = basic;
}

void RecomputeForBasic(benchmark::State& state)
{
    int basic = 0;
    for (auto _ : state)
        basic = Lookup(CDbCall("ca_GetSearchCost5 (%d, %d, %d, %d, '%s',%d,%d, '%s', %d, %d, %d)", 1000, 6, 0, 1,
                               QStringLiteral("시청/명동"), 1, 4, QStringLiteral("2026-12-13 23:30:0"), 15000, 0, 0));
    state.counters["basic"] = basic;
}

BENCHMARK(SectionByNames)->Unit(benchmark::kMillisecond);
BENCHMARK(DistanceFallBack)->Unit(benchmark::kMillisecond);
BENCHMARK(RecomputeForBasic)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    auto db = std::make_unique<TestDatabase>(QStringLiteral("corvantis_seeded"));
    if (db->Name().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(db->Error()));
        return 1;
    }
    std::unique_ptr<CPloverApp> apps[2];
    const int companies[2] = {1000, 2000};
    for (int i = 0; i < 2; ++i) {
        QString err;
        const int user = TestDatabase::FixtureOperator(db->Name(), companies[i], &err);
        const QString token = user ? TestDatabase::IssueSessionToken(db->Name(), user, &err) : QString();
        apps[i] = std::make_unique<CPloverApp>();
        // The login of the operator's head office, which alone binds its operators.
        apps[i]->m_dbConfig =
            TestDatabase::OfficeConfig(db->Name(), TestDatabase::OperatorOffice(db->Name(), user, &err), &err);
        apps[i]->m_dbConfig.sessionToken = token;
        apps[i]->m_bConnected = apps[i]->ConnectDatabase();
        if (token.isEmpty() || !apps[i]->m_bConnected || apps[i]->ResumeSession() != CDbConfig::SESSION_BOUND) {
            std::fprintf(stderr, "cannot log in to %s: %s\n", qPrintable(db->Name()), qPrintable(err));
            return 1;
        }
    }
    g_app = apps[0].get();
    g_newScheme = apps[1].get();
    QString type;
    TestDatabase::Query(TestDatabase::Config(db->Name()),
                        QStringLiteral("SELECT min(type_id) FROM new_cost_types WHERE company_id = 2000"), &type);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("SectionByIds", SectionByIds)->Arg(type.toInt())->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    g_app = g_newScheme = nullptr;
    apps[0].reset();
    apps[1].reset();
    db.reset();
    return 0;
}
