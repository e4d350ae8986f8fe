#pragma once
// A cell that shows a number through a printf format ("%0.f" unless another
// is given) and compares numerically.
#include "platform/CReportRecordItem.h"

class CReportRecordItemNumber : public CReportRecordItem {
public:
    explicit CReportRecordItemNumber(double value = 0.0, const QString& format = QStringLiteral("%0.f"));
    const char* GetClassName() const override { return "CReportRecordItemNumber"; }

    QString GetCaption(const CReportColumn* pColumn) const override;
    int Compare(const CReportColumn* pColumn, const CReportRecordItem* pItem) const override;
    bool GetSortKey(const CReportColumn* pColumn, CReportSortKey* pKey) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;
    void SetFormatString(const QString& format) override;

    void SetValue(double value);
    double GetValue() const { return m_dValue; }

    // The number written with one floating-point conversion of `format`;
    // formats with any other conversion fall back to "%0.f".
    static QString FormatNumber(double value, const QString& format);

private:
    double m_dValue = 0.0; // the caption is written when asked for: no copy per cell
};
