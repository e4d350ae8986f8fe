#include "mainframe/FramePlacement.h"

#include "platform/CProfile.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindowStateChangeEvent>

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

// The title bar and borders round the window. Before the window system has
// framed the window they are not known: a title bar of the style's height
// stands for them then.
QMargins FrameMargins(const QMainWindow& frame)
{
    const QRect outer = frame.frameGeometry();
    const QRect inner = frame.geometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    if (!margins.isNull() || frame.testAttribute(Qt::WA_WState_Created))
        return margins;
    return QMargins(0, frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame), 0, 0);
}

// The window's place within the free area, title bar and status bar on it:
// no larger than the area, moved onto it.
QRect Within(const QMainWindow& frame, const QRect& free, const QMargins& margins)
{
    const QSize room = free.size().shrunkBy(margins);
    const QSize size = frame.geometry().size().boundedTo(room).expandedTo(frame.minimumSize());
    QRect placed = QRect(frame.geometry().topLeft(), size).marginsAdded(margins);
    placed.moveRight(std::min(placed.right(), free.right()));
    placed.moveBottom(std::min(placed.bottom(), free.bottom()));
    placed.moveLeft(std::max(placed.left(), free.left()));
    placed.moveTop(std::max(placed.top(), free.top()));
    return placed.marginsRemoved(margins);
}

// A place kept from a larger screen, or from a window once wider or higher
// than the screen, comes back within the screen's free area; true when it
// filled the whole area (it is maximised again then).
bool KeepOnScreen(QMainWindow& frame)
{
    const QScreen* s = FrameScreen(frame);
    if (!s || frame.isMaximized() || frame.isFullScreen() || frame.isMinimized())
        return false;
    const QRect free = s->availableGeometry();
    const QMargins margins = FrameMargins(frame);
    const QSize room = free.size().shrunkBy(margins);
    const QSize size = frame.geometry().size();
    const bool filled = size.width() >= room.width() && size.height() >= room.height();
    const QRect placed = Within(frame, free, margins);
    if (placed != frame.geometry())
        frame.setGeometry(placed);
    return filled;
}

// Whenever the window leaves the maximised state (the operator restores it,
// or the window manager would not maximise it), its normal place lies on the
// screen's free area: checked once the window system has given it its normal
// size (the state changes first, the size follows).
class ScreenKeeper : public QObject {
public:
    // Found by its name: the class has no meta-object of its own.
    static QString Name() { return QStringLiteral("corv_screen_keeper"); }
    explicit ScreenKeeper(QMainWindow& frame) : QObject(&frame), m_frame(&frame), m_watched(&frame)
    {
        setObjectName(Name());
        m_check.setSingleShot(true);
        m_check.setInterval(0);
        connect(&m_check, &QTimer::timeout, this, [this] { Check(); });
        frame.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compared as an object: the frame may be past its own destructor.
        if (watched != m_watched)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::WindowStateChange: {
            const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
            if ((old & (Qt::WindowMaximized | Qt::WindowFullScreen)) && !Large()) {
                m_since.start();
                m_check.start();
            }
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            if (m_since.isValid() && !Large()) {
                m_sized = m_sized || event->type() == QEvent::Resize;
                m_check.start();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Large() const { return m_frame && (m_frame->isMaximized() || m_frame->isFullScreen()); }
    void Check()
    {
        if (!m_frame || Large()) {
            m_since.invalidate();
            return;
        }
        KeepOnScreen(*m_frame);
        // The normal size has come (or never comes): the operator's own moves
        // are left alone from now on.
        if (m_sized || m_since.elapsed() > 1000) {
            m_since.invalidate();
            m_sized = false;
        }
    }

    QPointer<QMainWindow> m_frame;
    const QObject* m_watched;
    QTimer m_check;
    QElapsedTimer m_since; // valid from leaving the maximised state until the normal size came
    bool m_sized = false;
};

void KeepOnScreenFromNowOn(QMainWindow& frame)
{
    if (!frame.findChild<QObject*>(ScreenKeeper::Name(), Qt::FindDirectChildrenOnly))
        new ScreenKeeper(frame);
}
} // namespace

void ShowFrameFirstTime(QMainWindow& frame)
{
    KeepOnScreenFromNowOn(frame);
    const QScreen* s = FrameScreen(frame);
    const QByteArray saved = CProfile::GetProfileBinary(kSection, kEntry);
    if (!saved.isEmpty() && frame.restoreGeometry(saved)) {
        if (frame.isMaximized() || frame.isFullScreen()) {
            // Maximised again, over a normal place on the screen.
            const QRect normal = frame.normalGeometry();
            frame.setWindowState(frame.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            frame.setGeometry(normal);
            if (s)
                frame.setGeometry(Within(frame, s->availableGeometry(), FrameMargins(frame)));
            frame.showMaximized();
            return;
        }
        frame.show(); // the frame's margins are known once it is shown
        if (KeepOnScreen(frame))
            frame.showMaximized();
        return;
    }
    if (s) {
        frame.setGeometry(s->availableGeometry());
        frame.setGeometry(Within(frame, s->availableGeometry(), FrameMargins(frame)));
    }
    frame.showMaximized();
}

void SaveFramePlacement(const QMainWindow& frame)
{
    CProfile::WriteProfileBinary(kSection, kEntry, frame.saveGeometry());
}
