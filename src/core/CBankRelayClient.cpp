/*
 * Runs one request and reply over a TCP socket as a state machine driven by the socket's signals
 * and a single timer. Start opens the socket, OnConnected writes the telegram, and OnTimer leads
 * from the first wait through the pause to the data wait. A close or failed read before the data
 * wait is kept as a flag for the timer steps to weigh, and bytes stay in the socket until Take
 * moves them to m_reply. m_stage decides what a signal means; Finish reports the outcome, while
 * Abort ends silently.
 */
#include "core/CBankRelayClient.h"

#include "core/BankRelayTelegram.h"

#include <QTcpSocket>

#include <cerrno>

namespace {

// Errors without a counterpart here come back as Qt's own enum value, so the result is not always
// an errno: UnknownSocketError gives -1.
int ErrnoOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return ECONNREFUSED;
    case QAbstractSocket::SocketTimeoutError: return ETIMEDOUT;
    case QAbstractSocket::HostNotFoundError: return EHOSTUNREACH;
    case QAbstractSocket::NetworkError: return ENETUNREACH;
    case QAbstractSocket::SocketAccessError: return EACCES;
    case QAbstractSocket::SocketResourceError: return EMFILE;
    default: return int(error);
    }
}

} // namespace

CBankRelayClient::CBankRelayClient(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, which would be 50 ms of the first
    // wait.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CBankRelayClient::OnTimer);
}

CBankRelayClient::~CBankRelayClient()
{
    if (m_pSocket) {
        // Disconnected first, because abort() can emit disconnected and would call back into an
        // object being destroyed.
        m_pSocket->disconnect(this);
        m_pSocket->abort();
        delete m_pSocket;
    }
}

bool CBankRelayClient::SplitAddress(const QString& text, QString& host, quint16& port)
{
    const QString t = text.trimmed();
    host = t;
    port = BankRelay::kDefaultPort;
    const qsizetype colon = t.lastIndexOf(QLatin1Char(':'));
    // A port is split off at a single colon. "relay:5000" gives relay and 5000, "relay:70000" and
    // "relay:" are refused, and a text with two or more colons is taken whole as the host with the
    // default port.
    if (colon >= 0 && t.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const uint p = t.mid(colon + 1).toUInt(&ok);
        if (!ok || p == 0 || p > 65535)
            return false;
        host = t.left(colon).trimmed();
        port = quint16(p);
    }
    return !host.isEmpty();
}

bool CBankRelayClient::Start(const QString& host, quint16 port, const QByteArray& request)
{
    if (IsRunning())
        return false;
    m_request = request;
    m_reply.clear();
    m_nWritten = 0;
    m_nErrorNumber = 0;
    m_bPeerClosed = false;
    m_bReadError = false;
    m_pSocket = new QTcpSocket(this);
    connect(m_pSocket, &QTcpSocket::connected, this, &CBankRelayClient::OnConnected);
    connect(m_pSocket, &QTcpSocket::errorOccurred, this, &CBankRelayClient::OnError);
    connect(m_pSocket, &QTcpSocket::bytesWritten, this, &CBankRelayClient::OnWritten);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CBankRelayClient::OnReadyRead);
    connect(m_pSocket, &QTcpSocket::disconnected, this, [this] { m_bPeerClosed = true; OnReadyRead(); });
    // Stage and timer are set before connectToHost, so that the handlers find Connecting whenever
    // the socket reports.
    m_stage = Stage::Connecting;
    m_timer.start(kConnectTimeout_ms);
    m_pSocket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    return true;
}

void CBankRelayClient::Abort()
{
    if (IsRunning()) {
        m_timer.stop();
        // No finished signal is sent from here; a caller that aborts must not wait for one.
        m_stage = Stage::Idle;
        if (m_pSocket) {
            m_pSocket->disconnect(this);
            m_pSocket->abort();
            m_pSocket->deleteLater();
            m_pSocket = nullptr;
        }
    }
}

