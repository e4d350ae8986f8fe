#pragma once
// A number that refused SMS, with the check mark of the page: the check,
// the number and the time of the refusal.
#include "platform/CReportRecord.h"
#include "reports/CReportView.h"

#include <QDateTime>
#include <QString>

class CRecordSmsDenyList : public CReportRecord, public ICheckedRecord {
public:
    CRecordSmsDenyList(const QString& phone, const QDateTime& denied, int denyID);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // Stores the flag (any non-zero as 1) and shows it in the check cell.
    void SetChecked(int flag);
    bool IsChecked() const override { return m_bChecked != 0; }
    void SetChecked(bool checked) override { SetChecked(checked ? 1 : 0); }

    unsigned char m_bChecked = 0;
    int m_nDenyID = 0;
};
