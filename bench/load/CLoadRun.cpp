/*
 * Carries out one run from the reset of the day to the figures of the result. The preparation goes
 * in a fixed order: reset, sessions, open orders and riders read, offices and clients built,
 * clients logged in. Then one thread per client polls, the riders' threads report, and a producer
 * thread puts timed actions into a queue that the workers empty. The measurement is the difference
 * between two readings of CPU time around the measured wait. The threads refer to local variables
 * of Execute, so all of them are joined before it returns normally.
 */
#include "CLoadRun.h"

#include "CLoadClient.h"
#include "CLoadOffice.h"
#include "CLoadOperator.h"
#include "CLoadRiders.h"
#include "CLoadSql.h"
#include "CServerCpu.h"

#include <QFile>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Busy and total jiffies of all cores (/proc/stat).
std::pair<double, double> MachineTicks()
{
    // The first line of /proc/stat sums up all cores. Its label is followed by two spaces, which
    // simplified() makes one, so that index 1 is the first number and 4 and 5 are idle and iowait.
    // An unreadable file gives two zeros, which Execute turns into a busy share of 0.
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return {0, 0};
    const QList<QByteArray> v = f.readLine().simplified().split(' ');
    double total = 0, idle = 0;
    for (int i = 1; i < v.size(); ++i) {
        total += v[i].toDouble();
        if (i == 4 || i == 5) // idle, iowait
            idle += v[i].toDouble();
    }
    return {total - idle, total};
}

// The operators' actions in time order, run by a few threads.
class Schedule {
public:
    struct Event {
        CLoadOperator::Action action;
        int office;
        Clock::time_point due;
    };
    void Push(const Event& e)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(e);
        m_cv.notify_one();
    }
    // Blocks until an event is there or `stop` is set. `stop` wins over waiting events, so those
    // still queued at the end of a run are dropped.
    bool Pop(Event* e, const std::atomic<bool>& stop)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // `stop` is set without this mutex, so a notification can fall between the test and the
        // wait. The 50 ms limit makes sure that such a thread looks again.
        while (m_events.empty() && !stop)
            m_cv.wait_for(lock, std::chrono::milliseconds(50));
        if (stop)
            return false;
        *e = m_events.front();
        m_events.pop_front();
        return true;
    }
    void WakeAll() { m_cv.notify_all(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Event> m_events;
};

} // namespace

const QString CLoadRun::kPollGroup = QStringLiteral("send-log connections (the polls)");
const QString CLoadRun::kMainGroup = QStringLiteral("main connections (re-reads, operators)");
const QString CLoadRun::kRiderGroup = QStringLiteral("riders' connections (positions)");

// A call that did not occur in the run gives a row with just its name set, so callers need no test
// for a missing one.
CLoadStats::Row CLoadRun::Result::Call(const std::string& name) const
{
    for (const CLoadStats::Row& r : calls)
        if (r.name == name)
            return r;
    return CLoadStats::Row{name};
}

