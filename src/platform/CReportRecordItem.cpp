#include "platform/CReportRecordItem.h"

#include "platform/CReportColumn.h"
#include "platform/CReportPropExchange.h"
#include "platform/CReportSortKey.h"

CReportRecordItem::CReportRecordItem() = default;
CReportRecordItem::~CReportRecordItem() = default;

QString CReportRecordItem::GetCaption(const CReportColumn*) const
{
    return m_strCaption;
}

QString CReportRecordItem::GetGroupCaption(const CReportColumn* pColumn) const
{
    if (!pColumn)
        return GetCaption(pColumn);
    return pColumn->GetCaption() + QStringLiteral(": ") + GetCaption(pColumn);
}

int CReportRecordItem::GetGroupCaptionID(const CReportColumn*) const
{
    return -1;
}

int CReportRecordItem::CompareGroupCaption(const CReportColumn* pColumn, const CReportRecordItem* pItem) const
{
    if (!pItem)
        return 1;
    if (GetGroupPriority() != -1 && pItem->GetGroupPriority() != -1)
        return CompareInt(GetGroupPriority(), pItem->GetGroupPriority());
    const int id = GetGroupCaptionID(pColumn);
    const int otherId = pItem->GetGroupCaptionID(pColumn);
    if (id != -1 || otherId != -1) {
        if (id == -1)
            return 1; // classless items follow the classes
        if (otherId == -1)
            return -1;
        return CompareInt(id, otherId);
    }
    return CompareText(GetGroupCaption(pColumn), pItem->GetGroupCaption(pColumn));
}

int CReportRecordItem::Compare(const CReportColumn* pColumn, const CReportRecordItem* pItem) const
{
    if (!pItem)
        return 1;
    if (GetSortPriority() != -1 && pItem->GetSortPriority() != -1)
        return CompareInt(GetSortPriority(), pItem->GetSortPriority());
    return CompareText(GetCaption(pColumn), pItem->GetCaption(pColumn));
}

bool CReportRecordItem::GetSortKey(const CReportColumn* pColumn, CReportSortKey* pKey) const
{
    pKey->kind = CReportSortKey::Priority;
    pKey->nPriority = GetSortPriority();
    pKey->strText = GetCaption(pColumn);
    return true;
}

void CReportRecordItem::OnDrawCaption(CReportDrawArgs*, CReportItemMetrics*)
{
}

void CReportRecordItem::DoPropExchange(CReportPropExchange* pPX)
{
    pPX->Exchange(m_strCaption);
    pPX->Exchange(m_strFormatString);
    pPX->Exchange(m_strTooltip);
    pPX->Exchange(m_clrBackground);
    pPX->Exchange(m_clrText);
    pPX->Exchange(m_nIconIndex);
    pPX->Exchange(m_nSortPriority);
    pPX->Exchange(m_nGroupPriority);
    pPX->Exchange(m_bBold);
    pPX->Exchange(m_bHasCheckbox);
    pPX->Exchange(m_bChecked);
}

int CReportRecordItem::CompareText(const QString& a, const QString& b)
{
    return CReportSortKey::CompareText(a, b);
}
