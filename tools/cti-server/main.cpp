// corvantis-cti-server [--port N] [--no-ack]
// Prints "listening <port>" once it accepts connections on 127.0.0.1, then
// reads commands, one a line, from its standard input:
//   call AGENT EXTENSION NUMBER [KIND]   a call to every client
//   raw HEX                              these bytes as they are
//   close                                closes the client connections
//   quit
#include "CtiServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

namespace {
void RunCommand(CtiServer& server, const QString& line)
{
    const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QTextStream out(stdout);
    if (w.isEmpty())
        return;
    // A call with too few or too many words matches no branch and gets the command list instead.
    if (w[0] == QLatin1String("call") && (w.size() == 4 || w.size() == 5)) {
        server.SendCall(w[1].toInt(), w[2].toInt(), w[3].toLatin1(), w.size() == 5 ? w[4].toInt() : -1);
        // Counts the clients connected after the send; it does not confirm that they received
        // anything.
        out << "sent to " << server.Clients() << Qt::endl;
    } else if (w[0] == QLatin1String("raw") && w.size() == 2) {
        // The digits must form one word: "raw 4BACD0C1" sends four bytes, while "raw 4B AC" gets
        // the command list.
        server.SendRaw(QByteArray::fromHex(w[1].toLatin1()));
        out << "sent to " << server.Clients() << Qt::endl;
    } else if (w[0] == QLatin1String("close")) {
        server.CloseClients();
        out << "closed" << Qt::endl;
    } else if (w[0] == QLatin1String("quit")) {
        // Only asks the event loop to end, so complete lines already read after "quit" are still
        // run.
        QCoreApplication::quit();
    } else {
        out << "commands: call AGENT EXTENSION NUMBER [KIND] | raw HEX | close | quit" << Qt::endl;
    }
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A caller-ID server on the loopback interface."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("n"), QStringLiteral("8688"));
    const QCommandLineOption noAck(QStringLiteral("no-ack"), QStringLiteral("Do not acknowledge connections."));
    parser.addOptions({port, noAck});
    parser.process(app);

    bool ok = false;
    const uint p = parser.value(port).toUInt(&ok);
    if (!ok || p > 65535) {
        QTextStream(stderr) << "usage: corvantis-cti-server [--port N] [--no-ack]\n";
        return 2;
    }
    CtiServer server;
    // Set before the event loop can accept anyone, so --no-ack holds from the first client.
    server.SetAcknowledge(!parser.isSet(noAck));
    if (!server.Listen(quint16(p))) {
        QTextStream(stderr) << "cannot listen: " << server.Error() << '\n';
        return 1;
    }
    QTextStream(stdout) << "listening " << server.Port() << Qt::endl;

    QByteArray pending;
    // Watches standard input from the event loop, so that waiting for a command does not hold up
    // the sockets.
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char buf[4096];
        // Reads the descriptor directly, since a buffering reader could take in several lines and
        // keep some where the notifier cannot see them. One read per activation does not block, as
        // input is known to be waiting.
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) { // end of input: keep serving
            // A descriptor at end of input stays readable, so an enabled notifier would fire over
            // and over.
            notifier.setEnabled(false);
            return;
        }
        pending.append(buf, qsizetype(n));
        qsizetype nl;
        // A read may hold several lines or part of one: "close\nca" runs "close" and keeps "ca"
        // until the rest arrives. A last line without a newline is not run.
        while ((nl = pending.indexOf('\n')) >= 0) {
            RunCommand(server, QString::fromLocal8Bit(pending.left(nl)));
            pending.remove(0, nl + 1);
        }
    });
    return app.exec();
}
