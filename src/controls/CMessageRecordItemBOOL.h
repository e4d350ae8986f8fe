#pragma once
// Yes/no cell: "Y"/"-", or an icon from an icon base (then the caption is
// empty and the column shows the icon alone).
#include "controls/CMessageRecordItemCode.h"

class CMessageRecordItemBOOL : public CMessageRecordItemCode {
public:
    CMessageRecordItemBOOL(int value, int iconBase, int mode);
    const char* GetClassName() const override { return "CMessageRecordItemBOOL"; }
    QString GetCaption(const CReportColumn* pColumn) const override;
    void SetValue(int value, int iconBase, int mode);
    void DoPropExchange(CReportPropExchange* pPX) override;
    int GetValue() const { return m_nCode; }
    int GetIconBase() const { return m_nIconBase; }

private:
    int m_nIconBase = -1;
};
