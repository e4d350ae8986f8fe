#pragma once
// Text cell with a short form as its tooltip; groups by the bare text.
#include "platform/CReportRecordItemText.h"

class CMessageRecordItemStart : public CReportRecordItemText {
public:
    CMessageRecordItemStart(QString shortText, QString shownText, QString thirdText);
    const char* GetClassName() const override { return "CMessageRecordItemStart"; }
    QString GetGroupCaption(const CReportColumn* pColumn) const override;
    void SetText(QString shortText, QString shownText, QString thirdText);
    void DoPropExchange(CReportPropExchange* pPX) override;

private:
    QString m_strShown;
};
