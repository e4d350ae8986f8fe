/*
 * Draws a single gallery item: a label as a left-aligned caption on a coloured band, other items
 * as a centred caption over an optional highlight.
 */
#include "platform/CGalleryItem.h"

#include <QPainter>
#include <QRect>

// The tooltip starts as the caption; a later SetCaption leaves it unchanged.
CGalleryItem::CGalleryItem(int id, const QString& caption) : m_nId(id), m_strCaption(caption), m_strToolTip(caption) {}

CGalleryItem::~CGalleryItem() = default;

void CGalleryItem::Draw(QPainter& painter, const QRect& rect, bool selected, bool checked) const
{
    if (m_bLabel) {
        painter.fillRect(rect, QColor(221, 231, 238));
        painter.setPen(QColor(0, 21, 110));
        QFont f = painter.font();
        f.setBold(true);
        painter.setFont(f);
        painter.drawText(rect.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_strCaption);
        return;
    }
    // Hovering wins over the checked colour when both apply.
    if (selected || checked)
        painter.fillRect(rect, selected ? QColor(255, 226, 148) : QColor(255, 200, 120));
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter, m_strCaption);
}
