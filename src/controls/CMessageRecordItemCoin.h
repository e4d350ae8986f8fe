#pragma once
// Rider deposit ledger kind. Ordered and grouped by code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemCoin : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemCoin(int code);
    const char* GetClassName() const override { return "CMessageRecordItemCoin"; }

    static QString CaptionOf(int code);
};
