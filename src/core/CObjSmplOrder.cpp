/*
 * Fills short orders from full orders or from each other. Both copying constructors and
 * SetFromOrder go through TakeShort, so they agree on the common fields; Copy uses the full
 * assignment and takes all texts.
 */
#include "core/CObjSmplOrder.h"

#include "core/CObjOrder.h"

CObjSmplOrder::CObjSmplOrder()
    : m_dtRegister(COrderFields::ZeroDateTime()), m_dtRun(COrderFields::ZeroDateTime()),
      m_dtBaecha(COrderFields::ZeroDateTime()), m_dtComplete(COrderFields::ZeroDateTime()), m_dtPickup(COrderFields::ZeroDateTime())
{
}

CObjSmplOrder::CObjSmplOrder(const CObjSmplOrder& other) : CObject(other) { TakeShort(other); }

CObjSmplOrder::CObjSmplOrder(const CObjOrder& order) { TakeShort(order); }

CObjSmplOrder::~CObjSmplOrder() = default;

// Works for both source types because their members have the same names. It does not touch the
// phones and guides, so a field added here reaches the constructors and SetFromOrder alike.
template <class Source>
void CObjSmplOrder::TakeShort(const Source& s)
{
    m_nOrderID = s.m_nOrderID;
    m_nState = s.m_nState;
    m_nCustomerID = s.m_nCustomerID;
    m_nRiderID = s.m_nRiderID;
    m_nCompanyID = s.m_nCompanyID;
    m_nRef62 = s.m_nRef62;
    m_nStartX = s.m_nStartX;
    m_nStartY = s.m_nStartY;
    m_nDestX = s.m_nDestX;
    m_nDestY = s.m_nDestY;
    m_nTotalFare = s.m_nTotalFare;
    m_nCommissionAmount = s.m_nCommissionAmount;
    m_strCustomerName = s.m_strCustomerName;
    m_strStartPlace = s.m_strStartPlace;
    m_strDestPlace = s.m_strDestPlace;
    m_dtRegister = s.m_dtRegister;
    m_dtRun = s.m_dtRun;
    m_dtBaecha = s.m_dtBaecha;
    m_dtComplete = s.m_dtComplete;
    m_dtPickup = s.m_dtPickup;
}

void CObjSmplOrder::SetFromOrder(const CObjOrder& order)
{
    TakeShort(order);
    // These four texts are the ones TakeShort leaves out.
    m_strStartPhone = order.m_strStartPhone;
    m_strStartGuide = order.m_strStartGuide;
    m_strDestPhone = order.m_strDestPhone;
    m_strDestGuide = order.m_strDestGuide;
}

void CObjSmplOrder::Copy(const CObjSmplOrder& other)
{
    if (this != &other)
        operator=(other);
}
