/*
 * Wraps the dock widgets of a main window behind integer ids. CreatePane names the dock after its
 * id, FindPane looks it up by that name, and the other calls go through FindPane, so an unknown id
 * does nothing or counts as closed. Saving and loading the layout is left to QMainWindow, which
 * matches docks by the same names; panes should therefore exist before LoadState runs.
 */
#include "platform/CDockingPaneManager.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScrollArea>

namespace {
// restoreState refuses data saved under another number, so raising this discards layouts stored
// earlier.
constexpr int kLayoutVersion = 1;

Qt::DockWidgetArea Area(CDockingPaneManager::Side side)
{
    switch (side) {
    case CDockingPaneManager::Left: return Qt::LeftDockWidgetArea;
    case CDockingPaneManager::Right: return Qt::RightDockWidgetArea;
    case CDockingPaneManager::Top: return Qt::TopDockWidgetArea;
    case CDockingPaneManager::Bottom: return Qt::BottomDockWidgetArea;
    }
    return Qt::LeftDockWidgetArea;
}
} // namespace

CDockingPaneManager::CDockingPaneManager(QMainWindow* frame) : QObject(frame), m_pFrame(frame) {}

QDockWidget* CDockingPaneManager::CreatePane(int id, const QString& caption, QWidget* content, Side side,
                                             QSize size, QSize minSize, QSize maxSize)
{
    // A duplicate id is refused before `content` is touched, so the caller still owns it.
    if (FindPane(id))
        return nullptr;
    auto* dock = new QDockWidget(caption, m_pFrame);
    dock->setObjectName(QString::number(id));
    dock->setMinimumSize(minSize);
    dock->setMaximumSize(maxSize);
    // The pane's window scrolls inside the pane rather than holding the pane
    // (and with it the main window) to the window's own minimum size, so
    // that panes docked together share the room there is.
    auto* scroller = new QScrollArea(dock);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    dock->setWidget(scroller);
    // Each dimension is raised to its minimum on its own: 100x300 with a minimum of 150x200
    // becomes 150x300.
    dock->resize(size.expandedTo(minSize));
    m_pFrame->addDockWidget(Area(side), dock);
    // Only the dimension across the dock area is set: the width for left and right panes, the
    // height for top and bottom ones.
    m_pFrame->resizeDocks({dock}, {side == Left || side == Right ? size.width() : size.height()},
                          side == Left || side == Right ? Qt::Horizontal : Qt::Vertical);
    connect(dock, &QDockWidget::visibilityChanged, this, [this, id, dock](bool) {
        // Qt also emits this signal when a tab is selected or unselected. isHidden stays false for
        // a pane behind another tab, so such a pane is still reported as open.
        if (onPaneVisibility)
            onPaneVisibility(id, !dock->isHidden());
    });
    m_ids.append(id);
    return dock;
}

QDockWidget* CDockingPaneManager::FindPane(int id) const
{
    // Keeps out docks of the frame that carry a numeric name but were not made by this manager.
    if (!m_ids.contains(id))
        return nullptr;
    return m_pFrame->findChild<QDockWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QWidget* CDockingPaneManager::PaneWindow(int id) const
{
    QDockWidget* dock = FindPane(id);
    auto* scroller = dock ? qobject_cast<QScrollArea*>(dock->widget()) : nullptr;
    // Returns the content given to CreatePane, not the scroll area wrapped around it.
    return scroller ? scroller->widget() : nullptr;
}

void CDockingPaneManager::ClosePane(int id)
{
    if (QDockWidget* dock = FindPane(id))
        dock->hide();
}

void CDockingPaneManager::ShowPane(int id, bool focus)
{
    QDockWidget* dock = FindPane(id);
    if (!dock)
        return;
    dock->show();
    dock->raise();
    if (QWidget* window = PaneWindow(id); focus && window)
        window->setFocus(Qt::OtherFocusReason);
}

void CDockingPaneManager::TogglePane(int id)
{
    if (IsPaneClosed(id))
        ShowPane(id);
    else
        ClosePane(id);
}

bool CDockingPaneManager::IsPaneClosed(int id) const
{
    QDockWidget* dock = FindPane(id);
    return !dock || dock->isHidden();
}

QByteArray CDockingPaneManager::SaveState() const
{
    return m_pFrame->saveState(kLayoutVersion);
}

bool CDockingPaneManager::LoadState(const QByteArray& state)
{
    if (state.isEmpty())
        return false;
    return m_pFrame->restoreState(state, kLayoutVersion);
}
