#pragma once
// Serves files from a folder by id over the update protocol: a 12-byte
// request (2056, 2101, file id), a 12-byte reply (2056, 2101, size; 0 when
// the file "<folder>/<id>" is missing), then the file's bytes. Loopback only.
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

class UpdateServer : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString folder;
        quint16 port = 0;          // 0: any free port
        bool badHeader = false;    // answer with a wrong first field
        qint64 cutBytes = 0;       // close this many bytes before the end
    };

    explicit UpdateServer(const Options& options, QObject* parent = nullptr);
    bool Listen();
    quint16 Port() const;
    QString Error() const;

private:
    void OnConnection();
    void OnRequest(QTcpSocket* s);

    Options m_options;
    QTcpServer* m_server = nullptr;
};
