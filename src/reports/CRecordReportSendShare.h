#pragma once
// A shared order the office placed: the rider that carried it, his company
// and head office from the document, the order's state, places and times.
#include "platform/CReportRecord.h"
#include "services/COfficeService.h"

class CPloverDoc;

class CRecordReportSendShare : public CReportRecord {
public:
    // companyCode: the logged-in company; a rider whose head office is
    // another one gets "◆" before his name.
    CRecordReportSendShare(const COfficeService::tagSendShareRow& row, const CPloverDoc* doc, int companyCode);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // The code of the vehicle cell: kind × 10 + the first sub-code of 1 or
    // more, else the kind.
    static int VehicleCode(int kind, int subA, int subB);
    // The time of a state the order has not reached comes as the zero date
    // (1899-12-30): such a cell stays empty.
    static QDateTime Reached(const QDateTime& at);
};
