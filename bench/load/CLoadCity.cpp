/*
 * Makes and reuses the database of a load run: a made-up city of offices, operators, riders,
 * customers and archived orders, all derived from running numbers so that other code can compute
 * the same ids. Prepare comes first: it connects, builds the city or keeps one of the same shape,
 * then fills m_offices and checks the logins. ResetDay then replaces the live orders, and only
 * after it does OpenOrders show the orders of the new day. All of this goes over one administrator
 * connection, m_admin, which the later steps use without testing it for null.
 */
#include "CLoadCity.h"

#include "CLoadSql.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

namespace {

// Every statement below is made of numbers the program computed; no text
// from outside goes into one.
QString Places(const std::vector<CLoadCity::Place>& places)
{
    // The number n is the index in the list, from 0, so a join on n = x % (list size) finds
    // exactly one place for any x that is not negative.
    QStringList rows;
    for (size_t i = 0; i < places.size(); ++i)
        rows << QStringLiteral("(%1, '%2', %3, %4)")
                    .arg(i)
                    .arg(QString::fromUtf8(places[i].name))
                    .arg(places[i].x)
                    .arg(places[i].y);
    return QStringLiteral("places (n, name, x, y) AS (VALUES %1)").arg(rows.join(QStringLiteral(", ")));
}

} // namespace

// The list is made once and lives to the program's end, so the reference stays valid. Its order
// matters, since the SQL picks places by index. The shape that Prepare compares does not include
// this list: after a change here an existing city keeps its old places until the layout number
// changes or the city is made fresh.
const std::vector<CLoadCity::Place>& CLoadCity::Places()
{
    static const std::vector<Place> places = {
        {"역삼동", 314200, 544300}, {"서초동", 311800, 542100}, {"논현동", 313100, 545600}, {"삼성동", 317100, 545900},
        {"청담동", 316300, 547400}, {"신사동", 312100, 547300}, {"잠실동", 321400, 545700}, {"문정동", 322900, 541400},
        {"여의도동", 303100, 548800}, {"영등포동", 302000, 547000}, {"구로동", 299200, 543600}, {"가산동", 298700, 541500},
        {"합정동", 302100, 551800}, {"망원동", 300900, 552300}, {"서교동", 303400, 552100}, {"공덕동", 305500, 550200},
        {"종로1가", 308600, 553200}, {"을지로3가", 309700, 552000}, {"명동", 309100, 551300}, {"회현동", 308300, 550800},
        {"용산동", 308900, 548100}, {"한남동", 311300, 548400}, {"성수동", 315600, 550000}, {"왕십리동", 313700, 551500},
        {"성북동", 311200, 556100}, {"수유동", 312400, 559300}, {"상계동", 317500, 559700}, {"중계동", 317900, 558000},
        {"목동", 296900, 547800}, {"신림동", 304200, 541600}, {"사당동", 307500, 541900}, {"방배동", 309300, 542800},
    };
    return places;
}

QString CLoadCity::PlaceMap(const Place& p)
{
    return QStringLiteral("서울 %1").arg(QString::fromUtf8(p.name));
}

CLoadCity::CLoadCity(const CLoadOptions& options) : m_options(options) {}

// Replaces the administrator connection; the previous one closes when the new object is assigned.
// After a failure m_admin is null, and the small queries below then answer 0 instead of using a
// dead connection.
bool CLoadCity::Connect(const QString& database, QString* error)
{
    m_admin = std::make_unique<CPrivateConnection>();
    if (!m_admin->Open(CLoadSql::Config(m_options.port, database, m_options.adminUser), CPrivateConnection::CheckOnly)) {
        *error = QStringLiteral("cannot connect to %1 on 127.0.0.1:%2 as %3 (is the cluster running? "
                                "scripts/load.sh starts it)")
                     .arg(database)
                     .arg(m_options.port)
                     .arg(m_options.adminUser);
        m_admin.reset();
        return false;
    }
    return true;
}

// The server process behind m_admin, by which the administrator's own session can be told from the
// others in the server's views.
int CLoadCity::AdminBackendPid()
{
    return m_admin ? CLoadSql::Value(m_admin->Dbc(), QStringLiteral("SELECT pg_backend_pid()"), QStringLiteral("0"),
                                     nullptr)
                         .toInt()
                   : 0;
}

