/*
 * Draws the icons on the first call and returns a reference to the same static vector from then
 * on. The order of the Add calls fixes each icon's index.
 */
#include "reports/SmsCheckIcons.h"

#include "platform/CImageList.h"

#include <QImage>
#include <QPainter>

namespace {
QImage Box(bool checked)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor(90, 110, 140));
    p.setBrush(Qt::white);
    p.drawRect(QRect(2, 2, 11, 11));
    if (checked) {
        // Smoothing is turned on only after the frame is drawn: the slanted tick needs it, the
        // straight edges stay sharp.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 120, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
    }
    return img;
}
} // namespace

const QVector<QIcon>& SmsCheckIcons()
{
    static const QVector<QIcon> icons = [] {
        CImageList list;
        QImage blank(16, 16, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        list.Add(blank);
        list.Add(Box(false));
        list.Add(Box(true));
        QVector<QIcon> out;
        for (int i = 0; i < list.GetImageCount(); ++i)
            out.append(list.Icon(i));
        return out;
    }();
    return icons;
}
