#pragma once
// List of vehicle kinds from flag bits ("오토/트럭"); the flags are the code.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemViewRangeType : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemViewRangeType(int flags);
    const char* GetClassName() const override { return "CMessageRecordItemViewRangeType"; }
    void SetValue(int flags);
    static QString CaptionOf(int flags);
};
