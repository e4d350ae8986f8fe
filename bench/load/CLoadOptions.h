#pragma once
// What the office-day simulation does, from its command line. Rates are of
// the simulated day; the compression factor runs that day faster than the
// clock. The clients' polling and the riders' terminals keep their own
// clock (800 ms / 5000 ms and 10 s).
#include <QString>
#include <QStringList>

struct CLoadOptions {
    int clients = 200;              // client programs, each with its own bound session
    int offices = 20;               // head offices of the city, one company group each
    int ordersPerDay = 20000;       // the whole city's orders of one office day
    double dayHours = 10.0;         // length of that day
    double compress = 1.0;          // simulated seconds per wall second
    int seconds = 60;               // measured wall time of one run
    int warmupSeconds = 5;          // before measuring
    int riders = 2000;
    int riderIntervalSeconds = 10;  // one position report per rider
    int riderThreads = 4;           // connections that write the positions
    double searchesPerHour = 200;   // past-order searches of the city per simulated hour
    double editShare = 0.3;         // share of orders edited once after they were taken
    double idleShare = 0.0;         // share of clients polling at the idle interval
    int archiveDays = 92;           // days of finished orders in the archive
    int customersPerOffice = 300;
    int workers = 16;               // threads that run the operators' actions
    bool sweep = false;             // clients 50..400, then the factor until the poll's p99 passes the limit
    double sweepLimitMs = 100;
    double maxCompress = 256;
    int port = 54329;
    int searchPort = 0;             // the past-order searches' backup server (a standby); 0: the main connection
    QString database = QStringLiteral("corvantis_load");
    QString templateName = QStringLiteral("corvantis_template");
    // The client's role: it may connect to the city's database; each head
    // office's clients log in as that office's login (CLoadCity::Office).
    QString clientRole = QStringLiteral("corvantis");
    QString adminUser = QStringLiteral("corvantis_admin");
    // The password the head office logins get when the program makes them:
    // the one the password file (PGPASSFILE) gives logins without a line of
    // their own. Read when a login is missing, never shown.
    QString loginPasswordFile;
    bool fresh = false;             // make the database again even when it fits
    bool checkConnection = false;   // a check connection before each re-read, as earlier clients made it
    unsigned seed = 1;

    // Defaults from the environment the scripts set (CORVANTIS_DB_PORT,
    // CORVANTIS_DB_ADMIN_USER, CORVANTIS_LOGIN_PASSWORD_FILE), then the
    // arguments. False with the reason (or the usage) in *message.
    bool Parse(const QStringList& args, QString* message);

    // Orders per wall second, searches per wall second.
    double OrderRate() const { return ordersPerDay / (dayHours * 3600.0) * compress; }
    double SearchRate() const { return searchesPerHour / 3600.0 * compress; }
    // Connections a run of n clients holds at most: the main, the send-log
    // and (--check-connection) the re-read's check connection of each
    // client, the riders' and the set-up's.
    int ConnectionsNeeded(int n) const { return (checkConnection ? 3 : 2) * n + riderThreads + 8; }
};
