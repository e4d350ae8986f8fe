/*
 * Turns the service's settlement rows into report records, one per row, and adds a record with the
 * sums; both are returned in a Built that owns them. Centre fees are worked out row by row and
 * then summed, because the rates differ between rows and each percentage fee is cut to whole won.
 * An empty input still yields a total record.
 */
#include "reports/SettlementRows.h"

#include "reports/CRecordCenterReport.h"
#include "reports/CRecordReportCompany2.h"
#include "reports/CRecordReportDay.h"
#include "reports/CRecordReportGroup.h"

namespace SettlementRows {

// With 12 orders worth 150,000 in all, a rate of 2500 gives 12 x 2500 = 30,000 and a rate of 15
// gives 150,000 x 15 / 100 = 22,500. The product must come before the division: 15 / 100 alone is
// 0 in integers.
qint64 CenterFee(qint64 count, qint64 amount, int rate)
{
    if (rate > 100)
        return count * rate;
    if (rate > 0 && rate < 100)
        return amount * rate / 100;
    return 0;
}

// Splits at the same point as CenterFee, so the unit shown is the one the fee was worked out in.
QString RateText(int rate)
{
    return rate > 100 ? QStringLiteral("%1원").arg(rate) : QStringLiteral("%1%").arg(rate);
}

Built<CRecordReportCompany2> Company(const std::vector<COfficeService::tagCompanySettlementRow>& rows)
{
    Built<CRecordReportCompany2> built;
    qint64 t[9] = {};
    qint64 cashFees = 0, creditFees = 0;
    for (const auto& r : rows) {
        const qint64 cashFee = CenterFee(r.nCashCalls, r.nCashSales, r.nCashRate);
        const qint64 creditFee = CenterFee(r.nCreditCalls, r.nCreditSales, r.nCreditRate);
        built.rows.push_back(std::make_unique<CRecordReportCompany2>(
            r.nCompanyID, r.nCashCalls, r.nCreditCalls, r.nRiderFee, r.nCancelCalls, r.nSharePlacedFee,
            r.nShareReceivedFee, r.nCashSales, r.nCreditSales, r.nTotalSales, r.nCashRate, r.nCreditRate, cashFee,
            creditFee, r.strBank, r.strAccount));
        // The order here fixes what each t[i] means and has to match the argument order of the
        // total record below; a figure added or moved must change in both places.
        const int figures[9] = {r.nCashCalls,       r.nCreditCalls, r.nRiderFee,    r.nCancelCalls, r.nSharePlacedFee,
                                r.nShareReceivedFee, r.nCashSales,  r.nCreditSales, r.nTotalSales};
        for (int i = 0; i < 9; ++i)
            t[i] += figures[i];
        cashFees += cashFee;
        creditFees += creditFee;
    }
    // Id, rates, bank and account belong to a single company and stay 0 or empty in the total. The
    // fees are therefore passed in as sums.
    built.total = std::make_unique<CRecordReportCompany2>(0, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], 0,
                                                          0, cashFees, creditFees, QString(), QString());
    return built;
}

namespace {
// Splits a day packed as year, month, day: 20240315 / 10000 is 2024, 202403 % 100 is 3, and
// 20240315 % 100 is 15. A day of 0 gives an invalid date.
QDateTime DayTime(int day)
{
    return QDateTime(QDate(day / 10000, (day / 100) % 100, day % 100), QTime(0, 0));
}
} // namespace

Built<CRecordReportDay> Daily(const std::vector<COfficeService::tagDailySettlementRow>& rows)
{
    Built<CRecordReportDay> built;
    std::array<qint64, 28> total{};
    for (const auto& r : rows) {
        std::array<qint64, 28> figures{};
        for (size_t i = 0; i < figures.size(); ++i) {
            figures[i] = r.figures[i];
            total[i] += r.figures[i];
        }
        built.rows.push_back(std::make_unique<CRecordReportDay>(DayTime(r.nDay), figures));
    }
    // The total belongs to no day, so it carries a null date.
    built.total = std::make_unique<CRecordReportDay>(QDateTime(), total);
    return built;
}

