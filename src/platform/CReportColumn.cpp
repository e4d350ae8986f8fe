/*
 * Holds the settings of a grid column and, once a model has taken the column, tells it when
 * alignment or visibility changes.
 */
#include "platform/CReportColumn.h"

#include "platform/CReportModel.h"

CReportColumn::CReportColumn(int itemIndex, const QString& caption, int width, bool autoSize,
                             int iconIndex, bool sortable, bool visible)
    : m_strCaption(caption), m_nItemIndex(itemIndex), m_nWidth(width), m_nIconIndex(iconIndex),
      m_bAutoSize(autoSize), m_bSortable(sortable), m_bVisible(visible)
{
}

void CReportColumn::SetAlignment(int alignment)
{
    m_nAlignment = alignment;
    if (m_pModel)
        m_pModel->OnColumnChanged(this, false);
}

void CReportColumn::SetVisible(bool visible)
{
    // An unchanged value stops here, so setting the same state again sends the model no notice.
    if (m_bVisible == visible)
        return;
    m_bVisible = visible;
    if (m_pModel)
        m_pModel->OnColumnChanged(this, true);
}

int CReportColumn::GetIndex() const
{
    return m_pModel ? m_pModel->GetColumnPosition(this) : -1;
}
