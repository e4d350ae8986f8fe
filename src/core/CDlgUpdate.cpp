/*
 * Fetches the updater and the new program from the update server, leaves the program's path in a
 * file for the updater and starts it. Showing the dialog starts a one-shot timer, whose tick runs
 * the whole job in the GUI thread and then closes the dialog. Each download is checked against the
 * SHA-256 held by the application object, and without a valid hash nothing is fetched. The steps
 * depend on their order: the updater is started only when both files and the path are in place.
 */
#include "core/CDlgUpdate.h"

#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/FileVersion.h"
#include "platform/MessageBox.h"
#include "platform/ProcessLauncher.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QVBoxLayout>
#include <QtEndian>

namespace {

const char kSection[] = "SETTING";

// A function-local static, returned by reference so that SetModalHook can replace it.
CDlgUpdate::ModalHook& Hook()
{
    static CDlgUpdate::ModalHook hook;
    return hook;
}

bool IsSha256Hex(const QString& s)
{
    if (s.size() != 64)
        return false;
    for (QChar c : s)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    return true;
}

// Empty when the file cannot be opened or read; callers must not take that for a match.
QString FileSha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return QString();
    return QString::fromLatin1(h.result().toHex());
}

// Reads exactly n bytes unless the peer closes, fails or stays silent;
// after every receive `received` grows and `progress` is called.
bool ReceiveFull(QTcpSocket& s, char* buf, qint64 n, const std::function<void(qint64)>& progress)
{
    qint64 got = 0;
    while (got < n) {
        // The wait can fail although data came in, for instance when the peer sends and closes, so
        // the buffer is looked at again before giving up. The time limit holds for each wait, not
        // for the whole transfer.
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(CDlgUpdate::kReadTimeoutMs) && s.bytesAvailable() == 0)
            return false;
        const qint64 r = s.read(buf + got, n - got);
        if (r < 0)
            return false;
        got += r;
        if (progress && r > 0)
            progress(r);
    }
    return true;
}

} // namespace

CDlgUpdate::CDlgUpdate(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(IDD));
    setWindowTitle(QStringLiteral("프로그램 업그레이드중"));
    CPloverApp::PaintDialogBackground(this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QString::number(IDC_PROGRESS));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_cancel = new QPushButton(QStringLiteral("취소"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_timer.setSingleShot(true);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CDlgUpdate::OnTimer);

    // The directory's update server, unless the profile names another.
    const QString host =
        CProfile::GetProfileString(QString::fromLatin1(kSection), QStringLiteral("UPDATE_HOST")).trimmed();
    // The port from the directory serves as the default when the profile has none.
    SetUpdateServer(host.isEmpty() ? app.m_updateServer.Address() : host,
                    CProfile::GetProfileInt(QString::fromLatin1(kSection), QStringLiteral("UPDATE_PORT"),
                                            app.m_updateServer.nPort, 1, 65535));
    m_strCacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    m_strModulePath = QCoreApplication::applicationFilePath();
}

CDlgUpdate::~CDlgUpdate() = default;

void CDlgUpdate::SetUpdateServer(const QString& host, int port)
{
    m_strHost = host;
    m_nPort = port;
}

QString CDlgUpdate::UpdaterPath() const { return QDir(m_strCacheFolder).filePath(QStringLiteral("Pvrn")); }
QString CDlgUpdate::HandOverPath() const { return QDir(m_strCacheFolder).filePath(QStringLiteral("pvup.ini")); }
// The running program's path without its last character: "/opt/abcX" gives "/opt/abc". The
// download therefore goes beside the running file and not over it.
QString CDlgUpdate::ProgramPath() const { return m_strModulePath.isEmpty() ? QString() : m_strModulePath.chopped(1); }

void CDlgUpdate::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show starts the job. The timer gives the dialog a chance to be painted before
    // the blocking work begins.
    if (!m_bStarted) {
        m_bStarted = true;
        m_progress->setValue(0);
        m_timer.start();
    }
}

void CDlgUpdate::OnTimer()
{
    m_timer.stop();
    RunUpdate();
    // Accepted whether the update worked or not; failures have been reported by message boxes.
    accept();
}

int CDlgUpdate::ShowModal(CPloverApp& app, QWidget* parent)
{
    CDlgUpdate dlg(app, parent);
    // A hook takes the place of exec() and gives the result. The dialog has not been shown at that
    // point, so the timer is not running yet.
    if (Hook())
        return Hook()(dlg);
    return dlg.exec();
}

// Returns the previous hook so the caller can put it back; an empty one restores exec().
CDlgUpdate::ModalHook CDlgUpdate::SetModalHook(ModalHook hook)
{
    ModalHook previous = Hook();
    Hook() = std::move(hook);
    return previous;
}

void CDlgUpdate::SetProgress(qint64 received, qint64 size)
{
    if (size <= 0)
        return;
    m_progress->setValue(int(received * 100 / size));
    // The download blocks the event loop, so a normal update would not be painted until it is
    // over.
    if (m_progress->isVisible())
        m_progress->repaint();
}

QString CDlgUpdate::ExpectedSha256(int fileId) const
{
    const QString& h = fileId == FILE_UPDATER ? m_app.m_strUpSha256 : m_app.m_strSha256;
    // Lower case, because toHex() gives lower case and the hashes are compared as text. A
    // malformed hash comes back empty, which callers treat as a refusal.
    return IsSha256Hex(h) ? h.toLower() : QString();
}

