// The shared-order logs, the past orders of a period, the SMS outbox report
// and the card approvals of the report section.
#include "services/COfficeService.h"

// QDate treats digits and the colon as plain text, so toString copies them as they stand and only
// the date part varies. An invalid QDate gives an empty string, which leaves the call without a
// start.
QString COfficeService::PeriodFrom(const QDate& first) { return first.toString(QStringLiteral("yyyy-MM-dd 00:00")); }

// Both ends of a period are whole days: with first and last the same date, PeriodFrom and PeriodTo
// give 00:00 and 23:59 of that one day.
QString COfficeService::PeriodTo(const QDate& last) { return last.toString(QStringLiteral("yyyy-MM-dd 23:59")); }

// The days go as the integers of DayNumber here, not as the quoted texts that PeriodFrom and
// PeriodTo build for the log, past-order and SMS calls. The fifth argument is fixed at 0, and a
// caller cannot set it.
CDbCall COfficeService::SendShareCall(const QDate& first, const QDate& last, int chosen, int company)
{
    return CDbCall("ca_GetSendShare1 ( %d,%d,%d,%d,%d)", DayNumber(first), DayNumber(last), chosen, company, 0);
}

// Takes the same arguments in the same order as SendShareCall, so only the procedure name tells
// the two calls apart. Their rows differ, and each needs its own column list.
CDbCall COfficeService::ReceiveShareCall(const QDate& first, const QDate& last, int chosen, int company)
{
    return CDbCall("ca_GetReceiveShare1 ( %d,%d,%d,%d,%d)", DayNumber(first), DayNumber(last), chosen, company, 0);
}

// There is no chosen argument here: the log is narrowed by period and company alone.
CDbCall COfficeService::ShareLogCall(const QDate& first, const QDate& last, int company)
{
    return CDbCall("ca_GetShareLog ('%s','%s',%d)", PeriodFrom(first), PeriodTo(last), company);
}

CDbCall COfficeService::OldOrderListCall(const QDate& first, const QDate& last, int chosen, int company)
{
    return CDbCall("ca_GetOldOrder4 ( '%s','%s',%d,%d )", PeriodFrom(first), PeriodTo(last), chosen, company);
}

// Company and chosen lead and the period follows, while in OldOrderListCall the period leads and
// chosen precedes company. Both are plain ints, so swapping them would compile unnoticed.
CDbCall COfficeService::SmsResultCall(int company, int chosen, const QDate& first, const QDate& last)
{
    return CDbCall("ca_GetSmsSendList (%d,%d,'%s','%s')", company, chosen, PeriodFrom(first), PeriodTo(last));
}

CDbCall COfficeService::CardReportCall(int company, int center)
{
    return CDbCall("ca_FindCardReport (%d, %d)", company, center);
}

CResult<std::vector<COfficeService::tagSendShareRow>> COfficeService::SendShares(const QDate& first,
                                                                                const QDate& last, int chosen,
                                                                                int company)
{
    using R = tagSendShareRow;
    // The list holds members without column names, so its order alone ties them to the columns the
    // procedure returns; a member moved or left out shifts the values behind it. Being static, it
    // is built on the first call and shared by later ones.
    static const CRowColumns<R> kColumns = {
        Col(&R::nRiderID),   Col(&R::nState),     Col(&R::strCustomer, 80), Col(&R::strStart, 80),
        Col(&R::strDest, 80), Col(&R::nOrderID),  Col(&R::dtBaecha),        Col(&R::dtPickup),
        Col(&R::dtComplete), Col(&R::nPayKind),   Col(&R::nRoundTrip),      Col(&R::nCarKind),
        Col(&R::nFare),      Col(&R::nCarSubA),   Col(&R::nCarSubB),        Col(&R::dtOrder),
    };
    return m_db.FetchAll(SendShareCall(first, last, chosen, company), kColumns, OnFailure::Show);
}

CResult<std::vector<COfficeService::tagReceiveShareRow>> COfficeService::ReceiveShares(const QDate& first,
                                                                                      const QDate& last,
                                                                                      int chosen, int company)
{
    using R = tagReceiveShareRow;
    // Not interchangeable with the list in SendShares: no customer follows the state,
    // nShareCompanyID stands between the fare and the two nCarSub members, and the last time is
    // dtRegister instead of dtOrder.
    static const CRowColumns<R> kColumns = {
        Col(&R::nRiderID),  Col(&R::nState),     Col(&R::strStart, 80),    Col(&R::strDest, 80),
        Col(&R::nOrderID),  Col(&R::dtBaecha),   Col(&R::dtPickup),        Col(&R::dtComplete),
        Col(&R::nPayKind),  Col(&R::nRoundTrip), Col(&R::nCarKind),        Col(&R::nFare),
        Col(&R::nShareCompanyID), Col(&R::nCarSubA), Col(&R::nCarSubB),    Col(&R::dtRegister),
    };
    return m_db.FetchAll(ReceiveShareCall(first, last, chosen, company), kColumns, OnFailure::Show);
}

