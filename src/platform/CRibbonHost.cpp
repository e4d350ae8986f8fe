#include "platform/CRibbonHost.h"

#include <QDataStream>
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

namespace {
constexpr quint32 kStateMagic = 0x52494231; // "RIB1"

// The context colours of the tabs' captions, by index 1-6.
QColor TabColour(int colourIndex)
{
    static const QColor colours[] = {QColor(), QColor(0x1F, 0x4E, 0x9A), QColor(0x2E, 0x7D, 0x32), QColor(0x8E, 0x24, 0xAA),
                                     QColor(0xC6, 0x28, 0x28), QColor(0x00, 0x83, 0x8F), QColor(0xEF, 0x6C, 0x00)};
    return colourIndex >= 1 && colourIndex <= 6 ? colours[colourIndex] : QColor();
}

// A tab that cannot be chosen looks so: its context colour gives way to the
// greyed text of a disabled control.
void ShowTabCaptionColour(QTabBar* tabs, int index, const QHash<int, int>& colours)
{
    const int id = tabs->tabData(index).toInt();
    tabs->setTabTextColor(index, tabs->isTabEnabled(index)
                                     ? TabColour(colours.value(id))
                                     : tabs->palette().color(QPalette::Disabled, QPalette::WindowText));
}

// A tab's control area: its groups side by side at their own widths; on a
// window narrower than they need, the area scrolls instead of squeezing
// them over each other. Its height leaves room for the scroll bar.
class TabScroller : public QScrollArea {
public:
    explicit TabScroller(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QSize sizeHint() const override { return Needed(widget() ? widget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override
    {
        return QSize(0, Needed(widget() ? widget()->minimumSizeHint() : QSize()).height());
    }

private:
    QSize Needed(const QSize& content) const
    {
        return QSize(content.width(), content.height() + horizontalScrollBar()->sizeHint().height());
    }
};
} // namespace

CRibbonHost::CRibbonHost(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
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
    top->addWidget(m_quickAccess);
    top->addWidget(m_options);
    column->addLayout(top);
    m_areas = new QStackedWidget(this);
    m_areas->setFrameShape(QFrame::StyledPanel);
    column->addWidget(m_areas);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_areas->setCurrentIndex(index);
        if (!m_bSilent && onTabChanged)
            onTabChanged(m_tabs->tabData(index).toInt());
    });
}

int CRibbonHost::TabIndex(int id) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).toInt() == id)
            return i;
    return -1;
}

QWidget* CRibbonHost::AddTab(int id, const QString& caption)
{
    if (QWidget* area = TabArea(id))
        return area;
    auto* scroller = new TabScroller(m_areas);
    auto* area = new QWidget(scroller);
    area->setObjectName(QString::number(id));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch(1);
    scroller->setWidget(area);
    m_areas->addWidget(scroller);
    m_bSilent = true;
    const int index = m_tabs->addTab(caption);
    m_tabs->setTabData(index, id);
    m_bSilent = false;
    return area;
}

QWidget* CRibbonHost::TabArea(int id) const
{
    const int index = TabIndex(id);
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
    return index >= 0 ? m_tabs->tabData(index).toInt() : 0;
}

void CRibbonHost::SelectTab(int id)
{
    const int index = TabIndex(id);
    if (index < 0)
        return;
    m_bSilent = true;
    m_tabs->setCurrentIndex(index);
    m_areas->setCurrentIndex(index);
    m_bSilent = false;
}

void CRibbonHost::AddControl(int tabId, int id, QWidget* control, const QString& caption)
{
    QWidget* area = TabArea(tabId);
    if (!area || !control)
        return;
    auto* row = static_cast<QHBoxLayout*>(area->layout());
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
    int rowAt = grid->property("row").toInt();
    const bool empty = grid->count() == 0;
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
    if (id != 0)
        RegisterControl(id, control);
}

QStringList CRibbonHost::GroupCaptions(int tabId) const
{
    QStringList captions;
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
    m_tabColors.insert(id, colourIndex);
    ShowTabCaptionColour(m_tabs, index, m_tabColors);
}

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
    m_system->show();
    return m_system;
}

void CRibbonHost::AddQuickAccess(int id, QWidget* control, bool visible)
{
    if (!control)
        return;
    control->setParent(m_quickAccess);
    m_quickAccess->layout()->addWidget(control);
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

void CRibbonHost::SetQuickAccessDefault()
{
    m_quickDefault.clear();
    for (const auto& c : m_quickControls)
        if (c.second)
            m_quickDefault.insert(c.first, !c.second->isHidden());
}

void CRibbonHost::ResetQuickAccess()
{
    for (const auto& c : m_quickControls)
        if (c.second)
            c.second->setVisible(m_quickDefault.value(c.first, false));
}

void CRibbonHost::SetMinimized(bool minimized)
{
    m_bMinimized = minimized;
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
    if (in.status() != QDataStream::Ok || magic != kStateMagic)
        return false;
    SetMinimized(minimized);
    return true;
}

bool CRibbonHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs && event->type() == QEvent::MouseButtonDblClick) {
        SetMinimized(!m_bMinimized);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
