// corvantis-start-page [--port N] [--login-key-file F]
// corvantis-start-page --store-login-key PROFILE --login-key-file F
// The demo's company web site, plain HTTP on 127.0.0.1: GET /reper/ answers
// the Korean start page of web/start/ (built in) under the name of the
// office that ?company= gives, / leads there; /subway/ the subway page and
// /support/ the remote-support page; /login.aspx the home page of an
// operator, greeted by name, whose address the client signed with the web
// login key (the key read from F; without one no login is accepted).
// Anything else is not found. Point SETTING/WEB_HOST at 127.0.0.1:<port>.
// Prints "listening <port>" once it accepts.
// With --store-login-key it only puts the key of F into the secret store of
// the client's profile PROFILE (its private file beside the profile, never
// the profile itself) and ends.
#include "platform/CProfile.h"
#include "platform/CSecretStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr qsizetype kMaxRequest_bytes = 16 * 1024;
// The client signs an address for two minutes; a little more for clocks.
constexpr qint64 kMaxLifetime_s = 300;

struct Answer {
    int status = 404;
    QByteArray reason = "Not Found";
    QByteArray type = "text/html; charset=utf-8";
    QByteArray body;
    QByteArray location;
};

QByteArray SmallPage(const QString& title, const QString& text)
{
    return QStringLiteral("<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h1 id=\"title\">%1</h1><p>%2</p><p><a href=\"/reper/\">시작 페이지</a></p>"
                          "</body></html>")
        .arg(title.toHtmlEscaped(), text.toHtmlEscaped())
        .toUtf8();
}

QByteArray Resource(const QString& name)
{
    QFile page(QStringLiteral(":/start/") + name);
    return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
}

// The start page under the office's name; "데모 사무실" alone without one.
QByteArray StartPage(const QUrlQuery& query)
{
    QByteArray page = Resource(QStringLiteral("index.html"));
    const QString office = query.queryItemValue(QStringLiteral("company"), QUrl::FullyDecoded).trimmed();
    const QString title = office.isEmpty() ? QStringLiteral("데모 사무실") : office + QStringLiteral(" 데모 사무실");
    return page.replace("%OFFICE%", title.toHtmlEscaped().toUtf8());
}

// The home page of a signed address: userid, name, expires (seconds since
// the epoch) and sig, the HMAC-SHA256 of "userid|name|expires" (the name
// in UTF-8) in hex.
Answer Login(const QUrlQuery& query, const QByteArray& key)
{
    Answer a;
    a.status = 403;
    a.reason = "Forbidden";
    const QByteArray user = query.queryItemValue(QStringLiteral("userid")).toLatin1();
    const QString name = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
    const QByteArray expires = query.queryItemValue(QStringLiteral("expires")).toLatin1();
    const QByteArray sig = query.queryItemValue(QStringLiteral("sig")).toLatin1();
    bool numbers = false, expiresOk = false;
    user.toInt(&numbers);
    const qint64 until = expires.toLongLong(&expiresOk);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (key.isEmpty()) {
        a.body = SmallPage(QStringLiteral("로그인할 수 없습니다"), QStringLiteral("데모 웹 로그인 키가 없습니다."));
        return a;
    }
    const QByteArray want =
        QMessageAuthenticationCode::hash(user + '|' + name.toUtf8() + '|' + expires, key, QCryptographicHash::Sha256)
            .toHex();
    // Compared in full, whatever differs first.
    unsigned diff = sig.size() == want.size() ? 0U : 1U;
    for (qsizetype i = 0; i < want.size(); ++i)
        diff |= unsigned(char(want[i]) ^ (i < sig.size() ? char(sig[i]) : char(0)));
    if (!numbers || !expiresOk || diff != 0 || until < now || until > now + kMaxLifetime_s) {
        a.body = SmallPage(QStringLiteral("로그인할 수 없습니다"),
                           QStringLiteral("로그인 주소의 서명이 맞지 않거나 유효 시간이 지났습니다."));
        return a;
    }
    a.status = 200;
    a.reason = "OK";
    a.body = SmallPage(QStringLiteral("홈"),
                       QStringLiteral("%1 님, 데모 홈페이지에 로그인하였습니다.")
                           .arg(name.trimmed().isEmpty() ? QStringLiteral("운영자") : name.trimmed()));
    return a;
}

