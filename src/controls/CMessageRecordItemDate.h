#pragma once
// Date-time cell; grouping sorts dates into age classes against now:
// 2000 earlier year, 2001 earlier month, 2002 earlier day, 2003 earlier
// today, -1 later than now. No date (the zero date of a time not reached)
// shows as an empty cell.
#include "platform/CReportRecordItemDateTime.h"

class CMessageRecordItemDate : public CReportRecordItemDateTime {
public:
    CMessageRecordItemDate(const QDateTime& value, const QString& format);
    const char* GetClassName() const override { return "CMessageRecordItemDate"; }
    QString GetCaption(const CReportColumn* pColumn) const override;
    int GetGroupCaptionID(const CReportColumn* pColumn) const override;
    void SetValue(const QDateTime& value, const QString& format);
    // The age class against a given time.
    int GetAgeClass(const QDateTime& now) const;
};
