#pragma once
// One movement of a branch's charge money, or (kind -1) the total row with
// the branch's balance line as its description.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordReportBranch : public CReportRecord {
public:
    CRecordReportBranch(const QDateTime& when, int kind, const QString& description, qint64 income,
                        qint64 expense, int balance, const QString& remark, int orderDay,
                        const QString& orderCompany, const QString& receiveCompany, const QString& rider);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // The name of a branch movement kind; "-" for an unknown one.
    static QString KindName(int kind);
    // "[ 지사 ] 현재 보유금액 [ 12,000원 ]"
    static QString BalanceLine(const QString& branch, int balance);
};
