/*
 * Stores text secrets under "section/entry" keys, in the keyring when QtKeychain is built in and
 * the backend is Auto, and otherwise in one JSON file. Read takes the keyring's answer only when
 * it is Ok and then turns to the file; Write uses the file when the keyring does not take the
 * value. Every change to the file loads the whole object, edits it and replaces the file. Keyring
 * calls wait in a nested event loop, so other handlers can run before they return.
 */
#include "platform/CSecretStore.h"

#include "platform/CProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef HAVE_QTKEYCHAIN
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>
#endif

namespace {
// One setting for the whole process, consulted on each call, so a change takes effect from the
// next one.
CSecretStore::Backend g_backend = CSecretStore::Backend::Auto;

const QString kService = QStringLiteral("Corvantis");

QString KeyOf(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

// --- the private file ---

QJsonObject ReadFile()
{
    QFile f(CSecretStore::FallbackFileName());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Text that does not parse ends up as an empty object, the same as a missing file.
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Written to a new 0600 file that then replaces the old one, so the secret is
// never readable by others, not even for a moment.
bool WriteFile(const QJsonObject& obj)
{
    const QString path = CSecretStore::FallbackFileName();
    // With no secret left the file is deleted instead of being kept as "{}". Success means it is
    // gone, so a file that never existed counts too.
    if (obj.isEmpty()) {
        QFile::remove(path);
        return !QFileInfo::exists(path);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The temporary name is in the same directory because rename cannot cross file systems. A
    // leftover from an interrupted run is unlinked first, since O_EXCL refuses an existing name.
    const QByteArray tmp = QFile::encodeName(path + QStringLiteral(".tmp"));
    ::unlink(tmp.constData());
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const QByteArray data = QJsonDocument(obj).toJson(QJsonDocument::Compact);
    qsizetype done = 0;
    while (done < data.size()) {
        // write may take only part of the data: if 200 of 300 bytes go, done is 200 and the next
        // pass sends the last 100.
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    // Flushing before the rename keeps a crash from leaving the final name on incomplete data. On
    // failure the old file stays as it was.
    const bool ok = done == data.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(tmp.constData());
        return false;
    }
    return true;
}

// --- the keyring ---

#ifdef HAVE_QTKEYCHAIN
enum class KeyringResult { Ok, NotFound, Unavailable };

// Runs one keyring job to its end; a keyring that does not answer within a
// few seconds counts as absent.
KeyringResult RunJob(QKeychain::Job* job, QString* text)
{
    struct State {
        bool done = false;
        QKeychain::Error error = QKeychain::OtherError;
        QString text;
    };
    auto state = std::make_shared<State>();
    QEventLoop loop;
    // The loop is the connection's context, so a job that finishes after the timeout no longer
    // calls into this ended function.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [state, &loop](QKeychain::Job* j) {
        state->done = true;
        state->error = j->error();
        if (auto* r = qobject_cast<QKeychain::ReadPasswordJob*>(j))
            state->text = r->textData();
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // The job deletes itself when finished; callers hand it over and must not touch it again.
    job->setAutoDelete(true);
    job->start();
    // A job may finish inside start(). Its quit() would then come before exec() and be lost,
    // leaving the loop to run until the timeout.
    if (!state->done)
        loop.exec();
    if (!state->done)
        return KeyringResult::Unavailable;
    if (state->error == QKeychain::NoError) {
        if (text)
            *text = state->text;
        return KeyringResult::Ok;
    }
    if (state->error == QKeychain::EntryNotFound)
        return KeyringResult::NotFound;
    return KeyringResult::Unavailable;
}

bool UseKeyring()
{
    // RunJob's event loop needs an application object, so without one even Auto goes to the file.
    return g_backend == CSecretStore::Backend::Auto && QCoreApplication::instance();
}

KeyringResult KeyringRead(const QString& key, QString* text)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    return RunJob(job, text);
}

KeyringResult KeyringWrite(const QString& key, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    return RunJob(job, nullptr);
}

KeyringResult KeyringRemove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    return RunJob(job, nullptr);
}
#endif
} // namespace

void CSecretStore::SetBackend(Backend backend) { g_backend = backend; }
CSecretStore::Backend CSecretStore::CurrentBackend() { return g_backend; }

QString CSecretStore::FallbackFileName()
{
    // Only the last suffix is dropped: "app.user.ini" gives "app.user.secrets".
    const QFileInfo profile(CProfile::FileName());
    return profile.absoluteDir().filePath(profile.completeBaseName() + QStringLiteral(".secrets"));
}

QString CSecretStore::Read(const QString& section, const QString& entry)
{
    const QString key = KeyOf(section, entry);
#ifdef HAVE_QTKEYCHAIN
    if (UseKeyring()) {
        QString text;
        if (KeyringRead(key, &text) == KeyringResult::Ok)
            return text;
    }
#endif
    // Also reached when the keyring answers but lacks the key, which finds secrets saved while it
    // was unavailable.
    return ReadFile().value(key).toString();
}

bool CSecretStore::Write(const QString& section, const QString& entry, const QString& value)
{
    if (value.isEmpty())
        return Remove(section, entry);
    const QString key = KeyOf(section, entry);
    QJsonObject obj = ReadFile();
#ifdef HAVE_QTKEYCHAIN
    if (UseKeyring() && KeyringWrite(key, value) == KeyringResult::Ok) {
        // The keyring holds it now; an older copy in the file goes.
        if (obj.contains(key)) {
            obj.remove(key);
            WriteFile(obj);
        }
        return true;
    }
#endif
    obj.insert(key, value);
    return WriteFile(obj);
}

bool CSecretStore::Remove(const QString& section, const QString& entry)
{
    const QString key = KeyOf(section, entry);
#ifdef HAVE_QTKEYCHAIN
    if (UseKeyring())
        KeyringRemove(key);
#endif
    QJsonObject obj = ReadFile();
    // A key the file does not hold needs no rewrite.
    if (!obj.contains(key))
        return true;
    obj.remove(key);
    return WriteFile(obj);
}

QString CSecretStore::ReadMovingProfile(const QString& section, const QString& entry)
{
    if (!CProfile::HasEntry(section, entry))
        return Read(section, entry);
    const QString plain = CProfile::GetProfileString(section, entry);
    // The profile entry is erased only after Write succeeds, so a failed move loses nothing. An
    // empty entry has nothing to move and is just erased.
    if (plain.isEmpty() || Write(section, entry, plain)) {
        CProfile::RemoveEntry(section, entry);
        CProfile::Sync();
    }
    return plain;
}
