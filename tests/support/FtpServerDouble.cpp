/*
 * Serves files held in memory over FTP, with one thread accepting connections and one more for
 * each control connection. Start() opens the listener and launches AcceptLoop(), which hands each
 * accepted socket to Serve(); that keeps login, folder and passive listener as locals and answers
 * commands in order. The file map, the command log and the session list are shared between threads
 * under m_mutex. Waits poll m_stop in short steps, which is what lets Stop() join the threads.
 */
#include "FtpServerDouble.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kPollStep_ms = 20;
constexpr int kIdleLimit_ms = 15000;

// Returns the listening socket, or -1 with nothing left open. *bound is written only on success;
// with port 0 the kernel picks a port and getsockname() reads it back.
int ListenLoopback(quint16 port, quint16* bound)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Lets a fixed port be bound again while connections of an earlier run still linger in
    // TIME_WAIT.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    *bound = ntohs(addr.sin_port);
    return fd;
}

// Waits for fd to become readable, checking stop between steps.
bool WaitReadable(int fd, const std::atomic<bool>& stop, int limit_ms)
{
    // Time is counted in steps, not by a clock: 15000 ms is at most 750 polls of 20 ms. Timeout,
    // stop and a failed poll all return false.
    for (int waited = 0; waited < limit_ms && !stop.load(); waited += kPollStep_ms) {
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, kPollStep_ms);
        if (r > 0)
            return true;
        // A signal that interrupts poll() is no failure; it just uses up one step.
        if (r < 0 && errno != EINTR)
            return false;
    }
    return false;
}

bool SendAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

bool Reply(int fd, const QByteArray& line)
{
    const QByteArray text = line + "\r\n";
    return SendAll(fd, text.constData(), text.size());
}

// Makes an absolute path without "." or "..": from "/data", "../x/./y.bin" becomes "/x/y.bin". A
// ".." at the root stays at the root, and the doubled slash from a cwd of "/" vanishes with the
// empty parts.
QString Normalise(const QString& cwd, const QString& arg)
{
    QString path = arg.startsWith(QLatin1Char('/')) ? arg : cwd + QLatin1Char('/') + arg;
    QStringList parts;
    for (const QString& p : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (p != QLatin1String(".")) {
            parts << p;
        }
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

} // namespace

FtpServerDouble::FtpServerDouble(QString user, QString password)
    : m_user(std::move(user)), m_password(std::move(password))
{
}

FtpServerDouble::~FtpServerDouble() { Stop(); }

bool FtpServerDouble::Start(quint16 port)
{
    m_listenFd = ListenLoopback(port, &m_port);
    if (m_listenFd < 0)
        return false;
    // Cleared before the thread starts; after an earlier Stop() the flag would otherwise end
    // AcceptLoop() at once.
    m_stop = false;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

// The accept thread is joined before the sessions are collected, so no session can be added
// afterwards. A second call, such as the destructor's, finds nothing to join or close.
void FtpServerDouble::Stop()
{
    m_stop = true;
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::vector<std::thread> sessions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The threads are moved out and joined without the lock, because Serve() takes the same
        // mutex and could never finish while it was held here.
        sessions.swap(m_sessions);
    }
    for (auto& t : sessions)
        t.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
}

void FtpServerDouble::AddFile(const QString& path, const QByteArray& data, qint64 sentBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adding a path again replaces its earlier entry.
    m_files.insert(path, File{data, sentBytes});
}

void FtpServerDouble::AddFileWithDigest(const QString& path, const QByteArray& data, qint64 sentBytes)
{
    AddFile(path, data, sentBytes);
    // The digest covers the whole data even when sentBytes cuts the transfer, so a shortened
    // download does not match it.
    const QByteArray hex = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
    AddFile(path + QLatin1String(".sha256"), hex + "  " + QFileInfo(path).fileName().toUtf8() + "\n");
}

QStringList FtpServerDouble::Commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

// Copies the entry out under the lock, so that a slow transfer runs without holding it.
bool FtpServerDouble::FindFile(const QString& path, File* out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_files.constFind(path);
    if (it == m_files.constEnd())
        return false;
    *out = *it;
    return true;
}

// Folders are not stored; one exists when some file lies below it. "/data/x.ocx" makes "/data" a
// folder, while the added slash keeps "/dat" from matching.
bool FtpServerDouble::IsFolder(const QString& path) const
{
    if (path == QLatin1String("/"))
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it)
        if (it.key().startsWith(path + QLatin1Char('/')))
            return true;
    return false;
}

void FtpServerDouble::AcceptLoop()
{
    while (!m_stop.load()) {
        if (!WaitReadable(m_listenFd, m_stop, kPollStep_ms))
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_connections;
        // Sends the short replies at once instead of letting TCP hold them back to join them with
        // later data.
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard<std::mutex> lock(m_mutex);
        // A finished session's thread stays in the list until Stop() joins it.
        m_sessions.emplace_back([this, fd] { Serve(fd); });
    }
}

