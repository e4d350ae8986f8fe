/*
 * Turns fare questions and fare saves into stored-procedure calls on m_db and hands the answers
 * back as a CResult or a plain int. The lookups and the scheme fares fetch rows through static
 * column lists, while the table and client fares read only the number that Exec returns. Where a
 * method takes a flag, the flag picks the procedure, so a Check and its Store need the same flag
 * to work on the same kind of fare. CheckSchemeFare and the Store methods add failure texts of
 * their own.
 */
#include "services/CFareService.h"

namespace {
// The list carries no column names, so its order is the only link between the answer's columns and
// the fields. SearchPrice and SearchCost share it, which means both procedures have to answer
// these four columns in this order. It is built once, on first use.
const CRowColumns<CFareService::tagFareAnswer>& AnswerColumns()
{
    using A = CFareService::tagFareAnswer;
    static const CRowColumns<A> kColumns = {Col(&A::nBasic), Col(&A::nExtra), Col(&A::nDiscountFlag),
                                            Col(&A::nDiscount)};
    return kColumns;
}
} // namespace

// The placeholders are filled by position, so a new argument needs its place in the format and in
// the list alike.
CDbCall CFareService::SearchPriceCall(const tagPriceQuery& q)
{
    return CDbCall("ca_GetSearchPrice (%d, %d, %d, %d, '%s','%s',%d,%d,'%s',%d, %d, '%s',%d,'%s','%s', '%s')",
                   q.nCompanyId, q.nCustomerId, q.nFareType, q.nCarKind, q.strStart, q.strDest, q.nDistance,
                   q.nTripKind, q.strVia, q.nExpress, q.nSurchargeKind, q.strTime, q.nTruckTon, q.strStartAddr,
                   q.strDestAddr, q.strTruckKind);
}

CDbCall CFareService::SearchCostCall(const tagCostQuery& q)
{
    // Mode 1 puts a 0 between the basic and the extra amount, which moves nExtra from the tenth
    // place to the eleventh. With nBasic 10000 and nExtra 2000 the call ends in 10000, 0, 2000; in
    // any other mode it ends in 10000, 2000.
    if (q.nMode == 1)
        return CDbCall("ca_GetSearchCost5 (%d, %d, %d, %d, '%s',%d,%d, '%s', %d, %d, %d)", q.nCompanyId,
                       q.nCustomerId, q.nFareType, q.nTripKind, q.strVia, q.nExpress, q.nSurchargeKind, q.strTime,
                       q.nBasic, 0, q.nExtra);
    return CDbCall("ca_GetSearchCost5 (%d, %d, %d, %d, '%s',%d,%d, '%s', %d, %d)", q.nCompanyId, q.nCustomerId,
                   q.nFareType, q.nTripKind, q.strVia, q.nExpress, q.nSurchargeKind, q.strTime, q.nBasic, q.nExtra);
}

CResult<CFareService::tagFareAnswer> CFareService::SearchPrice(const tagPriceQuery& q)
{
    return m_db.FetchOne(SearchPriceCall(q), AnswerColumns(), OnFailure::Show);
}

CResult<CFareService::tagFareAnswer> CFareService::SearchCost(const tagCostQuery& q)
{
    return m_db.FetchOne(SearchCostCall(q), AnswerColumns(), OnFailure::Show);
}

CResult<std::vector<CFareService::tagPriceType>> CFareService::PriceTypes(int companyId)
{
    using R = tagPriceType;
    static const CRowColumns<R> kColumns = {Col(&R::nCode), Col(&R::strName, 160), ColCTime(&R::dtRegistered)};
    return m_db.FetchAll(CDbCall("ca_GetPriceType(%d)", companyId), kColumns, OnFailure::Show);
}

// Returns nothing, so a failed call shows up in the log only and the caller cannot tell it from a
// stored one.
void CFareService::AddPriceType(int companyId, const QString& name, const QString& memo)
{
    m_db.Exec(CDbCall("ca_PriceCodeSet(%d, '%s', '%s')", companyId, name, memo), OnFailure::Log);
}

// biz changes two things together: the procedure, and the second argument, which is nBizId for a
// client's fare and nFareType for a basic one. The other five arguments are the same.
// StoreSchemeFare makes the same choice.
CResult<CFareService::tagFareCheck> CFareService::CheckSchemeFare(const tagOrderFare& f, bool biz)
{
    static const CRowColumns<tagFareCheck> kColumns = {Col(&tagFareCheck::nCode), Col(&tagFareCheck::strText, 1024)};
    const CDbCall call = biz ? CDbCall("ca_GetPriceBiz (%d, %d, %d, %d, %d, %d)", f.nCompanyId, f.nBizId, f.nCarKind,
                                       f.nStartDongId, f.nDestDongId, f.nFare)
                             : CDbCall("ca_GetPriceBasic (%d, %d, %d, %d, %d, %d)", f.nCompanyId, f.nFareType,
                                       f.nCarKind, f.nStartDongId, f.nDestDongId, f.nFare);
    const CResult<tagFareCheck> r = m_db.FetchOne(call, kColumns, OnFailure::Show);
    // Only a failed call gets the operator's text. An answer without a row goes back unchanged,
    // with its own code.
    if (r.CallFailed())
        return CResult<tagFareCheck>::Fail(r.Code(), QStringLiteral("요금조회중 에러발생"));
    return r;
}

