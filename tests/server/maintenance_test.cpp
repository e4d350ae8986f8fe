// What an office's administrator does with the database: the loader's check
// that nothing an index, a constraint, a default or a trigger runs depends on
// the search path; VACUUM (ANALYZE) as the owner and as the cluster's
// superuser; the periodic jobs the scheduler runs; a dump restored into a new
// database, where the client logs in, saves an order, reads the board and
// finds a customer.
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "services/CCustomerService.h"
#include "services/COrderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Errors these tests provoke on purpose carry this in their statement, so that
// the check of the server's log (tests/server/server_log_check.sh) passes them.
const char kExpectedError[] = "-- corvantis:expected-error";

QString CheckSql()
{
    QFile f(QStringLiteral(CORVANTIS_SOURCE_DIR "/scripts/db-check-search-path.sql"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A bash script run with the cluster's socket in $S and its port in $P; its
// exit code (-1 when it did not end) and its output, both streams.
int Shell(const QString& script, QString* output)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("CORVANTIS_PGPORT")))
        env.insert(QStringLiteral("CORVANTIS_PGPORT"), env.value(QStringLiteral("CORVANTIS_DB_PORT"), "54329"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString prelude = QStringLiteral("set -o pipefail; S=\"$(bash '" CORVANTIS_SOURCE_DIR
                                           "/scripts/pg.sh' sockdir)\" || exit 90; P=\"$CORVANTIS_PGPORT\"; ");
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), prelude + script});
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        *output = QStringLiteral("did not end: ") + script;
        return -1;
    }
    *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// psql as the cluster's superuser (the postgres account, over the socket).
QString Superuser(const QString& db)
{
    return QStringLiteral("runuser -u postgres -- env -u PGTZ -u PGOPTIONS psql -h \"$S\" -p \"$P\" -X -q -tA "
                          "-v ON_ERROR_STOP=1 -d %1 ")
        .arg(db);
}

// psql as the administration role acting as the owner of the schema.
QString Owner(const QString& db)
{
    return QStringLiteral("psql -h 127.0.0.1 -p \"$P\" -U corvantis_admin -X -q -tA -v ON_ERROR_STOP=1 -d %1 "
                          "-c 'SET ROLE corvantis_owner' ")
        .arg(db);
}

// ---------------------------------------------------------------------------
// The loader's check of search paths.

class SearchPathCheck : public DbTest {};

TEST_F(SearchPathCheck, TheLoadedDatabasePasses)
{
    const QString sql = CheckSql();
    ASSERT_FALSE(sql.isEmpty());
    QString err;
    EXPECT_TRUE(TestDatabase::Run(TestDatabase::Config(DbName()), sql, &err)) << qPrintable(err);
}

