#pragma once
// Business-client coupon kind. Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemBizCouponType : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemBizCouponType(int code);
    const char* GetClassName() const override { return "CMessageRecordItemBizCouponType"; }
    int GetValue() const { return m_nCode; }

    static QString CaptionOf(int code);
};
