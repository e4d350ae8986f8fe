#pragma once
// Archived orders (server/functions/past).
#include "services/CService.h"

class CPastOrderService : public CService {
public:
    using CService::CService;
};
