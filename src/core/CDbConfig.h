#pragma once
// Where the main connection goes. Values come from the environment of the run
// (CORVANTIS_DB_HOST, _PORT, _NAME, _USER, _PASSWORD) or the profile section
// "DATABASE"; a password is never kept in the profile: without one, the
// driver reads the user's password file (PGPASSFILE). The connect time-out is
// the login time-out every connection sets: LoginTimeout().
//
// The session token is what an accepted login handed out: every connection
// made with these settings after the login binds itself to the operator's
// session with it (ResumeSession), the worker connections too. It lives in
// memory only: never in the profile, the environment, the connection string
// or a log.
#include <QString>
#include <QStringList>
#include <sql.h>

struct CDbConfig {
    QString driver = QStringLiteral("PostgreSQL Unicode");
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database = QStringLiteral("corvantis_demo");
    QString user = QStringLiteral("corvantis");
    QString password;
    QString sslMode = QStringLiteral("prefer");
    QString sessionToken;

    static CDbConfig FromSettings();
    // Seconds a connection waits for the server: 2, or CORVANTIS_DB_LOGIN_TIMEOUT
    // (1 to 60) where a loaded machine answers slowly.
    static int LoginTimeout();
    // The driver-connect string; WithoutPassword() is what may be shown or logged.
    QString ConnectionString() const;
    QString WithoutPassword() const;

    // Results of ResumeSession.
    enum : int { SESSION_FAILED = -1, SESSION_REFUSED = 0, SESSION_BOUND = 1 };
    // Binds a new connection to the session of sessionToken ("ca_SessionResume"):
    // SESSION_BOUND; SESSION_REFUSED when the server no longer takes the token
    // (expired, ended, altered); SESSION_FAILED when the call did not run (its
    // diagnostic records in `diagnostics`). Refused without a token.
    int ResumeSession(SQLHDBC dbc, QStringList* diagnostics = nullptr) const;
};
