#pragma once
// A caller-ID server for the demo and the tests, on 127.0.0.1 only. It
// acknowledges each connection with the four bytes 0xC1D0AC4B (little
// endian) and sends each call to every client as a record of 24 bytes:
// agent, extension (32-bit little endian), the caller's number (12 bytes,
// NUL-padded) and the call kind (32-bit). Any other bytes can be sent raw.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

class CtiServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kAck = 0xC1D0AC4Bu;

    explicit CtiServer(QObject* parent = nullptr);
    ~CtiServer() override;
    bool Listen(quint16 port = 0);
    quint16 Port() const;
    QString Error() const;
    // Acknowledge new connections (on by default).
    void SetAcknowledge(bool on) { m_bAck = on; }

    static QByteArray CallRecord(qint32 agent, qint32 extension, const QByteArray& number, qint32 kind);
    void SendCall(qint32 agent, qint32 extension, const QByteArray& number, qint32 kind = -1);
    void SendRaw(const QByteArray& bytes);
    // Closes every client connection; the server keeps listening.
    void CloseClients();
    int Clients() const;
    int Accepted() const { return m_nAccepted; }
    // Every byte the clients sent, in arrival order.
    QByteArray Received() const { return m_received; }

signals:
    void clientConnected();

private:
    void OnConnection();

    QTcpServer* m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_clients;
    bool m_bAck = true;
    int m_nAccepted = 0;
    QByteArray m_received;
};
