/*
 * Forwards bytes both ways between loopback clients and a loopback server port, using one
 * background thread. Start opens the listener and a wake pipe, then launches Run, which polls both
 * of them together with the connected pairs. Stop wakes and joins that thread before it closes the
 * descriptors, so the pair list needs no lock.
 */
#include "support/TcpRelay.h"

#include <QFile>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {
sockaddr_in Loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// send may take only part of the buffer, so the loop advances until all of it is gone.
// MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE could end the test
// program.
bool WriteAll(int fd, const char* p, ssize_t n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= w;
    }
    return true;
}
} // namespace

TcpRelay::TcpRelay(int serverPort) : m_serverPort(serverPort) {}

TcpRelay::~TcpRelay() { Stop(); }

bool TcpRelay::Start()
{
    Stop();
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0)
        return false;
    // Lets a restart bind the same port while connections of the earlier run are still in
    // TIME_WAIT.
    int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // m_port is 0 on the first start, so the kernel picks a free port and getsockname reads it
    // back. Later starts pass that number again.
    sockaddr_in a = Loopback(m_port);
    socklen_t len = sizeof(a);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(m_listen, 16) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    m_port = ntohs(a.sin_port);
    if (::pipe(m_wake) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    // Cleared before the thread exists; a flag left over from Stop would end Run at once.
    m_stopping = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void TcpRelay::Stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    // poll waits without a timeout, so the flag alone would not wake the thread; the byte in the
    // pipe does.
    const char c = 1;
    (void)!::write(m_wake[1], &c, 1);
    m_thread.join();
    CloseAll();
}

void TcpRelay::CloseAll()
{
    for (auto& p : m_pairs) {
        ::close(p.first);
        ::close(p.second);
    }
    m_pairs.clear();
    for (int* fd : {&m_listen, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void TcpRelay::Run()
{
    std::vector<char> buf(65536);
    while (!m_stopping) {
        // Rebuilt each round: slot 0 is the wake pipe, slot 1 the listener, and pair i has slots 2
        // + 2i and 3 + 2i, so pair 1 sits at 4 and 5.
        std::vector<pollfd> fds;
        fds.push_back({m_wake[0], POLLIN, 0});
        fds.push_back({m_listen, POLLIN, 0});
        for (const auto& p : m_pairs) {
            fds.push_back({p.first, POLLIN, 0});
            fds.push_back({p.second, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        // Only the pairs polled above have entries in fds; one accepted
        // now is read from the next round on.
        const size_t polled = m_pairs.size();
        if (fds[1].revents & POLLIN) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client >= 0) {
                const int server = ::socket(AF_INET, SOCK_STREAM, 0);
                const sockaddr_in a = Loopback(m_serverPort);
                if (server >= 0 && ::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) == 0) {
                    m_pairs.emplace_back(client, server);
                } else {
                    ::close(client);
                    if (server >= 0)
                        ::close(server);
                }
            }
        }
        std::vector<size_t> dead;
        for (size_t i = 0; i < polled; ++i) {
            const pollfd& c = fds[2 + 2 * i];
            const pollfd& s = fds[3 + 2 * i];
            bool ok = true;
            for (const auto& [from, to] : {std::make_pair(&c, m_pairs[i].second), std::make_pair(&s, m_pairs[i].first)}) {
                // poll reports POLLHUP and POLLERR unasked. They lead to recv as well, whose 0 or
                // -1 then marks the pair as dead.
                if (!ok || !(from->revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(from->fd, buf.data(), buf.size(), 0);
                ok = n > 0 && WriteAll(to, buf.data(), n);
            }
            if (!ok)
                dead.push_back(i);
        }
        // Erased from the back, since an erase shifts the later entries: with dead pairs 0 and 2,
        // removing 2 first keeps index 0 valid.
        for (auto it = dead.rbegin(); it != dead.rend(); ++it) {
            ::close(m_pairs[*it].first);
            ::close(m_pairs[*it].second);
            m_pairs.erase(m_pairs.begin() + std::ptrdiff_t(*it));
        }
    }
}

CDbConfig ThroughRelay(const CDbConfig& server, const TcpRelay& relay)
{
    CDbConfig c = server;
    // Only the copy gets the relay's port; the lookup below still compares with server.port. The
    // relay must have been started once, or the port is 0.
    c.port = relay.Port();
    QFile file(qEnvironmentVariable("PGPASSFILE"));
    if (c.password.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QStringList f = line.split(QLatin1Char(':'));
            // The first line that names the server's login or any ("*"), as the driver reads it.
            if (f.size() == 5 && f[0] == server.host && f[1] == QString::number(server.port)
                && (f[3] == server.user || f[3] == QLatin1String("*"))) {
                c.password = f[4];
                break;
            }
        }
    }
    return c;
}
