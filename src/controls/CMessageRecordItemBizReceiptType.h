#pragma once
// Business-client receipt kind. Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemBizReceiptType : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemBizReceiptType(int code);
    const char* GetClassName() const override { return "CMessageRecordItemBizReceiptType"; }
    int GetValue() const { return m_nCode; }

    static QString CaptionOf(int code);
};