// The limit of the whole cluster, not of this database: it also covers m_admin and the slots the
// server reserves for superusers.
int CLoadCity::MaxConnections()
{
    return m_admin ? CLoadSql::Value(m_admin->Dbc(), QStringLiteral("SHOW max_connections"), QStringLiteral("0"),
                                     nullptr)
                         .toInt()
                   : 0;
}

// An exact count, so the server scans the table or an index of it and the call gets slower as the
// log grows.
int CLoadCity::SendLogRows()
{
    return m_admin ? CLoadSql::Value(m_admin->Dbc(), QStringLiteral("SELECT count(*) FROM tbSendLog"),
                                     QStringLiteral("0"), nullptr)
                         .toInt()
                   : 0;
}

bool CLoadCity::Prepare(int operators, QString* error)
{
    // The work starts in the database postgres because the server cannot drop or create the
    // database a session is connected to.
    if (!Connect(QStringLiteral("postgres"), error))
        return false;
    const QString db = m_options.database;
    // The oid rather than the name goes into the shape: a template dropped and loaded again keeps
    // its name but gets a new oid, so a city copied from the old one no longer matches.
    const QString templateOid =
        CLoadSql::Value(m_admin->Dbc(),
                        QStringLiteral("SELECT oid FROM pg_database WHERE datname = '%1'").arg(m_options.templateName),
                        QString(), error);
    if (templateOid.isEmpty()) {
        *error = QStringLiteral("the template %1 is missing (scripts/db-load.sh template)").arg(m_options.templateName);
        return false;
    }
    // What the city was made with; another city or a reloaded template makes it again.
    // (layout 2: every customer and rider of an office has orders.)
    const QString shape = QStringLiteral("layout 2, template %1, offices %2, operators %3, riders %4, customers %5, archive %6 x %7")
                              .arg(templateOid)
                              .arg(m_options.offices)
                              .arg(operators)
                              .arg(m_options.riders)
                              .arg(m_options.customersPerOffice)
                              .arg(m_options.archiveDays)
                              .arg(m_options.ordersPerDay);
    const bool exists = CLoadSql::Value(m_admin->Dbc(),
                                        QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(db),
                                        QString(), nullptr)
                        == QLatin1String("1");
    bool fits = false;
    // The probe lives only inside this block, so its connection is closed before the drop below. A
    // database without load_setup, or without its shape row, does not match and is made again.
    if (exists && !m_options.fresh) {
        CPrivateConnection probe;
        if (probe.Open(CLoadSql::Config(m_options.port, db, m_options.adminUser), CPrivateConnection::CheckOnly))
            fits = CLoadSql::Value(probe.Dbc(),
                                   QStringLiteral("SELECT value FROM load_setup WHERE name = 'shape'"), QString(),
                                   nullptr)
                   == shape;
    }
    if (!fits) {
        std::fprintf(stderr, "making the city in %s (%s)...\n", qPrintable(db), qPrintable(shape));
        // The server refuses DROP DATABASE and CREATE DATABASE inside a transaction block, so they
        // are sent as separate calls, and the first failure skips the rest. FORCE ends sessions
        // still open in the old city. The copy also needs the template to have no other sessions.
        // Taking the rights from PUBLIC leaves CONNECT to the roles granted it by name, besides
        // the owner and superusers.
        if ((exists && !CLoadSql::Exec(m_admin->Dbc(), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(db), error))
            || !CLoadSql::Exec(m_admin->Dbc(),
                               QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER corvantis_owner")
                                   .arg(db, m_options.templateName),
                               error)
            || !CLoadSql::Exec(m_admin->Dbc(),
                               QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC; "
                                              "GRANT CONNECT ON DATABASE %1 TO %2")
                                   .arg(db, m_options.adminUser),
                               error))
            return false;
    }
    // Moves m_admin from postgres to the city, where everything from here on runs.
    if (!Connect(db, error))
        return false;
    // The client's role, whose members the head office logins are; a city
    // made by an older program granted it to one login only.
    if (!CLoadSql::Exec(m_admin->Dbc(),
                        QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(db, m_options.clientRole), error))
        return false;
    if (!fits) {
        if (!Build(operators, error))
            return false;
        // Written only after Build succeeded, so a city whose build broke off is not mistaken for
        // a finished one. If this insert itself fails, the run goes on and the next Prepare builds
        // the city again.
        CLoadSql::Exec(m_admin->Dbc(),
                       QStringLiteral("SET ROLE corvantis_owner; "
                                      "INSERT INTO load_setup VALUES ('shape', '%1'); RESET ROLE")
                           .arg(shape),
                       nullptr);
        // Vacuumed now rather than by autovacuum during the first run.
        Vacuum(QStringLiteral("tbOrderOld, customers, riders, rider_status, operators, companies"));
    }
    // Counted on reused cities too, so the number is that of the stored rows and not one computed
    // from the options.
    m_archiveRows = CLoadSql::Value(m_admin->Dbc(), QStringLiteral("SELECT count(*) FROM tbOrderOld"),
                                    QStringLiteral("0"), nullptr)
                        .toInt();
    // The order matters: MakeLogins walks the m_offices that LoadOffices fills.
    return LoadOffices(error) && MakeLogins(error);
}