void CBankRelayClient::OnConnected()
{
    if (m_stage != Stage::Connecting)
        return;
    m_timer.stop();
    m_stage = Stage::Sending;
    // The socket buffers what it is given, so a count other than the full size means the write was
    // refused, not that the rest follows later.
    if (m_pSocket->write(m_request) != m_request.size()) {
        Finish(SendFailed);
        return;
    }
    m_pSocket->flush();
    m_stage = Stage::FirstWait;
    m_timer.start(kFirstWait_ms);
}

void CBankRelayClient::OnWritten(qint64 bytes) { m_nWritten += bytes; }

void CBankRelayClient::OnError()
{
    const QAbstractSocket::SocketError error = m_pSocket ? m_pSocket->error() : QAbstractSocket::UnknownSocketError;
    switch (m_stage) {
    case Stage::Connecting:
        m_nErrorNumber = ErrnoOf(error);
        Finish(ConnectFailed);
        return;
    case Stage::Sending:
        Finish(SendFailed);
        return;
    case Stage::FirstWait:
    case Stage::Pause:
        // Bytes received before the close may still be in the socket, so the outcome is left to
        // the timer steps, which read them first.
        if (error == QAbstractSocket::RemoteHostClosedError)
            m_bPeerClosed = true;
        else if (m_nWritten < m_request.size())
            Finish(SendFailed); // the request never left whole
        else
            m_bReadError = true;
        return;
    case Stage::DataWait:
        // A read that fails after the wait ends the reading.
        Take();
        Finish(m_reply.size() >= BankRelay::kReplySize ? Replied : ShortReply);
        return;
    case Stage::Idle:
        return;
    }
}

void CBankRelayClient::OnTimer()
{
    switch (m_stage) {
    case Stage::Connecting:
        m_nErrorNumber = ETIMEDOUT;
        Finish(ConnectFailed);
        return;
    case Stage::FirstWait:
        // The bytes are taken before the flags are looked at, so a whole reply counts even when
        // the relay closed the connection right after it.
        Take();
        if (m_reply.size() >= BankRelay::kReplySize)
            Finish(Replied);
        else if (m_bReadError)
            Finish(TimedOut);
        else if (m_bPeerClosed)
            Finish(ShortReply);
        else {
            m_stage = Stage::Pause;
            m_timer.start(kPause_ms);
        }
        return;
    case Stage::Pause:
        m_stage = Stage::DataWait;
        // readyRead for bytes that came during the pause was ignored and need not come again, so
        // what is already there, or a close or error noted earlier, is handled at once instead of
        // waiting another 1500 ms.
        if ((m_pSocket && m_pSocket->bytesAvailable() > 0) || m_bPeerClosed || m_bReadError) {
            OnReadyRead();
            return;
        }
        m_timer.start(kDataWait_ms);
        return;
    case Stage::DataWait:
        Finish(TimedOut);
        return;
    default:
        return;
    }
}

void CBankRelayClient::OnReadyRead()
{
    // Before the wait ends the bytes stay with the socket.
    if (m_stage != Stage::DataWait)
        return;
    // Data became readable: read on until a read delivers nothing.
    Take();
    Finish(m_reply.size() >= BankRelay::kReplySize ? Replied : ShortReply);
}

void CBankRelayClient::Take()
{
    if (!m_pSocket)
        return;
    // Bytes beyond kReplySize are left in the socket and dropped with it.
    const qint64 missing = BankRelay::kReplySize - m_reply.size();
    if (missing > 0)
        m_reply.append(m_pSocket->read(missing));
}

void CBankRelayClient::Finish(Outcome outcome)
{
    m_timer.stop();
    // Idle is set and the socket let go before the signal, so a slot may call Start again at once.
    // deleteLater is needed because this often runs inside a signal of that same socket.
    m_stage = Stage::Idle;
    if (m_pSocket) {
        m_pSocket->disconnect(this);
        m_pSocket->abort();
        m_pSocket->deleteLater();
        m_pSocket = nullptr;
    }
    emit finished(int(outcome));
}
