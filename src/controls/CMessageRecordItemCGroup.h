#pragma once
// Customer group: 0 "미지정", n "n그룹". No priorities: ordered by caption text.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemCGroup : public CMessageRecordItemCode {
public:
    explicit CMessageRecordItemCGroup(int groupNo);
    const char* GetClassName() const override { return "CMessageRecordItemCGroup"; }
    void SetValue(int groupNo);
};
