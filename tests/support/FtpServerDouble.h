#pragma once
// A small FTP server on 127.0.0.1 for download tests. It runs on threads of
// its own, so that blocking clients can be called from the test's thread.
// Commands: USER, PASS, PWD, CWD, TYPE, PASV, SIZE, REST, RETR, NOOP, QUIT;
// anything else is answered "502".
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class FtpServerDouble {
public:
    FtpServerDouble(QString user, QString password);
    ~FtpServerDouble();
    FtpServerDouble(const FtpServerDouble&) = delete;
    FtpServerDouble& operator=(const FtpServerDouble&) = delete;

    // Listens on 127.0.0.1:port (0: a free port); false when that fails.
    bool Start(quint16 port = 0);
    void Stop();
    quint16 Port() const { return m_port; }

    // A file under an absolute path ("/data/x.ocx"). sentBytes >= 0 makes RETR
    // send only that many bytes, then close the data connection and still
    // report success, as a server would after a dropped transfer.
    void AddFile(const QString& path, const QByteArray& data, qint64 sentBytes = -1);
    // The file plus "<path>.sha256" holding its digest ("<hex>  <name>").
    void AddFileWithDigest(const QString& path, const QByteArray& data, qint64 sentBytes = -1);

    int ConnectionCount() const { return m_connections.load(); }
    // Command lines received, in order, over all connections (PASS shown as "PASS ***").
    QStringList Commands() const;

private:
    struct File {
        QByteArray data;
        qint64 sentBytes = -1;
    };
    void AcceptLoop();
    void Serve(int fd);
    bool FindFile(const QString& path, File* out) const;
    bool IsFolder(const QString& path) const;

    QString m_user;
    QString m_password;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_acceptThread;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_sessions;
    QMap<QString, File> m_files;
    QStringList m_commands;
};
