#pragma once
// The shared column-header menu: show/hide columns, sort, group, hide,
// alignment and best fit. Build fills a QMenu whose actions carry the
// command ids; Execute carries a chosen id out on the grid.
#include <QPoint>

class CReportColumn;
class CReportControl;
class QMenu;

class CReportHeaderMenu {
public:
    enum Command : int {
        ID_HIDE_COLUMN = 10000,
        ID_SORT_ASC = 10001,
        ID_SORT_DESC = 10002,
        ID_SORT_NONE = 10003,
        ID_GROUP_BY_THIS = 10004,
        ID_GROUP_BOX = 10005,
        ID_COLUMN_CHOOSER = 10006,
        ID_BEST_FIT = 10007,
        ID_SORT_BY_BASE = 10100,
        ID_TEXT_LEFT = 10211,
        ID_TEXT_CENTER = 10212,
        ID_TEXT_RIGHT = 10213,
        ID_ICON_LEFT = 10221,
        ID_ICON_RIGHT = 10222,
        ID_ICON_CENTER = 10223,
        ID_SHOW_COLUMN_BASE = 10500,
    };

    CReportHeaderMenu(CReportControl* pControl, CReportColumn* pColumn);

    void Build(QMenu* pMenu) const;
    // Shows the menu at a screen point; returns the chosen id or 0.
    int Track(const QPoint& globalPos) const;
    // Carries the command out; ids without an action do nothing.
    void Execute(int id);

private:
    CReportControl* m_pControl;
    CReportColumn* m_pColumn;
};
