/*
 * Draws the program's small icons with QPainter and puts them into an image list in a fixed order.
 * Each drawing function starts from a transparent square and returns a finished picture; the fill
 * step picks the shapes, colours and letters. A picture's number is nothing but its place in that
 * sequence, so adding, dropping or moving one shifts the numbers of all that follow.
 */
#include "core/AppIcons.h"

#include "platform/CImageList.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

QImage Blank()
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without this fill, the parts no shape covers would
    // show garbage.
    img.fill(Qt::transparent);
    return img;
}

// The tick colour has no effect on an unchecked box.
QImage CheckBox(bool checked, const QColor& tick)
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    // A pen 1 wide centred on 2.5 covers exactly the pixels from 2 to 3, which keeps the straight
    // edges sharp despite antialiasing.
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (checked) {
        p.setPen(QPen(tick, 2));
        QPainterPath path;
        path.moveTo(4.5, 8);
        path.lineTo(7, 11);
        path.lineTo(12, 4.5);
        p.drawPath(path);
    }
    return img;
}

QImage Dot(const QColor& fill, const QString& letter = QString())
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // Without a letter the result is a plain disc, which is how the coloured marks are made.
    if (!letter.isEmpty()) {
        QFont f;
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The disc is centred on (8, 8), the middle of the full square, so centring the letter in
        // the square also centres it in the disc.
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    }
    return img;
}

// A clock whose hand and colour show 0 to 20 minutes.
QImage Clock(int minutes)
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = minutes / 20.0;
    // The hue runs from green at 0 minutes (0.33) through yellow at 10 (0.165) to red at 20 (0).
    const QColor face = QColor::fromHsvF(0.33 * (1.0 - t), 0.55, 1.0);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(face);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // Angle 0 points right and y grows downwards, so a quarter turn is taken off to start at the
    // top. For 5 minutes t is 0.25, the angle is 0 and the hand ends at (13, 8). At 20 the hand is
    // back at the top, and the colour alone tells it from 0.
    const double a = 2 * M_PI * t - M_PI / 2;
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(8, 8), QPointF(8 + 5 * std::cos(a), 8 + 5 * std::sin(a)));
    return img;
}

QImage Vehicle(int kind)
{
    static const QColor colors[] = {QColor(230, 120, 30), QColor(60, 140, 220), QColor(40, 170, 90),
                                    QColor(120, 90, 200), QColor(200, 60, 60), QColor(90, 90, 90)};
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The remainder keeps the index inside the six colours for kinds above 5; a kind must not be
    // negative.
    const QColor c = colors[kind % 6];
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    if (kind == 0) { // motorbike
        p.drawEllipse(QRectF(1, 9, 5, 5));
        p.drawEllipse(QRectF(10, 9, 5, 5));
        p.drawRect(QRectF(5, 6, 6, 3));
    } else {
        // Kinds 4 and 5 are drawn longer. The body, cab and rear wheel are all placed from this
        // length: with 14 the body ends at 11 and the cab at 14, with 11 they end at 8 and 11.
        const double len = kind >= 4 ? 14 : 11;
        p.drawRect(QRectF(1, 5, len - 4, 6));
        p.drawRect(QRectF(len - 3, 7, 3, 4));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(len - 5, 10, 4, 4));
    }
    return img;
}

QImage Flag(const QColor& c)
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.drawLine(QPointF(3.5, 2), QPointF(3.5, 14.5));
    // The cloth has no outline, so the pen used for the pole has to be switched off first.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(13.5, 5), QPointF(4, 8.5)}));
    return img;
}

QImage Star(const QColor& c)
{
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the tips at radius 7 and the notches at
        // radius 3. The first is the top tip at (8, 1).
        const double r = (i % 2) ? 3.0 : 7.0;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(8 + r * std::cos(a), 8 + r * std::sin(a));
    }
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPolygon(star);
    return img;
}

} // namespace

void AppIcons::Fill(CImageList& list)
{
    // Emptying the list first makes the numbers start at 0 again when it is filled a second time.
    list.Clear();
    list.Add(CheckBox(false, Qt::black));                 // 0
    list.Add(CheckBox(true, QColor(20, 130, 40)));        // 1
    list.Add(Dot(QColor(66, 133, 244), QStringLiteral("접"))); // 2 received
    list.Add(Dot(QColor(52, 168, 83), QStringLiteral("배")));  // 3 dispatched
    list.Add(Dot(QColor(0, 150, 136), QStringLiteral("픽")));  // 4 picked up
    list.Add(Dot(QColor(121, 85, 72), QStringLiteral("완")));  // 5 completed
    list.Add(Dot(QColor(255, 152, 0), QStringLiteral("대")));  // 6 waiting
    list.Add(Dot(QColor(219, 68, 55), QStringLiteral("취")));  // 7 cancelled
    list.Add(Dot(QColor(156, 39, 176), QStringLiteral("?")));  // 8 inquiry
    // The clock for m minutes gets number 9 + m, so 15 minutes is icon 24.
    for (int m = 0; m <= 20; ++m)                          // 9-29 age
        list.Add(Clock(m));
    list.Add(Dot(QColor(171, 71, 188), QStringLiteral("1")));  // 30 inquiry reason 1
    list.Add(Dot(QColor(123, 31, 162), QStringLiteral("2")));  // 31 inquiry reason 2
    for (int v = 0; v < 6; ++v)                            // 32-37 vehicles
        list.Add(Vehicle(v));
    const QColor marks[] = {QColor(244, 67, 54), QColor(255, 193, 7), QColor(76, 175, 80),
                            QColor(33, 150, 243), QColor(158, 158, 158), QColor(0, 0, 0)};
    for (const QColor& c : marks)                          // 38-43
        list.Add(Dot(c));
    list.Add(Flag(QColor(230, 50, 50)));                   // 44
    // The hues go up in steps of 50, from 0 for icon 45 to 300 for icon 51.
    for (int i = 45; i < 52; ++i)                          // 45-51
        list.Add(Flag(QColor::fromHsv((i - 45) * 50, 200, 230)));
    list.Add(Star(QColor(255, 200, 0)));                   // 52
}
