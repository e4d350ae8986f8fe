#pragma once
// The outside settlement module: a program kept in a per-user folder of its
// own, brought up to date from the company web server before each start
// (the local copy is kept only when its SHA-256 equals the digest published
// beside the server's copy), started with the launch token and the company
// code as an argument list, never through a shell, and waited for. While it
// runs the windows keep painting and their timers run; mouse input is
// dropped. A quit request ends the module and the wait.
#include <QString>
#include <QStringList>

class CPloverApp;

class CCalcModule {
public:
    static constexpr const char* kFileName = "CorvanCalc.dat";

    enum Result {
        Ended,          // started and ended by itself
        Quit,           // a quit request ended the wait; the module was ended
        NoToken,        // no launch token is set
        DownloadFailed, // no local copy and none could be fetched
        UpdateFailed,   // the local copy could not be checked or replaced
        NotStarted,     // the process could not be created
    };

    explicit CCalcModule(CPloverApp& app, QString folder = QString(), int ftpPort = 21);

    QString Folder() const { return m_strFolder; }
    QString ModulePath() const;
    // The launch token (setting "SETTING"/"CALCTOKEN" of the secret store).
    static QString LaunchToken();
    static QStringList Arguments(const QString& token, int companyCode);
    // One check against the server's copy, with a download when it differs.
    bool DownloadCalcModule();
    // The 정산 command: the checks, the messages, the start and the wait.
    Result RunCalcModule();

private:
    CPloverApp& m_app;
    QString m_strFolder;
    int m_nFtpPort = 21;
};
