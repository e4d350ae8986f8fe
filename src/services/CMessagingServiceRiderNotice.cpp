// Notices to riders' terminals, their phrases, and kind marks of
// CMessagingService.
#include "services/CMessagingService.h"

#include "core/CodePage.h"

// Length after conversion to the ANSI code page, which is what the notice limit is measured in. It
// can exceed the number of characters, as Hangul takes two bytes each in the Korean code page.
int CMessagingService::NoticeBytes(const QString& text)
{
    return int(WideToAnsi(text).size());
}

// Returns the reason for refusing the text, or an empty string when it may be used.
// SaveNoticePhrase and SendRiderNotice derive their code from text.isEmpty() and take every other
// refusal as too long, so a new reason added here needs a change in both.
QString CMessagingService::NoticeCheck(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("공지사항 내용을 입력해 주세요");
    // A text of exactly kNoticeMaxBytes still passes.
    if (NoticeBytes(text) > kNoticeMaxBytes)
        return QStringLiteral("공지사항 내용이 너무 깁니다. 줄여 주세요");
    return QString();
}

CResult<std::vector<CMessagingService::tagGroupRider>> CMessagingService::GroupRiders(int group)
{
    using R = tagGroupRider;
    static const CRowColumns<R> kColumns = {Col(&R::nRiderKey), Col(&R::nRiderNo), Col(&R::nConnected),
                                            Col(&R::strName, 40), Col(&R::strCompany, 40)};
    return m_db.FetchAll(CDbCall("ca_GongJiAllRider (%d)", group), kColumns, OnFailure::Show);
}

CResult<std::vector<CMessagingService::tagSavedMsg>> CMessagingService::NoticePhrases(int company)
{
    static const CRowColumns<tagSavedMsg> kColumns = {Col(&tagSavedMsg::nId), Col(&tagSavedMsg::strText, 512)};
    return m_db.FetchAll(CDbCall("ca_GongJiToRider_Load(%d)", company), kColumns, OnFailure::Show);
}

CResult<int> CMessagingService::SaveNoticePhrase(int company, const QString& text)
{
    const QString refused = NoticeCheck(text);
    if (!refused.isEmpty())
        return CResult<int>::Fail(text.isEmpty() ? kNoticeEmpty : kNoticeTooLong, refused);
    const CResult<int> r = m_db.Exec(CDbCall("ca_GongJiToRider_Save (%d, '%s')", company, text), OnFailure::Show);
    if (!r)
        return r;
    // The procedure's own value becomes the failure code, without a text. The local refusals above
    // carry one, so callers have to be ready for a failure with no message.
    if (r.Value() <= 0)
        return CResult<int>::Fail(r.Value());
    return r;
}

CResult<int> CMessagingService::DeleteNoticePhrase(int company, int phraseId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_GongJiToRider_Del (%d, %d)", company, phraseId), OnFailure::Show);
    // Two failures share one text but not one code: kPhraseNotDeleted when the call ran and
    // deleted nothing, the call's own code when it failed.
    if (!r || r.Value() < 1)
        return CResult<int>::Fail(r ? kPhraseNotDeleted : r.Code(),
                                  QStringLiteral("문구 삭제에 실패하였습니다.\n\n다시 시도해 주세요."));
    return r;
}

