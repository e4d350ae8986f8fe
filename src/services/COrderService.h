#pragma once
// Orders: taking, editing and reading one order (server/functions/orders, entry).
#include "services/CService.h"

class COrderService : public CService {
public:
    using CService::CService;
};
