/*
 * Copies cached riders without sharing their order lists, and builds the marked names.
 */
#include "core/CObjRider.h"

CObjRider::CObjRider(const CObjRider& other) : CObject(other)
{
    operator=(other);
    // The assignment also copied the order pointers; the new rider must start without them.
    m_listOrder.clear();
}

CObjRider::~CObjRider()
{
    m_listOrder.clear(); // the orders belong to the document
}

void CObjRider::CopyFrom(const CObjRider& other)
{
    if (this == &other)
        return;
    // The assignment overwrites everything, so what must survive is set aside first and put back
    // afterwards.
    const QDateTime dayBefore = m_dtDayBefore;
    QList<CObjSmplOrder*> orders = std::move(m_listOrder);
    operator=(other);
    m_dtDayBefore = dayBefore;
    m_listOrder = std::move(orders);
}

void CObjRider::CopyValues(const CObjRider& other)
{
    const int orderCount = m_nOrderCount;
    CopyFrom(other);
    m_nOrderCount = orderCount;
}

QString CObjRider::GetMarkI() const
{
    return m_bKindFlag == 0 && m_bKindFlag2 == 0 ? QStringLiteral("I") : QString();
}

QString CObjRider::GetMarkG() const
{
    return m_nPosX > 0 ? QStringLiteral("G") : QString();
}

QString CObjRider::MarkedName() const
{
    return GetMarkI() + GetMarkG() + m_strName;
}
