/*
 * Draws a small frameless window from a list of items and runs it through hidden, showing, shown
 * and closing. Show starts the entry animation and the time-out; Expire, on that time-out, starts
 * the exit animation, whose end calls Close. Both directions share one animation object, so each
 * stops it and drops its old connection before reuse. The window is placed from its bottom-right
 * anchor, which stays put during a drag until the button is released. State changes, clicks on
 * buttons and finished moves go to the owner given to Show.
 */
#include "mainframe/CPopupControl.h"

#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace {
// drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height, so a
// 300x100 popup needs 299x99 to keep its right and bottom border visible.
QRect Inner(const QRect& r) { return r.adjusted(0, 0, -1, -1); }
} // namespace

// The owner here is only the Qt parent; the object that receives notifications is the one passed
// to Show.
CPopupControl::CPopupControl(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without tracking, move events come only while a button is held, and the hover highlight
    // would not follow the pointer.
    setMouseTracking(true);
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &CPopupControl::Expire);
    m_pAnimation = new QPropertyAnimation(this, "windowOpacity", this);
    resize(m_size);
}

CPopupControl::~CPopupControl() = default;

// Both raw pointers refer into m_items and are cleared before the items are destroyed. Item
// pointers handed out earlier are invalid after this.
void CPopupControl::RemoveAllItems()
{
    m_pPressed = nullptr;
    m_pHot = nullptr;
    m_items.clear();
    update();
}

// The returned pointer stays valid while more items are added, because the vector holds pointers
// and not the items themselves. The repaint is only scheduled, so the caller can still set bold,
// colour or wrapping on the result.
CPopupControl::Item* CPopupControl::AddTextItem(const QRect& rect, const QString& text)
{
    auto item = std::make_unique<Item>();
    item->rect = rect;
    item->text = text;
    m_items.push_back(std::move(item));
    update();
    return m_items.back().get();
}

CPopupControl::Item* CPopupControl::AddIconItem(const QRect& rect, int icon, int id, bool button)
{
    auto item = std::make_unique<Item>();
    item->rect = rect;
    item->icon = icon;
    item->id = id;
    item->button = button;
    m_items.push_back(std::move(item));
    update();
    return m_items.back().get();
}

// Returns the first match in the order of adding. Text items keep id 0 unless the caller changes
// it, so 0 does not identify one item.
CPopupControl::Item* CPopupControl::FindItem(int id) const
{
    for (const auto& item : m_items)
        if (item->id == id)
            return item.get();
    return nullptr;
}

CPopupControl::Item* CPopupControl::ItemAt(QPoint pos) const
{
    // The last item drawn is the one on top.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->button && (*it)->rect.contains(pos))
            return it->get();
    return nullptr;
}

// The bottom-right corner stays fixed and the window grows up and to the left: with anchor (1920,
// 1040), a size of 300x100 puts the top left at (1620, 940).
void CPopupControl::SetPopupSize(QSize size)
{
    m_size = size;
    resize(size);
    if (m_bHasAnchor)
        move(m_anchor - QPoint(size.width(), size.height()));
}

void CPopupControl::SetAnchor(QPoint anchor)
{
    m_anchor = anchor;
    m_bHasAnchor = true;
    move(anchor - QPoint(m_size.width(), m_size.height()));
}

// Computed from the anchor and not from the window, so during a slide or a drag it gives the
// resting place.
QRect CPopupControl::PopupRect() const
{
    return QRect(m_anchor.x() - m_size.width(), m_anchor.y() - m_size.height(), m_size.width(), m_size.height());
}

QRect CPopupControl::WorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint CPopupControl::DefaultAnchor()
{
    const QRect area = WorkArea();
    // QRect::right() and bottom() are one less than x + width and y + height, so the exclusive
    // edges are added up here.
    return area.isValid() ? QPoint(area.x() + area.width(), area.y() + area.height()) : QPoint(0, 0);
}

void CPopupControl::Show(QObject* owner)
{
    m_owner = owner;
    // The default place is stored as the anchor, so later calls reuse it and do not ask the screen
    // again.
    if (!m_bHasAnchor)
        SetAnchor(DefaultAnchor());
    resize(m_size);
    move(m_anchor - QPoint(m_size.width(), m_size.height()));
    const double opacity = qBound(0, m_nTransparency, 255) / 255.0;
    m_pAnimation->stop();
    // A popup shown again while closing still has Close connected to the finished signal; left
    // there, it would hide the popup when the entry animation ends.
    m_pAnimation->disconnect(this);
    if (m_nAnimation != AnimationNone && m_nAnimateDelay > 0) {
        m_pAnimation->setDuration(m_nAnimateDelay);
        if (m_nAnimation == AnimationSlide) {
            // Up from below its place.
            setWindowOpacity(opacity);
            const QPoint place = m_anchor - QPoint(m_size.width(), m_size.height());
            m_pAnimation->setPropertyName("pos");
            m_pAnimation->setStartValue(place + QPoint(0, m_size.height()));
            m_pAnimation->setEndValue(place);
        } else {
            setWindowOpacity(0.0);
            m_pAnimation->setPropertyName("windowOpacity");
            m_pAnimation->setStartValue(0.0);
            m_pAnimation->setEndValue(opacity);
        }
        connect(m_pAnimation, &QPropertyAnimation::finished, this, [this] {
            if (m_state == StateShowing)
                SetState(StateShown);
        });
        SetState(StateShowing);
        show();
        m_pAnimation->start();
    } else {
        setWindowOpacity(opacity);
        SetState(StateShown);
        show();
    }
    // The delay runs from the start of the entry animation: with the defaults, 5000 ms includes
    // the 500 ms of animation.
    m_pTimer->start(m_nShowDelay);
}

