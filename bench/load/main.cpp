// corvantis-load: an office day of a city against one PostgreSQL on
// 127.0.0.1 (see bench/README.md). Runs once, or sweeps the number of
// clients and the compression factor; every run stops by itself.
#include "CLoadCity.h"
#include "CLoadOptions.h"
#include "CLoadRun.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// The signal handler does no more than set this; the runs get it by reference and can look at it
// while they work.
std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

// The first three fields are the averages over 1, 5 and 15 minutes.
QString LoadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
}

void PrintRun(const CLoadOptions& o, const CLoadRun::Result& r)
{
    // The rates are those of the compressed day: 28800 orders in 8 hours are 1 a second, and
    // factor 10 makes it 10. The riders' interval is printed as set, without the factor.
    std::printf("\n== %d clients, factor %g%s: %.2f orders/s, %.2f searches/s, %d riders every %d s; "
                "%.1f s measured\n",
                r.clients, r.compress, o.checkConnection ? ", re-read after a check connection" : "", o.ordersPerDay / (o.dayHours * 3600.0) * r.compress,
                o.searchesPerHour / 3600.0 * r.compress, o.riders, o.riderIntervalSeconds, r.wallSeconds);
    std::printf("%-44s %8s %9s %8s %8s %8s %8s\n", "call", "calls", "calls/s", "p50 ms", "p99 ms", "max ms",
                "rows");
    for (const CLoadStats::Row& c : r.calls)
        std::printf("%-44s %8zu %9.2f %8.2f %8.2f %8.1f %8.1f\n", c.name.c_str(), c.count,
                    double(c.count) / r.wallSeconds, c.p50, c.p99, c.max, c.extra);
    std::printf("server CPU: %.2f s in %.1f s = %.1f %% of one core per simulated second; %d server processes\n",
                r.serverCpuSeconds, r.wallSeconds, 100.0 * r.CpuPerSimulatedSecond(), r.serverProcesses);
    // Shares are of one core over the simulated time: 6 s of CPU in 60 s measured at factor 2 are
    // 6 / 120 = 5 %.
    for (const auto& [group, seconds] : r.cpuSplit)
        std::printf("  %-44s %7.2f s  %5.1f %%\n", qPrintable(group), seconds,
                    100.0 * seconds / (r.wallSeconds * r.compress));
    const CLoadStats::Row polls = r.Call("dbo.ca_GetSendLog");
    const auto pollCpu = r.cpuSplit.find(CLoadRun::kPollGroup);
    // Shown only when polls were made and their group was seen, which also keeps the division from
    // a zero count.
    if (polls.count > 0 && pollCpu != r.cpuSplit.end())
        std::printf("  server CPU per poll: %.3f ms\n", 1000.0 * pollCpu->second / double(polls.count));
    std::printf("machine: %u cores, %.0f %% busy during the run (every program), load %s\n",
                std::thread::hardware_concurrency(), 100.0 * r.machineBusy, qPrintable(LoadAverage()));
    std::printf("send log: %d rows at the start, %d removed by the owner's job before it\n", r.sendLogRows,
                r.sendLogPruned);
    std::printf("errors: %zu, events started over a second late: %zu\n", r.errors, r.late);
    for (const QString& e : r.errorSamples)
        std::printf("  %s\n", qPrintable(e));
    std::fflush(stdout);
}

struct SweepLine {
    QString what;
    CLoadRun::Result r;
};

