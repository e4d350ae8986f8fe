#pragma once
// A fresh database per test suite, cloned from the template that
// scripts/db-load.sh loads from server/, with the application's executors
// connected to it as the client connects: as the client's role, which may
// only call the procedures, bound to an operator's session once a test logs
// in (LogInAs, LogInToCompany). Set-up SQL runs as the administration role,
// as the scripts do.
#include "core/CPloverApp.h"

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <memory>

class TestDatabase {
public:
    // Creates the clone; Name() is empty and Error() says why on failure.
    explicit TestDatabase(const QString& templateName = QStringLiteral("corvantis_template"));
    ~TestDatabase();
    const QString& Name() const { return m_name; }
    const QString& Error() const { return m_error; }

    // The administration settings for this database (CORVANTIS_DB_ADMIN_USER,
    // password from the environment's password file): fixture set-up outside
    // the executors, with the owner's rights over every table.
    static CDbConfig Config(const QString& database);
    // The client's settings (CORVANTIS_DB_USER): what the application's
    // executors connect with before a test logs in.
    static CDbConfig ClientConfig(const QString& database);
    // The client's settings with the login of head office `office`
    // (corvantis_<office>), made for the fixture when it is missing: only
    // such a connection logs in or binds an operator of that office.
    static CDbConfig OfficeConfig(const QString& database, int office, QString* error = nullptr);
    // The head office of an operator (its company's parent code), with
    // `error` set when it has no company.
    static int OperatorOffice(const QString& database, int userId, QString* error = nullptr);
    // Runs statements outside the executors (fixture set-up); false with a
    // message on failure.
    static bool Run(const CDbConfig& cfg, const QString& sql, QString* error = nullptr);
    // The same, keeping the first column of the first row in `out`.
    static bool Query(const CDbConfig& cfg, const QString& sql, QString* out, QString* error = nullptr);
    // A new resume token of a session of the operator (what an accepted login
    // hands out), made by the administration role; empty with `error` when
    // the server refuses (no such working operator).
    static QString IssueSessionToken(const QString& database, int userId, QString* error = nullptr);
    // A working operator of the company: its first one, or one made for the
    // fixture (with the company, as a head office of its own, when that is
    // missing too). 0 with `error` on failure.
    static int FixtureOperator(const QString& database, int company, QString* error = nullptr);
    // The demo-only rows (server/demo/*.sql, in name order) applied to the
    // database as scripts/db-load.sh demo applies them: each file in a
    // transaction of its own, as the owner role. False with `error` on failure.
    static bool ApplyDemoLayer(const QString& database, QString* error = nullptr);

private:
    QString m_name;
    QString m_error;
};

// Base fixture: one cloned database and one connected CPloverApp per suite.
// SeededDbTest clones the template that holds the demo office.
class DbTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { SetUpTestSuiteFrom(QStringLiteral("corvantis_template")); }
    static void SetUpTestSuiteFrom(const QString& templateName);
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    static CPloverApp& App() { return *s_app; }
    static const QString& DbName() { return s_db->Name(); }
    // Runs set-up SQL on the suite's database; fails the test on an error.
    static void Sql(const QString& sql);
    // A company of a fixture (centre 0: the table's default, or kept).
    struct Company {
        int id;
        const char* name;
        int group;
        int center = 0;
    };
    // Puts the companies in; one whose id is there already gets the name,
    // group and centre given.
    static void PutCompanies(std::initializer_list<Company> companies);
    // The first column of the first row of a query, as text.
    static QString Scalar(const QString& sql);
    // The same, run on the application's own connection, as the client.
    static QString AppScalar(const QString& sql);

    // Binds the application's connection to a new session of the operator, as
    // an accepted login does: the token goes to App().m_dbConfig, so that its
    // reconnects and worker connections bind too. The connection is made
    // again with the login of the operator's head office when it has another.
    static void LogInAs(int userId);
    // Connects the application (unbound) with the login of a head office, as
    // a PC of that office does before its login.
    static void UseOfficeLogin(int office);
    // The same for an operator of the company: its first working operator, or
    // one made for the fixture (with the company, as a head office of its own,
    // when that is missing too). Returns the operator's id.
    static int LogInToCompany(int company);

    static std::unique_ptr<TestDatabase> s_db;
    static std::unique_ptr<CPloverApp> s_app;
};

class SeededDbTest : public DbTest {
public:
    static void SetUpTestSuite() { SetUpTestSuiteFrom(QStringLiteral("corvantis_seeded")); }
};

// The seeded template with the demo-only rows on top: the demo database as
// scripts/db-load.sh demo makes it.
class DemoDbTest : public SeededDbTest {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

private:
    static QString s_layerError;
};
