/*
 * Makes a TLS connection of its own to a page's server and returns either the certificate verified
 * there or a message for the operator. Check() holds its caller in a local event loop until the
 * handshake succeeds, the socket fails or the deadline passes. TrustVerified() answers the page's
 * certificate errors by comparing them with that result, so Check() has to run first. A result
 * with bOk false makes it reject them all.
 */
#include "web/CSecurePageCheck.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>

namespace {

constexpr int kHttpsPort = 443;

QString Details(const QList<QSslError>& errors)
{
    QStringList out;
    for (const QSslError& e : errors)
        out << e.errorString();
    return out.join(QStringLiteral(", "));
}

} // namespace

CSecurePageCheck::Result CSecurePageCheck::Check(const QUrl& url, const QString& caFile, int timeout_ms)
{
    Result out;
    out.strHost = url.host();
    // An address without a port counts as 443, one with ":8443" as 8443; TrustVerified() applies
    // the same default when it compares.
    out.nPort = url.port(kHttpsPort);
    if (url.scheme() != QLatin1String("https") || out.strHost.isEmpty()) {
        out.strError = QStringLiteral("페이지 주소가 https 주소가 아닙니다.");
        return out;
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        // A file that cannot be read or holds no PEM certificate ends the check, instead of going
        // on without the CA the setting asks for.
        if (extra.isEmpty()) {
            out.strError = QStringLiteral("인증기관 인증서 파일(%1)을 읽을 수 없습니다.")
                               .arg(QFileInfo(caFile).fileName());
            return out;
        }
        ssl.setCaCertificates(ssl.caCertificates() + extra);
    }

    QSslSocket socket;
    socket.setSslConfiguration(ssl);
    socket.setPeerVerifyName(out.strHost);
    QList<QSslError> sslErrors;
    bool encrypted = false, timedOut = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&socket, &QSslSocket::encrypted, &loop, [&] {
        encrypted = true;
        loop.quit();
    });
    // Only collected, not ignored: the handshake still fails, and errorOccurred then ends the
    // loop.
    QObject::connect(&socket, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>& e) { sslErrors += e; });
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    socket.connectToHostEncrypted(out.strHost, quint16(out.nPort));
    // A timeout of zero or less becomes 10 seconds, so the loop has an end in any case.
    deadline.start(timeout_ms > 0 ? timeout_ms : 10000);
    // Timers and socket events still run here, but clicks and keys wait, so the operator cannot
    // start something else meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (encrypted) {
        out.bOk = true;
        out.peer = socket.peerCertificate();
    } else if (!sslErrors.isEmpty()) {
        // Certificate errors come before the general branch because a refused certificate also
        // ends as a socket error, whose text would say less.
        const bool mismatch = std::any_of(sslErrors.begin(), sslErrors.end(), [](const QSslError& e) {
            return e.error() == QSslError::HostNameMismatch;
        });
        out.strError = mismatch ? QStringLiteral("서버(%1)의 인증서가 서버 주소와 맞지 않습니다.").arg(out.strHost)
                                : QStringLiteral("서버(%1)의 인증서를 신뢰할 수 없습니다.\n(%2)")
                                      .arg(out.strHost, Details(sslErrors));
    } else if (timedOut) {
        out.strError = QStringLiteral("서버(%1)가 제때 응답하지 않았습니다.").arg(out.strHost);
    } else {
        out.strError = QStringLiteral("서버(%1)에 연결할 수 없습니다.\n(%2)").arg(out.strHost, socket.errorString());
    }
    socket.abort();
    return out;
}

void CSecurePageCheck::TrustVerified(QWebEnginePage* page, const Result& verified)
{
    // The result is captured by value, so the handler does not depend on the caller's copy staying
    // alive.
    QObject::connect(page, &QWebEnginePage::certificateError, page, [verified](const QWebEngineCertificateError& e) {
        QWebEngineCertificateError error = e;
        const QList<QSslCertificate> chain = error.certificateChain();
        const QUrl url = error.url();
        // The first certificate of the chain is the server's own. A result for port 443 does not
        // cover the same host on 8443.
        const bool same = verified.bOk && !chain.isEmpty() && chain.first() == verified.peer &&
                          url.scheme() == QLatin1String("https") && url.host() == verified.strHost &&
                          url.port(kHttpsPort) == verified.nPort;
        if (same && error.isOverridable())
            error.acceptCertificate();
        else
            error.rejectCertificate();
    });
}
