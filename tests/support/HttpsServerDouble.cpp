/*
 * Answers HTTPS requests with one configurable response, from a listener that lives on its own
 * QThread. Start() and Stop() run their work there through m_context; each connection goes to
 * OnConnection(), which collects the request head and writes what Answer() builds. The response
 * and the recorded requests are shared with the test's thread under m_mutex.
 */
#include "HttpsServerDouble.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

class HttpsServerDoubleListener : public QTcpServer {
public:
    explicit HttpsServerDoubleListener(HttpsServerDouble* owner) : m_owner(owner) {}

protected:
    // Takes the raw descriptor before QTcpServer makes a plain socket of it, so that a QSslSocket
    // can adopt it.
    void incomingConnection(qintptr descriptor) override { m_owner->OnConnection(descriptor); }

private:
    HttpsServerDouble* m_owner;
};

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
} // namespace

// Stored names are in lower case, so the lookup ignores case. The first of several equal headers
// wins, and a missing one gives an empty array.
QByteArray HttpsServerDouble::Request::Header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first == name.toLower())
            return h.second;
    return {};
}

HttpsServerDouble::HttpsServerDouble(QString certFile, QString keyFile)
    : m_certFile(std::move(certFile)), m_keyFile(std::move(keyFile))
{
}

HttpsServerDouble::~HttpsServerDouble() { Stop(); }

bool HttpsServerDouble::Start()
{
    m_thread = std::make_unique<QThread>();
    // Has no parent, because Qt does not move an object with a parent to another thread.
    m_context = new QObject;
    m_context->moveToThread(m_thread.get());
    m_thread->start();
    bool listening = false;
    // Blocks until the lambda has run, which keeps the captured local alive and has m_port set on
    // return. Calling this from the server's own thread would deadlock.
    QMetaObject::invokeMethod(
        m_context,
        [this, &listening] {
            m_server = new HttpsServerDoubleListener(this);
            listening = m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

void HttpsServerDouble::Stop()
{
    // Makes a second Stop(), such as the destructor's, do nothing.
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            // Deleted on the thread it lives in, while that thread's event loop still runs.
            delete m_server;  // closes its sockets too
            m_server = nullptr;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_context;
    m_context = nullptr;
    m_thread.reset();
}

void HttpsServerDouble::SetResponse(const Response& response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_response = response;
}

QList<HttpsServerDouble::Request> HttpsServerDouble::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// Runs on the server's thread.
void HttpsServerDouble::OnConnection(qintptr descriptor)
{
    ++m_connections;
    auto* socket = new QSslSocket(m_server);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(QSslCertificate(ReadAll(m_certFile), QSsl::Pem));
    socket->setPrivateKey(QSslKey(ReadAll(m_keyFile), QSsl::Rsa, QSsl::Pem));
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // Shared with the lambda so that it outlives this call: a head may arrive over several
    // readyRead signals.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        socket->write(Answer(buffer->left(end)));
        buffer->clear();
        // Closes only after the pending bytes are written, so the answer is not cut.
        socket->disconnectFromHost();
    });
    QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

QByteArray HttpsServerDouble::Answer(const QByteArray& head)
{
    Request request;
    const QList<QByteArray> lines = head.split('\n');
    // "GET /v1?a=1 HTTP/1.1" gives method "GET" and target "/v1?a=1"; value() leaves missing parts
    // empty.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Splits at the first colon, so "Host: localhost:8443" keeps its port in the value. Lines
        // without a name are skipped.
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    Response response;
    {
        // Logs the request and copies the response in one step, so a later SetResponse() cannot
        // change an answer being built.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.append(request);
        response = m_response;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + Reason(response.status) + "\r\n";
    out += "Content-Type: application/json; charset=utf-8\r\nConnection: close\r\n";
    if (!response.location.isEmpty())
        out += "Location: " + response.location + "\r\n";
    // The announced length can differ from the body: "20" with a 10-byte body lets a test see how
    // a client handles a short answer.
    if (response.sendContentLength)
        out += "Content-Length: "
               + (response.contentLength.isEmpty() ? QByteArray::number(response.body.size())
                                                   : response.contentLength)
               + "\r\n";
    out += "\r\n" + response.body;
    return out;
}