CLoadRun::Result CLoadRun::Execute(int n, double compress, const std::atomic<bool>& interrupted)
{
    Result result;
    result.clients = n;
    result.compress = compress;
    // The riders' and operators' objects keep references to this copy, so it has to live until
    // their threads are joined.
    CLoadOptions options = m_options;
    options.compress = compress;
    options.clients = n;

    QString error;
    if (!m_city.ResetDay(&error, &result.sendLogPruned)) {
        result.error = error;
        return result;
    }
    result.sendLogRows = m_city.SendLogRows();
    std::vector<CLoadCity::Operator> operators;
    std::vector<CLoadCity::OpenOrder> open;
    std::vector<CLoadCity::Rider> riders;
    if (!m_city.IssueSessions(n, &operators, &error) || !m_city.OpenOrders(&open, &error)
        || !m_city.Riders(&riders, &error)) {
        result.error = error;
        return result;
    }
    CServerCpu cpu;
    if (!cpu.Attach(m_city.AdminBackendPid(), &error)) {
        result.error = error;
        return result;
    }

    // The offices and their clients.
    CLoadStats stats;
    const auto& cityOffices = m_city.Offices();
    std::vector<std::unique_ptr<CLoadOffice>> offices;
    // The pointers in the map stay valid while `offices` grows, because the vector moves the
    // unique_ptrs and not the offices themselves.
    std::map<int, CLoadOffice*> byCompany;
    for (const CLoadCity::Office& o : cityOffices) {
        offices.push_back(std::make_unique<CLoadOffice>());
        offices.back()->city = &o;
        byCompany[o.company] = offices.back().get();
    }
    for (const CLoadCity::OpenOrder& o : open) {
        // Orders of a company that is not among the city's offices are passed over.
        CLoadOffice* office = byCompany.count(o.company) ? byCompany[o.company] : nullptr;
        if (!office)
            continue;
        // State 2 goes to the orders waiting for dispatch, with their position; every other state
        // is taken as dispatched and keeps its rider.
        if (o.state == 2)
            office->received.push_back({o.order, o.x, o.y});
        else
            office->dispatched.push_back({o.order, o.rider});
    }
    std::vector<std::unique_ptr<CLoadClient>> clients;
    std::mt19937 rng(options.seed);
    for (int i = 0; i < n; ++i) {
        // Relies on IssueSessions having given at least n operators. An operator of an unknown
        // company makes at() below throw.
        const CLoadCity::Operator& op = operators[size_t(i)];
        CLoadOffice* office = byCompany.at(op.company);
        CLoadClient::Setup s;
        s.op = op;
        s.group = office->city->group;
        s.center = office->city->center;
        // The draw lies between 0 and 1, so an idle share of 0.3 makes about three clients in ten
        // poll every 5000 ms, and a share of 0 makes none.
        s.intervalMs = std::uniform_real_distribution<double>(0, 1)(rng) < options.idleShare ? 5000 : 800;
        // Gives each client its own seed that repeats from run to run: with seed 1, client 5 gets
        // 7919 + 5 = 7924.
        s.seed = options.seed * 7919u + unsigned(i);
        s.checkConnection = options.checkConnection;
        // Every connection of the client (main, send log, check, backup)
        // logs in as its head office, as that office's PCs do.
        clients.push_back(std::make_unique<CLoadClient>(
            s, CLoadSql::Config(options.port, options.database, office->city->login), stats));
        office->clients.push_back(clients.back().get());
    }
    // Log in and load the day, a few clients at a time.
    {
        std::atomic<int> next{0};
        std::mutex failed;
        QString firstError;
        std::vector<std::thread> pool;
        for (int t = 0; t < 8; ++t)
            pool.emplace_back([&] {
                // The atomic counter hands each client to exactly one of the eight threads. After
                // a failure the others still go on, and the first error stored is the one
                // reported.
                for (int i = next++; i < n; i = next++) {
                    QString e;
                    if (!clients[size_t(i)]->Connect(&e)) {
                        std::lock_guard<std::mutex> lock(failed);
                        if (firstError.isEmpty())
                            firstError = e;
                    }
                }
            });
        for (std::thread& t : pool)
            t.join();
        if (!firstError.isEmpty()) {
            result.error = firstError;
            return result;
        }
    }

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (auto& c : clients)
        threads.emplace_back([&stop, client = c.get()] { client->PollLoop(stop); });
    CLoadRiders riderSide(options, riders, stats);
    for (int t = 0; t < options.riderThreads && !riders.empty(); ++t)
        threads.emplace_back([&, t] { riderSide.Run(t, options.riderThreads, stop); });

    // The operators' actions: a Poisson stream per kind of action.
    Schedule schedule;
    CLoadOperator operatorSide(options, stats);
    for (int w = 0; w < options.workers; ++w)
        threads.emplace_back([&, w] {
            // Each worker has its own generator, since std::mt19937 may not be used by several
            // threads without a lock.
            std::mt19937 local(options.seed * 31u + unsigned(w));
            Schedule::Event e;
            while (schedule.Pop(&e, stop)) {
                // Counts an action that a worker picked up more than a second after its due time,
                // a sign that the workers do not keep up with the rate.
                if (Clock::now() - e.due > std::chrono::seconds(1))
                    stats.Late();
                operatorSide.Run(e.action, *offices[size_t(e.office)], local);
            }
        });
    threads.emplace_back([&] {
        struct Stream {
            CLoadOperator::Action action;
            double rate; // per wall second
            Clock::time_point next;
        };
        std::mt19937 local(options.seed * 131u);
        // With the defaults this is 20000 / 36000 = 0.56 orders per second, one about every 1.8 s.
        // Edits come at 0.3 of that, and a compress of 10 makes both ten times as frequent.
        const double orders = options.OrderRate();
        std::vector<Stream> streams = {
            {CLoadOperator::Action::Take, orders, {}},
            {CLoadOperator::Action::Edit, orders * options.editShare, {}},
            {CLoadOperator::Action::Dispatch, orders, {}},
            {CLoadOperator::Action::Complete, orders, {}},
            {CLoadOperator::Action::Search, options.SearchRate(), {}},
        };
        // Exponential gaps with a mean of 1 / rate are what makes each stream a Poisson one.
        auto gap = [&local](double rate) {
            return std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(std::exponential_distribution<double>(rate)(local)));
        };
        const Clock::time_point start = Clock::now();
        // The exponential distribution needs a rate above 0, so a stream with rate 0 gets a time
        // that does not come.
        for (Stream& s : streams)
            s.next = s.rate > 0 ? start + gap(s.rate) : Clock::time_point::max();
        std::uniform_int_distribution<int> office(0, int(offices.size()) - 1);
        while (!stop) {
            // Picking the stream with the earliest next time merges the five streams, so events
            // enter the queue in the order they are due.
            Stream* first = &streams[0];
            for (Stream& s : streams)
                if (s.next < first->next)
                    first = &s;
            const Clock::time_point now = Clock::now();
            if (first->next > now) {
                std::this_thread::sleep_for(std::min<Clock::duration>(first->next - now, std::chrono::milliseconds(50)));
                continue;
            }
            // The event carries its planned time and the next gap is added to that, not to the
            // current time. If this thread falls behind, it pushes the overdue events at once and
            // the average rate holds.
            schedule.Push({first->action, office(local), first->next});
            first->next += gap(first->rate);
        }
        schedule.WakeAll();
    });

    // Warm up, then measure.
    auto wait = [&interrupted](double seconds) {
        const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double>(seconds));
        while (Clock::now() < end && !interrupted)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    wait(options.warmupSeconds);
    // The riders' connections list their process ids as they open, in threads of their own, so the
    // groups are put together after the warm-up and not before it.
    std::map<int, QString> groups;
    for (const auto& c : clients) {
        groups[c->PollPid()] = kPollGroup;
        groups[c->MainPid()] = kMainGroup;
    }
    for (int pid : riderSide.Pids())
        groups[pid] = kRiderGroup;
    stats.SetRecording(true);
    const CServerCpu::Split cpu0 = cpu.Read(groups);
    const auto machine0 = MachineTicks();
    const Clock::time_point t0 = Clock::now();
    wait(options.seconds);
    const CServerCpu::Split cpu1 = cpu.Read(groups);
    const auto machine1 = MachineTicks();
    const Clock::time_point t1 = Clock::now();
    result.serverProcesses = cpu.Processes();
    stats.SetRecording(false);

    // Everything stops by itself; a thread stuck in a call past two minutes ends the program.
    stop = true;
    schedule.WakeAll();
    std::atomic<bool> joined{false};
    // A thread blocked in a database call cannot be ended from outside, so after 1200 waits of 100
    // ms the whole program ends. _Exit runs no destructors, which might themselves wait for that
    // call.
    std::thread watchdog([&joined] {
        for (int i = 0; i < 1200 && !joined; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!joined) {
            std::fprintf(stderr, "corvantis-load: threads did not stop within two minutes; ending\n");
            std::_Exit(3);
        }
    });
    for (std::thread& t : threads)
        t.join();
    joined = true;
    watchdog.join();
    // The clients' threads use these connections, so they are closed only after the joins.
    for (auto& c : clients)
        c->Disconnect();

    result.wallSeconds = std::chrono::duration<double>(t1 - t0).count();
    result.serverCpuSeconds = CServerCpu::Total(cpu1) - CServerCpu::Total(cpu0);
    for (const auto& [group, seconds] : cpu1) {
        // A group missing from the first reading counts from 0, so its whole time falls into the
        // measured part.
        const auto before = cpu0.find(group);
        result.cpuSplit[group] = seconds - (before == cpu0.end() ? 0.0 : before->second);
    }
    const double busy = machine1.first - machine0.first, total = machine1.second - machine0.second;
    result.machineBusy = total > 0 ? busy / total : 0;
    result.calls = stats.Rows();
    result.errors = stats.Errors();
    result.errorSamples = stats.ErrorSamples();
    result.late = stats.LateEvents();
    // An interrupted run still carries the figures gathered so far, but over a shorter time than
    // asked for, so it is not marked as ok.
    result.ok = !interrupted;
    if (interrupted)
        result.error = QStringLiteral("interrupted");
    return result;
}
