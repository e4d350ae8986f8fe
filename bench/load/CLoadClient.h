#pragma once
// One client program of the simulation: its main connection (what the
// user-interface thread does: the operator's calls and the re-read of a
// changed order) and the send-log thread's own connection, both bound to
// the operator's session as the client binds them.
#include "CLoadCity.h"
#include "CLoadStats.h"
#include "core/CDbConfig.h"
#include "document/CPrivateConnection.h"

#include <atomic>
#include <mutex>
#include <random>

class CLoadClient {
public:
    struct Setup {
        CLoadCity::Operator op;
        int group = 0, center = 0;
        int intervalMs = 800; // 800 with the web caller ID, 5000 otherwise
        unsigned seed = 1;
        bool checkConnection = false;
    };

    CLoadClient(const Setup& setup, const CDbConfig& db, CLoadStats& stats);

    // The main connection with the day's orders loaded (which keeps the
    // company for the session's single-order reads and gives the send-log
    // id to start from), and the send-log thread's connection.
    bool Connect(QString* error);
    void Disconnect();

    // The send-log thread: polls at the interval and has each changed order
    // re-read on the main connection, one after the other, until `stop`.
    void PollLoop(const std::atomic<bool>& stop);

    // The user-interface thread: whoever uses the main connection holds it.
    std::mutex& Ui() { return m_ui; }
    SQLHDBC Main() const { return m_main.Dbc(); }
    const Setup& Info() const { return m_setup; }
    const CDbConfig& Db() const { return m_db; }
    CLoadStats& Stats() { return m_stats; }
    // The server processes of the two connections.
    int MainPid() const { return m_mainPid; }
    int PollPid() const { return m_pollPid; }

    // Re-reads one order as the document does: a second connection opened
    // and closed as a check, then "ca_GetSOrderByID3" on the main
    // connection. Call with Ui() held.
    void ReloadOrder(int orderId);

private:
    bool PollOnce(std::vector<int>* changed);

    Setup m_setup;
    CDbConfig m_db;
    CLoadStats& m_stats;
    std::mutex m_ui;
    CPrivateConnection m_main;
    CPrivateConnection m_poll;
    int m_lastLogId = 0;
    int m_mainPid = 0, m_pollPid = 0;
};
