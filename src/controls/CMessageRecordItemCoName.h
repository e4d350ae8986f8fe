#pragma once
// Name cell with an icon; the tooltip repeats the name; groups by the name.
#include "platform/CReportRecordItemText.h"

class CMessageRecordItemCoName : public CReportRecordItemText {
public:
    CMessageRecordItemCoName(QString name, int iconIndex);
    const char* GetClassName() const override { return "CMessageRecordItemCoName"; }
    QString GetGroupCaption(const CReportColumn* pColumn) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;

private:
    QString m_strName;
};
