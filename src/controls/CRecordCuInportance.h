#pragma once
// A row of a customer's important places: seven texts shown, and what the
// panel's actions need kept (place id, the customer it is registered as,
// position and two further texts).
#include "platform/CReportRecord.h"

#include <QString>
#include <QStringList>

// 거래처명, 담당자, 부서, 전화1, 전화2, 동 이름, 약도.
class CRecordCuInportance : public CReportRecord {
public:
    static constexpr int kCells = 7;

    CRecordCuInportance();
    // `cells` are the seven texts in cell order (missing ones are empty).
    CRecordCuInportance(int placeID, const QStringList& cells, int posX, int posY, const QString& text1,
                        const QString& text2, int customerID);

    bool IsRegistered() const { return m_nCustomerID != 0; }

    int m_nPlaceID = 0;
    int m_nCustomerID = 0; // 0: not registered as a customer
    int m_nPosX = 0;
    int m_nPosY = 0;
    QString m_strText1;
    QString m_strText2;
};
