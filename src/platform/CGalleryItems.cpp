/*
 * Owns the gallery items and hands out plain pointers, which stay valid while the collection lives
 * because items are only appended.
 */
#include "platform/CGalleryItems.h"

#include "platform/CGalleryItem.h"

CGalleryItems::CGalleryItems() = default;
CGalleryItems::~CGalleryItems() = default;

CGalleryItem* CGalleryItems::AddItem(std::unique_ptr<CGalleryItem> item)
{
    if (!item)
        return nullptr;
    // A default QSize is -1x-1 and so invalid; such an item gets the collection's size, 17x17
    // unless SetItemSize changed it.
    if (!item->GetSize().isValid())
        item->SetSize(m_itemSize);
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

CGalleryItem* CGalleryItems::AddLabel(const QString& caption)
{
    auto item = std::make_unique<CGalleryItem>(0, caption);
    item->SetLabel(true);
    // Width 0 is enough, since the gallery stretches labels to its own width.
    item->SetSize(QSize(0, 20));
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

CGalleryItem* CGalleryItems::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[size_t(index)].get() : nullptr;
}

CGalleryItem* CGalleryItems::FindItem(int id) const
{
    for (const auto& item : m_items)
        if (!item->IsLabel() && item->GetID() == id)
            return item.get();
    return nullptr;
}
