/*
 * Runs the update server as a child process for a test. Start picks a port, launches the program
 * on it and takes a first output that begins with "listening " as the sign that it serves; Stop,
 * which the destructor also calls, kills it.
 */
#include "support/UpdateServerProcess.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

UpdateServerProcess::~UpdateServerProcess() { Stop(); }

int UpdateServerProcess::FreeLowPort()
{
    for (int i = 0; i < 200; ++i) {
        // bounded(12000) gives 0 to 11999, so the candidates run from 20000 to 31999 and stay
        // below 32768.
        const quint16 p = quint16(20000 + QRandomGenerator::global()->bounded(12000));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, p))
            return p;
    }
    return 0;
}

bool UpdateServerProcess::Start(const QString& folder, const QStringList& extra)
{
    // The probe socket is closed before the server binds, so another process can take the port in
    // between; the next attempt then draws a new one.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int port = FreeLowPort();
        m_proc.start(QStringLiteral(CORVANTIS_UPDATE_SERVER),
                     QStringList{QStringLiteral("--folder"), folder, QStringLiteral("--port"), QString::number(port)} +
                         extra);
        if (!m_proc.waitForStarted(5000))
            return false;
        QByteArray out;
        while (!out.contains('\n') && m_proc.waitForReadyRead(5000))
            out += m_proc.readAllStandardOutput();
        if (out.startsWith("listening ")) {
            m_port = port;
            return true;
        }
        m_proc.waitForFinished(2000);
    }
    return false;
}

void UpdateServerProcess::Stop()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
}
