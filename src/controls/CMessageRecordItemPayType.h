#pragma once
// Payment kind: a rider's payment plan (table flag 0) or an order's payment
// kind (flag non-zero). Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemPayType : public CMessageRecordItemCode {
public:
    CMessageRecordItemPayType(int code, int tableFlag);
    const char* GetClassName() const override { return "CMessageRecordItemPayType"; }
    void SetValue(int code, int tableFlag);
    static QString CaptionOf(int code, int tableFlag);
};
