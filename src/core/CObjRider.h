#pragma once
// The cached short record of a rider: identity, phones, position, vehicle,
// counters and the rider's current short orders (not owned).
#include "platform/CObject.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CObjSmplOrder;

class CObjRider : public CObject {
public:
    CObjRider() = default;
    // Every value field, m_dtDayBefore included; the order list starts empty.
    CObjRider(const CObjRider& other);
    ~CObjRider() override;

    // Every value field but m_dtDayBefore (m_nOrderCount included); the list stays.
    void CopyFrom(const CObjRider& other);
    // As CopyFrom, and m_nOrderCount stays too.
    void CopyValues(const CObjRider& other);

    // Marks of rider lists and tooltips: "I" when both kind flags are 0,
    // "G" when the rider has a position; MarkedName() is "I", "G", name.
    QString GetMarkI() const;
    QString GetMarkG() const;
    QString MarkedName() const;

    int m_nRiderID = 0;
    int m_nCompanyID = 0;
    int m_nRiderNo = 0;
    int m_nState = 0;
    QString m_strName;
    QString m_strPhone;
    QString m_strPdaPhone;
    int m_bConnected = 0;
    int m_nCount1 = 0;
    int m_nCount2 = 0;
    int m_nOrderCount = 0;
    QDateTime m_dtTime1;
    QString m_strDong;
    QString m_strOrderText;
    QString m_strRegPlace;
    int m_nPosX = 0;
    int m_nPosY = 0;
    int m_nCarType = 0;
    int m_nCol14 = 0;
    int m_nCenterCode = 0;
    int m_nKindCount = 0;
    int m_nUnkindCount = 0;
    int m_nOnDuty = 0;
    int m_nOrderState = 0;
    QDateTime m_dtOrderTime;
    QDateTime m_dtTime2;
    QDateTime m_dtTime3;
    QDateTime m_dtDayBefore;
    int m_bKindFlag = 1;
    int m_bKindFlag2 = 1;
    QList<CObjSmplOrder*> m_listOrder;

private:
    CObjRider& operator=(const CObjRider&) = default;
};
