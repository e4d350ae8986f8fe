/*
 * Lays out one entry of the shared-order change log as nine cells: order, change time, company,
 * changer, receipt time, customer, start, destination and the text of the change. The values come
 * straight from the service row without a document lookup.
 */
#include "reports/CRecordReportShareLog.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

CRecordReportShareLog::CRecordReportShareLog(const COfficeService::tagShareLogRow& r)
{
    AddItem(new CMessageRecordItemCNumber(r.nOrderID));
    AddItem(new CMessageRecordItemDate(r.dtChanged, QStringLiteral("%m/%d %H:%M")));
    // This cell gets the company's ID rather than a name, so the row needs no document to be
    // built.
    AddItem(new CMessageRecordItemCompany(r.nCompanyID, 0));
    AddItem(new CReportRecordItemText(r.strChanger));
    AddItem(new CMessageRecordItemDate(r.dtReceipt, QStringLiteral("%m/%d %H:%M")));
    AddItem(new CReportRecordItemText(r.strCustomer));
    AddItem(new CReportRecordItemText(r.strStart));
    AddItem(new CReportRecordItemText(r.strDest));
    AddItem(new CReportRecordItemText(r.strText));
}

void CRecordReportShareLog::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
