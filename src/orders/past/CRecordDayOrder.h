#pragma once
// Rows of the day history lookup: one order of the day (23 cells) and one
// change of an order (time, state, rider, operator, description). The
// order row owns a copy of its order. Its cells: number, state, share,
// route marks (옵션), company, rider, total fare (금액), payment (입금),
// the rider's grade (등급), phone, customer, start and destination area with name,
// remark, operator, date, the reservation, receipt, dispatch, progress and
// completion times, destination area (지역) and the rider's company (콜지사).
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>
#include <memory>

class CObjOrder;
class CPloverDoc;
class CMessageRecordItemRider;

class CRecordDayOrder : public CReportRecord {
public:
    static constexpr int kCells = 23;
    // riderGrade: 1 to 3 shows "1등급" to "3등급", 0 nothing.
    CRecordDayOrder(const CObjOrder& order, CPloverDoc* doc, int riderGrade);
    ~CRecordDayOrder() override;
    int OrderID() const;
    const CObjOrder& Order() const { return *m_pOrder; }

private:
    std::unique_ptr<CObjOrder> m_pOrder;
};

class CRecordDayLog : public CReportRecord {
public:
    CRecordDayLog(const QDateTime& time, int state, int riderID, const QString& operatorText,
                  const QString& description);
    // The rider cell again from its rider id, after riders were loaded.
    void RefreshState();
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

private:
    int m_nRiderID = 0;
    CMessageRecordItemRider* m_pRiderItem = nullptr;
};