// Head office 1003 gives corvantis_1003. MakeLogins compares this with the name the server
// returns, so the two rules must stay the same.
QString CLoadCity::LoginOf(int headOffice)
{
    return QStringLiteral("corvantis_%1").arg(headOffice);
}

// Reads at most 4096 bytes and trims white space at both ends, so the line break an editor leaves
// at the end of the file does no harm.
bool CLoadCity::LoginPassword(QString* password, QString* error) const
{
    const QString path = m_options.loginPasswordFile;
    if (path.isEmpty()) {
        *error = QStringLiteral("a head office login is missing and no password for it is given "
                                "(--login-password-file or CORVANTIS_LOGIN_PASSWORD_FILE; scripts/load.sh sets it)");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the head office logins' password file %1").arg(path);
        return false;
    }
    *password = QString::fromUtf8(f.read(4096)).trimmed();
    // After the trim a line break can only stand inside the text, which means more than one line.
    // A rejected text is cleared, so the caller is not left with it.
    if (password->size() < 12 || password->contains(QLatin1Char('\n'))) {
        password->clear();
        *error = QStringLiteral("the head office logins' password file %1 holds no password of one line "
                                "and at least 12 characters")
                     .arg(path);
        return false;
    }
    return true;
}

// Makes sure that the login of every head office in m_offices exists and can connect. It stops at
// the first one that fails; logins made before that stay in the cluster and are found as existing
// by the next run.
bool CLoadCity::MakeLogins(QString* error)
{
    QString password;
    std::set<int> done;
    for (Office& office : m_offices) {
        // Set before the duplicate test, so that offices sharing a head office all get their login
        // name while the login is checked only once.
        office.login = LoginOf(office.headOffice);
        if (!done.insert(office.headOffice).second)
            continue;
        // Logins are the cluster's: one made by an earlier run, the loader
        // or a test fixture is used as it is, its password left alone.
        const bool exists = CLoadSql::Value(m_admin->Dbc(),
                                            QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = '%1'")
                                                .arg(office.login),
                                            QString(), nullptr)
                            == QLatin1String("1");
        if (!exists) {
            // The file is read at the first missing login and the password kept for the later
            // ones. A run whose logins all exist needs no password file.
            if (password.isEmpty() && !LoginPassword(&password, error))
                return false;
            // The password goes as a parameter: never in a statement's text.
            QString made;
            const bool ran = CLoadSql::ValueWith(
                m_admin->Dbc(), QStringLiteral("SELECT corv_office_login(%1, ?, false)").arg(office.headOffice),
                {password}, &made, error);
            if (!ran || made != office.login) {
                if (ran)
                    *error = QStringLiteral("the server named the login %1").arg(made);
                // The server's message could repeat the parameter, so the password is blanked
                // before the text is passed on. It has at least 12 characters here; an empty
                // search text would match between all the letters.
                error->replace(password, QStringLiteral("(password)"));
                *error = QStringLiteral("making the login %1 of head office %2 failed: %3")
                             .arg(office.login)
                             .arg(office.headOffice)
                             .arg(*error);
                return false;
            }
            std::fprintf(stderr, "made the login %s of head office %d\n", qPrintable(office.login),
                         office.headOffice);
        }
        // One connection as the login now rather than hundreds failing later.
        CPrivateConnection probe;
        if (!probe.Open(CLoadSql::Config(m_options.port, m_options.database, office.login),
                        CPrivateConnection::CheckOnly)) {
            *error = QStringLiteral("cannot connect as %1 (head office %2) to %3 on 127.0.0.1:%4: the password "
                                    "file (PGPASSFILE) has no password that fits this login")
                         .arg(office.login)
                         .arg(office.headOffice)
                         .arg(m_options.database)
                         .arg(m_options.port);
            return false;
        }
    }
    return true;
}

