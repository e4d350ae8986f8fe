#pragma once
// Timers keyed by an id, one QTimer each (named after its id), all firing one
// handler of their owner with the id: the window-timer model of the windows
// that keep several.
#include <QHash>

#include <functional>

class QObject;
class QTimer;

class CTimerSet {
public:
    CTimerSet(QObject* owner, std::function<void(int)> onTimer);
    ~CTimerSet();
    CTimerSet(const CTimerSet&) = delete;
    CTimerSet& operator=(const CTimerSet&) = delete;

    // (Re)starts the id's timer; a negative interval counts as 0.
    void Start(int id, int interval_ms, bool once = false);
    void Stop(int id);
    void StopAll();
    bool IsActive(int id) const;
    // -1 for an id never started.
    int Interval(int id) const;
    QTimer* Timer(int id) const;

private:
    QObject* m_owner;
    std::function<void(int)> m_onTimer;
    QHash<int, QTimer*> m_timers; // owned by m_owner
};
