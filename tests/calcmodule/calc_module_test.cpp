// The settlement module of the customer pages: brought up to date from the
// FTP double by its digest, started with the launch token and the company
// code, and waited for with the windows still painting and their timers
// running, the mouse ignored; a quit request ends the module.
#include "core/CPloverApp.h"
#include "customers/CCalcModule.h"
#include "platform/CProfile.h"
#include "platform/CSecretStore.h"
#include "support/FtpServerDouble.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString kRemote = QStringLiteral("/data/CorvanCalc.dat");
const QString kToken = QStringLiteral("settlements-token-for-tests");

// The module under test is a small shell script, served over FTP from within the test. When run,
// it leaves its pid and arguments as files in the temporary directory, and the tests read there
// whether and how it was started.
class CalcModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
        // Must equal the password the FTP double is built with below, or the login fails and no
        // download can succeed.
        ASSERT_TRUE(CSecretStore::Write(QStringLiteral("SETTING"), QStringLiteral("FTPPWD"), QStringLiteral("calc-pw")));
        ASSERT_TRUE(CSecretStore::Write(QStringLiteral("SETTING"), QStringLiteral("CALCTOKEN"), kToken));
        ASSERT_TRUE(ftp.Start());
        // Sends the download to this machine; the port comes from Module().
        app.m_webServer.nIP = {127, 0, 0, 1};
        app.m_nCompanyCode = 1234;
    }
    void TearDown() override
    {
        // Both settings belong to the classes and not to this fixture, so they would carry over
        // into the next test if they were not put back.
        CProfile::SetFileOverride(QString());
        CSecretStore::SetBackend(CSecretStore::Backend::Auto);
    }
    // Port 0 means the port of the running double; another value lets a test aim at a port where
    // nothing listens.
    CCalcModule Module(int port = 0) { return CCalcModule(app, dir.filePath(QStringLiteral("calc")), port ? port : ftp.Port()); }
    QString Local() const { return dir.filePath(QStringLiteral("calc/CorvanCalc.dat")); }
    QString ArgsFile() const { return dir.filePath(QStringLiteral("args.txt")); }
    QString StopFile() const { return dir.filePath(QStringLiteral("stop")); }
    // A module that writes its pid and arguments, then waits for the stop
    // file when told to; padded to `size` bytes with a comment.
    QByteArray Script(qint64 size, bool waits, char pad = 'x') const
    {
        // The script writes one argument per line, which is the form StartedWith() splits again.
        // $$ is the pid of the shell that runs the script.
        QByteArray s = "#!/bin/sh\necho $$ > '" + dir.filePath(QStringLiteral("pid")).toUtf8() + "'\n"
                       "printf '%s\\n' \"$@\" > '" + ArgsFile().toUtf8() + "'\n";
        if (waits)
            s += "while [ ! -e '" + StopFile().toUtf8() + "' ]; do sleep 0.05; done\n";
        s += "exit 0\n#";
        // The text so far ends in "#", so the padding is part of a comment. One byte is kept for
        // the final newline: 300 bytes of script with size 5000 get 4699 pad bytes and the
        // newline. A size not above the script's own length adds nothing.
        if (size > s.size())
            s += QByteArray(size - s.size() - 1, pad);
        return s + "\n";
    }
    QStringList StartedWith() const
    {
        QFile f(ArgsFile());
        // No file means the script never ran, which gives an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        // A missing file reads as empty, just as an empty `local` in the case tables means no
        // file, so one comparison covers both.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void PutLocal(const QByteArray& data)
    {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("calc"))));
        QFile f(Local());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // Declared first and so removed last, after the server and the application object are gone.
    QTemporaryDir dir;
    FtpServerDouble ftp{QStringLiteral("ftpuser"), QStringLiteral("calc-pw")};
    CPloverApp app;
};

TEST_F(CalcModule, TheModuleIsBroughtUpToDateByItsDigestThenStarted)
{
    // The scripts in the table differ only in their padding. The second case has the same size as
    // the server's copy, so comparing sizes would miss the difference and only the digest tells
    // them apart.
    const QByteArray server = Script(200000, false);
    struct Case {
        const char* name;
        QByteArray local; // empty: no local file
        QByteArray remote;
    } cases[] = {
        {"no local file", {}, server},
        {"same size, other content", Script(200000, false, 'y'), server},
        {"one byte longer on the server", Script(199999, false), server},
        {"already equal", server, server},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Local());
        // Without this the arguments left by the case before would pass for a start in this one.
        QFile::remove(ArgsFile());
        if (!c.local.isEmpty())
            PutLocal(c.local);
        ftp.AddFileWithDigest(kRemote, c.remote);
        RecordingMessageSink sink;
        EXPECT_EQ(Module().RunCalcModule(), CCalcModule::Ended);
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
        EXPECT_EQ(Read(Local()), c.remote);
        // The module must start in every case, also when the local copy was already equal.
        EXPECT_EQ(StartedWith(), (QStringList{kToken, QStringLiteral("1234")}));
    }
    EXPECT_EQ(CCalcModule::Arguments(kToken, 1234), (QStringList{kToken, QStringLiteral("1234")}));
}

