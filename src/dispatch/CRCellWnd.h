#pragma once
// One rider's cell of the dispatch board, 161 pixels wide: a frame in the
// colours of the rider's vehicle, the title "number/name[vehicle]", the
// rider's order list and the totals "count건/sum원" of the orders the rider
// holds. Painted into a memory picture that paintEvent copies.
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class CObjRider;
class CObjRiderOrder;
class CPloverDoc;
class CRCellList;
class CViewBaecha;

class CRCellWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 161;
    static constexpr int kHeaderHeight = 26;
    static constexpr int kFooterHeight = 24;
    static constexpr int kSideWidth = 3;
    enum { IDC_LIST = 10000 };

    CRCellWnd(QWidget* parent, const CPloverDoc* doc, CViewBaecha* view = nullptr);
    ~CRCellWnd() override;

    // The rider and its orders (both not owned, orders may be null).
    void SetRider(const CObjRider* rider, CObjRiderOrder* orders, int value);
    // Forgets the rider, its orders and the list's selection and marks: as
    // a cell just made.
    void Reset();
    // New orders of the same rider.
    void SetOrders(CObjRiderOrder* orders, int value);
    // Counts the rider's orders in states 3 to 6 from its short orders and
    // returns their sum; a rider who is not followed keeps the old text.
    int UpdateTotals();
    void Redraw();

    CRCellList* List() const { return m_pList; }
    const CObjRider* Rider() const { return m_pRider; }
    int RiderID() const { return m_nRiderID; }
    int RiderNo() const { return m_nRiderNo; }
    int CarType() const { return m_nCarType; }
    const QString& Title() const { return m_strTitle; }
    const QString& Totals() const { return m_strTotals; }
    int Total() const { return m_nTotal; }
    // The picture as it shows now (painted first when out of date).
    const QImage& Picture() const;

    // The frame pictures of a vehicle kind (kind 5 uses kind 4's); -1 for
    // kinds without a frame.
    static int FrameKind(int carType);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Picture and list placement for the current size; true when made again.
    bool Fit();
    // Draws the memory picture; Redraw only marks it out of date, so that
    // cells off the screen are not drawn until they show.
    void Paint();
    // UM_OPEN_ORDER from the list: opens the order in an order window.
    qintptr OnOpenOrder(int orderID);

    const CPloverDoc* m_pDoc;
    CViewBaecha* m_pView;
    CRCellList* m_pList = nullptr;
    const CObjRider* m_pRider = nullptr;
    int m_nCarType = 0;
    int m_nRiderNo = 0;
    int m_nRiderID = 0;
    QString m_strTitle;
    QString m_strTotals;
    int m_nTotal = 0;
    QFont m_font;
    QImage m_memBitmap;
    QSize m_sizeFit; // the size the list was last placed for
    bool m_bStale = true;
};
