// Section "SETTING" of the profile, the installation id and the telephony
// password kept out of the profile.
#include "core/CAddressService.h"
#include "core/CDbConfig.h"
#include "core/CDlgServer.h"
#include "core/CDlgUpdate.h"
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

#include <functional>
#include <limits>
#include <vector>

namespace {

// Gives each test a profile in a temporary folder and the file backend of the secret store, so
// that neither the user's own settings nor the keyring is touched.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder is checked before this line because the profile path is built from it.
        UseProfile(QStringLiteral("profile.ini"));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
    }
    void TearDown() override
    {
        // The override and the backend are static settings that outlive the fixture; left in place
        // they would carry over into the next test, with a path whose folder is gone.
        CProfile::SetFileOverride(QString());
        CSecretStore::SetBackend(CSecretStore::Backend::Auto);
    }
    // A new name in the same folder stands for a new user: nothing stored under the earlier name
    // is visible.
    void UseProfile(const QString& name) { CProfile::SetFileOverride(m_dir.filePath(name)); }
    // Drops the cached profile and reads it again from disk, as a new start does.
    void Reopen() { CProfile::SetFileOverride(CProfile::FileName()); }
    // Reads the raw file and not CProfile's cache, so values just written need a Sync() first. A
    // file that cannot be opened comes back as an empty array.
    QByteArray ProfileBytes() const
    {
        QFile f(CProfile::FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // As a member it is destroyed after TearDown(), so the profile override is lifted before the
    // folder is deleted.
    QTemporaryDir m_dir;
};

// Ties a profile key to the member it fills and to the value expected when the key is missing. The
// tests loop over these tables, so a new setting needs one row here and one in the range table
// further down.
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
// These are read by LoadModeSettings(), the ones above by LoadSettings(). The split matters in the
// defaults test, which spoils and checks one group at a time.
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
    // The password stands outside the table because it comes from the secret store and not from a
    // plain profile key.
    app.m_strUplusPwd = QStringLiteral("stale");
    app.LoadSettings();
    for (const IntSetting& s : kIntSettings)
        EXPECT_EQ(app.*s.member, s.def) << s.key;
    for (const TextSetting& s : kTextSettings)
        EXPECT_TRUE((app.*s.member).isEmpty()) << s.key;
    EXPECT_TRUE(app.m_strUplusPwd.isEmpty());

    // Spoiled only now, just before the loader that has to reset them.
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
    // Each key alone gets a value other than its default, within its range:
    // its member takes it and every other member keeps its default, so that a
    // key read into the wrong member shows.
    std::vector<IntSetting> ints(std::begin(kIntSettings), std::end(kIntSettings));
    // Both groups are joined so that a key of one group read into a member of the other is noticed
    // too.
    ints.insert(ints.end(), std::begin(kModeSettings), std::end(kModeSettings));
    // Turns a default into another valid value: 22 becomes 30, 1 becomes 0 and 0 becomes 1.
    // COLHEIGHT is recognised by its default of 22, so another setting with that default would
    // also get 30, and a default other than 0, 1 or 22 needs a case of its own.
    const auto other = [](const IntSetting& s) { return s.def == 22 ? 30 : 1 - s.def; };
    for (const IntSetting& stored : ints) {
        SCOPED_TRACE(stored.key);
        // A file for each key keeps the value stored in the previous pass from counting as a wrong
        // member in this one.
        UseProfile(QStringLiteral("one-%1.ini").arg(QLatin1String(stored.key)));
        CProfile::WriteProfileInt("SETTING", stored.key, other(stored));
        CProfile::Sync();
        // Sync() and then Reopen() make the value travel through the file; without them the check
        // could be met from the cache.
        Reopen();
        CPloverApp app;
        app.LoadSettings();
        app.LoadModeSettings();
        // The stored setting is recognised by its address, so both loops must go by reference over
        // the same vector. With copies no row would match, and the changed member would be
        // expected at its default.
        for (const IntSetting& s : ints)
            EXPECT_EQ(app.*s.member, &s == &stored ? other(s) : s.def) << s.key;
    }

    UseProfile(QStringLiteral("texts.ini"));
    // Each text gets its own number, 값 100 to 값 104, so swapped keys show. The Korean character
    // also checks that text outside ASCII survives the file. The count restarts at 100 before the
    // comparison and must run in the same order.
    int n = 100;
    for (const TextSetting& s : kTextSettings)
        CProfile::WriteProfileString("SETTING", s.key, QStringLiteral("값 %1").arg(n++));
    CProfile::WriteProfileInt("SETTING", "AutoRefresh", 0);
    CProfile::Sync();
    Reopen();

    CPloverApp app;
    app.LoadSettings();
    app.LoadModeSettings();
    n = 100;
    for (const TextSetting& s : kTextSettings)
        EXPECT_EQ(app.*s.member, QStringLiteral("값 %1").arg(n++)) << s.key;
    EXPECT_TRUE(app.m_bAutoRefresh) << "a stored 0 must not turn automatic refresh off";
}

