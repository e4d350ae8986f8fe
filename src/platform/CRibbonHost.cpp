/*
 * Builds a ribbon from a tab bar and a stack of pages, where the page at an index belongs to the
 * tab at the same index. Callers use ids, which are kept as tab data and turned into an index for
 * each call. Each page is a scroller around a row of groups, and the scroller folds groups from
 * the right when the width runs short. The quick access bar moves between the tab row and a row
 * above it, depending on the width. Work that follows layout changes is queued, so that it runs
 * after the change is complete.
 */
#include "platform/CRibbonHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QGuiApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {
// Written first by SaveState and checked by LoadState, so that other data is refused.
constexpr quint32 kStateMagic = 0x52494231; // "RIB1"

// The context colours of the tabs' captions, by index 1-6.
QColor TabColour(int colourIndex)
{
    static const QColor colours[] = {QColor(), QColor(0x1F, 0x4E, 0x9A), QColor(0x2E, 0x7D, 0x32), QColor(0x8E, 0x24, 0xAA),
                                     QColor(0xC6, 0x28, 0x28), QColor(0x00, 0x83, 0x8F), QColor(0xEF, 0x6C, 0x00)};
    // An invalid colour makes the tab bar use its normal text colour.
    return colourIndex >= 1 && colourIndex <= 6 ? colours[colourIndex] : QColor();
}

// A tab that cannot be chosen looks so: its context colour gives way to the
// greyed text of a disabled control.
void ShowTabCaptionColour(QTabBar* tabs, int index, const QHash<int, int>& colours)
{
    // Colours are looked up by tab id, not by index; an id without an entry gives 0 and so the
    // normal colour.
    const int id = tabs->tabData(index).toInt();
    tabs->setTabTextColor(index, tabs->isTabEnabled(index)
                                     ? TabColour(colours.value(id))
                                     : tabs->palette().color(QPalette::Disabled, QPalette::WindowText));
}

// A group the tab's area has no room for is folded: it keeps its place in
// the row at the width of a button with its caption, laid over it, and the
// button opens the group whole in a popup below it. Whether the group is
// shown at all stays its owner's choice.
class GroupFold : public QToolButton {
public:
    // The button is a child of the group it covers, so it moves into the popup with the group and
    // is deleted with it.
    explicit GroupFold(QGroupBox* group) : QToolButton(group), m_group(group)
    {
        // Of() finds the button again by this name.
        setObjectName(QStringLiteral("fold"));
        setText(group->title().trimmed() + QStringLiteral(" ▾"));
        setToolTip(group->toolTip().isEmpty() ? group->title().trimmed() : group->toolTip());
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setFocusPolicy(Qt::NoFocus);
        hide();
        // The group's resize events keep the button at the group's full size.
        group->installEventFilter(this);
        connect(this, &QToolButton::clicked, this, [this] { Open(); });
    }

    // Gives the group's one fold button, created at the first call. The cast relies on no other
    // direct child tool button of a group being named "fold".
    static GroupFold* Of(QGroupBox* group)
    {
        auto* fold = group->findChild<QToolButton*>(QStringLiteral("fold"), Qt::FindDirectChildrenOnly);
        return fold ? static_cast<GroupFold*>(fold) : new GroupFold(group);
    }
    bool IsFolded() const { return m_bFolded; }
    int FoldedWidth() const { return sizeHint().width() + 4; }

