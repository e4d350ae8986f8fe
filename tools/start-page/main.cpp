// corvantis-start-page [--port N]
// The demo's start page, plain HTTP on 127.0.0.1: GET /reper/ answers the
// Korean page of web/start/ (built in), / leads there, anything else is not
// found. Point SETTING/WEB_HOST at 127.0.0.1:<port>. Prints "listening <port>"
// once it accepts.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

namespace {

constexpr qsizetype kMaxRequest_bytes = 16 * 1024;

struct Answer {
    int status = 404;
    QByteArray reason = "Not Found";
    QByteArray type = "text/html; charset=utf-8";
    QByteArray body;
    QByteArray location;
};

QByteArray NotFoundPage()
{
    return QStringLiteral("<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>페이지 없음</title>"
                          "</head><body><p>요청한 페이지가 데모에 없습니다. <a href=\"/reper/\">시작 페이지</a>로 "
                          "가세요.</p></body></html>")
        .toUtf8();
}

Answer Route(const QByteArray& method, const QByteArray& target)
{
    Answer a;
    const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    if (method != "GET" && method != "HEAD") {
        a.status = 405;
        a.reason = "Method Not Allowed";
        return a;
    }
    if (path == "/" || path == "/reper") {
        a.status = 302;
        a.reason = "Found";
        a.location = "/reper/";
        return a;
    }
    if (path == "/reper/" || path == "/reper/index.html") {
        QFile page(QStringLiteral(":/start/index.html"));
        if (page.open(QIODevice::ReadOnly)) {
            a.status = 200;
            a.reason = "OK";
            a.body = page.readAll();
            return a;
        }
    }
    a.body = NotFoundPage();
    return a;
}

void Serve(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        if (request.indexOf("\r\n\r\n") < 0 && request.size() <= kMaxRequest_bytes) {
            socket->setProperty("request", request);
            return;
        }
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        Answer a;
        if (line.size() == 3) {
            a = Route(line[0], line[1]);
        } else {
            a.status = 400;
            a.reason = "Bad Request";
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\nContent-Type: " + a.type +
                          "\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                          "\r\nCache-Control: no-store\r\nConnection: close\r\n";
        if (!a.location.isEmpty())
            head += "Location: " + a.location + "\r\n";
        socket->write(head + "\r\n" + (line.value(0) == "HEAD" ? QByteArray() : a.body));
        socket->disconnectFromHost();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The demo's start page on the loopback interface."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("n"), QStringLiteral("12104"));
    parser.addOption(port);
    parser.process(app);
    bool ok = false;
    const uint p = parser.value(port).toUInt(&ok);
    if (!ok || p > 65535) {
        QTextStream(stderr) << "usage: corvantis-start-page [--port N]\n";
        return 2;
    }
    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        while (QTcpSocket* s = server.nextPendingConnection())
            Serve(s);
    });
    if (!server.listen(QHostAddress::LocalHost, quint16(p))) {
        QTextStream(stderr) << "cannot listen: " << server.errorString() << '\n';
        return 1;
    }
    QTextStream(stdout) << "listening " << server.serverPort() << Qt::endl;
    return app.exec();
}
