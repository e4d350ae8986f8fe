#pragma once
// Company name from the document's company map, with its phone numbers as
// the tooltip. Company id 0 is the totals row. No priorities: a company
// column is ordered by name text.
#include "platform/CReportRecordItem.h"

class CMessageRecordItemCompany : public CReportRecordItem {
public:
    CMessageRecordItemCompany(int companyId, int showParent);
    const char* GetClassName() const override { return "CMessageRecordItemCompany"; }
    void SetCompany(int companyId) { m_nCompanyID = companyId; }
    int GetCompany() const { return m_nCompanyID; }
    // Looks the company up each time; also sets the tooltip.
    QString GetCaption(const CReportColumn* pColumn) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;

private:
    int m_nCompanyID = 0;
    int m_nShowParent = 0; // kept; it does not change what the cell shows
};
