#pragma once
// The order list inside a rider cell of the dispatch board: 22-pixel lines,
// newest order first, its own scroll bar, a selected line. Painted into a
// memory picture that paintEvent copies. A double click on an order of an
// own company sends UM_OPEN_ORDER (order id) to the parent cell.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <vector>

class CObjDetectRiderOrder;
class CObjRiderOrder;
class CPloverDoc;
class QScrollBar;

class CRCellList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLineHeight = 22;
    enum { IDC_SCROLL = 1 };
    enum ScrollAction { LineUp, LineDown, PageUp, PageDown, ThumbTrack };

    explicit CRCellList(QWidget* parent, const CPloverDoc* doc = nullptr);
    ~CRCellList() override;

    // The list to show (not owned; null for none); lays out and redraws.
    // showCompleted 0 leaves completed orders out of what the list shows
    // (the shared array keeps them).
    void SetOrders(CObjRiderOrder* orders, int showCompleted);
    // No list, no selection, no double-click marks, back at the top.
    void Clear();
    // Whether an entry of a list is shown: with showCompleted 0 a completed
    // order is not, nor a reserved one unless the rider holds another order
    // that is shown.
    static bool IsShown(const CObjRiderOrder& list, const CObjDetectRiderOrder& order, bool showCompleted);
    // Paints the memory picture (made again first when the size changed).
    void Redraw();

    int Count() const;
    int TopLine() const { return m_nTopLine; }
    int VisibleLines() const { return m_nVisibleLines; }
    int SelectedLine() const { return m_nSelected; }
    // The list's entries newest first. The document's array is shared with
    // other readers and changes under the list: it is read at each use and
    // never reordered.
    std::vector<CObjDetectRiderOrder*> Sorted() const;
    // The entry at a line of the newest-first order, null outside.
    CObjDetectRiderOrder* OrderAt(int line) const;
    bool HasScrollBar() const;
    // The picture as it shows now (painted first when out of date).
    const QImage& Picture() const;

    // The line under a y position (client pixels) or -1 past the last order.
    int HitTest(int y) const;
    // Hit test and select; redraws when the selection changed.
    void SelectAt(int y);
    // A scroll bar action; redraws when the top line changed.
    void Scroll(ScrollAction action, int thumb = 0);
    // The top line after an action: never below 0, never past count - visible.
    static int ScrolledTop(int top, ScrollAction action, int thumb, int count, int visible);
    // Whether an order's line shows the other-company background.
    bool IsOtherCompany(const CObjDetectRiderOrder& order) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Picture and layout for the current size; true when they were made again.
    bool Fit();
    // Draws the memory picture; Redraw only marks it out of date, so that
    // cells off the screen are not drawn until they show.
    void Paint();
    void Layout();
    void SetTop(int top);

    const CPloverDoc* m_pDoc;
    CObjRiderOrder* m_pOrders = nullptr;
    bool m_bShowCompleted = true;
    // Marks set by a double click, by order id; they win over the entry's mark.
    QHash<int, bool> m_mapOtherMark;
    int m_nTopLine = 0;
    int m_nVisibleLines = 0;
    int m_nSelected = -1;
    QScrollBar* m_pScroll = nullptr;
    QFont m_font;
    QFont m_fontSelected;
    QImage m_memBitmap;
    QSize m_sizeFit; // the size the list was last laid out for
    bool m_bStale = true;
};
