#pragma once
// SMS and notices (server/functions/sms, notice).
#include "services/CService.h"

#include <QStringList>

class CMessagingService : public CService {
public:
    using CService::CService;

    // board
    // The addresses of the company's announcement pages, in display order.
    CResult<QStringList> AnnouncePages();
};
