/*
 * Prepares the order window's form state for another order by building a default state, copying
 * the surviving fields into it and assigning the whole back, so a member not copied here falls
 * back to its default.
 */
#include "orders/entry/COrderFormState.h"

void COrderFormState::ResetValues(int shareKind, bool quickMode)
{
    // kept: m_nInvoiceState, m_nFareType (set by the caller), m_bDispatchFlag,
    // m_strCustAddr1/2, page flags
    COrderFormState fresh;
    // The copies must stand before the final assignment, which overwrites the old values.
    fresh.m_nInvoiceState = m_nInvoiceState;
    fresh.m_nFareType = m_nFareType;
    fresh.m_bDispatchFlag = m_bDispatchFlag;
    fresh.m_bFromPastList = m_bFromPastList;
    fresh.m_bConsignmentShown = false;
    fresh.m_strCustAddr1 = m_strCustAddr1;
    fresh.m_strCustAddr2 = m_strCustAddr2;
    fresh.m_nMileage = m_nMileage;
    fresh.m_bDiscount = m_bDiscount;
    fresh.m_bSurcharge = m_bSurcharge;
    fresh.m_bAutoReleaseLimit = m_bAutoReleaseLimit;
    fresh.m_bAutoShare = m_bAutoShare;
    fresh.m_strCompanyName = m_strCompanyName;
    fresh.m_nShareKind = shareKind;
    fresh.m_bCommission = quickMode;
    fresh.m_bCredit = true;
    *this = fresh;
}
