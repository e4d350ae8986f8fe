// Region choice and the server directory read at start-up.
#include "core/CDlgServer.h"
#include "core/CPloverApp.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QGridLayout>
#include <QRadioButton>
#include <QTcpServer>

namespace {

// --- region choice ---

TEST(RegionDialog, EveryButtonGivesItsCode)
{
    // The position in this array is the region code: names[3] is 인천 and m_nServer must become 3.
    // The loop starts at 1 because onOk() refuses code 0. A new region needs its name at the
    // matching index, or the loop reads past the end.
    const char* const names[] = {"미정", "서울", "경기", "인천", "구미", "울산", "광주", "대전",
                                 "전남", "전북", "경남", "경북", "충남", "충북", "울산1"};
    for (int code = 1; code < CDlgServer::kRegionCount; ++code) {
        // A new dialog for each code keeps the button ticked in the previous pass from deciding
        // this one.
        RecordingMessageSink sink;
        CDlgServer dlg;
        ASSERT_EQ(dlg.Radio(code)->text(), QString::fromUtf8(names[code]));
        dlg.Radio(code)->setChecked(true);
        dlg.onOk();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << code;
        EXPECT_EQ(dlg.m_nServer, code) << names[code];
        EXPECT_TRUE(sink.boxes.isEmpty());
    }
}

TEST(RegionDialog, UlsanOneIsFourteenAndStandsAfterUlsan)
{
    CDlgServer dlg;
    EXPECT_EQ(dlg.windowTitle(), "서버설정");
    dlg.Radio(14)->setChecked(true);
    dlg.onOk();
    EXPECT_EQ(dlg.m_nServer, 14);

    auto* grid = dlg.findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    // indexOf() gives the place in the layout's item list, not the region code. Code 14 is put in
    // straight after code 5, so code 6 and those behind it move one place on, and code 13 takes
    // the last place although its number is not the highest.
    const int ulsan = grid->indexOf(dlg.Radio(5));
    EXPECT_EQ(grid->indexOf(dlg.Radio(14)), ulsan + 1);
    EXPECT_EQ(grid->indexOf(dlg.Radio(6)), ulsan + 2);
    EXPECT_EQ(grid->indexOf(dlg.Radio(0)), 0);
    EXPECT_EQ(grid->indexOf(dlg.Radio(13)), CDlgServer::kRegionCount - 1);
}

TEST(RegionDialog, UndecidedKeepsTheDialogOpen)
{
    RecordingMessageSink sink;
    CDlgServer dlg;
    // Without show() isVisible() would be false from the start, and the check that onOk() left the
    // dialog open could not pass.
    dlg.show();
    EXPECT_TRUE(dlg.Radio(0)->isChecked()) << "미정 is ticked when the dialog opens";
    dlg.onOk();
    EXPECT_EQ(sink.texts(), QStringList{"서버을 선택해 주세요."});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_nServer, 0);

    // The same dialog goes on after the refusal: a valid choice made now must be accepted without
    // opening it again.
    dlg.Radio(3)->setChecked(true);
    dlg.onOk();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nServer, 3);
}

