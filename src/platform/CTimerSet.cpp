/*
 * Keeps one lazily made QTimer per id, reused on later starts, and passes each timeout to the
 * owner's handler with that id.
 */
#include "platform/CTimerSet.h"

#include <QTimer>

#include <algorithm>

CTimerSet::CTimerSet(QObject* owner, std::function<void(int)> onTimer)
    : m_owner(owner), m_onTimer(std::move(onTimer))
{
}

CTimerSet::~CTimerSet()
{
    // The timers belong to m_owner and may outlive this set, while their timeout handler captures
    // this; stopping them here keeps a later timeout from calling into a destroyed set.
    StopAll();
}

void CTimerSet::Start(int id, int interval_ms, bool once)
{
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(m_owner);
        timer->setObjectName(QString::number(id));
        QObject::connect(timer, &QTimer::timeout, m_owner, [this, id] { m_onTimer(id); });
    }
    timer->setSingleShot(once);
    timer->start(std::max(interval_ms, 0));
}

void CTimerSet::Stop(int id)
{
    if (QTimer* timer = m_timers.value(id))
        timer->stop();
}

void CTimerSet::StopAll()
{
    for (QTimer* timer : std::as_const(m_timers))
        timer->stop();
}

bool CTimerSet::IsActive(int id) const
{
    const QTimer* timer = m_timers.value(id);
    return timer && timer->isActive();
}

int CTimerSet::Interval(int id) const
{
    const QTimer* timer = m_timers.value(id);
    return timer ? timer->interval() : -1;
}

QTimer* CTimerSet::Timer(int id) const
{
    return m_timers.value(id, nullptr);
}
