// Settlements by company, by day and with partner companies, and the call
// centre's figures by company and by day. A fetch that fails keeps the rows
// read before it (the failure's value).
#include "services/COfficeService.h"

namespace {

// Runs a call and gathers its rows. The caller's function ties the columns to the members of one
// buffer row, and that row is copied into the list each time a row has been read. The three
// settlements and both call centre reports go through here, so they treat failures alike.
template <class Row>
CResult<std::vector<Row>> Collect(CServiceDb& db, const CDbCall& call,
                                  const std::function<void(CDbStmt&, Row&)>& bind)
{
    std::vector<Row> rows;
    // The columns write into this one object through pointers, so it must stay in place until
    // FetchEach returns. Binding to an element of the vector would not work, because its elements
    // move when it grows. The braces give members that no column fills a defined starting value.
    Row bound{};
    const CResult<int> r = db.FetchEach(
        call, OnFailure::Show, [&](CDbStmt& st) { bind(st, bound); }, [&] { rows.push_back(bound); });
    // The rows read so far travel with the failure: if the connection breaks after three rows, the
    // caller gets the failure and those three. A caller must therefore test the result before
    // taking the list as complete.
    if (!r)
        return CResult<std::vector<Row>>::Fail(r.Code(), r.Message(), std::move(rows));
    return CResult<std::vector<Row>>(std::move(rows));
}

// The columns are bound in the order of the calls, and the cancel count sits between the two
// rates. CenterReport starts with these eight columns; CenterReportByDay has the day in front of
// them.
void BindCenter(CDbStmt& st, COfficeService::tagCenterReportRow& r)
{
    st.BindInt(&r.nCompanyID)
        .BindInt(&r.nCashCount)
        .BindInt(&r.nCashAmount)
        .BindInt(&r.nCreditCount)
        .BindInt(&r.nCreditAmount)
        .BindInt(&r.nCashRate)
        .BindInt(&r.nCancelCount)
        .BindInt(&r.nCreditRate);
}

} // namespace

// Writes the date as one number: 5 March 2024 gives 20240000 + 300 + 5 = 20240305. Such numbers
// sort like dates, but their difference is not a number of days. An invalid date gives 0.
int COfficeService::DayNumber(const QDate& day) { return day.year() * 10000 + day.month() * 100 + day.day(); }

// The chosen company comes first and the own company second, both here and in the daily call. The
// two call centre reports take them the other way round, and as both are whole numbers a mix-up
// would not be noticed by the compiler.
CDbCall COfficeService::CompanySettlementCall(int chosen, int company, const QDate& first, const QDate& last)
{
    return CDbCall("ca_ReportCompany7 (%d,%d,%d,%d)", chosen, company, DayNumber(first), DayNumber(last));
}

CDbCall COfficeService::DailySettlementCall(int chosen, int company, const QDate& first, const QDate& last)
{
    return CDbCall("ca_ReportDay6 (%d,%d,%d,%d)", chosen, company, DayNumber(first), DayNumber(last));
}

// Takes only the chosen company; the user's own company is not part of this call.
CDbCall COfficeService::ExternalSettlementCall(int chosen, const QDate& first, const QDate& last)
{
    return CDbCall("ca_ReportGroup3 (%d,%d,%d)", chosen, DayNumber(first), DayNumber(last));
}

// Here the company precedes the chosen one, the reverse of the settlement calls above.
CDbCall COfficeService::CenterReportCall(int company, int chosen, const QDate& first, const QDate& last)
{
    return CDbCall("ca_FindReportCenter (%d,%d,%d,%d)", company, chosen, DayNumber(first), DayNumber(last));
}

CDbCall COfficeService::CenterReportByDayCall(int company, int chosen, const QDate& first, const QDate& last)
{
    return CDbCall("ca_FindReportCenterDay (%d,%d,%d, %d)", company, chosen, DayNumber(first), DayNumber(last));
}

