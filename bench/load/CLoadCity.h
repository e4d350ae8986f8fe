#pragma once
// The simulated city in a database of its own, cloned from the test
// template: head offices (one company group each) with their operators,
// customers and riders, and an archive of finished orders. Made once and
// kept while it fits the options and the template; every run starts the
// day again (ResetDay). All of this runs as the administration role, as the
// owner: the clients and the riders' side only call functions. Each head
// office's clients log in with that office's own login (corvantis_<code>),
// made here through the administration role when it is missing.
#include "CLoadOptions.h"
#include "document/CPrivateConnection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CLoadCity {
public:
    struct Customer {
        int id = 0;
        QString name, phone, place;
        int x = 0, y = 0;
    };
    struct Office {
        int company = 0, group = 0, center = 0;
        int headOffice = 0;
        QString login; // the head office's login role, which its clients connect as
        std::vector<Customer> customers;
    };
    struct Operator {
        int user = 0, company = 0;
        QString name;
        QString token;
    };
    struct OpenOrder {
        int order = 0, company = 0, state = 0, rider = 0, x = 0, y = 0;
    };
    struct Place {
        const char* name;
        int x, y;
    };

    explicit CLoadCity(const CLoadOptions& options);

    // Makes the database, or keeps the one made for the same city from the
    // same template. False with the reason.
    bool Prepare(int operators, QString* error);
    // Today as at mid-day: half of the day's orders finished, some taken and
    // some dispatched in each office; no sessions; the send log as the
    // owner's job leaves it (corv_send_log_prune). `pruned` gets the rows
    // that job removed.
    bool ResetDay(QString* error, int* pruned = nullptr);
    // New sessions (what an accepted login hands out) for the first n
    // operators, in order.
    bool IssueSessions(int n, std::vector<Operator>* out, QString* error);
    bool OpenOrders(std::vector<OpenOrder>* out, QString* error);
    // Riders with their company and position.
    struct Rider {
        int id = 0, x = 0, y = 0;
    };
    bool Riders(std::vector<Rider>* out, QString* error);
    int SendLogRows();
    int ArchiveRows() const { return m_archiveRows; }

    const std::vector<Office>& Offices() const { return m_offices; }
    const CLoadOptions& Options() const { return m_options; }
    // The process id of the administration connection's backend.
    int AdminBackendPid();
    int MaxConnections();
    // Where orders start and end: places of the city on the map grid.
    static const std::vector<Place>& Places();
    static QString PlaceMap(const Place& p);
    // The login role of a head office.
    static QString LoginOf(int headOffice);

private:
    bool Build(int operators, QString* error);
    bool LoadOffices(QString* error);
    bool MakeLogins(QString* error);
    bool LoginPassword(QString* password, QString* error) const;
    bool Connect(const QString& database, QString* error);
    void Vacuum(const QString& tables);

    const CLoadOptions& m_options;
    std::unique_ptr<CPrivateConnection> m_admin;
    std::vector<Office> m_offices;
    int m_archiveRows = 0;
};
