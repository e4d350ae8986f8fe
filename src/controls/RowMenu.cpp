/*
 * Gets a command from a popup menu or from the given picker, then checks either answer against the
 * same item list.
 */
#include "controls/RowMenu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

int PickRowMenu(QWidget* parent, const QVector<RowMenuItem>& items, const QPoint& at, const RowMenuPicker& picker)
{
    int chosen = -1;
    if (picker) {
        chosen = picker(items, at);
    } else {
        QMenu menu(parent);
        for (const RowMenuItem& item : items) {
            QAction* a = menu.addAction(item.caption);
            a->setData(item.id);
            a->setEnabled(item.enabled);
        }
        if (QAction* picked = menu.exec(at))
            chosen = picked->data().toInt();
    }
    // A closed menu leaves -1, and a picker may name an unknown or disabled id; the lookup turns
    // these into -1.
    const auto it = std::find_if(items.begin(), items.end(), [chosen](const RowMenuItem& i) { return i.id == chosen; });
    return it != items.end() && it->enabled ? chosen : -1;
}
