/*
 * Looks the group's name up once per SetValue and stores it, so a later rename shows only after
 * another SetValue.
 */
#include "controls/CMessageRecordRiderGroup.h"

#include "controls/CCellSources.h"

CMessageRecordRiderGroup::CMessageRecordRiderGroup(int groupId)
{
    SetValue(groupId);
}

void CMessageRecordRiderGroup::SetValue(int groupId)
{
    QString name;
    if (!CCellSources::Current().FindRiderGroupName(groupId, &name))
        name = TextDash();
    SetCode(groupId, name);
    ApplyPriorityRule();
}
