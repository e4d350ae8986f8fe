#pragma once
// Riders: finding them, their duty and state (server/functions/rider).
#include "services/CService.h"

#include <QString>

class CRiderService : public CService {
public:
    using CService::CService;

    // board
    // A number to send a rider a text (kind 0: the mobile, else the PDA
    // number), digits only; empty when the rider has none.
    CResult<QString> PhoneNumber(int riderID, int kind);
    // Whether the company may mark the rider kind (or unkind) again: refused
    // with the count and the message when it did within ten days.
    CResult<int> CheckKindMark(int riderID, bool kind);
};
