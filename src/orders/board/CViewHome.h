#pragma once
// The order board: the document template's view, a live grid of the day's orders.
#include "mainframe/IOrderBoard.h"

#include <QVector>
#include <QWidget>

class CMainFrame;
class CReportControl;
class CObjOrder;
class CPloverDoc;

class CViewHome : public QWidget, public IOrderBoard {
    Q_OBJECT
public:
    explicit CViewHome(CMainFrame* frame, QWidget* parent = nullptr);
    CMainFrame* Frame() const { return m_pFrame; }
    CPloverDoc* GetDocument() const;

    // The board's first update: the document's one full load, then the day's
    // orders and the riders' short orders.
    void OnInitialUpdate();
    // Every order of the document's order map that belongs on the board.
    void ReloadAllRows() override;

    // After the document re-read an order: adds, refreshes or removes its row
    // and keeps the riders' lists current (through the document).
    void ApplyOrderChange(bool isNew, quint32 orderID) override;
    // The document dropped the order: its row goes.
    void OnOrderRemoved(int orderID) override;

    // One board row: the cached order it shows and how often its cells were
    // rebuilt.
    struct Row {
        CObjOrder* pOrder = nullptr;
        int nOrderID = 0;
        int nRefreshCount = 0;
    };
    const QVector<Row>& Rows() const { return m_arrRows; }
    int FindRow(int orderID) const;
    // One row per order: an order already shown keeps its row.
    void AddRow(CObjOrder* order);

    CObjOrder* m_pSelOrder = nullptr;
    int m_nShownCount = 0;
    int m_nShownSum = 0;

private:
    // True when the order involves the own company group: its company, its
    // rider's company or, handed over (share kind 3 or 4), the target company.
    bool InvolvesOwnGroup(const CObjOrder& order) const;
    void CountShownRows();

    void RefreshGrid();

    CMainFrame* m_pFrame = nullptr;
    CReportControl* m_pGrid = nullptr;
    QVector<Row> m_arrRows;
};
