#pragma once
// The caller-ID socket: a TCP client of the caller-ID server that reports to
// the main frame (what arrived, that the server closed, how a connect ended).
#include "mainframe/CCtiRecord.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QTcpSocket>

class CCtiClient : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 8688;
    static constexpr int kConnectTimeout_ms = 5000;

    explicit CCtiClient(QObject* parent = nullptr);
    ~CCtiClient() override;

    // Makes a new socket in place of the old one; false when it cannot.
    bool Create();
    void Close();
    bool IsCreated() const { return m_pSocket != nullptr; }
    bool IsConnected() const;
    // Connects to "host" or "host:port" (default kDefaultPort); when that
    // fails the second address is tried. connectFinished tells the end.
    void Connect(const QString& address, const QString& address2);
    // Takes everything the socket holds now.
    QVector<CCtiStream::Item> Read();
    // Writes the bytes on the connection; false when not connected.
    bool Send(const QByteArray& bytes);
    // Why the last connect failed: the socket's error number and text.
    int LastErrorCode() const { return m_nLastError; }
    QString LastErrorText() const { return m_strLastError; }
    void SetReadKind(bool readKind) { m_stream.SetReadKind(readKind); }
    qint64 DroppedBytes() const { return m_stream.Dropped(); }
    // "host" or "host:port" (an IPv6 address in brackets when a port
    // follows); false for an empty host or a port that is not 1-65535.
    static bool SplitAddress(const QString& text, QString& host, quint16& port);

signals:
    void received();                  // bytes wait to be read
    void closed();                    // the server closed the connection
    void connectFinished(bool connected);

private:
    void TryAddress(int index);
    void OnConnectFailed(int attempt);
    void Detach();

    QPointer<QTcpSocket> m_pSocket;
    CCtiStream m_stream;
    QElapsedTimer m_clock;
    QString m_strAddress[2];
    int m_nTrying = -1; // the address being connected to, -1 when none
    int m_nAttempt = 0;
    int m_nLastError = 0;
    QString m_strLastError; // counts connect attempts; late reports of older ones are ignored
};
