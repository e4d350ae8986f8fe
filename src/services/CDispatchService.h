#pragma once
// Dispatch: giving an order to a rider, taking it back, completing (server/functions/dispatch).
#include "services/CService.h"

class CDispatchService : public CService {
public:
    using CService::CService;
};