// Fills the fresh copy of the template with SQL that derives each row from its running number. The
// tables are written as corvantis_owner, so load_setup belongs to that role.
bool CLoadCity::Build(int operators, QString* error)
{
    const CLoadOptions& o = m_options;
    // Offices are numbered 1 to k and their companies 1001 to 1000 + k, each its own head office.
    // Operators and riders are dealt out in turn: with 10 offices, rider 100063 belongs to company
    // 1001 + 63 % 10 = 1004 and has number 1 + 63 / 10 = 7.
    const int k = o.offices;
    // Rounded down, so that the rider computed for an order exists in its office; riders left over
    // by an uneven split get no orders. The minimum of 1 keeps the SQL from a modulo by zero.
    const int perOffice = std::max(1, o.riders / k);
    const QString places = ::Places(Places());
    // Customer c of office k has id 1000000 + k * 10000 + c and lives near place (k * 7 + c) % 32.
    // Customer 5 of office 2 is 1020005, at place 19, moved by 5 * 37 = 185 and 5 * 53 = 265. The
    // ids must stay below 2000000, so this numbering holds at most 99 offices with fewer than
    // 10000 customers each.
    const int nPlaces = int(Places().size());
    // Archive order g lies g / ordersPerDay + 1 days back, between 7:00 and 21:00: with 1000 a
    // day, order 2500 is three days old, at 18:18:20. With 10 offices and 20 riders in each, order
    // 23 goes to company 1004 and rider slot 2 * 13 % 20 = 6, which is rider 100063. The customer
    // sequence is set to 2000000, so customers added later get higher ids. A modulo sign in this
    // text needs a space before its number, or arg() takes it for a placeholder.
    const QString sql = QStringLiteral(R"SQL(
SET ROLE corvantis_owner;
CREATE TABLE load_setup (name text PRIMARY KEY, value text NOT NULL);
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel)
SELECT 1000 + k, 1000 + k, k, k, '부하퀵 ' || k, '02-555-' || lpad(k::text, 4, '0')
  FROM generate_series(1, %1) k;
INSERT INTO operators (user_id, company_id, login_id, name)
SELECT 100000 + i, 1001 + i % %1, 'load' || i, '상담' || i FROM generate_series(0, %2 - 1) i;
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile, balance, base_charge)
SELECT 100000 + j, 1001 + j % %1, 1 + j / %1, '기사' || j,
       '010-7' || lpad((j % 1000)::text, 3, '0') || '-' || lpad((j % 10000)::text, 4, '0'), 100000, 0
  FROM generate_series(0, %3 - 1) j;
UPDATE rider_status SET on_duty = true, connected = true, state = 1,
       pos_x = 297000 + (rider_id * 4817) % 25000, pos_y = 540000 + (rider_id * 7919) % 20000;
WITH %4
INSERT INTO customers (customer_id, company_id, name, tel, base_dong, address, pos_x, pos_y)
SELECT 1000000 + k * 10000 + c, 1000 + k, '고객' || k || '-' || lpad(c::text, 3, '0'),
       '010-' || lpad(k::text, 4, '0') || '-' || lpad(c::text, 4, '0'),
       p.name, p.name || ' ' || c || '번지', p.x + (c * 37) % 800, p.y + (c * 53) % 800
  FROM generate_series(1, %1) k CROSS JOIN generate_series(1, %5) c
  JOIN places p ON p.n = (k * 7 + c) % %6;
SELECT setval('customers_customer_id_seq', 2000000);
WITH %4
INSERT INTO tbOrderOld (order_id, company_id, receiver, customer_id, rider_id, rider_no, rider_company_id,
    start_name, start_place, start_phone, start_x, start_y, dest_name, dest_place, dest_x, dest_y,
    customer_phone, customer_name, pay_kind, car_kind, basic_fare, total_fare, customer_charge,
    cutoff_company_id, dt_register, dt_receive, dt_baecha, dt_run, dt_pickup, dt_complete, state)
