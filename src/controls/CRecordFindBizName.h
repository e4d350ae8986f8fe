#pragma once
// A row of the business-client search: name, contact person, phone and the
// payment kind; keeps the client's id for the pick.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordFindBizName : public CRecordStriped {
public:
    CRecordFindBizName() = default;
    CRecordFindBizName(int bizID, const QString& name, const QString& manager, const QString& tel, int payKind);
    // The text of the first cell.
    QString Name() const;

    int m_nBizID = 0;
};
