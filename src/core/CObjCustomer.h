#pragma once
// One customer row as the customer searches return it.
#include "platform/CObject.h"

#include <QDateTime>
#include <QString>
#include <sql.h>

class CDbStmt;

class CObjCustomer : public CObject {
public:
    explicit CObjCustomer(bool bound = false);
    // Copies every field; the copy is not in bound-row mode.
    CObjCustomer(const CObjCustomer& other);
    CObjCustomer& operator=(const CObjCustomer& other);
    ~CObjCustomer() override = default;

    // Timestamps of a bound row, turned into the two use dates per row.
    struct RowTimes {
        SQL_TIMESTAMP_STRUCT firstUse{};
        SQL_TIMESTAMP_STRUCT lastUse{};
    };
    // Binds the 44 columns of the autocomplete search ("ca_CustomerSelect6",
    // "ca_CustomerSelect7") into this object; column 18 is not read.
    void BindSearchRow(CDbStmt& st, RowTimes& times);
    // After each fetch: the date parts of the two timestamps.
    void TakeRowTimes(const RowTimes& times);

    bool m_bBound = false;
    int m_nCustomerID = 0;
    int m_nDoneCount = 0;
    int m_nCol10 = 0;
    int m_nMileage = 0;
    int m_nCol17 = 0;
    int m_nCol19 = 0;
    int m_nSectionValue = 0;
    int m_nCol24 = 0;
    int m_nCol39 = 0;
    short m_nCorporate = 0;
    bool m_bCol12 = false;
    bool m_bNoBaechaHappyCall = false;
    bool m_bNoDoneHappyCall = false;
    bool m_bCol20 = false;
    int m_nPosX = 0;
    int m_nPosY = 0;
    int m_nPayKind = 0;
    int m_nPlaceNo1 = 0;
    int m_nPlaceNo2 = 0;
    int m_nCol36 = 0;
    int m_nCol35 = 0;
    int m_nCol34 = 0;
    int m_nCol40 = -1;       // the customer's vehicle kind (column 40); -1: none
    int m_nCol41 = 0;
    int m_nPriceType = -1;   // -1: the customer has no fare type
    QDateTime m_dtFirstUse;
    QDateTime m_dtLastUse;
    QDateTime m_dtTime3;
    QString m_strBizName;
    QString m_strName;
    QString m_strCol4;
    QString m_strManagerTel;
    QString m_strTel;
    QString m_strCol43;
    QString m_strCol44;
    QString m_strBaseDong;
    QString m_strCol6;
    QString m_strAddress;
    QString m_strOrderMemo;
    QString m_strCol16;
    QString m_strSectionText;
    QString m_strCol21;
    QString m_strMemo;
    QString m_strDept;
    QString m_strManager;
    QString m_strCol30;
    QString m_strTel2;
    QString m_strWebID;
    QString m_strWebPW;
    QString m_strSalesman;
    QString m_strMobile; // the customer page's searches
};
