#pragma once
// Vehicle kind, with tonnage and body for trucks. No priorities: a vehicle
// column is ordered by caption text.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemCarType : public CMessageRecordItemCode {
public:
    CMessageRecordItemCarType(int kind, int tonIndex, int bodyIndex, int detailFlag);
    const char* GetClassName() const override { return "CMessageRecordItemCarType"; }
    void SetValue(int kind, int tonIndex, int bodyIndex, int detailFlag);
    static QString CaptionOf(int kind, int tonIndex, int bodyIndex, int detailFlag);

private:
    static QString TruckCaption(int tonIndex, int bodyIndex, bool detail);
};
