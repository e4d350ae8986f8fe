#pragma once
// The item collection that one or more galleries show.
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class CGalleryItem;

class CGalleryItems {
public:
    CGalleryItems();
    ~CGalleryItems();
    CGalleryItems(const CGalleryItems&) = delete;
    CGalleryItems& operator=(const CGalleryItems&) = delete;

    // Size given to items added without one.
    void SetItemSize(QSize size) { m_itemSize = size; }
    QSize GetItemSize() const { return m_itemSize; }

    // Appends an item; it keeps its identifier and gets no image.
    CGalleryItem* AddItem(std::unique_ptr<CGalleryItem> item);
    // Appends a caption row.
    CGalleryItem* AddLabel(const QString& caption);

    int GetItemCount() const { return int(m_items.size()); }
    CGalleryItem* GetItem(int index) const;
    CGalleryItem* FindItem(int id) const; // the first non-label item with that id

private:
    QSize m_itemSize{17, 17};
    std::vector<std::unique_ptr<CGalleryItem>> m_items;
};
