#pragma once
// Before a browser view opens an https page: checks that the page's server
// shows a certificate valid for its host and issued by a trusted CA (the
// system's, and the CA file a setting names). The browser engine keeps a
// trust store of its own; TrustVerified lets the view take that one verified
// certificate on that host and port, and refuses every other certificate
// error.
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QWebEnginePage;

class CSecurePageCheck {
public:
    struct Result {
        bool bOk = false;
        QString strError; // Korean, for the operator
        QSslCertificate peer;
        QString strHost;
        int nPort = 0;
    };
    static Result Check(const QUrl& url, const QString& caFile, int timeout_ms);
    static void TrustVerified(QWebEnginePage* page, const Result& verified);
};
