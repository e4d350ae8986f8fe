#pragma once
// One save of a rider's record: operator, when ("%Y/%m/%d %H:%M"), rider
// name, rider number, "신규등록" (edit flag 0) or "수정", what changed.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordRiderLog : public CReportRecord {
public:
    CRecordRiderLog(const QString& op, const QDateTime& saved, const QString& riderName, int riderNo, int editFlag,
                    const QString& content);
};
