/*
 * Clones a template database for a test suite, connects one application object to it and drops the
 * clone at the end. Set-up SQL goes through RunOn, which opens a short connection for each call,
 * mostly with the administration login, while AppScalar and the login helpers work on the
 * application's own connection. The suite functions record what went wrong instead of asserting,
 * and SetUp turns it into a failure of each test. Tests of a suite share the database and the
 * application, so what one test changes is there for the next.
 */
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <iterator>
#include <mutex>
#include <sql.h>
#include <sqlext.h>

// Statics of the base class, so the derived fixtures use the same two pointers; TearDownTestSuite
// empties them before another suite fills them.
std::unique_ptr<TestDatabase> DbTest::s_db;
std::unique_ptr<CPloverApp> DbTest::s_app;
QString DemoDbTest::s_layerError;

namespace {

// The first column of the fetched row, read in parts however long it is.
QString FirstColumnText(SQLHSTMT st)
{
    QString text;
    SQLWCHAR buf[4096];
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(st, 1, SQL_C_WCHAR, buf, sizeof(buf), &ind);
        if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(rc) || ind == SQL_NULL_DATA)
            break;
        // Each part ends in a terminator, so a full buffer carries 4095 characters. The indicator
        // gives the bytes that were left before the call: a text of 5000 characters reports 10000,
        // yields 4095, then reports 1810 and yields the last 905.
        const qsizetype chars = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof(buf))) ? qsizetype(std::size(buf)) - 1
                                                                                    : qsizetype(ind / sizeof(SQLWCHAR));
        text += QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), chars);
        // A truncated part returns SQL_SUCCESS_WITH_INFO and goes round again; plain SQL_SUCCESS
        // means the value is complete.
        if (rc == SQL_SUCCESS)
            break;
    }
    return text;
}

// Defaults for a test program started by hand, outside scripts/test.sh.
void EnsureEnvironment()
{
    // Only variables that are unset or empty are filled in, so values exported by a script or by
    // hand win.
    const QByteArray root = CORVANTIS_SOURCE_DIR;
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI"))
        qputenv("ODBCSYSINI", root + "/scripts/odbc");
    if (qEnvironmentVariableIsEmpty("PGPASSFILE"))
        qputenv("PGPASSFILE", root + "/.local/pgpass");
    if (qEnvironmentVariableIsEmpty("CORVANTIS_DB_PORT"))
        qputenv("CORVANTIS_DB_PORT", "54329");
    if (qEnvironmentVariableIsEmpty("CORVANTIS_DB_HOST"))
        qputenv("CORVANTIS_DB_HOST", "127.0.0.1");
    if (qEnvironmentVariableIsEmpty("CORVANTIS_DB_USER"))
        qputenv("CORVANTIS_DB_USER", "corvantis_1000");
    if (qEnvironmentVariableIsEmpty("CORVANTIS_DB_ADMIN_USER"))
        qputenv("CORVANTIS_DB_ADMIN_USER", "corvantis_admin");
}

// The role that holds the client's grants; the head office logins are its members.
const QString kClientRole = QStringLiteral("corvantis");

