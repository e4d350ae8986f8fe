// corvantis-bank-relay [--port N] [--mode MODE] [--code CODE] [--delay MS] [--split BYTES]
// A bank relay on 127.0.0.1 that answers each refund request telegram.
// Modes: ontime (default), late, pieces, short, never, other, close.
// Prints "listening <port>" once it accepts connections.
#include "BankRelayServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A bank relay on the loopback interface."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("n"), QStringLiteral("25731"));
    const QCommandLineOption mode(QStringLiteral("mode"), QStringLiteral("How it answers."), QStringLiteral("mode"),
                                  QStringLiteral("ontime"));
    const QCommandLineOption code(QStringLiteral("code"), QStringLiteral("Result code of the replies."),
                                  QStringLiteral("code"), QStringLiteral("0000"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Delay of a late reply (ms)."),
                                   QStringLiteral("ms"), QStringLiteral("1800"));
    const QCommandLineOption split(QStringLiteral("split"), QStringLiteral("Bytes of a first or short piece."),
                                   QStringLiteral("bytes"), QStringLiteral("100"));
    parser.addOptions({port, mode, code, delay, split});
    // Answers --help and unknown options by itself and ends the program there, so the code below
    // sees only known options.
    parser.process(app);

    bool ok = false;
    const uint p = parser.value(port).toUInt(&ok);
    BankRelayServer::Mode m = BankRelayServer::OnTime;
    // The range is checked before the cast to 16 bits, where 65536 would turn into 0 and quietly
    // mean any free port. ModeFromName writes m only when it finds the name, and its match is
    // case-sensitive, so "Late" ends in the usage text.
    if (!ok || p > 65535 || !BankRelayServer::ModeFromName(parser.value(mode), m)) {
        QTextStream(stderr) << "usage: corvantis-bank-relay [--port N] [--mode ontime|late|pieces|short|never|other|close]"
                               " [--code CODE] [--delay MS] [--split BYTES]\n";
        return 2;
    }
    BankRelayServer server;
    server.SetMode(m);
    // Latin-1 gives one byte per character, which keeps a four-character code at the four bytes
    // the reply has for it.
    server.SetResultCode(parser.value(code).toLatin1());
    server.SetDelayMs(parser.value(delay).toInt());
    server.SetSplitAt(parser.value(split).toInt());
    // Connections are handled only once the event loop runs, so the settings above are in place
    // before the first request.
    if (!server.Listen(quint16(p))) {
        QTextStream(stderr) << "cannot listen: " << server.Error() << '\n';
        return 1;
    }
    // Prints the port really bound, which differs from p when p is 0. Qt::endl also flushes, so a
    // process waiting on a pipe for this line gets it at once.
    QTextStream(stdout) << "listening " << server.Port() << Qt::endl;
    return app.exec();
}
