/*
 * Draws two discs and two check marks and adds them to an image list, where the order of adding
 * gives each its number. The list is not cleared first, so the numbers start at 0 only in an empty
 * list.
 */
#include "controls/YesNoIcons.h"

#include "platform/CImageList.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {
QImage Blank()
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage Circle(const QColor& fill)
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(125), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return img;
}

QImage Check(const QColor& colour)
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(3, 8.5);
    path.lineTo(6.5, 12);
    // The round pen reaches 1.25 beyond these points, so the mark spans 1.75 to 14.25 across and
    // stays inside the 16 pixels.
    path.lineTo(13, 4);
    p.drawPath(path);
    return img;
}
} // namespace

void AddYesNoIcons(CImageList& list)
{
    list.Add(Circle(QColor(255, 204, 214)));
    list.Add(Check(QColor(0, 160, 0)));
    list.Add(Circle(QColor(204, 240, 204)));
    list.Add(Check(QColor(220, 0, 0)));
}
