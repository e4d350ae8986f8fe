// The notice board and the announcement pages of CMessagingService.
#include "services/CMessagingService.h"

#include <QUrl>

namespace {

using Notice = CMessagingService::tagNotice;
const CRowColumns<Notice> kNoticeColumns = {
    Col(&Notice::nNoticeID), Col(&Notice::bUse),         Col(&Notice::strWriter, 82),
    Col(&Notice::dtWritten), Col(&Notice::strTitle, 1026), Col(&Notice::strContent, 4098),
    Col(&Notice::nAudience), Col(&Notice::nCompany),
};
// Same columns as kNoticeColumns, but describing the result of ca_NoticeList1. If one procedure's
// result changes, change its own description and leave the other alone.
const CRowColumns<Notice> kNoticeListColumns = {
    Col(&Notice::nNoticeID), Col(&Notice::bUse),         Col(&Notice::strWriter, 82),
    Col(&Notice::dtWritten), Col(&Notice::strTitle, 1026), Col(&Notice::strContent, 4098),
    Col(&Notice::nAudience), Col(&Notice::nCompany),
};

// Cuts to the minute: a time of 14:05:59 is sent as 14:05.
QString DateText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

} // namespace

CResult<CMessagingService::tagNotice> CMessagingService::GetNotice(int noticeID)
{
    return m_db.FetchOne(CDbCall("ca_GetNotice (%d)", noticeID), kNoticeColumns, OnFailure::Show);
}

// The company stored is the argument, not n.nCompany, and n.nNoticeID is not sent.
CResult<int> CMessagingService::AddNotice(const tagNotice& n, int company, int center, int group)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_NoticeAddMsg(%d,%d,'%s',%d,%d,'%s','%s','%s',%d)", n.bUse, company,
                                             n.strWriter, center, group, DateText(n.dtWritten), n.strTitle,
                                             n.strContent, n.nAudience),
                                     OnFailure::Show);
    // A call that ran but returned less than 1 counts as failed too. Both cases share kCallFailed
    // and carry no text; the returned value goes along for the caller.
    if (!r || r.Value() < 1)
        return CResult<int>::Fail(CResultCode::kCallFailed, QString(), r.Value());
    return r;
}

CResult<int> CMessagingService::EditNotice(const tagNotice& n)
{
    // The procedure's value is passed on without a check, unlike in AddNotice, so a caller that
    // needs to know whether a notice was changed has to look at it.
    return m_db.Exec(CDbCall("ca_NoticeEditMsg(%d,%d,'%s','%s','%s','%s',%d)", n.nNoticeID, n.bUse, n.strWriter,
                             DateText(n.dtWritten), n.strTitle, n.strContent, n.nAudience),
                     OnFailure::Show);
}

CResult<std::vector<CMessagingService::tagNotice>> CMessagingService::NoticeList(int company, int audience)
{
    return m_db.FetchAll(CDbCall("ca_NoticeList1(%d,%d)", company, audience), kNoticeListColumns, OnFailure::Show);
}

CResult<int> CMessagingService::DeleteNotice(int company, int noticeID)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_NoticeDelMsg(%d,%d)", company, noticeID), OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(CResultCode::kCallFailed, QStringLiteral("메시지를 삭제하지 못하였습니다."));
    // Zero comes from a call that ran and is read as a refusal: the notice may not be deleted by
    // this company. It gets its own code so that callers can tell it from a failed call.
    if (r.Value() == 0)
        return CResult<int>::Fail(kNoticeNotOwned, QStringLiteral("이 메시지를 삭제 할 권한이 없습니다."));
    return r;
}

CResult<std::vector<int>> CMessagingService::CoGroupIDs()
{
    struct Row {
        int nID = 0;
    };
    static const CRowColumns<Row> kColumns = {Col(&Row::nID)};
    const auto rows = m_db.FetchAll(CDbCall("ca_GetCoGroupID"), kColumns, OnFailure::Show);
    if (!rows)
        return CResult<std::vector<int>>::Fail(rows.Code());
    // No rows is not an error: the caller then gets a successful, empty vector.
    std::vector<int> ids;
    for (const Row& r : *rows)
        ids.push_back(r.nID);
    return ids;
}

CResult<std::vector<CMessagingService::tagAnnounce>> CMessagingService::Announces(int group)
{
    // The addresses are returned as stored, without the IsAnnounceUrl check that AnnouncePages and
    // OneAnnouncePage apply. bShow is handed to the caller and filters nothing here.
    static const CRowColumns<tagAnnounce> kColumns = {Col(&tagAnnounce::nAnnounceID), Col(&tagAnnounce::strURL, 2048),
                                                      Col(&tagAnnounce::bShow)};
    return m_db.FetchAll(CDbCall("ca_GetAnnounce (%d)", group), kColumns, OnFailure::Show);
}

// The one rule for announcement addresses, used when one is added and again when pages are read
// back. It takes http and https with a host; a bare host name fails for want of a scheme, and a
// file address fails on its scheme.
bool CMessagingService::IsAnnounceUrl(const QString& url)
{
    // StrictMode stops QUrl from repairing bad input, so a blank inside the address makes it
    // invalid instead of being encoded. Blanks around it are trimmed first and do no harm.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
}

CResult<int> CMessagingService::AddAnnounce(int group, const QString& url, const QString& title)
{
    // Checked before the call, so a refused address never reaches the database.
    if (!IsAnnounceUrl(url))
        return CResult<int>::Fail(kBadAnnounceUrl, QStringLiteral("http 또는 https 주소만 공지로 등록할 수 있습니다."));
    // Trimmed the same way as in the check, so the address sent is the one that passed.
    return m_db.Exec(CDbCall("ca_SetAnnounce (%d, '%s', '%s')", group, url.trimmed(), title), OnFailure::Show);
}

CResult<int> CMessagingService::EditAnnounce(int announceID, int show)
{
    return m_db.Exec(CDbCall("ca_EditAnnounce (%d,%d)", announceID, show), OnFailure::Show);
}

CResult<std::vector<CMessagingService::tagAnnounceNotice>> CMessagingService::AnnounceNotices(int company)
{
    static const CRowColumns<tagAnnounceNotice> kColumns = {Col(&tagAnnounceNotice::nAnnounceID),
                                                            Col(&tagAnnounceNotice::strTitle, 1026),
                                                            Col(&tagAnnounceNotice::dtWritten)};
    return m_db.FetchAll(CDbCall("ca_AnnounceNotice(%d)", company), kColumns, OnFailure::Show);
}

CResult<QString> CMessagingService::OneAnnouncePage(int announceID)
{
    struct Row {
        QString strURL;
    };
    static const CRowColumns<Row> kColumns = {Col(&Row::strURL, 2048)};
    const auto row = m_db.FetchOne(CDbCall("ca_GetOneAnnouncePage (%d)", announceID), kColumns, OnFailure::Show);
    if (!row)
        return CResult<QString>::Fail(row.Code());
    // A stored address that breaks the rule is reported like a missing announcement, so callers
    // have one case to handle for "nothing to open".
    if (!IsAnnounceUrl(row->strURL))
        return CResult<QString>::Fail(CResultCode::kNoRow);
    // Returned as stored: blanks around the address, which the check ignores, are still there.
    return row->strURL;
}
