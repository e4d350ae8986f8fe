/*
 * Shows a date-time by its format, blanks a missing date, and files the value under an age class
 * for grouping. The class is measured against the clock at each call, so a row can change group
 * while its value stays the same.
 */
#include "controls/CMessageRecordItemDate.h"

#include "core/DateHelpers.h"

CMessageRecordItemDate::CMessageRecordItemDate(const QDateTime& value, const QString& format)
    : CReportRecordItemDateTime(value, format)
{
}

QString CMessageRecordItemDate::GetCaption(const CReportColumn* pColumn) const
{
    // A caption without a date field (the total row's "합  계") stands as it is.
    if (IsNoDate(GetValue()) && GetFormatString().contains(QLatin1Char('%')))
        return QString();
    return CReportRecordItemDateTime::GetCaption(pColumn);
}

void CMessageRecordItemDate::SetValue(const QDateTime& value, const QString& format)
{
    CReportRecordItemDateTime::SetValue(value);
    SetFormatString(format);
}

int CMessageRecordItemDate::GetGroupCaptionID(const CReportColumn*) const
{
    return GetAgeClass(QDateTime::currentDateTime());
}

int CMessageRecordItemDate::GetAgeClass(const QDateTime& now) const
{
    const QDate d = GetValue().date();
    const QDate today = now.date();
    // The first test that holds decides. Against 2024-05-10 12:00, 2023-12-31 gives 2000,
    // 2024-04-30 gives 2001, 2024-05-09 gives 2002, and the same day at 09:00 gives 2003.
    if (d.year() < today.year())
        return 2000;
    if (d.month() < today.month())
        return 2001;
    if (d.day() < today.day())
        return 2002;
    if (GetValue() <= now)
        return 2003;
    return -1;
}
