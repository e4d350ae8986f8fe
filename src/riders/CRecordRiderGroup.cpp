/*
 * Keeps a rider group's id and name only in its two cells and reads them back through unchecked
 * casts, so the accessors depend on the order of the AddItem calls.
 */
#include "riders/CRecordRiderGroup.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordRiderGroup::CRecordRiderGroup(int groupID, const QString& name)
{
    AddItem(new CMessageRecordItemCNumber(groupID));
    AddItem(new CReportRecordItemText(name));
}

int CRecordRiderGroup::GroupID() const
{
    return static_cast<const CMessageRecordItemCNumber*>(GetItem(0))->GetNumber();
}

QString CRecordRiderGroup::GroupName() const
{
    return static_cast<const CReportRecordItemText*>(GetItem(1))->GetValue();
}

void CRecordRiderGroup::SetGroupName(const QString& name)
{
    static_cast<CReportRecordItemText*>(GetItem(1))->SetValue(name);
}
