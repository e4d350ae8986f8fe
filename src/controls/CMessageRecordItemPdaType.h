#pragma once
// Rider handset kind; unknown kinds show "기타". Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemPdaType : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemPdaType(int code);
    const char* GetClassName() const override { return "CMessageRecordItemPdaType"; }

    static QString CaptionOf(int code);
};
