#pragma once
// A grid page's row menu: items with a command, a caption and a state, shown
// as a context menu at the click, or answered by a test's picker instead.
#include <QString>
#include <QVector>

#include <functional>

class QPoint;
class QWidget;

struct RowMenuItem {
    int id = 0;
    QString caption;
    bool enabled = false;
    bool operator==(const RowMenuItem&) const = default;
};

// Returns the command chosen, -1 for none (a disabled item counts as none).
using RowMenuPicker = std::function<int(const QVector<RowMenuItem>&, const QPoint&)>;

// The command of the enabled item chosen, or -1; `picker`, when set,
// answers in place of the menu.
int PickRowMenu(QWidget* parent, const QVector<RowMenuItem>& items, const QPoint& at, const RowMenuPicker& picker);
