#pragma once
// The office: companies, operators, members, reference tables, its phone
// lines (server/functions/company, operator, member, reference, telephony).
#include "core/CObjUser.h"
#include "services/CService.h"

#include <QString>
#include <array>
#include <vector>

// A center of the office's group (ca_SearchCenter).
struct tagCenterRow {
    int nCenterID = 0;
    QString strName;
    QString strRepresentative;
    QString strTel;
    QString strFax;
};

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

    // The company's charge balance; 0 when it cannot be read (logged).
    CResult<int> ChargeBalance(int company);
    CResult<std::vector<tagCenterRow>> FindCenters(int company, int companyNo);

    // The operator's own password change: 1 done; the refusals, each with
    // its text; a failed call with kCallFailed and its own text. The texts
    // go without the blanks around them.
    static constexpr int kPasswordChanged = 1;
    static constexpr int kPasswordUnfit = -2;
    static constexpr int kPasswordLocked = -3;
    CResult<int> ChangePassword(int userID, const QString& oldPwd, const QString& newPwd);
    // A manager sets another operator's password; the text is for 1 only.
    CResult<int> InitPassword(int userID, const QString& newPwd, int byUserID);

    // An incoming call written to the call list: the record's id (0 when it
    // could not be written). A call the phone service logged gets its taker.
    CResult<int> SaveIncomingCall(int company, const QString& userName, const QString& caller, const QString& time,
                                  const QString& line, const QString& agent);
    CResult<int> SetIncomingCallTaker(int company, const QString& userName, const QString& caller,
                                      const QString& line, const QString& agent);

    // --- cancel reasons (COfficeServiceCancel.cpp) ---
    // A reason's longest text: the client and the server keep 39 characters.
    static constexpr int kCancelReasonLength = 39;
    static CDbCall SaveCancelReasonsCall(int company, const std::array<QString, 9>& reasons);
    // Stores the company's nine reasons ("ca_SaveCancel"): a failure carries
    // the operator's words (a text too long, or the call failed, logged); the
    // stored texts are then as they were.
    CResult<> SaveCancelReasons(int company, const std::array<QString, 9>& reasons);
    // --- end of cancel reasons ---
};
