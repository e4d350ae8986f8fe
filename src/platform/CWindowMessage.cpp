/*
 * Carries a window message's id and parameters in a Qt event, sent from the stack with a result or
 * posted without one.
 */
#include "platform/CWindowMessage.h"

#include <QCoreApplication>
#include <QObject>

CWindowMessage::CWindowMessage(int message_, quintptr wParam_, qintptr lParam_)
    : QEvent(EventType()), message(message_), wParam(wParam_), lParam(lParam_)
{
}

QEvent::Type CWindowMessage::EventType()
{
    // Registered once, on first use, so that all messages share one event type that receivers can
    // compare with.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

qintptr SendWindowMessage(QObject* target, int message, quintptr wParam, qintptr lParam)
{
    if (!target)
        return 0;
    CWindowMessage ev(message, wParam, lParam);
    QCoreApplication::sendEvent(target, &ev);
    return ev.result;
}

void PostWindowMessage(QObject* target, int message, quintptr wParam, qintptr lParam)
{
    if (target)
        QCoreApplication::postEvent(target, new CWindowMessage(message, wParam, lParam));
}
