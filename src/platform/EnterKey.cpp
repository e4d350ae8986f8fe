/*
 * Catches Return and keypad Enter through an event filter, before the widget handles the key, and
 * runs a callback instead.
 */
#include "platform/EnterKey.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QObject* parent, std::function<void()> run) : QObject(parent), m_run(std::move(run)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_run();
                // True ends the event here; the key press does not travel on to the parent
                // widgets.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_run;
};

} // namespace

void RunOnEnter(QWidget* field, std::function<void()> run)
{
    // The field owns the filter, so whatever the callback captures must stay valid as long as the
    // field lives.
    field->installEventFilter(new EnterKeyFilter(field, std::move(run)));
}
