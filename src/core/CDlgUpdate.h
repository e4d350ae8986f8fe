#pragma once
// The self-update dialog: fetches the updater and the new program from the
// update server, leaves the new program's path in the hand-over file and
// starts the updater. Nothing is kept or run unless its SHA-256 matches the
// hash the database publishes with the version.
#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>

class CPloverApp;
class QProgressBar;
class QPushButton;

class CDlgUpdate : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1267, IDC_PROGRESS = 1037, TIMER_UPDATE = 100 };
    enum { FILE_UPDATER = 2200, FILE_PROGRAM = 2202 };
    static constexpr qint32 kMagic1 = 2056;
    static constexpr qint32 kMagic2 = 2101;
    static constexpr int kChunkBytes = 1024;
    static constexpr int kTimerMs = 500;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kReadTimeoutMs = 15000;

    explicit CDlgUpdate(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgUpdate() override;

    bool RunUpdate();
    // One file by the update protocol into path, from the server set below.
    bool DownloadFile(int fileId, const QString& path);
    bool DownloadFile(int fileId, const QString& path, const QString& host, int port);
    // The updater at path is the one the server names (version and hash).
    bool CheckUpdaterVersion(const QString& path) const;

    // Update server: the directory's (CPloverApp::m_updateServer);
    // "SETTING"/"UPDATE_HOST" and "UPDATE_PORT" override it.
    void SetUpdateServer(const QString& host, int port);
    QString UpdateHost() const { return m_strHost; }
    int UpdatePort() const { return m_nPort; }
    // Where the files go: the user's cache folder and this program's path by default.
    void SetCacheFolder(const QString& folder) { m_strCacheFolder = folder; }
    void SetModulePath(const QString& path) { m_strModulePath = path; }
    QString CacheFolder() const { return m_strCacheFolder; }
    QString UpdaterPath() const;
    QString HandOverPath() const;
    QString ProgramPath() const; // the module path minus its last character

    QProgressBar* Progress() const { return m_progress; }

    // Shows the dialog modally; tests replace how (the hook gets the dialog).
    using ModalHook = std::function<int(CDlgUpdate&)>;
    static int ShowModal(CPloverApp& app, QWidget* parent = nullptr);
    static ModalHook SetModalHook(ModalHook hook);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void OnTimer();
    void SetProgress(qint64 received, qint64 size);
    QString ExpectedSha256(int fileId) const;

    CPloverApp& m_app;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer m_timer;
    bool m_bStarted = false;
    QString m_strHost;
    int m_nPort = 0;
    QString m_strCacheFolder;
    QString m_strModulePath;
};
