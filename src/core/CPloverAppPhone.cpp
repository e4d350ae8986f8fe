// Telephony control: the start-up check and the FTP download that fetches it.
#include "core/CPloverApp.h"

#include "core/CCurlEasy.h"
#include "core/FtpAccount.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace {

const char kControlFile[] = "LGUBaseOpenApi.ocx";
const char kControlFolder[] = "/data/";
const char kDigestSuffix[] = ".sha256";

// The SHA-256 of a local file in lower-case hex; empty when it cannot be read.
QByteArray LocalDigest(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}
constexpr qint64 kDigestMaxBytes = 4096;
constexpr long kConnectTimeout_s = 10;
constexpr long kResponseTimeout_s = 30;
constexpr long kStallTime_s = 30;

// "ftp://host:port/<folder>/<file>" for one CWD to the folder. A leading "/"
// of the folder is sent as "%2F" so that the folder is taken from the root.
// A host name or an IPv4/IPv6 address, nothing that could change the URL.
bool IsPlainHost(const QString& host)
{
    if (host.isEmpty())
        return false;
    for (QChar c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u':')
            return false;
    return true;
}

QByteArray FtpUrl(const QString& server, int port, const QString& folder, const QString& file)
{
    QByteArray host = server.toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    QByteArray path;
    if (folder.startsWith(QLatin1Char('/')))
        path = "%2F";
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path += QUrl::toPercentEncoding(part) + '/';
    path += QUrl::toPercentEncoding(file);
    return "ftp://" + host + ':' + QByteArray::number(port) + '/' + path;
}

void SetCommonOptions(CURL* h, const QByteArray& user, const QByteArray& password)
{
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 0L);  // passive mode with PASV
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);  // raw bytes
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 4096L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeout_s);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeout_s);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallTime_s);
}

// Failures before the login completed count as "connection failed".
int MapError(CURL* h, CURLcode rc)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_WEIRD_SERVER_REPLY:
        return CPloverApp::FTP_CONNECT_FAILED;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:  // the folder cannot be entered
        return CPloverApp::FTP_NOT_FOUND;
    default:
        break;
    }
    curl_off_t connect_us = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connect_us);
    return connect_us > 0 ? CPloverApp::FTP_AFTER_CONNECT : CPloverApp::FTP_CONNECT_FAILED;
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

size_t CollectDigest(char* data, size_t size, size_t count, void* user)
{
    auto* out = static_cast<QByteArray*>(user);
    const size_t n = size * count;
    if (out->size() + qint64(n) > kDigestMaxBytes)
        return 0;
    out->append(data, qsizetype(n));
    return n;
}

// Lower-case hex digest of "<hex>[  name]" text; empty when malformed.
QByteArray ParseDigest(const QByteArray& text)
{
    const QByteArray token = text.trimmed().split(' ').value(0).split('\t').value(0).toLower();
    if (token.size() != 64)
        return {};
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return {};
    return token;
}

struct Transfer {
    QSaveFile* file = nullptr;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 size = 0;
    qint64 received = 0;
    bool tooLong = false;
    bool localError = false;
};

size_t WriteBlock(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const qint64 n = qint64(size * count);
    if (t->received + n > t->size) {
        t->tooLong = true;
        return 0;
    }
    if (t->file->write(data, n) != n) {
        t->localError = true;
        return 0;
    }
    t->hash.addData(QByteArrayView(data, n));
    t->received += n;
    return size_t(n);
}

} // namespace

QString CPloverApp::PhoneControlPath() const
{
    const QString folder = m_strPhoneControlFolder.isEmpty()
                               ? QCoreApplication::applicationDirPath()
                               : m_strPhoneControlFolder;
    return QDir(folder).filePath(QLatin1String(kControlFile));
}

