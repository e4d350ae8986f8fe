#pragma once
// A small HTTPS server on 127.0.0.1 for client tests, on a thread of its own
// so that blocking clients can be called from the test's thread. It answers
// every GET with the response set by the test and closes the connection.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class QObject;
class QThread;
class QTcpServer;

class HttpsServerDouble {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        bool sendContentLength = true;
        QByteArray contentLength;  // sent instead of the body's size when not empty
        QByteArray location;       // a Location header when not empty
    };
    struct Request {
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case
        QByteArray Header(const QByteArray& name) const;
    };

    // PEM files of the server certificate and its key.
    HttpsServerDouble(QString certFile, QString keyFile);
    ~HttpsServerDouble();
    HttpsServerDouble(const HttpsServerDouble&) = delete;
    HttpsServerDouble& operator=(const HttpsServerDouble&) = delete;

    bool Start();
    void Stop();
    quint16 Port() const { return m_port; }

    void SetResponse(const Response& response);
    QList<Request> Requests() const;
    int ConnectionCount() const { return m_connections.load(); }

private:
    friend class HttpsServerDoubleListener;
    void OnConnection(qintptr descriptor);
    QByteArray Answer(const QByteArray& head);

    QString m_certFile;
    QString m_keyFile;
    quint16 m_port = 0;
    std::atomic<int> m_connections{0};
    std::unique_ptr<QThread> m_thread;
    QObject* m_context = nullptr;
    QTcpServer* m_server = nullptr;
    mutable std::mutex m_mutex;
    Response m_response;
    QList<Request> m_requests;
};
