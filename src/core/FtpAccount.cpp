/*
 * Builds the FTP login afresh on each call, from the profile and the secret store.
 */
#include "core/FtpAccount.h"

#include "platform/CProfile.h"
#include "platform/CSecretStore.h"

CFtpAccount CFtpAccount::FromSettings()
{
    const QString section = QStringLiteral("SETTING");
    return {CProfile::GetProfileString(section, QStringLiteral("FTPUSER"), QStringLiteral("ftpuser")),
            CSecretStore::ReadMovingProfile(section, QStringLiteral("FTPPWD"))};
}
