#pragma once
// Integer with thousands separators, ordered and grouped by its value.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemCNumber : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemCNumber(int value);
    const char* GetClassName() const override { return "CMessageRecordItemCNumber"; }
    void DoPropExchange(CReportPropExchange* pPX) override;
    void SetValue(int value);
    int GetNumber() const { return m_nCode; }
};
