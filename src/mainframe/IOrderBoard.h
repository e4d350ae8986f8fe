#pragma once
// What the main frame asks of the order board, which lives in a layer above it.
#include <QtGlobal>

class IOrderBoard {
public:
    virtual ~IOrderBoard() = default;
    // After the document re-read an order: add, refresh or remove its row.
    virtual void ApplyOrderChange(bool isNew, quint32 orderID) = 0;
    // The order left the document's cache: its row goes.
    virtual void OnOrderRemoved(int orderID) = 0;
    // The document's orders were replaced as a whole.
    virtual void ReloadAllRows() = 0;
};
