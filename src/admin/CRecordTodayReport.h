#pragma once
// A row of today's statistics: the company (0: the total row, "합 계") and
// its counts of the nine states the status bar counts and their sum. The counts are 64-bit so
// that the total row cannot overflow.
#include "controls/CRecordStriped.h"

#include <QtGlobal>
#include <array>

class CRecordTodayReport : public CRecordStriped {
public:
    static constexpr int kCounts = 10;
    CRecordTodayReport(int companyKey, const std::array<qint64, kCounts>& counts);

    int GetCompany() const { return m_nCompany; }
    qint64 GetCount(int index) const { return m_counts[size_t(index)]; }

private:
    int m_nCompany = 0;
    std::array<qint64, kCounts> m_counts{};
};
