// corvantis-update-server --folder DIR [--port N] [--bad-header] [--cut N]
// Prints "listening <port>" once it accepts connections on 127.0.0.1.
#include "UpdateServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Turns the command line into Options, starts the server and runs the event loop. Exit code 2
// means bad arguments, 1 that listening failed.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves update files by id on the loopback interface."));
    parser.addHelpOption();
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Folder of the files, named by id."),
                                    QStringLiteral("dir"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("n"), QStringLiteral("12101"));
    const QCommandLineOption badHeader(QStringLiteral("bad-header"), QStringLiteral("Answer with a wrong header."));
    const QCommandLineOption cut(QStringLiteral("cut"), QStringLiteral("Close this many bytes before the end."),
                                 QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions({folder, port, badHeader, cut});
    // Ends the program itself on --help or an unknown option, so the code below sees only parsed
    // options.
    parser.process(app);

    UpdateServer::Options o;
    o.folder = parser.value(folder);
    bool ok = false;
    const uint p = parser.value(port).toUInt(&ok);
    // The folder has no default and must be given. The port is checked while still a uint, as the
    // cast below would turn 65537 into 1.
    if (o.folder.isEmpty() || !ok || p > 65535) {
        QTextStream(stderr) << "usage: corvantis-update-server --folder DIR [--port N] [--bad-header] [--cut N]\n";
        return 2;
    }
    o.port = quint16(p);
    o.badHeader = parser.isSet(badHeader);
    o.cutBytes = parser.value(cut).toLongLong();

    // The server keeps its own copy of the options, so they must be complete before this line.
    UpdateServer server(o);
    if (!server.Listen()) {
        QTextStream(stderr) << "cannot listen: " << server.Error() << '\n';
        return 1;
    }
    // Printed only after Listen succeeds, so whoever starts the program can wait for this line and
    // read the real port from it.
    QTextStream(stdout) << "listening " << server.Port() << Qt::endl;
    return app.exec();
}
