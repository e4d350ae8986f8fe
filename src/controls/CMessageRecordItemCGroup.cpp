/*
 * Stores a group number with its caption, 3 giving "3그룹", without applying the priority rule.
 */
#include "controls/CMessageRecordItemCGroup.h"

CMessageRecordItemCGroup::CMessageRecordItemCGroup(int groupNo)
{
    SetValue(groupNo);
}

void CMessageRecordItemCGroup::SetValue(int groupNo)
{
    SetCode(groupNo, groupNo == 0 ? QStringLiteral("미지정") : QStringLiteral("%1그룹").arg(groupNo));
}
