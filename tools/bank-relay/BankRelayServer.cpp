/*
 * Accepts loopback connections, collects each socket's bytes until a 204-byte request is complete,
 * and answers with a 200-byte reply built from the result code and the request's own number. The
 * mode in force when a request completes decides whether that reply goes out whole, delayed, cut,
 * renumbered or not at all; closing at once is decided earlier, on accept. Sockets delete
 * themselves after disconnecting, so the client list and the delayed replies hold guarded
 * pointers.
 */
#include "BankRelayServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr int kRequestSize = 204;
constexpr int kReplySize = 200;
} // namespace

BankRelayServer::BankRelayServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &BankRelayServer::OnConnection);
}

BankRelayServer::~BankRelayServer()
{
    for (const QPointer<QTcpSocket>& s : m_clients)
        if (s)
            s->abort();
}

bool BankRelayServer::Listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }

quint16 BankRelayServer::Port() const { return m_server->serverPort(); }

QString BankRelayServer::Error() const { return m_server->errorString(); }

bool BankRelayServer::ModeFromName(const QString& name, Mode& mode)
{
    static const struct {
        const char* name;
        Mode mode;
    } kModes[] = {{"ontime", OnTime}, {"late", Late},   {"pieces", TwoPieces},  {"short", Short},
                  {"never", Never},   {"other", OtherNumber}, {"close", CloseAtOnce}};
    for (const auto& m : kModes)
        if (name == QLatin1String(m.name)) {
            mode = m.mode;
            return true;
        }
    return false;
}

QByteArray BankRelayServer::Reply(const QByteArray& request, const QByteArray& code, bool otherNumber)
{
    QByteArray reply(kReplySize, ' ');
    // A field of "     41" gives "41", and with otherNumber "42". A field that is no number
    // converts to 0 and so becomes "1".
    QByteArray number = request.mid(62, 7).trimmed();
    if (otherNumber)
        number = QByteArray::number(number.toLongLong() + 1);
    // Both fields are cut and padded to their exact width, because a replacement of another length
    // would shift what follows and change the 200 bytes. A code of "07" goes out as "07" and two
    // blanks.
    reply.replace(44, 4, code.left(4).leftJustified(4, ' '));
    reply.replace(62, 7, number.left(7).rightJustified(7, ' '));
    return reply;
}

void BankRelayServer::OnConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_clients << socket;
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (m_mode == CloseAtOnce) {
            socket->close();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // TCP may split a telegram anywhere, so unfinished bytes wait in a property of the
            // socket: 150 bytes and then 54 make one request.
            QByteArray received = socket->property("received").toByteArray() + socket->readAll();
            if (received.size() >= kRequestSize) {
                const QByteArray request = received.left(kRequestSize);
                received.remove(0, kRequestSize);
                socket->setProperty("received", received);
                OnRequest(socket, request);
                return;
            }
            socket->setProperty("received", received);
        });
    }
}

void BankRelayServer::OnRequest(QTcpSocket* socket, const QByteArray& request)
{
    m_requests << request;
    emit requestReceived();
    const QByteArray reply = Reply(request, m_code, m_mode == OtherNumber);
    const QPointer<QTcpSocket> s(socket);
    switch (m_mode) {
    case OnTime:
    case OtherNumber:
        socket->write(reply);
        break;
    case Late:
        // The reply is captured by value, so a result code set during the delay does not alter it.
        QTimer::singleShot(m_nDelay_ms, this, [s, reply] {
            if (s)
                s->write(reply);
        });
        break;
    case TwoPieces:
        socket->write(reply.left(m_nSplitAt));
        // Hands the first piece to the system now, so that it does not wait in Qt's buffer to
        // leave together with the rest.
        socket->flush();
        QTimer::singleShot(m_nDelay_ms, this, [s, reply, split = m_nSplitAt] {
            if (s)
                s->write(reply.mid(split));
        });
        break;
    case Short:
        socket->write(reply.left(m_nSplitAt));
        // Closes only after the pending bytes are written, so the short piece still goes out.
        socket->disconnectFromHost();
        break;
    case Never:
    case CloseAtOnce:
        break;
    }
}
