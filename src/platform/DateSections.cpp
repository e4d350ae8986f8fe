/*
 * Watches left-button releases across the whole application and, when one lands in the line edit
 * of a date or time field, selects the section the caret is in. One filter object, a child of the
 * application, serves fields made before and after it was installed. The selection waits for the
 * event loop, so the field handles the click first.
 */
#include "platform/DateSections.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace DateSections {

namespace {

class SectionClick : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease
            || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        auto* text = qobject_cast<QLineEdit*>(watched);
        auto* field = text ? qobject_cast<QDateTimeEdit*>(text->parentWidget()) : nullptr;
        if (!field)
            return false;
        // After the field has placed its caret for the click (a click into
        // a selection clears it on release).
        QTimer::singleShot(0, field, [field = QPointer<QDateTimeEdit>(field), text = QPointer<QLineEdit>(text)] {
            // By the time the timer fires the line edit may be gone or the focus elsewhere.
            if (!field || !text || !field->hasFocus() || text->hasSelectedText())
                return; // a drag chose its own text
            if (field->currentSection() != QDateTimeEdit::NoSection)
                field->setSelectedSection(field->currentSection());
        });
        // The release must still reach the field, which places its caret from it.
        return false;
    }
};

} // namespace

void Install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app))
        return;
    const QString name = QStringLiteral("DateSections");
    // The named child marks the filter as already installed.
    if (app->findChild<SectionClick*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new SectionClick(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}

} // namespace DateSections
