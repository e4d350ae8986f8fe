#pragma once
// A row of the call lists: one received or logged telephone call. The key
// (the caller's record, 0 for none) stays with the row; the texts are shown.
#include "platform/CReportRecord.h"

#include <QString>

// 날짜, CTI, 내선, 전화번호, 고객명, 부서명, 담당명, 거래처.
class CRecordReportCTI : public CReportRecord {
public:
    CRecordReportCTI();
    CRecordReportCTI(const QString& time, const QString& customer, const QString& phone, const QString& line,
                     const QString& client, const QString& dept, const QString& person, int key,
                     const QString& extension);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nKey = 0;
    int m_nCustomerID = 0; // the stored call's customer, 0 for none
};
