// Section "SETTING" of the profile, the installation id and the telephony
// password kept out of the profile.
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/CSecretStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <limits>

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        UseProfile(QStringLiteral("profile.ini"));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
    }
    void TearDown() override
    {
        CProfile::SetFileOverride(QString());
        CSecretStore::SetBackend(CSecretStore::Backend::Auto);
    }
    void UseProfile(const QString& name) { CProfile::SetFileOverride(m_dir.filePath(name)); }
    // Drops the cached profile and reads it again from disk, as a new start does.
    void Reopen() { CProfile::SetFileOverride(CProfile::FileName()); }
    QByteArray ProfileBytes() const
    {
        QFile f(CProfile::FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

struct IntSetting {
    const char* key;
    int CPloverApp::*member;
    int def;
};
const IntSetting kIntSettings[] = {
    {"COLHEIGHT", &CPloverApp::m_nColHeight, 22},
    {"SOUND", &CPloverApp::m_nSound, 1},
    {"SOUND1", &CPloverApp::m_nSound1, 1},
    {"AUTOWIDTH", &CPloverApp::m_nAutoWidth, 0},
    {"USEKEY", &CPloverApp::m_nUseKey, 0},
    {"USEUPLUSKEY", &CPloverApp::m_nUseUplusKey, 0},
    {"U_PLUSCID_TYPE", &CPloverApp::m_nUplusCidType, 0},
    {"POPUPTYPE", &CPloverApp::m_nPopupType, 0},
    {"ORDERMAPTYPE", &CPloverApp::m_nOrderMapType, 0},
    {"USE_UPLUS_CID", &CPloverApp::m_nUseUplusCid, 0},
    {"USE_WEB_CID", &CPloverApp::m_nUseWebCid, 0},
    {"RIDER_STATE_TYPE", &CPloverApp::m_nRiderStateType, 0},
};
const IntSetting kModeSettings[] = {
    {"CidCheck", &CPloverApp::m_nCidCheck, 0},
    {"QUICK_MODE", &CPloverApp::m_nQuickMode, 0},
    {"QUICK_RIDER_INFO_MODE", &CPloverApp::m_nQuickRiderInfoMode, 0},
    {"NEWCU_SAVE_MODE", &CPloverApp::m_nNewCuSaveMode, 0},
};
struct TextSetting {
    const char* key;
    QString CPloverApp::*member;
};
const TextSetting kTextSettings[] = {
    {"SERVERIP", &CPloverApp::m_strServerIP},
    {"SERVERIP2", &CPloverApp::m_strServerIP2},
    {"KEYID0", &CPloverApp::m_strKeyID0},
    {"CANCELNUM", &CPloverApp::m_strCancelNum},
    {"UPLUSID", &CPloverApp::m_strUplusID},
};

TEST_F(Settings, EmptyProfileGivesTheDefaults)
{
    CPloverApp app;
    // Members that do not hold their defaults before loading show a missed key.
    for (const IntSetting& s : kIntSettings)
        app.*s.member = -77;
    for (const TextSetting& s : kTextSettings)
        app.*s.member = QStringLiteral("stale");
    app.m_strUplusPwd = QStringLiteral("stale");
    app.LoadSettings();
    for (const IntSetting& s : kIntSettings)
        EXPECT_EQ(app.*s.member, s.def) << s.key;
    for (const TextSetting& s : kTextSettings)
        EXPECT_TRUE((app.*s.member).isEmpty()) << s.key;
    EXPECT_TRUE(app.m_strUplusPwd.isEmpty());

    for (const IntSetting& s : kModeSettings)
        app.*s.member = -77;
    app.LoadModeSettings();
    for (const IntSetting& s : kModeSettings)
        EXPECT_EQ(app.*s.member, s.def) << s.key;
    EXPECT_TRUE(app.m_bAutoRefresh);

    EXPECT_FALSE(app.m_strComputerName.isEmpty());
    EXPECT_LE(app.m_strComputerName.size(), 15);
    EXPECT_EQ(app.m_strComputerName, app.m_strComputerName.toUpper());
}

TEST_F(Settings, StoredValuesReachTheirOwnMembers)
{
    // Each key gets a value of its own, so that a key read into the wrong
    // member shows.
    int n = 100;
    for (const IntSetting& s : kIntSettings)
        CProfile::WriteProfileInt("SETTING", s.key, n++);
    for (const IntSetting& s : kModeSettings)
        CProfile::WriteProfileInt("SETTING", s.key, n++);
    for (const TextSetting& s : kTextSettings)
        CProfile::WriteProfileString("SETTING", s.key, QStringLiteral("값 %1").arg(n++));
    CProfile::WriteProfileInt("SETTING", "AutoRefresh", 0);
    CProfile::Sync();
    Reopen();

    CPloverApp app;
    app.LoadSettings();
    app.LoadModeSettings();
    n = 100;
    for (const IntSetting& s : kIntSettings)
        EXPECT_EQ(app.*s.member, n++) << s.key;
    for (const IntSetting& s : kModeSettings)
        EXPECT_EQ(app.*s.member, n++) << s.key;
    for (const TextSetting& s : kTextSettings)
        EXPECT_EQ(app.*s.member, QStringLiteral("값 %1").arg(n++)) << s.key;
    EXPECT_TRUE(app.m_bAutoRefresh) << "a stored 0 must not turn automatic refresh off";
}

TEST_F(Settings, TelephonyPasswordStaysOutOfTheProfile)
{
    const QString secret = QStringLiteral("pa'ss;=word 비번");
    {
        CPloverApp app;
        ASSERT_TRUE(app.SaveUplusPwd(secret));
        EXPECT_EQ(app.m_strUplusPwd, secret);
        CProfile::WriteProfileString("SETTING", "UPLUSID", "op1");
        CProfile::Sync();
    }
    EXPECT_FALSE(ProfileBytes().contains("pa'ss")) << "password written to the settings file";
    EXPECT_FALSE(CProfile::HasEntry("SETTING", "UPLUSPWD"));

    const QFileInfo secrets(CSecretStore::FallbackFileName());
    ASSERT_TRUE(secrets.exists());
    EXPECT_EQ(secrets.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    Reopen();
    CPloverApp app;
    app.LoadSettings();
    EXPECT_EQ(app.m_strUplusPwd, secret);
    EXPECT_EQ(app.m_strUplusID, "op1");

    // Clearing the password removes it.
    ASSERT_TRUE(app.SaveUplusPwd(QString()));
    app.LoadSettings();
    EXPECT_TRUE(app.m_strUplusPwd.isEmpty());
}

TEST_F(Settings, PasswordLeftInTheProfileMovesToTheSecretStore)
{
    CProfile::WriteProfileString("SETTING", "UPLUSPWD", "old-plain");
    CProfile::Sync();
    {
        CPloverApp app;
        app.LoadSettings();
        EXPECT_EQ(app.m_strUplusPwd, "old-plain");
    }
    Reopen();
    EXPECT_FALSE(CProfile::HasEntry("SETTING", "UPLUSPWD"));
    EXPECT_FALSE(ProfileBytes().contains("old-plain"));
    CPloverApp app;
    app.LoadSettings();
    EXPECT_EQ(app.m_strUplusPwd, "old-plain");
}

TEST_F(Settings, SecretsOfOneProfileAreNotSeenByAnother)
{
    CSecretStore::Write("SETTING", "UPLUSPWD", "first");
    UseProfile(QStringLiteral("other.ini"));
    EXPECT_TRUE(CSecretStore::Read("SETTING", "UPLUSPWD").isEmpty());
}

TEST_F(Settings, InstallationIdIsMadeOnceAndKept)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    QString first;
    {
        CPloverApp app;
        app.LoadInstallID();
        first = app.m_strInstallID;
    }
    EXPECT_TRUE(form.match(first).hasMatch()) << qPrintable(first);
    EXPECT_EQ(CProfile::GetProfileBinary("SETTING", "SysInfo").size(), 16);

    Reopen(); // next start, same user
    CPloverApp again;
    again.LoadInstallID();
    EXPECT_EQ(again.m_strInstallID, first);

    UseProfile(QStringLiteral("another-user.ini"));
    CPloverApp other;
    other.LoadInstallID();
    EXPECT_TRUE(form.match(other.m_strInstallID).hasMatch());
    EXPECT_NE(other.m_strInstallID, first);
}

TEST_F(Settings, InstallationIdKeepsTheGuidByteLayout)
{
    QByteArray raw;
    for (int i = 0; i < 16; ++i)
        raw.append(char(i == 0 ? 0xAB : i));
    raw.append("extra"); // bytes after the 16th are not part of the id
    CProfile::WriteProfileBinary("SETTING", "SysInfo", raw);
    CPloverApp app;
    app.LoadInstallID();
    EXPECT_EQ(app.m_strInstallID, "030201ab-0504-0706-0809-0a0b0c0d0e0f");
    EXPECT_EQ(CProfile::GetProfileBinary("SETTING", "SysInfo"), raw) << "a valid id must not be rewritten";
}

TEST_F(Settings, ShortInstallationIdIsReplaced)
{
    const QByteArray shortValue("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    CProfile::WriteProfileBinary("SETTING", "SysInfo", shortValue);
    CPloverApp app;
    app.LoadInstallID();
    const QByteArray stored = CProfile::GetProfileBinary("SETTING", "SysInfo");
    ASSERT_EQ(stored.size(), 16);
    EXPECT_FALSE(stored.startsWith(shortValue));
    EXPECT_EQ(app.m_strInstallID.size(), 36);
    EXPECT_FALSE(app.m_strInstallID.startsWith("04030201"));

    Reopen();
    CPloverApp again;
    again.LoadInstallID();
    EXPECT_EQ(again.m_strInstallID, app.m_strInstallID);
}

TEST_F(Settings, NumbersOutsideTheThirtyTwoBitRangeGiveTheDefault)
{
    // Values as an operator or another program may leave them in the file.
    struct Case {
        const char* text;
        bool valid;
        int value;
    } cases[] = {
        {"7", true, 7},
        {"-1", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"4294967296", false, 0},
        {"99999999999", false, 0},
        {"99999999999999999999999", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"12abc", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            QFile f(CProfile::FileName());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("[SETTING]\nSERVER=") + c.text + "\nUSE_WEB_CID=" + c.text + "\nCOLHEIGHT=" + c.text
                    + "\n");
        }
        Reopen();
        EXPECT_EQ(CProfile::GetProfileInt("SETTING", "SERVER", 0), c.valid ? c.value : 0);
        CPloverApp app;
        app.LoadSettings();
        EXPECT_EQ(app.m_nUseWebCid, c.valid ? c.value : 0);
        EXPECT_EQ(app.m_nColHeight, c.valid ? c.value : 22);
    }
}

TEST_F(Settings, InstallationIdThatCannotBeKeptIsToldWithTheProfilePath)
{
    CPloverApp app;
    EXPECT_TRUE(app.LoadInstallID()) << "a writable profile keeps it";

    // The profile's folder is a file: nothing can be written there.
    QFile blocker(m_dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UseProfile(QStringLiteral("blocked/profile.ini"));
    CPloverApp unkept;
    EXPECT_FALSE(unkept.LoadInstallID());
    EXPECT_EQ(unkept.m_strInstallID.size(), 36) << "the run still has an id";
    EXPECT_NE(unkept.m_strInstallID, app.m_strInstallID);
    const QString text = CPloverApp::InstallIdNotKeptText();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("blocked/profile.ini")))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("설치 ID"))) << qPrintable(text);
}

TEST_F(Settings, BrowserEmulationIsRecorded)
{
    CPloverApp app;
    app.WriteBrowserEmulation();
    CProfile::Sync();
    Reopen();
    EXPECT_EQ(CProfile::GetProfileInt("FEATURE_BROWSER_EMULATION", "Corvantis.exe", 0), 11000);
}

} // namespace

namespace {
// The store as the program uses it: the keyring when one answers, the private
// file otherwise; in both cases the secret never reaches the profile.
TEST(SecretStore, DefaultBackendKeepsSecretsOutOfTheProfile)
{
    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath("profile.ini"));
    CSecretStore::SetBackend(CSecretStore::Backend::Auto);
    const QString section = QStringLiteral("TEST_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(CSecretStore::Write(section, "PWD", "s3cret-value"));
    EXPECT_EQ(CSecretStore::Read(section, "PWD"), "s3cret-value");
    CProfile::Sync();
    QFile profile(CProfile::FileName());
    if (profile.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(profile.readAll().contains("s3cret-value"));
    }
    EXPECT_TRUE(CSecretStore::Remove(section, "PWD"));
    EXPECT_TRUE(CSecretStore::Read(section, "PWD").isEmpty());
    CProfile::SetFileOverride(QString());
}
} // namespace
