#pragma once
// A fresh database per test suite, cloned from the template that
// scripts/db-load.sh loads from server/, with the application's executors
// connected to it.
#include "core/CPloverApp.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>

class TestDatabase {
public:
    // Creates the clone; Name() is empty and Error() says why on failure.
    explicit TestDatabase(const QString& templateName = QStringLiteral("corvantis_template"));
    ~TestDatabase();
    const QString& Name() const { return m_name; }
    const QString& Error() const { return m_error; }

    // The connection settings for this database (password from the environment).
    static CDbConfig Config(const QString& database);
    // Runs statements outside the executors (fixture set-up); false with a
    // message on failure.
    static bool Run(const CDbConfig& cfg, const QString& sql, QString* error = nullptr);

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
    // The first column of the first row of a query, as text.
    static QString Scalar(const QString& sql);

    static std::unique_ptr<TestDatabase> s_db;
    static std::unique_ptr<CPloverApp> s_app;
};

class SeededDbTest : public DbTest {
public:
    static void SetUpTestSuite() { SetUpTestSuiteFrom(QStringLiteral("corvantis_seeded")); }
};
