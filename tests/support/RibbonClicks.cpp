/*
 * Finds a ribbon tab by the id in its tab data and sends a mouse click to the centre of its
 * caption.
 */
#include "support/RibbonClicks.h"

#include "platform/CRibbonHost.h"

#include <QTabBar>
#include <QTest>

bool ClickRibbonTab(CRibbonHost* ribbon, int tabId)
{
    auto* tabs = ribbon ? ribbon->findChild<QTabBar*>() : nullptr;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabData(i).toInt() == tabId) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            return true;
        }
    return false;
}
