/*
 * Shows a CGalleryItems collection that it does not own. Relayout computes one rectangle per item,
 * and painting, hit testing and tooltips use the same index into rectangles and items. Relayout
 * must therefore run after the collection changes, before the next paint or mouse event. Hovering
 * and checking only change an index or id and ask for a repaint.
 */
#include "platform/CGalleryControl.h"

#include "platform/CGalleryItem.h"
#include "platform/CGalleryItems.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

CGalleryControl::CGalleryControl(CGalleryItems* items, QWidget* parent) : QWidget(parent), m_pItems(items)
{
    setMouseTracking(true);
    // The size is set before Relayout, which wraps the rows at width().
    setFixedSize(171, 145);
    Relayout();
}

CGalleryControl::~CGalleryControl() = default;

void CGalleryControl::Relayout()
{
    m_rects.clear();
    // With no collection the rectangles stay empty, so HitTest returns -1 without touching
    // m_pItems.
    if (!m_pItems)
        return;
    int x = 0, y = 0, rowHeight = 0;
    const int w = width();
    for (int i = 0; i < m_pItems->GetItemCount(); ++i) {
        const CGalleryItem* item = m_pItems->GetItem(i);
        const QSize s = item->GetSize();
        if (item->IsLabel()) {
            // Closes the row in progress before the label; rowHeight is 0 when there is none.
            y += rowHeight;
            m_rects.emplace_back(0, y, w, s.height());
            y += s.height();
            x = 0;
            rowHeight = 0;
            continue;
        }
        // With 17-pixel items in a width of 171, ten fit (170) and the eleventh wraps, as 170 + 17
        // = 187. The x > 0 test lets an item wider than the gallery stay at the start of its row
        // instead of leaving an empty row before it.
        if (x > 0 && x + s.width() > w) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        m_rects.emplace_back(x, y, s.width(), s.height());
        x += s.width();
        rowHeight = qMax(rowHeight, s.height());
    }
    update();
}

QRect CGalleryControl::ItemRect(int index) const
{
    return index >= 0 && size_t(index) < m_rects.size() ? m_rects[size_t(index)] : QRect();
}

int CGalleryControl::HitTest(const QPoint& pos) const
{
    for (size_t i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].contains(pos))
            return m_pItems->GetItem(int(i))->IsLabel() ? -1 : int(i);
    return -1;
}

void CGalleryControl::SetCheckedItem(int id)
{
    m_nChecked = id;
    update();
}

void CGalleryControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_pItems)
        return;
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const CGalleryItem* item = m_pItems->GetItem(int(i));
        // Ids may repeat in the collection; comparing with FindItem's result marks only the first
        // item that has the id.
        const bool checked = !item->IsLabel() && item->GetID() == m_nChecked
                             && m_pItems->FindItem(m_nChecked) == item;
        item->Draw(p, m_rects[i], int(i) == m_nHover, checked);
    }
}

void CGalleryControl::mouseMoveEvent(QMouseEvent* event)
{
    const int hit = HitTest(event->position().toPoint());
    // Repaints only when the hovered item changes, not on every mouse move.
    if (hit != m_nHover) {
        m_nHover = hit;
        update();
    }
}

void CGalleryControl::leaveEvent(QEvent*)
{
    if (m_nHover != -1) {
        m_nHover = -1;
        update();
    }
}

void CGalleryControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The item under the pointer at release counts, wherever the button was pressed.
    const int hit = HitTest(event->position().toPoint());
    if (hit < 0)
        return;
    emit itemClicked(m_pItems->GetItem(hit)->GetID());
}

bool CGalleryControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int hit = HitTest(help->pos());
        if (hit >= 0)
            QToolTip::showText(help->globalPos(), m_pItems->GetItem(hit)->GetToolTip(), this, ItemRect(hit));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
