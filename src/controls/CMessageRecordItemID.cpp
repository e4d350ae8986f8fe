/*
 * Carries an id and two doubles beside the number the base shows. The exchange runs base, id,
 * first, second, and storing and loading depend on that same order.
 */
#include "controls/CMessageRecordItemID.h"

#include "platform/CReportPropExchange.h"

CMessageRecordItemID::CMessageRecordItemID(int id, double first, double second)
    : CReportRecordItemNumber(id, QStringLiteral("%0.f")), m_nID(id), m_dFirst(first), m_dSecond(second)
{
}

void CMessageRecordItemID::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItemNumber::DoPropExchange(pPX);
    pPX->Exchange(m_nID);
    pPX->Exchange(m_dFirst);
    pPX->Exchange(m_dSecond);
}
