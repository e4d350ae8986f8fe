/*
 * Plays one client program with two database connections: a main one shared by the operator's
 * calls and the re-reads, and one that only polls the send log. Connect must succeed first,
 * because it sets the last log id from which PollOnce goes on. PollLoop then runs on a thread of
 * its own, collects the ids of changed orders from each poll and passes them one by one to
 * ReloadOrder. The main connection is guarded by m_ui; the poll connection and the last log id
 * have no lock and belong to the polling thread once it runs.
 */
#include "CLoadClient.h"

#include "CLoadSql.h"
#include "core/CDbCall.h"
#include "core/CDbStmt.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// PollOnce reports only rows whose fourth column has this value; other rows merely move the last
// log id on.
constexpr int kTypeOrderChanged = 16;

} // namespace

CLoadClient::CLoadClient(const Setup& setup, const CDbConfig& db, CLoadStats& stats)
    : m_setup(setup), m_db(db), m_stats(stats)
{
    // Set in this object's own copy of the configuration, so both connections, a reopened poll
    // connection and the check connection all carry the operator's token.
    m_db.sessionToken = setup.op.token;
}

// Makes up to nine attempts per connection, sleeping 0.5 s after the first failure and 4.5 s after
// the ninth, so 22.5 s of waiting at most besides the attempts themselves.
bool CLoadClient::Connect(QString* error)
{
    // A busy server may not answer within the client's 2-second login
    // time-out: the operator would start the program again.
    for (int attempt = 1; attempt < 10 && !m_main.Open(m_db); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(500 * attempt));
    if (m_main.Dbc() == SQL_NULL_HDBC) {
        *error = QStringLiteral("operator %1: the main connection was not bound").arg(m_setup.op.user);
        return false;
    }
    CDbStmt st(m_main.Dbc());
    QStringList diagnostics;
    if (!SQL_SUCCEEDED(st.Run(CDbCall("ca_SGetAllOrder11 (%d, %d)", m_setup.op.company, m_setup.op.user),
                              &diagnostics))) {
        *error = QStringLiteral("operator %1: ca_SGetAllOrder11: %2").arg(m_setup.op.user).arg(diagnostics.join('|'));
        return false;
    }
    // The rows themselves are not kept; they are read to the end because the return value is asked
    // for after them.
    while (st.Fetch()) {
    }
    st.Close();
    // The procedure's return value, read after the rows as the client does.
    m_lastLogId = CLoadSql::Value(m_main.Dbc(),
                                  QStringLiteral("SELECT COALESCE(NULLIF(current_setting('corvantis.rv', true), ''), "
                                                 "'0')::integer, set_config('corvantis.rv', '', false)"),
                                  QStringLiteral("0"), error)
                      .toInt();
    for (int attempt = 1; attempt < 10 && !m_poll.Open(m_db); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(500 * attempt));
    if (m_poll.Dbc() == SQL_NULL_HDBC) {
        *error = QStringLiteral("operator %1: the send-log connection was not bound").arg(m_setup.op.user);
        return false;
    }
    // A client that has run for a while has the reads' plans in its
    // server processes: one call of each before anything is measured.
    for (const CDbCall& call :
         {CDbCall("ca_GetSOrderByID3 (%d)", 0),
          CDbCall("ca_SearchRiderDistance5 (%d,'%s',%d, %d, %d, %d, %d)", m_setup.op.company, QString(), 0, 3, 1,
                  310000, 548000)}) {
        CDbStmt warm(m_main.Dbc());
        if (SQL_SUCCEEDED(warm.Run(call)))
            while (warm.Fetch()) {
            }
    }
    // Ids found by this first poll are dropped, but m_lastLogId moves past their rows, so PollLoop
    // starts with what comes later.
    std::vector<int> none;
    PollOnce(&none);
    const QString pid = QStringLiteral("SELECT pg_backend_pid()");
    m_mainPid = CLoadSql::Value(m_main.Dbc(), pid, QStringLiteral("0"), nullptr).toInt();
    m_pollPid = CLoadSql::Value(m_poll.Dbc(), pid, QStringLiteral("0"), nullptr).toInt();
    return true;
}

