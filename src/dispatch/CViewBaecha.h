#pragma once
// The dispatch board: one CRCellWnd per rider on a grid of 161-pixel
// columns as many as the width holds, scrolled vertically. The dispatch
// window adds the cells after each search and passes changed order lists on.
#include <QAbstractScrollArea>
#include <QDate>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class CObjRider;
class CObjRiderOrder;
class CPloverDoc;
class CRCellWnd;

class CViewBaecha : public QAbstractScrollArea {
    Q_OBJECT
public:
    // What the dispatch window searched for; the view only keeps it.
    struct SearchSettings {
        QDate date;
        int carType = 0;
        int group = 0;
        int company = 0;
    };

    explicit CViewBaecha(const CPloverDoc* doc, QWidget* parent = nullptr);
    ~CViewBaecha() override;

    void SetCellLines(int lines);
    int CellLines() const { return m_nCellLines; }
    // A new cell for a rider (not owned) and its orders (may be null); its
    // index. showCompleted 0: the cell leaves completed orders out.
    int AddRiderCell(const CObjRider* rider, CObjRiderOrder* orders, int showCompleted);
    void SetCellOrders(int index, CObjRiderOrder* orders, int showCompleted);
    // Counts and repaints one cell.
    void RefreshCell(int index);
    void RemoveAllCells();
    void LayoutCells();
    int GetCellCount() const { return int(m_arrCell.size()); }
    CRCellWnd* Cell(int index) const;

    // Grid maths: cells are 161 pixels wide and lines * 22 + 50 high.
    static int CellHeight(int lines);
    static int Columns(int clientWidth);
    static QPoint CellPos(int index, int columns, int cellHeight);
    static int TotalHeight(int cells, int columns, int cellHeight);

    // The riders the dispatch window loaded for its search; the view owns them.
    std::vector<std::unique_ptr<CObjRider>> m_arrRider;
    SearchSettings m_search;
    // Set by the window that hosts the board: opens an order in an order
    // window, and the rider's current orders. Unset, the double clicks do nothing.
    std::function<void(int orderID)> m_fnOpenOrder;
    std::function<void(int riderID)> m_fnOpenRiderOrders;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollRange();

    const CPloverDoc* m_pDoc;
    std::vector<CRCellWnd*> m_arrCell; // children of the viewport, deleted with it
    std::vector<CRCellWnd*> m_arrSpare; // hidden cells of earlier searches, reused first
    int m_nCellLines = 0;
    bool m_bLaidOut = false;
};
