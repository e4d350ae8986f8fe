#pragma once
// A row of the rider list: the 55 cells of one rider, or the totals row that
// closes a search (rider id 0). Refresh rewrites a rider's cells in place
// after the rider was saved.
#include "controls/CRecordStriped.h"

#include <QString>
#include <QtGlobal>

class CObjRiderDetail;

class CRecordRiderDetail : public CRecordStriped {
public:
    static constexpr int kItemCount = 55;

    CRecordRiderDetail() = default;
    explicit CRecordRiderDetail(const CObjRiderDetail* rider);
    // The totals row: riders, riders with a handset, their balance sum.
    CRecordRiderDetail(int riderCount, int handsetCount, qint64 balanceSum);

    // Rewrites items 1-54 from a record of the same rider; another rider's
    // record shows "error" and changes nothing. False then.
    bool Refresh(const CObjRiderDetail* rider);

    bool IsTotal() const { return m_nRiderID == 0; }
    // A commission rate as the list shows it: "20%", "1,500원".
    static QString RateText(int rate, bool won);

    int m_nRiderID = 0;
    int m_nWorkState = 0;

private:
    void SetCells(const CObjRiderDetail& rider);
};
