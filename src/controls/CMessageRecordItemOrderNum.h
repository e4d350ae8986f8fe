#pragma once
// Order number cell: the shown number, sorted numerically, the order id as
// tooltip; groups follow the text order of their headings.
#include "platform/CReportRecordItemNumber.h"

class CMessageRecordItemOrderNum : public CReportRecordItemNumber {
public:
    CMessageRecordItemOrderNum(int shownNumber, int orderId);
    const char* GetClassName() const override { return "CMessageRecordItemOrderNum"; }
    int CompareGroupCaption(const CReportColumn* pColumn, const CReportRecordItem* pItem) const override;
    int GetShownNumber() const { return m_nShownNumber; }
    void DoPropExchange(CReportPropExchange* pPX) override;
    int GetOrderId() const { return m_nOrderId; }

private:
    int m_nShownNumber;
    int m_nOrderId;
};
