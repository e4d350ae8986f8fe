/*
 * Fetches the list and report rows of the customer section and deletes a business client. Results
 * of a fixed width are read through column tables that follow the order of the procedure's
 * columns. The two band reports differ in how many counts a row has, so they share BandCounts,
 * which binds one row by hand and copies it out for each row fetched.
 */
#include "services/CCustomerService.h"

namespace {
// Sizes are bytes of two-byte characters with room for the terminator: 80 / 2 - 1 = 39 and 4096 /
// 2 - 1 = 2047.
constexpr int kShortText = 80;  // 39 characters
constexpr int kLongText = 4096; // 2047 characters

// Reads five fixed columns and then as many counts as bands says. The caller must pass the number
// of count columns the procedure returns, since bands alone decides how many are bound.
CResult<std::vector<CCustomerService::tagBandCountRow>> BandCounts(CServiceDb& db, const CDbCall& call, int bands)
{
    std::vector<CCustomerService::tagBandCountRow> rows;
    CCustomerService::tagBandCountRow row;
    // The counts get their size before bind runs, because BindInt takes the address of each
    // element. Resizing the vector afterwards could move the elements and leave the bindings
    // pointing at freed memory.
    row.counts.assign(size_t(bands), 0);
    const auto bind = [&](CDbStmt& st) {
        st.BindText(&row.strName, kShortText).BindText(&row.strTel, kShortText);
        st.BindInt(&row.nCompanyID).BindInt(&row.nKind).BindInt(&row.nGroup);
        for (int& n : row.counts)
            st.BindInt(&n);
    };
    // Each fetched row lands in the same row object, so push_back has to copy it. Moving it
    // instead would give away the counts buffer the bindings point to.
    const CResult<int> r = db.FetchEach(call, OnFailure::Show, bind, [&] { rows.push_back(row); });
    // Rows collected before the failure are dropped; both the code and the message go on to the
    // caller.
    if (!r)
        return CResult<std::vector<CCustomerService::tagBandCountRow>>::Fail(r.Code(), r.Message());
    return rows;
}
} // namespace

CResult<std::vector<CCustomerService::tagBizListRow>> CCustomerService::BizClientList(int company,
                                                                                       const QString& name, int kind)
{
    using R = tagBizListRow;
    // Position alone ties a column to its field. A new column must stand where the procedure
    // returns it, or the fields after it read their neighbours' values. Only strSummary gets the
    // long size; the other texts hold 39 characters.
    static const CRowColumns<R> kColumns = {
        Col(&R::nBizID),           Col(&R::strName, kShortText),    Col(&R::strOwner, kShortText),
        Col(&R::strManager, kShortText), Col(&R::strTel, kShortText), Col(&R::strFax, kShortText),
        Col(&R::strBizNo, kShortText), Col(&R::nDiscountKind),      Col(&R::nDiscount),
        Col(&R::strItem, kShortText), Col(&R::strDong, kShortText), Col(&R::nMileage),
        Col(&R::strType, kShortText), Col(&R::strAddress, kShortText), Col(&R::strAddressDetail, kShortText),
        Col(&R::strMemo, kShortText), Col(&R::strSummary, kLongText), Col(&R::strRegDate, kShortText),
        Col(&R::strRegUser, kShortText), Col(&R::nQuickCoupon),     Col(&R::nQuickCouponAmount),
        Col(&R::nQuickDC),         Col(&R::nCargoCoupon),           Col(&R::nCargoCouponAmount),
        Col(&R::nCargoDC),         Col(&R::nTaxKind),               Col(&R::bCouponKind),
        Col(&R::nPayKind),         Col(&R::bQuickDCPercent),        Col(&R::bCargoDCPercent),
        Col(&R::bDistanceFare),    Col(&R::nDiscountBase),          Col(&R::nMileageBase),
        Col(&R::nMileageAmount),   Col(&R::nMileagePayKinds),       Col(&R::nMileageUnit),
        Col(&R::nOption1),         Col(&R::nOption2),               Col(&R::nOption3),
        Col(&R::nLotMain),         Col(&R::nLotSub),                Col(&R::nLimitAmount),
        Col(&R::nLimitDay),        Col(&R::nLimitMode),
    };
    return m_db.FetchAll(CDbCall("ca_BizLoad (%d, '%s', %d)", company, name, kind), kColumns, OnFailure::Show);
}

// Succeeds only when the procedure returns 1. Another number, 0 included, becomes a failure that
// carries that number as its code, while a failed call keeps its own code. Neither brings a text,
// so the caller has to word the message.
CResult<int> CCustomerService::DeleteBizClient(int bizId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_GroupDel (%d)", bizId), OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(r.Code(), QString(), 0);
    if (r.Value() != 1)
        return CResult<int>::Fail(r.Value(), QString(), r.Value());
    return r;
}

CResult<std::vector<CCustomerService::tagCustomerCountRow>>
CCustomerService::CustomerCounts(int company, int ownCompany, int firstDay, int lastDay, const QString& word)
{
    using R = tagCustomerCountRow;
    static const CRowColumns<R> kColumns = {
        Col(&R::nKey),                  Col(&R::nCompanyID),           Col(&R::strName, kShortText),
        Col(&R::strGroup, kShortText),  Col(&R::strManager, kShortText), Col(&R::strDong, kShortText),
        Col(&R::strAddress, kShortText), Col(&R::strTel, kShortText),  Col(&R::strDept, kShortText),
        Col(&R::nCount),                Col(&R::nAmount),
    };
    return m_db.FetchAll(CDbCall("ca_GetReportCustomer2 (%d,%d,%d,%d,'%s')", company, ownCompany, firstDay, lastDay,
                                 word),
                         kColumns, OnFailure::Show);
}

CResult<std::vector<CCustomerService::tagBandCountRow>> CCustomerService::WeekdayCounts(int company, int firstDay,
                                                                                         int lastDay)
{
    // Five fixed columns and 7 counts, one for each day of the week, make 12 bound columns.
    return BandCounts(m_db, CDbCall("ca_ReportCustomerDW1 (%d,%d,%d)", company, firstDay, lastDay), 7);
}

CResult<std::vector<CCustomerService::tagBandCountRow>> CCustomerService::HourCounts(int company, int firstDay,
                                                                                      int lastDay)
{
    // Five fixed columns and 11 counts make 16 bound columns; a change in the procedure's bands
    // has to be matched here.
    return BandCounts(m_db, CDbCall("ca_ReportCustomerTime2 (%d,%d,%d)", company, firstDay, lastDay), 11);
}

// Builds the call without running it; CustomerMemoList sends exactly this text. Both bounds go out
// to the second as given, with no day added to the upper one as SearchMileage does.
CDbCall CCustomerService::CustomerMemoListCall(int company, const QDateTime& from, const QDateTime& to)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return CDbCall("ca_CustomerMemoGet1(%d, '%s','%s')", company, from.toString(format), to.toString(format));
}

CResult<std::vector<CCustomerService::tagMemoListRow>> CCustomerService::CustomerMemoList(int company,
                                                                                           const QDateTime& from,
                                                                                           const QDateTime& to)
{
    using R = tagMemoListRow;
    // The memo is read whole, not cut to the other texts' 39 characters.
    static const CRowColumns<R> kColumns = {
        Col(&R::strName, kShortText), Col(&R::strTel, kShortText), Col(&R::strWriter, kShortText),
        Col(&R::strMemo, kLongText),  Col(&R::dtWritten),          Col(&R::bRead),
    };
    return m_db.FetchAll(CustomerMemoListCall(company, from, to), kColumns, OnFailure::Show);
}
