#pragma once
// What the main frame asks of the order board, which lives in a layer above it.
// The board follows the document's order notices itself; the frame only
// tells it which document it shows.
#include <QColor>
#include <QString>
#include <QtGlobal>

class CPloverDoc;

class IOrderBoard {
public:
    virtual ~IOrderBoard() = default;
    // The document whose order notices the board follows (null: none).
    virtual void FollowDocument(CPloverDoc* doc) { Q_UNUSED(doc); }

    // The frame's commands and timers. A board that does not offer one of
    // these yet leaves the command without effect.
    // Status pane 8006: reload every order and rebuild the board.
    virtual void ReloadAllOrders(bool sortByNumber) { Q_UNUSED(sortByNumber); }
    // Auto-refresh timer: re-read the orders changed since the last refresh.
    virtual void RefreshAllRows(bool flag) { Q_UNUSED(flag); }
    // State panes 8100-8108: re-apply the filter with the quick-search inputs.
    virtual void ApplyFilter(const QString& startText, const QString& destText, int riderNo)
    {
        Q_UNUSED(startText);
        Q_UNUSED(destText);
        Q_UNUSED(riderNo);
    }
    // Minute timer: program-shared orders dispatched to bad outside riders.
    virtual void NotifyProgramShareDispatch() {}
    // A row-colour picker of the ribbon (117-124) picked a colour.
    virtual void OnStateColorPicked(int pickerId, const QColor& colour)
    {
        Q_UNUSED(pickerId);
        Q_UNUSED(colour);
    }
};