Built<CRecordReportGroup> External(const std::vector<COfficeService::tagExternalSettlementRow>& rows)
{
    Built<CRecordReportGroup> built;
    std::array<qint64, 8> total{};
    for (const auto& r : rows) {
        std::array<qint64, 8> figures{};
        for (size_t i = 0; i < figures.size(); ++i) {
            figures[i] = r.figures[i];
            total[i] += r.figures[i];
        }
        built.rows.push_back(std::make_unique<CRecordReportGroup>(r.nDay, figures));
    }
    built.total = std::make_unique<CRecordReportGroup>(0, total);
    return built;
}

namespace {

CRecordCenterReport::Figures FiguresOf(const COfficeService::tagCenterReportRow& r)
{
    CRecordCenterReport::Figures f;
    f.cashCount = r.nCashCount;
    f.cashAmount = r.nCashAmount;
    f.creditCount = r.nCreditCount;
    f.creditAmount = r.nCreditAmount;
    // The done figures are derived, not read from the row: 3 cash and 2 credit orders make 5.
    f.doneCount = f.cashCount + f.creditCount;
    f.doneAmount = f.cashAmount + f.creditAmount;
    f.cashRate = r.nCashRate;
    f.creditRate = r.nCreditRate;
    f.cashFee = CenterFee(f.cashCount, f.cashAmount, f.cashRate);
    f.creditFee = CenterFee(f.creditCount, f.creditAmount, f.creditRate);
    f.cancelCount = r.nCancelCount;
    return f;
}

// The figures a total row carries: all but the rates, which are a company's.
void AddToTotal(CRecordCenterReport::Figures& total, const CRecordCenterReport::Figures& f)
{
    total.cashCount += f.cashCount;
    total.cashAmount += f.cashAmount;
    total.creditCount += f.creditCount;
    total.creditAmount += f.creditAmount;
    total.doneCount += f.doneCount;
    total.doneAmount += f.doneAmount;
    total.cashFee += f.cashFee;
    total.creditFee += f.creditFee;
    total.cancelCount += f.cancelCount;
}

} // namespace

Built<CRecordCenterReport> Center(const std::vector<COfficeService::tagCenterReportRow>& rows)
{
    Built<CRecordCenterReport> built;
    CRecordCenterReport::Figures total;
    for (const auto& r : rows) {
        const auto f = FiguresOf(r);
        built.rows.push_back(std::make_unique<CRecordCenterReport>(r.nCompanyID, f));
        AddToTotal(total, f);
    }
    built.total = std::make_unique<CRecordCenterReport>(CRecordCenterReport::kTotal, total);
    return built;
}

Built<CRecordCenterReport> CenterByDay(const std::vector<COfficeService::tagCenterReportRow>& rows)
{
    Built<CRecordCenterReport> built;
    // Each row is added to both sums; closeDay resets only the day's, so the period total runs on
    // to the end.
    CRecordCenterReport::Figures dayTotal, periodTotal;
    int day = 0;
    const auto closeDay = [&] {
        built.rows.push_back(std::make_unique<CRecordCenterReport>(QDateTime(), CRecordCenterReport::kTotal, dayTotal));
        dayTotal = CRecordCenterReport::Figures();
    };
    for (const auto& r : rows) {
        // Day 0 means that no row has been seen yet, which keeps a subtotal from appearing ahead
        // of the first day. Rows for days 1, 1, 2 come out as row, row, subtotal, row, subtotal.
        // Unsorted input would give a day a subtotal each time it comes up again.
        if (day != 0 && r.nDay != day)
            closeDay();
        day = r.nDay;
        const auto f = FiguresOf(r);
        built.rows.push_back(std::make_unique<CRecordCenterReport>(DayTime(r.nDay), r.nCompanyID, f));
        AddToTotal(dayTotal, f);
        AddToTotal(periodTotal, f);
    }
    // No change of day follows the last row, so its subtotal is closed here; without rows there is
    // nothing to close.
    if (!rows.empty())
        closeDay();
    built.total = std::make_unique<CRecordCenterReport>(QDateTime(), CRecordCenterReport::kTotal, periodTotal);
    return built;
}

} // namespace SettlementRows
