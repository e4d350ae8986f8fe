// Version check against the database, and the self-update against the
// update server of tools/ started as a separate process.
#include "core/CDlgUpdate.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/FileVersion.h"
#include "platform/ProcessLauncher.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "support/UpdateServerProcess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the version comparison against the database and the self-update that follows when the
// server has a newer version. The version tests put rows into tbVersion, replace the server's
// clock and watch the resulting state, message boxes and dialogs. The update tests serve generated
// files from a separate process, publish their hashes through the application object and check
// what reaches the disk. Message boxes and process launches are recorded instead of carried out,
// so a test can also prove that nothing was started. Hooks and profile overrides are global and
// have to be put back.
const QString kUnreachable = QStringLiteral("업데이트 서버에 접속할수 없습니다.");
// Differs from the text above by its trailing space. The first comes from a single download that
// cannot connect, this one from the update as a whole, and the exact comparisons tell them apart.
const QString kUnreachableUpdate = QStringLiteral("업데이트 서버에 접속할수 없습니다. ");
const QString kNotFound = QStringLiteral("업데이트 파일을 찾을수 없습니다.");
const QString kLocked = QStringLiteral("현재 실행되고 있는 프로그램을 모두 종료후 다시 실행하세요.");

QString Sha(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// Builds repeatable bytes that differ by seed: with seed 1 the first two are 7 and 38. The term i
// / 251 keeps the sequence from repeating every 256 bytes, so byte 256 is 8 and not 7 again. A
// lost or doubled 1024-byte chunk therefore changes the content.
QByteArray Pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + seed * 7 + i / 251) & 0xFF);
    return b;
}

// Succeeds only if the file opens and takes the full length, so a short write counts as failure.
bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Returns a marker for a file that cannot be opened, which keeps a missing file apart from an
// empty one in comparisons.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

using ServerProcess = UpdateServerProcess;
int FreeLowPort() { return UpdateServerProcess::FreeLowPort(); }

struct RecordingLauncher {
    RecordingLauncher()
    {
        // The sink captures this object, so the object has to stay alive while launches may
        // happen; the destructor then puts the previous sink back. Returning true tells the caller
        // that the process was started.
        m_previous = SetProcessLaunchSink([this](const ProcessLaunchRequest& r) {
            launches.append(r);
            return true;
        });
    }
    ~RecordingLauncher() { SetProcessLaunchSink(std::move(m_previous)); }
    QList<ProcessLaunchRequest> launches;

private:
    ProcessLaunchSink m_previous;
};

// ---------------------------------------------------------------- version check

