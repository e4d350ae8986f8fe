#pragma once
// A recipient of a notice: "%d[%s]" of the rider's number and name, "읽음"
// or "-", and when the notice reached the rider ("%Y/%m/%d %H:%M").
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordRiderGongjiDetail : public CRecordStriped {
public:
    CRecordRiderGongjiDetail() = default;
    CRecordRiderGongjiDetail(int riderNo, const QString& name, int read, const QDateTime& received);
};
