// The bank relay client against the relay double on 127.0.0.1: every way
// the relay can answer, within the client's waits, while the caller's
// event loop keeps running.
#include "BankRelayServer.h"
#include "core/BankRelayTelegram.h"
#include "core/CBankRelayClient.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>

#include <cerrno>

namespace {

// Drives CBankRelayClient over real loopback connections and checks how each exchange ends, what
// it returns and how long it takes. Telegram builds a well-formed request, and Exchange sends it,
// waits for the finished signal in a running event loop and gathers the result in a tagRun. The
// relay double is set to a mode before the exchange and afterwards tells which requests reached
// it.
QByteArray Telegram(const char* number)
{
    BankRelay::tagRequest r;
    r.dtRequest = QDateTime::currentDateTime();
    r.strRequestNo = QString::fromLatin1(number);
    r.strAmount = QStringLiteral("10000");
    r.strAccount = QStringLiteral("123-456");
    r.strHolder = QStringLiteral("홍길동");
    r.nBankCode = 4;
    return BankRelay::BuildRequest(r, {QStringLiteral("20261215"), QStringLiteral("코르반")});
}

// An outcome of -1 remains when finished was never emitted, so it cannot pass for one of the
// client's own outcomes.
struct tagRun {
    int outcome = -1;
    QByteArray reply;
    int errorNumber = 0;
    qint64 elapsed_ms = 0;
    int ticks = 0; // the caller's timer kept firing meanwhile
};

tagRun Exchange(quint16 port, const QByteArray& request)
{
    CBankRelayClient client;
    QSignalSpy spy(&client, &CBankRelayClient::finished);
    // run is declared before the timer whose lambda counts in it by reference, so it outlives that
    // timer.
    tagRun run;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&run] { ++run.ticks; });
    tick.start(50);
    QElapsedTimer clock;
    clock.start();
    // Start only reports that the exchange has begun; a refused connection also returns true here
    // and shows up later through finished.
    EXPECT_TRUE(client.Start(QStringLiteral("127.0.0.1"), port, request));
    EXPECT_FALSE(client.Start(QStringLiteral("127.0.0.1"), port, request)) << "one exchange at a time";
    // The limit lies far above the longest time a case allows, 3600 ms, so a relay that stays
    // silent has to end through the client's own timeout.
    EXPECT_TRUE(spy.wait(8000));
    run.elapsed_ms = clock.elapsed();
    if (!spy.isEmpty())
        run.outcome = spy.first().first().toInt();
    run.reply = client.Reply();
    run.errorNumber = client.ErrorNumber();
    EXPECT_FALSE(client.IsRunning());
    return run;
}

TEST(BankRelayClient, EveryAnswerOfTheRelay)
{
    // split is the byte at which the reply is divided or broken off, so Short with 150 delivers
    // 150 bytes. Even an immediate answer is expected no sooner than 950 ms, because the client
    // sits out its first second; an answer after 1800 ms still counts, one after 3500 ms comes
    // after the timeout.
    struct Case {
        const char* name;
        BankRelayServer::Mode mode;
        int delay_ms;
        int split;
        int outcome;
        int replyBytes;
        qint64 min_ms, max_ms;
    } cases[] = {
        {"on time", BankRelayServer::OnTime, 0, 0, CBankRelayClient::Replied, 200, 950, 1900},
        {"in two pieces within the second", BankRelayServer::TwoPieces, 300, 120, CBankRelayClient::Replied, 200, 950,
         1900},
        {"second piece in the extra wait", BankRelayServer::TwoPieces, 1500, 120, CBankRelayClient::Replied, 200, 1400,
         2500},
        {"late, within the extra wait", BankRelayServer::Late, 1800, 0, CBankRelayClient::Replied, 200, 1700, 2600},
        {"short, then closed", BankRelayServer::Short, 0, 150, CBankRelayClient::ShortReply, 150, 950, 1900},
        {"never", BankRelayServer::Never, 0, 0, CBankRelayClient::TimedOut, 0, 2500, 3600},
        {"too late", BankRelayServer::Late, 3500, 0, CBankRelayClient::TimedOut, 0, 2500, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BankRelayServer relay;
        ASSERT_TRUE(relay.Listen());
        relay.SetMode(c.mode);
        relay.SetDelayMs(c.delay_ms);
        relay.SetSplitAt(c.split);
        relay.SetResultCode("A100");
        const QByteArray request = Telegram("4321");
        const tagRun run = Exchange(relay.Port(), request);
        EXPECT_EQ(run.outcome, c.outcome);
        EXPECT_EQ(run.reply.size(), c.replyBytes);
        EXPECT_GE(run.elapsed_ms, c.min_ms);
        EXPECT_LE(run.elapsed_ms, c.max_ms);
        // The timer fires every 50 ms, so 1000 ms would give about 20 ticks and 10 are enough; the
        // half leaves room for a loaded machine.
        EXPECT_GE(run.ticks, int(run.elapsed_ms / 50) / 2) << "the caller's loop ran";
        // A single request also proves that the second Start in Exchange sent nothing.
        ASSERT_EQ(relay.Requests().size(), 1);
        EXPECT_EQ(relay.Requests().first(), request);
        if (c.outcome == CBankRelayClient::Replied) {
            const BankRelay::tagReply reply = BankRelay::ReadReply(run.reply);
            EXPECT_EQ(reply.strResultCode, QStringLiteral("A100"));
            EXPECT_EQ(reply.strRequestNo, QStringLiteral("4321"));
        }
    }
}

TEST(BankRelayClient, ARefusedConnectionTellsItsErrorNumber)
{
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of this block, so
        // nothing listens there any more and the connection is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const tagRun run = Exchange(port, Telegram("1"));
    EXPECT_EQ(run.outcome, CBankRelayClient::ConnectFailed);
    // The number is the system's errno value, not one of Qt's socket errors.
    EXPECT_EQ(run.errorNumber, ECONNREFUSED);
    EXPECT_TRUE(run.reply.isEmpty());
}

TEST(BankRelayClient, AddressWithAndWithoutPort)
{
    // Without a port 25731 is used, and blanks around the address are dropped. Ports 0 and 70000
    // lie outside 1 to 65535, and a port without a host is refused. Host and port are compared
    // only after success.
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        quint16 port;
    } cases[] = {{"10.1.2.3", true, "10.1.2.3", 25731}, {" 10.1.2.3:7000 ", true, "10.1.2.3", 7000},
                 {"relay.example:0", false, "", 0},   {"relay.example:70000", false, "", 0},
                 {"", false, "", 0},                  {":25731", false, "", 0}};
    for (const Case& c : cases) {
        QString host;
        quint16 port = 0;
        EXPECT_EQ(CBankRelayClient::SplitAddress(QString::fromLatin1(c.text), host, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

} // namespace
