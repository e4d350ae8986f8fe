/*
 * Wraps the survey stored procedures, one call to a method. Readers bind the result columns to
 * local variables, let FetchEach or FetchAll fill them, and turn the outcome into a CResult;
 * writers pass on the value of Exec, with the cases that count as failure sorted out first. No
 * state is kept between calls beyond the inherited m_db, and a failed call is handled with
 * OnFailure::Show throughout.
 */
#include "services/CSurveyService.h"

#include <QStringList>

namespace {
constexpr int kTextBytes = 2048; // 1023 characters and the terminator

// The survey id, the title and the ten choices (and the shown flag).
void BindSurvey(CDbStmt& st, CSurveyService::tagSurvey& s, bool* shown)
{
    // Binding is by position, so the order here must stay that of the result's columns: id, title,
    // ten choices, then the flag where there is one.
    st.BindInt(&s.nSurveyID).BindText(&s.strTitle, kTextBytes);
    for (QString& c : s.choices)
        st.BindText(&c, kTextBytes);
    // Survey passes null because its result is read without a flag column; bShow then keeps its
    // default, false.
    if (shown)
        st.BindBool(shown);
}
} // namespace

CResult<CSurveyService::tagSurvey> CSurveyService::Survey(int group, int surveyID)
{
    tagSurvey s;
    const CResult<int> r = m_db.FetchEach(
        CDbCall("ca_GetSurvey (%d,%d)", group, surveyID), OnFailure::Show,
        [&s](CDbStmt& st) { BindSurvey(st, s, nullptr); }, [] {});
    if (!r)
        return CResult<tagSurvey>::Fail(r.Code());
    // The call itself worked but brought no row, so s still holds only defaults; kNoRow lets the
    // caller tell this from a failed call.
    if (r.Value() < 1)
        return CResult<tagSurvey>::Fail(CResultCode::kNoRow);
    return s;
}

CResult<int> CSurveyService::Answer(int company, int userID, int surveyID, int choice, const QString& text)
{
    return m_db.Exec(CDbCall("ca_SetSurveyResult (%d,%d,%d,%d,'%s')", company, userID, surveyID, choice, text),
                     OnFailure::Show);
}

CResult<std::vector<CSurveyService::tagSurvey>> CSurveyService::Surveys(int group)
{
    std::vector<tagSurvey> rows;
    // Both variables stay bound for the whole fetch and are overwritten row by row, so the row
    // callback has to copy them out before the next row arrives.
    tagSurvey s;
    bool shown = false;
    const CResult<int> r = m_db.FetchEach(
        CDbCall("ca_GetSurveyList (%d)", group), OnFailure::Show, [&](CDbStmt& st) { BindSurvey(st, s, &shown); },
        [&] {
            s.bShow = shown;
            rows.push_back(s);
        });
    if (!r)
        return CResult<std::vector<tagSurvey>>::Fail(r.Code());
    return rows;
}

CResult<int> CSurveyService::SaveSurvey(int surveyID, int group, const QString& title, const Choices& c)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SetSurvey (%d,%d,'%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s')", surveyID,
                          group, title, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]),
                  OnFailure::Show);
    // A call that runs but answers an id below 1 saved nothing, and gets the same code and message
    // as a call that failed.
    if (!r || r.Value() < 1)
        return CResult<int>::Fail(CResultCode::kCallFailed, QStringLiteral("설문을 저장하지 못하였습니다."));
    return r;
}

CResult<int> CSurveyService::SetShown(int surveyID, int show)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_SetSurveyShow (%d,%d)", surveyID, show), OnFailure::Show);
    if (!r)
        return r;
    // 0 means that no survey was changed, which would otherwise pass for a success.
    if (r.Value() == 0)
        return CResult<int>::Fail(CResultCode::kNoRow);
    return r;
}

CResult<std::vector<CSurveyService::tagResultListRow>> CSurveyService::ResultList(int group, int company)
{
    using Row = tagResultListRow;
    // Built once, on the first call, since member pointers do not depend on a particular row. The
    // order is that of the result's columns.
    static const CRowColumns<Row> kColumns = {Col(&Row::nSurveyID), Col(&Row::dtWritten), Col(&Row::strTitle, 4096),
                                              Col(&Row::nGroup)};
    return m_db.FetchAll(CDbCall("ca_GetSurveyResultList (%d,%d)", group, company), kColumns, OnFailure::Show);
}

CResult<CSurveyService::tagResultOne> CSurveyService::ResultOne(int surveyID)
{
    tagResultOne one;
    const CResult<int> r = m_db.FetchEach(
        CDbCall("ca_GetSurveyResultOne (%d)", surveyID), OnFailure::Show,
        [&one](CDbStmt& st) {
            // The columns alternate between text and votes: choice 0 takes columns 1 and 2, choice
            // 9 takes columns 19 and 20.
            for (int n = 0; n < kChoiceCount; ++n)
                st.BindText(&one.choices[n], kTextBytes).BindInt(&one.votes[n]);
        },
        [] {});
    if (!r)
        return CResult<tagResultOne>::Fail(r.Code());
    if (r.Value() < 1)
        return CResult<tagResultOne>::Fail(CResultCode::kNoRow);
    return one;
}

CResult<QStringList> CSurveyService::ResultEtc(int surveyID)
{
    QStringList texts;
    QString text;
    const CResult<int> r = m_db.FetchEach(
        CDbCall("ca_GetSurveyResultETC (%d)", surveyID), OnFailure::Show,
        [&text](CDbStmt& st) { st.BindText(&text, kTextBytes); }, [&] { texts << text; });
    if (!r)
        return CResult<QStringList>::Fail(r.Code());
    return texts;
}
