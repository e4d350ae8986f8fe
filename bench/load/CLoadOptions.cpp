/*
 * Turns the environment and the command line into the settings of a simulation run. Parse takes
 * the environment's values first and lays the arguments over them, so an argument wins where both
 * give a value. Numbers go through ReadInt and ReadDouble, which leave a field at its default when
 * its option is absent. The first problem ends the parse with false and a text in *message. Fields
 * read before that point keep their new values, so the object is of use only after true.
 */
#include "CLoadOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

// An absent option is a success that leaves *out alone, which is how the member initialisers act
// as defaults. Text that is not wholly a number ("12x"), an empty value and a number too large for
// int fail in toInt, and they get the same message as a value below min.
bool ReadInt(const QCommandLineParser& p, const char* name, int* out, int min, QString* message)
{
    if (!p.isSet(QString::fromLatin1(name)))
        return true;
    bool ok = false;
    const int v = p.value(QString::fromLatin1(name)).toInt(&ok);
    if (!ok || v < min) {
        *message = QStringLiteral("--%1 takes a whole number of at least %2").arg(QString::fromLatin1(name)).arg(min);
        return false;
    }
    *out = v;
    return true;
}

// Works as ReadInt does, with both bounds allowed: for --edit-share with bounds 0 and 1, the
// values 0 and 1 pass and 1.5 is refused.
bool ReadDouble(const QCommandLineParser& p, const char* name, double* out, double min, double max,
                QString* message)
{
    if (!p.isSet(QString::fromLatin1(name)))
        return true;
    bool ok = false;
    const double v = p.value(QString::fromLatin1(name)).toDouble(&ok);
    if (!ok || v < min || v > max) {
        *message = QStringLiteral("--%1 takes a number from %2 to %3").arg(QString::fromLatin1(name)).arg(min).arg(max);
        return false;
    }
    *out = v;
    return true;
}

} // namespace