SELECT nextval('tbOrder_order_id_seq'), cu.company_id, '상담' || (g % 97), cu.customer_id,
       100000 + (cu.company_id - 1001) + %1 * ((g / %1 * 13) % %7), 1 + (g / %1 * 13) % %7, cu.company_id,
       cu.name, cu.base_dong, cu.tel, cu.pos_x, cu.pos_y, d.name, d.name, d.x, d.y,
       cu.tel, cu.name, CASE WHEN g % 10 = 0 THEN 2 ELSE 0 END, 0,
       8000 + (g % 20) * 1000, 8000 + (g % 20) * 1000, 8000 + (g % 20) * 1000, cu.company_id - 1000,
       t.at, t.at, t.at + interval '5 minutes', t.at + interval '8 minutes', t.at + interval '15 minutes',
       t.at + interval '45 minutes', CASE WHEN g % 20 = 0 THEN 7 ELSE 6 END
  FROM generate_series(0::bigint, %8 * %9 - 1) g
 CROSS JOIN LATERAL (SELECT date_trunc('day', localtimestamp(0)) - (g / %9 + 1) * interval '1 day'
                            + interval '7 hours' + ((g * 7919) % 50400) * interval '1 second' AS at) t
  JOIN customers cu ON cu.customer_id = 1000000 + (1 + g % %1) * 10000 + 1 + (g / %1 * 31) % %5
  JOIN places d ON d.n = (g / %1 * 11) % %6;
ANALYZE;
RESET ROLE
)SQL")
                            .arg(k)
                            .arg(operators)
                            .arg(o.riders)
                            .arg(places)
                            .arg(o.customersPerOffice)
                            .arg(nPlaces)
                            .arg(perOffice)
                            .arg(o.archiveDays)
                            .arg(std::max(1, o.ordersPerDay));
    if (!CLoadSql::Transaction(m_admin->Dbc(), sql, nullptr, error)) {
        *error = QStringLiteral("making the city failed: ") + *error;
        return false;
    }
    return true;
}

// Reads the offices back from the database, for a new and a reused city alike. Ids from 2000000 up
// are left out, so customers added during a run do not get into the lists.
bool CLoadCity::LoadOffices(QString* error)
{
    QList<QStringList> rows;
    if (!CLoadSql::Rows(m_admin->Dbc(),
                        QStringLiteral("SELECT c.company_id, c.group_code, c.center_code, cu.customer_id, cu.name, "
                                       "cu.tel, cu.base_dong, cu.pos_x, cu.pos_y, c.parent_code "
                                       "FROM companies c JOIN customers cu ON cu.company_id = c.company_id "
                                       "WHERE c.company_id BETWEEN 1001 AND %1 AND cu.customer_id < 2000000 "
                                       "ORDER BY c.company_id, cu.customer_id")
                            .arg(1000 + m_options.offices),
                        &rows, error))
        return false;
    m_offices.clear();
    for (const QStringList& r : rows) {
        // The rows are sorted by company, so a changed company number starts the next office.
        // Without that order one office would be split into several.
        if (m_offices.empty() || m_offices.back().company != r[0].toInt()) {
            Office office;
            office.company = r[0].toInt();
            office.group = r[1].toInt();
            office.center = r[2].toInt();
            office.headOffice = r[9].toInt();
            m_offices.push_back(std::move(office));
        }
        m_offices.back().customers.push_back({r[3].toInt(), r[4], r[5], r[6], r[7].toInt(), r[8].toInt()});
    }
    // The join drops an office without customers, which shows here as a count that is too low.
    if (int(m_offices.size()) != m_options.offices) {
        *error = QStringLiteral("the city has %1 offices with customers, not %2 (try --fresh)")
                     .arg(m_offices.size())
                     .arg(m_options.offices);
        return false;
    }
    return true;
}