Answer Route(const QByteArray& method, const QByteArray& target, const QByteArray& key)
{
    Answer a;
    const QUrl url = QUrl::fromEncoded(target);
    const QString path = url.path();
    if (method != "GET" && method != "HEAD") {
        a.status = 405;
        a.reason = "Method Not Allowed";
        return a;
    }
    const struct {
        const char* path;
        const char* file;
    } pages[] = {{"/reper/", "index.html"}, {"/subway/", "subway.html"}, {"/support/", "support.html"}};
    for (const auto& p : pages) {
        const QString dir = QString::fromLatin1(p.path);
        if (path == dir.chopped(1) || (path == QLatin1String("/") && dir == QLatin1String("/reper/"))) {
            a.status = 302;
            a.reason = "Found";
            a.location = p.path;
            return a;
        }
        if (path == dir || path == dir + QLatin1String("index.html")) {
            a.body = dir == QLatin1String("/reper/") ? StartPage(QUrlQuery(url)) : Resource(QString::fromLatin1(p.file));
            if (!a.body.isEmpty()) {
                a.status = 200;
                a.reason = "OK";
                return a;
            }
        }
    }
    if (path == QLatin1String("/login.aspx"))
        return Login(QUrlQuery(url), key);
    a.body = SmallPage(QStringLiteral("페이지 없음"), QStringLiteral("요청한 페이지가 데모에 없습니다."));
    return a;
}

void Serve(QTcpSocket* socket, const QByteArray& key)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, key] {
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        if (request.indexOf("\r\n\r\n") < 0 && request.size() <= kMaxRequest_bytes) {
            socket->setProperty("request", request);
            return;
        }
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        Answer a;
        if (line.size() == 3) {
            a = Route(line[0], line[1], key);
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
    QCoreApplication::setOrganizationName(QStringLiteral("Corvantis"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvantis"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The demo's company web site on the loopback interface."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("n"), QStringLiteral("12104"));
    const QCommandLineOption keyFile(QStringLiteral("login-key-file"),
                                     QStringLiteral("File holding the web login key the client signs with."),
                                     QStringLiteral("file"));
    const QCommandLineOption store(QStringLiteral("store-login-key"),
                                   QStringLiteral("Put the key into the secret store of this client profile and end."),
                                   QStringLiteral("profile"));
    parser.addOption(port);
    parser.addOption(keyFile);
    parser.addOption(store);
    parser.process(app);
    bool ok = false;
    const uint p = parser.value(port).toUInt(&ok);
    if (!ok || p > 65535) {
        QTextStream(stderr) << "usage: corvantis-start-page [--port N] [--login-key-file F]\n";
        return 2;
    }
    QByteArray key;
    if (parser.isSet(keyFile)) {
        QFile in(parser.value(keyFile));
        if (!in.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot read the login key file " << parser.value(keyFile) << '\n';
            return 2;
        }
        key = in.readAll().trimmed();
    }
    if (parser.isSet(store)) {
        if (key.isEmpty()) {
            QTextStream(stderr) << "--store-login-key needs a key in --login-key-file\n";
            return 2;
        }
        // The demo profile's own private file: a keyring is the user's, not the demo's.
        CProfile::SetFileOverride(parser.value(store));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
        if (!CSecretStore::Write(QStringLiteral("WEB"), QStringLiteral("LoginKey"), QString::fromLatin1(key))) {
            QTextStream(stderr) << "cannot write " << CSecretStore::FallbackFileName() << '\n';
            return 1;
        }
        return 0;
    }
    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, key] {
        while (QTcpSocket* s = server.nextPendingConnection())
            Serve(s, key);
    });
    if (!server.listen(QHostAddress::LocalHost, quint16(p))) {
        QTextStream(stderr) << "cannot listen: " << server.errorString() << '\n';
        return 1;
    }
    QTextStream(stdout) << "listening " << server.serverPort() << Qt::endl;
    return app.exec();
}