// The password of the head office logins the fixtures make, which the
// password file of scripts/pg.sh names for every login it does not list.
QString FixturePassword()
{
    // Trimmed because a line end in the file would otherwise become part of the password. A file
    // that cannot be opened gives an empty string, which OfficeConfig reports as an error.
    QFile f(QStringLiteral(CORVANTIS_SOURCE_DIR "/.local/fixture.pass"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

QString Quoted(const QString& identifier)
{
    // An inner quote is doubled, so a"b becomes "a""b". The copy is needed because replace edits
    // the string in place.
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString Diag(SQLSMALLINT type, SQLHANDLE h)
{
    // Reads the first diagnostic record only. It has to be called before the handle is freed or
    // used again, as either discards the record.
    SQLWCHAR state[6] = {0}, msg[1024] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRecW(type, h, 1, state, &native, msg, 1024, &len)))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(msg));
    return QStringLiteral("unknown ODBC error");
}

// Runs SQL on a short connection; with `out`, keeps the first column of the first row.
bool RunOn(const CDbConfig& cfg, const QString& sql, QString* error, QString* out)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT st = SQL_NULL_HSTMT;
    bool ok = false;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const QString cs = cfg.ConnectionString();
    // The driver sets and restores the process locale while it connects
    // (setlocale is not thread-safe): the writer threads of a test connect
    // one at a time.
    static std::mutex connecting;
    // The mutex is shared by all callers but held for the connect alone, so the statements of
    // several threads can still run side by side.
    std::unique_lock<std::mutex> lock(connecting);
    const SQLRETURN connected =
        SQLDriverConnectW(dbc, nullptr, (SQLWCHAR*)cs.utf16(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    lock.unlock();
    if (!SQL_SUCCEEDED(connected)) {
        if (error)
            *error = QStringLiteral("cannot connect (%1): %2").arg(cfg.WithoutPassword(), Diag(SQL_HANDLE_DBC, dbc));
    } else {
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        const SQLRETURN rc = SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS);
        if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) { // a DELETE of nothing is "no data"
            // Success depends on the execution, not on a row: a query that finds nothing returns
            // true and leaves `out` as it was. OfficeConfig and OperatorOffice rely on this to
            // tell "no such row" from an error.
            ok = true;
            if (out && SQL_SUCCEEDED(SQLFetch(st))) {
                *out = FirstColumnText(st);
            }
        } else if (error) {
            *error = Diag(SQL_HANDLE_STMT, st);
        }
        // ODBC wants children released before their parents: statement, connection, then
        // environment.
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return ok;
}
} // namespace

CDbConfig TestDatabase::ClientConfig(const QString& database)
{
    // Comes first so that whatever FromSettings takes from the environment includes the defaults.
    // Config depends on this call too, as it reads CORVANTIS_DB_ADMIN_USER right after
    // ClientConfig.
    EnsureEnvironment();
    CDbConfig c = CDbConfig::FromSettings();
    c.database = database;
    return c;
}