TEST_F(SearchPathCheck, FindsNamesWithoutTheirSchemaInWhatIndexesConstraintsDefaultsAndTriggersRun)
{
    struct Case {
        const char* name;
        const char* sql;      // made in schema chk (on the search path while it is made)
        const char* reported; // what the refusal names; nullptr: passes
    };
    const Case cases[] = {
        {"index: a helper without its schema",
         "CREATE FUNCTION t_helper(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT lower($1) $$;"
         "CREATE FUNCTION t_key(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT t_helper($1) $$;"
         "CREATE TABLE t_rows (a text); CREATE INDEX t_rows_key ON t_rows (t_key(a));",
         "t_key(text) (index chk.t_rows_key) uses t_helper without its schema"},
        {"index: the helper with its schema",
         "CREATE FUNCTION t_helper(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT lower($1) $$;"
         "CREATE FUNCTION t_key(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT chk.t_helper($1) $$;"
         "CREATE TABLE t_rows (a text); CREATE INDEX t_rows_key ON t_rows (t_key(a));",
         nullptr},
        {"index: a function with its own search path",
         "CREATE FUNCTION t_helper(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT lower($1) $$;"
         "CREATE FUNCTION t_key(text) RETURNS text LANGUAGE sql IMMUTABLE SET search_path = chk"
         " AS $$ SELECT t_helper($1) $$;"
         "CREATE TABLE t_rows (a text); CREATE INDEX t_rows_key ON t_rows (t_key(a));",
         nullptr},
        {"index: the name only in a comment and a text",
         "CREATE FUNCTION t_helper(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT lower($1) $$;"
         "CREATE FUNCTION t_key(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$"
         " SELECT chk.t_helper($1) || 't_helper(x) t_rows' -- t_helper(y)\n $$;"
         "CREATE TABLE t_rows (a text); CREATE INDEX t_rows_key ON t_rows (t_key(a));",
         nullptr},
        {"check constraint: a helper two calls down",
         "CREATE FUNCTION t_inner(integer) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT $1 * 2 $$;"
         "CREATE FUNCTION t_mid(integer) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT t_inner($1) $$;"
         "CREATE FUNCTION t_outer(integer) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT chk.t_mid($1) $$;"
         "CREATE TABLE t_rows (n integer CHECK (t_outer(n) >= 0));",
         "t_mid(integer) (called by one of them) uses t_inner without its schema"},
        {"default: a table without its schema",
         "CREATE TABLE t_counter (n integer);"
         "CREATE FUNCTION t_next() RETURNS integer LANGUAGE plpgsql AS $$"
         " BEGIN RETURN (SELECT count(*) FROM t_counter); END $$;"
         "CREATE TABLE t_rows (n integer DEFAULT t_next());",
         "t_next() (default value for column n of table chk.t_rows) uses t_counter without its schema"},
        {"trigger: a table without its schema",
         "CREATE TABLE t_audit (n integer); CREATE TABLE t_rows (n integer);"
         "CREATE FUNCTION t_log() RETURNS trigger LANGUAGE plpgsql AS $$"
         " BEGIN INSERT INTO t_audit VALUES (NEW.n); RETURN NEW; END $$;"
         "CREATE TRIGGER t_rows_log AFTER INSERT ON t_rows FOR EACH ROW EXECUTE FUNCTION t_log();",
         "t_log() (trigger t_rows_log on table chk.t_rows) uses t_audit without its schema"},
        {"trigger: its own search path",
         "CREATE TABLE t_audit (n integer); CREATE TABLE t_rows (n integer);"
         "CREATE FUNCTION t_log() RETURNS trigger LANGUAGE plpgsql SET search_path = chk, pg_temp AS $$"
         " BEGIN INSERT INTO t_audit VALUES (NEW.n); RETURN NEW; END $$;"
         "CREATE TRIGGER t_rows_log AFTER INSERT ON t_rows FOR EACH ROW EXECUTE FUNCTION t_log();",
         nullptr},
    };
    QString check = CheckSql();
    ASSERT_FALSE(check.isEmpty());
    // Inside the block, so that the statement the server logs carries it.
    check.replace(QStringLiteral("DO $check$\n"), QStringLiteral("DO $check$\n%1 (a test of the check)\n")
                                                      .arg(QLatin1String(kExpectedError)));
    ASSERT_TRUE(check.contains(QLatin1String(kExpectedError)));
    const CDbConfig admin = TestDatabase::Config(DbName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString err;
        ASSERT_TRUE(TestDatabase::Run(admin,
                                      QStringLiteral("SET ROLE corvantis_owner; CREATE SCHEMA chk;"
                                                     " SET search_path = chk, public; %1")
                                          .arg(QLatin1String(c.sql)),
                                      &err))
            << qPrintable(err);
        const bool passed = TestDatabase::Run(admin, check, &err);
        if (c.reported) {
            EXPECT_FALSE(passed);
            EXPECT_TRUE(err.contains(QLatin1String(c.reported))) << qPrintable(err);
            EXPECT_TRUE(err.contains(QLatin1String("depend on the search path"))) << qPrintable(err);
        } else {
            EXPECT_TRUE(passed) << qPrintable(err);
        }
        ASSERT_TRUE(TestDatabase::Run(admin, QStringLiteral("DROP SCHEMA chk CASCADE"), &err)) << qPrintable(err);
    }
}

// ---------------------------------------------------------------------------
// VACUUM (ANALYZE) of every table, with the session's search path and with
// none (as autovacuum runs), as the owner and as the superuser.

class Maintenance : public SeededDbTest {};

