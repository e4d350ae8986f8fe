#pragma once
// A district that belongs to the chosen base district: the same row as a
// base district, in the grid of its members.
#include "controls/CRecordDongData.h"

class CRecordDongData2 : public CRecordDongData {
public:
    using CRecordDongData::CRecordDongData;
};
