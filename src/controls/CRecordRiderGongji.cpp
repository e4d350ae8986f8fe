/*
 * Builds tickable rider rows from a rider object or from loose values. The constructors that add
 * cells put the tick in cell 0, and SetChecked depends on that position. Tick through SetChecked,
 * since writing m_bChecked directly leaves the cell unchanged.
 */
#include "controls/CRecordRiderGongji.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "core/CObjRider.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {
// Only the value 1 counts as connected; any other, such as 2, shows "-".
QString ConnectedText(int connected)
{
    return connected == 1 ? QStringLiteral("접속") : QStringLiteral("-");
}
} // namespace

CRecordRiderGongji::CRecordRiderGongji(const CObjRider* rider)
{
    // A null rider leaves a row with no cells, key 0 and an empty phone.
    if (!rider)
        return;
    AddItem(new CMessageRecordItemBOOL(0, 0, 2));
    m_nRiderKey = rider->m_nRiderID;
    m_strPhone = rider->m_strPdaPhone;
    AddItem(new CReportRecordItemNumber(rider->m_nRiderNo));
    AddItem(new CReportRecordItemText(rider->m_strName));
    AddItem(new CReportRecordItemText(ConnectedText(rider->m_bConnected)));
}

CRecordRiderGongji::CRecordRiderGongji(int riderKey, const QString& name, int riderNo, int connected,
                                       const QString& company)
    : m_nRiderKey(riderKey)
{
    AddItem(new CMessageRecordItemBOOL(0, 0, 2));
    AddItem(new CReportRecordItemText(company));
    AddItem(new CReportRecordItemNumber(riderNo));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(ConnectedText(connected)));
}

CRecordRiderGongji::CRecordRiderGongji(int riderKey, const QString& name, int riderNo, int callFee)
    : m_nRiderKey(riderKey)
{
    AddItem(new CMessageRecordItemBOOL(0, 0, 2));
    AddItem(new CReportRecordItemNumber(riderNo));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(FormatMoney(callFee)));
}


void CRecordRiderGongji::SetChecked(bool checked)
{
    m_bChecked = checked;
    // The cast gives null when cell 0 is not a tick cell; then only the flag changes.
    if (auto* tick = dynamic_cast<CMessageRecordItemBOOL*>(GetItem(0)))
        tick->SetValue(checked ? 1 : 0, 0, 2);
}
