/*
 * A record owns its items and child records through unique_ptr and gives out raw pointers to them.
 * Adding either one also sets its link back to this record, and lookups outside the range give
 * null.
 */
#include "platform/CReportRecord.h"

#include "platform/CReportRecordItem.h"

#include <algorithm>

CReportRecord::CReportRecord() = default;
CReportRecord::~CReportRecord() = default;

void CReportRecord::ReserveItems(int count)
{
    m_items.reserve(size_t(count));
}

// When full, capacity goes 0, 4, 8, 12, 18: at least four more slots, then half as many again.
CReportRecordItem* CReportRecord::AddItem(CReportRecordItem* pItem)
{
    if (!pItem)
        return nullptr;
    pItem->SetRecord(this);
    // Grows by half rather than doubling: a grid has many records, each
    // filled once.
    if (m_items.size() == m_items.capacity())
        m_items.reserve(m_items.size() + std::max<size_t>(4, m_items.size() / 2));
    m_items.emplace_back(pItem);
    return pItem;
}

void CReportRecord::SetItem(int index, CReportRecordItem* pItem)
{
    if (index < 0)
        return;
    // Setting index 5 on a record with two items makes six slots; 2 to 4 stay null, so GetItem can
    // return null inside the range.
    if (index >= int(m_items.size()))
        m_items.resize(size_t(index) + 1);
    if (pItem)
        pItem->SetRecord(this);
    m_items[size_t(index)].reset(pItem);
}

CReportRecordItem* CReportRecord::GetItem(int index) const
{
    if (index < 0 || index >= int(m_items.size()))
        return nullptr;
    return m_items[size_t(index)].get();
}

int CReportRecord::IndexOf(const CReportRecordItem* pItem) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == pItem)
            return int(i);
    return -1;
}

CReportRecord* CReportRecord::AddChild(CReportRecord* pChild)
{
    if (!pChild)
        return nullptr;
    pChild->m_pParent = this;
    // Taken before the append, so the first child gets 0.
    pChild->m_nIndex = int(m_children.size());
    m_children.emplace_back(pChild);
    return pChild;
}

CReportRecord* CReportRecord::GetChild(int index) const
{
    if (index < 0 || index >= int(m_children.size()))
        return nullptr;
    return m_children[size_t(index)].get();
}

void CReportRecord::GetItemMetrics(CReportDrawArgs*, CReportItemMetrics*)
{
}
