#pragma once
// A whole number beyond the 32-bit range (sums and products of 32-bit
// figures) with thousands separators, ordered by its value.
#include "platform/CReportRecordItemNumber.h"

class CMessageRecordItemCNumber64 : public CReportRecordItemNumber {
public:
    explicit CMessageRecordItemCNumber64(qint64 value);
    const char* GetClassName() const override { return "CMessageRecordItemCNumber64"; }
    QString GetCaption(const CReportColumn* pColumn) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;
    qint64 GetNumber() const { return m_nValue; }

private:
    qint64 m_nValue = 0; // exact; the base's double orders the rows
};
