#pragma once
// The rows of the settlement and call-centre pages from the service's rows:
// the centre fees, the per-row sums and the total records. Every figure and
// sum is worked out in 64 bits.
#include "services/COfficeService.h"

#include <memory>
#include <vector>

class CRecordCenterReport;
class CRecordReportCompany2;
class CRecordReportDay;
class CRecordReportGroup;

namespace SettlementRows {

// A centre fee: a rate above 100 is won per order (count x rate); from 1 to
// 99 a percentage of the amount, in whole won (amount x rate / 100, cut
// toward zero); 100, 0 and below give no fee.
qint64 CenterFee(qint64 count, qint64 amount, int rate);
// "2500원" for a rate above 100, else "15%".
QString RateText(int rate);

template <class Record>
struct Built {
    std::vector<std::unique_ptr<Record>> rows;
    std::unique_ptr<Record> total;
};

Built<CRecordReportCompany2> Company(const std::vector<COfficeService::tagCompanySettlementRow>& rows);
Built<CRecordReportDay> Daily(const std::vector<COfficeService::tagDailySettlementRow>& rows);
Built<CRecordReportGroup> External(const std::vector<COfficeService::tagExternalSettlementRow>& rows);
Built<CRecordCenterReport> Center(const std::vector<COfficeService::tagCenterReportRow>& rows);
// Rows in day order: each day's company rows are followed by its subtotal
// and a separator row.
Built<CRecordCenterReport> CenterByDay(const std::vector<COfficeService::tagCenterReportRow>& rows);

} // namespace SettlementRows
