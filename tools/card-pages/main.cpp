// corvantis-card-pages --cert FILE --key FILE [--port N]
// The card-payment pages' stand-in for the demo, HTTPS on 127.0.0.1. Point
// SETTING/CARD_PAY_URL at https://127.0.0.1:<port> (or https://localhost:<port>),
// SETTING/CARD_SITE_HOST at localhost:<port> (its home page is the card site
// of the card approvals) and SETTING/CARD_CAFILE at the CA that signed the
// certificate. Prints
// "listening <port>" once it accepts, then one line per page request.
#include "CardPageServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The card-payment pages' stand-in on the loopback interface."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."), QStringLiteral("n"),
                                  QStringLiteral("12103"));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Its private key (PEM)."), QStringLiteral("file"));
    parser.addOptions({port, cert, key});
    parser.process(app);

    bool ok = false;
    const uint p = parser.value(port).toUInt(&ok);
    if (!ok || p > 65535 || !parser.isSet(cert) || !parser.isSet(key)) {
        QTextStream(stderr) << "usage: corvantis-card-pages --cert FILE --key FILE [--port N]\n";
        return 2;
    }
    CardPageServer server;
    QTextStream out(stdout);
    server.onRequest = [&out](const CardPageServer::Request& r) {
        out << r.path;
        for (const auto& i : r.items)
            out << ' ' << i.first << '=' << i.second;
        out << Qt::endl;
    };
    if (!server.Listen(parser.value(cert), parser.value(key), quint16(p))) {
        QTextStream(stderr) << "cannot listen: " << server.Error() << '\n';
        return 1;
    }
    out << "listening " << server.Port() << Qt::endl;
    return app.exec();
}