TEST_F(Maintenance, VacuumAnalyzeOfEveryTableAsTheOwnerAndAsTheSuperuser)
{
    struct Case {
        const char* name;
        QString psql;
    };
    const Case cases[] = {
        {"owner", Owner(DbName())},
        {"superuser", Superuser(DbName())},
    };
    for (const Case& c : cases) {
        for (const char* path : {"", "SET search_path = ''"}) {
            SCOPED_TRACE(std::string(c.name) + " " + path);
            const QString start = Scalar(QStringLiteral("SELECT clock_timestamp()"));
            QString out;
            // Tables the owner does not own are skipped with a warning: only errors are shown.
            const int rc = Shell(c.psql + QStringLiteral("-c 'SET client_min_messages = error' ") +
                                     (*path ? QStringLiteral("-c \"%1\" ").arg(QLatin1String(path)) : QString()) +
                                     QStringLiteral("-c 'VACUUM (ANALYZE)' -c 'ANALYZE public.customers'"),
                                 &out);
            EXPECT_EQ(rc, 0) << qPrintable(out);
            EXPECT_FALSE(out.contains(QLatin1String("ERROR"))) << qPrintable(out);
            // Every table of the schemas was analysed, the customers' pieces index with it.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_user_tables"
                                            " WHERE schemaname IN ('public', 'dbo')"
                                            "   AND coalesce(last_analyze < '%1', true)")
                             .arg(start)),
                      QStringLiteral("0"));
        }
    }
    EXPECT_GT(Scalar(QStringLiteral("SELECT reltuples FROM pg_class WHERE relname = 'customers'")).toDouble(), 1000);
}

// ---------------------------------------------------------------------------
// The server's periodic jobs, run by the cluster's job scheduler: the
// connection guard of every database, scheduled by the loader, runs every
// minute and succeeds; a database's own jobs (server/privileged/jobs.sql)
// do their work when their commands run as the scheduler runs them.

class ScheduledJobs : public SeededDbTest {};

