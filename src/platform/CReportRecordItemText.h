/*
 * Stores one string and returns it unchanged as the caption; sorting and comparing are left to the
 * base class.
 */
#pragma once
// A cell that shows a text value.
#include "platform/CReportRecordItem.h"

class CReportRecordItemText : public CReportRecordItem {
public:
    explicit CReportRecordItemText(const QString& value = QString());
    const char* GetClassName() const override { return "CReportRecordItemText"; }

    QString GetCaption(const CReportColumn* pColumn) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;

    void SetValue(const QString& value)
    {
        m_strValue = value;
        // Squeezed only when there is spare room, because squeezing a shared string would make a
        // copy.
        if (m_strValue.capacity() > m_strValue.size())
            m_strValue.squeeze();
    }
    const QString& GetValue() const { return m_strValue; }

private:
    QString m_strValue;
};
