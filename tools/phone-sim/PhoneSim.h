#pragma once
// A telephony service for the demo and the tests, on 127.0.0.1 only: it
// answers the internet phone control's calls (login, logout, state, prepare,
// option) and sends ring, answer, closed and message events on command.
// Lines of tab-separated, percent-encoded fields, "\n" at the end. It never
// keeps or prints a password: the call log shows "LOGIN <id>" only.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

class PhoneSim : public QObject {
    Q_OBJECT
public:
    explicit PhoneSim(QObject* parent = nullptr);
    ~PhoneSim() override;
    bool Listen(quint16 port = 0);
    quint16 Port() const;
    QString Error() const;

    // The one account that logs in.
    void SetAccount(const QString& id, const QString& password);
    // The login state as STATE reports it (a held login, a lost one).
    void SetLoggedIn(bool on) { m_bLoggedIn = on; }
    bool LoggedIn() const { return m_bLoggedIn; }
    // The calls received, in order: "STATE", "LOGOUT", "LOGIN <id>", "PREPARE", "OPTION <n>".
    QStringList Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    void Ring(const QString& text);
    void Answer(const QString& text);
    // The closed event; with logout the login ends first.
    void Closed(bool logout = true);
    void Message(const QString& a, const QString& b);
    // Any event id with its texts.
    void Event(int id, const QStringList& texts);

    static QByteArray Line(const QStringList& fields);
    static QStringList Fields(const QByteArray& line);

signals:
    void called(const QString& call);

private:
    void OnConnection();
    void OnLine(QTcpSocket* s, const QByteArray& line);

    QTcpServer* m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_clients;
    QString m_strID;
    QByteArray m_passwordDigest;
    bool m_bLoggedIn = false;
    QStringList m_calls;
};
