// The board's order commands of COrderService.
#include "services/COrderService.h"

namespace {

struct tagFirstColumn {
    int nResult = 0;
};
// Shared by the cancellations and the copy, which read just one number from the answer.
const CRowColumns<tagFirstColumn> kFirstColumn = {Col(&tagFirstColumn::nResult)};

const QString kStaleText = QStringLiteral("수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요");

// Common ending of both cancellations. Without a row only the code goes on, with no text. A value
// of 0 or below is a refusal: -10000 comes back as code and value with the stale text, while 7
// would be ok with 7.
CResult<int> Cancelled(const CResult<tagFirstColumn>& r)
{
    if (!r)
        return CResult<int>::Fail(r.Code());
    if (r->nResult <= 0)
        return CResult<int>::Fail(r->nResult, kStaleText, r->nResult);
    return CResult<int>(r->nResult);
}

} // namespace

CResult<int> COrderService::Reserve(int company, int orderID, int seenState, const QDateTime& when, bool wait)
{
    // The time is sent to the minute, so 14:05:59 arrives as 14:05.
    const CResult<int> r = m_db.Exec(CDbCall("dbo.ea_StateTo1 ( %d, %d,%d, %d, '%s',%d,%d)", company, orderID,
                                             seenState, 1, when.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                             m_app.m_nUserID, wait ? 1 : 0),
                                     OnFailure::Log);
    // The call can work and the server still refuse, so only 1 counts as done. A 0 fails with code
    // 0; a call that failed skips this test and is returned as it is.
    if (r && r.Value() != 1)
        return CResult<int>::Fail(r.Value(), QString(), r.Value());
    return r;
}

CResult<int> COrderService::CancelWithReason(int orderID, int seenState, int rider, int index, const QString& reason)
{
    return Cancelled(m_db.FetchOne(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s',%d)", orderID, seenState, 7,
                                           rider, index, reason, m_app.m_strUserName, 0),
                                   kFirstColumn, OnFailure::Show));
}

CResult<int> COrderService::CancelWithText(int orderID, int seenState, int rider, const QString& reason)
{
    // The fixed 9 is the index that marks a free text. This form sends seven arguments, without
    // the trailing 0 that CancelWithReason sends.
    return Cancelled(m_db.FetchOne(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s')", orderID, seenState, 7,
                                           rider, 9, reason, m_app.m_strUserName),
                                   kFirstColumn, OnFailure::Show));
}

CResult<int> COrderService::CopyOrder(int orderID, int copyState)
{
    const CResult<tagFirstColumn> r = m_db.FetchOne(
        CDbCall("ca_OrderDup_101 (%d,'%s',%d)", orderID, m_app.m_strUserName, copyState), kFirstColumn,
        OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(r.Code(), QStringLiteral("접수 실패 하였습니다."));
    // Tested only after the missing row is ruled out. Every value other than kCopyRefused is
    // handed back as the new order's id.
    if (r->nResult == kCopyRefused)
        return CResult<int>::Fail(kCopyRefused, QStringLiteral("신규 복사에 실패하였습니다\n\n 다시 시도하여 주십시오."));
    return CResult<int>(r->nResult);
}
