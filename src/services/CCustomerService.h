#pragma once
// Customers and business clients (server/functions/customer, contacts).
#include "services/CService.h"

class CCustomerService : public CService {
public:
    using CService::CService;
};