// Does nothing when already hidden, so the owner is told once. It is also the last step of the
// exit animation started by Expire.
void CPopupControl::Close()
{
    if (m_state == StateHidden)
        return;
    m_pTimer->stop();
    m_pAnimation->stop();
    m_pAnimation->disconnect(this);
    m_bDragging = false;
    m_pPressed = nullptr;
    hide();
    SetState(StateHidden);
}

void CPopupControl::Expire()
{
    if (m_state == StateHidden || m_state == StateClosing)
        return;
    m_pTimer->stop();
    if (m_nAnimation == AnimationNone || m_nAnimateDelay <= 0) {
        Close();
        return;
    }
    m_pAnimation->stop();
    m_pAnimation->disconnect(this);
    m_pAnimation->setDuration(m_nAnimateDelay);
    if (m_nAnimation == AnimationSlide) {
        m_pAnimation->setPropertyName("pos");
        // Starting from the current position, or the current opacity below, avoids a jump when the
        // time-out comes before the entry animation has finished.
        m_pAnimation->setStartValue(pos());
        m_pAnimation->setEndValue(pos() + QPoint(0, m_size.height()));
    } else {
        m_pAnimation->setPropertyName("windowOpacity");
        m_pAnimation->setStartValue(windowOpacity());
        m_pAnimation->setEndValue(0.0);
    }
    connect(m_pAnimation, &QPropertyAnimation::finished, this, &CPopupControl::Close);
    SetState(StateClosing);
    m_pAnimation->start();
}

void CPopupControl::SetState(State state)
{
    if (m_state == state)
        return;
    // Stored before the owner is told, since the message carries only the popup and the owner has
    // to read the new state from it.
    m_state = state;
    Notify(NotifyState, qintptr(reinterpret_cast<quintptr>(this)));
}

void CPopupControl::Notify(int what, qintptr lParam)
{
    // m_owner is a QPointer: it is null before the first Show and becomes null when the owner is
    // destroyed, and then nothing is sent.
    if (m_owner)
        SendWindowMessage(m_owner, UM_POPUP_NOTIFY, quintptr(what), lParam);
}

void CPopupControl::ClickItem(Item* item)
{
    if (!item || !item->button)
        return;
    // The close button sends no click message; the owner learns of it through the change to
    // StateHidden.
    if (item->id == kCloseID) {
        Close();
        return;
    }
    Notify(NotifyClicked, qintptr(reinterpret_cast<quintptr>(item)));
}

void CPopupControl::MovedTo(QPoint anchor)
{
    SetAnchor(anchor);
    Notify(NotifyMoved, qintptr(reinterpret_cast<quintptr>(this)));
}

// ---- mouse ------------------------------------------------------------------

void CPopupControl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_pPressed = ItemAt(e->position().toPoint());
    // A drag starts only on a spot without a button, so pressing a button never moves the popup.
    if (!m_pPressed && m_bAllowMove) {
        m_bDragging = true;
        m_ptDragStart = e->globalPosition().toPoint();
        m_ptDragAnchor = m_anchor;
    }
}

void CPopupControl::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bDragging) {
        // The offset is always taken from the start of the drag, so no error builds up. From
        // anchor (1920, 1040), moving the pointer by (-100, -100) gives (1820, 940), and a 300x100
        // window goes to (1520, 840).
        move(m_ptDragAnchor + (e->globalPosition().toPoint() - m_ptDragStart)
             - QPoint(m_size.width(), m_size.height()));
        return;
    }
    Item* hot = ItemAt(e->position().toPoint());
    if (hot != m_pHot) {
        m_pHot = hot;
        update();
    }
}

void CPopupControl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (m_bDragging) {
        m_bDragging = false;
        const QPoint anchor = m_ptDragAnchor + (e->globalPosition().toPoint() - m_ptDragStart);
        // A press and release without a net movement is not reported as a move.
        if (anchor != m_ptDragAnchor)
            MovedTo(anchor);
        return;
    }
    // The pressed item is cleared before the click is handled, because the owner may rebuild the
    // items in response. Releasing away from the pressed button cancels the click.
    Item* pressed = std::exchange(m_pPressed, nullptr);
    if (pressed && pressed == ItemAt(e->position().toPoint()))
        ClickItem(pressed);
}