CDbConfig TestDatabase::OfficeConfig(const QString& database, int office, QString* error)
{
    // Starts as the plain client login, and `user` changes only once the role is known to exist.
    // On failure the caller therefore gets the client's settings back, and `error` is the only
    // sign of it.
    CDbConfig c = ClientConfig(database);
    const QString role = QStringLiteral("corvantis_%1").arg(office);
    // Logins are the cluster's: one seen once is there for the run.
    static std::mutex known_mutex;
    static QSet<QString> known;
    {
        std::lock_guard<std::mutex> lock(known_mutex);
        if (known.contains(role)) {
            c.user = role;
            return c;
        }
    }
    // Stays empty when pg_roles has no such role, which is the case where the login has to be
    // made.
    QString found;
    if (!Query(Config(database), QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = '%1'").arg(role), &found, error))
        return c;
    if (found.isEmpty()) {
        const QString password = FixturePassword();
        if (password.isEmpty()) {
            if (error)
                *error = QStringLiteral("no .local/fixture.pass (run scripts/test.sh once)");
            return c;
        }
        if (!Run(Config(database),
                 QStringLiteral("SELECT corv_office_login(%1, '%2', false)").arg(office).arg(password), error))
            return c;
    }
    c.user = role;
    // Remembered only after success, so a failed attempt is tried again on the next call.
    std::lock_guard<std::mutex> lock(known_mutex);
    known.insert(role);
    return c;
}

int TestDatabase::OperatorOffice(const QString& database, int userId, QString* error)
{
    // The inner join gives no row for an unknown operator or one without a company. The text then
    // stays empty, `error` is set, and toInt makes the result 0.
    QString office;
    if (Query(Config(database),
              QStringLiteral("SELECT c.parent_code FROM operators o JOIN companies c ON c.company_id = o.company_id "
                             "WHERE o.user_id = %1").arg(userId),
              &office, error)
        && office.isEmpty() && error)
        *error = QStringLiteral("operator %1 has no company").arg(userId);
    return office.toInt();
}

CDbConfig TestDatabase::Config(const QString& database)
{
    CDbConfig c = ClientConfig(database);
    c.user = qEnvironmentVariable("CORVANTIS_DB_ADMIN_USER");
    c.password.clear(); // from the password file
    return c;
}

bool TestDatabase::Run(const CDbConfig& cfg, const QString& sql, QString* error)
{
    return RunOn(cfg, sql, error, nullptr);
}

bool TestDatabase::Query(const CDbConfig& cfg, const QString& sql, QString* out, QString* error)
{
    return RunOn(cfg, sql, error, out);
}

QString TestDatabase::IssueSessionToken(const QString& database, int userId, QString* error)
{
    QString token;
    if (!Query(Config(database), QStringLiteral("SELECT token FROM corv_session_issue(%1)").arg(userId), &token, error))
        return QString();
    return token;
}

int TestDatabase::FixtureOperator(const QString& database, int company, QString* error)
{
    QString id;
    // The company insert leaves an existing row alone; a new company names itself as parent and so
    // is its own head office. In the query, min() yields one row even without operators, with NULL
    // as the id, and only then does `made` insert. For company 42 the new operator gets id
    // 1000000042. The id comes from RETURNING because the same statement cannot see the row it has
    // just inserted in the table.
    const CDbConfig admin = Config(database);
    const bool ok =
        Run(admin, QStringLiteral("INSERT INTO companies (company_id, parent_code, name) "
                                  "VALUES (%1, %1, 'fixture') ON CONFLICT DO NOTHING").arg(company),
            error)
        && Query(admin, QStringLiteral(R"SQL(
WITH found AS (SELECT min(user_id) AS id FROM operators WHERE company_id = %1 AND NOT retired),
     made AS (INSERT INTO operators (user_id, company_id, login_id, name)
              SELECT 1000000000 + abs(%1) % 1000000000, %1, 'fixture_' || %1, 'fixture'
               WHERE (SELECT id FROM found) IS NULL
              RETURNING user_id)
SELECT COALESCE((SELECT id FROM found), (SELECT user_id FROM made))
)SQL").arg(company), &id, error);
    return ok ? id.toInt() : 0;
}

TestDatabase::TestDatabase(const QString& templateName)
{
    // Together with the process id this keeps names apart, both between test programs running at
    // once and between clones of one program: the second clone of process 4711 is t_c_4711_1, or
    // t_x_4711_1 without an application name.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("t_%1_%2_%3")
                             .arg(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("x")
                                                                                  : QStringLiteral("c"))
                             .arg(QCoreApplication::applicationPid())
                             .arg(counter++);
    // As scripts/db-load.sh makes the templates: owned by the owner role, and
    // (the database's own grants are not cloned) only connecting for the others.
    const CDbConfig admin = Config(QStringLiteral("postgres"));
    QString err;
    // A test killed before its clean-up leaves its database; a later run with
    // the same process id would fail to clone.
    Run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    // Runs as a statement of its own, since PostgreSQL refuses CREATE DATABASE inside a
    // transaction and treats several statements sent together as one.
    if (!Run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER corvantis_owner").arg(name, templateName),
             &err)) {
        m_error = QStringLiteral("cannot clone %1 (run scripts/test.sh once to load it): %2").arg(templateName, err);
        return;
    }
    // Set only once the clone exists, as the destructor drops whatever is named here. If the
    // grants below fail, both the name and the error are set: the fixtures reject the database,
    // and it is still dropped.
    m_name = name;
    if (!Run(admin, QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC; GRANT CONNECT ON DATABASE %1 TO %2, %3")
                        .arg(name, Quoted(kClientRole), Quoted(admin.user)),
             &err))
        m_error = QStringLiteral("cannot set the privileges of %1: %2").arg(name, err);
}

TestDatabase::~TestDatabase()
{
    // Connects to "postgres" because a session cannot drop the database it is in. FORCE ends
    // connections that are still open, which would otherwise block the drop.
    if (!m_name.isEmpty())
        Run(Config(QStringLiteral("postgres")), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
}

void DbTest::SetUpTestSuiteFrom(const QString& templateName)
{
    s_db = std::make_unique<TestDatabase>(templateName);
    // Returns without a failure here; SetUp finds the error and reports it for each test.
    if (s_db->Name().isEmpty() || !s_db->Error().isEmpty())
        return;
    s_app = std::make_unique<CPloverApp>();
    // The configuration has to name the clone before ConnectDatabase runs.
    s_app->m_dbConfig = TestDatabase::ClientConfig(s_db->Name());
    s_app->m_bConnected = s_app->ConnectDatabase();
}

void DbTest::TearDownTestSuite()
{
    // The application goes first, as it is connected to the database that the next line drops.
    s_app.reset();
    s_db.reset();
}

void DbTest::SetUp()
{
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use App() and
    // DbName() without checking the pointers.
    ASSERT_TRUE(s_db && !s_db->Name().isEmpty() && s_db->Error().isEmpty())
        << qPrintable(s_db ? s_db->Error() : QString());
    ASSERT_TRUE(s_app && s_app->m_bConnected) << "cannot connect to " << qPrintable(DbName());
}

void DbTest::Sql(const QString& sql)
{
    // Each call has its own connection, so temporary tables and SET values do not last until the
    // next one. The assertion leaves only this function; a caller that must stop has to check
    // HasFatalFailure.
    QString err;
    ASSERT_TRUE(TestDatabase::Run(TestDatabase::Config(DbName()), sql, &err)) << qPrintable(err);
}

void DbTest::PutCompanies(std::initializer_list<Company> companies)
{
    QStringList rows;
    for (const Company& c : companies) {
        // A center of 0 is written as DEFAULT, so {7, "A", 3} becomes (7, 'A', 3, DEFAULT). On a
        // conflict EXCLUDED.center_code holds the column's default, and if that is 0 the CASE
        // keeps the stored centre.
        const QString center = c.center ? QString::number(c.center) : QStringLiteral("DEFAULT");
        rows << QStringLiteral("(%1, '%2', %3, %4)").arg(c.id).arg(QString::fromUtf8(c.name)).arg(c.group).arg(center);
    }
    Sql(QStringLiteral("INSERT INTO companies (company_id, name, group_code, center_code) VALUES %1"
                       " ON CONFLICT (company_id) DO UPDATE SET name = EXCLUDED.name,"
                       " group_code = EXCLUDED.group_code, center_code = CASE EXCLUDED.center_code"
                       " WHEN 0 THEN companies.center_code ELSE EXCLUDED.center_code END")
            .arg(rows.join(QStringLiteral(", "))));
}

QString DbTest::Scalar(const QString& sql)
{
    QString err, out;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // No row, NULL and an empty text all come back as an empty string.
    EXPECT_TRUE(RunOn(TestDatabase::Config(DbName()), sql, &err, &out)) << qPrintable(err);
    return out;
}

QString DbTest::AppScalar(const QString& sql)
{
    QString out;
    SQLHSTMT st = SQL_NULL_HSTMT;
    // Only the statement handle belongs to this function. The connection is the application's, so
    // the query runs with the client's rights and in its current session, and the connection stays
    // open afterwards.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, App().m_hDbc, &st))) {
        ADD_FAILURE() << "no statement on the application's connection";
        return out;
    }
    const SQLRETURN rc = SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS);
    if (SQL_SUCCEEDED(rc)) {
        if (SQL_SUCCEEDED(SQLFetch(st))) {
            out = FirstColumnText(st);
        }
    } else {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(Diag(SQL_HANDLE_STMT, st));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return out;
}

void DbTest::LogInAs(int userId)
{
    QString err;
    // The office decides which login is needed, so it is looked up before the token is issued.
    // OfficeConfig returns settings even when it fails, which is why the error text is checked and
    // not the result.
    const int office = TestDatabase::OperatorOffice(DbName(), userId, &err);
    ASSERT_TRUE(err.isEmpty()) << qPrintable(err);
    const CDbConfig login = TestDatabase::OfficeConfig(DbName(), office, &err);
    ASSERT_TRUE(err.isEmpty()) << qPrintable(err);
    const QString token = TestDatabase::IssueSessionToken(DbName(), userId, &err);
    ASSERT_FALSE(token.isEmpty()) << "no session for operator " << userId << ": " << qPrintable(err);
    // Stored before any reconnect, so that the new connection finds the token and binds to this
    // session.
    App().m_dbConfig.sessionToken = token;
    if (App().m_dbConfig.user != login.user) {
        // A connection binds only operators of its login's head office.
        App().m_dbConfig.user = login.user;
        App().m_dbConfig.password = login.password;
        App().Reconnect();
    } else if (!App().m_bConnected) {
        App().Reconnect();
    } else {
        // Reached when the connection is up and already uses the right login; binding it to the
        // new session is then enough.
        ASSERT_EQ(App().ResumeSession(), CDbConfig::SESSION_BOUND) << "operator " << userId;
    }
    ASSERT_TRUE(App().m_bConnected);
    // The login gives the company group; a fixture that set none gets the operator's.
    if (App().m_company.m_nGroupCode == 0)
        App().m_company.m_nGroupCode =
            Scalar(QStringLiteral("SELECT c.group_code FROM operators o JOIN companies c ON c.company_id = o.company_id "
                                  "WHERE o.user_id = %1").arg(userId)).toInt();
}

void DbTest::UseOfficeLogin(int office)
{
    QString err;
    const CDbConfig login = TestDatabase::OfficeConfig(DbName(), office, &err);
    ASSERT_TRUE(err.isEmpty()) << qPrintable(err);
    App().m_dbConfig.user = login.user;
    App().m_dbConfig.password = login.password;
    // Cleared before the reconnect, or the new connection would try to resume the session of an
    // earlier login.
    App().m_dbConfig.sessionToken.clear();
    App().Reconnect();
    ASSERT_TRUE(App().m_bConnected) << "cannot connect as " << qPrintable(login.user);
}

int DbTest::LogInToCompany(int company)
{
    QString err;
    const int id = TestDatabase::FixtureOperator(DbName(), company, &err);
    EXPECT_NE(id, 0) << "no operator for company " << company << ": " << qPrintable(err);
    // Without an operator there is nobody to log in, and the expectation above has already
    // recorded the failure. The caller gets the id, or 0.
    if (id != 0)
        LogInAs(id);
    return id;
}

bool TestDatabase::ApplyDemoLayer(const QString& database, QString* error)
{
    const QDir dir(QStringLiteral(CORVANTIS_SOURCE_DIR "/server/demo"));
    // Name order is the order of application, so a file may build on rows of an earlier one. The
    // comparison is textual: 10.sql comes before 9.sql.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        if (error)
            *error = QStringLiteral("no demo layer in %1").arg(dir.path());
        return false;
    }
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("cannot read %1").arg(f.fileName());
            return false;
        }
        // SET LOCAL ends with the transaction. The line break and extra semicolon after the file's
        // text close a last statement that lacks one, and keep COMMIT out of a trailing line
        // comment.
        const QString sql = QStringLiteral("BEGIN; SET LOCAL ROLE corvantis_owner;\n") + QString::fromUtf8(f.readAll()) +
                            QStringLiteral("\n;\nCOMMIT;");
        QString err;
        // Each file gets a new connection. The first error stops the loop: the failed file's
        // transaction is lost with its connection, while earlier files stay committed.
        if (!Run(Config(database), sql, &err)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(name, err);
            return false;
        }
    }
    return true;
}

void DemoDbTest::SetUpTestSuite()
{
    SeededDbTest::SetUpTestSuite();
    // Static, so a message from an earlier run of the suite has to be removed. The layer's error
    // is kept for SetUp to report, and without a clone the base SetUp fails first.
    s_layerError.clear();
    if (s_db && !s_db->Name().isEmpty())
        TestDatabase::ApplyDemoLayer(s_db->Name(), &s_layerError);
}

void DemoDbTest::SetUp()
{
    SeededDbTest::SetUp();
    // A failed ASSERT in the base returns only from the base's SetUp, so this check is what stops
    // here too.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(s_layerError.isEmpty()) << qPrintable(s_layerError);
}
