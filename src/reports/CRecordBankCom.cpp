/*
 * Fills three cells, company, formatted phone and balance, and shades alternate rows light grey.
 */
#include "reports/CRecordBankCom.h"

#include "controls/CMessageRecordItemCompany.h"
#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

// Only the company id is kept in the row itself; phone and balance go straight into their cells.
CRecordBankCom::CRecordBankCom(int companyID, const QString& tel, int balance) : m_nCompanyID(companyID)
{
    AddItem(new CMessageRecordItemCompany(companyID, 0));
    AddItem(new CReportRecordItemText(FormatPhone(tel)));
    AddItem(new CReportRecordItemNumber(balance));
}

void CRecordBankCom::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