    void SetFolded(bool folded)
    {
        // While the popup is open the group has its full width there, so a refit of the row must
        // not change it; PutBack folds it again.
        if (folded == m_bFolded || m_popup)
            return;
        m_bFolded = folded;
        if (folded) {
            // The fixed width sets both the minimum and the maximum, so unfolding has to lift
            // both.
            m_group->setFixedWidth(FoldedWidth());
            setGeometry(m_group->rect());
            raise();
            show();
        } else {
            hide();
            m_group->setMinimumSize(0, 0);
            m_group->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_group && event->type() == QEvent::Resize && m_bFolded && !m_popup)
            setGeometry(m_group->rect());
        // The popup closed: the group goes back before the popup is deleted.
        if (m_popup && watched == m_popup && event->type() == QEvent::Hide)
            PutBack();
        return QToolButton::eventFilter(watched, event);
    }

private:
    // The group in a popup at its own width; back in its place when the
    // popup closes, which a click on one of its buttons does.
    void Open()
    {
        QWidget* area = m_group->parentWidget();
        auto* row = area ? qobject_cast<QBoxLayout*>(area->layout()) : nullptr;
        if (!row || m_popup)
            return;
        m_area = area;
        m_row = row;
        // Remembered now, because adding the group to the popup's layout takes it out of the row.
        m_at = row->indexOf(m_group);
        auto* popup = new QFrame(window(), Qt::Popup);
        popup->setFrameShape(QFrame::StyledPanel);
        auto* column = new QVBoxLayout(popup);
        column->setContentsMargins(2, 2, 2, 2);
        // Taken before the group moves: this button is a child of the group, and its position on
        // screen would change with it.
        const QPoint below = mapToGlobal(QPoint(0, height()));
        // Set before the group is resized and moved, so that the resize handling and SetFolded
        // leave it alone from here on.
        m_popup = popup;
        hide();
        m_group->setMinimumSize(0, 0);
        m_group->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addWidget(m_group);
        m_clicks.clear();
        // Check boxes and radio buttons leave the popup open, so several can be set in one go. The
        // close is queued so that the button's own click handlers finish first.
        for (QAbstractButton* b : m_group->findChildren<QAbstractButton*>())
            if (b != this && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
                m_clicks << connect(b, &QAbstractButton::clicked, popup, &QWidget::close, Qt::QueuedConnection);
        popup->installEventFilter(this);
        popup->adjustSize();
        QRect placed(below, popup->size());
        if (const QScreen* screen = QGuiApplication::screenAt(below)) {
            const QRect free = screen->availableGeometry();
            // Shifted left when it would pass the right edge of the screen: 300 wide at x 1800
            // ends at 2099, and with a right edge of 1919 it starts at 1620. The left edge is
            // applied last and wins if the popup is wider than the screen.
            placed.moveRight(std::min(placed.right(), free.right()));
            placed.moveLeft(std::max(placed.left(), free.left()));
        }
        popup->move(placed.topLeft());
        popup->show();
    }

    // Back in its place in the row, folded again; the popup goes later.
    void PutBack()
    {
        // m_popup is cleared first, since SetFolded does nothing while it is set and a further
        // hide event must not start this again.
        QFrame* popup = m_popup;
        m_popup = nullptr;
        popup->removeEventFilter(this);
        // Without this, each opening would leave one more connection on every button.
        for (const auto& c : m_clicks)
            disconnect(c);
        m_clicks.clear();
        // The row is a plain pointer owned by the area, so it is used only while the area still
        // exists. The group has to leave the popup here, or it would be deleted as the popup's
        // child.
        if (m_area && m_row) {
            m_group->setParent(m_area);
            m_row->insertWidget(m_at, m_group);
            // A change of parent hides a widget, so it is shown again.
            m_group->show();
        }
        // Opening left the flag set although the width was released; without this reset
        // SetFolded(true) would return at once.
        m_bFolded = false;
        SetFolded(true);
        // Deleted later because this runs inside the popup's own hide event.
        popup->deleteLater();
    }

    QGroupBox* m_group;
    QPointer<QFrame> m_popup;
    QPointer<QWidget> m_area;
    QBoxLayout* m_row = nullptr;
    int m_at = 0;
    QList<QMetaObject::Connection> m_clicks;
    bool m_bFolded = false;
};

// A tab's control area: its groups side by side at their own widths. On a
// window narrower than they need, groups fold from the right until the rest
// fit; the area scrolls only when even the folded groups do not. Its height
// leaves room for that scroll bar.
class TabScroller : public QScrollArea {
public:
    explicit TabScroller(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    void SetArea(QWidget* area)
    {
        setWidget(area);
        area->installEventFilter(this);
    }
    QSize sizeHint() const override { return Needed(widget() ? widget()->sizeHint() : QSize()); }
    // No minimum width, so the window can become narrower than the groups and they fold instead of
    // holding it open.
    QSize minimumSizeHint() const override
    {
        return QSize(0, Needed(widget() ? widget()->minimumSizeHint() : QSize()).height());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        Fit();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // a group shown, hidden or grown by its owner: fitted again once the
        // owner is done
        if (watched == widget() && event->type() == QEvent::LayoutRequest && !m_bFitQueued) {
            // Several requests in one go lead to a single Fit. The flag is cleared before Fit
            // runs, so a request that Fit itself causes is queued again; that next run changes
            // nothing once the folds match.
            m_bFitQueued = true;
            QMetaObject::invokeMethod(this, [this] { m_bFitQueued = false; Fit(); }, Qt::QueuedConnection);
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    QSize Needed(const QSize& content) const
    {
        return QSize(content.width(), content.height() + horizontalScrollBar()->sizeHint().height());
    }

    // Folds the fewest groups from the right that leave the row within the
    // visible width, unfolds the others.
    void Fit()
    {
        QWidget* area = widget();
        auto* row = area ? qobject_cast<QBoxLayout*>(area->layout()) : nullptr;
        if (!row)
            return;
        const QMargins margins = row->contentsMargins();
        int needed = margins.left() + margins.right();
        int shown = 0;
        std::vector<std::pair<GroupFold*, int>> groups; // the fold and what folding saves
        for (int i = 0; i < row->count(); ++i) {
            QWidget* w = row->itemAt(i)->widget();
            // The closing stretch has no widget, and hidden groups take no room.
            if (!w || w->isHidden())
                continue;
            ++shown;
            auto* group = qobject_cast<QGroupBox*>(w);
            if (!group || !group->layout()) {
                // Controls placed directly in the row count towards the width but cannot fold.
                needed += std::max(w->minimumSizeHint().width(), w->minimumWidth());
                continue;
            }
            GroupFold* fold = GroupFold::Of(group);
            // This hint comes from the group's title and layout, not from the fixed width, so a
            // folded group is still measured whole.
            const int full = group->minimumSizeHint().width();
            needed += full;
            // Never below zero: a group narrower than its own fold button gains nothing by
            // folding.
            groups.emplace_back(fold, std::max(0, full - fold->FoldedWidth()));
        }
        needed += std::max(0, shown - 1) * std::max(0, row->spacing());
        const int room = viewport()->width();
        std::vector<bool> folded(groups.size(), false);
        // With 470 needed, 380 available and savings of 150, 100 and 50 from left to right, the
        // last group brings it to 420 and the middle one to 320, so the first stays whole. If
        // folding all of them is not enough, the scroll bar takes over.
        for (size_t i = groups.size(); i-- > 0 && needed > room;) {
            folded[i] = true;
            needed -= groups[i].second;
        }
        // Applied only after all groups are measured, because folding changes the layout that was
        // measured.
        for (size_t i = 0; i < groups.size(); ++i)
            groups[i].first->SetFolded(folded[i]);
    }

    bool m_bFitQueued = false;
};
} // namespace

CRibbonHost::CRibbonHost(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_quickRow = new QWidget(this);
    m_quickRow->setObjectName(QStringLiteral("QuickAccessRow"));
    auto* quickRow = new QHBoxLayout(m_quickRow);
    quickRow->setContentsMargins(2, 1, 2, 1);
    // Keeps the quick access bar at the left, as it is inserted before this stretch.
    quickRow->addStretch(1);
    m_quickRow->hide();
    column->addWidget(m_quickRow);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    m_tabRow = top;
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->installEventFilter(this);
    m_options = new QToolButton(this);
    m_options->setText(QStringLiteral("스타일"));
    m_options->setPopupMode(QToolButton::InstantPopup);
    m_optionsMenu = new QMenu(m_options);
    m_options->setMenu(m_optionsMenu);
    m_system = new QToolButton(this);
    m_system->setPopupMode(QToolButton::InstantPopup);
    m_system->hide();
    top->addWidget(m_system);
    top->addWidget(m_tabs, 1);
    m_quickAccess = new QWidget(this);
    auto* quick = new QHBoxLayout(m_quickAccess);
    quick->setContentsMargins(0, 0, 0, 0);
    quick->setSpacing(2);
    // Controls set through SetQuickAccessAdded live in a container of their own, so they can be
    // replaced without touching those from AddQuickAccess.
    m_quickAdded = new QWidget(m_quickAccess);
    auto* added = new QHBoxLayout(m_quickAdded);
    added->setContentsMargins(0, 0, 0, 0);
    added->setSpacing(2);
    quick->addWidget(m_quickAdded);
    m_quickMenuButton = new QToolButton(m_quickAccess);
    m_quickMenuButton->setObjectName(QStringLiteral("QuickAccessMenu"));
    m_quickMenuButton->setArrowType(Qt::DownArrow);
    m_quickMenuButton->setAutoRaise(true);
    m_quickMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_quickMenuButton->setToolTip(QStringLiteral("빠른 실행 도구 모음 사용자 지정"));
    m_quickMenuButton->setMenu(new QMenu(m_quickMenuButton));
    quick->addWidget(m_quickMenuButton);
    top->addWidget(m_quickAccess);
    m_quickAccess->installEventFilter(this);
    top->addWidget(m_options);
    column->addLayout(top);
    m_areas = new QStackedWidget(this);
    m_areas->setFrameShape(QFrame::StyledPanel);
    column->addWidget(m_areas);
    // The width hint is ignored so that the tabs do not force a minimum window width; the height
    // follows the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The tab bar reports -1 when it has no current tab.
        if (index < 0)
            return;
        // The page follows the tab even while m_bSilent is set; only the callback is held back.
        m_areas->setCurrentIndex(index);
        if (!m_bSilent && onTabChanged)
            onTabChanged(m_tabs->tabData(index).toInt());
    });
}

// Gives the first tab whose data is this id, or -1. Callers check for -1 before they use the
// index.
int CRibbonHost::TabIndex(int id) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).toInt() == id)
            return i;
    return -1;
}