class VersionCheck : public DbTest {
protected:
    // Leaves only another program's row with version 999, which a query that forgot to filter by
    // program would pick up. The server clock is fixed in 2031, far from the PC's time, so taking
    // it over gives a clear offset. Tests with several cases call this again before each one to
    // drop the previous row and offset.
    void SetUp() override
    {
        DbTest::SetUp();
        Sql(QStringLiteral(R"SQL(
TRUNCATE tbVersion;
INSERT INTO tbVersion (Program, Version, UpVersion, Sha256, UpSha256)
VALUES ('Other', 999, '9.9.9.9', '', '');
CREATE OR REPLACE FUNCTION GetDate() RETURNS timestamp(3)
LANGUAGE sql STABLE AS $$ SELECT timestamp '2031-03-04 05:06:07' $$;
)SQL"));
        App().m_nVersion = 612;
        App().m_nServerTimeOffsetMs = 0;
    }
    static void Row(int version)
    {
        // The two hashes use different letters and different case, so a swap or a change of case
        // between the columns would show.
        Sql(QStringLiteral("INSERT INTO tbVersion VALUES ('Corvantis', '%1', '1.0.0.3', '%2', '%3')")
                .arg(version)
                .arg(QString(64, QLatin1Char('a')), QString(64, QLatin1Char('B'))));
    }
};

TEST_F(VersionCheck, ComparesWithTheProductsRowAndRefusesAnOlderOne)
{
    struct Case {
        const char* name;
        int server; // -1: no row
        bool equal;
        CPloverApp::VersionState state;
        int read;
    };
    const Case cases[] = {
        {"equal", 612, true, CPloverApp::VersionState::Equal, 612},
        {"newer on the server", 613, false, CPloverApp::VersionState::Newer, 613},
        {"older on the server", 611, false, CPloverApp::VersionState::Older, 611},
        {"no row", -1, false, CPloverApp::VersionState::Older, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // With no row for this product the version reads as 0. That is below 612, so the state is
        // Older and no update is offered.
        if (c.server >= 0)
            Row(c.server);
        RecordingMessageSink sink;
        EXPECT_EQ(App().CheckVersion(), c.equal);
        EXPECT_EQ(App().m_eVersionState, c.state);
        EXPECT_EQ(App().m_nServerVersion, c.read);
        EXPECT_TRUE(sink.boxes.isEmpty());
        if (c.server >= 0) {
            EXPECT_EQ(App().m_strUpVersion, QStringLiteral("1.0.0.3"));
            EXPECT_EQ(App().m_strSha256, QString(64, QLatin1Char('a')));
            EXPECT_EQ(App().m_strUpSha256, QString(64, QLatin1Char('B')));
        }
        // Only an equal version takes the server's clock.
        EXPECT_EQ(App().m_nServerTimeOffsetMs != 0, c.equal);
    }
}

TEST_F(VersionCheck, EqualVersionKeepsTheServersTimeInsteadOfSettingTheClock)
{
    struct Case {
        const char* name;
        const char* serverTime;
        QDateTime expected;
    };
    // A server year before 1971 is raised to 1971 while month, day and time stay: 1960-02-03
    // 04:05:06 becomes 1971-02-03 04:05:06.
    const Case cases[] = {
        {"plain", "2031-03-04 05:06:07", QDateTime(QDate(2031, 3, 4), QTime(5, 6, 7))},
        {"clamped year", "1960-02-03 04:05:06", QDateTime(QDate(1971, 2, 3), QTime(4, 5, 6))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Row(612);
        // Comes after SetUp, which would otherwise put the fixed 2031 time back.
        Sql(QStringLiteral("CREATE OR REPLACE FUNCTION GetDate() RETURNS timestamp(3) LANGUAGE sql STABLE "
                           "AS $$ SELECT timestamp '%1' $$")
                .arg(QLatin1String(c.serverTime)));
        const QDateTime before = QDateTime::currentDateTime();
        ASSERT_TRUE(App().CheckVersion());
        // The database keeps answering the same instant while the program's clock runs on, so the
        // two can only agree within a margin, here five seconds.
        EXPECT_LE(qAbs(App().ServerNow().msecsTo(c.expected)), 5000);
        EXPECT_LE(qAbs(before.msecsTo(QDateTime::currentDateTime())), 5000); // the PC clock stays
    }
}

TEST_F(VersionCheck, StartupStepRunsTheUpdateOnlyForANewerVersion)
{
    int shown = 0;
    // Stands in for the modal dialog, which would otherwise block the test, and counts how often
    // it was asked for. The hook outlives this test, so the previous one is restored at the end.
    const auto previous = CDlgUpdate::SetModalHook([&](CDlgUpdate&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    struct Case {
        const char* name;
        int server;
        bool goesOn;
        int dialogs;
        int boxes;
    };
    // A newer version opens the dialog, and startup still does not go on even though the dialog
    // was accepted. An older one shows a warning and also stops. Only the equal version continues.
    const Case cases[] = {
        {"equal", 612, true, 0, 0},
        {"newer", 700, false, 1, 0},
        {"older", 611, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Row(c.server);
        shown = 0;
        RecordingMessageSink sink;
        EXPECT_EQ(App().RunVersionCheck(), c.goesOn);
        EXPECT_EQ(shown, c.dialogs);
        ASSERT_EQ(sink.boxes.size(), c.boxes);
        if (c.boxes) {
            // The version number is shown with two decimals: 611 becomes 6.11.
            EXPECT_TRUE(sink.boxes[0].text.contains(QStringLiteral("6.11")));
            EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
        }
    }
    CDlgUpdate::SetModalHook(previous);
}

TEST_F(VersionCheck, AFailedQueryShowsDiagnosticsAndEndsWithoutUpdating)
{
    Row(700);
    // Renaming the table makes the query itself fail while the row with version 700 survives for
    // the last part of the test. PostgreSQL reports a missing table as SQLSTATE 42P01, which the
    // diagnostics box has to show.
    Sql(QStringLiteral("ALTER TABLE tbVersion RENAME TO tbVersion_gone"));
    int shown = 0;
    const auto previous = CDlgUpdate::SetModalHook([&](CDlgUpdate&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    {
        RecordingMessageSink sink;
        EXPECT_FALSE(App().CheckVersion());
        EXPECT_EQ(App().m_eVersionState, CPloverApp::VersionState::QueryFailed);
        ASSERT_FALSE(sink.boxes.isEmpty());
        EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("진단 정보"));
        EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("SQLSTATE:42P01, NativeError:")));
    }
    {
        QTemporaryDir profileDir;
        // Sends profile access to a temporary file, so the real settings stay untouched. Server 3
        // is stored first to make the later reset to 0 visible.
        CProfile::SetFileOverride(profileDir.filePath(QStringLiteral("profile.ini")));
        CProfile::WriteProfileInt(QStringLiteral("SETTING"), QStringLiteral("SERVER"), 3);
        RecordingMessageSink sink;
        EXPECT_FALSE(App().RunVersionCheck());
        EXPECT_EQ(shown, 0);
        // The diagnostics of the failed query come first and the connection message last, hence at
        // least two boxes and a look at the final one.
        ASSERT_GE(sink.boxes.size(), 2);
        EXPECT_EQ(sink.boxes.back().text, QStringLiteral("서버에 접속할수 없습니다."));
        EXPECT_EQ(sink.boxes.back().type & MB_ICONMASK, unsigned(MB_ICONWARNING));
        EXPECT_FALSE(App().m_bConnected);
        // The default of -1 tells a stored 0 from an entry that is missing.
        EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("SETTING"), QStringLiteral("SERVER"), -1), 0);
        CProfile::SetFileOverride(QString());
    }
    CDlgUpdate::SetModalHook(previous);
    Sql(QStringLiteral("ALTER TABLE tbVersion_gone RENAME TO tbVersion"));
    // The failed startup check left the application disconnected, so it has to connect again
    // before the next query. That query then reads version 700, which shows that the failed state
    // does not stick.
    App().Reconnect();
    ASSERT_TRUE(App().m_bConnected);
    RecordingMessageSink sink;
    EXPECT_FALSE(App().CheckVersion());
    EXPECT_EQ(App().m_eVersionState, CPloverApp::VersionState::Newer);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// ---------------------------------------------------------------- update files

class UpdateFiles : public ::testing::Test {
protected:
    // The version block sits between 3000 and 100 other bytes, so it must be found by searching
    // and not at a fixed place. The hashes are taken from the finished contents, and one is upper
    // case to show that the comparison ignores case.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        for (const char* d : {"srv", "cache", "bin", "dl"})
            ASSERT_TRUE(QDir(m_tmp.path()).mkpath(QLatin1String(d)));
        m_app.m_strUpVersion = QStringLiteral("1.0.0.3");
        m_updater = Pattern(3000, 1) + MakeProductVersionBlock(1, 0, 0, 3) + Pattern(100, 2);
        m_program = Pattern(5000, 3);
        m_app.m_strUpSha256 = Sha(m_updater);
        m_app.m_strSha256 = Sha(m_program).toUpper(); // case does not matter
        m_module = Path("bin/Corvantis");
        ASSERT_TRUE(WriteFile(m_module, "installed program"));
    }
    QString Path(const QString& rel) const { return QDir(m_tmp.path()).filePath(rel); }
    // The server offers files by number: 2200 is the updater and 2202 the program.
    void Serve(int id, const QByteArray& data) { ASSERT_TRUE(WriteFile(Path(QStringLiteral("srv/%1").arg(id)), data)); }
    // Points a dialog at the local server and the temporary folders before it is used. Without
    // these calls it would take the server from the profile and its usual paths.
    std::unique_ptr<CDlgUpdate> Dialog(int port)
    {
        auto dlg = std::make_unique<CDlgUpdate>(m_app);
        dlg->SetUpdateServer(QStringLiteral("127.0.0.1"), port);
        dlg->SetCacheFolder(Path(QStringLiteral("cache")));
        dlg->SetModulePath(m_module);
        return dlg;
    }

    QTemporaryDir m_tmp;
    CPloverApp m_app;
    QByteArray m_updater;
    QByteArray m_program;
    QString m_module;
};

TEST_F(UpdateFiles, DownloadKeepsOnlyCompleteVerifiedFiles)
{
    struct Case {
        const char* name;
        int size;             // bytes served; -1: not offered
        QStringList server;   // server variant
        bool rightHash;
        bool deadServer;
        bool ok;
        QStringList boxes;
    };
    const QStringList none;
    const QStringList cut1{QStringLiteral("--cut"), QStringLiteral("1")};
    // The sizes lie around the 1024-byte chunk, where a loop is most likely to lose or add a byte;
    // 2049 is two chunks and one byte. A cut of 1 from 1025 leaves exactly one full chunk, which
    // must still count as incomplete. A file that is not offered, a dead server and damaged data
    // differ in the message: only the first two show one.
    const Case cases[] = {
        {"one byte", 1, none, true, false, true, {}},
        {"1023 bytes", 1023, none, true, false, true, {}},
        {"1024 bytes", 1024, none, true, false, true, {}},
        {"1025 bytes", 1025, none, true, false, true, {}},
        {"2049 bytes", 2049, none, true, false, true, {}},
        {"large", 300000, none, true, false, true, {}},
        {"1024 announced, 1023 sent", 1024, cut1, true, false, false, {}},
        {"1025 announced, 1024 sent", 1025, cut1, true, false, false, {}},
        {"nothing after the header", 1025, {QStringLiteral("--cut"), QStringLiteral("1025")}, true, false, false, {}},
        {"size 0", -1, none, true, false, false, {kNotFound}},
        {"bad header", 1024, {QStringLiteral("--bad-header")}, true, false, false, {}},
        {"wrong hash", 1024, none, false, false, false, {}},
        {"dead server", 1024, none, true, true, false, {kUnreachable}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Path(QStringLiteral("srv/%1").arg(QLatin1String(c.name)));
        QDir().mkpath(folder);
        const QByteArray data = Pattern(qMax(c.size, 0), c.size);
        if (c.size >= 0) {
            ASSERT_TRUE(WriteFile(folder + QStringLiteral("/2202"), data));
        }
        // For the wrong hash the published value belongs to the same data with one byte more, so
        // the transfer itself is complete and only the hash check can fail.
        m_app.m_strSha256 = Sha(c.rightHash ? data : data + "x");

        ServerProcess server;
        int port = 0;
        if (c.deadServer) {
            // No server is started for this port, so the connection attempt has nobody to answer
            // it.
            port = FreeLowPort();
        } else {
            ASSERT_TRUE(server.Start(folder, c.server));
            port = server.Port();
        }
        const QString dlDir = Path(QStringLiteral("dl/%1").arg(QLatin1String(c.name)));
        QDir().mkpath(dlDir);
        const QString target = dlDir + QStringLiteral("/Corvanti");
        // A file from an earlier download is already there. A failed attempt must leave it as it
        // was, and a good one must replace it whole.
        ASSERT_TRUE(WriteFile(target, "previous download"));

        auto dlg = Dialog(port);
        QList<int> progress;
        QObject::connect(dlg->Progress(), &QProgressBar::valueChanged, [&](int v) { progress << v; });
        RecordingMessageSink sink;
        EXPECT_EQ(dlg->DownloadFile(CDlgUpdate::FILE_PROGRAM, target), c.ok);
        EXPECT_EQ(sink.texts(), c.boxes);
        EXPECT_EQ(ReadFile(target), c.ok ? data : QByteArray("previous download"));
        // Hidden files are listed too, so a partial or temporary file left beside the target would
        // be found after success as well as failure.
        EXPECT_EQ(QDir(dlDir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Corvanti")});
        if (c.ok) {
            EXPECT_TRUE(QFileInfo(target).isExecutable());
            ASSERT_FALSE(progress.isEmpty());
            EXPECT_EQ(progress.back(), 100);
            if (c.size == 1025) { // the first chunk ends at 1024 bytes
                // After the first chunk the bar stands at 1024 * 100 / 1025, which is 99 in whole
                // numbers. It may reach 100 only with the last byte.
                EXPECT_TRUE(progress.contains(99)) << progress.size();
            }
        }
    }
}

TEST_F(UpdateFiles, NothingIsFetchedWithoutAPublishedHashAndAPortAbove32767IsRefused)
{
    Serve(2202, m_program);
    ServerProcess server;
    ASSERT_TRUE(server.Start(Path(QStringLiteral("srv"))));
    const QString target = Path(QStringLiteral("dl/Corvanti"));
    {
        // With no hash there is nothing to check a file against, so the download is refused
        // without a message and without creating the target, although the server offers the file.
        m_app.m_strSha256.clear();
        RecordingMessageSink sink;
        EXPECT_FALSE(Dialog(server.Port())->DownloadFile(CDlgUpdate::FILE_PROGRAM, target));
        EXPECT_FALSE(QFile::exists(target));
    }
    {
        // The hash is valid again, which leaves the port as the reason for the refusal. It is
        // reported like a server that cannot be reached.
        m_app.m_strSha256 = Sha(m_program);
        RecordingMessageSink sink;
        EXPECT_FALSE(Dialog(40000)->DownloadFile(CDlgUpdate::FILE_PROGRAM, target));
        EXPECT_EQ(sink.texts(), QStringList{kUnreachable});
    }
}

TEST_F(UpdateFiles, AFileThatCannotBeReplacedIsReportedAsInUse)
{
    Serve(2202, m_program);
    ServerProcess server;
    ASSERT_TRUE(server.Start(Path(QStringLiteral("srv"))));
    const QString target = Path(QStringLiteral("dl/busy"));
    // A folder under the target's name cannot be replaced by a file. The download itself succeeds,
    // so the failure comes at the final step and gets the message about running programs.
    ASSERT_TRUE(QDir().mkpath(target));
    RecordingMessageSink sink;
    EXPECT_FALSE(Dialog(server.Port())->DownloadFile(CDlgUpdate::FILE_PROGRAM, target));
    EXPECT_EQ(sink.texts(), QStringList{kLocked});
}

TEST_F(UpdateFiles, UpdaterVersionNeedsTheVersionBlockAndThePublishedHash)
{
    struct Case {
        const char* name;
        QByteArray content; // empty: no file
        bool current;
    };
    const QByteArray otherVersion = Pattern(500, 4) + MakeProductVersionBlock(1, 0, 0, 2);
    const QByteArray tampered = Pattern(500, 5) + MakeProductVersionBlock(1, 0, 0, 3);
    // The published version is 1.0.0.3. The fourth case carries that version but other bytes, so
    // it passes the version check and must fail on the hash; both have to match before the updater
    // counts as current.
    const Case cases[] = {
        {"missing", QByteArray(), false},
        {"no version block", Pattern(800, 6), false},
        {"other version", otherVersion, false},
        {"right version, other bytes", tampered, false},
        {"the published updater", m_updater, true},
    };
    auto dlg = Dialog(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("cache/%1").arg(QLatin1String(c.name)));
        // Empty content stands for no file at all, so nothing is written and the check meets a
        // missing path.
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(WriteFile(path, c.content));
        }
        EXPECT_EQ(dlg->CheckUpdaterVersion(path), c.current);
    }
    EXPECT_EQ(ReadProductVersion(Path(QStringLiteral("cache/the published updater"))), QStringLiteral("1.0.0.3"));
    EXPECT_EQ(ReadProductVersion(Path(QStringLiteral("cache/other version"))), QStringLiteral("1.0.0.2"));
    EXPECT_TRUE(ReadProductVersion(Path(QStringLiteral("cache/no version block"))).isEmpty());
}

// ---------------------------------------------------------------- the whole update

TEST_F(UpdateFiles, UpdateFetchesBothFilesHandsOverAndStartsTheUpdater)
{
    Serve(2200, m_updater);
    Serve(2202, m_program);
    ServerProcess server;
    ASSERT_TRUE(server.Start(Path(QStringLiteral("srv"))));
    // A longer hand-over file of an earlier run is replaced, not overwritten in part.
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("cache/pvup.ini")), QByteArray(4000, 'z')));

    auto dlg = Dialog(server.Port());
    RecordingLauncher launcher;
    RecordingMessageSink sink;
    ASSERT_TRUE(dlg->RunUpdate());
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));

    const QString updater = Path(QStringLiteral("cache/Pvrn"));
    const QString program = Path(QStringLiteral("bin/Corvanti"));
    EXPECT_EQ(dlg->UpdaterPath(), updater);
    EXPECT_EQ(dlg->ProgramPath(), program);
    EXPECT_EQ(ReadFile(updater), m_updater);
    EXPECT_EQ(ReadFile(program), m_program);
    // The new program is stored beside the installed one under another name. The update itself
    // leaves the installed file alone; the updater is told the path of the new one.
    EXPECT_EQ(ReadFile(m_module), QByteArray("installed program"));

    QByteArray expected;
    // The hand-over file holds the program path as UTF-16 with the low byte first, with no byte
    // order mark, line end or terminator. The letter b, for example, is 62 00 in hex, so the file
    // has twice as many bytes as the path has units.
    for (QChar ch : program) {
        expected.append(char(ch.unicode() & 0xFF));
        expected.append(char(ch.unicode() >> 8));
    }
    EXPECT_EQ(ReadFile(Path(QStringLiteral("cache/pvup.ini"))), expected);

    ASSERT_EQ(launcher.launches.size(), 1);
    EXPECT_EQ(launcher.launches[0].program, updater);
    EXPECT_TRUE(launcher.launches[0].arguments.isEmpty());
    EXPECT_EQ(launcher.launches[0].workingDirectory, QDir::currentPath());
}

