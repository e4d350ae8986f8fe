/*
 * Adds a drop-down zone to an existing push button by filtering its events, with no button
 * subclass. Attach makes the part a child of the button and installs it as the filter. From then
 * on it paints the arrow after the button and takes over presses in the right strip and the Down
 * key; other events pass through.
 */
#include "controls/CSplitButtonPart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

CSplitButtonPart* CSplitButtonPart::Attach(QPushButton* button, std::function<void()> run)
{
    auto* part = new CSplitButtonPart(button, std::move(run));
    button->installEventFilter(part);
    button->update();
    return part;
}

CSplitButtonPart::CSplitButtonPart(QPushButton* button, std::function<void()> run)
    : QObject(button), m_pButton(button), m_run(std::move(run))
{
}

bool CSplitButtonPart::Shown() const
{
    // A button that never had the property set gives an invalid value, which counts as shown.
    const QVariant dropDown = m_pButton->property("dropDown");
    return !dropDown.isValid() || dropDown.toBool();
}

bool CSplitButtonPart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pButton || !Shown())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // event() is protected in the button class but public in QObject, and the virtual call still
    // reaches the button's own version. Called directly it bypasses event filters, so this one is
    // not entered again.
    case QEvent::Paint:
        // The button draws itself first; the arrow goes on top.
        static_cast<QObject*>(m_pButton)->event(event);
        PaintArrow();
        // Passing the event on would paint the button a second time, over the arrow.
        return true;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // On a button 100 wide the strip starts at x = 84. The press is consumed, so the button
        // does not go down and no click follows.
        if (m_run && m_pButton->isEnabled() && me->button() == Qt::LeftButton
            && me->position().x() >= m_pButton->width() - kWidth) {
            m_run();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad arrows carry an extra modifier, which would otherwise fail the test below.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (m_run && m_pButton->isEnabled() && key->key() == Qt::Key_Down
            && (mods == Qt::NoModifier || mods == Qt::AltModifier)) {
            m_run();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CSplitButtonPart::PaintArrow()
{
    QPainter p(m_pButton);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette::ColorGroup group = m_pButton->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = m_pButton->palette().color(group, QPalette::ButtonText);
    const int left = m_pButton->width() - kWidth;
    const int h = m_pButton->height();
    if (m_run) {
        QColor line = ink;
        line.setAlpha(90);
        p.setPen(line);
        p.drawLine(QPointF(left + 0.5, 4), QPointF(left + 0.5, h - 4));
    }
    // On a 100 × 24 button the centre is (92, 13), so the triangle runs from (88, 11) to (96, 11)
    // and down to (92, 15.5).
    const QPointF centre(left + kWidth / 2.0, h / 2.0 + 1);
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 4, centre.y() - 2);
    arrow.lineTo(centre.x() + 4, centre.y() - 2);
    arrow.lineTo(centre.x(), centre.y() + 2.5);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(arrow);
}
