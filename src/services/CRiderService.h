#pragma once
// Riders: finding them, their duty and state (server/functions/rider).
#include "services/CService.h"

#include <QString>

class CRiderService : public CService {
public:
    using CService::CService;

    // order window (CRiderServiceEntry.cpp)
    // "ca_FindRiderInfo": the rider's company, name and number (the last
    // row when several came); kNoRow without one.
    struct tagRiderInfo {
        QString strCompany, strName;
        int nNumber = 0;
    };
    CResult<tagRiderInfo> FindRiderInfo(int riderId);
};
