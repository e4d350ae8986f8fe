#pragma once
// Where the frame's dispatch and alert popups go. A popup is anchored by its
// bottom-right corner; a new one starts at the given anchor and moves up
// past every open popup it would overlap. Within a work area it stays whole
// on the screen: an anchor outside is pulled in, and a column that is full up
// to the top goes on in the next column to the left.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

class CPopupStack {
public:
    // The popup's rectangle: (anchor.x - w, anchor.y - h) to the anchor.
    static QRect RectAt(QPoint anchor, QSize size);
    // The anchor for a new popup of `size`. `area` empty: no screen limit.
    static QPoint Place(QPoint start, QSize size, const QVector<QRect>& open, const QRect& area = QRect());
};
