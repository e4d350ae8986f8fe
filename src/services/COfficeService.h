#pragma once
// The office: companies, operators, members, reference tables (server/functions/company, operator, member, reference).
#include "core/CObjUser.h"
#include "services/CService.h"

class COfficeService : public CService {
public:
    using CService::CService;

    // --- operators ---
    // One operator of the head office ("ca_UserInfo1"); kNoRow with its
    // message for an unknown one.
    CResult<CObjUser> LoadOperator(int userID);
    // Adds (id 0) or changes the operator ("ca_UserSave") as the logged-in
    // operator: the operator's id, or a failure with its message (the login
    // id taken: CObjUser::kLoginTaken; a refusal or failed call: kCallFailed,
    // logged).
    CResult<int> SaveOperator(const CObjUser& user);
};
