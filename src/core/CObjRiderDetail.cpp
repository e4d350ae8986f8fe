/*
 * Reads one rider's master record into a working copy and replaces the object only when a row has
 * arrived. Load binds the copy and a RowTimes, runs the call, fetches once, converts the
 * timestamps and then assigns the copy back. BindRow must come before the fetch and TakeRowTimes
 * after it, since the fetch is what fills the bound variables.
 */
#include "core/CObjRiderDetail.h"

#include "core/DateHelpers.h"
#include "core/ObjectLoader.h"

CObjRiderDetail::CObjRiderDetail(bool bound) : m_bBound(bound ? 1 : 0)
{
    // One clock reading serves all four dates, so they start out equal.
    m_dtJoin = m_dtRetire = m_dtInsuranceJoin = m_dtInsuranceEnd = QDateTime::currentDateTime();
    // BindRow has no column for this date, so Load leaves it as it was.
    m_dtInsurancePaid = QDateTime(QDate(1899, 12, 30), QTime(0, 0)); // day 0
}

// The bind calls carry no column number: the order of the calls decides which column goes where.
// Inserting or dropping one shifts every later column, so the numbers at the line ends must be
// kept in step.
void CObjRiderDetail::BindRow(CDbStmt& st, RowTimes& t)
{
    // For flags declared as int; the bool members go through BindBool instead.
    auto bit = [&st](int* f) { BindBitLow(st, f); };
    st.BindInt(&m_nRiderID).BindText(&m_strName, 80).BindShort(&m_nRiderNo);          // 1-3
    st.BindText(&m_strPdaPhone, 80).BindText(&m_strMobile, 80).BindText(&m_strTel, 80); // 4-6
    st.BindInt(&m_nBalance);                                                           // 7
    // The comma operator runs these calls from left to right, which keeps columns 8, 9 and 10 in
    // order.
    bit(&m_bServer), bit(&m_bDayFee), bit(&m_bLimit);                                  // 8-10
    st.BindText(&m_strStartPlace, 80).BindText(&m_strPost, 80).BindText(&m_strAddress1, 1024);
    st.BindText(&m_strAddress2, 80).BindText(&m_strResidentNo, 80);                    // 11-15
    // Timestamps land in the caller's struct and reach the QDateTime members only through
    // TakeRowTimes.
    st.BindTimestamp(&t.join).BindTimestamp(&t.retire);                                // 16-17
    st.BindText(&m_strLicenseNo, 80).BindText(&m_strPolicyNo, 80).BindText(&m_strMemo, 4096); // 18-20
    bit(&m_bRetired), bit(&m_bPrepaid), bit(&m_bSmsBaecha);                            // 21-23
    st.BindText(&m_strVirtualAccount, 80);                                             // 24
    bit(&m_bInsurance);                                                                // 25
    st.BindShort(&m_nInsuranceKind).BindText(&m_strInsuranceMemo, 4096);               // 26-27
    st.BindTimestamp(&t.insuranceJoin).BindTimestamp(&t.insuranceEnd);                 // 28-29
    // Eleven int columns in list order: m_nCompanyID is 30 and m_nOtherCashRate is 40.
    for (int* f : {&m_nCompanyID, &m_nCarType, &m_nRiderGroupID, &m_nPayKind, &m_nWithdrawDay, &m_nPayAmount,
                   &m_nExtraDeduct, &m_nDayDeduct, &m_nBaseCharge, &m_nOwnCashRate, &m_nOtherCashRate})
        st.BindInt(f);                                                                 // 30-40
    st.BindBool(&m_bOwnCashWon).BindBool(&m_bOtherCashWon);                            // 41-42
    st.BindInt(&m_nOwnTruckCashRate).BindInt(&m_nOtherTruckCashRate);                  // 43-44
    st.BindBool(&m_bOwnTruckCashWon).BindBool(&m_bOtherTruckCashWon);                  // 45-46
    st.BindInt(&m_nOwnDelayMinutes).BindInt(&m_nOwnDelayCount);                        // 47-48
    st.BindInt(&m_nShareDelayMinutes).BindInt(&m_nShareDelayCount);                    // 49-50
    st.BindInt(&m_nViewRange).BindText(&m_strAccountNo, 40).BindText(&m_strAccountHolder, 80); // 51-53
    st.BindInt(&m_nBankCode).BindInt(&m_nOwnCreditRate).BindInt(&m_nOtherCreditRate); // 54-56
    st.BindBool(&m_bOwnCreditWon).BindBool(&m_bOtherCreditWon);                        // 57-58
    st.BindInt(&m_nOwnTruckCreditRate).BindInt(&m_nOtherTruckCreditRate);              // 59-60
    st.BindBool(&m_bOwnTruckCreditWon).BindBool(&m_bOtherTruckCreditWon);              // 61-62
    st.BindInt(&m_nBaechaGroupID);                                                     // 63
    bit(&m_bPdaBlock), bit(&m_bRefuseCancelSms), bit(&m_bShareBlock);                  // 64-66
    st.BindInt(&m_nOwnTransferCashRate).BindBool(&m_bOwnTransferCashWon);              // 67-68
    st.BindInt(&m_nOwnTransferCreditRate).BindBool(&m_bOwnTransferCreditWon);          // 69-70
    st.BindInt(&m_nInsuranceSide);                                                     // 71
    st.BindInt(&m_nOwnSubwayCashRate).BindInt(&m_nOtherSubwayCashRate);                // 72-73
    st.BindBool(&m_bOwnSubwayCashWon).BindBool(&m_bOtherSubwayCashWon);                // 74-75
    st.BindInt(&m_nOwnSubwayCreditRate).BindInt(&m_nOtherSubwayCreditRate);            // 76-77
    st.BindBool(&m_bOwnSubwayCreditWon).BindBool(&m_bOtherSubwayCreditWon);            // 78-79
    st.BindText(&m_strCarNo, 80).BindBool(&m_bCardRegistered).BindBool(&m_bOwnCallsOnly); // 80-82
    st.BindInt(&m_nOwnOrderLimit).BindInt(&m_nShareOrderLimit);                        // 83-84
    st.BindBool(&m_bOwnOrderBlock).BindBool(&m_bInstantWithdraw).BindInt(&m_nRiderGrade); // 85-87
    st.BindBool(&m_bSaveCustomerPos).BindBool(&m_bStartSignCheck).BindBool(&m_bDestSignCheck); // 88-90
    st.BindInt(&m_nCarTon).BindInt(&m_nCarBody).BindBool(&m_bFeePerOrder);             // 91-93
}

void CObjRiderDetail::TakeRowTimes(const RowTimes& t)
{
    m_dtJoin = ToOleDateTime(t.join);
    m_dtRetire = ToOleDateTime(t.retire);
    m_dtInsuranceJoin = ToOleDateTime(t.insuranceJoin);
    m_dtInsuranceEnd = ToOleDateTime(t.insuranceEnd);
}

bool CObjRiderDetail::Load(CPloverApp& app)
{
    // Starting from a copy of this object keeps the members that have no column, such as
    // m_nPrevBalance and m_nWorkState, when the row is assigned back.
    CObjRiderDetail row(*this);
    RowTimes times;
    // Declared after row and times, so the statement is destroyed before the variables bound to
    // it.
    CDbStmt st(app);
    row.BindRow(st, times);
    const short rc = app.Exec(st, CDbCall("ca_RiderObj5 (%d)", m_nRiderID));
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        return false;
    // The result is kept so that the statement is closed whether or not a row came.
    const bool found = st.Fetch();
    st.Close();
    if (!found)
        return false;
    // Needs the fetched values; before the fetch the four structs are all zero.
    row.TakeRowTimes(times);
    *this = row;
    return true;
}
