/*
 * Reads and edits the dispatch groups of the logged-in company, with m_app.m_nCompanyCode sent as
 * the first argument of each call. The read fills tagBaechaGroup column by column, while an edit
 * counts as done only when its procedure returns 1. Any other outcome of an edit becomes a failed
 * CResult with a text ready to show.
 */
#include "services/CDispatchService.h"

namespace {

const CRowColumns<CDispatchService::tagBaechaGroup> kBaechaGroupRow = {
    Col(&CDispatchService::tagBaechaGroup::nGroupID),
    Col(&CDispatchService::tagBaechaGroup::strName, 160),
};

QString NotSaved()
{
    return QStringLiteral("그룹명이 저장되지 않았습니다.\n\n다시 시도해 주세요.");
}

} // namespace

CResult<std::vector<CDispatchService::tagBaechaGroup>> CDispatchService::BaechaGroups()
{
    return m_db.FetchAll(CDbCall("ca_GetBaechaGroup (%d)", m_app.m_nCompanyCode), kBaechaGroupRow,
                         OnFailure::Show);
}

CResult<> CDispatchService::AddBaechaGroup(const QString& name)
{
    // An empty name goes to the server too, which refuses it.
    const CResult<int> r = m_db.Exec(CDbCall("ca_BaechaGroupAdd (%d,'%s')", m_app.m_nCompanyCode, name),
                                     OnFailure::Show);
    // Two failures meet here: a failed call passes on its own code, while a call that ran and
    // returned anything but 1 passes on that value. A return of 0 therefore fails with code 0.
    if (!r || r.Value() != 1)
        return CResult<>::Fail(r ? r.Value() : r.Code(), NotSaved());
    return {};
}

CResult<QString> CDispatchService::DeleteBaechaGroup(int groupID, const QString& name)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_BaechaGroupDel (%d,%d)", m_app.m_nCompanyCode, groupID), OnFailure::Show);
    if (!r || r.Value() != 1)
        return CResult<QString>::Fail(r ? r.Value() : r.Code(),
                                      QStringLiteral("기사그룹 [%1]를 삭제하지 못했습니다.\n\n다시 시도해 주세요.").arg(name));
    // Unlike add and rename, success carries a text too, so the caller has something to show on
    // both paths.
    return CResult<QString>(QStringLiteral("기사그룹 [%1]를 삭제 하였습니다.").arg(name));
}

CResult<> CDispatchService::RenameBaechaGroup(int groupID, const QString& name)
{
    const CResult<int> r = m_db.Exec(
        CDbCall("ca_BaechaGroupEdit (%d,%d,'%s')", m_app.m_nCompanyCode, groupID, name), OnFailure::Show);
    if (!r || r.Value() != 1)
        return CResult<>::Fail(r ? r.Value() : r.Code(), NotSaved());
    return {};
}
