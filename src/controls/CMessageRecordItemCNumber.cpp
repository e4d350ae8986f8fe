#include "controls/CMessageRecordItemCNumber.h"

#include "core/TextHelpers.h"
#include "platform/CReportPropExchange.h"

CMessageRecordItemCNumber::CMessageRecordItemCNumber(int value)
{
    SetValue(value);
}

void CMessageRecordItemCNumber::SetValue(int value)
{
    SetCode(value, FormatMoney(value));
    ApplyPriorityRule();
}

void CMessageRecordItemCNumber::DoPropExchange(CReportPropExchange* pPX)
{
    // Exchanges nothing; storing works the caption and priorities out again.
    if (pPX->IsStoring())
        SetValue(m_nCode);
}