TEST_F(UpdateFiles, ACurrentUpdaterIsNotFetchedAgainButATamperedOneIs)
{
    // The server offers no updater: fetching it would fail the update.
    Serve(2202, m_program);
    ServerProcess server;
    ASSERT_TRUE(server.Start(Path(QStringLiteral("srv"))));
    const QString updater = Path(QStringLiteral("cache/Pvrn"));
    ASSERT_TRUE(WriteFile(updater, m_updater));
    {
        RecordingLauncher launcher;
        RecordingMessageSink sink;
        // Success proves that the cached updater was accepted, since the server could not have
        // delivered another.
        EXPECT_TRUE(Dialog(server.Port())->RunUpdate());
        EXPECT_EQ(launcher.launches.size(), 1);
    }
    // Same version block, other bytes: fetched again, and here not offered.
    const QByteArray tampered = m_updater + "payload";
    ASSERT_TRUE(WriteFile(updater, tampered));
    {
        RecordingLauncher launcher;
        RecordingMessageSink sink;
        EXPECT_FALSE(Dialog(server.Port())->RunUpdate());
        // Two messages in this order: the download reports the file it did not find, then the
        // update reports that it failed.
        EXPECT_EQ(sink.texts(), (QStringList{kNotFound, kUnreachableUpdate}));
        EXPECT_TRUE(launcher.launches.isEmpty());
        // The altered file stays on disk because the failed download does not touch it, but it is
        // not started.
        EXPECT_EQ(ReadFile(updater), tampered);
    }
}

