/*
 * Paints four icons with QPainter and puts them into an image list. Each drawing starts from the
 * same transparent canvas, and the customer and both rider icons share one figure of head and
 * shoulders. An icon is known by its position in the list, so the order of adding has to match the
 * enum in the header.
 */
#include "controls/PopupIcons.h"

#include "platform/CImageList.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage Blank()
{
    // A new QImage has uninitialised pixels, so the fill is needed before anything is drawn.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Head and shoulders of a person.
void Person(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    QPainterPath body;
    body.moveTo(2, 15);
    // The curve peaks at y 10.5, halfway across: (15 + 3*9 + 3*9 + 15) / 8.
    body.cubicTo(2, 9, 14, 9, 14, 15);
    body.closeSubpath();
    p.drawPath(body);
}

QImage PersonIcon()
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Person(p, QColor(66, 133, 244));
    return img;
}

// A small shop front with an awning.
QImage ShopIcon()
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 70, 20), 1));
    p.setBrush(QColor(250, 235, 200));
    p.drawRect(QRectF(2.5, 6.5, 11, 8));
    p.setBrush(QColor(230, 120, 30));
    p.drawPolygon(QPolygonF({QPointF(1, 6.5), QPointF(3, 2.5), QPointF(13, 2.5), QPointF(15, 6.5)}));
    p.setBrush(QColor(120, 70, 20));
    p.drawRect(QRectF(6.5, 9.5, 3, 5));
    return img;
}

// A rider with a helmet; a grey one with a cross for a rider who has left.
QImage Rider(bool left)
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = left ? QColor(150, 150, 150) : QColor(52, 168, 83);
    Person(p, fill);
    p.setPen(Qt::NoPen);
    p.setBrush(left ? QColor(110, 110, 110) : QColor(255, 193, 7));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 = 2880 is the upper half circle: the
    // helmet, drawn after the head to cover it.
    p.drawChord(QRectF(4.5, 0.5, 7, 7), 0, 180 * 16);
    if (left) {
        p.setPen(QPen(QColor(219, 68, 55), 2));
        p.drawLine(QPointF(9, 9), QPointF(15, 15));
        p.drawLine(QPointF(15, 9), QPointF(9, 15));
    }
    return img;
}

} // namespace

void PopupIcons::Fill(CImageList& list)
{
    // Emptied first, so that filling a list again does not shift the positions.
    list.Clear();
    list.Add(PersonIcon());     // 0
    list.Add(ShopIcon());         // 1
    list.Add(Rider(false));       // 2
    list.Add(Rider(true));        // 3
}