bool CLoadOptions::Parse(const QStringList& args, QString* message)
{
    // The call gives 0 for an unset variable or one that is not a number, so the test for above 0
    // keeps the default port in those cases.
    if (const int p = qEnvironmentVariableIntValue("CORVANTIS_DB_PORT"); p > 0)
        port = p;
    // A variable that is set but empty counts as not set here, so the default role name stays.
    if (!qEnvironmentVariableIsEmpty("CORVANTIS_DB_ADMIN_USER"))
        adminUser = qEnvironmentVariable("CORVANTIS_DB_ADMIN_USER");
    loginPasswordFile = qEnvironmentVariable("CORVANTIS_LOGIN_PASSWORD_FILE");
    // Another host would put the simulated office on somebody's real server.
    const QString host = qEnvironmentVariable("CORVANTIS_DB_HOST", QStringLiteral("127.0.0.1"));
    if (host != QLatin1String("127.0.0.1") && host != QLatin1String("localhost")) {
        *message = QStringLiteral("the simulation runs on 127.0.0.1 only (CORVANTIS_DB_HOST is %1)").arg(host);
        return false;
    }

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulates an office day of a city against one PostgreSQL on 127.0.0.1, with the client's procedures\n"
        "and role, and reports the latency of each call and the server's CPU time. Stops by itself."));
    p.addHelpOption();
    // The numbers in brackets in these texts are for the reader of the help. The parser gets no
    // default values; the real ones are the initialisers in CLoadOptions, so a change there needs
    // the text changed too.
    auto opt = [&p](const char* name, const char* text, const char* value = "n") {
        p.addOption(QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(text), QString::fromLatin1(value)));
    };
    opt("clients", "client programs (200)");
    opt("offices", "head offices, one company group each (20)");
    opt("orders-per-day", "orders of the city in one office day (20000)");
    opt("day-hours", "length of the office day in hours (10)");
    opt("compress", "simulated seconds per wall second (1)");
    opt("seconds", "measured wall seconds of a run (60)");
    opt("warmup", "wall seconds before measuring (5)");
    opt("riders", "riders reporting their positions (2000)");
    opt("rider-interval", "seconds between two position reports of a rider (10)");
    opt("rider-threads", "connections writing the positions (4)");
    opt("searches-per-hour", "past-order searches of the city per simulated hour (200)");
    opt("edit-share", "share of orders edited once (0.3)");
    opt("idle-share", "share of clients polling every 5000 ms instead of 800 ms (0)");
    opt("archive-days", "days of finished orders in the archive (92)");
    opt("workers", "threads running the operators' actions (16)");
    opt("limit-ms", "the poll's p99 that ends the factor sweep (100)");
    opt("max-compress", "largest factor the sweep tries (256)");
    opt("port", "port of the server on 127.0.0.1 (CORVANTIS_DB_PORT)");
    opt("search-port", "send the past-order searches through the backup connection to this port (a standby)");
    opt("database", "the simulation's database (corvantis_load)", "name");
    opt("login-password-file",
        "password of the head office logins the program makes (CORVANTIS_LOGIN_PASSWORD_FILE)", "file");
    opt("seed", "random seed (1)");
    p.addOption(QCommandLineOption(QStringLiteral("sweep"),
                                   QStringLiteral("clients 50, 100, 200, 400; then the factor doubled from 1 until "
                                                  "the poll's p99 passes the limit")));
    p.addOption(QCommandLineOption(QStringLiteral("fresh"), QStringLiteral("make the database again")));
    p.addOption(QCommandLineOption(QStringLiteral("check-connection"),
                                   QStringLiteral("open and close a second connection as a check before each "
                                                  "re-read, as earlier clients did (what that connection costs)")));
    p.addOption(QCommandLineOption(QStringLiteral("no-check-connection"),
                                   QStringLiteral("re-read on the main connection alone (the default)")));
    // QCommandLineParser takes the first entry as the program's name, not as an option, so an
    // empty list is given a name first.
    QStringList argv = args;
    if (argv.isEmpty())
        argv << QStringLiteral("corvantis-load");
    // parse() returns its errors, whereas process() would print them and end the program. That
    // leaves the choice to the caller, but also means that --help has to be handled by hand below.
    if (!p.parse(argv)) {
        *message = p.errorText() + QLatin1Char('\n') + p.helpText();
        return false;
    }
    // A request for help returns false as an error does, with the usage as the message, so that no
    // run starts.
    if (p.isSet(QStringLiteral("help"))) {
        *message = p.helpText();
        return false;
    }
    // ReadInt writes to an int while the seed is unsigned, so the value passes through a copy. The
    // lower bound of 0 keeps the cast back from changing it.
    int seedValue = int(seed);
    // The && chain stops at the first option that fails, so *message holds the reason for that one
    // and the options after it are not read.
    const bool ok = ReadInt(p, "clients", &clients, 1, message) && ReadInt(p, "offices", &offices, 1, message)
                    && ReadInt(p, "orders-per-day", &ordersPerDay, 0, message)
                    && ReadDouble(p, "day-hours", &dayHours, 1, 24, message)
                    && ReadDouble(p, "compress", &compress, 0.01, 100000, message)
                    && ReadInt(p, "seconds", &seconds, 1, message) && ReadInt(p, "warmup", &warmupSeconds, 0, message)
                    && ReadInt(p, "riders", &riders, 0, message)
                    && ReadInt(p, "rider-interval", &riderIntervalSeconds, 1, message)
                    && ReadInt(p, "rider-threads", &riderThreads, 1, message)
                    && ReadDouble(p, "searches-per-hour", &searchesPerHour, 0, 1e6, message)
                    && ReadDouble(p, "edit-share", &editShare, 0, 1, message)
                    && ReadDouble(p, "idle-share", &idleShare, 0, 1, message)
                    && ReadInt(p, "archive-days", &archiveDays, 0, message)
                    && ReadInt(p, "workers", &workers, 1, message)
                    && ReadDouble(p, "limit-ms", &sweepLimitMs, 1, 1e6, message)
                    && ReadDouble(p, "max-compress", &maxCompress, 1, 100000, message)
                    && ReadInt(p, "port", &port, 1, message) && ReadInt(p, "search-port", &searchPort, 0, message)
                    && ReadInt(p, "seed", &seedValue, 0, message);
    if (!ok)
        return false;
    seed = unsigned(seedValue);
    sweep = p.isSet(QStringLiteral("sweep"));
    fresh = p.isSet(QStringLiteral("fresh"));
    // With both switches given, --no-check-connection wins, whatever their order on the command
    // line.
    checkConnection = p.isSet(QStringLiteral("check-connection")) && !p.isSet(QStringLiteral("no-check-connection"));
    if (p.isSet(QStringLiteral("login-password-file")))
        loginPasswordFile = p.value(QStringLiteral("login-password-file"));
    if (p.isSet(QStringLiteral("database"))) {
        // The name has to start with a small letter or an underscore and may have 63 characters in
        // all, PostgreSQL's usual limit for a name. So "load_2" passes, while "Load-2" fails on
        // the capital and the hyphen.
        database = p.value(QStringLiteral("database"));
        // Used in statements of the set-up: a plain name only.
        static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
        if (!plain.match(database).hasMatch()) {
            *message = QStringLiteral("--database takes a plain lower-case name");
            return false;
        }
    }
    // ReadInt knows lower bounds only, so the upper ones are tested here: --clients 40000 gets
    // through the chain above and is refused at this point.
    if (clients > 32767 || offices > 999) {
        *message = QStringLiteral("at most 32767 clients and 999 offices");
        return false;
    }
    return true;
}