QWidget* CRibbonHost::AddTab(int id, const QString& caption)
{
    // A known id gives its existing area, and its caption stays as it was.
    if (QWidget* area = TabArea(id))
        return area;
    auto* scroller = new TabScroller(m_areas);
    auto* area = new QWidget(scroller);
    area->setObjectName(QString::number(id));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(4, 2, 4, 2);
    // Stays the last item of the row and pushes the groups to the left; AddControl and AddGroup
    // insert before it.
    row->addStretch(1);
    scroller->SetArea(area);
    // The page goes in before the tab, because the first tab becomes current at once and the
    // handler then selects its page.
    m_areas->addWidget(scroller);
    // The first tab is announced before its id is set, so the callback would receive 0.
    m_bSilent = true;
    const int index = m_tabs->addTab(caption);
    m_tabs->setTabData(index, id);
    m_bSilent = false;
    QueuePlaceQuickAccess();
    return area;
}

QWidget* CRibbonHost::TabArea(int id) const
{
    const int index = TabIndex(id);
    // The stack holds the scrollers; callers get the widget inside, whose layout takes the groups.
    auto* scroller = index >= 0 ? qobject_cast<QScrollArea*>(m_areas->widget(index)) : nullptr;
    return scroller ? scroller->widget() : nullptr;
}