// Works in three steps: create the notice, attach each rider to the id that came back, then make
// the closing log call. No transaction spans them here, so riders attached before a later failure
// stay attached. The value is the number of riders added; it can be below riderKeys.size(), and
// even 0 is a success.
CResult<int> CMessagingService::SendRiderNotice(int company, int center, const tagRiderNotice& notice,
                                                const std::vector<int>& riderKeys)
{
    const QString refused = NoticeCheck(notice.strText);
    if (!refused.isEmpty())
        return CResult<int>::Fail(notice.strText.isEmpty() ? kNoticeEmpty : kNoticeTooLong, refused);
    // The value returned is the new notice's id, which the later calls need. The last argument is
    // the number of riders asked for, sent before it is known how many can be added.
    const CResult<int> id = m_db.Exec(CDbCall("ca_SendPdaMsg (%d,%d,%d,%d,%d,'%s','%s',%d)", 3, notice.nImportance,
                                              notice.nValidity, notice.nValidityUnit, company, notice.strText,
                                              notice.strSender, int(riderKeys.size())),
                                      OnFailure::Show);
    // Without a notice there is nothing to add riders to.
    if (!id || id.Value() <= 0)
        return CResult<int>::Fail(id ? kNoticeNotSent : id.Code(), QStringLiteral("공지사항을 발송하지 못하였습니다."));
    int added = 0;
    // A rider who cannot be added does not stop the others: with five keys and one refusal the
    // loop ends with added at 4.
    for (const int rider : riderKeys) {
        const CResult<int> r = m_db.Exec(CDbCall("ca_InsertMsgRider(%d,%d,%d)", id.Value(), company, rider),
                                         OnFailure::Show);
        if (r && r.Value() > 0)
            ++added;
    }
    // Made once, after all riders have been tried, even if none was added. Its result is dropped
    // and does not change the count returned.
    m_db.Exec(CDbCall("ca_SetPdaRiderLog( %d,%d,%d ) ", id.Value(), company, center), OnFailure::Show);
    return CResult<int>(added);
}

CDbCall CMessagingService::SentNoticesCall(int company, const QDate& from, const QDate& to)
{
    // The times are literal text inside the date format, since digits and colons are not format
    // letters for QDate. Both days count in full: 5 March to 5 March runs from 00:00 to 23:59 of
    // that day.
    return CDbCall("ca_GetGongji (%d,'%s','%s')", company, from.toString(QStringLiteral("yyyy-MM-dd 00:00")),
                   to.toString(QStringLiteral("yyyy-MM-dd 23:59")));
}

CResult<std::vector<CMessagingService::tagSentNotice>> CMessagingService::SentNotices(int company, const QDate& from,
                                                                                     const QDate& to)
{
    using R = tagSentNotice;
    static const CRowColumns<R> kColumns = {Col(&R::nNoticeID), Col(&R::nKind),     Col(&R::nImportance),
                                            Col(&R::nCount),    Col(&R::dtSent),    Col(&R::dtExpiry),
                                            Col(&R::strSender, 40), Col(&R::strText, 512)};
    return m_db.FetchAll(SentNoticesCall(company, from, to), kColumns, OnFailure::Show);
}

CResult<std::vector<CMessagingService::tagNoticeReceipt>> CMessagingService::NoticeReceipts(int noticeID)
{
    using R = tagNoticeReceipt;
    // The order differs from GroupRiders, which reads similar rider data, so the two descriptions
    // cannot be swapped.
    static const CRowColumns<R> kColumns = {Col(&R::nRiderNo), Col(&R::strName, 40), Col(&R::nRead),
                                            Col(&R::dtReceived)};
    return m_db.FetchAll(CDbCall("ca_GetGongjiDetail (%d)", noticeID), kColumns, OnFailure::Show);
}

QString CMessagingService::KindMarkFailureText(int mode)
{
    // 0 and 1 are the failed registrations, unkind and kind; 2 is the failed cancelling of an
    // unkind mark. The default serves the cancelling of a kind mark and also any unexpected mode.
    switch (mode) {
    case 0: return QStringLiteral("불친절기사 등록에 실패하였습니다.");
    case 1: return QStringLiteral("친절기사 등록에 실패하였습니다.");
    case 2: return QStringLiteral("불친절기사 등록 취소에 실패하였습니다.");
    default: return QStringLiteral("친절기사 등록 취소에 실패하였습니다.");
    }
}

CResult<int> CMessagingService::SetKindMark(int riderId, int mode, int company, int operatorId, const QString& reason,
                                            int registrationId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_SetKindRiderRecommend(%d,%d,%d,%d,'%s',%d)", riderId, mode, company,
                                             operatorId, reason, registrationId),
                                     OnFailure::Show);
    // Zero from a call that ran is a refusal and gets kKindMarkRefused, while a failed call keeps
    // its own code. In both cases the text depends on the mode that was asked for.
    if (!r || r.Value() == 0)
        return CResult<int>::Fail(r ? kKindMarkRefused : r.Code(), KindMarkFailureText(mode));
    return r;
}
