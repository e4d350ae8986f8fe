#pragma once
// The company web server's FTP account: the user in "SETTING"/"FTPUSER" of the
// profile ("ftpuser" when unset), the password "SETTING"/"FTPPWD" in the secret
// store (one still in the profile in the clear is moved there).
#include <QString>

struct CFtpAccount {
    QString user;
    QString password;

    static CFtpAccount FromSettings();
};
