#pragma once
// One call-centre operator with the operator's rights, read and written by
// the staff screens.
#include "core/CDbCall.h"
#include "platform/CObject.h"

#include <QDateTime>
#include <QString>

class CPloverApp;

class CObjUser : public CObject {
public:
    explicit CObjUser(bool bound = false);
    CObjUser(const CObjUser&) = default;
    CObjUser& operator=(const CObjUser&) = default;
    ~CObjUser() override = default;

    // A new operator: id, company, rights and flags 0, texts empty, dates now.
    void Clear();
    // Reads operator m_nUserID ("ca_UserInfo1 (%d)"); false on a failed call or no row.
    bool Load(CPloverApp& app);
    // Writes the operator ("ca_UserSave"); a new one takes the id the server
    // gives. False for a login id already in use (after a message) or a failed call.
    bool Save(CPloverApp& app);
    // The save call ("ca_UserSave") as operator `actorID` makes it: the
    // operator's id (a new one's), or kLoginTaken.
    CDbCall SaveCall(int actorID) const;
    // The same with the operator's level and its 퇴사 flag (m_bRetired), which
    // the call above leaves as they are (a new operator: level 1, working).
    CDbCall SaveCall(int actorID, int level) const;
    static constexpr int kLoginTaken = -1;

    bool m_bBound = false;
    int m_nUserID = 0;
    int m_nCompanyID = 0;
    QString m_strName;
    QString m_strLoginID;
    int m_bRightRiderAdmin = 0;
    int m_bRightCustomerAdmin = 0;
    int m_bRightSettlement = 0;
    int m_bRightOrderHistory = 0;
    int m_bRightSendSms = 0;
    int m_bRightShowCount = 0;
    int m_bRightShowAmount = 0;
    int m_bRightRiderInfo = 0;
    int m_bRightExcel = 0;
    int m_bRightRiderCharge = 0;
    int m_bRightRiderCount = 0;
    int m_bRightEditPastOrder = 0;
    QString m_strMobile;
    QString m_strTel;
    QString m_strResidentNo;
    QString m_strAddress;
    QDateTime m_dtJoin;
    QString m_strBank;
    QString m_strAccountNo;
    QString m_strMemo;
    int m_bCol14 = 0;
    int m_bRetired = 0;
    QDateTime m_dtRetire;
};
