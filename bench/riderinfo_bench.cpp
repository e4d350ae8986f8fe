// Opening the rider record dialog for a demo rider: the rider's record, his
// virtual account and every list the dialog fills from the server (banks,
// virtual-account banks, dispatch groups, rider groups), then the form.
// Goal: under 100 ms against the demo database.
// Saving that rider's record (the duplicate check and the save with its
// history line) and reading his history of the last seven days: under
// 50 ms each.
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/LocalTimeZone.h"
#include "riders/CDlgRiderHistory.h"
#include "riders/CDlgRiderInfo.h"
#include "services/CRiderService.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>

namespace {

CPloverApp* g_app = nullptr;
CPloverDoc* g_doc = nullptr;

void OpenRiderInfo(benchmark::State& state)
{
    const int rider = int(state.range(0));
    for (auto _ : state) {
        CDlgRiderInfo dlg(*g_app, g_doc);
        dlg.m_nRiderID = rider;
        dlg.m_nCompanyCode = 1000;
        dlg.OnInitDialog();
        if (qobject_cast<QLineEdit*>(dlg.Control(CDlgRiderInfo::IDC_NAME))->text().isEmpty()) {
            state.SkipWithError("the rider did not load");
            break;
        }
    }
}

void SaveRiderRecord(benchmark::State& state)
{
    const int rider = int(state.range(0));
    CDlgRiderInfo dlg(*g_app, g_doc);
    dlg.m_nRiderID = rider;
    dlg.m_nCompanyCode = 1000;
    dlg.OnInitDialog();
    dlg.ReadForSave(); // the form into the record
    CRiderService riders(*g_app);
    CRiderService::tagRiderSaveExtras extras;
    extras.nVirtualBank = 20;
    extras.strUserName = g_app->m_strUserName;
    for (auto _ : state) {
        const CObjRiderDetail& r = dlg.m_rider;
        const auto dup = riders.CheckRiderDuplicate(r.m_nCompanyID, r.m_nRiderNo, r.m_strPdaPhone, r.m_strResidentNo,
                                                    rider);
        const CResult<int> key = riders.SaveRider(r, extras);
        if (!dup || !key) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}

void LoadRiderHistory(benchmark::State& state)
{
    const int rider = int(state.range(0));
    for (auto _ : state) {
        CDlgRiderHistory dlg(*g_app);
        dlg.m_nRiderKey = rider;
        dlg.OnInitDialog();
    }
}

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    auto db = std::make_unique<TestDatabase>(QStringLiteral("corvantis_seeded"));
    if (db->Name().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(db->Error()));
        return 1;
    }
    QString err;
    const int user = TestDatabase::FixtureOperator(db->Name(), 1000, &err);
    const QString token = user ? TestDatabase::IssueSessionToken(db->Name(), user, &err) : QString();
    auto app = std::make_unique<CPloverApp>();
    // The login of the operator's head office, which alone binds its operators.
    app->m_dbConfig = TestDatabase::OfficeConfig(db->Name(), TestDatabase::OperatorOffice(db->Name(), user, &err), &err);
    app->m_dbConfig.sessionToken = token;
    app->m_bConnected = app->ConnectDatabase();
    if (token.isEmpty() || !app->m_bConnected || app->ResumeSession() != CDbConfig::SESSION_BOUND) {
        std::fprintf(stderr, "cannot log in to %s: %s\n", qPrintable(db->Name()), qPrintable(err));
        return 1;
    }
    app->m_nUserID = user;
    app->m_nCompanyCode = 1000;
    auto doc = std::make_unique<CPloverDoc>(*app);
    doc->LoadTons();
    doc->LoadCarTypes();
    doc->LoadCarTypes2();
    doc->LoadAllCompanies();
    g_app = app.get();
    g_doc = doc.get();
    QString rider;
    TestDatabase::Query(TestDatabase::Config(db->Name()),
                        QStringLiteral("SELECT rider_id FROM riders WHERE company_id = 1000 AND virtual_account <> ''"
                                       " ORDER BY car_type = 5 DESC, rider_id LIMIT 1"),
                        &rider);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("OpenRiderInfo", OpenRiderInfo)->Arg(rider.toInt())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveRiderRecord", SaveRiderRecord)->Arg(rider.toInt())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadRiderHistory", LoadRiderHistory)->Arg(rider.toInt())->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    g_app = nullptr;
    g_doc = nullptr;
    doc.reset();
    app.reset();
    db.reset();
    return 0;
}
