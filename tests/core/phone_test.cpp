// Telephony control download: FTP transfer, verification and the start-up check.
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/CSecretStore.h"
#include "support/FtpServerDouble.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The server double is given files under kRemote, while the client is handed kFolder and kName
// separately. The three must agree: "/data/" followed by "LGUBaseOpenApi.ocx" gives kRemote.
const QString kUser = QStringLiteral("ftpuser");
const QString kPassword = QStringLiteral("test-only-pw");
const QString kFolder = QStringLiteral("/data/");
const QString kName = QStringLiteral("LGUBaseOpenApi.ocx");
const QString kRemote = QStringLiteral("/data/LGUBaseOpenApi.ocx");

// The buffer starts uninitialized, so the loop must write each byte before the array is returned.
// Content differs on every run; tests compare against the array they kept, not against fixed
// bytes.
QByteArray RandomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (auto& c : data)
        c = char(QRandomGenerator::global()->bounded(256));
    return data;
}

// A file that cannot be opened and an empty file both give an empty array. Tests that must tell
// the two apart ask QFile::exists instead.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An existing file is truncated. A short write counts as failure, and f closes on return, so the
// content can be read back straight away.
bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A port with nobody listening on it.
quint16 ClosedPort()
{
    // Port 0 lets the system choose a free port. The number has to be read while probe still
    // listens.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();  // closed again when probe goes
}

// Each test gets an empty download folder and its own server that accepts kUser with kPassword. A
// test first registers remote files, then calls Download, then checks three things: the result
// code, what lies in the folder, and which commands the server recorded.
class FtpDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without a
        // folder or a listening server.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_server.Start());
        m_local = m_dir.filePath(kName);
    }

    // The defaults ask for a plain download: no expected size, not forced, right password. m_local
    // is read at the time of the call, so a test may point it elsewhere beforehand.
    int Download(qint64 expectedSize = 0, bool force = false, const QString& password = kPassword)
    {
        return CPloverApp::FtpDownload(QStringLiteral("127.0.0.1"), m_server.Port(), kUser, password,
                                       kFolder, kName, m_local, expectedSize, force);
    }

    // Matching the end of the command accepts a bare name as well as a full path. A request for
    // the ".sha256" file does not count, because it ends differently.
    bool Retrieved(const QString& name) const
    {
        for (const QString& c : m_server.Commands())
            if (c.startsWith(QLatin1String("RETR")) && c.endsWith(name))
                return true;
        return false;
    }

    // Files in the download folder: no temporary file may stay behind.
    QStringList FolderEntries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
    FtpServerDouble m_server{kUser, kPassword};
    QString m_local;
};

TEST_F(FtpDownloadTest, CompleteFileIsVerifiedAndRenamedIntoPlace)
{
    // 4097 bytes: one full 4096-byte block and one byte more.
    const QByteArray data = RandomBytes(4097);
    m_server.AddFileWithDigest(kRemote, data);

    // The exact folder list shows two things at once: the file carries its final name, and nothing
    // else was left beside it.
    EXPECT_EQ(Download(), CPloverApp::FTP_DONE);
    EXPECT_EQ(ReadFile(m_local), data);
    EXPECT_EQ(FolderEntries(), QStringList{kName});
    const QStringList commands = m_server.Commands();
    EXPECT_TRUE(commands.contains(QStringLiteral("USER ftpuser"))) << commands.join(u'|').toStdString();
    // kFolder ends in a slash, but the folder is entered as "/data" without it.
    EXPECT_TRUE(commands.contains(QStringLiteral("CWD /data"))) << commands.join(u'|').toStdString();
    EXPECT_TRUE(commands.contains(QStringLiteral("PASV")));
    EXPECT_FALSE(commands.contains(QStringLiteral("EPSV")));
}

// Five ways in which the received bytes cannot be confirmed, all with the same outcome:
// FTP_NOT_VERIFIED and an empty folder. A missing digest is treated like a wrong one.
TEST_F(FtpDownloadTest, UnverifiedTransfersKeepNothing)
{
    const QByteArray data = RandomBytes(4097);
    const QByteArray other = RandomBytes(4097);
    // This is a well-formed SHA-256 in hex, so only comparing it with the received bytes can
    // reject the file.
    const QByteArray otherDigest = QCryptographicHash::hash(other, QCryptographicHash::Sha256).toHex();
    struct Case {
        const char* name;
        std::function<void(FtpServerDouble&)> serve;
    } cases[] = {
        {"truncated by one byte", [&](FtpServerDouble& s) { s.AddFileWithDigest(kRemote, data, 4096); }},
        {"truncated to nothing", [&](FtpServerDouble& s) { s.AddFileWithDigest(kRemote, data, 0); }},
        {"digest of other bytes",
         [&](FtpServerDouble& s) {
             // AddFile is used here in place of AddFileWithDigest so that the case can supply its
             // own ".sha256" file.
             s.AddFile(kRemote, data);
             s.AddFile(kRemote + ".sha256", otherDigest + "  " + kName.toUtf8());
         }},
        {"malformed digest",
         [&](FtpServerDouble& s) {
             s.AddFile(kRemote, data);
             s.AddFile(kRemote + ".sha256", "not a digest");
         }},
        {"no digest published", [&](FtpServerDouble& s) { s.AddFile(kRemote, data); }},
    };
    for (const Case& c : cases) {
        // A new server for each case keeps a digest registered by one case from being found in the
        // next. Download() would talk to m_server, hence the direct call below.
        FtpServerDouble server(kUser, kPassword);
        ASSERT_TRUE(server.Start());
        c.serve(server);
        const int result = CPloverApp::FtpDownload(QStringLiteral("127.0.0.1"), server.Port(), kUser,
                                                   kPassword, kFolder, kName, m_local, 0, false);
        EXPECT_EQ(result, CPloverApp::FTP_NOT_VERIFIED) << c.name;
        EXPECT_TRUE(FolderEntries().isEmpty()) << c.name << ": " << FolderEntries().join(u',').toStdString();
    }
}

