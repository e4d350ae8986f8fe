#pragma once
// A window that records the window messages sent to it and answers each with
// a fixed result.
#include "platform/CWindowMessage.h"

#include <QVector>
#include <functional>
#include <QWidget>

class RecordingWindow : public QWidget {
public:
    struct Message {
        int id;
        quintptr wParam;
        qintptr lParam;
    };
    QVector<Message> messages;
    qintptr answer = 0;
    // Called for every message, after it was recorded.
    std::function<void(const Message&)> onMessage;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == CWindowMessage::EventType()) {
            auto* m = static_cast<CWindowMessage*>(e);
            messages.append({m->message, m->wParam, m->lParam});
            m->result = answer;
            if (onMessage)
                onMessage(messages.back());
            return true;
        }
        return QWidget::event(e);
    }
};
