#pragma once
// Riders: finding them, their duty and state (server/functions/rider).
#include "services/CService.h"

class CRiderService : public CService {
public:
    using CService::CService;
};
