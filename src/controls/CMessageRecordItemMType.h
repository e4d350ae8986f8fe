#pragma once
// Notice audience. Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemMType : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemMType(int code);
    const char* GetClassName() const override { return "CMessageRecordItemMType"; }
    void SetValue(int code);

    static QString CaptionOf(int code);
};
