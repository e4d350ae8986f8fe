#include "mainframe/CPopupStack.h"

#include <algorithm>

QRect CPopupStack::RectAt(QPoint anchor, QSize size)
{
    return QRect(anchor.x() - size.width(), anchor.y() - size.height(), size.width(), size.height());
}

namespace {

// Up past every open popup that the new one overlaps, until a full pass
// finds none.
QPoint StackUp(QPoint anchor, QSize size, const QVector<QRect>& open)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& r : open) {
            if (!r.isEmpty() && CPopupStack::RectAt(anchor, size).intersects(r)) {
                anchor.setY(r.top());
                moved = true;
            }
        }
    }
    return anchor;
}

} // namespace

QPoint CPopupStack::Place(QPoint start, QSize size, const QVector<QRect>& open, const QRect& area)
{
    if (!area.isValid() || area.width() < size.width() || area.height() < size.height())
        return StackUp(start, size, open);
    // Right and bottom edges are exclusive, as in the popups' rectangles.
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    start.setX(std::clamp(start.x(), area.x() + size.width(), right));
    start.setY(std::clamp(start.y(), area.y() + size.height(), bottom));
    for (QPoint column = start; column.x() - size.width() >= area.x(); column.rx() -= size.width()) {
        const QPoint anchor = StackUp(column, size, open);
        if (anchor.y() - size.height() >= area.y())
            return anchor;
    }
    // No free place on the screen: over the others at the start.
    return start;
}
