/*
 * Bounds a wanted window size by the screen's available area less the window's frame, for windows
 * that may not have been shown yet.
 */
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace {
QMargins FrameOf(const QWidget& w)
{
    const QRect outer = w.frameGeometry();
    const QRect inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
} // namespace

QSize SizeWithinScreen(const QWidget& window, const QSize& wanted)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    QMargins frame = FrameOf(window);
    // A window without a frame so far has equal outer and inner rectangles, hence null margins; a
    // visible parent window's frame serves as the estimate.
    if (frame.isNull() && window.parentWidget() && window.parentWidget()->window()->isVisible())
        frame = FrameOf(*window.parentWidget()->window());
    if (frame.isNull())
        frame = QMargins(4, 30, 4, 4); // a usual title bar and border before the first showing
    // A free area of 1024x738 less the usual frame leaves 1016x704. Width and height are bounded
    // separately, and a smaller wanted size stays as it is.
    return wanted.boundedTo(screen->availableGeometry().size().shrunkBy(frame));
}
