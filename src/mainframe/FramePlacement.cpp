#include "mainframe/FramePlacement.h"

#include "platform/CProfile.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("Layout");
const QString kEntry = QStringLiteral("WindowGeometry");
} // namespace

namespace {
const QScreen* FrameScreen(const QMainWindow& frame)
{
    return frame.screen() ? frame.screen() : QGuiApplication::primaryScreen();
}

// A place kept from a larger screen, or from a window once wider than the
// screen, comes back within the screen's free area, title bar and status
// bar on it; one that filled the area is maximised again.
bool KeepOnScreen(QMainWindow& frame)
{
    const QScreen* s = FrameScreen(frame);
    if (!s || frame.isMaximized() || frame.isFullScreen())
        return false;
    const QRect free = s->availableGeometry();
    const QRect outer = frame.frameGeometry();
    const QMargins margins(frame.geometry().left() - outer.left(), frame.geometry().top() - outer.top(),
                           outer.right() - frame.geometry().right(), outer.bottom() - frame.geometry().bottom());
    const QSize room = free.size().shrunkBy(margins);
    QSize size = frame.geometry().size();
    if (size.width() >= room.width() && size.height() >= room.height())
        return true;
    size = size.boundedTo(room).expandedTo(frame.minimumSize());
    QRect inner(frame.geometry().topLeft(), size);
    QRect placed = inner.marginsAdded(margins);
    placed.moveRight(std::min(placed.right(), free.right()));
    placed.moveBottom(std::min(placed.bottom(), free.bottom()));
    placed.moveLeft(std::max(placed.left(), free.left()));
    placed.moveTop(std::max(placed.top(), free.top()));
    frame.setGeometry(placed.marginsRemoved(margins));
    return false;
}
} // namespace

void ShowFrameFirstTime(QMainWindow& frame)
{
    const QByteArray saved = CProfile::GetProfileBinary(kSection, kEntry);
    if (!saved.isEmpty() && frame.restoreGeometry(saved)) {
        frame.show(); // the frame's margins are known once it is shown
        if (KeepOnScreen(frame))
            frame.showMaximized();
        return;
    }
    if (const QScreen* s = FrameScreen(frame))
        frame.setGeometry(s->availableGeometry());
    frame.showMaximized();
}

void SaveFramePlacement(const QMainWindow& frame)
{
    CProfile::WriteProfileBinary(kSection, kEntry, frame.saveGeometry());
}
