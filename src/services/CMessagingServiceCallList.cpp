// The received-call list and the call counts of CMessagingService.
#include "services/CMessagingService.h"

namespace {

// Eight digits without separators, so the text works both quoted and as a bare number: 5 March
// 2024 gives 20240305. An invalid QDate gives an empty string, so callers have to pass valid days.
QString DayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

CDbCall CMessagingService::CallListCall(int company, const QString& userName, bool allCalls, const QDate& day)
{
    // The flag travels as 1 for all calls and 0 otherwise. The day is quoted here, unlike in
    // CallCountCall.
    return CDbCall("ca_CallListLoad5 (%d,'%s',%d, '%s')", company, userName, allCalls ? 1 : 0, DayText(day));
}

CResult<std::vector<CMessagingService::tagCallListRow>>
CMessagingService::CallList(int company, const QString& userName, bool allCalls, const QDate& day)
{
    using R = tagCallListRow;
    // The entries name no result columns, so their order has to follow the order in which the
    // procedure returns them. The numbers bound the text columns.
    static const CRowColumns<R> kColumns = {
        Col(&R::strTime, 50),   Col(&R::strCustomer, 60), Col(&R::strPhone, 50), Col(&R::strLine, 50),
        Col(&R::strBiz, 50),    Col(&R::strDept, 50),     Col(&R::strManager, 50), Col(&R::nCallID),
        Col(&R::strExtension, 50), Col(&R::nCustomerID),
    };
    return m_db.FetchAll(CallListCall(company, userName, allCalls, day), kColumns, OnFailure::Show);
}

CDbCall CMessagingService::CallCountCall(int company, const QDate& from, const QDate& to)
{
    // The days go unquoted, as numbers; no order is checked here.
    return CDbCall("ca_ReportCallCount (%d,%s,%s)", company, DayText(from), DayText(to));
}

CResult<std::vector<CMessagingService::tagCallCountRow>> CMessagingService::CallCounts(int company, const QDate& from,
                                                                                      const QDate& to)
{
    using R = tagCallCountRow;
    static const CRowColumns<R> kColumns = {Col(&R::strLine, 50), Col(&R::nCount)};
    return m_db.FetchAll(CallCountCall(company, from, to), kColumns, OnFailure::Show);
}
