// The per-PC settings of section "SETTING", the installation id and the
// computer name.
#include "core/CPloverApp.h"

#include "platform/CProfile.h"
#include "platform/CSecretStore.h"

#include <QDir>
#include <QSysInfo>
#include <QUuid>

namespace {
const QString kSetting = QStringLiteral("SETTING");
const QString kUplusPwd = QStringLiteral("UPLUSPWD");
// Row heights of the report grids, in pixels, that leave a line of text readable.
constexpr int kMinRowHeight = 10, kMaxRowHeight = 100;

// A number of the section; outside the range that makes sense for it, the default.
int Int(const char* key, int def, int min, int max)
{
    return CProfile::GetProfileInt(kSetting, QString::fromLatin1(key), def, min, max);
}
// A switch: 0 or 1.
int Flag(const char* key, int def) { return Int(key, def, 0, 1); }
QString Text(const char* key) { return CProfile::GetProfileString(kSetting, QString::fromLatin1(key)); }

// The 16 bytes of a GUID structure: three little-endian fields, then 8 bytes.
QByteArray GuidBytes(const QUuid& id)
{
    QByteArray b(16, '\0');
    auto put = [&b](int at, quint32 v, int size) {
        for (int i = 0; i < size; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put(0, id.data1, 4);
    put(4, id.data2, 2);
    put(6, id.data3, 2);
    for (int i = 0; i < 8; ++i)
        b[8 + i] = char(id.data4[i]);
    return b;
}

QUuid GuidFromBytes(const QByteArray& b)
{
    auto get = [&b](int at, int size) {
        quint32 v = 0;
        for (int i = 0; i < size; ++i)
            v |= quint32(quint8(b[at + i])) << (8 * i);
        return v;
    };
    const auto u = [&b](int i) { return uchar(b[i]); };
    return QUuid(get(0, 4), ushort(get(4, 2)), ushort(get(6, 2)), u(8), u(9), u(10), u(11), u(12), u(13),
                 u(14), u(15));
}
} // namespace

void CPloverApp::LoadSettings()
{
    ReadComputerName();
    m_nColHeight = Int("COLHEIGHT", 22, kMinRowHeight, kMaxRowHeight);
    m_nSound = Flag("SOUND", 1);
    m_nSound1 = Flag("SOUND1", 1);
    m_nAutoWidth = Flag("AUTOWIDTH", 0);
    m_nUseKey = Flag("USEKEY", 0);
    m_nUseUplusKey = Flag("USEUPLUSKEY", 0);
    m_strServerIP = Text("SERVERIP");
    m_strServerIP2 = Text("SERVERIP2");
    m_strKeyID0 = Text("KEYID0");
    m_strCancelNum = Text("CANCELNUM");
    m_nUplusCidType = Int("U_PLUSCID_TYPE", 0, 0, 2); // the three kinds of the telephony settings
    m_strUplusID = Text("UPLUSID");
    m_strUplusPwd = CSecretStore::ReadMovingProfile(kSetting, kUplusPwd);
    m_nPopupType = Flag("POPUPTYPE", 0);
    m_nOrderMapType = Flag("ORDERMAPTYPE", 0);
    m_nUseUplusCid = Flag("USE_UPLUS_CID", 0);
    m_nUseWebCid = Flag("USE_WEB_CID", 0);
    m_nRiderStateType = Flag("RIDER_STATE_TYPE", 0);
}

void CPloverApp::LoadModeSettings()
{
    m_nCidCheck = Flag("CidCheck", 0);
    m_nQuickMode = Flag("QUICK_MODE", 0);
    m_nQuickRiderInfoMode = Flag("QUICK_RIDER_INFO_MODE", 0);
    m_nNewCuSaveMode = Flag("NEWCU_SAVE_MODE", 0);
    m_bAutoRefresh = true;
}

bool CPloverApp::SaveUplusPwd(const QString& password)
{
    m_strUplusPwd = password;
    const bool ok = CSecretStore::Write(kSetting, kUplusPwd, password);
    if (ok && CProfile::HasEntry(kSetting, kUplusPwd))
        CProfile::RemoveEntry(kSetting, kUplusPwd);
    return ok;
}

void CPloverApp::ReadComputerName()
{
    // The host's short name, at most 15 characters and upper case, as the
    // network name of a PC is.
    QString name = QSysInfo::machineHostName();
    name = name.section(QLatin1Char('.'), 0, 0);
    m_strComputerName = name.left(15).toUpper();
}

bool CPloverApp::LoadInstallID()
{
    const QString key = QStringLiteral("SysInfo");
    QByteArray stored = CProfile::GetProfileBinary(kSetting, key);
    QUuid id;
    bool kept = true;
    if (stored.size() >= 16) {
        id = GuidFromBytes(stored.left(16));
    } else {
        // Missing or too short: a new id, kept only when the profile takes it.
        id = QUuid::createUuid();
        const bool written = CProfile::WriteProfileBinary(kSetting, key, GuidBytes(id)) && CProfile::Sync();
        stored = CProfile::GetProfileBinary(kSetting, key);
        kept = written && stored.size() >= 16;
        if (kept)
            id = GuidFromBytes(stored.left(16));
    }
    m_strInstallID = id.toString(QUuid::WithoutBraces).toLower();
    return kept;
}

QString CPloverApp::InstallIdNotKeptText()
{
    return QStringLiteral("설정 파일에 쓸 수 없어 이 PC의 설치 ID를 저장하지 못했습니다.\n\n%1\n\n"
                          "프로그램을 시작할 때마다 새 ID가 만들어져 PC 승인을 다시 받아야 합니다.\n"
                          "이 파일과 그 폴더에 쓸 수 있게 해 주세요.")
        .arg(QDir::toNativeSeparators(CProfile::FileName()));
}

void CPloverApp::WriteBrowserEmulation()
{
    // The embedded browser needs no emulation mode here; the value is kept
    // in the profile all the same. A failure is ignored.
    CProfile::WriteProfileInt(QStringLiteral("FEATURE_BROWSER_EMULATION"), QStringLiteral("Corvantis.exe"), 11000);
}
