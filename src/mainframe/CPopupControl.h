#pragma once
// A small frameless notice window in a corner of the screen: text and icon
// items at fixed places, a look (theme), a fade or slide animation, a
// time-out after which it closes, and dragging. It tells its owner through
// UM_POPUP_NOTIFY: 1 an item button was clicked (lParam the item), 2 its
// state changed (lParam the popup; closed once it is hidden), 3 it was moved
// (lParam the popup; its anchor is the new place).
#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QPropertyAnimation;
class QTimer;

class CPopupControl : public QWidget {
    Q_OBJECT
public:
    enum Notify { NotifyClicked = 1, NotifyState = 2, NotifyMoved = 3 };
    enum State { StateHidden, StateShowing, StateShown, StateClosing };
    enum Animation { AnimationNone = 0, AnimationFade = 1, AnimationSlide = 2 };
    static constexpr int kCloseID = -1;

    struct Item {
        int id = 0;
        QRect rect; // left, top, right, bottom in popup pixels (right and bottom exclusive)
        QString text;
        bool bold = false;
        QColor color;
        bool wordBreak = false;
        bool hyperlink = false;
        int icon = 0; // 0: a text item
        bool button = false;
    };

    explicit CPopupControl(QWidget* owner = nullptr);
    ~CPopupControl() override;

    void RemoveAllItems();
    Item* AddTextItem(const QRect& rect, const QString& text);
    Item* AddIconItem(const QRect& rect, int icon, int id, bool button);
    const std::vector<std::unique_ptr<Item>>& Items() const { return m_items; }
    Item* FindItem(int id) const;
    Item* ItemAt(QPoint pos) const;

    void SetTheme(int theme) { m_nTheme = theme; update(); }
    int Theme() const { return m_nTheme; }
    void SetAnimation(int style) { m_nAnimation = style; }
    int AnimationStyle() const { return m_nAnimation; }
    void SetShowDelay(int ms) { m_nShowDelay = ms; }
    int ShowDelay() const { return m_nShowDelay; }
    void SetAnimateDelay(int ms) { m_nAnimateDelay = ms; }
    int AnimateDelay() const { return m_nAnimateDelay; }
    void SetTransparency(int alpha) { m_nTransparency = alpha; }
    int Transparency() const { return m_nTransparency; }
    void SetPopupSize(QSize size);
    QSize PopupSize() const { return m_size; }
    void AllowMove(bool allow) { m_bAllowMove = allow; }
    bool MoveAllowed() const { return m_bAllowMove; }

    // The bottom-right corner, in screen pixels.
    void SetAnchor(QPoint anchor);
    QPoint Anchor() const { return m_anchor; }
    bool HasAnchor() const { return m_bHasAnchor; }
    QRect PopupRect() const;
    // The bottom-right corner of the primary screen's work area.
    static QPoint DefaultAnchor();
    static QRect WorkArea();

    // Shows the popup at its anchor (the default place when none was set)
    // and tells `owner` of clicks, state and moves.
    void Show(QObject* owner);
    // Hides it now; the owner hears that it closed.
    void Close();
    State GetState() const { return m_state; }
    bool IsOnScreen() const { return m_state != StateHidden; }

    // What a click on an item does: a button tells the owner, the close id
    // closes; other items do nothing.
    void ClickItem(Item* item);
    // The end of a drag: the popup's new anchor.
    void MovedTo(QPoint anchor);
    // The time-out: closing starts (faded out when the popup fades).
    void Expire();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void SetState(State state);
    void Notify(int what, qintptr lParam);
    void PaintIcon(QPainter& p, const Item& item) const;

    std::vector<std::unique_ptr<Item>> m_items;
    QPointer<QObject> m_owner;
    QTimer* m_pTimer = nullptr;
    QPropertyAnimation* m_pAnimation = nullptr;
    State m_state = StateHidden;
    int m_nTheme = 0;
    int m_nAnimation = AnimationNone;
    int m_nShowDelay = 5000;
    int m_nAnimateDelay = 500;
    int m_nTransparency = 255;
    QSize m_size{300, 100};
    bool m_bAllowMove = false;
    QPoint m_anchor;
    bool m_bHasAnchor = false;
    Item* m_pPressed = nullptr;
    Item* m_pHot = nullptr;
    QPoint m_ptDragStart;
    QPoint m_ptDragAnchor;
    bool m_bDragging = false;
};
