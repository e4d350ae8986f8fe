#pragma once
// A row of the insured riders list, or its totals row (rider id 0) counting
// the motorbikes and the other vehicles in bold blue.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordBohumRider : public CRecordStriped {
public:
    CRecordBohumRider() = default;
    CRecordBohumRider(int riderID, int companyCode, const QString& companyName, int centerCode,
                      const QString& centerName, const QString& carNo, int carKind, int insurer);
    // The totals row.
    CRecordBohumRider(int motorbikes, int vehicles);

    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    static QString InsurerText(int insurer);
    static QString CarKindText(int carKind);
    // How the totals row counts a vehicle kind: 0 motorbike, 4 not at all.
    static bool IsMotorbike(int carKind) { return carKind == 0; }
    static bool IsVehicle(int carKind) { return carKind != 0 && carKind != 4; }

    int m_nRiderID = 0;
};
