#include "controls/CMessageRecordItemID.h"

CMessageRecordItemID::CMessageRecordItemID(int id, double first, double second)
    : CReportRecordItemNumber(id, QStringLiteral("%0.f")), m_nID(id), m_dFirst(first), m_dSecond(second)
{
}
