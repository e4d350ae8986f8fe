#pragma once
// The short form of an order that rider tracking keeps for each order a
// rider holds: ids, state, fares, the two places with phones and directions,
// positions and five times. The document's short-order map owns these; the
// riders' order lists only point at them.
#include "platform/CObject.h"

#include <QDateTime>
#include <QString>

class CObjOrder;

class CObjSmplOrder : public CObject {
public:
    CObjSmplOrder();
    // Ids, numbers, times and three texts (customer name, start and
    // destination place); phones and directions stay empty.
    CObjSmplOrder(const CObjSmplOrder& other);
    // The same fields taken from an order.
    explicit CObjSmplOrder(const CObjOrder& order);
    ~CObjSmplOrder() override;

    // Every field, all seven texts included.
    void SetFromOrder(const CObjOrder& order);
    void Copy(const CObjSmplOrder& other);

    int m_nOrderID = 0;
    int m_nState = 2;
    int m_nCustomerID = 0;
    int m_nRiderID = 0;
    int m_nCompanyID = 0;
    int m_nRef62 = 0;
    int m_nStartX = 0;
    int m_nStartY = 0;
    int m_nDestX = 0;
    int m_nDestY = 0;
    int m_nTotalFare = 0;
    int m_nCommissionAmount = 0;
    QString m_strCustomerName;
    QString m_strStartPhone;
    QString m_strStartPlace;
    QString m_strStartGuide;
    QString m_strDestPhone;
    QString m_strDestPlace;
    QString m_strDestGuide;
    QDateTime m_dtRegister;
    QDateTime m_dtRun;      // progress (진행)
    QDateTime m_dtBaecha;   // dispatch (배차)
    QDateTime m_dtComplete;
    QDateTime m_dtPickup;

private:
    CObjSmplOrder& operator=(const CObjSmplOrder&) = default;
    // Ids, numbers, times and the three texts of the short copies.
    template <class Source>
    void TakeShort(const Source& s);
};