// A chosen value of 0 is sent on to the procedure, while the daily and the external settlement
// stop at it.
CResult<std::vector<COfficeService::tagCompanySettlementRow>> COfficeService::CompanySettlement(
    int chosen, int company, const QDate& first, const QDate& last)
{
    return Collect<tagCompanySettlementRow>(
        m_db, CompanySettlementCall(chosen, company, first, last), [](CDbStmt& st, tagCompanySettlementRow& r) {
            // Fourteen columns by position, with the two bank texts between the fees and the
            // sales. A new column must be added at the place where the procedure returns it.
            st.BindInt(&r.nCompanyID)
                .BindInt(&r.nCashCalls)
                .BindInt(&r.nCreditCalls)
                .BindInt(&r.nRiderFee)
                .BindInt(&r.nCancelCalls)
                .BindInt(&r.nSharePlacedFee)
                .BindInt(&r.nShareReceivedFee)
                .BindText(&r.strBank, 80)
                .BindText(&r.strAccount, 80)
                .BindInt(&r.nCashSales)
                .BindInt(&r.nCreditSales)
                .BindInt(&r.nTotalSales)
                .BindInt(&r.nCashRate)
                .BindInt(&r.nCreditRate);
        });
}

CResult<std::vector<COfficeService::tagDailySettlementRow>> COfficeService::DailySettlement(
    int chosen, int company, const QDate& first, const QDate& last)
{
    // Zero is turned away before the database is asked. The failure uses kCallFailed although no
    // call was made, and it has no text and no rows.
    if (chosen == 0)
        return CResult<std::vector<tagDailySettlementRow>>::Fail(CResultCode::kCallFailed);
    return Collect<tagDailySettlementRow>(m_db, DailySettlementCall(chosen, company, first, last),
                                          [](CDbStmt& st, tagDailySettlementRow& r) {
                                              st.BindInt(&r.nDay);
                                              // The loop must use a reference, because the address
                                              // of the array element itself is bound; a copy would
                                              // be gone before the first row arrives. The length
                                              // of the array sets how many columns are expected
                                              // after the day.
                                              for (int& f : r.figures)
                                                  st.BindInt(&f);
                                          });
}

CResult<std::vector<COfficeService::tagExternalSettlementRow>> COfficeService::ExternalSettlement(
    int chosen, const QDate& first, const QDate& last)
{
    // The same rule as in DailySettlement: without a chosen company there is no call, only a
    // failure without text.
    if (chosen == 0)
        return CResult<std::vector<tagExternalSettlementRow>>::Fail(CResultCode::kCallFailed);
    return Collect<tagExternalSettlementRow>(m_db, ExternalSettlementCall(chosen, first, last),
                                             [](CDbStmt& st, tagExternalSettlementRow& r) {
                                                 st.BindInt(&r.nDay);
                                                 // Binds the figures in array order after the day,
                                                 // again by reference, so that each fetched row lands
                                                 // in the array.
                                                 for (int& f : r.figures)
                                                     st.BindInt(&f);
                                             });
}

CResult<std::vector<COfficeService::tagCenterReportRow>> COfficeService::CenterReport(int company, int chosen,
                                                                                      const QDate& first,
                                                                                      const QDate& last)
{
    // No day column is bound here, so the day in these rows keeps its starting value and must not
    // be read as a date.
    return Collect<tagCenterReportRow>(m_db, CenterReportCall(company, chosen, first, last), BindCenter);
}

CResult<std::vector<COfficeService::tagCenterReportRow>> COfficeService::CenterReportByDay(int company, int chosen,
                                                                                           const QDate& first,
                                                                                           const QDate& last)
{
    return Collect<tagCenterReportRow>(m_db, CenterReportByDayCall(company, chosen, first, last),
                                       [](CDbStmt& st, tagCenterReportRow& r) {
                                           // The day has to be bound before BindCenter, since it
                                           // is the first column of this report. The eight shared
                                           // columns then move one place to the right without a
                                           // second list of them.
                                           st.BindInt(&r.nDay);
                                           BindCenter(st, r);
                                       });
}
