#pragma once
// The office: companies, operators, members, reference tables (server/functions/company, operator, member, reference).
#include "services/CService.h"

class COfficeService : public CService {
public:
    using CService::CService;
};
