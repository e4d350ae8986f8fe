/*
 * Adds up the CPU time of a PostgreSQL cluster by reading /proc for the postmaster and its direct
 * children. Attach must succeed first, since it stores the postmaster's process id that the later
 * readings compare each parent id with. Nothing is cached between readings: each one lists the
 * processes afresh, and a process that has gone by then is left out.
 */
#include "CServerCpu.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <unistd.h>

const QString CServerCpu::kEnded = QStringLiteral("ended connections");
const QString CServerCpu::kAutovacuum = QStringLiteral("autovacuum");
const QString CServerCpu::kOtherConnections = QStringLiteral("other connections");
const QString CServerCpu::kBackground = QStringLiteral("postmaster and background");

namespace {

// Fields of /proc/<pid>/stat after the command name: [0] state, [1] ppid,
// [11] utime, [12] stime, [13] cutime, [14] cstime (clock ticks).
QList<QByteArray> StatFields(int pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = f.readAll();
    const int close = line.lastIndexOf(')'); // the name may hold spaces
    if (close < 0)
        return {};
    // Skips the bracket and the space after it, so for "42 (a b) S 7 ..." field [0] is S and [1]
    // is the parent 7.
    return line.mid(close + 2).split(' ');
}

QByteArray CommandLine(int pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<int> Pids()
{
    QList<int> pids;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const int pid = name.toInt(&isPid);
        if (isPid)
            pids << pid;
    }
    return pids;
}

} // namespace

bool CServerCpu::Attach(int backendPid, QString* error)
{
    const QList<QByteArray> f = StatFields(backendPid);
    // Fifteen fields reach index 14, the last one Read uses; an unreadable file gives an empty
    // list and fails here too.
    if (f.size() < 15) {
        *error = QStringLiteral("cannot read /proc/%1/stat: the server must run on this machine").arg(backendPid);
        return false;
    }
    m_postmaster = f[1].toInt();
    if (StatFields(m_postmaster).size() < 15) {
        *error = QStringLiteral("cannot read the postmaster's /proc/%1/stat").arg(m_postmaster);
        return false;
    }
    return true;
}

CServerCpu::Split CServerCpu::Read(const std::map<int, QString>& groups) const
{
    const double tick = double(sysconf(_SC_CLK_TCK));
    Split split;
    const QList<QByteArray> pm = StatFields(m_postmaster);
    if (pm.size() < 15)
        return split;
    split[kBackground] += double(pm[11].toLongLong() + pm[12].toLongLong()) / tick;
    // The kernel adds a child's time here once the postmaster has waited for it, so a backend that
    // ends moves from its own group to this one and the total keeps its time.
    split[kEnded] += double(pm[13].toLongLong() + pm[14].toLongLong()) / tick;
    for (int pid : Pids()) {
        if (pid == m_postmaster)
            continue;
        const QList<QByteArray> f = StatFields(pid);
        if (f.size() < 15 || f[1].toInt() != m_postmaster)
            continue;
        const double seconds = double(f[11].toLongLong() + f[12].toLongLong()) / tick;
        // The caller's groups come before the command line, so a named backend is not counted
        // again under other connections.
        const auto named = groups.find(pid);
        if (named != groups.end()) {
            split[named->second] += seconds;
            continue;
        }
        // "postgres: autovacuum worker", "postgres: user database host state", "postgres: walwriter"...
        const QByteArray cmd = CommandLine(pid);
        if (cmd.contains("autovacuum"))
            split[kAutovacuum] += seconds;
        else if (cmd.contains("127.0.0.1(") || cmd.contains("[local]"))
            split[kOtherConnections] += seconds;
        else
            split[kBackground] += seconds;
    }
    return split;
}

double CServerCpu::Total(const Split& s)
{
    double total = 0;
    for (const auto& [group, seconds] : s)
        total += seconds;
    return total;
}

int CServerCpu::Processes() const
{
    // Starts at one for the postmaster, which the loop passes over.
    int n = 1;
    for (int pid : Pids()) {
        if (pid == m_postmaster)
            continue;
        const QList<QByteArray> f = StatFields(pid);
        if (f.size() >= 2 && f[1].toInt() == m_postmaster)
            ++n;
    }
    return n;
}
