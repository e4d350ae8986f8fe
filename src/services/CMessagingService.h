#pragma once
// SMS and notices (server/functions/sms, notice).
#include "services/CService.h"

class CMessagingService : public CService {
public:
    using CService::CService;
};