// Brings the database back to the start of a working day: sessions, logs, messages, live orders
// and added customers go, and new orders are dated back from the present moment. The archive stays
// as it is.
bool CLoadCity::ResetDay(QString* error, int* pruned)
{
    // The connections of an earlier run are gone first (ending hundreds takes a while).
    for (int i = 0; i < 120; ++i) {
        const QString left = CLoadSql::Value(m_admin->Dbc(),
                                             QStringLiteral("SELECT count(*) FROM pg_stat_activity "
                                                            "WHERE datname = current_database() "
                                                            "AND pid <> pg_backend_pid()"),
                                             QStringLiteral("0"), nullptr);
        // Checked up to 120 times with half a second between, about a minute in all; after that
        // the reset goes on even if sessions are left.
        if (left.toInt() == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const CLoadOptions& o = m_options;
    const int k = o.offices;
    // The same formula as in Build, so the orders made below point to riders of the right office.
    const int perOffice = std::max(1, o.riders / k);
    // One transaction: the triggers are off only inside it.
    const QString sql = QStringLiteral(R"SQL(
SET ROLE corvantis_owner;
DELETE FROM client_sessions;
DELETE FROM tbOrderLog;
DELETE FROM rider_messages;
ALTER TABLE tbOrder DISABLE TRIGGER USER;
DELETE FROM tbOrder;
INSERT INTO tbOrder (company_id, receiver, customer_id, rider_id, rider_no, rider_company_id,
    start_name, start_place, start_phone, start_x, start_y, dest_name, dest_place, dest_x, dest_y,
    customer_phone, customer_name, basic_fare, total_fare, customer_charge, cutoff_company_id,
    dt_register, dt_receive, dt_baecha, dt_complete, state)
SELECT cu.company_id, '상담' || (g % 97), cu.customer_id,
       CASE WHEN s.state = 2 THEN 0 ELSE 100000 + (cu.company_id - 1001) + %1 * ((g / %1 * 13) % %2) END,
       CASE WHEN s.state = 2 THEN 0 ELSE 1 + (g / %1 * 13) % %2 END,
       CASE WHEN s.state = 2 THEN 0 ELSE cu.company_id END,
       cu.name, cu.base_dong, cu.tel, cu.pos_x, cu.pos_y, cu.base_dong, cu.base_dong, cu.pos_x + 900, cu.pos_y + 700,
       cu.tel, cu.name, 12000, 12000, 12000, cu.company_id - 1000,
       t.at, t.at, CASE WHEN s.state <> 2 THEN t.at + interval '3 minutes' END,
       CASE WHEN s.state IN (6, 7) THEN t.at + interval '40 minutes' END, s.state
  FROM generate_series(0, %3 - 1) g
 CROSS JOIN LATERAL (SELECT CASE WHEN g < %4 THEN CASE WHEN g % 20 = 0 THEN 7 ELSE 6 END
                                 WHEN g % 2 = 0 THEN 2 ELSE 3 END AS state) s
 CROSS JOIN LATERAL (SELECT localtimestamp(0) - CASE WHEN g < %4 THEN (g * 7) % 18000 ELSE g % 900 END
                            * interval '1 second' AS at) t
  JOIN customers cu ON cu.customer_id = 1000000 + (1 + g % %1) * 10000 + 1 + (g / %1 * 31) % %5;
ALTER TABLE tbOrder ENABLE TRIGGER USER;
DELETE FROM customers WHERE customer_id >= 2000000;
ANALYZE tbOrder;
SELECT corv_send_log_prune();
)SQL")
                            .arg(k)
                            .arg(perOffice)
                            .arg(o.ordersPerDay / 2 + 30 * k)
                            .arg(o.ordersPerDay / 2)
                            .arg(o.customersPerOffice);
    // The first ordersPerDay / 2 orders have state 6 or 7 and lie within the last 5 hours. After
    // them come 30 open ones for each office, in state 2 or 3, from the last 15 minutes. With
    // 10000 a day and 10 offices that makes 5000 + 300; order 5000 gets state 2, no rider, and a
    // time 500 seconds ago. DISABLE TRIGGER USER leaves the foreign key checks working.
    QList<QStringList> rows;
    const bool ok = CLoadSql::Transaction(m_admin->Dbc(), sql, &rows, error);
    // SET ROLE outlasts a committed transaction, and the text above ends with the SELECT whose row
    // is wanted, so the role is put back separately.
    CLoadSql::Exec(m_admin->Dbc(), QStringLiteral("RESET ROLE"), nullptr);
    // The one value comes from corv_send_log_prune. An empty text stands for a failed transaction
    // as well as for a missing result.
    const QString removed = ok && !rows.isEmpty() ? rows.first().value(0) : QString();
    if (removed.isEmpty()) {
        *error = QStringLiteral("starting the day failed: ") + *error;
        return false;
    }
    if (pruned)
        *pruned = removed.toInt();
    // The deletes leave dead rows behind; clearing them now gives each run tables in a similar
    // state.
    Vacuum(QStringLiteral("tbOrder, tbOrderLog, tbSendLog, client_sessions, session_backends, customers, "
                          "rider_status, rider_messages"));
    return true;
}

// Takes a list of tables as it stands in SQL. The role is switched because the server skips, with
// a warning, tables that the current role may not vacuum. Errors are not reported: a failed vacuum
// does not stop the run.
void CLoadCity::Vacuum(const QString& tables)
{
    // Not in a transaction: one statement at a time.
    CLoadSql::Exec(m_admin->Dbc(), QStringLiteral("SET ROLE corvantis_owner"), nullptr);
    CLoadSql::Exec(m_admin->Dbc(), QStringLiteral("VACUUM (ANALYZE) %1").arg(tables), nullptr);
    CLoadSql::Exec(m_admin->Dbc(), QStringLiteral("RESET ROLE"), nullptr);
}

// Issues sessions for the first n operators, 100000 to 100000 + n - 1, so n must not exceed the
// number given to Prepare. Operators next to each other belong to different offices as long as
// there is more than one, which spreads even a small n.
bool CLoadCity::IssueSessions(int n, std::vector<Operator>* out, QString* error)
{
    QList<QStringList> rows;
    if (!CLoadSql::Rows(m_admin->Dbc(),
                        QStringLiteral("SET ROLE corvantis_owner; "
                                       "SELECT o.user_id, o.company_id, o.name, s.token FROM operators o "
                                       "CROSS JOIN LATERAL corv_session_issue(o.user_id) s "
                                       "WHERE o.user_id BETWEEN 100000 AND 100000 + %1 - 1 ORDER BY o.user_id")
                            .arg(n),
                        &rows, error))
        return false;
    CLoadSql::Exec(m_admin->Dbc(), QStringLiteral("RESET ROLE"), nullptr);
    // An operator that does not exist, or for whom the function returns no row, is missing from
    // the join; the count catches both.
    if (rows.size() != n) {
        *error = QStringLiteral("%1 sessions for %2 clients").arg(rows.size()).arg(n);
        return false;
    }
    out->clear();
    for (const QStringList& r : rows)
        out->push_back({r[0].toInt(), r[1].toInt(), r[2], r[3]});
    return true;
}

// Lists the orders a client can still work on, oldest id first. Right after ResetDay that is 30
// for each office; those in state 2 have rider id 0. The caller's list is replaced only when the
// query succeeds.
bool CLoadCity::OpenOrders(std::vector<OpenOrder>* out, QString* error)
{
    QList<QStringList> rows;
    if (!CLoadSql::Rows(m_admin->Dbc(),
                        QStringLiteral("SELECT order_id, company_id, state, rider_id, start_x, start_y FROM tbOrder "
                                       "WHERE state IN (2, 3) ORDER BY order_id"),
                        &rows, error))
        return false;
    out->clear();
    for (const QStringList& r : rows)
        out->push_back({r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt(), r[4].toInt(), r[5].toInt()});
    return true;
}

// Gives the riders' stored positions, ordered by id. Build spreads them by id: rider 100001 starts
// at 297000 + 4817 = 301817 and 540000 + 7919 = 547919. ResetDay does not move them back, so later
// changes to rider_status show here.
bool CLoadCity::Riders(std::vector<Rider>* out, QString* error)
{
    QList<QStringList> rows;
    if (!CLoadSql::Rows(m_admin->Dbc(),
                        QStringLiteral("SELECT s.rider_id, s.pos_x, s.pos_y FROM rider_status s "
                                       "JOIN riders r ON r.rider_id = s.rider_id "
                                       "WHERE r.rider_id BETWEEN 100000 AND 100000 + %1 - 1 ORDER BY 1")
                            .arg(m_options.riders),
                        &rows, error))
        return false;
    out->clear();
    for (const QStringList& r : rows)
        out->push_back({r[0].toInt(), r[1].toInt(), r[2].toInt()});
    return true;
}