int CPloverApp::DownloadPhoneControl(const QString& webServer, int port)
{
    if (m_nUseUplusKey == 0)
        return PHONE_CONTROL_NOT_DUE;
    const QString localPath = PhoneControlPath();
    if (FileExists(localPath))
        return PHONE_CONTROL_NOT_DUE;
    const CFtpAccount account = CFtpAccount::FromSettings();
    // The control is our own plug-in here: once the verified file is in place
    // there is nothing to register with the system.
    return FtpDownload(webServer, port, account.user, account.password, QLatin1String(kControlFolder),
                       QLatin1String(kControlFile), localPath, 0, false);
}

int CPloverApp::FtpDownload(const QString& server, int port, const QString& user,
                            const QString& password, const QString& remoteFolder,
                            const QString& remoteFile, const QString& localPath,
                            qint64 expectedSize, bool force)
{
    return FtpFetch(server, port, user, password, remoteFolder, remoteFile, localPath, expectedSize, force, false);
}

int CPloverApp::FtpDownloadIfChanged(const QString& server, int port, const QString& user,
                                     const QString& password, const QString& remoteFolder,
                                     const QString& remoteFile, const QString& localPath)
{
    return FtpFetch(server, port, user, password, remoteFolder, remoteFile, localPath, -1, false, true);
}

int CPloverApp::FtpFetch(const QString& server, int port, const QString& user, const QString& password,
                         const QString& remoteFolder, const QString& remoteFile, const QString& localPath,
                         qint64 expectedSize, bool force, bool ifChanged)
{
    if (!IsPlainHost(server) || port <= 0 || port > 65535)
        return FTP_CONNECT_FAILED;
    CCurlEasy curl;
    if (!curl)
        return FTP_NO_CONNECTION;
    CURL* h = curl.get();
    const QByteArray userUtf8 = user.toUtf8();
    const QByteArray passwordUtf8 = password.toUtf8();
    SetCommonOptions(h, userUtf8, passwordUtf8);

    // Size of the remote file (SIZE after one CWD to the folder).
    const QByteArray fileUrl = FtpUrl(server, port, remoteFolder, remoteFile);
    curl_easy_setopt(h, CURLOPT_URL, fileUrl.constData());
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, Discard);
    CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK)
        return MapError(h, rc);
    curl_off_t remoteSize = -1;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &remoteSize);
    if (remoteSize < 0)
        return FTP_NOT_FOUND;
    // An empty copy is no program.
    if (ifChanged && remoteSize == 0)
        return FTP_NOT_VERIFIED;
    if (remoteSize == expectedSize && !force)
        return FTP_DONE;

    QSaveFile local(localPath);
    local.setDirectWriteFallback(false);
    if (!local.open(QIODevice::WriteOnly))
        return FTP_LOCAL_FAILED;

    // The digest the server publishes beside the file.
    QByteArray digestText;
    const QByteArray digestUrl = FtpUrl(server, port, remoteFolder, remoteFile + QLatin1String(kDigestSuffix));
    curl_easy_setopt(h, CURLOPT_URL, digestUrl.constData());
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectDigest);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &digestText);
    rc = curl_easy_perform(h);
    if (rc == CURLE_REMOTE_FILE_NOT_FOUND)
        return FTP_NOT_VERIFIED;
    if (rc != CURLE_OK)
        return MapError(h, rc) == FTP_NOT_FOUND ? FTP_NOT_VERIFIED : FTP_AFTER_CONNECT;
    const QByteArray digest = ParseDigest(digestText);
    if (digest.isEmpty())
        return FTP_NOT_VERIFIED;
    if (ifChanged && LocalDigest(localPath) == digest)
        return FTP_DONE;

    Transfer t;
    t.file = &local;
    t.size = remoteSize;
    curl_easy_setopt(h, CURLOPT_URL, fileUrl.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBlock);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_perform(h);
    if (t.localError)
        return FTP_LOCAL_FAILED;
    // The transfer counts by what arrived: a reply lost after the last byte
    // does not spoil a verified file, and a short or altered file is never kept.
    if (t.tooLong || t.received != remoteSize || t.hash.result().toHex() != digest)
        return FTP_NOT_VERIFIED;
    if (!local.commit())
        return FTP_LOCAL_FAILED;
    return FTP_DONE;
}
