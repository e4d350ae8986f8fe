/*
 * Answers line-based calls from loopback clients and pushes events to them. OnConnection gathers
 * each socket's bytes in a buffer of its own and cuts them into lines; OnLine decodes a line,
 * updates the login flag, logs the call and writes one R line back. Event writes E lines to the
 * connected clients whenever the owner asks, independent of any call. The account and the login
 * flag belong to the service, so a login on one connection shows in STATE on another.
 */
#include "PhoneSim.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {
// Bounds the unfinished tail left in a buffer once its complete lines are taken out; a client
// beyond it is dropped.
constexpr qsizetype kMaxLine = 64 * 1024;

QByteArray Digest(const QString& password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
}
} // namespace

PhoneSim::PhoneSim(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &PhoneSim::OnConnection);
}

PhoneSim::~PhoneSim()
{
    // A socket deletes itself after disconnecting, so its entry here may already be null.
    for (const QPointer<QTcpSocket>& s : std::as_const(m_clients))
        if (s)
            s->abort();
}

bool PhoneSim::Listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 PhoneSim::Port() const { return m_server->serverPort(); }

QString PhoneSim::Error() const { return m_server->errorString(); }

void PhoneSim::SetAccount(const QString& id, const QString& password)
{
    m_strID = id;
    m_passwordDigest = Digest(password);
}

QByteArray PhoneSim::Line(const QStringList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            line += '\t';
        // Encoding turns a tab or newline inside a field into %09 or %0A, so the raw ones only
        // separate: {"E", "101", "A=1"} becomes "E\t101\tA%3D1\n".
        line += fields[i].toUtf8().toPercentEncoding();
    }
    return line + '\n';
}

QStringList PhoneSim::Fields(const QByteArray& line)
{
    QStringList out;
    for (const QByteArray& f : line.split('\t'))
        out << QUrl::fromPercentEncoding(f);
    return out;
}

void PhoneSim::OnConnection()
{
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        m_clients.append(s);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
            *buffer += s->readAll();
            qsizetype nl;
            // One read may bring several lines or part of one; a part stays in the buffer for the
            // next readyRead.
            while ((nl = buffer->indexOf('\n')) >= 0) {
                const QByteArray line = buffer->left(nl);
                buffer->remove(0, nl + 1);
                OnLine(s, line);
            }
            if (buffer->size() > kMaxLine)
                s->abort();
        });
    }
}

void PhoneSim::OnLine(QTcpSocket* s, const QByteArray& line)
{
    const QStringList f = Fields(line);
    const QString call = f.value(0);
    QString reply;
    QString logged = call;
    if (call == QLatin1String("STATE")) {
        reply = m_bLoggedIn ? QStringLiteral("1") : QStringLiteral("0");
    } else if (call == QLatin1String("LOGOUT")) {
        m_bLoggedIn = false;
    } else if (call == QLatin1String("LOGIN")) {
        // A failed LOGIN also ends a login already held. Missing fields read as empty, and an
        // empty account id refuses every login.
        m_bLoggedIn = !m_strID.isEmpty() && f.value(1) == m_strID && Digest(f.value(2)) == m_passwordDigest;
        reply = m_bLoggedIn ? QStringLiteral("1") : QStringLiteral("0");
        logged = QStringLiteral("LOGIN ") + f.value(1);
    } else if (call == QLatin1String("PREPARE")) {
    } else if (call == QLatin1String("OPTION")) {
        logged = QStringLiteral("OPTION ") + f.value(1);
    } else {
        logged = QStringLiteral("?");
    }
    m_calls << logged;
    // Every line gets a reply, even an unknown call: "R\t1\n" for a good login, "R\t\n" where
    // there is no result.
    s->write(Line({QStringLiteral("R"), reply}));
    s->flush();
    emit called(logged);
}

void PhoneSim::Event(int id, const QStringList& texts)
{
    const QByteArray line = Line(QStringList{QStringLiteral("E"), QString::number(id)} + texts);
    for (const QPointer<QTcpSocket>& s : std::as_const(m_clients))
        if (s && s->state() == QAbstractSocket::ConnectedState) {
            s->write(line);
            s->flush();
        }
}

void PhoneSim::Ring(const QString& text) { Event(101, {text}); }

void PhoneSim::Answer(const QString& text) { Event(102, {text}); }

void PhoneSim::Closed(bool logout)
{
    if (logout)
        m_bLoggedIn = false;
    Event(104, {});
}

void PhoneSim::Message(const QString& a, const QString& b) { Event(111, {a, b}); }