CResult<std::vector<COfficeService::tagShareLogRow>> COfficeService::ShareLog(const QDate& first, const QDate& last,
                                                                              int company)
{
    using R = tagShareLogRow;
    // strText is given a size of 4096 against 80 for the other texts, so a long log entry has
    // room.
    static const CRowColumns<R> kColumns = {
        Col(&R::nOrderID),       Col(&R::nCompanyID),    Col(&R::strChanger, 80), Col(&R::strText, 4096),
        Col(&R::strCustomer, 80), Col(&R::strStart, 80), Col(&R::strDest, 80),    Col(&R::dtChanged),
        Col(&R::dtReceipt),
    };
    return m_db.FetchAll(ShareLogCall(first, last, company), kColumns, OnFailure::Show);
}

const CRowColumns<COrderFields>& COfficeService::OldOrderListColumns()
{
    using O = COrderFields;
    // The client's department and contact go to the two report texts, the
    // origin contact to the customer's contact: the row shows them there.
    static const CRowColumns<O> kColumns = {
        Col(&O::m_dtRegister),           Col(&O::m_dtReceive),          Col(&O::m_nState),
        Col(&O::m_nShareKind),           Col(&O::m_nCompanyID),         Col(&O::m_nRiderID),
        Col(&O::m_strCustomerName, 80),  Col(&O::m_strReportText1, 80), Col(&O::m_strReportText2, 80),
        Col(&O::m_strCustomerPhone, 40), Col(&O::m_strStartPlace, 80),  Col(&O::m_strDestPlace, 80),
        Col(&O::m_strRemark, 4096),      Col(&O::m_strReceiver, 80),    Col(&O::m_nStateDetail),
        Col(&O::m_nOrderID),             Col(&O::m_nCarKind),           Col(&O::m_nPayKind),
        Col(&O::m_strCustomerPerson, 80), Col(&O::m_strDestPerson, 80), Col(&O::m_strStartDept, 80),
        Col(&O::m_strDestDept, 80),      Col(&O::m_nConsignFare),       Col(&O::m_nCustomerCharge),
        Col(&O::m_nBasicFare),           Col(&O::m_nAddFare),           Col(&O::m_nDiscount),
        Col(&O::m_nTotalFare),
    };
    return kColumns;
}

// Streams the rows instead of collecting them: each one lands in the same order object, and onRow
// is called without arguments. The callback has to take what it needs from order before it
// returns, since the next fetch writes over it.
CResult<int> COfficeService::OldOrderList(const QDate& first, const QDate& last, int chosen, int company,
                                          COrderFields& order, const std::function<void()>& onRow)
{
    // Bind fills it and AfterFetch uses it after each fetch, so it has to outlive the whole
    // FetchEach call and cannot be local to either lambda.
    CRowColumns<COrderFields>::Bound bound;
    return m_db.FetchEach(
        OldOrderListCall(first, last, chosen, company), OnFailure::Show,
        [&](CDbStmt& st) { OldOrderListColumns().Bind(st, order, bound); },
        [&] {
            // Must come before onRow, which would otherwise see a row whose follow-up work after
            // the fetch is not yet done.
            bound.AfterFetch();
            onRow();
        });
}

CResult<std::vector<COfficeService::tagSmsResultRow>> COfficeService::SmsResults(int company, int chosen,
                                                                                const QDate& first,
                                                                                const QDate& last)
{
    using R = tagSmsResultRow;
    static const CRowColumns<R> kColumns = {
        Col(&R::dtSend),         Col(&R::strSender, 40), Col(&R::strReceiver, 40), Col(&R::strCarrier, 80),
        Col(&R::strMessage, 4096), Col(&R::strResult, 80), Col(&R::dtReceived),
    };
    return m_db.FetchAll(SmsResultCall(company, chosen, first, last), kColumns, OnFailure::Show);
}

CResult<std::vector<COfficeService::tagCardResultRow>> COfficeService::CardReport(int company, int center)
{
    using R = tagCardResultRow;
    // strTime is a text member with a size like its neighbours, so the time arrives as the
    // server's text and not as a date-time.
    static const CRowColumns<R> kColumns = {
        Col(&R::nPaymentID),     Col(&R::nOrderID),        Col(&R::nAmount),     Col(&R::strCustomer, 80),
        Col(&R::strResult, 80),  Col(&R::strApproval, 80), Col(&R::strTime, 80),
    };
    return m_db.FetchAll(CardReportCall(company, center), kColumns, OnFailure::Show);
}