// Every number the program reads from the profile, with the range that makes
// sense for it: the ends are taken, a value beyond either reads as the default.
TEST_F(Settings, NumbersOutsideTheirRangeReadAsTheirDefaults)
{
    struct Reader {
        const char* section;
        const char* key;
        int def;
        int min, max;
        // Each call builds its objects anew, so a value left from the previous read cannot hide a
        // missed one.
        std::function<int()> read; // reads the profile as the program does
    };
    // Returns a function that loads both groups and hands back one member. The pointer is captured
    // by value because the inner function outlives this call.
    const auto member = [](int CPloverApp::*m) {
        return [m] {
            CPloverApp app;
            app.LoadSettings();
            app.LoadModeSettings();
            return app.*m;
        };
    };
    // Operator settings are stored under the login name, so the name must be set before
    // LoadOperatorProfile() and must equal the key "kim" used in the rows below.
    const auto operatorValue = [](int CPloverApp::*m) {
        return [m] {
            CPloverApp app;
            app.m_strLoginName = QStringLiteral("kim");
            app.LoadOperatorProfile();
            return app.*m;
        };
    };
    // Marks rows without an upper limit of their own.
    constexpr int kMax = std::numeric_limits<int>::max();
    const Reader readers[] = {
        {"SETTING", "COLHEIGHT", 22, 10, 100, member(&CPloverApp::m_nColHeight)},
        {"SETTING", "SOUND", 1, 0, 1, member(&CPloverApp::m_nSound)},
        {"SETTING", "SOUND1", 1, 0, 1, member(&CPloverApp::m_nSound1)},
        {"SETTING", "AUTOWIDTH", 0, 0, 1, member(&CPloverApp::m_nAutoWidth)},
        {"SETTING", "USEKEY", 0, 0, 1, member(&CPloverApp::m_nUseKey)},
        {"SETTING", "USEUPLUSKEY", 0, 0, 1, member(&CPloverApp::m_nUseUplusKey)},
        {"SETTING", "U_PLUSCID_TYPE", 0, 0, 2, member(&CPloverApp::m_nUplusCidType)},
        {"SETTING", "POPUPTYPE", 0, 0, 1, member(&CPloverApp::m_nPopupType)},
        {"SETTING", "ORDERMAPTYPE", 0, 0, 1, member(&CPloverApp::m_nOrderMapType)},
        {"SETTING", "USE_UPLUS_CID", 0, 0, 1, member(&CPloverApp::m_nUseUplusCid)},
        {"SETTING", "USE_WEB_CID", 0, 0, 1, member(&CPloverApp::m_nUseWebCid)},
        {"SETTING", "RIDER_STATE_TYPE", 0, 0, 1, member(&CPloverApp::m_nRiderStateType)},
        {"SETTING", "CidCheck", 0, 0, 1, member(&CPloverApp::m_nCidCheck)},
        {"SETTING", "QUICK_MODE", 0, 0, 1, member(&CPloverApp::m_nQuickMode)},
        {"SETTING", "QUICK_RIDER_INFO_MODE", 0, 0, 1, member(&CPloverApp::m_nQuickRiderInfoMode)},
        {"SETTING", "NEWCU_SAVE_MODE", 0, 0, 1, member(&CPloverApp::m_nNewCuSaveMode)},
        {"SETTING", "SERVER", 0, 0, 14, [] { return CDlgServer::StoredRegion(); }},
        {"SETTING", "ADDR_TIMEOUT_MS", 10000, 1, 120000, [] { return CAddressService::TimeoutMs(); }},
        {"SETTING", "UPDATE_PORT", 12101, 1, 65535,
         [] {
             CPloverApp app; // without the setting: the directory's port
             app.m_updateServer.nPort = 12101;
             return CDlgUpdate(app).UpdatePort();
         }},
        {"BasicCoID", "kim", -1, -1, kMax, operatorValue(&CPloverApp::m_nBasicCoID)},
        {"DefaultBaechaGroup", "kim", 0, 0, kMax, operatorValue(&CPloverApp::m_nDefaultBaechaGroup)},
        {"SetSMSBaecha", "kim", 0, 0, 1, operatorValue(&CPloverApp::m_nSetSMSBaecha)},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(std::string(r.section) + "/" + r.key);
        struct Value {
            // 64 bits wide, so that the number one past a limit can be held even at the edge of
            // int.
            qint64 stored;
            bool taken;
        };
        // For COLHEIGHT, 10 to 100, this gives 10 and 100 as taken and -500, -7 and 9 as refused;
        // the next step adds 101. For BasicCoID the lowest value is -1, so -1 is taken and -2 is
        // not.
        std::vector<Value> values = {{r.min, true}, {r.max, true}, {-500, -500 >= r.min && -500 <= r.max},
                                     {-7, -7 >= r.min}, {qint64(r.min) - 1, false}};
        // Where the limit is the largest int there is no int beyond it to try; numbers past 32
        // bits have a test of their own below.
        if (r.max < kMax)
            values.push_back({qint64(r.max) + 1, false});
        for (const Value& v : values) {
            SCOPED_TRACE(v.stored);
            UseProfile(QStringLiteral("range.ini"));
            // Written as text, so the 64-bit value reaches the file without being narrowed to int
            // first.
            CProfile::WriteProfileString(QLatin1String(r.section), QLatin1String(r.key), QString::number(v.stored));
            CProfile::Sync();
            Reopen();
            // The cast is reached for taken values alone, and those lie within int. A refused
            // value is not clamped: 101 for COLHEIGHT reads as 22, not 100.
            EXPECT_EQ(r.read(), v.taken ? int(v.stored) : r.def);
        }
        // Nothing stored: the default.
        CProfile::RemoveEntry(QLatin1String(r.section), QLatin1String(r.key));
        EXPECT_EQ(r.read(), r.def);
    }
}

