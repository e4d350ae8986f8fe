/*
 * Fills a pick-list row with four cells in column order and also keeps key, number and name as
 * fields, so they can be read without going through the cells.
 */
#include "riders/CRecordSemiRiderInfo.h"

#include "controls/CMessageRecordItemCompany.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordSemiRiderInfo::CRecordSemiRiderInfo(int riderKey, int company, const QString& name, int riderNo,
                                           const QString& phone)
    : m_nRiderKey(riderKey), m_nRiderNo(riderNo), m_strName(name)
{
    AddItem(new CMessageRecordItemCompany(company, 0));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemNumber(riderNo));
    AddItem(new CReportRecordItemText(phone));
}
