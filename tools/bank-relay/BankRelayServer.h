#pragma once
// A bank relay for the demo and the tests, on 127.0.0.1 only. It reads a
// 204-byte request telegram and answers with a 200-byte reply: blanks, the
// result code at offset 44 (4 bytes) and the request number at 62 (7 bytes,
// right-aligned). How and when it answers is its mode.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

class BankRelayServer : public QObject {
    Q_OBJECT
public:
    enum Mode {
        OnTime,      // the whole reply at once
        Late,        // the whole reply after DelayMs()
        TwoPieces,   // SplitAt() bytes at once, the rest after DelayMs()
        Short,       // SplitAt() bytes, then it closes
        Never,       // reads, answers nothing, keeps the connection
        OtherNumber, // a whole reply naming another request number
        CloseAtOnce, // closes before reading anything
    };

    explicit BankRelayServer(QObject* parent = nullptr);
    ~BankRelayServer() override;
    bool Listen(quint16 port = 0);
    quint16 Port() const;
    QString Error() const;

    void SetMode(Mode mode) { m_mode = mode; }
    void SetResultCode(const QByteArray& code) { m_code = code; }
    void SetDelayMs(int ms) { m_nDelay_ms = ms; }
    void SetSplitAt(int bytes) { m_nSplitAt = bytes; }
    static bool ModeFromName(const QString& name, Mode& mode);

    // The reply to a request telegram (its number, or another one).
    static QByteArray Reply(const QByteArray& request, const QByteArray& code, bool otherNumber = false);
    // Every whole request received, in order.
    const QList<QByteArray>& Requests() const { return m_requests; }

signals:
    void requestReceived();

private:
    void OnConnection();
    void OnRequest(QTcpSocket* socket, const QByteArray& request);

    QTcpServer* m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_clients;
    QList<QByteArray> m_requests;
    Mode m_mode = OnTime;
    QByteArray m_code = "0000";
    int m_nDelay_ms = 1800;
    int m_nSplitAt = 100;
};