// A forced reload receives 2000 of 5000 bytes over an existing control. The old bytes must
// survive, so new data may not touch the final name before it has been verified.
TEST_F(FtpDownloadTest, FailedReloadLeavesTheOldFileIntact)
{
    const QByteArray old = "previous control";
    ASSERT_TRUE(WriteFile(m_local, old));
    const QByteArray data = RandomBytes(5000);
    m_server.AddFileWithDigest(kRemote, data, 2000);

    EXPECT_EQ(Download(0, true), CPloverApp::FTP_NOT_VERIFIED);
    EXPECT_EQ(ReadFile(m_local), old);
    EXPECT_EQ(FolderEntries(), QStringList{kName});
}

// The folder exists but holds another file. The missing name must be noticed before any RETR is
// sent for it.
TEST_F(FtpDownloadTest, MissingRemoteFileIsNotFetched)
{
    m_server.AddFileWithDigest(QStringLiteral("/data/other.ocx"), "x");

    EXPECT_EQ(Download(), CPloverApp::FTP_NOT_FOUND);
    EXPECT_FALSE(Retrieved(kName));
    EXPECT_TRUE(FolderEntries().isEmpty());
}

// The same file name exists, but under /pub. The caller gets the code for a missing file, not one
// of its own for the folder.
TEST_F(FtpDownloadTest, MissingRemoteFolderCountsAsMissingFile)
{
    m_server.AddFileWithDigest(QStringLiteral("/pub/LGUBaseOpenApi.ocx"), "x");

    EXPECT_EQ(Download(), CPloverApp::FTP_NOT_FOUND);
    EXPECT_TRUE(FolderEntries().isEmpty());
}

TEST_F(FtpDownloadTest, ExpectedSizeSkipsTheTransferUnlessForced)
{
    const QByteArray data = RandomBytes(300);
    m_server.AddFileWithDigest(kRemote, data);

    // The remote file has the expected 300 bytes, so FTP_DONE comes back without a transfer and
    // without a local file. FTP_DONE alone therefore does not prove that the file is on disk. This
    // call must come before the forced one, because Retrieved searches all commands recorded so
    // far.
    EXPECT_EQ(Download(300, false), CPloverApp::FTP_DONE);
    EXPECT_FALSE(Retrieved(kName));
    EXPECT_FALSE(QFile::exists(m_local));

    EXPECT_EQ(Download(300, true), CPloverApp::FTP_DONE);
    EXPECT_TRUE(Retrieved(kName));
    EXPECT_EQ(ReadFile(m_local), data);
}

// A refused login, a closed port and an unusable host name all end in the same code, and none
// leaves a file behind.
TEST_F(FtpDownloadTest, ConnectionFailures)
{
    m_server.AddFileWithDigest(kRemote, "x");
    EXPECT_EQ(Download(0, false, QStringLiteral("wrong")), CPloverApp::FTP_CONNECT_FAILED);
    EXPECT_FALSE(Retrieved(kName));

    EXPECT_EQ(CPloverApp::FtpDownload(QStringLiteral("127.0.0.1"), ClosedPort(), kUser, kPassword, kFolder,
                                      kName, m_local, 0, false),
              CPloverApp::FTP_CONNECT_FAILED);
    // Text that would change the address is not taken as a host.
    EXPECT_EQ(CPloverApp::FtpDownload(QStringLiteral("evil@127.0.0.1/x"), m_server.Port(), kUser, kPassword,
                                      kFolder, kName, m_local, 0, false),
              CPloverApp::FTP_CONNECT_FAILED);
    EXPECT_TRUE(FolderEntries().isEmpty());
}

TEST_F(FtpDownloadTest, LocalFileThatCannotBeCreated)
{
    m_server.AddFileWithDigest(kRemote, RandomBytes(100));
    // The parent folder does not exist, so creating the file must fail. That no RETR follows shows
    // that the local side is opened before the data is requested.
    m_local = m_dir.filePath(QStringLiteral("no-such-folder/") + kName);

    EXPECT_EQ(Download(), CPloverApp::FTP_LOCAL_FAILED);
    EXPECT_FALSE(Retrieved(kName));
}

