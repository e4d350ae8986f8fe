/*
 * Keeps a snapshot of seventeen order values: ids, fare, states, places, guides, phones and four
 * times. The template constructor copies them by value from an order type that has members of the
 * same names, so later changes to that order do not show here.
 */
#pragma once
// The part of one order that rider tracking and the dispatch windows need.
#include "platform/CObject.h"

#include <QDateTime>
#include <QString>

class CObjDetectRiderOrder : public CObject {
public:
    CObjDetectRiderOrder() = default;
    // Copies the members of the same names from an order object.
    template <class Order>
    explicit CObjDetectRiderOrder(const Order& o)
        : m_nOrderID(o.m_nOrderID), m_nRiderID(o.m_nRiderID), m_nTotalFare(o.m_nTotalFare),
          m_nState(o.m_nState), m_nStateDetail(o.m_nStateDetail), m_nCompanyID(o.m_nCompanyID),
          m_bOtherCompany(o.m_bOtherCompany), m_strStartPlace(o.m_strStartPlace),
          m_strDestPlace(o.m_strDestPlace), m_strStartGuide(o.m_strStartGuide),
          m_strDestGuide(o.m_strDestGuide), m_strStartPhone(o.m_strStartPhone),
          m_strDestPhone(o.m_strDestPhone), m_dtBaecha(o.m_dtBaecha), m_dtPickup(o.m_dtPickup),
          m_dtComplete(o.m_dtComplete), m_dtReceive(o.m_dtReceive)
    {
    }
    ~CObjDetectRiderOrder() override = default;

    // The constructor's initializer list runs in this declaration order; a new field needs an
    // entry in both.
    int m_nOrderID = 0;
    int m_nRiderID = 0;
    int m_nTotalFare = 0;
    int m_nState = 0;
    int m_nStateDetail = 0;
    int m_nCompanyID = 0;
    int m_bOtherCompany = 0;
    QString m_strStartPlace;
    QString m_strDestPlace;
    QString m_strStartGuide;
    QString m_strDestGuide;
    QString m_strStartPhone;
    QString m_strDestPhone;
    // After default construction the four times are null QDateTime values.
    QDateTime m_dtBaecha;
    QDateTime m_dtPickup;
    QDateTime m_dtComplete;
    QDateTime m_dtReceive;
};
