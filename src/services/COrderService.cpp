/*
 * Turns the answers of the order procedures into results a caller can act on. The request classes
 * build each call and read its row; the methods here run it on the service's connection, sort the
 * answer into ok, refused or no row, and attach the code and the text to show. The paths without a
 * row rely on what m_db remembers of its last call, so they have to ask for it before anything
 * else runs on that connection.
 */
#include "services/COrderService.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"

// Meaningful only straight after the request it judges, because it asks m_db about the last call
// made.
int COrderService::NoRowCode() const
{
    return m_db.LastCallFailed() ? CResultCode::kCallFailed : CResultCode::kNoRow;
}

// Two things must hold: the last call failed, and either its diagnostics name a lost connection or
// the outage notice is showing. An ordinary failure gives false, so the caller's own message is
// still needed.
bool COrderService::FailureTold() const
{
    // A lost connection is told by the executor (made again, or the notice
    // that the server cannot be reached); the notice stands while it lasts.
    return m_db.LastCallFailed()
           && (CPloverApp::IsConnectionFailure(m_db.Diagnostics()) || NoticeShown(CPloverApp::OutageNotice()));
}

int COrderService::SaveCustomer(COrderFormState& f, COrderNewRequest::Action action)
{
    return COrderNewRequest::SaveCustomer(m_app, f, action);
}

void COrderService::SaveCustomerPos(const COrderFormState& f, int userID)
{
    m_db.Exec(COrderNewRequest::CustomerPosCall(f, userID), OnFailure::Log);
}

CResult<COrderNewRequest::tagLimit> COrderService::CheckLimit(const COrderFormState& f)
{
    const COrderNewRequest::tagLimit r = COrderNewRequest::RunLimit(m_db, COrderNewRequest::LimitCall(f));
    // Both parts are needed: without a row nResult is no answer of the server, whatever it holds.
    if (r.bRow && r.nResult >= 0)
        return r;
    // Kept apart from the errors below, with no text, so that the caller can put its own question
    // or message from the row.
    if (r.bRow && r.nResult == kOverLimit)
        return CResult<COrderNewRequest::tagLimit>::Fail(kOverLimit, QString(), r);
    // A row proves that the server answered, so FailureTold is asked only when there is none. A
    // row with -5, for example, fails with code -5 and the general text.
    const bool told = !r.bRow && FailureTold();
    return CResult<COrderNewRequest::tagLimit>::Fail(
        r.bRow ? r.nResult : NoRowCode(), told ? QString() : QStringLiteral("처리 중 오류가 발생했습니다."), r);
}

CResult<COrderNewRequest::tagResult> COrderService::NewOrder(const COrderFormState& f,
                                                             const COrderNewRequest::tagContext& c,
                                                             COrderNewRequest::Action action)
{
    const COrderNewRequest::tagResult r = COrderNewRequest::RunOrder(m_db, COrderNewRequest::OrderCall(f, c, action));
    const QString refusal = COrderNewRequest::RefusalMessage(r);
    // The empty text is the sign of success here; the row's own code is not tested again.
    if (refusal.isEmpty())
        return r;
    const bool told = !r.bRow && FailureTold();
    // With a row the code is its first column. Without one the code tells a failed call from an
    // empty answer, and the text is dropped if the operator has already been told.
    return CResult<COrderNewRequest::tagResult>::Fail(r.bRow ? r.nCol[0] : NoRowCode(), told ? QString() : refusal,
                                                      r);
}

CResult<COrderEditRequest::tagVerdict> COrderService::EditOrder(const COrderFormState& f,
                                                                const COrderNewRequest::tagContext& c,
                                                                COrderEditRequest::Action action,
                                                                COrderEditRequest::Proc proc,
                                                                const COrderEditRequest::tagPath& path)
{
    using R = CResult<COrderEditRequest::tagVerdict>;
    const COrderEditRequest::tagResult r = COrderEditRequest::Run(m_db, COrderEditRequest::Call(f, c, action, proc, path));
    const COrderEditRequest::tagVerdict v = COrderEditRequest::Judge(r);
    // Only Failed leaves the switch; the other outcomes return inside it. The verdict travels with
    // each result, so a caller can still read it after a failure.
    switch (v.outcome) {
    case COrderEditRequest::Outcome::Saved:
        return R(v);
    case COrderEditRequest::Outcome::Refused:
        return R::Fail(r.nResult, v.strMessage, v);
    case COrderEditRequest::Outcome::Failed:
        break;
    }
    // Fails without a text, so showing something is left to the caller.
    return R::Fail(r.bRow ? r.nResult : NoRowCode(), QString(), v);
}

CResult<COrderDispatchRequest::tagVerdict> COrderService::Dispatch(const COrderFormState& f,
                                                                  const COrderDispatchRequest::tagContext& c,
                                                                  const COrderDispatchRequest::tagPath& path)
{
    using D = COrderDispatchRequest;
    using R = CResult<D::tagVerdict>;
    const D::tagResult r = D::Run(m_db, D::Call(f, c, path));
    // The verdict depends on the path as well as on the row, so Judge must get the same path that
    // built the call.
    const D::tagVerdict v = D::Judge(r, path.path);
    switch (v.outcome) {
    case D::Outcome::Dispatched:
        return R(v);
    case D::Outcome::Refused:
        return R::Fail(r.nCol[0], v.strMessage, v);
    case D::Outcome::Failed:
        break;
    }
    // Reached for Failed only: a row gives its first column as the code, a missing row gives
    // NoRowCode.
    return R::Fail(r.bRow ? r.nCol[0] : NoRowCode(), QStringLiteral("접수 실패 하였습니다."), v);
}

CResult<std::vector<COrderService::tagLogRow>> COrderService::ReadChangeLog(int orderId, bool past)
{
    // The server cuts both texts to 79 characters: a buffer of 80 keeps them whole.
    static const CRowColumns<tagLogRow> kColumns = {
        Col(&tagLogRow::dtWhen),      Col(&tagLogRow::nLogId),           Col(&tagLogRow::nState),
        Col(&tagLogRow::nRiderId),    Col(&tagLogRow::nRiderShown),      Col(&tagLogRow::strOperator, 162),
        Col(&tagLogRow::strDescription, 162),
    };
    // The archive flag goes out as 1 or 0. The rows are filled in the order of kColumns, which
    // must therefore follow the procedure's columns.
    return m_db.FetchAll(CDbCall("ca_SelectLogOrder1 (%d,%d)", orderId, past ? 1 : 0), kColumns, OnFailure::Show);
}