void PrintSweep(const std::vector<SweepLine>& lines)
{
    std::printf("\n| run | poll p50 | poll p99 | poll max | re-read p99 | new order p99 | search p99 | "
                "CPU / sim. s | machine busy | errors |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const SweepLine& l : lines) {
        const CLoadStats::Row poll = l.r.Call("dbo.ca_GetSendLog");
        const CLoadStats::Row reread = l.r.Call("ca_GetSOrderByID3");
        const CLoadStats::Row take = l.r.Call("ca_SOrderNew209");
        double search = 0;
        // Several calls may begin with this name; the column shows the worst p99 among them, not a
        // percentile of all searches together. rfind from position 0 matches only at the start of
        // the name.
        for (const CLoadStats::Row& c : l.r.calls)
            if (c.name.rfind("ca_GetOldOrder6", 0) == 0)
                search = std::max(search, c.p99);
        std::printf("| %s | %.2f ms | %.2f ms | %.1f ms | %.2f ms | %.2f ms | %.1f ms | %.1f %% | %.0f %% | %zu |\n",
                    qPrintable(l.what), poll.p50, poll.p99, poll.max, reread.p99, take.p99, search,
                    100.0 * l.r.CpuPerSimulatedSecond(), 100.0 * l.r.machineBusy, l.r.errors);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CLoadOptions options;
    QString message;
    if (!options.Parse(QCoreApplication::arguments(), &message)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        // A message with the usage text ends the program normally with 0; any other means the
        // arguments were not accepted and gives 2.
        return message.contains(QLatin1String("Usage")) ? 0 : 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // The most clients a run will have: a sweep goes up to 400 whatever was asked for, so in a
    // sweep 50 gives 400 and 600 stays 600.
    const int most = options.sweep ? std::max(400, options.clients) : options.clients;
    CLoadCity city(options);
    // Operators for the largest sweep, so that one city serves every run.
    if (!city.Prepare(std::max(400, options.clients), &message)) {
        std::fprintf(stderr, "corvantis-load: %s\n", qPrintable(message));
        return 1;
    }
    const int maxConnections = city.MaxConnections();
    // Checked before the first run, for the largest one, so that a sweep does not fail halfway for
    // want of connections.
    if (maxConnections < options.ConnectionsNeeded(most)) {
        std::fprintf(stderr,
                     "corvantis-load: %d clients need up to %d connections; the server allows %d "
                     "(scripts/load.sh raises max_connections of the private cluster)\n",
                     most, options.ConnectionsNeeded(most), maxConnections);
        return 1;
    }
    std::printf("corvantis-load: %d offices, %d riders, %d archived orders; the day: %d orders in %g h, "
                "%g searches an hour, %.0f %% of the orders edited; %u cores, load %s\n",
                options.offices, options.riders, city.ArchiveRows(), options.ordersPerDay, options.dayHours,
                options.searchesPerHour, 100 * options.editShare, std::thread::hardware_concurrency(),
                qPrintable(LoadAverage()));
    std::fflush(stdout);

    CLoadRun run(city, options);
    if (!options.sweep) {
        const CLoadRun::Result r = run.Execute(options.clients, options.compress, g_interrupted);
        // An error with no calls leaves nothing to print; with calls, the figures measured so far
        // are still printed.
        if (!r.error.isEmpty() && r.calls.empty()) {
            std::fprintf(stderr, "corvantis-load: %s\n", qPrintable(r.error));
            return 1;
        }
        PrintRun(options, r);
        return r.ok && r.errors == 0 ? 0 : 1;
    }

    std::vector<SweepLine> lines;
    bool failed = false;
    // Runs one step of either sweep, prints it at once and keeps it for the table at the end. Once
    // failed is set it stays set, and both loops stop on it; a run that ends in an error without
    // calls gets no table line.
    auto step = [&](const QString& what, int n, double factor) {
        const CLoadRun::Result r = run.Execute(n, factor, g_interrupted);
        if (!r.error.isEmpty() && r.calls.empty()) {
            std::fprintf(stderr, "corvantis-load: %s\n", qPrintable(r.error));
            failed = true;
            return r;
        }
        PrintRun(options, r);
        lines.push_back({what, r});
        failed = failed || !r.ok;
        return r;
    };
    // passed is the factor at which the poll's p99 went over the limit, 0 while it has not; first
    // is the factor the second sweep starts with.
    double passed = 0;
    double first = 1;
    for (int n : {50, 100, 200, 400}) {
        const CLoadRun::Result r = step(QStringLiteral("%1 clients, x1").arg(n), n, 1.0);
        if (failed)
            break;
        // The factor's sweep starts from this run when it has the same clients.
        if (n == options.clients) {
            first = 2;
            // Over the limit at factor 1 already: the loop over the factors is then skipped.
            if (r.Call("dbo.ca_GetSendLog").p99 > options.sweepLimitMs)
                passed = 1;
        }
    }
    // The factor doubles up to and including maxCompress: with 10, and 1 measured above, the steps
    // are 2, 4 and 8. It stops at the first factor over the limit, so the turning point lies
    // somewhere between that one and the one before.
    for (double f = first; !failed && passed == 0 && f <= options.maxCompress; f *= 2) {
        const CLoadRun::Result r = step(QStringLiteral("%1 clients, x%2").arg(options.clients).arg(f), options.clients, f);
        if (!failed && r.Call("dbo.ca_GetSendLog").p99 > options.sweepLimitMs) {
            passed = f;
            break;
        }
    }
    // Also printed after a failure, with the lines collected up to then.
    PrintSweep(lines);
    if (passed > 0)
        std::printf("\nthe poll's p99 passed %g ms at factor %g with %d clients: %.1f orders/s (%.0f orders in a "
                    "%g-hour day)\n",
                    options.sweepLimitMs, passed, options.clients, options.ordersPerDay / (options.dayHours * 3600) * passed,
                    options.ordersPerDay * passed, options.dayHours);
    else if (!failed)
        std::printf("\nthe poll's p99 stayed under %g ms up to factor %g\n", options.sweepLimitMs, options.maxCompress);
    // Going over the limit is a result of the sweep and not a failure.
    return failed ? 1 : 0;
}
