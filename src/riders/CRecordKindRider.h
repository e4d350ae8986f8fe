#pragma once
// A kind or unkind registration of a rider: blue when an own company made
// it, orange when another did, the cancelled ones a shade darker.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordKindRider : public CReportRecord {
public:
    CRecordKindRider() = default;
    CRecordKindRider(int regID, const QDateTime& registered, int riderID, int regCompany, const QString& regOperator,
                     const QString& reason, int state);

    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // The background of a registration, invalid for a state without one.
    static QColor Background(bool ownCompany, int state);
    static QString StateText(int state);

    int m_nRegID = 0;
    int m_nState = 0;
    int m_nRegCompany = 0;
    int m_nRiderID = 0;
    int m_bOwnCompany = 1;
};
