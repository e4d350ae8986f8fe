#pragma once
// The update server of tools/ (corvantis-update-server), run as a separate
// process on 127.0.0.1 for the self-update tests.
#include <QProcess>
#include <QString>
#include <QStringList>

class UpdateServerProcess {
public:
    UpdateServerProcess() = default;
    ~UpdateServerProcess();
    UpdateServerProcess(const UpdateServerProcess&) = delete;
    UpdateServerProcess& operator=(const UpdateServerProcess&) = delete;

    // Serves the files "<folder>/<id>" on a free port below 32768 (the
    // server directory keeps ports as signed 16-bit values).
    bool Start(const QString& folder, const QStringList& extra = {});
    void Stop();
    int Port() const { return m_port; }

    // A free port of 127.0.0.1 below 32768; 0 when none was found.
    static int FreeLowPort();

private:
    QProcess m_proc;
    int m_port = 0;
};
