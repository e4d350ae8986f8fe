#pragma once
// Card payment result of an order; neither orders nor splits rows (code 0).
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemCreditResult : public CMessageRecordItemCode {
public:
    CMessageRecordItemCreditResult(int payKind, int result);
    const char* GetClassName() const override { return "CMessageRecordItemCreditResult"; }
    void SetValue(int payKind, int result);
    static QString CaptionOf(int payKind, int result);
};