QList<int> CRibbonHost::TabIds() const
{
    QList<int> ids;
    for (int i = 0; i < m_tabs->count(); ++i)
        ids.append(m_tabs->tabData(i).toInt());
    return ids;
}

QString CRibbonHost::TabCaption(int id) const
{
    const int index = TabIndex(id);
    return index >= 0 ? m_tabs->tabText(index) : QString();
}

void CRibbonHost::SetTabEnabled(int id, bool enabled, const QString& tooltip)
{
    const int index = TabIndex(id);
    if (index < 0)
        return;
    m_tabs->setTabEnabled(index, enabled);
    m_tabs->setTabToolTip(index, tooltip);
    // The text colour depends on the enabled state, so it is set again after each change.
    ShowTabCaptionColour(m_tabs, index, m_tabColors);
}



bool CRibbonHost::IsTabEnabled(int id) const
{
    const int index = TabIndex(id);
    return index >= 0 && m_tabs->isTabEnabled(index);
}

int CRibbonHost::CurrentTabId() const
{
    const int index = m_tabs->currentIndex();
    // 0 means that no tab is current, so a tab with id 0 could not be told apart from that.
    return index >= 0 ? m_tabs->tabData(index).toInt() : 0;
}

void CRibbonHost::SelectTab(int id)
{
    const int index = TabIndex(id);
    if (index < 0)
        return;
    // A selection made by the program does not call onTabChanged; a click by the user does.
    m_bSilent = true;
    m_tabs->setCurrentIndex(index);
    // The tab bar sends no signal when the tab is already current, so the page is set here as
    // well.
    m_areas->setCurrentIndex(index);
    m_bSilent = false;
}

