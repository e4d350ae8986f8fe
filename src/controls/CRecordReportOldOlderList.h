#pragma once
// One past order in a grid: the 39 cells of the past-order search, or the 26
// cells of the report page's and the salesman's past-order lists. The order
// is the opener's: the row never deletes it.
#include "platform/CReportRecord.h"

#include <QString>

class CObjOrder;
class CPloverDoc;
class CMessageRecordItemState;

class CRecordReportOldOlderList : public CReportRecord {
public:
    static constexpr int kSearchCells = 39;
    static constexpr int kShortCells = 26;

    CRecordReportOldOlderList() = default;
    // The document is the application's when none is given.
    explicit CRecordReportOldOlderList(CObjOrder* order, CPloverDoc* doc = nullptr);
    // The short layout; the second argument only selects it.
    CRecordReportOldOlderList(CObjOrder* order, int layout, CPloverDoc* doc = nullptr);

    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    static QString PaymentText(const CObjOrder& o);
    static QString RouteText(const CObjOrder& o);
    static QString SurchargeText(int kind);
    QString RiderCompanyText() const;

    CObjOrder* m_pOrder = nullptr;
    CPloverDoc* m_pDoc = nullptr;
    CMessageRecordItemState* m_pStateItem = nullptr;

private:
    void Init(CObjOrder* order, CPloverDoc* doc);
};

// The totals record of the past-order search: 38 text cells.
class CRecordOldOrderlist : public CReportRecord {
public:
    CRecordOldOrderlist();
    CRecordOldOrderlist(int totalFares, int count, int customerFares, int creditFares, int cashFares);
};
