#pragma once
// A loopback relay in front of the test server: the client connects to
// Port() and every byte goes on to the server's port. Stop() drops every
// connection and refuses new ones, as a stopped server does to its clients;
// Start() listens on the same port again, as a server started again.
#include "core/CDbConfig.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

class TcpRelay {
public:
    explicit TcpRelay(int serverPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    bool Start(); // false when the port cannot be taken
    void Stop();
    int Port() const { return m_port; }

private:
    void Run();
    void CloseAll();

    int m_serverPort;
    int m_port = 0;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
    std::vector<std::pair<int, int>> m_pairs; // client, server; only the relay's thread touches them
};

// The settings of `server` led through the relay. The password the client
// finds in the password file for the server's port goes with them, as the
// file knows nothing of the relay's port.
CDbConfig ThroughRelay(const CDbConfig& server, const TcpRelay& relay);
