/*
 * Builds a rider row from four cells, added in column order, and draws it with the standard row
 * colours; the rider id stays a field only, because no cell shows it.
 */
#include "riders/CRecordRiderLoad.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

CRecordRiderLoad::CRecordRiderLoad(int riderID, int companyCode, const QString& name, int riderNo,
                                   const QString& pda)
    : m_nRiderID(riderID)
{
    AddItem(new CMessageRecordItemCompany(companyCode, 0));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CMessageRecordItemCNumber(riderNo));
    AddItem(new CReportRecordItemText(pda));
}

void CRecordRiderLoad::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
