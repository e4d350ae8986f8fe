#pragma once
// A row of the business-client search: name, contact person, phone and the
// payment kind; keeps the client's id for the pick.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordFindBizName : public CReportRecord {
public:
    CRecordFindBizName(int bizID, const QString& name, const QString& manager, const QString& tel, int payKind);
    int BizID() const { return m_nBizID; }
    // The text of the first cell.
    QString Name() const;

private:
    int m_nBizID;
};
