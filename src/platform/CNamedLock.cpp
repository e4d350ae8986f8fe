/*
 * Turns a name into a lock file, tries it once without waiting at construction and releases it at
 * destruction.
 */
#include "platform/CNamedLock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

CNamedLock::CNamedLock(const QString& name)
{
    QString safe = name;
    safe.replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    m_file = std::make_unique<QLockFile>(dir + QLatin1Char('/') + safe + QLatin1String(".lock"));
    m_file->setStaleLockTime(0);
    m_held = m_file->tryLock(0);
    // A failure other than a lock held elsewhere, such as an unwritable folder, leaves both flags
    // false.
    m_existed = !m_held && m_file->error() == QLockFile::LockFailedError;
}

CNamedLock::~CNamedLock()
{
    if (m_held)
        m_file->unlock();
}