TEST(RegionDialog, CancelEndsWithCancel)
{
    RecordingMessageSink sink;
    CDlgServer dlg;
    dlg.show();
    dlg.Radio(2)->setChecked(true);
    dlg.onCancel();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Button 2 is ticked, yet m_nServer stays 0: the choice is copied on OK and not when a button
    // is clicked.
    EXPECT_EQ(dlg.m_nServer, 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// --- directory ---

struct Entry {
    const char* name;
    // A pointer to member lets one loop check the address members of whichever CPloverApp it is
    // given.
    CPloverApp::tagServerAddr CPloverApp::*member;
};
// The order carries meaning: role n of tbServerInfo is kEntries[n - 1], so role 1 is "msg" and
// role 5 is "web". Sorting this table would break ExpectDirectory().
const Entry kEntries[] = {
    {"msg", &CPloverApp::m_msgServer},       {"db", &CPloverApp::m_dbServer},
    {"update", &CPloverApp::m_updateServer}, {"map", &CPloverApp::m_mapServer},
    {"web", &CPloverApp::m_webServer},
};

class Directory : public DbTest {
protected:
    // The new app has a configuration but no connection opened here, so LoadServerDirectory() has
    // to connect by itself. Its company code is still 0.
    std::unique_ptr<CPloverApp> FreshApp()
    {
        auto app = std::make_unique<CPloverApp>();
        app->m_dbConfig = TestDatabase::ClientConfig(DbName());
        return app;
    }
    // Every entry gets parts and a port of its own, so that a swapped column shows.
    void FillDirectory(int company, int base)
    {
        QString sql;
        for (int role = 1; role <= 5; ++role)
            sql += QStringLiteral("INSERT INTO tbServerInfo VALUES (%1, %2, %3, %4, %5, %6, %7) "
                                  "ON CONFLICT (company_code, role) DO UPDATE SET ip1 = EXCLUDED.ip1, "
                                  "ip2 = EXCLUDED.ip2, ip3 = EXCLUDED.ip3, ip4 = EXCLUDED.ip4, port = EXCLUDED.port;")
                       .arg(company)
                       .arg(role)
                       .arg(base + role)
                       .arg(base + 10 + role)
                       .arg(base + 20 + role)
                       .arg(base + 30 + role)
                       .arg(base * 100 + role);
        Sql(sql);
    }
    // Works out the same numbers as FillDirectory(), so both need the same base, and a change to
    // one formula must be made in the other.
    void ExpectDirectory(const CPloverApp& app, int base)
    {
        for (int role = 1; role <= 5; ++role) {
            const auto& e = app.*kEntries[role - 1].member;
            EXPECT_EQ(e.Address(), QStringLiteral("%1.%2.%3.%4")
                                       .arg(base + role)
                                       .arg(base + 10 + role)
                                       .arg(base + 20 + role)
                                       .arg(base + 30 + role))
                << kEntries[role - 1].name;
            EXPECT_EQ(e.nPort, base * 100 + role) << kEntries[role - 1].name;
        }
    }
};

TEST_F(Directory, EntriesComeFromTheirOwnColumns)
{
    FillDirectory(0, 100);
    // The sink has to exist before the load, so that a message box shown during it is recorded.
    RecordingMessageSink sink;
    auto app = FreshApp();
    ASSERT_TRUE(app->LoadServerDirectory());
    ExpectDirectory(*app, 100);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(Directory, StartUpAsksWithCompanyZero)
{
    FillDirectory(0, 100);
    // Company 7 gets different numbers from company 0, so a load that asked for the wrong company
    // would show 200s instead of 100s.
    FillDirectory(7, 200);
    auto app = FreshApp();
    EXPECT_EQ(app->m_nCompanyCode, 0);
    ASSERT_TRUE(app->LoadServerDirectory());
    ExpectDirectory(*app, 100);

    // The argument is the company code: a logged-in company sees its own entries.
    auto company = FreshApp();
    company->m_nCompanyCode = 7;
    company->m_dbConfig = TestDatabase::OfficeConfig(DbName(), 7); // a PC of head office 7
    // The token goes in after OfficeConfig(), since that assignment replaces the whole m_dbConfig
    // and would wipe a token set earlier. It belongs to an operator of company 7, the code being
    // asked for.
    company->m_dbConfig.sessionToken =
        TestDatabase::IssueSessionToken(DbName(), TestDatabase::FixtureOperator(DbName(), 7));
    ASSERT_TRUE(company->LoadServerDirectory());
    ExpectDirectory(*company, 200);
}

TEST_F(Directory, EmptyDirectoryGivesZeroEverywhere)
{
    Sql("TRUNCATE tbServerInfo");
    RecordingMessageSink sink;
    auto app = FreshApp();
    // No rows counts as a successful load, unlike a failing procedure; the addresses simply stay
    // at zero.
    ASSERT_TRUE(app->LoadServerDirectory());
    for (const Entry& e : kEntries) {
        EXPECT_EQ((app.get()->*e.member).Address(), "0.0.0.0") << e.name;
        EXPECT_EQ((app.get()->*e.member).nPort, 0) << e.name;
    }
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(Directory, DemoSeedPointsAtThisMachine)
{
    QFile seed(QStringLiteral(CORVANTIS_SOURCE_DIR "/server/seed/005_server_directory.sql"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    // The table is emptied first, so that the addresses checked below can come from nothing but
    // the seed file.
    Sql("TRUNCATE tbServerInfo");
    Sql(QString::fromUtf8(seed.readAll()));
    auto app = FreshApp();
    ASSERT_TRUE(app->LoadServerDirectory());
    for (const Entry& e : kEntries) {
        EXPECT_EQ((app.get()->*e.member).Address(), "127.0.0.1") << e.name;
        EXPECT_GT((app.get()->*e.member).nPort, 0) << e.name;
    }
}

TEST_F(Directory, UsesAConnectionOfItsOwn)
{
    FillDirectory(0, 100);
    // App() is the fixture's connected program. Its handle is noted before the load and compared
    // afterwards; a load that borrowed or replaced the main connection would show there.
    const SQLHDBC main = App().m_hDbc;
    ASSERT_TRUE(App().LoadServerDirectory());
    EXPECT_EQ(App().m_hDbc, main);
    EXPECT_TRUE(App().m_bConnected);
    // An unchanged handle does not prove that the connection still works, so a real call is sent
    // over it.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_SessionEnd ()")), 0); // nothing to end before a login
    EXPECT_FALSE(App().LastCallFailed()) << "the main connection must still work";
}

class FailingDirectory : public DbTest {};

TEST_F(FailingDirectory, ProcedureErrorShowsDiagnosticsAndFails)
{
    // The function is dropped first because PostgreSQL does not let CREATE OR REPLACE change a
    // return type. The error text carries p_company, so "directory broken 0" also proves that the
    // start-up company code reached the procedure.
    Sql(R"SQL(
DROP FUNCTION ca_ServerInfo(integer);
CREATE FUNCTION ca_ServerInfo(p_company integer)
RETURNS TABLE (a smallint) LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'directory broken %', p_company; END $$;
)SQL");
    RecordingMessageSink sink;
    CPloverApp app;
    app.m_dbConfig = TestDatabase::ClientConfig(DbName());
    EXPECT_FALSE(app.LoadServerDirectory());
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_LE(sink.boxes.size(), 11);
    EXPECT_EQ(sink.boxes[0].caption, "진단 정보");
    EXPECT_TRUE(sink.boxes[0].text.startsWith("SQLSTATE:")) << qPrintable(sink.boxes[0].text);
    EXPECT_TRUE(sink.boxes[0].text.contains("NativeError:"));
    EXPECT_TRUE(sink.boxes[0].text.contains("진단정보:"));
    EXPECT_TRUE(sink.boxes[0].text.contains("directory broken 0")) << qPrintable(sink.boxes[0].text);
    // A failed load must leave the addresses at zero, not half filled.
    EXPECT_EQ(app.m_msgServer.Address(), "0.0.0.0");
}

TEST(DirectoryConnection, UnreachableServerFailsSilently)
{
    // A port nobody listens on: bind one, note it, let it go.
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free port. The inner block destroys the probe before the
        // load, so nothing of the test's own is listening when the program tries to connect.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    RecordingMessageSink sink;
    CPloverApp app;
    app.m_dbConfig = TestDatabase::ClientConfig(QStringLiteral("postgres"));
    app.m_dbConfig.port = port;
    EXPECT_FALSE(app.LoadServerDirectory());
    // A failed connection is reported by the return value alone, whereas an error raised by the
    // procedure also opens message boxes.
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(app.m_webServer.Address(), "0.0.0.0");
    EXPECT_EQ(app.m_webServer.nPort, 0);
}

} // namespace
