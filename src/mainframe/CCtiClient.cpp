/*
 * Keeps one TCP connection to a server known by up to two addresses. Connect starts TryAddress,
 * and a socket error, a timeout or an unusable address leads to OnConnectFailed, which moves on to
 * the second address or reports failure. m_nTrying holds the index being tried, or -1 when none
 * is, and m_nAttempt numbers the tries so that late timers can be told apart. Received bytes go
 * through Read into the stream, which returns items.
 */
#include "mainframe/CCtiClient.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

CCtiClient::CCtiClient(QObject* parent) : QObject(parent)
{
    m_clock.start();
}

CCtiClient::~CCtiClient()
{
    Close();
}

bool CCtiClient::Create()
{
    Close();
    m_pSocket = new QTcpSocket(this);
    m_stream.Clear();
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CCtiClient::received);
    connect(m_pSocket, &QTcpSocket::connected, this, [this] {
        m_nTrying = -1;
        emit connectFinished(true);
    });
    connect(m_pSocket, &QTcpSocket::disconnected, this, [this] {
        // Silent during a try, so only the end of an established connection is reported as closed.
        if (m_nTrying < 0)
            emit closed();
    });
    connect(m_pSocket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A connection that was up ends with disconnected.
        if (m_nTrying >= 0) {
            m_nLastError = int(error);
            m_strLastError = m_pSocket ? m_pSocket->errorString() : QString();
        }
        if (m_nTrying >= 0)
            OnConnectFailed(m_nAttempt);
    });
    return true;
}

void CCtiClient::Detach()
{
    if (!m_pSocket)
        return;
    QTcpSocket* s = m_pSocket;
    m_pSocket = nullptr;
    // Disconnected before abort() so that its signals do not come back here as a failure or a
    // close. Deletion is deferred because the call may come from a slot of this very socket.
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

void CCtiClient::Close()
{
    m_nTrying = -1;
    Detach();
    m_stream.Clear();
}

bool CCtiClient::IsConnected() const
{
    return m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState;
}

// "[::1]:5000" gives "::1" and 5000; "::1" has more than one colon and is taken whole, with the
// default port. The outputs may be partly filled when the result is false.
bool CCtiClient::SplitAddress(const QString& text, QString& host, quint16& port)
{
    const QString t = text.trimmed();
    host.clear();
    port = kDefaultPort;
    QString portText;
    if (t.startsWith(QLatin1Char('['))) {
        const int close = t.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            portText = rest.mid(1);
        }
    } else if (t.count(QLatin1Char(':')) == 1) {
        host = t.section(QLatin1Char(':'), 0, 0);
        portText = t.section(QLatin1Char(':'), 1);
    } else {
        host = t; // a name, an IPv4 address or a bare IPv6 address
    }
    if (host.isEmpty())
        return false;
    if (!portText.isNull()) {
        bool ok = false;
        const uint p = portText.toUInt(&ok);
        if (!ok || p == 0 || p > 65535)
            return false;
        port = quint16(p);
    }
    return true;
}

void CCtiClient::Connect(const QString& address, const QString& address2)
{
    m_strAddress[0] = address;
    m_strAddress[1] = address2;
    if (!m_pSocket)
        Create();
    // Starts at the second address only when the first is blank and the second is not.
    TryAddress(address.trimmed().isEmpty() && !address2.trimmed().isEmpty() ? 1 : 0);
}

void CCtiClient::TryAddress(int index)
{
    if (!m_pSocket)
        return;
    // Set before abort() below, so dropping a live connection for a new try does not emit closed.
    m_nTrying = index;
    const int attempt = ++m_nAttempt;
    QString host;
    quint16 port = kDefaultPort;
    if (!SplitAddress(m_strAddress[index], host, port)) {
        m_nLastError = int(QAbstractSocket::HostNotFoundError);
        m_strLastError = m_strAddress[index].trimmed().isEmpty() ? QStringLiteral("서버 주소가 없습니다.")
                                                                 : QStringLiteral("서버 주소가 올바르지 않습니다.");
        // Deferred, so connectFinished is not emitted while the caller is still inside Connect.
        QTimer::singleShot(0, this, [this, attempt] { OnConnectFailed(attempt); });
        return;
    }
    m_pSocket->abort();
    m_pSocket->connectToHost(host, port);
    // A silent address fails after a while instead of hanging.
    QTimer::singleShot(kConnectTimeout_ms, this, [this, attempt] {
        // The timer also fires after a success or a newer try; -1 or a higher attempt number then
        // makes it do nothing.
        if (attempt != m_nAttempt || m_nTrying < 0 || !m_pSocket)
            return;
        m_pSocket->abort();
        m_nLastError = int(QAbstractSocket::SocketTimeoutError);
        m_strLastError = QStringLiteral("서버가 응답하지 않습니다.");
        OnConnectFailed(attempt);
    });
}

void CCtiClient::OnConnectFailed(int attempt)
{
    // Drops a failure that belongs to an older try or arrives after Close.
    if (attempt != m_nAttempt || m_nTrying < 0 || !m_pSocket)
        return;
    const int next = m_nTrying + 1;
    if (next < 2 && !m_strAddress[next].trimmed().isEmpty()) {
        // Not from inside the socket's own signal.
        QTimer::singleShot(0, this, [this, next, attempt] {
            // Checked again, since Close or another Connect may have run before this was
            // delivered.
            if (attempt == m_nAttempt && m_nTrying >= 0)
                TryAddress(next);
        });
        return;
    }
    m_nTrying = -1;
    emit connectFinished(false);
}

QVector<CCtiStream::Item> CCtiClient::Read()
{
    if (!m_pSocket)
        return {};
    const QByteArray bytes = m_pSocket->readAll();
    if (bytes.isEmpty())
        return {};
    return m_stream.Feed(bytes, m_clock.elapsed());
}

bool CCtiClient::Send(const QByteArray& bytes)
{
    if (!IsConnected())
        return false;
    // True means the socket took all the bytes into its buffer, not that the server has received
    // them.
    return m_pSocket->write(bytes) == bytes.size();
}
