#pragma once
// Right clicks on a grid's header, offscreen: whether a pop-up menu opened
// and what its top items were.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>

struct MenuProbe {
    QStringList top;
    bool opened = false;
    // Closes the next pop-up menu, keeping its items.
    void Arm()
    {
        opened = false;
        top.clear();
        QTimer::singleShot(0, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened = true;
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    top << a->text();
            menu->close();
        });
    }
};

