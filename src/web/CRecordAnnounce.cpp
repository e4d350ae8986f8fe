/*
 * Builds a grid row with one cell, the address; the id and the show flag stay in the record's
 * fields and get no cell.
 */
#include "web/CRecordAnnounce.h"

#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

CRecordAnnounce::CRecordAnnounce(int announceID, int show, const QString& url)
    : m_nAnnounceID(announceID), m_bShow(show), m_strURL(url)
{
    AddItem(new CReportRecordItemText(url));
}

void CRecordAnnounce::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
