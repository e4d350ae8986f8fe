#pragma once
// The CPU time of a PostgreSQL cluster on this machine, from /proc: the
// postmaster's own time, the time of its children that are running and of
// those it has already waited for (backends that ended: short connections).
// The difference of two readings is what the cluster used in between; the
// load of other programs on the machine does not count in it. A reading is
// split by what the processes do: backends named by the caller (by process
// id), other connections, ended connections, autovacuum, the rest.
#include <QString>

#include <map>

class CServerCpu {
public:
    using Split = std::map<QString, double>; // seconds by group

    // Finds the postmaster as the parent of a backend of the cluster (the
    // process id of a connection of this program). False with the reason.
    bool Attach(int backendPid, QString* error);
    // CPU seconds the cluster has used so far, split; `groups` names the
    // group of a backend by its process id.
    Split Read(const std::map<int, QString>& groups) const;
    static double Total(const Split& s);
    // Processes of the cluster now (postmaster and children).
    int Processes() const;

    static const QString kEnded, kAutovacuum, kOtherConnections, kBackground;

private:
    int m_postmaster = 0;
};
