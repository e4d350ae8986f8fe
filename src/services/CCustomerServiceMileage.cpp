/*
 * Builds one stored-procedure call per method, runs it through m_db and hands the outcome back as
 * a CResult. The two reads tie result columns to fields by position alone, so the order in each
 * kColumns must follow the procedure's own columns.
 */
#include "services/CCustomerService.h"

CResult<CCustomerService::tagMileageOwner> CCustomerService::MileageOwner(int id, int biz)
{
    using R = tagMileageOwner;
    static const CRowColumns<R> kColumns = {Col(&R::nBalance), Col(&R::strPhone, 82), Col(&R::strDept, 82),
                                            Col(&R::strName, 82)};
    return m_db.FetchOne(CDbCall("ca_GetCustomerData (%d, %d)", id, biz), kColumns, OnFailure::Show);
}

CResult<std::vector<CCustomerService::tagMileageEntry>> CCustomerService::SearchMileage(int id, int kind,
                                                                                        const QDate& first,
                                                                                        const QDate& last, int biz)
{
    using R = tagMileageEntry;
    static const CRowColumns<R> kColumns = {Col(&R::nAmount), Col(&R::nTotal), Col(&R::nKind),
                                            Col(&R::strMemo, 1024), Col(&R::dtWhen)};
    // The last day counts whole: the bound is the start of the day after it.
    const QString format = QStringLiteral("yyyy-MM-dd 00:00");
    // With first on the 1st and last on the 5th, the call carries the 1st at 00:00 and the 6th at
    // 00:00, so an entry from the evening of the 5th still lies before the upper bound.
    return m_db.FetchAll(CDbCall("ca_SearchMileage (%d, %d, '%s', '%s', %d)", id, kind, first.toString(format),
                                 last.addDays(1).toString(format), biz),
                         kColumns, OnFailure::Show);
}

CResult<int> CCustomerService::SetMileage(int id, int amount, int company, int userId, const QString& memo, int biz)
{
    const CResult<int> r = m_db.Exec(
        CDbCall("ca_SetMileage(%d,%d,%d,%d,'%s', %d)", id, amount, company, userId, memo, biz), OnFailure::Log);
    // Only a failed call becomes an error here, with its code kept and the text replaced; the
    // number the procedure returns goes to the caller unjudged.
    if (!r)
        return CResult<int>::Fail(r.Code(), QStringLiteral("적립금을 입금하지 못했습니다."));
    return r;
}
