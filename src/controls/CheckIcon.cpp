/*
 * Paints the image in code. The half-pixel offsets put the thin border on whole pixels, so the box
 * covers pixels 2 to 13 both ways.
 */
#include "controls/CheckIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon CheckIcon(bool checked)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (checked) {
        p.setPen(QPen(QColor(0, 120, 0), 2));
        p.drawLine(QPointF(4.5, 8), QPointF(7, 11));
        p.drawLine(QPointF(7, 11), QPointF(12, 4.5));
    }
    return QIcon(pm);
}
