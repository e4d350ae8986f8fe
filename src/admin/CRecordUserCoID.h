#pragma once
// A row of the company-list dialog: the tick and the company's name.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordUserCoID : public CRecordStriped {
public:
    CRecordUserCoID(int companyID, quint8 checked, const QString& name);

    // Ticks or clears the row and its cell.
    void SetChecked(bool checked);
    bool IsTicked() const { return m_bChecked != 0; }
    int GetCompanyID() const { return m_nCompanyID; }

private:
    int m_nCompanyID = 0;
    quint8 m_bChecked = 0;
};
