#pragma once
// Command ids and their actions. A control built before the folder that
// handles its command registers (the ribbon, the file menu, the quick access
// bar) takes a placeholder action, disabled until Add gives it its handler.
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QAction;

class CCommandTable : public QObject {
    Q_OBJECT
public:
    explicit CCommandTable(QObject* parent = nullptr);

    QAction* Add(int id, const QString& text, std::function<void()> handler);
    // The command's action; made disabled and without a handler when the
    // command is not registered yet.
    QAction* Placeholder(int id, const QString& text);
    // True when a handler was given (Add), whether or not it is enabled now.
    bool HasHandler(int id) const { return m_handled.contains(id); }
    QAction* Find(int id) const { return m_actions.value(id); }
    bool IsEnabled(int id) const;
    // Runs an enabled command; false when there is none or it is disabled.
    bool Execute(int id);
    QList<int> Ids() const { return m_order; }
    // Asked first when a command runs; true when it took the command (the
    // frame's route to the active page).
    void SetRoute(std::function<bool(int id)> route) { m_fnRoute = std::move(route); }

private:
    QHash<int, QAction*> m_actions;
    QSet<int> m_handled;
    QList<int> m_order;
    std::function<bool(int id)> m_fnRoute;
};