// Decides whether the updater in the cache can be used again. The version is compared first and
// the whole file is hashed only when that matches.
bool CDlgUpdate::CheckUpdaterVersion(const QString& path) const
{
    if (!QFileInfo(path).isFile() || m_app.m_strUpVersion.isEmpty())
        return false;
    if (ReadProductVersion(path) != m_app.m_strUpVersion)
        return false;
    // A file that merely claims the version is fetched again.
    const QString expected = ExpectedSha256(FILE_UPDATER);
    return !expected.isEmpty() && FileSha256(path) == expected;
}

bool CDlgUpdate::RunUpdate()
{
    const QString unreachable = QStringLiteral("업데이트 서버에 접속할수 없습니다. ");
    QDir().mkpath(m_strCacheFolder);
    const QString updater = UpdaterPath();
    if (!CheckUpdaterVersion(updater)) {
        if (!DownloadFile(FILE_UPDATER, updater)) {
            AfxMessageBox(unreachable);
            return false;
        }
    }
    const QString program = ProgramPath();
    // The program is fetched on every run, with no check for an existing copy.
    if (program.isEmpty() || !DownloadFile(FILE_PROGRAM, program)) {
        AfxMessageBox(unreachable);
        return false;
    }

    // The new program's path as UTF-16LE, no byte-order mark, no terminator.
    QByteArray handOver;
    handOver.reserve(program.size() * 2);
    // Each UTF-16 unit gives two bytes, low byte first: "A" becomes 41 00. A character outside the
    // basic plane is written as its two surrogates.
    for (QChar c : program) {
        uchar b[2];
        qToLittleEndian<quint16>(c.unicode(), b);
        handOver.append(reinterpret_cast<const char*>(b), 2);
    }
    // The file takes its final name only at commit(), so the updater cannot find a half-written
    // path.
    QSaveFile f(HandOverPath());
    if (!f.open(QIODevice::WriteOnly) || f.write(handOver) != handOver.size() || !f.commit()) {
        AfxMessageBox(QStringLiteral("서버 연결 실패(201)"));
        return false;
    }

    // Comes last, since the updater needs the path file and the new program already in place.
    if (!StartProcess(updater, QStringList(), QDir::currentPath())) {
        AfxMessageBox(QStringLiteral("업데이트 프로그램을 실행할수 없습니다."));
        return false;
    }
    return true;
}

bool CDlgUpdate::DownloadFile(int fileId, const QString& path)
{
    return DownloadFile(fileId, path, m_strHost, m_nPort);
}

bool CDlgUpdate::DownloadFile(int fileId, const QString& path, const QString& host, int port)
{
    // Without a published hash nothing is fetched to be run.
    const QString expected = ExpectedSha256(fileId);
    if (expected.isEmpty())
        return false;

    QTcpSocket sock;
    QHostAddress address;
    bool connected = false;
    // Only a literal IP address is taken; host names are not looked up. A bad address or port ends
    // in the same message as a failed connection.
    if (address.setAddress(host) && port > 0 && port <= 32767) {
        sock.connectToHost(address, quint16(port));
        connected = sock.waitForConnected(kConnectTimeoutMs);
    }
    if (!connected) {
        AfxMessageBox(QStringLiteral("업데이트 서버에 접속할수 없습니다."));
        return false;
    }

    // Request and answer have the same shape: two fixed numbers and a third value, 32 bits each,
    // little-endian. The third is the file id on the way out and the file's size in bytes on the
    // way back.
    uchar request[12];
    qToLittleEndian<qint32>(kMagic1, request);
    qToLittleEndian<qint32>(kMagic2, request + 4);
    qToLittleEndian<qint32>(fileId, request + 8);
    if (sock.write(reinterpret_cast<const char*>(request), 12) != 12 || !sock.waitForBytesWritten(kReadTimeoutMs))
        return false;
    char header[12];
    if (!ReceiveFull(sock, header, 12, {}))
        return false;
    const uchar* h = reinterpret_cast<const uchar*>(header);
    if (qFromLittleEndian<qint32>(h) != kMagic1 || qFromLittleEndian<qint32>(h + 4) != kMagic2)
        return false;
    const qint32 size = qFromLittleEndian<qint32>(h + 8);
    // A size of 0 is the server's way of saying it has no such file.
    if (size == 0) {
        AfxMessageBox(QStringLiteral("업데이트 파일을 찾을수 없습니다."));
        return false;
    }
    if (size < 0)
        return false;

    // Written beside the target and put in its place only when complete
    // and verified; until then the old file stays as it was.
    QSaveFile out(path);
    if (QFileInfo(path).isDir() || !out.open(QIODevice::WriteOnly)) {
        AfxMessageBox(QStringLiteral("현재 실행되고 있는 프로그램을 모두 종료후 다시 실행하세요."));
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 received = 0;
    qint64 remaining = size;
    char chunk[kChunkBytes];
    SetProgress(0, size);
    while (remaining > 0) {
        // The last piece is cut to what is left, so nothing past the announced size is read.
        const qint64 n = qMin<qint64>(remaining, kChunkBytes);
        if (!ReceiveFull(sock, chunk, n, [&](qint64 r) {
                received += r;
                SetProgress(received, size);
            }))
            return false; // cut short: the partial file is discarded
        // The hash runs over the same bytes that are written, so the file need not be read again.
        hash.addData(QByteArrayView(chunk, n));
        if (out.write(chunk, n) != n)
            return false;
        remaining -= n;
    }
    sock.close();
    // Returning without commit() makes QSaveFile drop its temporary file, and the old target
    // remains.
    if (QString::fromLatin1(hash.result().toHex()) != expected)
        return false;
    if (!out.commit()) {
        AfxMessageBox(QStringLiteral("현재 실행되고 있는 프로그램을 모두 종료후 다시 실행하세요."));
        return false;
    }
    // A newly created file has no execute permission, and the updater is started right after this.
    // The result is rwxr-xr-x.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return true;
}