void CRibbonHost::AddControl(int tabId, int id, QWidget* control, const QString& caption)
{
    QWidget* area = TabArea(tabId);
    if (!area || !control)
        return;
    auto* row = static_cast<QHBoxLayout*>(area->layout());
    // With two controls and the stretch the count is 3, so a label goes to 2, its control to 3 and
    // the stretch moves to 4.
    const int at = row->count() - 1; // before the closing stretch
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, area);
        label->setBuddy(control);
        row->insertWidget(at, label);
        row->insertWidget(at + 1, control);
    } else {
        row->insertWidget(at, control);
    }
    control->setParent(area);
    RegisterControl(id, control);
}

// Gives null for an unknown tab. The grid made here is what AddGroupControl fills and what lets
// Fit treat the group as foldable.
QWidget* CRibbonHost::AddGroup(int tabId, const QString& caption, const QString& tooltip)
{
    QWidget* area = TabArea(tabId);
    if (!area)
        return nullptr;
    auto* group = new QGroupBox(caption, area);
    group->setToolTip(tooltip);
    group->setAlignment(Qt::AlignHCenter);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(2);
    auto* row = static_cast<QHBoxLayout*>(area->layout());
    row->insertWidget(row->count() - 1, group);
    return group;
}

void CRibbonHost::AddGroupControl(QWidget* group, int id, QWidget* control, bool large, bool newColumn)
{
    auto* grid = group ? qobject_cast<QGridLayout*>(group->layout()) : nullptr;
    if (!grid || !control)
        return;
    // The next free cell: down the last column, three rows to a column.
    int column = grid->property("col").toInt();
    // The position is kept as properties of the grid; before the first control they are unset and
    // read as 0.
    int rowAt = grid->property("row").toInt();
    const bool empty = grid->count() == 0;
    // Three small controls fill rows 0 to 2 of column 0, a large one then takes all of column 1,
    // and the next small one starts column 2. The first control stays in column 0 whatever its
    // flags say.
    if (!empty && (large || newColumn || rowAt >= 3 || grid->property("full").toBool())) {
        ++column;
        rowAt = 0;
    }
    control->setParent(group);
    if (large) {
        grid->addWidget(control, 0, column, 3, 1);
        rowAt = 3;
    } else {
        grid->addWidget(control, rowAt, column);
        ++rowAt;
    }
    grid->setProperty("col", column);
    grid->setProperty("row", rowAt);
    grid->setProperty("full", large);
    // Id 0 marks a control that Control and Controls need not find.
    if (id != 0)
        RegisterControl(id, control);
}

