#pragma once
// One exchange with the bank relay, without blocking the caller's thread:
// connect, send the request telegram, wait a second, read the reply. When
// the reply is not complete after the second and nothing more is there, it
// waits once more (100 ms, then at most 1.5 s for data) and reads on;
// `finished` tells the outcome. The socket is closed on every path.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QTcpSocket;

class CBankRelayClient : public QObject {
    Q_OBJECT
public:
    enum Outcome {
        Replied,       // a whole reply (Reply())
        ConnectFailed, // ErrorNumber() says why
        SendFailed,
        TimedOut,      // nothing came, or reading failed before the wait
        ShortReply,    // the relay stopped before a whole reply
    };

    static constexpr int kConnectTimeout_ms = 5000;
    static constexpr int kFirstWait_ms = 1000;
    static constexpr int kPause_ms = 100;
    static constexpr int kDataWait_ms = 1500;

    explicit CBankRelayClient(QObject* parent = nullptr);
    ~CBankRelayClient() override;

    // Starts one exchange; false (nothing started) while one runs.
    bool Start(const QString& host, quint16 port, const QByteArray& request);
    bool IsRunning() const { return m_stage != Stage::Idle; }
    void Abort();

    const QByteArray& Reply() const { return m_reply; }
    // The connect failure's error number (the system's errno where known).
    int ErrorNumber() const { return m_nErrorNumber; }

    // "host" or "host:port"; false for an empty host or a bad port.
    static bool SplitAddress(const QString& text, QString& host, quint16& port);

signals:
    void finished(int outcome);

private:
    enum class Stage { Idle, Connecting, Sending, FirstWait, Pause, DataWait };
    void OnConnected();
    void OnError();
    void OnWritten(qint64 bytes);
    void OnTimer();
    void OnReadyRead();
    // Appends what the socket holds, at most up to a whole reply.
    void Take();
    void Finish(Outcome outcome);

    QPointer<QTcpSocket> m_pSocket;
    QTimer m_timer;
    Stage m_stage = Stage::Idle;
    QByteArray m_request;
    QByteArray m_reply;
    qint64 m_nWritten = 0;
    int m_nErrorNumber = 0;
    bool m_bPeerClosed = false;
    bool m_bReadError = false;
};