// Adds the application object and its settings to the download fixture, so that Run goes through
// the start-up check instead of calling FtpDownload directly.
class PhoneControlTest : public FtpDownloadTest {
protected:
    void SetUp() override
    {
        FtpDownloadTest::SetUp();
        ASSERT_TRUE(m_profileDir.isValid());
        // The override and the backend are set before the password is written, so the write goes
        // to the test's own profile and store.
        CProfile::SetFileOverride(m_profileDir.filePath(QStringLiteral("profile.ini")));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
        // Only the password is configured. The server accepts kUser alone, so a successful Run
        // also shows which user name applies when FTPUSER is absent.
        CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("FTPPWD"), kPassword);
        m_app.m_strPhoneControlFolder = m_dir.path();
        m_app.m_nUseUplusKey = 1;
    }
    // Both settings are static and outlive the fixture; without the reset the next test in the
    // process would inherit them.
    void TearDown() override
    {
        CProfile::SetFileOverride(QString());
        CSecretStore::SetBackend(CSecretStore::Backend::Auto);
    }

    int Run() { return m_app.DownloadPhoneControl(QStringLiteral("127.0.0.1"), m_server.Port()); }

    // Kept apart from m_dir so that profile.ini does not appear in FolderEntries.
    QTemporaryDir m_profileDir;
    CPloverApp m_app;
};

TEST_F(PhoneControlTest, FetchesTheMissingControlWithTheConfiguredAccount)
{
    const QByteArray data = RandomBytes(4097);
    m_server.AddFileWithDigest(kRemote, data);

    EXPECT_EQ(Run(), CPloverApp::FTP_DONE);
    EXPECT_EQ(ReadFile(m_app.PhoneControlPath()), data);
    EXPECT_EQ(m_app.PhoneControlPath(), m_local);
}

// Either condition alone is enough to stop the check: the switch at 0, or a control already in the
// folder. The server does offer the file, with different content, so an unwanted download would
// show.
TEST_F(PhoneControlTest, NoNetworkWhenSwitchedOffOrPresent)
{
    m_server.AddFileWithDigest(kRemote, "x");

    m_app.m_nUseUplusKey = 0;
    EXPECT_EQ(Run(), CPloverApp::PHONE_CONTROL_NOT_DUE);
    EXPECT_FALSE(QFile::exists(m_local));

    m_app.m_nUseUplusKey = 1;
    ASSERT_TRUE(WriteFile(m_local, "installed"));
    EXPECT_EQ(Run(), CPloverApp::PHONE_CONTROL_NOT_DUE);
    EXPECT_EQ(ReadFile(m_local), QByteArray("installed"));

    // Counted after both runs, so not even a login was attempted in either.
    EXPECT_EQ(m_server.ConnectionCount(), 0);
}

TEST_F(PhoneControlTest, AccountComesFromTheSettings)
{
    m_server.AddFileWithDigest(kRemote, "x");
    // Without a configured password the login is refused; nothing is built in.
    CProfile::RemoveEntry(QStringLiteral("SETTING"), QStringLiteral("FTPPWD"));
    EXPECT_EQ(Run(), CPloverApp::FTP_CONNECT_FAILED);

    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("FTPPWD"), kPassword);
    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("FTPUSER"), QStringLiteral("other"));
    EXPECT_EQ(Run(), CPloverApp::FTP_CONNECT_FAILED);
    // The recorded command shows that the refusal came from the configured name, since the
    // password is right this time.
    EXPECT_TRUE(m_server.Commands().contains(QStringLiteral("USER other")));

    CProfile::RemoveEntry(QStringLiteral("SETTING"), QStringLiteral("FTPUSER"));
    EXPECT_EQ(Run(), CPloverApp::FTP_DONE);
    EXPECT_EQ(ReadFile(m_local), QByteArray("x"));

    // The password typed into the profile was moved to the secret store.
    EXPECT_FALSE(CProfile::HasEntry(QStringLiteral("SETTING"), QStringLiteral("FTPPWD")));
    // The settings must be on disk before the file is read directly; otherwise the password could
    // be absent merely because it was still waiting to be written.
    ASSERT_TRUE(CProfile::Sync());
    EXPECT_FALSE(ReadFile(CProfile::FileName()).contains(kPassword.toUtf8()));
    EXPECT_EQ(CSecretStore::Read(QStringLiteral("SETTING"), QStringLiteral("FTPPWD")), kPassword);
}

// The first run gets 10 of 1000 bytes and leaves no file, so the control still counts as missing
// and the second run fetches it.
TEST_F(PhoneControlTest, FailedDownloadIsRetriedOnTheNextStart)
{
    const QByteArray data = RandomBytes(1000);
    m_server.AddFileWithDigest(kRemote, data, 10);
    EXPECT_EQ(Run(), CPloverApp::FTP_NOT_VERIFIED);
    EXPECT_FALSE(QFile::exists(m_local));

    // Registering the same path again makes the server send the whole file from now on.
    m_server.AddFileWithDigest(kRemote, data);
    EXPECT_EQ(Run(), CPloverApp::FTP_DONE);
    EXPECT_EQ(ReadFile(m_local), data);
}

} // namespace
