#pragma once
// Return-trip mark: 1 shows "왕복", a one-way trip nothing. Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemMoveType : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemMoveType(int code);
    const char* GetClassName() const override { return "CMessageRecordItemMoveType"; }

    static QString CaptionOf(int code);
};
