/*
 * Plays the riders' side of the day: each thread opens its own connection, takes its share of the
 * riders and reports their positions one after another at fixed times. The threads share the rider
 * list, which Run only reads, and the list of server process ids, which is kept under a mutex.
 */
#include "CLoadRiders.h"

#include "CLoadSql.h"
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "document/CPrivateConnection.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

// Blocks until `stop` is set, so it needs a thread of its own. If the connection or the role
// change fails, it records one error and returns, and the riders of this share are then not
// reported.
void CLoadRiders::Run(int index, int count, const std::atomic<bool>& stop)
{
    using Clock = std::chrono::steady_clock;
    CPrivateConnection conn;
    QString error;
    if (!conn.Open(CLoadSql::Config(m_options.port, m_options.database, m_options.adminUser),
                   CPrivateConnection::CheckOnly)
        || !CLoadSql::Exec(conn.Dbc(), QStringLiteral("SET ROLE corvantis_owner"), &error)) {
        m_stats.Error("corv_rider_report_position", QStringLiteral("no owner connection: ") + error);
        return;
    }
    {
        // The process id is noted before the riders are picked, so a connection that ends up
        // without riders is listed too.
        const int pid = CLoadSql::Value(conn.Dbc(), QStringLiteral("SELECT pg_backend_pid()"), QStringLiteral("0"),
                                        nullptr)
                            .toInt();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pids.push_back(pid);
    }
    std::vector<CLoadCity::Rider> mine;
    // With a count of 4, index 1 takes riders 1, 5, 9 and so on, so no rider falls to two
    // connections.
    for (size_t i = size_t(index); i < m_riders.size(); i += size_t(count))
        mine.push_back(m_riders[i]);
    if (mine.empty())
        return;
    std::mt19937 rng(unsigned(1000 + index));
    std::uniform_int_distribution<int> step(-300, 300);
    const auto interval = std::chrono::duration<double>(m_options.riderIntervalSeconds);
    // Rider i of this connection reports at start + (i + index / count) * interval / n.
    const auto slot = interval / double(mine.size());
    // With 2000 riders, 4 connections and 10 s, each connection has 500 riders and a slot of 20
    // ms, and connection 1 starts 5 ms after connection 0. The multiplication comes first to stay
    // in floating point; index / count alone would be an integer 0.
    const Clock::time_point start = Clock::now() + std::chrono::duration_cast<Clock::duration>(slot * index / count);
    for (long long k = 0; !stop; ++k) {
        // Due times are counted from the start and not from the last report, so a slow call does
        // not shift the later ones; after a delay the loop catches up without sleeping.
        const Clock::time_point due = start + std::chrono::duration_cast<Clock::duration>(slot * double(k));
        Clock::time_point now = Clock::now();
        while (now < due && !stop) {
            // Sleeps in pieces of at most 50 ms, so that `stop` is noticed soon even with a long
            // slot.
            std::this_thread::sleep_for(std::min<Clock::duration>(due - now, std::chrono::milliseconds(50)));
            now = Clock::now();
        }
        if (stop)
            break;
        if (now - due > std::chrono::seconds(1))
            m_stats.Late();
        // k runs through the share in a circle: with 500 riders, report 500 is rider 0 again, one
        // interval after its first.
        CLoadCity::Rider& r = mine[size_t(k % (long long)mine.size())];
        r.x = std::max(1, r.x + step(rng));
        r.y = std::max(1, r.y + step(rng));
        CDbStmt st(conn.Dbc());
        int done = 0;
        st.BindInt(&done);
        QStringList diagnostics;
        const Clock::time_point t0 = Clock::now();
        if (!SQL_SUCCEEDED(st.Run(CDbCall("corv_rider_report_position (%d,%d,%d)", r.id, r.x, r.y), &diagnostics))
            || !st.Fetch()) {
            m_stats.Error("corv_rider_report_position", diagnostics.join('|'));
            continue;
        }
        st.Close();
        m_stats.Add("corv_rider_report_position", std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
}

std::vector<int> CLoadRiders::Pids() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pids;
}
