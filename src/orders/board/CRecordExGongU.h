#pragma once
// One row of the shared-dispatch list: its own copy of a shared order, in
// eleven cells; the offering centre is never named.
#include "core/CObjOrder.h"
#include "platform/CReportRecord.h"

class CPloverDoc;
class CMessageRecordItemState;

class CRecordExGongU : public CReportRecord {
public:
    enum Column : int {
        kCenter = 0, kState, kReceived, kStart, kDest, kPayment, kVia, kCar, kFare, kProcessingCenter, kRider,
        kColumnCount
    };
    // The document gives the rider and company lookups of the processing
    // centre; it may be null (the cell stays empty).
    CRecordExGongU(const CObjOrder& order, const CPloverDoc* doc);

    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // "ⓖ " before the total fare unless the order is shared to all (kind 1).
    static QString FareText(const CObjOrder& order);
    // The head company of the rider's company, by its display name; empty
    // when the rider, its company or the head company is not in the document.
    static QString ProcessingCenter(const CObjOrder& order, const CPloverDoc* doc);

    const CObjOrder& Order() const { return m_order; }
    CMessageRecordItemState* m_pStateItem = nullptr;

private:
    CObjOrder m_order;
};
