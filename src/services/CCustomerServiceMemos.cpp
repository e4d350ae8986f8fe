/*
 * Keeps the memos of a customer and the list of important places. Both reads return the executor's
 * result unchanged. Every write passes its answer through one helper, so they all treat a failed
 * call and a refusing server in the same way. Each write supplies only its call and the text for a
 * refusal, and its caller can test the returned CResult alone.
 */
#include "services/CCustomerService.h"

namespace {

// A call's value of 1 and more is done; below that the server refused, and
// the refusal gets the text; a failed call was shown by the executor.
CResult<int> Done(const CResult<int>& r, const QString& refused)
{
    if (!r)
        return CResult<int>::Fail(r.Code());
    // The refusing number becomes both code and value: an answer of -2 gives code -2, value -2 and
    // the text, while 3 is passed on as it is.
    if (r.Value() < 1)
        return CResult<int>::Fail(r.Value(), refused, r.Value());
    return r;
}

} // namespace

CResult<std::vector<CCustomerService::tagCustomerMemo>> CCustomerService::CustomerMemos(int customerId)
{
    using R = tagCustomerMemo;
    // Order and count must match the columns returned. The date entry has no size, unlike the two
    // texts.
    static const CRowColumns<R> kColumns = {Col(&R::nMemoID), Col(&R::strWriter, 80), Col(&R::strMemo, 256),
                                            Col(&R::dtWritten)};
    return m_db.FetchAll(CDbCall("ca_EachCustomerMemoGet(%d)", customerId), kColumns, OnFailure::Show);
}

CResult<int> CCustomerService::AddCustomerMemo(int customerId, const QString& loginName, const QString& text)
{
    // The executor runs first and shows its own failure, so the text here is used only when the
    // call ran and answered below 1.
    return Done(m_db.Exec(CDbCall("ca_CustomerMemoAdd (%d, '%s', '%s')", customerId, loginName, text),
                          OnFailure::Show),
                QStringLiteral("메모를 저장하지 못했습니다."));
}

CResult<int> CCustomerService::UpdateCustomerMemo(int memoId, const QString& text)
{
    return Done(m_db.Exec(CDbCall("ca_EachCustomerMemoUpdate(%d, '%s')", memoId, text), OnFailure::Show),
                QStringLiteral("메모를 수정하지 못했습니다."));
}

CResult<int> CCustomerService::DeleteCustomerMemo(int memoId)
{
    return Done(m_db.Exec(CDbCall("ca_EachCustomerMemoDel(%d)", memoId), OnFailure::Show),
                QStringLiteral("메모를 삭제하지 못했습니다."));
}

CResult<std::vector<CCustomerService::tagImportantPlaceRow>> CCustomerService::ImportantPlaces(int customerId,
                                                                                               int filter)
{
    using R = tagImportantPlaceRow;
    static const CRowColumns<R> kColumns = {
        Col(&R::nPlaceID),        Col(&R::strName, 80),  Col(&R::strContact, 80), Col(&R::strDept, 80),
        Col(&R::strTel, 80),      Col(&R::strDong, 80),  Col(&R::strMap, 4096),   Col(&R::nX),
        Col(&R::nY),              Col(&R::strCode1, 80), Col(&R::strCode2, 80),   Col(&R::strTel2, 80),
        Col(&R::nRegistered),
    };
    return m_db.FetchAll(CDbCall("ca_GetCuInportance (%d, %d)", customerId, filter), kColumns, OnFailure::Show);
}

CResult<int> CCustomerService::RegisterPlaceAsCustomer(int placeId)
{
    // The refusal text is empty, so a caller that wants to report a refusal has to word it itself.
    return Done(m_db.Exec(CDbCall("ca_InportanceCustomerReg(%d)", placeId), OnFailure::Show), QString());
}

CResult<int> CCustomerService::EditImportantPlace(int placeId, const tagImportantPlace& p)
{
    // strCode1 and strCode2 are not sent, although SaveImportantPlace sends them; changing them in
    // p has no effect on this call. The place id comes first, before the customer and client ids.
    return Done(m_db.Exec(CDbCall("ca_EditCuInportance (%d,%d,%d,'%s','%s','%s','%s','%s','%s',%d,%d,'%s')", placeId,
                                  p.nCustomerId, p.nBizId, p.strName, p.strContact, p.strDept, p.strDong, p.strTel,
                                  p.strMap, p.nX, p.nY, p.strTel2),
                          OnFailure::Show),
                QStringLiteral("주요거래처를 수정하지 못했습니다."));
}

CResult<int> CCustomerService::DeleteImportantPlace(int placeId)
{
    return Done(m_db.Exec(CDbCall("ca_DeleteCuInportance (%d)", placeId), OnFailure::Show),
                QStringLiteral("주요거래처를 삭제하지 못했습니다."));
}
