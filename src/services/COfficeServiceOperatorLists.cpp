// The operator's company list, today's statistics and the requests to the
// software operator.
#include "services/COfficeService.h"

#include <QStringList>

namespace {

using U = COfficeService::tagUserCompanyRow;
// The listed flag comes with each row, so the result can hold companies that are not on the
// operator's list as well as those that are.
const CRowColumns<U> kUserCompanyRow = {Col(&U::nCompanyID), Col(&U::strName, 80), Col(&U::bListed)};

using T = COfficeService::tagTodayReportRow;
// Eleven whole numbers in a row: a swapped pair would raise no type error and would merely show
// counts under the wrong heading.
const CRowColumns<T> kTodayRow = {Col(&T::nCompanyID), Col(&T::nWaiting),   Col(&T::nReserved), Col(&T::nReceived),
                                  Col(&T::nDispatched), Col(&T::nRunning),   Col(&T::nPickup),   Col(&T::nCompleted),
                                  Col(&T::nCancelled),  Col(&T::nAsked),     Col(&T::nTotal)};

using D = COfficeService::tagDemandRow;
const CRowColumns<D> kDemandRow = {Col(&D::nID),       Col(&D::strTitle, 100), Col(&D::strBody, 500),
                                   Col(&D::strWriter, 50), Col(&D::nCompanyID), Col(&D::strStatus, 100),
                                   Col(&D::nAnswer),   Col(&D::nParentID),     Col(&D::dtWritten)};

// Keeps the time to the second, unlike the date-only limits of the reports. The text has no time
// zone, so the clock time of the value is sent just as it stands.
QString DemandTime(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

CResult<std::vector<COfficeService::tagUserCompanyRow>> COfficeService::UserCompanies(int userID)
{
    return m_db.FetchAll(CDbCall("ca_GetUserCoID (%d)", userID), kUserCompanyRow, OnFailure::Show);
}

// The companies travel as one text with commas and no spaces: 3, 17 and 5 become '3,17,5' in the
// order given, duplicates included. An empty list becomes an empty text, and the call is still
// made with it.
CDbCall COfficeService::SaveUserCompaniesCall(int userID, int scope, const std::vector<int>& companies)
{
    QStringList ids;
    for (int id : companies)
        ids << QString::number(id);
    return CDbCall("ca_SaveUserCoID (%d, %d, '%s')", userID, scope, ids.join(QLatin1Char(',')));
}

CResult<> COfficeService::SaveUserCompanies(int userID, int scope, const std::vector<int>& companies)
{
    const CResult<int> r = m_db.Exec(SaveUserCompaniesCall(userID, scope, companies), OnFailure::Log);
    // A failed call and an answer other than 1 share one text. CallFailed decides where the code
    // comes from: the call's own code in the first case, the procedure's number in the second.
    if (r.CallFailed() || r.Value() != 1)
        return CResult<>::Fail(r.CallFailed() ? r.Code() : r.Value(),
                               QStringLiteral("회사목록을 저장하지 못했습니다.\n잠시 후 다시 시도해 주십시오."));
    return {};
}

CResult<std::vector<COfficeService::tagTodayReportRow>> COfficeService::TodayReport(int company)
{
    return m_db.FetchAll(CDbCall("ca_TodayReport (%d)", company), kTodayRow, OnFailure::Show);
}

// The right to answer hangs on three fixed company codes; another code gives false. This check is
// apart from the server's, as ca_DemandReply can still refuse the answer itself.
bool COfficeService::IsDemandAnswerer(int companyCode)
{
    return companyCode == 1 || companyCode == 516 || companyCode == 599;
}

// Both ends are sent with their time, so a caller that wants whole days must set the times of day
// itself.
CDbCall COfficeService::DemandsCall(int userID, const QDateTime& from, const QDateTime& to)
{
    return CDbCall("ca_DemandGet (%d, '%s', '%s')", userID, DemandTime(from), DemandTime(to));
}

CResult<std::vector<COfficeService::tagDemandRow>> COfficeService::Demands(int userID, const QDateTime& from,
                                                                           const QDateTime& to)
{
    return m_db.FetchAll(DemandsCall(userID, from, to), kDemandRow, OnFailure::Show);
}

CResult<> COfficeService::AddDemand(int userID, const QString& title, const QString& body)
{
    // A row procedure: the new request's id comes back as its row.
    struct tagId {
        int nID = 0;
    };
    // Static, so that the column list is built once, on the first call, and reused afterwards.
    static const CRowColumns<tagId> kIdRow = {Col(&tagId::nID)};
    const CResult<tagId> r = m_db.FetchOne(CDbCall("ca_DemandAdd (%d,'%s','%s')", userID, title, body), kIdRow,
                                           OnFailure::Log);
    // The order of the test matters, since the id may be read only when a row is there. A row with
    // an id below 1 is reported as kNoRow, and a failed fetch keeps its own code. Neither has a
    // text, and the diagnostics are only logged, so telling the user is up to the caller.
    if (!r || r->nID < 1)
        return CResult<>::Fail(r ? CResultCode::kNoRow : r.Code());
    return {};
}

CResult<int> COfficeService::ReplyDemand(int userID, int requestID, const QString& answer, const QString& status)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_DemandReply (%d,%d,'%s','%s')", userID, requestID, answer, status), OnFailure::Show);
    // The failed result already has the right type and is passed on whole, with its code and
    // whatever text it holds.
    if (r.CallFailed())
        return r;
    // Zero means that the right is missing or the request is gone; a negative number points to the
    // content of the answer. The number is kept as the value, so a caller can tell the two apart
    // without reading the text.
    if (r.Value() < 1)
        return CResult<int>::Fail(r.Value(), r.Value() == 0 ? QStringLiteral("답변 권한이 없거나 삭제된 요청입니다.")
                                                            : QStringLiteral("답변 내용을 확인해 주십시오."),
                                  r.Value());
    return r;
}

// The procedure's number is passed on without being judged. Unlike ReplyDemand, a 0 or a negative
// number is not turned into a failure here, so the caller has to look at the value.
CResult<int> COfficeService::DeleteDemand(int userID, int id)
{
    return m_db.Exec(CDbCall("ca_DemandDel (%d,%d)", userID, id), OnFailure::Show);
}