TEST_F(ScheduledJobs, TheGuardRunsEveryMinuteAndADatabasesJobsDoTheirWork)
{
    QString out;
    ASSERT_EQ(Shell(Superuser(QStringLiteral("postgres")) +
                        QStringLiteral("-c \"SELECT jobname || '|' || schedule || '|' || active FROM cron.job"
                                       " WHERE jobname = 'corvantis guard'\""),
                    &out),
              0)
        << qPrintable(out);
    EXPECT_EQ(out.trimmed(), QStringLiteral("corvantis guard|* * * * *|true"));
    // Its last run that ended, at most two minutes or so ago, succeeded, on
    // a connection of its own over the cluster's socket, and was short: the
    // scheduler heeds no request of the server while one of its jobs runs.
    ASSERT_EQ(Shell(Superuser(QStringLiteral("postgres")) +
                        QStringLiteral("-c \"SELECT d.status || '|' || (j.nodename = current_setting('unix_socket_directories'))"
                                       " || '|' || (d.end_time - d.start_time < interval '10 seconds')"
                                       " FROM cron.job_run_details d JOIN cron.job j USING (jobid)"
                                       " WHERE j.jobname = 'corvantis guard' AND d.end_time IS NOT NULL"
                                       " AND d.start_time > now() - interval '150 seconds'"
                                       " ORDER BY d.runid DESC LIMIT 1\""),
                    &out),
              0)
        << qPrintable(out);
    EXPECT_EQ(out.trimmed(), QStringLiteral("succeeded|true|true"));

    // This database's jobs, scheduled and read back, then taken away again
    // (none of them is due within the test's minute).
    const QString db = DbName();
    const QString order = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrder"));
    Sql(QStringLiteral("UPDATE tbOrder SET state = 6, dt_register = localtimestamp(0) - interval '3 days',"
                       " dt_receive = localtimestamp(0) - interval '3 days' WHERE order_id = %1").arg(order));
    const QString script = QStringLiteral(
        "B=$(mktemp -d) && chown postgres \"$B\" && "
        "%1-v db=%2 -v sockdir=\"$S\" -v port=\"$P\" -v pgbin=/usr/lib/postgresql/15/bin -v backupdir=\"$B\""
        " -f '" CORVANTIS_SOURCE_DIR "/server/privileged/jobs.sql' >/dev/null && "
        "%1-c \"SELECT jobname || '|' || database || '|' || command FROM cron.job WHERE jobname LIKE '%2 %%'"
        " ORDER BY jobname\" >\"$B/jobs\"; "
        "%1-c \"SELECT cron.unschedule(jobname) FROM cron.job WHERE jobname LIKE '%2 %%'\" >/dev/null; "
        "cat \"$B/jobs\"; "
        "while IFS='|' read -r name database command; do "
        "  %3-c \"$command\" >/dev/null || echo \"failed: $name\"; "
        "done <\"$B/jobs\"; "
        "runuser -u postgres -- /usr/lib/postgresql/15/bin/pg_restore --list \"$B/%2.dump\" | grep -c 'FUNCTION public ca_' ; "
        "stat -c '%a' \"$B/%2.dump\"; rm -rf \"$B\"")
                               .arg(Superuser(QStringLiteral("postgres")), db, Superuser(db));
    ASSERT_EQ(Shell(script, &out), 0) << qPrintable(out);
    const QStringList lines = out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5) << qPrintable(out);
    EXPECT_TRUE(lines[0].startsWith(db + QStringLiteral(" archive|") + db + QLatin1Char('|'))) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].startsWith(db + QStringLiteral(" backup|") + db + QLatin1Char('|'))) << qPrintable(lines[1]);
    EXPECT_TRUE(lines[2].startsWith(db + QStringLiteral(" send log|") + db + QLatin1Char('|'))) << qPrintable(lines[2]);
    // The dump holds the procedures, for the server's account only.
    EXPECT_GT(lines[3].toInt(), 300) << qPrintable(out);
    EXPECT_EQ(lines[4], QStringLiteral("600"));
    // The archive took the finished order of an earlier day.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT (SELECT count(*) FROM tbOrder WHERE order_id = %1) || ','"
                                    " || (SELECT count(*) FROM tbOrderOld WHERE order_id = %1)").arg(order)),
              QStringLiteral("0,1"));
    ASSERT_EQ(Shell(Superuser(QStringLiteral("postgres")) +
                        QStringLiteral("-c \"SELECT count(*) FROM cron.job WHERE jobname LIKE '%1 %%'\"").arg(db),
                    &out),
              0);
    EXPECT_EQ(out.trimmed(), QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// A dump of a seeded database restored into a new one: the client works on
// the copy.

class RestoredCopy : public DbTest {
public:
    static void SetUpTestSuite()
    {
        s_source = std::make_unique<TestDatabase>(QStringLiteral("corvantis_seeded"));
        if (s_source->Name().isEmpty() || !s_source->Error().isEmpty()) {
            s_error = s_source->Error();
            return;
        }
        QString err;
        // A row of its own, to find on the copy.
        if (!TestDatabase::Run(TestDatabase::Config(s_source->Name()),
                               QStringLiteral("INSERT INTO customers (company_id, name, tel) "
                                              "VALUES (1000, '복원확인 상회', '02-555-0199')"),
                               &err)) {
            s_error = err;
            return;
        }
        // The new database is made empty, as an administrator makes it.
        s_db = std::make_unique<TestDatabase>(QStringLiteral("template0"));
        if (s_db->Name().isEmpty() || !s_db->Error().isEmpty()) {
            s_error = s_db->Error();
            return;
        }
        QString out;
        const int rc = Shell(QStringLiteral("runuser -u postgres -- pg_dump -h \"$S\" -p \"$P\" -Fc -d %1 |"
                                            " runuser -u postgres -- pg_restore -h \"$S\" -p \"$P\" --exit-on-error"
                                            " -d %2")
                                 .arg(s_source->Name(), s_db->Name()),
                             &out);
        if (rc != 0) {
            s_error = QStringLiteral("dump and restore: exit %1: %2").arg(rc).arg(out);
            return;
        }
        s_app = std::make_unique<CPloverApp>();
        s_app->m_dbConfig = TestDatabase::ClientConfig(s_db->Name());
        s_app->m_bConnected = s_app->ConnectDatabase();
    }
    static void TearDownTestSuite()
    {
        DbTest::TearDownTestSuite();
        s_source.reset();
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_error.isEmpty()) << qPrintable(s_error);
        DbTest::SetUp();
    }
    static QString SourceScalar(const QString& sql)
    {
        QString out, err;
        EXPECT_TRUE(TestDatabase::Query(TestDatabase::Config(s_source->Name()), sql, &out, &err)) << qPrintable(err);
        return out;
    }

    static std::unique_ptr<TestDatabase> s_source;
    static QString s_error;
};
std::unique_ptr<TestDatabase> RestoredCopy::s_source;
QString RestoredCopy::s_error;

