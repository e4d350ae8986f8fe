// Rider notices by SMS of CMessagingService: the checks, the copy of the
// riders' numbers into the work table and the send.
#include "services/CMessagingService.h"

#include "core/CBulkCopy.h"
#include "core/CodePage.h"
#include "core/TextHelpers.h"

#include <cmath>

// The checks run in a fixed order and the first that fails decides the code and the text. Nothing
// is sent or stored here; on success the value is the number of riders.
CResult<int> CMessagingService::CheckNoticeSms(const QString& text, int riders, double balance, float price)
{
    if (riders < 1)
        return CResult<int>::Fail(kNoticeNoRider, QStringLiteral("기사를 선택해 주세요"));
    if (text.isEmpty())
        return CResult<int>::Fail(kNoticeNoText, QStringLiteral("공지사항 내용을 입력해 주세요"));
    // The limit counts bytes after conversion, not characters. In the Korean code page a Hangul
    // syllable takes two bytes, so 40 of them already fill 80.
    if (WideToAnsi(text).size() > kNoticeSmsMaxBytes)
        return CResult<int>::Fail(kNoticeSmsTooLong,
                                  QStringLiteral("SMS메세지 발송은 80Byte까지입니다.\n\n내용을 줄여 주시기 바랍니다."));
    // trunc cuts toward zero, so a shortfall below one unit still passes: 100 - 3 * 33.5 is -0.5
    // and becomes zero, while 100 - 3 * 34 is -2 and is refused.
    const double remaining = std::trunc(balance - double(riders) * double(price));
    if (remaining < 0)
        return CResult<int>::Fail(kNoticeNoBalance, QStringLiteral("잔액이 부족합니다!\n\n충전후 이용하세요!"));
    return riders;
}

// One table per company and user: 12 and 34 give smstemp_12_34. Two sends by the same user share
// it, so they must not overlap.
QString CMessagingService::NoticeSmsTable(int company, int user)
{
    return QStringLiteral("smstemp_%1_%2").arg(company).arg(user);
}

// Returns the number of rows copied, or a value of 0 or less on failure: -1 for Init, -2 for Bind,
// -4 for SendRow and 0 when the counts differ. It is also 0 when no number was long enough. The
// table must exist before the call.
int CMessagingService::CopyPhonesToTempTable(const QString& table, const std::vector<tagSmsRider>& riders,
                                             int batchRows)
{
    CBulkCopy bcp(m_app, batchRows);
    // A load that fails leaves nothing behind: the table is emptied again.
    const auto failed = [&](int code) {
        bcp.Abandon();
        CreateRecipientTable(table);
        return code;
    };
    if (bcp.Init(table, CBulkCopy::DB_IN) == CBulkCopy::FAIL)
        return -1;
    // Room for 80 characters and the terminator. The buffer is bound once and refilled for each
    // row, so it has to outlive the whole load.
    char16_t buffer[81] = {0};
    const char16_t terminator = u'\0';
    if (bcp.Bind(buffer, 0, CBulkCopy::SQL_VARLEN_DATA, &terminator, 2, CBulkCopy::SQLNCHAR, 1) == CBulkCopy::FAIL)
        return failed(-2);
    int sent = 0;
    for (const tagSmsRider& rider : riders) {
        // Numbers of nine characters or fewer are skipped and not counted in sent, so they do not
        // upset the comparison with Done below.
        if (rider.strPhone.size() <= 9)
            continue;
        CopyWideBounded(buffer, -1, QStringView(rider.strPhone).left(80), int(sizeof(buffer)));
        if (bcp.SendRow() == CBulkCopy::FAIL)
            return failed(-4);
        ++sent;
    }
    const int copied = bcp.Done();
    if (copied != sent)
        return failed(0);
    return copied;
}

CResult<int> CMessagingService::SendNoticeSms(const std::vector<tagSmsRider>& riders, const QString& text,
                                              int sendMode, const QDateTime& sendAt, int useRefusal, int batchRows)
{
    tagSmsSend sms;
    // A single rider is sent to directly, without the work table. An empty list takes the other
    // branch, copies nothing and ends as kNoticeCopyFailed.
    if (riders.size() == 1) {
        sms.strFirst = riders.front().strPhone;
    } else {
        sms.strTable = NoticeSmsTable(m_app.m_nCompanyCode, m_app.m_nUserID);
        CreateRecipientTable(sms.strTable);
        const int copied = CopyPhonesToTempTable(sms.strTable, riders, batchRows);
        if (copied <= 0)
            return CResult<int>::Fail(kNoticeCopyFailed, QStringLiteral("데이터 전송 오류-%1").arg(copied), copied);
        sms.nCount = copied;
    }
    // The text is a bound parameter: it travels as written.
    sms.strMessage = text;
    sms.strCallback = m_app.m_company.m_strTel;
    sms.nSendMode = sendMode;
    sms.strSendTime = sendAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    sms.nCompany = m_app.m_nCompanyCode;
    sms.nUseRefusal = useRefusal;
    sms.nCenter = m_app.m_company.m_nCenterCode;
    const CResult<int> r = SendSms(sms);
    // A negative code from a send that did run is reported as lack of credit. Failed calls and
    // other codes go back unchanged.
    if (!r && !r.CallFailed() && r.Code() < 0)
        return CResult<int>::Fail(kSmsNoBalance, QStringLiteral("충전금이 부족합니다."), r.Value());
    return r;
}

QString CMessagingService::NoticeSmsCaption(const CResult<int>& r)
{
    if (r)
        return QString();
    // The three check failures get an empty caption, as success does, so an empty caption alone
    // does not prove that a message went out.
    switch (r.Code()) {
    case kNoticeNoBalance:
        return QStringLiteral("잔액부족");
    case kSmsRefused:
        return QStringLiteral("수신거부");
    case kNoticeNoRider:
    case kNoticeNoText:
    case kNoticeSmsTooLong:
        return QString();
    default:
        return QStringLiteral("전송실패");
    }
}
