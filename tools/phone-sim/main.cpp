// The telephony service on the loopback interface, driven from standard input:
//   ring AGENT=0123|ISDIAL=0|CALLERID=01012345678|INEXTEN=2001|
//   answer CALLER1ID=01012345678|CALLER2ID=07012342001|
//   closed            (the login ends, then the closed event)
//   message TITLE TEXT
// The account comes from CORVANTIS_PHONE_ID and CORVANTIS_PHONE_PASSWORD.
#include "PhoneSim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

namespace {
// Splits at the first space only, so the rest keeps its own spaces: "message Hi two words" sends
// the title "Hi" and the text "two words". An empty line does nothing.
void RunCommand(PhoneSim& sim, const QString& line)
{
    const QString cmd = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    QTextStream out(stdout);
    if (cmd == QLatin1String("ring"))
        sim.Ring(rest);
    else if (cmd == QLatin1String("answer"))
        sim.Answer(rest);
    else if (cmd == QLatin1String("closed"))
        sim.Closed(true);
    else if (cmd == QLatin1String("message"))
        sim.Message(rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1));
    else if (!cmd.isEmpty())
        out << "commands: ring TEXT | answer TEXT | closed | message TITLE TEXT" << Qt::endl;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A telephony service on the loopback interface."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("n"), QStringLiteral("8689"));
    parser.addOption(port);
    parser.process(app);

    bool ok = false;
    const uint p = parser.value(port).toUInt(&ok);
    // Checked before the cast to quint16, where 65536 would wrap to 0 and quietly pick any free
    // port.
    if (!ok || p > 65535) {
        QTextStream(stderr) << "usage: corvantis-phone-sim [--port N]\n";
        return 2;
    }
    PhoneSim sim;
    // Unset variables give empty strings, and with an empty id the service refuses every LOGIN.
    sim.SetAccount(qEnvironmentVariable("CORVANTIS_PHONE_ID"), qEnvironmentVariable("CORVANTIS_PHONE_PASSWORD"));
    if (!sim.Listen(quint16(p))) {
        QTextStream(stderr) << "cannot listen: " << sim.Error() << '\n';
        return 1;
    }
    // Asked from the server after listening, since with --port 0 the number is known only then;
    // Qt::endl flushes it to a waiting reader at once.
    QTextStream(stdout) << "listening " << sim.Port() << Qt::endl;
    QObject::connect(&sim, &PhoneSim::called, &app, [](const QString& call) {
        QTextStream(stdout) << "call " << call << Qt::endl; // never the password
    });

    // Holds an unfinished command between reads. The handler below captures it by reference, which
    // works because it lives in main until exec returns.
    QByteArray pending;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            // At end of input the descriptor stays readable, so an enabled notifier would fire
            // without pause. The service itself keeps running.
            notifier.setEnabled(false);
            return;
        }
        pending.append(buf, qsizetype(n));
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            // Decoded only as a whole line, so a multi-byte character split between two reads
            // stays intact.
            RunCommand(sim, QString::fromLocal8Bit(pending.left(nl)));
            pending.remove(0, nl + 1);
        }
    });
    return app.exec();
}
