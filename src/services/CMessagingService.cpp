/*
 * Reads notices, SMS prices and callback numbers, handles the tables that carry many numbers to
 * the server, and sends SMS orders. Most methods pass the result of one database call straight on;
 * SmsPrice and SendSms interpret it first. The table calls only log a failure, while SendSms shows
 * its own boxes.
 */
#include "services/CMessagingService.h"

namespace {

// Columns are matched by position, so this order has to follow the procedure's answer.
const CRowColumns<tagNoticeRow> kNoticeRow = {
    Col(&tagNoticeRow::nID),           Col(&tagNoticeRow::nOlderID),       Col(&tagNoticeRow::nNewerID),
    Col(&tagNoticeRow::nAudience),     Col(&tagNoticeRow::nRefID),         Col(&tagNoticeRow::strWriter, 82),
    Col(&tagNoticeRow::strTitle, 82),  Col(&tagNoticeRow::strContent, 4098), Col(&tagNoticeRow::dtWritten),
};

struct tagPriceRow {
    double fPrice = 0;
};
const CRowColumns<tagPriceRow> kPriceRow = {Col(&tagPriceRow::fPrice)};

const CRowColumns<tagSmsCallbackRow> kCallbackRow = {Col(&tagSmsCallbackRow::strNumber, 40),
                                                     Col(&tagSmsCallbackRow::nCompanyID)};

} // namespace

CResult<std::vector<tagNoticeRow>> CMessagingService::Notice(int noticeID, int company)
{
    return m_db.FetchAll(CDbCall("ca_GetNoticeData (%d,%d)", noticeID, company), kNoticeRow, OnFailure::Show);
}

CResult<double> CMessagingService::SmsPrice(int company)
{
    // The last row counts.
    const CResult<std::vector<tagPriceRow>> rows =
        m_db.FetchAll(CDbCall("ca_GetSmsPrice (%d)", company), kPriceRow, OnFailure::Show);
    if (!rows)
        return CResult<double>::Fail(rows.Code());
    // An empty list is still a successful fetch, so it needs its own test: back() may not be
    // called on an empty vector. With the rows 20.0 and 18.5 the price is 18.5.
    if (rows->empty())
        return CResult<double>::Fail(CResultCode::kNoRow);
    return CResult<double>(rows->back().fPrice);
}

CResult<std::vector<tagSmsCallbackRow>> CMessagingService::SmsCallbacks(int company)
{
    return m_db.FetchAll(CDbCall("ca_GetSmsCoTel (%d)", company), kCallbackRow, OnFailure::Show);
}

CResult<int> CMessagingService::CreateRecipientTable(const QString& table)
{
    return m_db.Exec(CDbCall("ca_CreateTempTable ('%s')", table), OnFailure::Log);
}

CResult<int> CMessagingService::CreateNumberTable(const QString& table)
{
    return m_db.Exec(CDbCall("ca_CreateTmpTable ('%s')", table), OnFailure::Log);
}

CResult<int> CMessagingService::DropNumberTable(const QString& table)
{
    return m_db.Exec(CDbCall("ca_DropTmpTable('%s')", table), OnFailure::Log);
}

// The numbers must already be in the table, so this belongs after CreateNumberTable and the
// filling, and before DropNumberTable.
CResult<int> CMessagingService::AddRefusals(int company, const QString& table)
{
    return m_db.Exec(CDbCall("ca_AddDenyExcel (%d,'%s')", company, table), OnFailure::Log);
}

CResult<int> CMessagingService::SendSms(const tagSmsSend& sms)
{
    // The texts travel as bound parameters, so quotes need no doubling.
    const CResult<int> r = m_db.Exec(CDbCall("ca_SmsMsgNew (%d, %d, '%s', '%s',%d,'%s', %d ,'%s',%d,'%s', %d)", 1,
                                             sms.nCount, sms.strMessage, sms.strCallback, sms.nSendMode,
                                             sms.strSendTime, sms.nCompany, sms.strFirst, sms.nUseRefusal,
                                             sms.strTable, sms.nCenter),
                                     OnFailure::Return);
    const QString serverError = QStringLiteral("서버 에러");
    // The call ran with OnFailure::Return, so its records are shown here, and before any other
    // call on m_db. This failure carries a code and text but no value from the server.
    if (r.CallFailed()) {
        CPloverApp::ShowDiagnosticBoxes(m_db.Diagnostics(), 11);
        return CResult<int>::Fail(r.Code(), serverError);
    }
    // The answer is a count or a refusal: 3 succeeds with the text for three messages, 0 is a
    // refused number, -100 a lack of balance, and anything else, say -5, a server error. Each
    // refusal keeps the answer as both code and value.
    const int result = r.Value();
    if (result > 0)
        return CResult<int>(result, QStringLiteral("%1건이 전송 되었습니다").arg(result));
    if (result == kSmsRefused)
        return CResult<int>::Fail(result, QStringLiteral("수신거부된 번호입니다!!"), result);
    if (result == kSmsNoBalance)
        return CResult<int>::Fail(result, QStringLiteral("충전금이 부족합니다."), result);
    return CResult<int>::Fail(result, serverError, result);
}
