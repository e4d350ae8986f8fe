#pragma once
// Frame of the coded cells: a code and the caption worked out from it. The
// grid shows the caption; the code orders and groups the rows.
#include "platform/CReportRecordItem.h"

class CMessageRecordItemCode : public CReportRecordItem {
public:
    const char* GetClassName() const override { return "CMessageRecordItemCode"; }
    QString GetCaption(const CReportColumn* pColumn) const override;
    int GetCode() const { return m_nCode; }
    void DoPropExchange(CReportPropExchange* pPX) override;

    // The shared texts of the yes/no and state cells.
    static const QString& TextYes(); // "Y"
    static const QString& TextDash(); // "-"

protected:
    void SetCode(int code, const QString& caption);
    // Group priority := code, then sort priority := group priority.
    void ApplyPriorityRule();
    int CodePriority() const override;

    int m_nCode = 0;
    QString m_strCodeCaption;
};