TEST_F(Settings, ADatabasePortThatIsNoPortKeepsTheDefault)
{
    // The environment names the port in the tests: the profile is read without it.
    const QByteArray env = qgetenv("CORVANTIS_DB_PORT");
    // The variable has to go before the first FromSettings(), or the port it names would hide the
    // one in the profile.
    qunsetenv("CORVANTIS_DB_PORT");
    // The expected default is asked of CDbConfig itself, so a changed default needs no change
    // here.
    const int def = CDbConfig().port;
    const struct {
        const char* stored;
        int port;
    } cases[] = {{"5433", 5433}, {"1", 1}, {"65535", 65535}, {"0", def}, {"-7", def}, {"65536", def},
                 {"abc", def}, {"", def}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CProfile::WriteProfileString("DATABASE", "Port", QString::fromLatin1(c.stored));
        EXPECT_EQ(CDbConfig::FromSettings().port, c.port);
    }
    // A null array means that the variable was not set at all. Putting it back regardless would
    // leave an empty variable behind for later tests.
    if (!env.isNull())
        qputenv("CORVANTIS_DB_PORT", env);
}

TEST_F(Settings, TelephonyPasswordStaysOutOfTheProfile)
{
    // A quote, a semicolon, an equals sign, a space and Korean letters: characters that a careless
    // writer or reader of a settings file would cut or alter.
    const QString secret = QStringLiteral("pa'ss;=word 비번");
    {
        CPloverApp app;
        ASSERT_TRUE(app.SaveUplusPwd(secret));
        EXPECT_EQ(app.m_strUplusPwd, secret);
        // An ordinary setting is stored beside the password, so the profile has something to write
        // and the search below does not merely look through an empty file.
        CProfile::WriteProfileString("SETTING", "UPLUSID", "op1");
        CProfile::Sync();
    }
    EXPECT_FALSE(ProfileBytes().contains("pa'ss")) << "password written to the settings file";
    EXPECT_FALSE(CProfile::HasEntry("SETTING", "UPLUSPWD"));

    const QFileInfo secrets(CSecretStore::FallbackFileName());
    ASSERT_TRUE(secrets.exists());
    // The bits for group and others are masked out and must all be clear, which leaves the file
    // readable by its owner alone.
    EXPECT_EQ(secrets.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    // With the profile read anew and a new app, the password can come back from the secret store
    // but not from memory.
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
    // Sets up a profile that still holds the password as plain text. LoadSettings() has to use it,
    // hand it to the secret store and delete the entry, all in one load.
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
    // The profile entry is gone by now, so this second load proves that the password really
    // arrived in the store and was not just deleted.
    CPloverApp app;
    app.LoadSettings();
    EXPECT_EQ(app.m_strUplusPwd, "old-plain");
}

TEST_F(Settings, SecretsOfOneProfileAreNotSeenByAnother)
{
    CSecretStore::Write("SETTING", "UPLUSPWD", "first");
    // Section and key stay the same and only the profile changes, so the store must also tell its
    // entries apart by profile.
    UseProfile(QStringLiteral("other.ini"));
    EXPECT_TRUE(CSecretStore::Read("SETTING", "UPLUSPWD").isEmpty());
}

TEST_F(Settings, InstallationIdIsMadeOnceAndKept)
{
    // Lower-case hex in groups of 8, 4, 4, 4 and 12, which makes 36 characters with the dashes.
    // The profile holds the same id as 16 raw bytes, not as this text.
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

    // A fresh profile must get a different id, so the id may not be derived from the machine or
    // the program alone.
    UseProfile(QStringLiteral("another-user.ini"));
    CPloverApp other;
    other.LoadInstallID();
    EXPECT_TRUE(form.match(other.m_strInstallID).hasMatch());
    EXPECT_NE(other.m_strInstallID, first);
}

TEST_F(Settings, InstallationIdKeepsTheGuidByteLayout)
{
    // Bytes AB 01 02 03 become 030201ab, 04 05 become 0504 and 06 07 become 0706: the first three
    // groups are stored low byte first. The last eight bytes are printed in order. 0xAB also shows
    // that letters come out in lower case.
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
    // Half the needed length. The id must be made anew and not padded, hence the check that the
    // stored bytes no longer start with these.
    const QByteArray shortValue("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    CProfile::WriteProfileBinary("SETTING", "SysInfo", shortValue);
    CPloverApp app;
    app.LoadInstallID();
    const QByteArray stored = CProfile::GetProfileBinary("SETTING", "SysInfo");
    ASSERT_EQ(stored.size(), 16);
    EXPECT_FALSE(stored.startsWith(shortValue));
    EXPECT_EQ(app.m_strInstallID.size(), 36);
    // 04030201 is what the first four old bytes would look like in the text form, with the low
    // byte first.
    EXPECT_FALSE(app.m_strInstallID.startsWith("04030201"));

    Reopen();
    // The replacement has to be saved as well, or each start would make another id.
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
        // Looked at for valid rows alone; the zeros in the others are fillers.
        int value;
    } cases[] = {
        {"7", true, 7},
        {"1", true, 1},
        {"40", true, 40},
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
            // The file is written directly, so the text arrives just as typed and not as CProfile
            // would format it. The inner block closes the file, and so flushes it, before Reopen()
            // reads it.
            QFile f(CProfile::FileName());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // One text goes to three keys with different rules. "40" gives SERVER 40, USE_WEB_CID
            // its default 0 and COLHEIGHT 40; "1" gives 1, 1 and 22.
            f.write(QByteArray("[SETTING]\nSERVER=") + c.text + "\nUSE_WEB_CID=" + c.text + "\nCOLHEIGHT=" + c.text
                    + "\n");
        }
        Reopen();
        // GetProfileInt() checks for a 32-bit number but knows no range, so -1 passes here; the
        // ranges are applied by LoadSettings(). 99999999999 must give the default and not its
        // lower 32 bits.
        EXPECT_EQ(CProfile::GetProfileInt("SETTING", "SERVER", 0), c.valid ? c.value : 0);
        // In range for the switch and the row height only where it is a number at all.
        CPloverApp app;
        app.LoadSettings();
        EXPECT_EQ(app.m_nUseWebCid, c.valid && c.value >= 0 && c.value <= 1 ? c.value : 0);
        EXPECT_EQ(app.m_nColHeight, c.valid && c.value >= 10 && c.value <= 100 ? c.value : 22);
    }
}

