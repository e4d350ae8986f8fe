/*
 * Draws one character in a fixed square, larger and coloured while the mouse is over it, and sends
 * it to the parent window on a left press. Move and leave events both go through TrackHover, which
 * repaints only when the hover state changes.
 */
#include "controls/CCellChar.h"

#include "platform/CWindowMessage.h"
#include "platform/ClientLook.h"
#include "platform/WindowMessages.h"

#include <QMouseEvent>
#include <QPainter>

CCellChar::CCellChar(char16_t ch, QWidget* parent)
    : QWidget(parent), m_fontSmall(ClientLook::Font(QStringLiteral("굴림체"), 11)),
      m_fontLarge(ClientLook::Font(QStringLiteral("굴림체"), 16)), m_ch(ch), m_strText(QChar(ch))
{
    setFixedSize(kSize, kSize);
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

CCellChar::~CCellChar() = default;

void CCellChar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(QColor(255, 224, 220), 1));
    p.setBrush(m_bHover ? QColor(255, 192, 210) : QColor(Qt::white));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk to 24 x 24.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_bHover) {
        p.setFont(m_fontLarge);
        p.setPen(QColor(63, 75, 255));
        p.drawText(QPoint(2, 2 + p.fontMetrics().ascent()), m_strText);
    } else {
        p.setFont(m_fontSmall);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QPoint(6, 6 + p.fontMetrics().ascent()), m_strText);
    }
}

void CCellChar::TrackHover(const QPoint& pos)
{
    const bool inside = rect().contains(pos);
    if (inside != m_bHover) {
        m_bHover = inside;
        update();
    }
}

void CCellChar::mouseMoveEvent(QMouseEvent* event) { TrackHover(event->position().toPoint()); }

// (-1, -1) lies outside the cell, so this ends the hover state.
void CCellChar::leaveEvent(QEvent*) { TrackHover(QPoint(-1, -1)); }

void CCellChar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SendWindowMessage(parentWidget(), UM_CHAR_PICKED, quintptr(m_ch), 0);
}
