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

    QList<MessageBoxRequest> boxes;
    QList<int> answers; // consumed front to back; IDOK (or IDYES for yes/no boxes) when empty

    QStringList texts() const;
    void clear() { boxes.clear(); }

private:
    MessageBoxSink m_previous;
};
