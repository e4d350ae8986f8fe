#pragma once
// Where the main connection goes. Values come from the environment of the run
// (CORVANTIS_DB_HOST, _PORT, _NAME, _USER, _PASSWORD) or the profile section
// "DATABASE"; a password is never kept in the profile: without one, the
// driver reads the user's password file (PGPASSFILE). The connect time-out is
// the login time-out the connection sets (2 s).
#include <QString>

struct CDbConfig {
    QString driver = QStringLiteral("PostgreSQL Unicode");
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database = QStringLiteral("corvantis_demo");
    QString user = QStringLiteral("corvantis");
    QString password;
    QString sslMode = QStringLiteral("prefer");

    static CDbConfig FromSettings();
    // The driver-connect string; WithoutPassword() is what may be shown or logged.
    QString ConnectionString() const;
    QString WithoutPassword() const;
};
