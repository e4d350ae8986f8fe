#pragma once
// A window message (id, wParam, lParam) delivered as a Qt event. Sending is
// synchronous (the receiver's event() runs before SendWindowMessage returns);
// posting queues it.
#include <QEvent>
#include <QtGlobal>

class QObject;

class CWindowMessage : public QEvent {
public:
    CWindowMessage(int message, quintptr wParam, qintptr lParam);
    static QEvent::Type EventType();

    int message;
    quintptr wParam;
    qintptr lParam;
    qintptr result = 0; // set by the receiver
};

// Sends the message to `target` and returns the receiver's result (0 when
// there is no target or nobody answered).
qintptr SendWindowMessage(QObject* target, int message, quintptr wParam = 0, qintptr lParam = 0);
void PostWindowMessage(QObject* target, int message, quintptr wParam = 0, qintptr lParam = 0);