QStringList CRibbonHost::GroupCaptions(int tabId) const
{
    QStringList captions;
    // Only direct children are asked, so a group box nested inside a group is not listed.
    if (QWidget* area = TabArea(tabId))
        for (QGroupBox* g : area->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
            captions << g->title();
    return captions;
}

void CRibbonHost::SetTabColor(int id, int colourIndex)
{
    const int index = TabIndex(id);
    if (index < 0 || colourIndex < 1 || colourIndex > 6)
        return;
    // Remembered by id so that SetTabEnabled can bring the colour back after the tab was greyed.
    m_tabColors.insert(id, colourIndex);
    ShowTabCaptionColour(m_tabs, index, m_tabColors);
}

// One id may stand for several controls, for example on different tabs. The entries are guarded
// pointers, so lookups skip controls that were deleted since.
void CRibbonHost::RegisterControl(int id, QWidget* control)
{
    if (control)
        m_controls[id].append(control);
}

QWidget* CRibbonHost::Control(int id) const
{
    for (const QPointer<QWidget>& w : m_controls.value(id))
        if (w)
            return w.data();
    return nullptr;
}

QWidget* CRibbonHost::Control(int tabId, int id) const
{
    QWidget* area = TabArea(tabId);
    // The same id can occur on several tabs; only a control somewhere below this tab's area
    // counts.
    for (const QPointer<QWidget>& w : m_controls.value(id))
        if (w && area && area->isAncestorOf(w))
            return w.data();
    return nullptr;
}

QList<QWidget*> CRibbonHost::Controls(int id) const
{
    QList<QWidget*> list;
    for (const QPointer<QWidget>& w : m_controls.value(id))
        if (w)
            list << w.data();
    return list;
}

QToolButton* CRibbonHost::SetSystemButton(const QString& caption, const QString& tooltip, QMenu* menu)
{
    m_system->setText(caption);
    m_system->setToolTip(tooltip);
    m_system->setMenu(menu);
    // Hidden since construction; once shown, it also counts in the width that PlaceQuickAccess
    // adds up.
    m_system->show();
    return m_system;
}

void CRibbonHost::AddQuickAccess(int id, QWidget* control, bool visible)
{
    if (!control)
        return;
    control->setParent(m_quickAccess);
    // Before the operator's controls and the menu button.
    auto* row = static_cast<QHBoxLayout*>(m_quickAccess->layout());
    // Inserting before the container keeps these controls in the order of the calls.
    row->insertWidget(row->indexOf(m_quickAdded), control);
    control->setVisible(visible);
    m_quickControls.append({id, control});
}

QList<int> CRibbonHost::QuickAccessIds() const
{
    QList<int> ids;
    for (const auto& c : m_quickControls)
        ids << c.first;
    return ids;
}

QWidget* CRibbonHost::QuickAccessControl(int id) const
{
    for (const auto& c : m_quickControls)
        if (c.first == id)
            return c.second.data();
    return nullptr;
}

QList<int> CRibbonHost::QuickAccessDefaultShown() const
{
    QList<int> ids;
    // Follows the order of registration; controls that were hidden when the default was taken are
    // left out.
    for (int id : m_quickDefaultOrder)
        if (m_quickDefault.value(id))
            ids << id;
    return ids;
}

// Replaces the whole set and takes over the new controls as children. They must be new ones: a
// control from the old set passed in again would still be deleted.
void CRibbonHost::SetQuickAccessAdded(const QList<QWidget*>& controls)
{
    for (QWidget* old : m_quickAdded->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        // Deleted later, since the call may come from a click on one of these controls; hiding it
        // first takes it off the screen at once.
        old->deleteLater();
        m_quickAdded->layout()->removeWidget(old);
    }
    for (QWidget* control : controls) {
        control->setParent(m_quickAdded);
        m_quickAdded->layout()->addWidget(control);
        control->show();
    }
}

QList<QWidget*> CRibbonHost::QuickAccessAdded() const
{
    QList<QWidget*> list;
    auto* row = m_quickAdded->layout();
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* w = row->itemAt(i)->widget())
            list << w;
    return list;
}

// The filter on the application sees every event of the program, so it is installed only while
// tooltips are off. The check for no change keeps installing and removing paired.
void CRibbonHost::SetToolTipsShown(bool shown)
{
    if (shown == m_bToolTips)
        return;
    m_bToolTips = shown;
    if (shown)
        qApp->removeEventFilter(this);
    else
        qApp->installEventFilter(this);
}

void CRibbonHost::SetQuickAccessDefault()
{
    m_quickDefault.clear();
    m_quickDefaultOrder.clear();
    for (const auto& c : m_quickControls)
        m_quickDefaultOrder << c.first;
    // Asks isHidden and not isVisible, because isVisible is also false for every control while the
    // window itself is not shown yet.
    for (const auto& c : m_quickControls)
        if (c.second)
            m_quickDefault.insert(c.first, !c.second->isHidden());
}

