// Version check at start-up and the server's clock.
#include "core/CPloverApp.h"

#include "core/CDbStmt.h"
#include "core/CDlgUpdate.h"
#include "core/DateHelpers.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"

#include <sqlext.h>

namespace {

const char kProgram[] = "Corvantis";

} // namespace

bool CPloverApp::CheckVersion()
{
    m_eVersionState = VersionState::QueryFailed;
    int version = 0;
    SQL_TIMESTAMP_STRUCT serverTime{};
    QString upVersion, sha256, upSha256;
    CDbStmt stmt(*this);
    stmt.BindShort(&version).BindTimestamp(&serverTime).BindText(&upVersion, 80)
        .BindText(&sha256, 130).BindText(&upSha256, 130);
    if (m_hDbc == SQL_NULL_HDBC)
        return false;

    // The product's row of the version table, with the server's clock.
    QStringList diagnostics;
    const SQLRETURN rc = stmt.Run(CDbCall("ca_GetVersion ('%s')", QString::fromLatin1(kProgram)), &diagnostics);
    if (!SQL_SUCCEEDED(rc)) {
        // A lost connection is told by the start-up in plain words.
        if (!IsConnectionFailure(diagnostics) && !ConnectionDead())
            ShowDiagnosticBoxes(diagnostics.mid(0, 11), 11);
        return false;
    }
    const bool gotRow = stmt.Fetch();
    stmt.Close();
    if (!gotRow)
        version = 0;

    m_nServerVersion = version;
    m_strUpVersion = upVersion;
    m_strSha256 = sha256.trimmed();
    m_strUpSha256 = upSha256.trimmed();
    if (version == m_nVersion) {
        // The PC clock is left alone; later code asks ServerNow().
        const QDateTime server = ToOleDateTime(serverTime);
        if (server.isValid())
            m_nServerTimeOffsetMs = QDateTime::currentDateTime().msecsTo(server);
        m_eVersionState = VersionState::Equal;
        return true;
    }
    // An older version (or none) is never installed over this one.
    m_eVersionState = version > m_nVersion ? VersionState::Newer : VersionState::Older;
    return false;
}

bool CPloverApp::RunVersionCheck()
{
    if (CheckVersion())
        return true;
    switch (m_eVersionState) {
    case VersionState::Newer:
        CDlgUpdate::ShowModal(*this);
        break;
    case VersionState::Older:
        ShowMessageBox(QStringLiteral("서버에 등록된 프로그램 버전(%1)이 현재 버전(%2)보다 낮습니다.\n"
                                      "관리자에게 문의하세요.")
                           .arg(m_nServerVersion / 100.0, 0, 'f', 2)
                           .arg(m_nVersion / 100.0, 0, 'f', 2),
                       QString(), MB_OK | MB_ICONWARNING);
        break;
    default:
        // Ends as a failed connection does: the next start asks for the region again.
        DisconnectDatabase();
        CProfile::WriteProfileInt(QStringLiteral("SETTING"), QStringLiteral("SERVER"), 0);
        ShowMessageBox(QStringLiteral("서버에 접속할수 없습니다."), QString(), MB_OK | MB_ICONWARNING);
        break;
    }
    return false;
}

QDateTime CPloverApp::ServerNow() const
{
    return QDateTime::currentDateTime().addMSecs(m_nServerTimeOffsetMs);
}