TEST_F(RestoredCopy, HoldsWhatWasDumpedWithItsIndexesAndPassesTheChecks)
{
    const char* const counts[] = {
        "SELECT count(*) FROM customers",
        "SELECT count(*) FROM tbOrder",
        "SELECT count(*) FROM operators",
        "SELECT count(*) FROM riders",
        "SELECT count(*) FROM companies",
        "SELECT count(*) FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid"
        " WHERE c.relnamespace IN ('public'::regnamespace, 'dbo'::regnamespace)",
        "SELECT count(*) FROM pg_proc WHERE pronamespace IN ('public'::regnamespace, 'dbo'::regnamespace)",
        "SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal",
        "SELECT string_agg(p.proname, ',' ORDER BY p.proname) FROM pg_proc p"
        " WHERE has_function_privilege('corvantis', p.oid, 'EXECUTE')"
        "   AND p.pronamespace IN ('public'::regnamespace, 'dbo'::regnamespace)",
    };
    for (const char* q : counts) {
        SCOPED_TRACE(q);
        const QString source = SourceScalar(QLatin1String(q));
        EXPECT_FALSE(source.isEmpty());
        EXPECT_EQ(Scalar(QLatin1String(q)), source);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pg_index WHERE NOT indisvalid OR NOT indisready")),
              QStringLiteral("0"));
    QString err;
    EXPECT_TRUE(TestDatabase::Run(TestDatabase::Config(DbName()), CheckSql(), &err)) << qPrintable(err);
    QString out;
    EXPECT_EQ(Shell(Superuser(DbName()) + QStringLiteral("-c \"SET search_path = ''\" -c 'ANALYZE public.customers'"),
                    &out),
              0)
        << qPrintable(out);
}

TEST_F(RestoredCopy, TheClientLogsInSavesAnOrderReadsTheBoardAndFindsACustomer)
{
    RecordingMessageSink sink;
    CPloverApp& app = App();
    UseOfficeLogin(1000);
    app.m_strInstallID = QStringLiteral("pc-restored");
    app.m_strComputerName = QStringLiteral("DESK");
    app.m_nServer = 1;
    CPloverApp::tagLoginRow row;
    QStringList diagnostics;
    ASSERT_EQ(app.LoginAuth(QStringLiteral("demo"), QStringLiteral("demo1234"), row, &diagnostics), 1)
        << qPrintable(diagnostics.join('|'));
    ASSERT_GT(row.nResult, 0);
    app.ApplyLogin(row, QStringLiteral("demo"));
    ASSERT_TRUE(app.InitMember());
    EXPECT_EQ(app.m_nCompanyCode, 1000);

    // A customer found by name: the two-letter search goes through the pieces index.
    CCustomerService customers(app);
    const auto found = customers.SearchCustomers(1000, 6, QStringLiteral("복원"), QString());
    ASSERT_TRUE(found.Ok()) << qPrintable(found.Message());
    ASSERT_EQ(found->size(), 1u);
    const CObjCustomer& customer = found->front();
    EXPECT_EQ(customer.m_strName, QStringLiteral("복원확인 상회"));

    // An order saved for that customer gets a new id (the sequences came along).
    const int before = Scalar(QStringLiteral("SELECT max(order_id) FROM tbOrder")).toInt();
    COrderFormState f;
    f.m_nCompanyId = 1000;
    f.m_nCustomerId = customer.m_nCustomerID;
    f.m_nState = f.m_nStateSeen = 2;
    f.m_strPhone = QStringLiteral("02-555-0199");
    f.m_strCustName = customer.m_strName;
    f.m_strStartDong = QStringLiteral("역삼동");
    f.m_strDestDong = QStringLiteral("서초동");
    f.m_strFareTotal = f.m_strFareCustomer = QStringLiteral("20,000");
    COrderNewRequest::tagContext c;
    c.nCenterCode = Scalar(QStringLiteral("SELECT center_code FROM companies WHERE company_id = 1000")).toInt();
    c.nGroupCode = Scalar(QStringLiteral("SELECT group_code FROM companies WHERE company_id = 1000")).toInt();
    c.nUserID = app.m_nUserID;
    c.strUserName = app.m_strUserName;
    c.dtReceipt = QDateTime::currentDateTime();
    const auto saved = COrderService(app).NewOrder(f, c, COrderNewRequest::Action::Receive);
    ASSERT_TRUE(saved.Ok()) << qPrintable(saved.Message());
    const int order = saved->nCol[0];
    EXPECT_GT(order, before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT customer_id FROM tbOrder WHERE order_id = %1").arg(order)).toInt(),
              customer.m_nCustomerID);

    // The board reads today's orders, the new one with them.
    CPloverDoc doc(app);
    ASSERT_TRUE(doc.LoadAll());
    doc.LoadAllOrders();
    EXPECT_GT(doc.m_mapOrder.size(), 1u);
    EXPECT_TRUE(doc.m_mapOrder.find(order) != doc.m_mapOrder.end());
    EXPECT_TRUE(sink.boxes.isEmpty());
}

} // namespace
