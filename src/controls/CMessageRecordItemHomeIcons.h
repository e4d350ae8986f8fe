#pragma once
// Flag columns of the order board: kind 38 an icon for a set value, kind 32
// the payment kind with "(수무)" for the flag. The value orders and groups.
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemHomeIcons : public CMessageRecordItemCode {
public:
    static constexpr int kKindPayment = 32;
    static constexpr int kKindIcon = 38;

    CMessageRecordItemHomeIcons(int kind, int value, int flag);
    const char* GetClassName() const override { return "CMessageRecordItemHomeIcons"; }
    void SetValue(int kind, int value, int flag);
    QString GetCaption(const CReportColumn* pColumn) const override;
    int GetKind() const { return m_nKind; }

    // Payment-kind caption; empty for codes without one.
    static QString PaymentCaption(int value);

private:
    int m_nKind = 0;
};
