/*
 * Serves small HTML pages over TLS on the loopback interface, one request per connection. Listen
 * loads the certificate and key and passes each encrypted socket to Serve, which gathers the
 * request head, has Parse split the target into decoded items and Page turn them into a body and a
 * status, then writes the response and closes. Payment page requests that succeed are also
 * recorded and announced, before their response is written.
 */
#include "CardPageServer.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Bounds what is held for a client that never sends the blank line ending its request head.
constexpr qsizetype kMaxRequest_bytes = 16 * 1024;

// Only the value is escaped here; the label goes into the markup as it is, so callers escape it
// first.
QString Row(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(label, value.toHtmlEscaped());
}
} // namespace

int CardPageServer::Request::Count(const QString& key) const
{
    return int(std::count_if(items.begin(), items.end(), [&](const auto& i) { return i.first == key; }));
}

// A missing key and a key with an empty value both come back empty; Count tells them apart, with 0
// against 1.
QString CardPageServer::Request::Value(const QString& key) const
{
    for (const auto& i : items)
        if (i.first == key)
            return i.second;
    return QString();
}

CardPageServer::CardPageServer(QObject* parent) : QObject(parent) {}
CardPageServer::~CardPageServer() = default;

bool CardPageServer::Listen(const QString& certFile, const QString& keyFile, quint16 port)
{
    QFile certIn(certFile), keyIn(keyFile);
    if (!certIn.open(QIODevice::ReadOnly) || !keyIn.open(QIODevice::ReadOnly)) {
        m_strError = QStringLiteral("cannot read %1 or %2").arg(certFile, keyFile);
        return false;
    }
    const QSslCertificate cert(&certIn, QSsl::Pem);
    const QSslKey key(&keyIn, QSsl::Rsa, QSsl::Pem);
    // The server object is created only after this check, so when the files cannot be used Port()
    // stays 0.
    if (cert.isNull() || key.isNull()) {
        m_strError = QStringLiteral("not a PEM certificate and RSA key: %1, %2").arg(certFile, keyFile);
        return false;
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(cert);
    ssl.setPrivateKey(key);
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    m_server = new QSslServer(this);
    m_server->setSslConfiguration(ssl);
    // This signal comes after the TLS handshake, whereas newConnection comes before it, so Serve
    // gets sockets that are ready for HTTP. The loop empties the queue in case several are
    // waiting.
    connect(m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (m_server->hasPendingConnections())
            if (auto* s = qobject_cast<QSslSocket*>(m_server->nextPendingConnection()))
                Serve(s);
    });
    if (!m_server->listen(QHostAddress::LocalHost, port)) {
        m_strError = m_server->errorString();
        return false;
    }
    return true;
}

quint16 CardPageServer::Port() const { return m_server ? m_server->serverPort() : 0; }

CardPageServer::Request CardPageServer::Parse(const QByteArray& target)
{
    Request r;
    r.target = target;
    const QUrl url = QUrl::fromEncoded(target);
    r.path = url.path();
    // Split on '&' and '=' as sent; '+' is a plus sign, %XX is decoded.
    for (const QByteArray& pair : url.query(QUrl::FullyEncoded).toLatin1().split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        // Splitting comes before decoding, so an encoded separator stays in its value: "a=1%262&b"
        // gives a = "1&2" and b = "". Only the first '=' divides, so "a=b=c" gives a = "b=c".
        const QByteArray k = eq < 0 ? pair : pair.left(eq), v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        r.items << qMakePair(QString::fromUtf8(QByteArray::fromPercentEncoding(k)),
                             QString::fromUtf8(QByteArray::fromPercentEncoding(v)));
    }
    return r;
}

QByteArray CardPageServer::Page(const Request& r, int* status)
{
    // The company part must be one or more digits: "/danal/12/ready.aspx" matches,
    // "/danal/ready.aspx" does not. The query is not part of the path tested.
    static const QRegularExpression path(QStringLiteral("^/danal/\\d+/ready\\.aspx$"));
    if (r.path == QLatin1String("/")) {
        *status = 200;
        return QStringLiteral("<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>카드 거래 내역</title>"
                              "</head><body><h1 id=\"title\">카드 거래 내역</h1><p>시험용 카드 거래 사이트입니다. "
                              "실제 거래는 없으며, 승인 내역은 왼쪽 목록(데모 데이터베이스)에 있습니다.</p></body></html>")
            .toUtf8();
    }
    if (!path.match(r.path).hasMatch()) {
        *status = 404;
        return "<html><body>Not found</body></html>";
    }
    *status = 200;
    // Only the heading depends on this. Any other COMMAND, or none, gets the cancellation title,
    // and the items are listed either way.
    const bool pay = r.Value(QStringLiteral("COMMAND")) == QLatin1String("100");
    QString rows;
    for (const auto& i : r.items)
        rows += Row(i.first.toHtmlEscaped(), i.second);
    // Both arguments are filled in by one arg call, so a "%1" or "%2" inside a client's value is
    // shown as text and not replaced again.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h1 id=\"title\">%1</h1><p>시험용 결제 페이지입니다. 실제로 결제되지 않습니다.</p>"
                          "<table id=\"values\">%2</table></body></html>")
        .arg(pay ? QStringLiteral("카드결제 요청") : QStringLiteral("카드결제 취소 요청"), rows)
        .toUtf8();
}

void CardPageServer::Serve(QSslSocket* socket)
{
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::errorOccurred, socket, [socket] { socket->deleteLater(); });
    auto read = [this, socket] {
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        // Waits for the blank line that ends the head. Once more than 16384 bytes are held, it
        // goes on with what has arrived.
        if (head.indexOf("\r\n\r\n") < 0 && head.size() <= kMaxRequest_bytes) {
            socket->setProperty("head", head);
            return;
        }
        socket->setProperty("head", QByteArray());
        const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
        int status = 400;
        QByteArray body = "<html><body>Bad request</body></html>";
        // "GET / HTTP/1.1" splits into three parts. Another method or number of parts keeps the
        // 400 set above.
        if (line.size() == 3 && line[0] == "GET") {
            const Request r = Parse(line[1]);
            body = Page(r, &status);
            // The home page and the 404 page are not recorded. The callback runs before the
            // response is written, so whatever it changes is done when the client sees the page.
            if (status == 200 && r.path != QLatin1String("/")) {
                m_requests << r;
                if (onRequest)
                    onRequest(r);
                emit requested();
            }
        }
        // Content-Length counts the bytes of the UTF-8 body, not its characters, which differ for
        // the Korean text.
        socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                      "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    };
    connect(socket, &QSslSocket::readyRead, this, read);
    // Bytes that arrived before the connect above may bring no further readyRead, and the request
    // would then wait forever.
    if (socket->bytesAvailable() > 0) // sent with the end of the handshake
        read();
}
