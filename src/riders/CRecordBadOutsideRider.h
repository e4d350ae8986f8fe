#pragma once
// One bad outside rider of a company: company, name, phone, memo, time and
// operator of the registration.
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordBadOutsideRider : public CRecordStriped {
public:
    CRecordBadOutsideRider(int id, const QString& company, const QString& name, const QString& phone,
                           const QString& memo, const QString& registeredBy, const QDateTime& registered);

    int m_nID = 0;
};
