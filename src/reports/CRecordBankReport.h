#pragma once
// One movement of a company's charge money, or (date not valid) the total
// row of deposits and withdrawals. Also the rows of the branch company
// ledger.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordBankReport : public CReportRecord {
public:
    CRecordBankReport(const QDateTime& when, int kind, const QString& description, qint64 deposit,
                      qint64 withdrawal, int balance, int orderCompany, int receiveCompany, int riderID,
                      const QString& origin, const QString& dest, int orderDay, const QString& text1,
                      const QString& text2, const QString& text3);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int GetKind() const { return m_nKind; }
    bool IsTotal() const { return m_bTotal; }
    // "%d년 %d월 %d일" of a yyyymmdd day; empty for no day (0).
    static QString DayText(int day);

private:
    int m_nKind = 0;
    bool m_bTotal = false;
    QString m_strTexts[3];
};
