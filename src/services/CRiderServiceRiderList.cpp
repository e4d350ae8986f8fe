// The rider list of the riders section.
#include "services/CRiderService.h"

#include "core/CObjRiderDetail.h"
#include "core/DateHelpers.h"
#include "core/ObjectLoader.h"

namespace {
// Text widths of the list's columns, in characters of wide text.
constexpr int kText = 80 * 2;
// The loose constants are the sizes handed to BindText below: 160 for ordinary columns, 2048 for
// the first address and 8192 for the two memos.
constexpr int kAddress = 1024 * 2;
constexpr int kMemo = 4096 * 2;

// Holds the thirteen columns that cannot go straight into the rider: five timestamps that need
// converting and eight rate units that need masking. BindRiderList hands out the addresses of
// these members, so the object must stay in place until the last row is fetched.
struct tagRiderListBinding {
    SQL_TIMESTAMP_STRUCT join{}, leave{}, insuranceJoin{}, insuranceEnd{}, insurancePaid{};
    // The rate units arrive as 32-bit integers of which the low byte counts.
    int ownCash = 0, otherCash = 0, ownTruckCash = 0, otherTruckCash = 0;
    int ownCredit = 0, otherCredit = 0, ownTruckCredit = 0, otherTruckCredit = 0;
};

// Binds the 69 result columns of the rider search. No position is passed, so the order of the
// calls is the column order: adding, dropping or moving one shifts everything after it. The
// trailing numbers give the positions and must be kept in step.
void BindRiderList(CDbStmt& st, CObjRiderDetail& d, tagRiderListBinding& b)
{
    // This wrapper returns nothing, so it can't be chained as the statement's own binds are. The
    // comma operator used between its calls runs them left to right, which keeps the column order.
    auto bit = [&st](int* f) { BindBitLow(st, f); };
    st.BindInt(&d.m_nRiderID).BindText(&d.m_strName, kText).BindShort(&d.m_nRiderNo);        // 1-3
    st.BindText(&d.m_strPdaPhone, kText).BindText(&d.m_strMobile, kText).BindText(&d.m_strTel, kText);
    st.BindInt(&d.m_nBalance);                                                                // 7
    bit(&d.m_bServer), bit(&d.m_bDayFee), bit(&d.m_bLimit);                                   // 8-10
    st.BindText(&d.m_strStartPlace, kText).BindText(&d.m_strPost, kText).BindText(&d.m_strAddress1, kAddress);
    st.BindText(&d.m_strAddress2, kText).BindText(&d.m_strResidentNo, kText);                 // 14-15
    // Timestamps go to the binding object, because the rider's own date fields have another type.
    // TakeRiderList converts them after each fetch.
    st.BindTimestamp(&b.join).BindTimestamp(&b.leave);                                        // 16-17
    st.BindText(&d.m_strLicenseNo, kText).BindText(&d.m_strPolicyNo, kText).BindText(&d.m_strMemo, kMemo);
    bit(&d.m_bRetired), bit(&d.m_bPrepaid), bit(&d.m_bSmsBaecha);                             // 21-23
    st.BindText(&d.m_strVirtualAccount, kText);                                               // 24
    bit(&d.m_bInsurance);                                                                     // 25
    st.BindShort(&d.m_nInsuranceKind).BindText(&d.m_strInsuranceMemo, kMemo);                 // 26-27
    st.BindTimestamp(&b.insuranceJoin).BindTimestamp(&b.insuranceEnd);                        // 28-29
    st.BindInt(&d.m_nCompanyID).BindInt(&d.m_nPrevBalance);                                   // 30-31
    st.BindTimestamp(&b.insurancePaid).BindInt(&d.m_nInsurancePaidAmount);                    // 32-33
    st.BindInt(&d.m_nRiderGroupID).BindInt(&d.m_nPayKind).BindInt(&d.m_nCarType);             // 34-36
    st.BindInt(&d.m_nExtraDeduct).BindInt(&d.m_nViewRange);                                   // 37-38
    // From here to column 54 each rate is followed by its unit. The rate goes directly into the
    // rider, the unit into the binding object, where its low byte is evaluated later.
    st.BindInt(&d.m_nOwnCashRate).BindInt(&b.ownCash);                                        // 39-40
    st.BindInt(&d.m_nOtherCashRate).BindInt(&b.otherCash);                                    // 41-42
    st.BindInt(&d.m_nOwnTruckCashRate).BindInt(&b.ownTruckCash);                              // 43-44
    st.BindInt(&d.m_nOtherTruckCashRate).BindInt(&b.otherTruckCash);                          // 45-46
    st.BindInt(&d.m_nOwnCreditRate).BindInt(&b.ownCredit);                                    // 47-48
    st.BindInt(&d.m_nOtherCreditRate).BindInt(&b.otherCredit);                                // 49-50
    st.BindInt(&d.m_nOwnTruckCreditRate).BindInt(&b.ownTruckCredit);                          // 51-52
    st.BindInt(&d.m_nOtherTruckCreditRate).BindInt(&b.otherTruckCredit);                      // 53-54
    bit(&d.m_bPdaBlock), bit(&d.m_bShareBlock);                                               // 55-56
    st.BindInt(&d.m_nOwnSubwayCashRate).BindInt(&d.m_nOtherSubwayCashRate);                   // 57-58
    // The subway units are bound as bools directly into the rider, so unlike the eight units above
    // they have no member in the binding object and no line in TakeRiderList.
    st.BindBool(&d.m_bOwnSubwayCashWon).BindBool(&d.m_bOtherSubwayCashWon);                   // 59-60
    st.BindInt(&d.m_nOwnSubwayCreditRate).BindInt(&d.m_nOtherSubwayCreditRate);               // 61-62
    st.BindBool(&d.m_bOwnSubwayCreditWon).BindBool(&d.m_bOtherSubwayCreditWon);               // 63-64
    st.BindText(&d.m_strCarNo, kText);                                                        // 65
    // The work state goes through the same low-bit binder as the flags, not through BindInt.
    bit(&d.m_nWorkState);                                                                     // 66
    st.BindInt(&d.m_nDayDeduct).BindInt(&d.m_nCarTon).BindInt(&d.m_nCarBody);                 // 67-69
}

// Completes the rider after a fetch. It handles just the values parked in the binding object,
// since the other columns have already been written into the rider by the fetch itself.
void TakeRiderList(CObjRiderDetail& d, const tagRiderListBinding& b)
{
    d.m_dtJoin = ToOleDateTime(b.join);
    d.m_dtRetire = ToOleDateTime(b.leave);
    d.m_dtInsuranceJoin = ToOleDateTime(b.insuranceJoin);
    d.m_dtInsuranceEnd = ToOleDateTime(b.insuranceEnd);
    d.m_dtInsurancePaid = ToOleDateTime(b.insurancePaid);
    // The mask ignores the upper three bytes: 257 (0x101) gives 1 and counts as true, while 256
    // (0x100) gives 0 and counts as false although the integer is not zero.
    auto low = [](int v) { return (v & 0xFF) != 0; };
    d.m_bOwnCashWon = low(b.ownCash);
    d.m_bOtherCashWon = low(b.otherCash);
    d.m_bOwnTruckCashWon = low(b.ownTruckCash);
    d.m_bOtherTruckCashWon = low(b.otherTruckCash);
    d.m_bOwnCreditWon = low(b.ownCredit);
    d.m_bOtherCreditWon = low(b.otherCredit);
    d.m_bOwnTruckCreditWon = low(b.ownTruckCredit);
    d.m_bOtherTruckCreditWon = low(b.otherTruckCredit);
}
} // namespace

// Hands the matching riders to onRow one at a time and returns how many were read; no match is a
// success with 0. The same object is passed each time and overwritten by the next fetch, so a
// callback that wants to keep a rider must copy it.
CResult<int> CRiderService::SearchRiders(int company, int searchType,
                                         const std::function<void(const CObjRiderDetail&)>& onRow)
{
    // The rider and its binding object are declared outside the lambdas because the statement
    // keeps writing to their addresses for the whole loop.
    CObjRiderDetail row(true);
    tagRiderListBinding binding;
    return m_db.FetchEach(
        CDbCall("ca_RiderSearchType9 (%d,%d,%d)", company, searchType, m_app.m_nCompanyCode), OnFailure::Show,
        [&](CDbStmt& st) { BindRiderList(st, row, binding); },
        [&] {
            // The conversion has to come before the callback, otherwise onRow would see the dates
            // and units of the previous row beside the new row's other fields.
            TakeRiderList(row, binding);
            if (onRow)
                onRow(row);
        });
}
