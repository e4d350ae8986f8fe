#pragma once
// The internet phone's control on this system: a local telephony service on
// 127.0.0.1 spoken to in lines of tab-separated, percent-encoded fields.
// Calls: "STATE", "LOGOUT", "LOGIN id pwd extra", "PREPARE", "OPTION n", each
// answered by "R value". Events: "E 101 text", "E 102 text", "E 104",
// "E 111 a b" (others are ignored). A call waits at most kReply_ms for its
// answer without stopping the window's painting; no service means no login.
#include "platform/ITelephonyControl.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

class QEventLoop;
class QTcpSocket;

class CTelephonyLink : public ITelephonyControl {
    Q_OBJECT
public:
    static constexpr int kReply_ms = 3000;
    static constexpr quint16 kDefaultPort = 8689;

    explicit CTelephonyLink(QObject* parent = nullptr);
    ~CTelephonyLink() override;

    // The service's port: CORVANTIS_PHONE_PORT, else kDefaultPort, unless set here.
    static void SetServicePort(quint16 port);
    static quint16 ServicePort();

    bool IsLoggedIn() override;
    void Logout() override;
    bool Login(const QString& id, const QString& password, const QString& extra) override;
    void PrepareLogin() override;
    void SetLoginOption(qint16 option) override;

    // One line's fields (tab-separated, percent-encoded); the reverse of Line.
    static QStringList Fields(const QByteArray& line);
    static QByteArray Line(const QStringList& fields);

private:
    bool EnsureConnected();
    // Sends a call and waits for its answer; a null text when none came.
    QString Call(const QStringList& fields);
    void OnReadyRead();
    void ScheduleFlush();
    void Dispatch(const QStringList& fields);

    QPointer<QTcpSocket> m_pSocket;
    QByteArray m_buffer;
    QStringList m_reply;
    bool m_bWaiting = false;
    bool m_bReplied = false;
    QEventLoop* m_pLoop = nullptr;
    QList<QStringList> m_queued; // events not handled yet, in arrival order
    bool m_bFlushScheduled = false;
};
