#pragma once
// Phone cell; the tooltip names the virtual number; groups by the phone text.
#include "platform/CReportRecordItemText.h"

class CMessageRecordItemTel : public CReportRecordItemText {
public:
    CMessageRecordItemTel(QString phone, QString virtualNumber);
    const char* GetClassName() const override { return "CMessageRecordItemTel"; }
    QString GetGroupCaption(const CReportColumn* pColumn) const override;
    void SetText(QString phone, QString virtualNumber);
    void DoPropExchange(CReportPropExchange* pPX) override;
    const QString& GetVirtualNumber() const { return m_strVirtual; }

private:
    QString m_strPhone;
    QString m_strVirtual;
};
