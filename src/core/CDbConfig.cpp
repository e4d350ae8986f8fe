/*
 * Gathers the connection settings, builds the ODBC driver-connect string from them and ties a
 * fresh connection to the operator's session. A setting is taken from the environment first, then
 * from the profile, then from the built-in default; the password comes from the environment alone.
 * ResumeSession needs a connection that is already open.
 */
#include "core/CDbConfig.h"

#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"

#include <sqlext.h>

namespace {
QString Setting(const char* env, const QString& key, const QString& fallback)
{
    // A variable that is set but empty counts as not set, so it cannot blank out a profile value.
    const QString v = qEnvironmentVariable(env);
    if (!v.isEmpty())
        return v;
    return CProfile::GetProfileString(QStringLiteral("DATABASE"), key, fallback);
}

// Braces protect values that hold ';' or '='; a '}' inside is written twice.
QString Braced(const QString& v)
{
    // For example, a}b;c becomes {a}}b;c}.
    QString e = v;
    e.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + e + QLatin1Char('}');
}
// Plain values may not carry the string's separators: such a setting is
// dropped rather than let it add keywords of its own.
QString Plain(const QString& v)
{
    for (const QChar c : v)
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('='))
            return QString();
    return v;
}
} // namespace

CDbConfig CDbConfig::FromSettings()
{
    CDbConfig c;
    c.host = Setting("CORVANTIS_DB_HOST", QStringLiteral("Server"), c.host);
    // A port that is not one keeps the default.
    bool portOk = false;
    const int port =
        Setting("CORVANTIS_DB_PORT", QStringLiteral("Port"), QString::number(c.port)).trimmed().toInt(&portOk);
    // "70000" and "abc" both leave 5432 in place.
    if (portOk && port >= 1 && port <= 65535)
        c.port = port;
    c.database = Setting("CORVANTIS_DB_NAME", QStringLiteral("Database"), c.database);
    c.user = Setting("CORVANTIS_DB_USER", QStringLiteral("Uid"), c.user);
    c.sslMode = Setting("CORVANTIS_DB_SSLMODE", QStringLiteral("SSLMode"), c.sslMode);
    c.password = qEnvironmentVariable("CORVANTIS_DB_PASSWORD");
    return c;
}

int CDbConfig::LoginTimeout()
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue("CORVANTIS_DB_LOGIN_TIMEOUT", &ok);
    return ok && v >= 1 && v <= 60 ? v : 2;
}

QString CDbConfig::WithoutPassword() const
{
    // The values go in by one arg() call, which replaces all markers in a single pass: a "%2"
    // inside a value stays as it is.
    return QStringLiteral("Driver=%1;Server=%2;Port=%3;Database=%4;Uid=%5;SSLMode=%6;")
        .arg(Braced(driver), Plain(host), QString::number(port), Plain(database), Plain(user),
             Plain(sslMode));
}

QString CDbConfig::ConnectionString() const
{
    QString s = WithoutPassword();
    if (!password.isEmpty())
        s += QStringLiteral("Pwd=%1;").arg(Braced(password));
    return s;
}

int CDbConfig::ResumeSession(SQLHDBC dbc, QStringList* diagnostics) const
{
    if (sessionToken.isEmpty())
        return SESSION_REFUSED;
    if (dbc == SQL_NULL_HDBC)
        return SESSION_FAILED;
    int result = 0; // a NULL answer stays 0: refused
    CDbStmt st(dbc);
    st.BindInt(&result);
    QStringList records;
    SQLRETURN rc = st.Run(CDbCall("ca_SessionResume ('%s')", sessionToken), &records);
    const bool fetched = SQL_SUCCEEDED(rc) && st.Fetch();
    // Run fills the records only when the call itself fails. When the fetch fails they must be
    // read from the handle here, before Close() can clear them.
    if (SQL_SUCCEEDED(rc) && !fetched)
        records = CPloverApp::Diagnostics(SQL_HANDLE_STMT, st.Handle(), 4);
    st.Close();
    if (!fetched) {
        if (diagnostics)
            *diagnostics = records.mid(0, 4);
        return SESSION_FAILED;
    }
    return result == 1 ? SESSION_BOUND : SESSION_REFUSED;
}