// The lock keeps the main connection open until a running action or re-read has finished. It does
// not cover m_poll, so PollLoop must have ended before this is called.
void CLoadClient::Disconnect()
{
    std::lock_guard<std::mutex> lock(m_ui);
    m_poll.Close();
    m_main.Close();
}

// Appends to `changed` without clearing it, and an order with two change rows is listed twice.
// False means the call itself failed; no row was read then and the last log id is unchanged.
bool CLoadClient::PollOnce(std::vector<int>* changed)
{
    int cols[4] = {0, 0, 0, 0};
    CDbStmt st(m_poll.Dbc());
    for (int& c : cols)
        st.BindInt(&c);
    const Clock::time_point t0 = Clock::now();
    QStringList diagnostics;
    const SQLRETURN rc = st.Run(CDbCall("dbo.ca_GetSendLog (%d,%d,%d) ", m_setup.op.company, m_setup.group,
                                        m_lastLogId),
                                &diagnostics);
    if (!SQL_SUCCEEDED(rc)) {
        m_stats.Error("dbo.ca_GetSendLog", diagnostics.join('|'));
        return false;
    }
    int rows = 0;
    while (st.Fetch()) {
        ++rows;
        // The last row fetched decides where the next poll starts, so this counts on the rows
        // coming in ascending id order.
        m_lastLogId = cols[0];
        if (cols[3] == kTypeOrderChanged)
            changed->push_back(cols[2]);
    }
    st.Close();
    m_stats.Add("dbo.ca_GetSendLog", Ms(t0, Clock::now()), rows);
    return true;
}

void CLoadClient::PollLoop(const std::atomic<bool>& stop)
{
    std::mt19937 rng(m_setup.seed);
    // Clients started at different moments.
    Clock::time_point next =
        Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, m_setup.intervalMs)(rng));
    std::vector<int> changed;
    while (!stop) {
        const Clock::time_point now = Clock::now();
        if (now < next) {
            // Sleeps in slices of at most 50 ms, so that `stop` is noticed soon even with an
            // interval of 5000.
            std::this_thread::sleep_for(std::min<Clock::duration>(next - now, std::chrono::milliseconds(50)));
            continue;
        }
        changed.clear();
        if (!PollOnce(&changed)) {
            // As the send-log thread: the connection is made again, the last id stays.
            m_poll.Close();
            if (!m_poll.Open(m_db))
                m_stats.Error("send-log connection", QStringLiteral("not bound again"));
        }
        for (int id : changed) {
            if (stop)
                break;
            // Locked for each order anew, so an operator's action can get in between two re-reads.
            std::lock_guard<std::mutex> lock(m_ui);
            ReloadOrder(id);
        }
        // The thread waits its interval after handling the rows.
        next = Clock::now() + std::chrono::milliseconds(m_setup.intervalMs);
    }
}

void CLoadClient::ReloadOrder(int orderId)
{
    const Clock::time_point t0 = Clock::now();
    if (m_setup.checkConnection) {
        CPrivateConnection check;
        if (!check.Open(m_db, CPrivateConnection::CheckOnly)) {
            m_stats.Error("re-read check connection", QStringLiteral("cannot connect"));
            return;
        }
    }
    // Taken after the check connection has gone out of scope, so its cost is not counted in the
    // time of the order read.
    const Clock::time_point t1 = Clock::now();
    if (m_setup.checkConnection)
        m_stats.Add("re-read check connection", Ms(t0, t1));
    CDbStmt st(m_main.Dbc());
    QStringList diagnostics;
    if (!SQL_SUCCEEDED(st.Run(CDbCall("ca_GetSOrderByID3 (%d)", orderId), &diagnostics))) {
        m_stats.Error("ca_GetSOrderByID3", diagnostics.join('|'));
        return;
    }
    int rows = 0;
    while (st.Fetch())
        ++rows;
    st.Close();
    m_stats.Add("ca_GetSOrderByID3", Ms(t1, Clock::now()), rows);
}
