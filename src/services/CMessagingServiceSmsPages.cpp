// The SMS section's lists, the saved phrases and the happy-call texts of
// CMessagingService.
#include "services/CMessagingService.h"

namespace {

// Takes the place of the apostrophe in stored phrases. Rows already saved contain it, so changing
// it would leave their apostrophes unrestored.
const QChar kStoredApostrophe(0x000F);

// A day in the SMS lists starts at 07:00, not at midnight. Both ends of a range are built here,
// which keeps them on the same hour.
QString RangeText(const QDate& day)
{
    return QDateTime(day, QTime(7, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString CMessagingService::SmsRangeFrom(const QDate& first) { return RangeText(first); }

// The end is 07:00 on the day after the last one, so that the last day is covered in full: 1 to 3
// March runs from 1 March 07:00:00 to 4 March 07:00:00.
QString CMessagingService::SmsRangeTo(const QDate& last) { return RangeText(last.addDays(1)); }

CDbCall CMessagingService::SmsSendListCall(int company, const QDate& first, const QDate& last)
{
    return CDbCall("ca_SmsSendList3 (%d,'%s','%s')", company, SmsRangeFrom(first), SmsRangeTo(last));
}

CResult<std::vector<CMessagingService::tagSmsSentRow>> CMessagingService::SmsSendList(int company, const QDate& first,
                                                                                     const QDate& last)
{
    using R = tagSmsSentRow;
    // The order of the entries has to follow the procedure's result, which is why the fields are
    // not grouped by meaning.
    static const CRowColumns<R> kColumns = {
        Col(&R::nSmsID),      Col(&R::dtSend),      Col(&R::strCallback, 40), Col(&R::nKind),
        Col(&R::nScheduled),  Col(&R::nUserID),     Col(&R::nCenter),         Col(&R::strMessage, 256),
        Col(&R::strPhone, 40), Col(&R::dtQueued),   Col(&R::strResult, 1024),
    };
    return m_db.FetchAll(SmsSendListCall(company, first, last), kColumns, OnFailure::Show);
}

CResult<int> CMessagingService::CancelSmsReservation(int smsId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_DelSmsReserver1 (%d)", smsId), OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(CResultCode::kCallFailed, QStringLiteral("예약을 취소하지 못하였습니다."));
    // Zero from a call that ran means there was no reservation left to cancel because the message
    // had gone out. It has its own code, apart from the failed call above.
    if (r.Value() == 0)
        return CResult<int>::Fail(kSmsAlreadySent, QStringLiteral("이미 발송 되었습니다!"));
    return r;
}

CDbCall CMessagingService::SmsDenyListCall(int company, const QDate& first, const QDate& last)
{
    // Uses the same 07:00 to 07:00 range as the send list, so the same two days cover the same
    // time span in both lists.
    return CDbCall("ca_SmsDenyList (%d,'%s','%s')", company, SmsRangeFrom(first), SmsRangeTo(last));
}

CResult<std::vector<CMessagingService::tagSmsDenyRow>> CMessagingService::SmsDenyList(int company, const QDate& first,
                                                                                     const QDate& last)
{
    using R = tagSmsDenyRow;
    static const CRowColumns<R> kColumns = {Col(&R::strPhone, 40), Col(&R::dtDenied), Col(&R::nDenyID)};
    return m_db.FetchAll(SmsDenyListCall(company, first, last), kColumns, OnFailure::Show);
}

CResult<int> CMessagingService::DeleteSmsDeny(int denyId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_DelSmsDeny(%d)", denyId), OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(CResultCode::kCallFailed, QString());
    // A call that ran but removed nothing is reported as kNoRow with the returned value. Neither
    // failure carries a text, so the wording is left to the caller.
    if (r.Value() <= 0)
        return CResult<int>::Fail(CResultCode::kNoRow, QString(), r.Value());
    return r;
}

// The apostrophe would end the quoted argument in the call text, so it is swapped for
// kStoredApostrophe before saving; PhraseFromStored swaps it back. "it's" is stored with the
// control character between t and s. A phrase that already contains that character would come back
// with an apostrophe in its place.
QString CMessagingService::PhraseToStored(const QString& text)
{
    // replace works in place, so it needs a copy; the caller's text stays as it was.
    QString stored = text;
    return stored.replace(QLatin1Char('\''), kStoredApostrophe);
}

QString CMessagingService::PhraseFromStored(const QString& text)
{
    QString shown = text;
    return shown.replace(kStoredApostrophe, QLatin1Char('\''));
}

CResult<std::vector<CMessagingService::tagSavedPhrase>> CMessagingService::SavedPhrases(int company)
{
    using R = tagSavedPhrase;
    static const CRowColumns<R> kColumns = {Col(&R::nID), Col(&R::strText, 162)};
    auto rows = m_db.FetchAll(CDbCall("bp_SelectSaveMsg (%d)", company), kColumns, OnFailure::Show);
    // The rows are converted in place, and only after a successful fetch. A failed result is
    // returned as it came, with its code intact.
    if (rows)
        for (R& r : rows.Value())
            r.strText = PhraseFromStored(r.strText);
    return rows;
}

CDbCall CMessagingService::SavePhraseCall(int company, const QString& text)
{
    // Phrases have to go through PhraseToStored here, because SavedPhrases converts each text it
    // reads back.
    return CDbCall("bp_SaveMsg (%d,'%s')", company, PhraseToStored(text));
}

CResult<int> CMessagingService::SavePhrase(int company, const QString& text)
{
    const CResult<int> r = m_db.Exec(SavePhraseCall(company, text), OnFailure::Show);
    // A call that ran but returned less than 1 saved nothing and is treated like a failed call,
    // with the same code and text.
    if (!r || r.Value() < 1)
        return CResult<int>::Fail(CResultCode::kCallFailed, QStringLiteral("문구를 저장하지 못하였습니다."), r.Value());
    return r;
}

CResult<int> CMessagingService::DeletePhrase(int phraseId)
{
    const CResult<int> r = m_db.Exec(CDbCall("bp_deleteSaveMsg (%d)", phraseId), OnFailure::Show);
    // Only a failed call is an error here. A value of 0 goes back as a success, unlike in
    // SavePhrase, so callers that care have to check it.
    if (!r)
        return CResult<int>::Fail(CResultCode::kCallFailed, QStringLiteral("문구를 삭제하지 못하였습니다."));
    return r;
}

CResult<std::vector<CMessagingService::tagHappyCallRow>> CMessagingService::HappyCalls(int company)
{
    using R = tagHappyCallRow;
    static const CRowColumns<R> kColumns = {Col(&R::nID), Col(&R::nKind), Col(&R::strText, 2048)};
    return m_db.FetchAll(CDbCall("ca_GetBaechaHappyCall (%d)", company), kColumns, OnFailure::Show);
}

CResult<int> CMessagingService::AddHappyCall(int company, const QString& text)
{
    // The text is sent as given; the apostrophe swap of the saved phrases is not used for
    // happy-call texts, neither here nor in ChangeHappyCall and HappyCalls.
    return m_db.Exec(CDbCall("ca_SetBaechaHappyCall (%d,'%s')", company, text), OnFailure::Show);
}

CResult<int> CMessagingService::ChangeHappyCall(int company, int id, const QString& text)
{
    return m_db.Exec(CDbCall("ca_ChangeBaechaHappyCall (%d,%d,'%s')", company, id, text), OnFailure::Show);
}

CResult<int> CMessagingService::SelectHappyCall(int company, int id, int use)
{
    // The flag is written into the call text, which reduces use to two values: 0 stays 0, and any
    // other number, such as 5 or -1, is sent as 1.
    return m_db.Exec(use == 0 ? CDbCall("ca_SelectedBaechaHappyCall (%d,%d, 0)", company, id)
                              : CDbCall("ca_SelectedBaechaHappyCall (%d,%d, 1)", company, id),
                     OnFailure::Show);
}

CResult<int> CMessagingService::DeleteHappyCall(int company, int id)
{
    return m_db.Exec(CDbCall("ca_DelBaechaHappyCall (%d,%d)", company, id), OnFailure::Show);
}