TEST_F(UpdateFiles, AFailedUpdateStartsNothingAndLeavesTheProgramAlone)
{
    struct Case {
        const char* name;
        bool serveUpdater;
        bool serveProgram;
        bool programHashRight;
        bool dead;
        bool handOverIsFolder;
        QStringList boxes;
    };
    // The first message, where there is one, comes from the download and the last from the update.
    // A wrong hash is silent in the download, so only the closing message remains. The hand-over
    // case fails after both downloads and has its own text.
    const Case cases[] = {
        {"server down", true, true, true, true, false, {kUnreachable, kUnreachableUpdate}},
        {"updater not offered", false, true, true, false, false, {kNotFound, kUnreachableUpdate}},
        {"program not offered", true, false, true, false, false, {kNotFound, kUnreachableUpdate}},
        {"program hash wrong", true, true, false, false, false, {kUnreachableUpdate}},
        {"hand-over not writable", true, true, true, false, true, {QStringLiteral("서버 연결 실패(201)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Path(QStringLiteral("srv"))).removeRecursively();
        // An updater cached by an earlier case would be accepted without a download, and the case
        // that offers none would then not fail. The folders are therefore rebuilt each time.
        QDir(Path(QStringLiteral("cache"))).removeRecursively();
        QFile::remove(Path(QStringLiteral("bin/Corvanti")));
        QDir().mkpath(Path(QStringLiteral("srv")));
        QDir().mkpath(Path(QStringLiteral("cache")));
        if (c.serveUpdater)
            Serve(2200, m_updater);
        if (c.serveProgram)
            Serve(2202, m_program);
        m_app.m_strSha256 = Sha(c.programHashRight ? m_program : m_updater);
        // A folder in place of the hand-over file makes it impossible to open for writing.
        if (c.handOverIsFolder)
            QDir().mkpath(Path(QStringLiteral("cache/pvup.ini")));

        ServerProcess server;
        int port = FreeLowPort();
        if (!c.dead) {
            ASSERT_TRUE(server.Start(Path(QStringLiteral("srv"))));
            port = server.Port();
        }
        RecordingLauncher launcher;
        RecordingMessageSink sink;
        EXPECT_FALSE(Dialog(port)->RunUpdate());
        EXPECT_EQ(sink.texts(), c.boxes);
        EXPECT_TRUE(launcher.launches.isEmpty());
        EXPECT_EQ(ReadFile(m_module), QByteArray("installed program"));
        // The hand-over case is left out because its program was already downloaded when writing
        // the path failed.
        if (!c.handOverIsFolder) {
            EXPECT_FALSE(QFile::exists(Path(QStringLiteral("bin/Corvanti"))));
            EXPECT_FALSE(QFile::exists(Path(QStringLiteral("cache/pvup.ini"))));
        }
    }
}

TEST_F(UpdateFiles, DialogRunsTheUpdateFromItsTimerAndClosesWithOk)
{
    // The update server comes from the profile.
    CProfile::SetFileOverride(Path(QStringLiteral("profile.ini")));
    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("UPDATE_HOST"), QStringLiteral("127.0.0.2"));
    CProfile::WriteProfileInt(QStringLiteral("SETTING"), QStringLiteral("UPDATE_PORT"), 23456);
    {
        CDlgUpdate fromProfile(m_app);
        EXPECT_EQ(fromProfile.UpdateHost(), QStringLiteral("127.0.0.2"));
        EXPECT_EQ(fromProfile.UpdatePort(), 23456);
        EXPECT_EQ(fromProfile.windowTitle(), QStringLiteral("프로그램 업그레이드중"));
        EXPECT_EQ(fromProfile.Progress()->maximum(), 100);
    }
    CProfile::SetFileOverride(QString());

    Serve(2200, m_updater);
    Serve(2202, m_program);
    ServerProcess server;
    ASSERT_TRUE(server.Start(Path(QStringLiteral("srv"))));
    auto dlg = Dialog(server.Port());
    RecordingLauncher launcher;
    RecordingMessageSink sink;
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    // Showing the dialog only arms the timer. The update starts once the event loop runs, which
    // happens in the wait below.
    EXPECT_TRUE(launcher.launches.isEmpty()); // not before the timer
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    EXPECT_EQ(launcher.launches.size(), 1);
    EXPECT_EQ(dlg->Progress()->value(), 100);

    auto cancelled = Dialog(server.Port());
    QSignalSpy cancelledSpy(cancelled.get(), &QDialog::finished);
    // This dialog is never shown, so its update does not start. The click is handled at once, and
    // the finished signal is there without waiting.
    cancelled->findChild<QPushButton*>()->click();
    ASSERT_EQ(cancelledSpy.size(), 1);
    EXPECT_EQ(cancelledSpy.at(0).at(0).toInt(), int(QDialog::Rejected));
}

} // namespace
