#pragma once
// Orders shared with and handed over to other offices (server/functions/share).
#include "services/CService.h"

class CSharingService : public CService {
public:
    using CService::CService;
};
