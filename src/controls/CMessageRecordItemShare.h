#pragma once
// Sharing scope of an order; "플사" for an order of a partner. The sharing
// code orders and groups; no icon.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemShare : public CMessageRecordItemCode {
public:
    CMessageRecordItemShare(int shareCode, int partnerFlag);
    const char* GetClassName() const override { return "CMessageRecordItemShare"; }
    // The partner flag kept by the cell stays the one given at construction.
    void SetValue(int shareCode, int partnerFlag);
    QString GetCaption(const CReportColumn* pColumn) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;

    static QString ShareCaption(int shareCode, int partnerFlag);

private:
    int m_nPartnerFlag = 0;
};