// Needs an earlier SetQuickAccessDefault; a control without a remembered state is hidden.
void CRibbonHost::ResetQuickAccess()
{
    for (const auto& c : m_quickControls)
        if (c.second)
            c.second->setVisible(m_quickDefault.value(c.first, false));
}

void CRibbonHost::SetMinimized(bool minimized)
{
    m_bMinimized = minimized;
    // Only the pages go; the tab row stays, so a double click there can bring them back.
    m_areas->setVisible(!minimized);
}

QByteArray CRibbonHost::SaveState() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << kStateMagic << m_bMinimized;
    return data;
}

bool CRibbonHost::LoadState(const QByteArray& state)
{
    QDataStream in(state);
    quint32 magic = 0;
    bool minimized = false;
    in >> magic >> minimized;
    // Data that is too short sets the stream's status. Nothing has been changed by then, so a
    // refused state leaves the ribbon as it was.
    if (in.status() != QDataStream::Ok || magic != kStateMagic)
        return false;
    SetMinimized(minimized);
    return true;
}

// The bar's parent is the only record of where it is; PlaceQuickAccess changes it by moving the
// bar between the layouts.
bool CRibbonHost::IsQuickAccessAboveTabs() const { return m_quickAccess->parentWidget() == m_quickRow; }

void CRibbonHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceQuickAccess();
}

void CRibbonHost::QueuePlaceQuickAccess()
{
    // Many changes in one go, such as adding several tabs, lead to one placement.
    if (m_bPlaceQueued)
        return;
    m_bPlaceQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a layout request caused by moving the bar can queue another
            // run.
            m_bPlaceQueued = false;
            PlaceQuickAccess();
        },
        Qt::QueuedConnection);
}

void CRibbonHost::PlaceQuickAccess()
{
    // What the tab row needs with every tab whole and the bar beside them.
    int needed = m_tabs->sizeHint().width() + m_quickAccess->sizeHint().width() + m_options->sizeHint().width();
    // Tabs, bar and options button; the count gives the number of gaps between them.
    int parts = 3;
    if (!m_system->isHidden()) {
        needed += m_system->sizeHint().width();
        ++parts;
    }
    needed += (parts - 1) * std::max(0, m_tabRow->spacing());
    // Tabs of 600, a bar of 120, options of 60 and two gaps of 6 need 792: at a width of 780 the
    // bar goes above, at 800 it stays beside the tabs. The sum does not depend on where the bar is
    // now, so the move does not undo itself.
    const bool above = needed > width();
    // Stops here when the bar is already in the right row, which also ends the chain of layout
    // requests.
    if (above == IsQuickAccessAboveTabs())
        return;
    auto* quickRow = static_cast<QHBoxLayout*>(m_quickRow->layout());
    if (above) {
        m_tabRow->removeWidget(m_quickAccess);
        // Index 0 lies before the stretch. The insert also makes m_quickRow the bar's parent,
        // which IsQuickAccessAboveTabs tests.
        quickRow->insertWidget(0, m_quickAccess);
    } else {
        quickRow->removeWidget(m_quickAccess);
        m_tabRow->insertWidget(m_tabRow->indexOf(m_options), m_quickAccess);
    }
    // The change of parent hid the bar.
    m_quickAccess->show();
    m_quickRow->setVisible(above);
}

bool CRibbonHost::eventFilter(QObject* watched, QEvent* event)
{
    // The bar grew or shrank (a command added or shown): placed again.
    if (watched == m_quickAccess && event->type() == QEvent::LayoutRequest)
        QueuePlaceQuickAccess();
    if (!m_bToolTips && event->type() == QEvent::ToolTip) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter on the application gets tooltips of all windows; only those of the ribbon and
        // its children are swallowed.
        if (widget && (widget == this || isAncestorOf(widget)))
            return true;
    }
    if (watched == m_tabs && event->type() == QEvent::MouseButtonDblClick) {
        SetMinimized(!m_bMinimized);
        // The double click is used up here and does not reach the tab bar.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
