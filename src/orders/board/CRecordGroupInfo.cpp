/*
 * Fills a row with three cells, left to right, and keeps the plain values beside them; the level
 * goes to the name cell and is not kept.
 */
#include "orders/board/CRecordGroupInfo.h"

#include "controls/CMessageRecordItemCoName.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordGroupInfo::CRecordGroupInfo(int companyID, int level, const QString& name, const QString& phone,
                                   int shareCode)
    : m_nID(companyID), m_nShareCode(shareCode), m_strName(name), m_strPhone(phone)
{
    AddItem(new CReportRecordItemNumber(shareCode));
    AddItem(new CMessageRecordItemCoName(name, level));
    AddItem(new CReportRecordItemText(phone));
}
