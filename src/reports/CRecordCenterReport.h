#pragma once
// A company's call-centre figures for a period, or for one day. Company id
// 0 is a total (or a day's subtotal) row.
#include "platform/CReportRecord.h"

#include <QDateTime>

class CRecordCenterReport : public CReportRecord {
public:
    struct Figures {
        qint64 cashCount = 0;
        qint64 cashAmount = 0;
        qint64 creditCount = 0;
        qint64 creditAmount = 0;
        qint64 doneCount = 0;
        qint64 doneAmount = 0;
        int cashRate = 0;
        int creditRate = 0;
        qint64 cashFee = 0;
        qint64 creditFee = 0;
        qint64 cancelCount = 0;
    };
    static constexpr int kTotal = 0;

    CRecordCenterReport(int companyID, const Figures& f);
    CRecordCenterReport(const QDateTime& day, int companyID, const Figures& f);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int GetCompanyID() const { return m_nCompanyID; }

private:
    int m_nCompanyID = 0;
};
