#pragma once
// One block of the blocked-rider list: time, blocking company, rider, reason.
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordRiderStopList : public CRecordStriped {
public:
    CRecordRiderStopList(const QDateTime& blocked, int blockID, int company, int riderKey, const QString& reason);

    int m_nBlockID = 0;
};