void FtpServerDouble::Serve(int fd)
{
    QString cwd = QStringLiteral("/");
    bool userGiven = false;
    bool loggedIn = false;
    int pasvFd = -1;
    QByteArray buffer;
    Reply(fd, "220 Ready");
    for (;;) {
        // One recv() may bring half a command or several. Complete lines are taken off the front
        // one by one, and the rest waits in the buffer.
        const qsizetype eol = buffer.indexOf("\r\n");
        if (eol < 0) {
            if (!WaitReadable(fd, m_stop, kIdleLimit_ms))
                break;
            char chunk[1024];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            buffer.append(chunk, n);
            continue;
        }
        const QString line = QString::fromUtf8(buffer.left(eol));
        buffer.remove(0, eol + 2);
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString verb = (space < 0 ? line : line.left(space)).toUpper();
        // Only the first space separates, so "RETR a b.bin" keeps "a b.bin" as its argument.
        const QString arg = space < 0 ? QString() : line.mid(space + 1);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_commands << (verb == QLatin1String("PASS") ? QStringLiteral("PASS ***") : line);
        }

        if (verb == QLatin1String("QUIT")) {
            Reply(fd, "221 Bye");
            break;
        }
        if (verb == QLatin1String("USER")) {
            // A wrong name gets the same 331 as the right one and is refused only at PASS. A new
            // USER also ends the current login.
            userGiven = arg == m_user;
            loggedIn = false;
            Reply(fd, "331 Password required");
            continue;
        }
        if (verb == QLatin1String("PASS")) {
            loggedIn = userGiven && arg == m_password;
            Reply(fd, loggedIn ? "230 Logged in" : "530 Login incorrect");
            continue;
        }
        // Commands below need a login, so even an unknown one is answered 530 before it and 502
        // after it.
        if (!loggedIn) {
            Reply(fd, "530 Not logged in");
            continue;
        }
        if (verb == QLatin1String("PWD")) {
            Reply(fd, "257 \"" + cwd.toUtf8() + "\" is the current folder");
        } else if (verb == QLatin1String("CWD")) {
            const QString target = Normalise(cwd, arg);
            if (IsFolder(target)) {
                cwd = target;
                Reply(fd, "250 Folder changed");
            } else {
                Reply(fd, "550 No such folder");
            }
        } else if (verb == QLatin1String("TYPE")) {
            Reply(fd, "200 Type set");
        } else if (verb == QLatin1String("NOOP")) {
            Reply(fd, "200 OK");
        } else if (verb == QLatin1String("REST")) {
            // RETR sends from the first byte, so no other offset can be accepted.
            Reply(fd, arg == QLatin1String("0") ? "350 Restarting at 0" : "501 Only 0");
        } else if (verb == QLatin1String("SIZE")) {
            File f;
            // Reports the full size even for a file with a smaller sentBytes, so a client can
            // notice the short transfer.
            if (FindFile(Normalise(cwd, arg), &f))
                Reply(fd, "213 " + QByteArray::number(f.data.size()));
            else
                Reply(fd, "550 No such file");
        } else if (verb == QLatin1String("PASV")) {
            // A repeated PASV replaces the listener that was not used.
            if (pasvFd >= 0)
                ::close(pasvFd);
            quint16 dataPort = 0;
            pasvFd = ListenLoopback(0, &dataPort);
            if (pasvFd < 0) {
                Reply(fd, "425 Cannot open data connection");
                continue;
            }
            // A loopback answer that beats the client's own bookkeeping makes
            // libcurl wait a full poll step (1 s) before the data connection.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The port goes out as high and low byte: 50000 is sent as 195,80, since 195 * 256 +
            // 80 = 50000.
            Reply(fd, "227 Entering Passive Mode (127,0,0,1," + QByteArray::number(dataPort >> 8) + ','
                          + QByteArray::number(dataPort & 0xFF) + ')');
        } else if (verb == QLatin1String("RETR")) {
            File f;
            if (!FindFile(Normalise(cwd, arg), &f)) {
                Reply(fd, "550 No such file");
                continue;
            }
            if (pasvFd < 0) {
                Reply(fd, "425 Use PASV first");
                continue;
            }
            Reply(fd, "150 Opening BINARY mode data connection");
            int dataFd = -1;
            // The passive listener serves one transfer and is closed whether or not the client
            // connected, so the next RETR needs a new PASV.
            if (WaitReadable(pasvFd, m_stop, kIdleLimit_ms))
                dataFd = ::accept4(pasvFd, nullptr, nullptr, SOCK_CLOEXEC);
            ::close(pasvFd);
            pasvFd = -1;
            if (dataFd < 0) {
                Reply(fd, "425 No data connection");
                continue;
            }
            // A negative sentBytes sends everything; a larger one than the data is capped, so 10
            // for a 4-byte file sends 4.
            const qint64 count = f.sentBytes >= 0 ? qMin<qint64>(f.sentBytes, f.data.size()) : f.data.size();
            const bool sent = SendAll(dataFd, f.data.constData(), count);
            // Reply only after the client has seen the end of the data, as a
            // slower server would; otherwise the client may wait a poll step.
            ::shutdown(dataFd, SHUT_WR);
            char drain[256];
            // Reads and discards until the client closes, an error occurs, 2 seconds pass in
            // silence or the server stops.
            while (WaitReadable(dataFd, m_stop, 2000) && ::recv(dataFd, drain, sizeof drain, 0) > 0) {
            }
            ::close(dataFd);
            Reply(fd, sent ? "226 Transfer complete" : "426 Transfer aborted");
        } else {
            Reply(fd, "502 Command not implemented");
        }
    }
    if (pasvFd >= 0)
        ::close(pasvFd);
    ::close(fd);
}
