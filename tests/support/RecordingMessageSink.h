#pragma once
// Records every message box and answers from a script (IDOK by default).
#include "platform/MessageBox.h"

#include <QList>

class RecordingMessageSink {
public:
    RecordingMessageSink();
    ~RecordingMessageSink();
    RecordingMessageSink(const RecordingMessageSink&) = delete;
    RecordingMessageSink& operator=(const RecordingMessageSink&) = delete;

    // Answers that stand for a key the operator presses in the box: Enter
    // presses its default button, Escape its cancel (or No, or its one) button.
    enum : int { kEnter = -1001, kEscape = -1002 };

    QList<MessageBoxRequest> boxes;
    QList<int> answers; // consumed front to back; IDOK (or IDYES for yes/no boxes) when empty

    QStringList texts() const;
    void clear() { boxes.clear(); }

private:
    MessageBoxSink m_previous;
};
