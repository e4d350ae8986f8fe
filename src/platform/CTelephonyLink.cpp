/*
 * Speaks to a local telephony control over TCP, in lines of tab-separated, percent-encoded fields.
 * Call connects when needed, sends one line and waits in a nested event loop until OnReadyRead
 * takes an "R" line, the connection drops or time runs out. "E" lines may arrive at any moment;
 * they are queued and become signals from the event loop once no call is waiting. There is one
 * reply slot, so one call at a time can wait.
 */
#include "platform/CTelephonyLink.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
// Zero means not set; ServicePort then tries the environment and last the default.
quint16 g_port = 0;
constexpr qsizetype kMaxLine = 64 * 1024;
} // namespace

CTelephonyLink::CTelephonyLink(QObject* parent) : ITelephonyControl(parent) {}

CTelephonyLink::~CTelephonyLink()
{
    if (m_pSocket)
        m_pSocket->abort();
}

void CTelephonyLink::SetServicePort(quint16 port) { g_port = port; }

quint16 CTelephonyLink::ServicePort()
{
    if (g_port)
        return g_port;
    bool ok = false;
    const uint p = qEnvironmentVariable("CORVANTIS_PHONE_PORT").toUInt(&ok);
    // "70000" parses but exceeds 65535, so it yields the default, as does text that is no number.
    return ok && p > 0 && p <= 65535 ? quint16(p) : kDefaultPort;
}

QStringList CTelephonyLink::Fields(const QByteArray& line)
{
    QStringList out;
    for (const QByteArray& f : line.split('\t'))
        out << QUrl::fromPercentEncoding(f);
    return out;
}

QByteArray CTelephonyLink::Line(const QStringList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            line += '\t';
        // Encoding turns a tab inside a field into %09 and a newline into %0A, so neither can
        // split the line. The fields "LOGIN" and "a b" become "LOGIN", a tab, "a%20b" and a
        // newline.
        line += fields[i].toUtf8().toPercentEncoding();
    }
    return line + '\n';
}

bool CTelephonyLink::EnsureConnected()
{
    if (m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState)
        return true;
    if (m_pSocket) {
        m_pSocket->abort();
        m_pSocket->deleteLater();
    }
    // Half a line from the old connection must not be joined to the first line of the new one.
    m_buffer.clear();
    m_pSocket = new QTcpSocket(this);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CTelephonyLink::OnReadyRead);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_pSocket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    connect(m_pSocket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    // The control is local: only the loopback address is ever used.
    m_pSocket->connectToHost(QHostAddress(QHostAddress::LocalHost), ServicePort());
    limit.start(kReply_ms);
    // Clicks and key presses are held back during the wait, while timers and sockets keep running.
    if (m_pSocket->state() != QAbstractSocket::ConnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState;
}

QString CTelephonyLink::Call(const QStringList& fields)
{
    // A handler that calls in while another call waits gets a null string at once, as its answer
    // would need the same reply slot.
    if (m_bWaiting || !EnsureConnected())
        return QString();
    m_reply.clear();
    m_bReplied = false;
    m_bWaiting = true;
    m_pSocket->write(Line(fields));
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_pSocket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    m_pLoop = &loop;
    limit.start(kReply_ms);
    if (!m_bReplied)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_pLoop = nullptr;
    m_bWaiting = false;
    // Events that came during the wait were queued without a flush, so one is requested here.
    if (!m_queued.isEmpty())
        ScheduleFlush();
    if (!m_bReplied)
        return QString();
    // A reply without a value gives an empty but non-null string, which sets it apart from the
    // null string for no answer.
    return m_reply.value(1, QStringLiteral(""));
}

void CTelephonyLink::OnReadyRead()
{
    if (!m_pSocket)
        return;
    // TCP keeps no line boundaries: one read may bring half a line or several, so the rest stays
    // in the buffer.
    m_buffer += m_pSocket->readAll();
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0) {
            if (m_buffer.size() > kMaxLine)
                m_buffer.clear(); // no line is that long
            return;
        }
        const QStringList fields = Fields(m_buffer.left(end));
        m_buffer.remove(0, end + 1);
        if (fields.value(0) == QLatin1String("R")) {
            // An answer that comes after its call gave up, with no other waiting, is dropped.
            if (m_bWaiting && !m_bReplied) {
                m_reply = fields;
                m_bReplied = true;
                if (m_pLoop)
                    m_pLoop->quit();
            }
        } else if (fields.value(0) == QLatin1String("E")) {
            // Handled later, never inside this read: a handler that calls
            // the control waits for an answer that this socket must read.
            m_queued << fields;
            if (!m_bWaiting)
                ScheduleFlush();
        }
    }
}

void CTelephonyLink::ScheduleFlush()
{
    if (m_bFlushScheduled)
        return;
    m_bFlushScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first so that handlers can cause a new flush. The wait check stops a flush that
        // fires inside a call's nested loop; that call schedules another when it ends.
        m_bFlushScheduled = false;
        while (!m_bWaiting && !m_queued.isEmpty())
            Dispatch(m_queued.takeFirst());
    });
}

void CTelephonyLink::Dispatch(const QStringList& f)
{
    // Absent fields read as empty and a non-numeric id as 0, which falls to the default case.
    const int id = f.value(1).toInt();
    switch (id) {
    case 101:
        emit ringEvent(f.value(2));
        break;
    case 102:
        emit answerEvent(f.value(2));
        break;
    case 104:
        emit serverClosed();
        break;
    case 111:
        emit serverMessage(f.value(2), f.value(3));
        break;
    default:
        break; // the control's other events are not used
    }
}

// Only "1" means yes, so a timeout's null string reads as not logged in.
bool CTelephonyLink::IsLoggedIn() { return Call({QStringLiteral("STATE")}) == QLatin1String("1"); }

void CTelephonyLink::Logout() { Call({QStringLiteral("LOGOUT")}); }

bool CTelephonyLink::Login(const QString& id, const QString& password, const QString& extra)
{
    return Call({QStringLiteral("LOGIN"), id, password, extra}) == QLatin1String("1");
}

void CTelephonyLink::PrepareLogin() { Call({QStringLiteral("PREPARE")}); }

void CTelephonyLink::SetLoginOption(qint16 option) { Call({QStringLiteral("OPTION"), QString::number(option)}); }
