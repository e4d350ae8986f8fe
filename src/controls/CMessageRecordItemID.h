#pragma once
// Id cell, sorted numerically; two numbers travel with it for the row's owner.
#include "platform/CReportRecordItemNumber.h"

class CMessageRecordItemID : public CReportRecordItemNumber {
public:
    CMessageRecordItemID(int id, double first, double second);
    const char* GetClassName() const override { return "CMessageRecordItemID"; }
    int GetID() const { return m_nID; }
    void DoPropExchange(CReportPropExchange* pPX) override;
    double GetFirst() const { return m_dFirst; }
    double GetSecond() const { return m_dSecond; }

private:
    int m_nID;
    double m_dFirst;
    double m_dSecond;
};