// The value is the text the procedure answers, not a number.
CResult<QString> CFareService::StoreSchemeFare(const tagOrderFare& f, bool biz)
{
    struct tagAnswer {
        QString strText;
    };
    static const CRowColumns<tagAnswer> kColumns = {Col(&tagAnswer::strText, 1024)};
    const CDbCall call = biz ? CDbCall("ca_SetPriceBiz (%d, %d, %d, %d, %d, %d)", f.nCompanyId, f.nBizId, f.nCarKind,
                                       f.nStartDongId, f.nDestDongId, f.nFare)
                             : CDbCall("ca_SetPriceBasic (%d, %d, %d, %d, %d, %d)", f.nCompanyId, f.nFareType,
                                       f.nCarKind, f.nStartDongId, f.nDestDongId, f.nFare);
    const CResult<tagAnswer> r = m_db.FetchOne(call, kColumns, OnFailure::Show);
    if (r.CallFailed())
        return CResult<QString>::Fail(r.Code(), QStringLiteral("요금저장중 에러발생"));
    // This has to come before the row is read below: a call can succeed and still bring no row,
    // and then there is no strText to take.
    if (!r)
        return CResult<QString>::Fail(r.Code());
    return r->strText;
}

// Hands back the bare value, without the result's code or text; a failure is logged and not shown.
// costItems adds the fare type as a sixth argument.
int CFareService::CheckTableFare(const tagOrderFare& f, bool costItems)
{
    const CDbCall call = costItems ? CDbCall("ca_GetCostTableInfoEX (%d,'%s','%s',%d,%d,%d)", f.nCompanyId,
                                             f.strStartDong, f.strDestDong, f.nCarKind, f.nFare, f.nFareType)
                                   : CDbCall("ca_GetCostTableInfo4 (%d,'%s','%s',%d,%d)", f.nCompanyId, f.strStartDong,
                                             f.strDestDong, f.nCarKind, f.nFare);
    return m_db.Exec(call, OnFailure::Log).Value();
}

// With costItems the call carries the addresses, the dong ids and the fare type. Without it, four
// zeros fill the places after the company and the dong names are the only places sent. check goes
// out as given in both cases.
CResult<int> CFareService::StoreTableFare(const tagOrderFare& f, bool costItems, int check)
{
    const CDbCall call =
        costItems ? CDbCall("ca_SetCostTableInfoEx(%d,%d,%d,%d,'%s','%s','%s','%s','%s','%s',%d,%d,%d)", f.nCompanyId,
                            f.nCarKind, f.nFare, check, f.strStartAddr1, f.strStartAddr2, f.strStartDong,
                            f.strDestAddr1, f.strDestAddr2, f.strDestDong, f.nStartDongId, f.nDestDongId, f.nFareType)
                  : CDbCall("ca_SetCostTableInfo(%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s')", f.nCompanyId, 0, 0, 0, 0,
                            f.nCarKind, f.nFare, check, f.strStartDong, f.strDestDong);
    const CResult<int> r = m_db.Exec(call, OnFailure::Log);
    // Only the value 0 counts as not stored. If the call itself was ok the failure gets code 0,
    // otherwise it keeps the call's code. Any other value, a negative one too, goes back in r.
    if (r.Value() == 0)
        return CResult<int>::Fail(r.Ok() ? 0 : r.Code(), QStringLiteral("저장에 실패하였습니다."), 0);
    return r;
}

int CFareService::CheckBizFare(const tagOrderFare& f)
{
    return m_db
        .Exec(CDbCall("ca_GetCostCustomerInfo1 (%d,'%s','%s', %d, %d, %d)", f.nCompanyId, f.strStartDong,
                      f.strDestDong, f.nCarKind, f.nBizId, f.nFare),
              OnFailure::Log)
        .Value();
}

// Every negative check is sent as -1, so -7 goes out as -1 while 0 and 3 stay as they are.
// StoreTableFare does no such folding.
CResult<int> CFareService::StoreBizFare(const tagOrderFare& f, int check)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SetCostCustomerInfo(%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s',%d)", f.nCompanyId, 0,
                          f.nStartDongId, 0, f.nDestDongId, f.nCarKind, f.nFare, check < 0 ? -1 : check,
                          f.strStartDong, f.strDestDong, f.nBizId),
                  OnFailure::Log);
    // Stricter than StoreTableFare: negative answers fail as well as 0. An ok call that answers -2
    // gives a failure with -2 as both code and value, and a failed call keeps its own code beside
    // the value.
    if (r.Value() <= 0)
        return CResult<int>::Fail(r.Ok() ? r.Value() : r.Code(), QStringLiteral("거래처 요금에 등록하지 못하였습니다."),
                                  r.Value());
    return r;
}
