#pragma once
// Fares: the fare lookup and the fare tables (server/functions/fare).
#include "services/CService.h"

class CFareService : public CService {
public:
    using CService::CService;
};
