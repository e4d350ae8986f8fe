/*
 * Holds a rider's master data as plain public members, together with the means to fill them from a
 * database row. Callers set m_nRiderID and call Load, which uses BindRow and TakeRowTimes on a
 * copy and assigns it back on success. Members without a column keep their values through that.
 */
#pragma once
// The full master record of one rider ("ca_RiderObj5").
#include "platform/CObject.h"

#include <QDateTime>
#include <QString>
#include <sql.h>

class CDbStmt;
class CPloverApp;

class CObjRiderDetail : public CObject {
public:
    // Sets the four join and end dates to the current time and m_dtInsurancePaid to day 0; the
    // flag is only stored in m_bBound.
    explicit CObjRiderDetail(bool bound = false);
    CObjRiderDetail(const CObjRiderDetail&) = default;
    // Load depends on this memberwise copy to take over a finished row in one step.
    CObjRiderDetail& operator=(const CObjRiderDetail&) = default;
    ~CObjRiderDetail() override = default;

    // Reads rider m_nRiderID; false on a failed call or no row, the fields as they were.
    bool Load(CPloverApp& app);

    // The four timestamps of a bound row.
    struct RowTimes {
        // Zeroed at the start; the struct must outlive the fetch that writes into it.
        SQL_TIMESTAMP_STRUCT join{}, retire{}, insuranceJoin{}, insuranceEnd{};
    };
    // Binds the 93 columns of "ca_RiderObj5" into this object.
    void BindRow(CDbStmt& st, RowTimes& times);
    // Call only after a successful fetch into the same struct.
    void TakeRowTimes(const RowTimes& times);

    int m_bBound = 0;
    int m_nRiderID = 0;
    int m_nCompanyID = 0;
    QString m_strName;
    int m_nRiderNo = 0;
    QString m_strPdaPhone;
    QString m_strMobile;
    QString m_strTel;
    int m_nBalance = 0;
    // Not a column of the row, so Load does not change it.
    int m_nPrevBalance = 0;
    // The int flags from the row are bound through BindBitLow and the bool ones through BindBool;
    // changing a flag's type means changing its bind call too.
    int m_bServer = 0;
    int m_bDayFee = 0;
    int m_bLimit = 0;
    QString m_strStartPlace;
    QString m_strPost;
    QString m_strAddress1;
    QString m_strAddress2;
    QString m_strResidentNo;
    QDateTime m_dtJoin;
    QDateTime m_dtRetire;
    QString m_strLicenseNo;
    QString m_strPolicyNo;
    QString m_strMemo;
    QString m_strCarNo;
    int m_bRetired = 0;
    int m_bPrepaid = 0;
    int m_bSmsBaecha = 0;
    QString m_strVirtualAccount;
    int m_bInsurance = 0;
    int m_bPdaBlock = 0;
    int m_bShareBlock = 0;
    int m_bRefuseCancelSms = 0;
    int m_nInsuranceKind = 0;
    int m_nInsuranceSide = 0;
    QString m_strInsuranceMemo;
    QDateTime m_dtInsuranceJoin;
    QDateTime m_dtInsuranceEnd;
    // Neither this date nor the amount below is read by BindRow.
    QDateTime m_dtInsurancePaid;
    int m_nInsurancePaidAmount = 0;
    int m_nPayKind = 0;
    int m_nCarType = 0;
    int m_nCarTon = 0;
    int m_nCarBody = 0;
    int m_nRiderGroupID = 0;
    int m_nPayAmount = 0;
    int m_nExtraDeduct = 0;
    int m_nDayDeduct = 0;
    int m_nBaseCharge = 0;
    int m_nOwnCashRate = 0;
    int m_nOwnTransferCashRate = 0;
    int m_nOwnTransferCreditRate = 0;
    int m_nOtherCashRate = 0;
    int m_nOwnTruckCashRate = 0;
    int m_nOtherTruckCashRate = 0;
    int m_nOwnSubwayCashRate = 0;
    int m_nOtherSubwayCashRate = 0;
    int m_nOwnCreditRate = 0;
    int m_nOtherCreditRate = 0;
    int m_nOwnTruckCreditRate = 0;
    int m_nOtherTruckCreditRate = 0;
    int m_nOwnSubwayCreditRate = 0;
    int m_nOtherSubwayCreditRate = 0;
    int m_nWithdrawDay = 0;
    int m_nBaechaGroupID = 0;
    // Each of the fourteen rates from m_nOwnCashRate to m_nOtherSubwayCreditRate has a flag of the
    // matching name here: m_nOwnTruckCashRate (column 43) goes with m_bOwnTruckCashWon (column
    // 45). Declaration order is not column order.
    bool m_bOwnCashWon = false;
    bool m_bOwnTransferCashWon = false;
    bool m_bOwnTransferCreditWon = false;
    bool m_bOtherCashWon = false;
    bool m_bOwnTruckCashWon = false;
    bool m_bOtherTruckCashWon = false;
    bool m_bOwnSubwayCashWon = false;
    bool m_bOtherSubwayCashWon = false;
    bool m_bOwnCreditWon = false;
    bool m_bOtherCreditWon = false;
    bool m_bOwnTruckCreditWon = false;
    bool m_bOtherTruckCreditWon = false;
    bool m_bOwnSubwayCreditWon = false;
    bool m_bOtherSubwayCreditWon = false;
    bool m_bCardRegistered = false;
    bool m_bOwnCallsOnly = false;
    bool m_bOwnOrderBlock = false;
    bool m_bInstantWithdraw = false;
    int m_nRiderGrade = 0;
    bool m_bSaveCustomerPos = false;
    // Both sign checks are on until a row says otherwise (columns 89 and 90).
    bool m_bStartSignCheck = true;
    bool m_bDestSignCheck = true;
    bool m_bFeePerOrder = false;
    int m_nOwnDelayMinutes = 0;
    int m_nOwnDelayCount = 0;
    int m_nShareDelayMinutes = 0;
    int m_nShareDelayCount = 0;
    int m_nViewRange = 0;
    QString m_strAccountNo;
    QString m_strAccountHolder;
    int m_nBankCode = 0;
    // Also outside the bound columns and kept through Load.
    int m_nListFlag = 0;
    int m_nOwnOrderLimit = 0;
    int m_nShareOrderLimit = 0;
    int m_nWorkState = 0; // duty state of the rider list: 0 off, 1 on duty
};
