/*
 * Reads archived orders through stored procedures. Both order queries build a call and share one
 * fetch loop, which hands rows to the caller's callback one at a time; the history query collects
 * its rows into a vector instead. Failed calls run under OnFailure::Show, and the database layer's
 * CResult goes back to the caller unchanged.
 */
#include "services/CPastOrderService.h"

#include "services/COldOrderBinding.h"

CDbCall CPastOrderService::SearchCall(const tagSearch& t)
{
    const auto& s = t.nState;
    // The flags leave the window's order here: s[5] goes ahead of s[3] and s[4], and s[8] comes
    // last, after nShare and nCompanyFilter. Ticking only 배차 therefore sets the fourth state
    // argument, not the sixth.
    return CDbCall("ca_GetOldOrder6 ( '%s','%s',%d,%d,'%s',%d,'%s','%s',%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,"
                   "%d,%d,%d,%d,%d,%d,%d, %d, %d)",
                   t.dtStart.toString(QStringLiteral("yyyy-MM-dd 00:00")),
                   t.dtEnd.toString(QStringLiteral("yyyy-MM-dd 23:59")), t.nCompanyCode, t.nKeywordKind, t.strKeyword,
                   t.nKeywordNumber, t.strStartArea, t.strDestArea, t.nCar[0], t.nCar[1], t.nCar[2], t.nCar[3],
                   t.nCar[4], t.nCar[5], t.nPay[0], t.nPay[1], t.nPay[2], t.nPay[3], t.nPay[4], t.nPay[5], s[0], s[1],
                   s[2], s[5], s[3], s[4], s[6], s[7], t.nShare, t.nCompanyFilter, s[8]);
}

CResult<int> CPastOrderService::FetchOrders(const CDbCall& call, const std::function<void(const CObjOrder&)>& onRow)
{
    // One object serves the whole result, so the reference given to onRow holds the next row's
    // data after the next fetch; a callback that keeps an order must copy it.
    CObjOrder row;
    COldOrderBinding binding(row);
    return m_db.FetchEach(
        call, OnFailure::Show, [&](CDbStmt& st) { binding.Bind(st); },
        [&] {
            binding.AfterFetch();
            onRow(row);
        });
}

CResult<int> CPastOrderService::Search(const tagSearch& s, const std::function<void(const CObjOrder&)>& onRow)
{
    return FetchOrders(SearchCall(s), onRow);
}

CResult<int> CPastOrderService::DayOrders(int companyId, int day, int condition, int key, const QString& text,
                                          const std::function<void(const CObjOrder&)>& onRow)
{
    return FetchOrders(CDbCall("ca_GetDayOrders (%d,%d,%d,%d,'%s')", companyId, day, condition, key, text), onRow);
}

CResult<std::vector<CPastOrderService::tagDayLogRow>> CPastOrderService::DayOrderLog(int orderId, int day)
{
    using R = tagDayLogRow;
    static const CRowColumns<R> kColumns = {
        Col(&R::dtWhen),   Col(&R::nLogId),  Col(&R::nState), Col(&R::nLoadRider),
        Col(&R::nRiderId), Col(&R::strOperator, 160), Col(&R::strDescription, 160),
    };
    return m_db.FetchAll(CDbCall("ca_OListDetail (%d,%d)", orderId, day), kColumns, OnFailure::Show);
}
