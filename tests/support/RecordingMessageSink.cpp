/*
 * Takes over the message box sink for the object's lifetime, logging each request and returning a
 * scripted or default button id.
 */
#include "support/RecordingMessageSink.h"

#include <QStringList>

RecordingMessageSink::RecordingMessageSink()
{
    m_previous = SetMessageBoxSink([this](const MessageBoxRequest& r) {
        boxes.append(r);
        if (!answers.isEmpty()) {
            const int answer = answers.takeFirst();
            if (answer == kEnter)
                return r.DefaultButton();
            // A yes/no box has no IDCANCEL and so gives IDNO; a box with only OK gives IDOK.
            if (answer == kEscape) {
                const QList<int> buttons = r.Buttons();
                return buttons.contains(int(IDCANCEL)) ? int(IDCANCEL)
                       : buttons.contains(int(IDNO))   ? int(IDNO)
                                                       : buttons.front();
            }
            return answer;
        }
        // The mask strips icon and default-button bits, so MB_YESNO | MB_ICONQUESTION still equals
        // MB_YESNO.
        const unsigned kind = r.type & MB_TYPEMASK;
        return (kind == MB_YESNO || kind == MB_YESNOCANCEL) ? int(IDYES) : int(IDOK);
    });
}

RecordingMessageSink::~RecordingMessageSink() { SetMessageBoxSink(std::move(m_previous)); }

QStringList RecordingMessageSink::texts() const
{
    QStringList out;
    for (const auto& b : boxes)
        out << b.text;
    return out;
}
