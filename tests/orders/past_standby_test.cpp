// The past-order search's backup connection on a streaming standby of the
// private cluster (scripts/pg.sh replica, on the first odd port after the cluster's):
// an order archived on the primary is found there through the standby's own
// session check, and with the standby down the backup search reports its
// connection failure while the main connection still finds the order. The
// test starts the standby and stops it again.
#include "controls/CRecordReportOldOlderList.h"
#include "core/CDbStmt.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "document/CPrivateConnection.h"
#include "orders/past/CDlgOldOrderList.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <set>

namespace {

constexpr int kCompany = 10;

int PrimaryPort() { return TestDatabase::ClientConfig(QStringLiteral("postgres")).port; }
// The first odd port after the primary's, as scripts/ports.sh chooses it.
int StandbyPort() { return (PrimaryPort() + 1) | 1; }

// scripts/pg.sh replica <command> for this cluster: its exit code, its output in *output.
int Replica(const QString& command, QString* output)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANTIS_PGPORT"), QString::number(PrimaryPort()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral(CORVANTIS_SOURCE_DIR "/scripts/pg.sh"), QStringLiteral("replica"),
                                     command});
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        *output = QStringLiteral("pg.sh replica %1 did not end").arg(command);
        return -1;
    }
    *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

CDbConfig StandbyAdmin(const QString& database)
{
    CDbConfig c = TestDatabase::Config(database);
    c.port = StandbyPort();
    return c;
}

} // namespace

class PastStandby : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(profileDir.isValid());
        CProfile::SetFileOverride(profileDir.filePath(QStringLiteral("profile.ini")));
        qunsetenv("CORVANTIS_BACKUP_DB_HOST");
        qunsetenv("CORVANTIS_BACKUP_DB_PORT");
        qunsetenv("CORVANTIS_BACKUP_DB_NAME");
        Sql(QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES (10, 10, 3, 7, '본사')
  ON CONFLICT (company_id) DO NOTHING;
INSERT INTO tbOrderOld (order_id, company_id, customer_phone, customer_name, receiver, start_place, dest_place,
    state, cutoff_company_id, dt_register, dt_receive, customer_charge, total_fare)
VALUES (9001, 10, '010-2222-3333', '보관고객', '상담A', '역삼동', '서초동', 6, 3,
        date_trunc('day', localtimestamp(0)) - interval '10 days' + interval '10 hours',
        date_trunc('day', localtimestamp(0)) - interval '10 days' + interval '10 hours', 15000, 15000);
)SQL"));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_company.m_nCenterCode = 3;
        app.m_company.m_nGroupCode = 7;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        dlg = std::make_unique<CDlgOldOrderList>(app);
        dlg->OnInitDialog();
        dlg->m_dtStart = QDate::currentDate().addDays(-30);
        dlg->m_dtEnd = QDate::currentDate().addDays(-1);
        dlg->DoDataExchange(false);
    }
    void TearDown() override
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    std::set<int> Shown() const
    {
        std::set<int> ids;
        CReportModel* model = dlg->Grid()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            ids.insert(static_cast<CRecordReportOldOlderList*>(model->GetRecord(i))->m_pOrder->m_nOrderID);
        return ids;
    }
    void Search(bool backup)
    {
        qobject_cast<QCheckBox*>(dlg->Control(2226))->setChecked(backup);
        dlg->OnSearch();
    }
    // Waits until the standby has replayed everything the primary wrote so far.
    static bool CaughtUp(QString* why)
    {
        QString lsn;
        if (!TestDatabase::Query(TestDatabase::Config(QStringLiteral("postgres")),
                                 QStringLiteral("SELECT pg_current_wal_lsn()"), &lsn, why))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 120000) {
            QString replayed;
            if (TestDatabase::Query(StandbyAdmin(QStringLiteral("postgres")),
                                    QStringLiteral("SELECT pg_last_wal_replay_lsn() >= '%1'::pg_lsn").arg(lsn),
                                    &replayed, why)
                && replayed == QLatin1String("1"))
                return true;
            QThread::msleep(200);
        }
        *why = QStringLiteral("the standby did not replay %1 within two minutes: ").arg(lsn) + *why;
        return false;
    }

    QTemporaryDir profileDir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOldOrderList> dlg;
};

TEST_F(PastStandby, ArchivedOrderIsFoundOnTheStandbyAndOnTheMainConnectionWhenItIsDown)
{
    QString out;
    ASSERT_EQ(Replica(QStringLiteral("status"), &out), 0) << qPrintable(out);
    const bool wasRunning = out.contains(QLatin1String("standby running"));
    ASSERT_EQ(Replica(QStringLiteral("start"), &out), 0) << qPrintable(out);
    // Whatever happens below, a standby this test started does not outlive it.
    struct Stop {
        bool wasRunning;
        ~Stop()
        {
            QString ignored;
            Replica(wasRunning ? QStringLiteral("start") : QStringLiteral("stop"), &ignored);
        }
    } stop{wasRunning};
    QString why;
    ASSERT_TRUE(CaughtUp(&why)) << qPrintable(why);

    // A read-only standby of the primary, with this test's database on it.
    QString value;
    ASSERT_TRUE(TestDatabase::Query(StandbyAdmin(DbName()), QStringLiteral("SELECT pg_is_in_recovery()"), &value, &why))
        << qPrintable(why);
    EXPECT_EQ(value, QStringLiteral("1"));
    EXPECT_FALSE(TestDatabase::Run(StandbyAdmin(DbName()), QStringLiteral("DELETE FROM tbOrderOld"), &why));

    // The backup connection goes to the standby ("DATABASE"/"BackupPort").
    ASSERT_TRUE(CProfile::WriteProfileString(QStringLiteral("DATABASE"), QStringLiteral("BackupPort"),
                                             QString::number(StandbyPort())));
    EXPECT_EQ(CDlgOldOrderList::BackupConfig(App().m_dbConfig).port, StandbyPort());
    Search(true);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(Shown(), std::set<int>{9001});
    ASSERT_EQ(dlg->m_mapOrder.count(9001), 1u);
    EXPECT_EQ(dlg->m_mapOrder.at(9001)->m_strCustomerName, QStringLiteral("보관고객"));
    EXPECT_EQ(dlg->m_mapOrder.at(9001)->m_nCustomerCharge, 15000);

    // The standby checks the session as the primary does: a connection without
    // the operator's token, or with one that no longer resumes, reads nothing.
    {
        CDbConfig standby = CDlgOldOrderList::BackupConfig(App().m_dbConfig);
        standby.sessionToken.clear();
        CPrivateConnection bare;
        ASSERT_TRUE(bare.Open(standby));
        CDbStmt st(bare.Dbc());
        EXPECT_FALSE(SQL_SUCCEEDED(st.Run(CPastOrderService::SearchCall(dlg->SearchFilter()))));
        standby.sessionToken = QString(64, QLatin1Char('a'));
        CPrivateConnection wrongToken;
        EXPECT_FALSE(wrongToken.Open(standby));
    }

    // The standby down: the backup search fails and keeps the rows, the main
    // connection finds the order.
    ASSERT_EQ(Replica(QStringLiteral("stop"), &out), 0) << qPrintable(out);
    Search(true);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("DB접속 실패"));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("오류"));
    EXPECT_EQ(Shown(), std::set<int>{9001});
    sink.boxes.clear();
    dlg->Grid()->GetModel()->RemoveAllRecords();
    dlg->ClearOrders();
    Search(false);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(Shown(), std::set<int>{9001});
}
