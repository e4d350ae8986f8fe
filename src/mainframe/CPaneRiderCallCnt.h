#pragma once
// "기사 건수": one rider's completed orders per business day in a period,
// with their amount and fee, under a totals row.
#include "mainframe/CPaneRiderPicker.h"

class CPaneRiderCallCnt : public CPaneRiderPicker {
    Q_OBJECT
public:
    enum { IDD = 1301 };
    explicit CPaneRiderCallCnt(CPloverApp& app, QWidget* parent = nullptr);

    void OnInitDialog();
    void LoadCounts();
    void OnExcel();
    // yyyymmdd of a day, and back (00:00).
    static int DayNumber(const QDate& day) { return day.year() * 10000 + day.month() * 100 + day.day(); }
    static QDateTime DayOf(int yyyymmdd);

protected:
    void Load() override { LoadCounts(); }
};