TEST_F(Settings, InstallationIdThatCannotBeKeptIsToldWithTheProfilePath)
{
    CPloverApp app;
    // The return value tells whether the id was stored, not whether there is one.
    EXPECT_TRUE(app.LoadInstallID()) << "a writable profile keeps it";

    // The profile's folder is a file: nothing can be written there.
    QFile blocker(m_dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UseProfile(QStringLiteral("blocked/profile.ini"));
    // A new object, so the id cannot be left over from the successful load above.
    CPloverApp unkept;
    EXPECT_FALSE(unkept.LoadInstallID());
    EXPECT_EQ(unkept.m_strInstallID.size(), 36) << "the run still has an id";
    EXPECT_NE(unkept.m_strInstallID, app.m_strInstallID);
    // The text takes no argument and names the current profile, so it must be fetched while the
    // override still points at the blocked path. The path is compared with the platform's own
    // separators.
    const QString text = CPloverApp::InstallIdNotKeptText();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("blocked/profile.ini")))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("설치 ID"))) << qPrintable(text);
}

TEST_F(Settings, BrowserEmulationIsRecorded)
{
    CPloverApp app;
    app.WriteBrowserEmulation();
    // The value is read back from disk, and the fallback of 0 makes a missing entry differ from
    // the recorded one.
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
    // No fixture here, so the test sets the override and the backend itself and lifts the override
    // at its end.
    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath("profile.ini"));
    CSecretStore::SetBackend(CSecretStore::Backend::Auto);
    // A keyring is shared beyond this process and its temporary folder. The process id in the
    // section keeps two test runs at the same time from overwriting each other's entry.
    const QString section = QStringLiteral("TEST_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(CSecretStore::Write(section, "PWD", "s3cret-value"));
    EXPECT_EQ(CSecretStore::Read(section, "PWD"), "s3cret-value");
    CProfile::Sync();
    QFile profile(CProfile::FileName());
    // The profile may not exist, since nothing but a secret was written; then there is no file for
    // the secret to have leaked into.
    if (profile.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(profile.readAll().contains("s3cret-value"));
    }
    // The temporary folder does not take a keyring entry with it, so the entry has to be removed
    // by hand.
    EXPECT_TRUE(CSecretStore::Remove(section, "PWD"));
    EXPECT_TRUE(CSecretStore::Read(section, "PWD").isEmpty());
    CProfile::SetFileOverride(QString());
}
} // namespace
