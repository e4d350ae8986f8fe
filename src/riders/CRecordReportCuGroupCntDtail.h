#pragma once
// One order of the per-rider order report, or (key 0) its totals row, whose
// eight texts ride in the origin to destination-phone values; the totals
// row's card count and sum follow them.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordReportCuGroupCntDtail : public CReportRecord {
public:
    CRecordReportCuGroupCntDtail() = default;
    CRecordReportCuGroupCntDtail(int key, const QDateTime& when, const QString& customer, const QString& group,
                                 int payKind, int amount, int charge, const QString& start, const QString& dest,
                                 const QString& riderName, const QString& remark, const QString& startCustomer,
                                 const QString& startPhone, const QString& destCustomer, const QString& destPhone,
                                 int carKind, int companyCode, qint64 fee, const QString& share,
                                 const QString& shareCompany, const QString& cardCount = QString(),
                                 const QString& cardSum = QString());
    // Orders of a company other than the logged-in one are light cyan.
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nCompanyCode = 0;
};
