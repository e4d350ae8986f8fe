/*
 * Answers one file request per connection and then closes it. OnConnection ties each socket to
 * OnRequest, which waits for the full request, checks its two leading numbers, reads the file
 * named by the id and writes header and bytes. The options can spoil the header or shorten the
 * body to try a client's error handling.
 */
#include "UpdateServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QtEndian>

namespace {
constexpr qint32 kMagic1 = 2056;
constexpr qint32 kMagic2 = 2101;
}

UpdateServer::UpdateServer(const Options& options, QObject* parent)
    : QObject(parent), m_options(options), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &UpdateServer::OnConnection);
}

bool UpdateServer::Listen() { return m_server->listen(QHostAddress::LocalHost, m_options.port); }
quint16 UpdateServer::Port() const { return m_server->serverPort(); }
QString UpdateServer::Error() const { return m_server->errorString(); }

void UpdateServer::OnConnection()
{
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { OnRequest(s); });
    }
}

void UpdateServer::OnRequest(QTcpSocket* s)
{
    // readyRead may come before all 12 bytes are there, or again after the answer; early bytes
    // stay in the socket until the rest arrives.
    if (s->property("answered").toBool() || s->bytesAvailable() < 12)
        return;
    s->setProperty("answered", true);
    const QByteArray req = s->read(12);
    const uchar* p = reinterpret_cast<const uchar*>(req.constData());
    if (qFromLittleEndian<qint32>(p) != kMagic1 || qFromLittleEndian<qint32>(p + 4) != kMagic2) {
        s->disconnectFromHost();
        return;
    }
    const qint32 id = qFromLittleEndian<qint32>(p + 8);
    QByteArray data;
    // Id 7 opens "<folder>/7"; if that fails, data stays empty and the reply announces size 0.
    QFile f(QDir(m_options.folder).filePath(QString::number(id)));
    if (f.open(QIODevice::ReadOnly))
        data = f.readAll();
    QTextStream(stdout) << "request " << id << " size " << data.size() << Qt::endl;

    uchar header[12];
    qToLittleEndian<qint32>(m_options.badHeader ? kMagic1 + 1 : kMagic1, header);
    qToLittleEndian<qint32>(kMagic2, header + 4);
    // Announces the full size even when the body is cut: 1000 bytes with cutBytes 100 announce
    // 1000 and send 900.
    qToLittleEndian<qint32>(qint32(data.size()), header + 8);
    s->write(reinterpret_cast<const char*>(header), 12);
    const qint64 send = qMax<qint64>(0, data.size() - m_options.cutBytes);
    s->write(data.constData(), send);
    s->disconnectFromHost(); // after the pending bytes are written
}
