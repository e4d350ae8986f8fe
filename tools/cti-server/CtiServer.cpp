/*
 * Accepts loopback clients, greets each with an acknowledgement unless that is off, and broadcasts
 * call records or raw bytes to those still connected. Whatever clients send is gathered in one
 * shared buffer, without regard to who sent it. Sockets delete themselves on disconnect, so the
 * guarded pointers in the client list may be null and are tested before use.
 */
#include "CtiServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace {
void Append32(QByteArray& b, quint32 v)
{
    char le[4];
    // The low byte goes first on any host: kAck leaves as 4B AC D0 C1.
    qToLittleEndian(v, le);
    b.append(le, 4);
}
} // namespace

CtiServer::CtiServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &CtiServer::OnConnection);
}

CtiServer::~CtiServer()
{
    CloseClients();
}

bool CtiServer::Listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 CtiServer::Port() const
{
    return m_server->serverPort();
}

QString CtiServer::Error() const
{
    return m_server->errorString();
}

QByteArray CtiServer::CallRecord(qint32 agent, qint32 extension, const QByteArray& number, qint32 kind)
{
    QByteArray b;
    Append32(b, quint32(agent));
    Append32(b, quint32(extension));
    // A 10-digit number gets two NULs. One of 12 or more fills the field and leaves no terminator,
    // so the record stays 4 + 4 + 12 + 4 = 24 bytes.
    QByteArray field = number.left(12);
    field.append(QByteArray(12 - field.size(), '\0'));
    b.append(field);
    Append32(b, quint32(kind));
    return b;
}

void CtiServer::OnConnection()
{
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        ++m_nAccepted;
        m_clients.append(s);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // What clients send is kept for the tests to look at.
        connect(s, &QTcpSocket::readyRead, this, [this, s] { m_received += s->readAll(); });
        // Written before clientConnected is emitted, so anything a slot sends in answer follows
        // the acknowledgement.
        if (m_bAck) {
            QByteArray ack;
            Append32(ack, kAck);
            s->write(ack);
            s->flush();
        }
        emit clientConnected();
    }
}

void CtiServer::SendRaw(const QByteArray& bytes)
{
    for (const QPointer<QTcpSocket>& s : std::as_const(m_clients))
        if (s && s->state() == QAbstractSocket::ConnectedState) {
            s->write(bytes);
            s->flush();
        }
}

void CtiServer::SendCall(qint32 agent, qint32 extension, const QByteArray& number, qint32 kind)
{
    SendRaw(CallRecord(agent, extension, number, kind));
}

void CtiServer::CloseClients()
{
    for (const QPointer<QTcpSocket>& s : std::as_const(m_clients))
        if (s) {
            s->flush();
            s->disconnectFromHost();
        }
    // Only forgets the sockets; each still finishes closing and then deletes itself.
    m_clients.clear();
}

int CtiServer::Clients() const
{
    int n = 0;
    for (const QPointer<QTcpSocket>& s : m_clients)
        n += s && s->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return n;
}