TEST_F(CalcModule, FailuresStartNothingAndKeepNothingUnverified)
{
    const QByteArray server = Script(200000, false);
    const QByteArray old = Script(1000, false, 'o');
    struct Case {
        const char* name;
        QByteArray local;
        // Run inside the loop, so each case sets up the server just before its own attempt.
        std::function<void()> serve;
        bool closedPort;
        // The result depends on what is on disk: UpdateFailed when an old module is there,
        // DownloadFailed when there is none. In neither case is anything started.
        CCalcModule::Result result;
        QString message;
    } cases[] = {
        {"server unreachable, a module present", old, [] {}, true, CCalcModule::UpdateFailed,
         QStringLiteral("정산 모듈 업데이트에 실패 했습니다.")},
        {"a cut transfer, no module", {}, [&] { ftp.AddFileWithDigest(kRemote, server, 150000); }, false,
         CCalcModule::DownloadFailed, QStringLiteral("정산 모듈 실행에 실패 했습니다.")},
        {"a cut transfer, an old module", old, [&] { ftp.AddFileWithDigest(kRemote, server, 150000); }, false,
         CCalcModule::UpdateFailed, QStringLiteral("정산 모듈 업데이트에 실패 했습니다.")},
        {"an empty copy, no module", {}, [&] { ftp.AddFileWithDigest(kRemote, QByteArray()); }, false,
         CCalcModule::DownloadFailed, QStringLiteral("정산 모듈 실행에 실패 했습니다.")},
        {"no digest beside the copy", {}, [&] { ftp.AddFile(kRemote, server); }, false, CCalcModule::DownloadFailed,
         QStringLiteral("정산 모듈 실행에 실패 했습니다.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Local());
        QFile::remove(ArgsFile());
        if (!c.local.isEmpty())
            PutLocal(c.local);
        c.serve();
        int closed = 0;
        if (c.closedPort) {
            // A second server is started only to learn a free port. It is destroyed at the end of
            // this block, so the port is closed when the module connects.
            FtpServerDouble gone(QStringLiteral("ftpuser"), QStringLiteral("calc-pw"));
            ASSERT_TRUE(gone.Start());
            closed = gone.Port();
        }
        RecordingMessageSink sink;
        // The double lives through all the cases, so only the difference counts: at most one new
        // connection, and none in the closed-port case.
        const int connections = ftp.ConnectionCount();
        EXPECT_EQ(Module(closed).RunCalcModule(), c.result);
        EXPECT_EQ(sink.texts(), QStringList{c.message});
        EXPECT_TRUE(StartedWith().isEmpty());
        EXPECT_EQ(Read(Local()), c.local) << "the local file is as it was";
        EXPECT_LE(ftp.ConnectionCount() - connections, 1) << "one attempt per press";
    }
    // No launch token: nothing is fetched or started.
    ASSERT_TRUE(CSecretStore::Write(QStringLiteral("SETTING"), QStringLiteral("CALCTOKEN"), QString()));
    // A complete copy with its digest is on offer, so only the missing token can stop the run.
    ftp.AddFileWithDigest(kRemote, server);
    RecordingMessageSink sink;
    const int connections = ftp.ConnectionCount();
    EXPECT_EQ(Module().RunCalcModule(), CCalcModule::NoToken);
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(ftp.ConnectionCount(), connections);
}

TEST_F(CalcModule, TheWaitIgnoresTheMouseButKeepsTimersRunning)
{
    ftp.AddFileWithDigest(kRemote, Script(5000, true));
    QPushButton button(QStringLiteral("확인"));
    button.show();
    int clicks = 0, ticks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    // Stays at -1 if the click never takes place, so the check below fails in that case as well.
    int ticksWhenClicked = -1;
    // Both single shots are set before RunCalcModule because that call does not return until the
    // module ends; they fire from inside its wait. The click at 300 ms comes before the stop file
    // at 500 ms.
    QTimer::singleShot(300, [&] {
        ticksWhenClicked = ticks;
        QTest::mouseClick(&button, Qt::LeftButton);
    });
    QTimer::singleShot(500, [this] {
        QFile stop(StopFile());
        // Opening for writing creates the file, and its mere existence ends the script's loop.
        stop.open(QIODevice::WriteOnly);
    });
    EXPECT_EQ(Module().RunCalcModule(), CCalcModule::Ended);
    EXPECT_GT(ticksWhenClicked, 0) << "timers run during the wait";
    EXPECT_EQ(clicks, 0) << "the mouse is ignored during the wait";
    EXPECT_EQ(StartedWith(), (QStringList{kToken, QStringLiteral("1234")}));
    // Shows that the button does react to such a click, so the zero above is due to the wait and
    // not to the button.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "the mouse works again after the wait";
}

TEST_F(CalcModule, AQuitRequestEndsTheModuleAndTheWait)
{
    ftp.AddFileWithDigest(kRemote, Script(5000, true));
    // No stop file is written in this test, so the script would loop on unless RunCalcModule ended
    // it.
    QTimer::singleShot(400, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(Module().RunCalcModule(), CCalcModule::Quit);
    const QByteArray pid = Read(dir.filePath(QStringLiteral("pid"))).trimmed();
    // An empty pid would turn the path below into /proc/ itself, which exists.
    ASSERT_FALSE(pid.isEmpty());
    // A process that has ended but has not been waited for still has its entry here, so the module
    // must be both ended and reaped.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid))) << "the module was ended";
}

} // namespace
