// Messages to one rider and the saved message texts of CMessagingService.
#include "services/CMessagingService.h"

namespace {

const QString kSent = QStringLiteral("메시지를 전송하였습니다.");

// One result row of the terminal send. Only nDelivered is evaluated; the two ids are there because
// the row has three columns.
struct tagPdaReply {
    int nDelivered = 0;
    int nMessageId = 0;
    int nRiderId = 0;
};

} // namespace

// Also the text SendRiderTerminal puts in its list for an undelivered row, so a caller can compare
// an entry with it.
QString CMessagingService::RiderNotLoggedOnText()
{
    return QStringLiteral("기사가 로그온 상태가 아니어서 전송 실패 하였습니다.");
}

CResult<QString> CMessagingService::SendRiderSms(const QString& text, const QString& senderTel, const QString& mobile,
                                                 int center, const QString& userName, int riderId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_SmsRiderMsgNew ('%s', '%s','%s', %d,'%s',%d)", text, senderTel,
                                             mobile, center, userName, riderId),
                                     OnFailure::Show);
    // The code of the failed call is kept and only the text is replaced.
    if (!r)
        return CResult<QString>::Fail(r.Code(), QStringLiteral("메시지를 전송하지 못하였습니다."));
    // The call ran, but a value of 0 or less is taken to mean that the rider has no mobile number.
    // That is a separate code, so it can be told from a failed call.
    if (r.Value() <= 0)
        return CResult<QString>::Fail(kRiderNoMobile,
                                      QStringLiteral("기사의 휴대폰 번호가 없어 메시지를 전송하지 못하였습니다."));
    return CResult<QString>(kSent);
}

CResult<QStringList> CMessagingService::SendRiderTerminal(int company, int center, const QString& text,
                                                          const QString& userName, int riderId)
{
    static const CRowColumns<tagPdaReply> kColumns = {Col(&tagPdaReply::nDelivered), Col(&tagPdaReply::nMessageId),
                                                      Col(&tagPdaReply::nRiderId)};
    const auto rows = m_db.FetchAll(
        CDbCall("ca_SendPdaMsgA_1 (%d,%d,'%s','%s',%d)", company, center, text, userName, riderId), kColumns,
        OnFailure::Show);
    if (!rows)
        return CResult<QStringList>::Fail(rows.Code());
    // One text for each returned row, in row order. A success can therefore hold "not logged on"
    // texts, and no rows gives an empty list, so callers have to look at the entries and not just
    // at the result.
    QStringList texts;
    for (const tagPdaReply& row : *rows)
        texts << (row.nDelivered == 0 ? RiderNotLoggedOnText() : kSent);
    return texts;
}

CResult<std::vector<CMessagingService::tagSavedMsg>> CMessagingService::SavedMessages(int company)
{
    // Fills the same type as NoticePhrases, but from another procedure and with a larger text
    // bound, 4096 against 512.
    static const CRowColumns<tagSavedMsg> kColumns = {Col(&tagSavedMsg::nId), Col(&tagSavedMsg::strText, 4096)};
    return m_db.FetchAll(CDbCall("ca_GetMsg (%d)", company), kColumns, OnFailure::Show);
}

CResult<int> CMessagingService::AddSavedMessage(int company, const QString& text)
{
    // The text is not checked here, not even for being empty, and the procedure's value goes back
    // without being interpreted.
    return m_db.Exec(CDbCall("ca_OrderMsgAdd(%d, '%s')", company, text), OnFailure::Show);
}

CResult<int> CMessagingService::DeleteSavedMessage(int msgId)
{
    // The message is addressed by its id alone; no company is sent along.
    return m_db.Exec(CDbCall("ca_DelMsg(%d)", msgId), OnFailure::Show);
}
