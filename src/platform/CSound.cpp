/*
 * Counts sound requests and keeps the latest file name, with one mutex guarding both so that
 * callers on different threads see whole values.
 */
#include "platform/CSound.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_lock;
int g_count = 0;
QString g_last;
} // namespace

void CSound::PlayAsync(const QString& file)
{
    QMutexLocker lock(&g_lock);
    ++g_count;
    g_last = file;
}

int CSound::RequestCount()
{
    QMutexLocker lock(&g_lock);
    return g_count;
}

QString CSound::LastRequest()
{
    QMutexLocker lock(&g_lock);
    return g_last;
}

void CSound::ResetRequests()
{
    QMutexLocker lock(&g_lock);
    g_count = 0;
    g_last.clear();
}