// The time-out waits while the pointer is over the popup.
void CPopupControl::enterEvent(QEnterEvent*)
{
    // The pointer brings a closing popup back. Close must be disconnected, and both opacity and
    // position are restored because either may have been animated.
    if (m_state == StateClosing) {
        m_pAnimation->stop();
        m_pAnimation->disconnect(this);
        setWindowOpacity(qBound(0, m_nTransparency, 255) / 255.0);
        move(m_anchor - QPoint(m_size.width(), m_size.height()));
        SetState(StateShown);
    }
    m_pTimer->stop();
}

void CPopupControl::leaveEvent(QEvent*)
{
    m_pHot = nullptr;
    update();
    // The full delay starts again, however much of it had passed before the pointer came in.
    if (m_state == StateShown || m_state == StateShowing)
        m_pTimer->start(m_nShowDelay);
}

// ---- painting ---------------------------------------------------------------

void CPopupControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor border;
    if (m_nTheme == 4) {
        g.setColorAt(0, QColor(227, 239, 255));
        g.setColorAt(1, QColor(196, 221, 255));
        border = QColor(101, 147, 207);
    } else {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(228, 232, 240));
        border = QColor(118, 124, 136);
    }
    p.fillRect(r, g);
    p.setPen(border);
    p.drawRect(Inner(r));

    for (const auto& item : m_items) {
        // An item with an icon number is painted as an icon only; its text is not drawn.
        if (item->icon) {
            PaintIcon(p, *item);
            continue;
        }
        QFont f = font();
        f.setBold(item->bold);
        f.setUnderline(item->hyperlink);
        p.setFont(f);
        p.setPen(item->color.isValid() ? item->color : palette().color(QPalette::WindowText));
        int flags = Qt::AlignLeft | Qt::AlignTop;
        if (item->wordBreak)
            flags |= Qt::TextWordWrap;
        p.drawText(item->rect, flags, item->text);
    }
}

void CPopupControl::PaintIcon(QPainter& p, const Item& item) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(item.rect).adjusted(1, 1, -1, -1);
    // Drawn before the opacity is lowered, so the highlight keeps its full strength. Only buttons
    // can be hot, since ItemAt skips other items.
    if (&item == m_pHot) {
        p.setPen(QColor(229, 195, 101));
        p.setBrush(QColor(255, 231, 162));
        p.drawRect(QRectF(item.rect).adjusted(0, 0, -1, -1));
    }
    // A navigation icon that is not a button is shown faded.
    p.setOpacity(item.button || item.icon == 1415 || item.icon == 1420 || item.icon == 1416 || item.icon == 1417
                     ? 1.0
                     : 0.35);
    const QPointF c = r.center();
    // Half the size of the glyph, from the width alone: a 16-pixel item leaves r 14 wide, so w is
    // 5 and an arrow is 5 wide and 10 high.
    const qreal w = r.width() / 2 - 2;
    QPainterPath path;
    switch (item.icon) {
    case 1357: // older
        path.moveTo(c.x() + w / 2, c.y() - w);
        path.lineTo(c.x() - w / 2, c.y());
        path.lineTo(c.x() + w / 2, c.y() + w);
        path.closeSubpath();
        p.fillPath(path, QColor(40, 90, 170));
        break;
    case 1355: // newer
        path.moveTo(c.x() - w / 2, c.y() - w);
        path.lineTo(c.x() + w / 2, c.y());
        path.lineTo(c.x() - w / 2, c.y() + w);
        path.closeSubpath();
        p.fillPath(path, QColor(40, 90, 170));
        break;
    case 1356: // close
        p.setPen(QPen(QColor(90, 90, 90), 2));
        p.drawLine(QPointF(c.x() - w, c.y() - w), QPointF(c.x() + w, c.y() + w));
        p.drawLine(QPointF(c.x() - w, c.y() + w), QPointF(c.x() + w, c.y() - w));
        break;
    case 1415: // a request
    case 1420: // a withdrawal or an alert
        p.setPen(Qt::NoPen);
        p.setBrush(item.icon == 1415 ? QColor(30, 120, 210) : QColor(210, 60, 50));
        // This badge is 32x32 from the item's top-left corner whatever the item's size; the bar
        // and dot form an exclamation mark.
        p.drawEllipse(QRectF(item.rect.x(), item.rect.y(), 32, 32).adjusted(1, 1, -1, -1));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(QPointF(item.rect.x() + 16, item.rect.y() + 7), QPointF(item.rect.x() + 16, item.rect.y() + 19));
        p.drawPoint(QPointF(item.rect.x() + 16, item.rect.y() + 25));
        break;
    // Other numbers, 1416 and 1417 among them, get a plain rounded box.
    default:
        p.setPen(QColor(120, 120, 120));
        p.setBrush(QColor(240, 240, 240));
        p.drawRoundedRect(r, 3, 3);
        break;
    }
    // Brings back the pen, brush, opacity and antialiasing, so that a faded icon does not fade the
    // items painted after it.
    p.restore();
}
