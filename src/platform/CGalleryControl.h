#pragma once
// A ribbon gallery: the items of a collection laid out left to right in rows
// (a label item takes a row of its own), the item under the mouse
// highlighted, one item marked as the current choice. A click picks an item.
#include <QRect>
#include <QWidget>
#include <vector>

class CGalleryItems;

class CGalleryControl : public QWidget {
    Q_OBJECT
public:
    explicit CGalleryControl(CGalleryItems* items, QWidget* parent = nullptr);
    ~CGalleryControl() override;

    CGalleryItems* Items() const { return m_pItems; }
    // The identifier of the item marked as the current choice (-1: none).
    void SetCheckedItem(int id);
    int GetCheckedItem() const { return m_nChecked; }
    // Index of the item at a point, -1 when none (or a label).
    int HitTest(const QPoint& pos) const;
    QRect ItemRect(int index) const;
    // Lays the items out again after the collection changed.
    void Relayout();

signals:
    void itemClicked(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    CGalleryItems* m_pItems;
    std::vector<QRect> m_rects;
    int m_nHover = -1;
    int m_nChecked = -1;
};
