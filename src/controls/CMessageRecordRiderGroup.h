#pragma once
// Rider-group cell: the group's name when the id is set ("-" when unknown).
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordRiderGroup : public CMessageRecordItemCode {
public:
    explicit CMessageRecordRiderGroup(int groupId);
    const char* GetClassName() const override { return "CMessageRecordRiderGroup"; }
    void SetValue(int groupId);
};
