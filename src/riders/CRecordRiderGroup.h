#pragma once
// One rider group of the group editor: its id and name.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordRiderGroup : public CRecordStriped {
public:
    CRecordRiderGroup(int groupID, const QString& name);

    int GroupID() const;
    QString GroupName() const;
    void SetGroupName(const QString& name);
};
