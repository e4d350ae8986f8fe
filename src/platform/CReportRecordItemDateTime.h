#pragma once
// A cell that shows a date-time through a strftime-style format
// ("%Y/%m/%d %H:%M") and compares by date.
#include "platform/CReportRecordItem.h"

#include <QDateTime>

class CReportRecordItemDateTime : public CReportRecordItem {
public:
    explicit CReportRecordItemDateTime(const QDateTime& value = QDateTime(),
                                       const QString& format = QStringLiteral("%Y-%m-%d %H:%M:%S"));
    const char* GetClassName() const override { return "CReportRecordItemDateTime"; }

    QString GetCaption(const CReportColumn* pColumn) const override;
    int Compare(const CReportColumn* pColumn, const CReportRecordItem* pItem) const override;
    bool GetSortKey(const CReportColumn* pColumn, CReportSortKey* pKey) const override;
    int CompareGroupCaption(const CReportColumn* pColumn, const CReportRecordItem* pItem) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;
    void SetFormatString(const QString& format) override;

    void SetValue(const QDateTime& value);
    const QDateTime& GetValue() const { return m_dtValue; }

    // %Y %y %m %d %H %I %M %S %p %j %% are replaced; other text is kept.
    static QString FormatDateTime(const QDateTime& value, const QString& format);

private:
    QDateTime m_dtValue; // the caption is written when asked for: no copy per cell
};
