#pragma once
// An entry of a customer's mileage: when ("%m월%d일 %H시%M분"), the amount,
// the running total, "오더" (earned by an order, kind 0) or "입금", the memo.
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordMileage : public CRecordStriped {
public:
    CRecordMileage() = default;
    CRecordMileage(const QDateTime& time, int amount, int total, int kind, const QString& memo);
};
