#pragma once
// A rider to tick as the recipient of a notice or of a bulk change: the tick
// (icon 0 unticked, 1 ticked) and the rider's texts, which depend on where
// the row comes from; keeps the rider's key, the tick and, from a rider
// object, the terminal phone for SMS notices.
#include "controls/CRecordStriped.h"

#include <QString>

class CObjRider;

class CRecordRiderGongji : public CRecordStriped {
public:
    CRecordRiderGongji() = default;
    // Number, name, "접속" or "-".
    explicit CRecordRiderGongji(const CObjRider* rider);
    // A result row: company, number, name, "접속" or "-".
    CRecordRiderGongji(int riderKey, const QString& name, int riderNo, int connected, const QString& company);
    // A rider with the call fee: number, name, fee with thousands separators.
    CRecordRiderGongji(int riderKey, const QString& name, int riderNo, int callFee);

    // Sets the tick and rebuilds its cell.
    void SetChecked(bool checked);

    int m_nRiderKey = 0;
    bool m_bChecked = false;
    QString m_strPhone;
};
