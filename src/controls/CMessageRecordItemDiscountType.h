#pragma once
// Business-client discount kind. Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemDiscountType : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemDiscountType(int code);
    const char* GetClassName() const override { return "CMessageRecordItemDiscountType"; }
    int GetValue() const { return m_nCode; }

    static QString CaptionOf(int code);
};
