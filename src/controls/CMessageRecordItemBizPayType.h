#pragma once
// Business-client payment kind. Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemBizPayType : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemBizPayType(int code);
    const char* GetClassName() const override { return "CMessageRecordItemBizPayType"; }
    int GetValue() const { return m_nCode; }

    static QString CaptionOf(int code);
};
