#pragma once
// Riders: finding them, their duty and state (server/functions/rider).
#include "services/CService.h"

class CRiderService : public CService {
public:
    using CService::CService;

    // rider status board
    // A rider's duty from the duty dialog (0 퇴근, 1 출근) with its place
    // text ("ca_SetRiderState"). Succeeds when the server answers 1; else the
    // message for the operator (a failed call is logged, not shown).
    CResult<> SetRiderState(int riderID, int state, const QString& place);
};
