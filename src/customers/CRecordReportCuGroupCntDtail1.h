#pragma once
// One order of the credit-account settlement report, or (key 0) its totals
// row, whose eight summary texts ride in the places of the start place to
// the destination phone.
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordReportCuGroupCntDtail1 : public CRecordStriped {
public:
    CRecordReportCuGroupCntDtail1() = default;
    // The row number, then the result's columns 1, 2, 3, 4, 6, 7, 8, 9 to 16,
    // 17, 5, 18 to 21, 23, 24, 22, 25 to 31.
    CRecordReportCuGroupCntDtail1(int rowNo, int key, const QDateTime& when, const QString& customer,
                                  const QString& dept, int payKind, int amount, int charge, const QString& start,
                                  const QString& dest, const QString& riderName, const QString& remark,
                                  const QString& startManager, const QString& startPhone,
                                  const QString& destManager, const QString& destPhone, int carKind,
                                  const QString& manager, const QString& startCustomer, const QString& destCustomer,
                                  const QString& startDept, const QString& destDept, int unused23, int timeBand,
                                  int roundTrip, int riderNo, const QString& riderCompany, const QDateTime& received,
                                  int consignFee, const QString& riderPhone, const QString& carNo,
                                  const QString& bizName);
    // The 기타 text: "왕복" or "편도", "-", then the time band's name
    // (일반, 조조, 야간, 할증; empty for another code).
    static QString TripText(int roundTrip, int timeBand);
};
