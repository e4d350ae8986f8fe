/*
 * Keeps one QAction per command id, so controls that took a placeholder still hold the right
 * action once Add supplies the handler. A triggered action asks the route first and runs its
 * handler only if the route declines.
 */
#include "platform/CCommandTable.h"

#include <QAction>

CCommandTable::CCommandTable(QObject* parent) : QObject(parent) {}

QAction* CCommandTable::Add(int id, const QString& text, std::function<void()> handler)
{
    // A known id keeps its action, its first text and its place in m_order.
    QAction* action = m_actions.value(id);
    if (!action) {
        action = new QAction(text, this);
        action->setObjectName(QString::number(id));
        action->setData(id);
        m_actions.insert(id, action);
        m_order.append(id);
    }
    if (handler)
        m_handled.insert(id);
    else
        m_handled.remove(id);
    action->setEnabled(true);
    // Drops the connections made earlier by Placeholder or Add; otherwise one trigger would ask
    // the route twice or run an old handler too.
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this, id, handler = std::move(handler)] {
        if (m_fnRoute && m_fnRoute(id))
            return;
        if (handler)
            handler();
    });
    return action;
}

QAction* CCommandTable::Placeholder(int id, const QString& text)
{
    if (QAction* action = m_actions.value(id))
        return action;
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(id));
    action->setData(id);
    action->setEnabled(false);
    m_actions.insert(id, action);
    m_order.append(id);
    connect(action, &QAction::triggered, this, [this, id] {
        if (m_fnRoute)
            m_fnRoute(id);
    });
    return action;
}

bool CCommandTable::IsEnabled(int id) const
{
    const QAction* action = m_actions.value(id);
    return action && action->isEnabled();
}

bool CCommandTable::Execute(int id)
{
    QAction* action = m_actions.value(id);
    if (!action || !action->isEnabled())
        return false;
    // True means the action was triggered, not that a route or handler did something with it.
    action->trigger();
    return true;
}
