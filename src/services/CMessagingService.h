#pragma once
// SMS and notices (server/functions/sms, notice).
#include "services/CService.h"

#include <QStringList>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

// A notice with its neighbours (ca_GetNoticeData).
struct tagNoticeRow {
    int nID = 0;
    int nOlderID = 0;
    int nNewerID = 0;
    int nAudience = -1;
    int nRefID = 0;
    QString strWriter;
    QString strTitle;
    QString strContent;
    QDateTime dtWritten;
};

// A callback number an SMS may show (ca_GetSmsCoTel).
struct tagSmsCallbackRow {
    QString strNumber;
    int nCompanyID = 0;
};

// One SMS order (ca_SmsMsgNew): to `first`, or to the numbers of `table`.
struct tagSmsSend {
    int nCount = 0;
    QString strMessage;
    QString strCallback;
    int nSendMode = 0;
    QString strSendTime; // "yyyy-MM-dd HH:mm"
    int nCompany = 0;
    QString strFirst;
    int nUseRefusal = 0;
    QString strTable;
    int nCenter = 0;
};

class CMessagingService : public CService {
public:
    using CService::CService;

    // board
    // The addresses of the company's announcement pages, in display order.
    CResult<QStringList> AnnouncePages();

    // The rows of a notice of the company (rows with id 0 are no notice).
    CResult<std::vector<tagNoticeRow>> Notice(int noticeID, int company);
    // The price of one SMS; kNoRow without one.
    CResult<double> SmsPrice(int company);
    // The callback numbers of the company and its group.
    CResult<std::vector<tagSmsCallbackRow>> SmsCallbacks(int company);

    // The tables that carry many numbers to the server: the recipients of
    // one SMS, and the numbers of a refusal list.
    CResult<int> CreateRecipientTable(const QString& table);
    CResult<int> CreateNumberTable(const QString& table);
    CResult<int> DropNumberTable(const QString& table);
    // The numbers of `table` joined to the company's refusal list.
    CResult<int> AddRefusals(int company, const QString& table);

    // Sends one SMS order: the messages sent (a positive value, with the
    // text telling how many), or a refusal with its text: kSmsRefused (the
    // number refuses messages), kSmsNoBalance, any other code and a failed
    // call "서버 에러" (a failed call shows its records first, up to eleven).
    static constexpr int kSmsRefused = 0;
    static constexpr int kSmsNoBalance = -100;
    CResult<int> SendSms(const tagSmsSend& sms);

    // messages to riders (CMessagingServiceRiderMsg.cpp)
    // "ca_SmsRiderMsgNew": the server takes the rider's own mobile and the
    // company's number whatever the call carries. Ok with "메시지를
    // 전송하였습니다."; a rider without a mobile fails with kRiderNoMobile and
    // its text; a failed call (boxes shown) with kCallFailed and
    // "메시지를 전송하지 못하였습니다.".
    static constexpr int kRiderNoMobile = 0;
    CResult<QString> SendRiderSms(const QString& text, const QString& senderTel, const QString& mobile, int center,
                                  const QString& userName, int riderId);
    // "ca_SendPdaMsgA_1": one text per answer row ("메시지를 전송하였습니다."
    // or the not-logged-on text); a failed call fails with kCallFailed and
    // no text.
    CResult<QStringList> SendRiderTerminal(int company, int center, const QString& text, const QString& userName,
                                           int riderId);
    static QString RiderNotLoggedOnText();
    // Saved message texts: "ca_GetMsg", "ca_OrderMsgAdd", "ca_DelMsg".
    struct tagSavedMsg {
        int nId = 0;
        QString strText;
    };
    CResult<std::vector<tagSavedMsg>> SavedMessages(int company);
    CResult<int> AddSavedMessage(int company, const QString& text);
    CResult<int> DeleteSavedMessage(int msgId);

    // notice board and announcements (CMessagingServiceNotice.cpp)
    // A notice as the editor and the board hold it.
    struct tagNotice {
        int nNoticeID = 0;
        int bUse = 1;
        QString strWriter;
        QDateTime dtWritten;
        QString strTitle;
        QString strContent;
        int nAudience = 0;
        int nCompany = 0; // the company the notice belongs to
    };
    // "ca_GetNotice": kNoRow when the session's company may not read it.
    CResult<tagNotice> GetNotice(int noticeID);
    // "ca_NoticeAddMsg": the new notice's id; a failed call, or an id below
    // 1, fails (kCallFailed) with nothing stored.
    CResult<int> AddNotice(const tagNotice& notice, int company, int center, int group);
    // "ca_NoticeEditMsg": fails when the call failed (another company's notice).
    CResult<int> EditNotice(const tagNotice& notice);
    // "ca_NoticeList1": the notices the company reads for an audience (-1 all).
    CResult<std::vector<tagNotice>> NoticeList(int company, int audience);
    // "ca_NoticeDelMsg": 1 deleted; a refusal fails with kNoticeNotOwned and
    // its text; a failed call fails with kCallFailed.
    static constexpr int kNoticeNotOwned = 0;
    CResult<int> DeleteNotice(int company, int noticeID);
    // Announcement pages per company group.
    struct tagAnnounce {
        int nAnnounceID = 0;
        QString strURL;
        int bShow = 0;
    };
    struct tagAnnounceNotice {
        int nAnnounceID = 0;
        QString strTitle;
        QDateTime dtWritten;
    };
    CResult<std::vector<int>> CoGroupIDs();
    CResult<std::vector<tagAnnounce>> Announces(int group);
    // "ca_SetAnnounce": only http and https addresses go out; any other
    // fails with kBadAnnounceUrl and its text, without a call.
    static constexpr int kBadAnnounceUrl = -2;
    static bool IsAnnounceUrl(const QString& url);
    CResult<int> AddAnnounce(int group, const QString& url, const QString& title);
    CResult<int> EditAnnounce(int announceID, int show);
    CResult<std::vector<tagAnnounceNotice>> AnnounceNotices(int company);
    // "ca_GetOneAnnouncePage": kNoRow without a row or with an address
    // that is not http or https.
    CResult<QString> OneAnnouncePage(int announceID);
    // --- received calls and call counts (CMessagingServiceCallList.cpp) ---
    // One received call of a day ("ca_CallListLoad5"), in the columns' order;
    // customer id 0 for a call without a customer.
    struct tagCallListRow {
        QString strTime, strCustomer, strPhone, strLine, strBiz, strDept, strManager;
        int nCallID = 0;
        QString strExtension;
        int nCustomerID = 0;
    };
    static CDbCall CallListCall(int company, const QString& userName, bool allCalls, const QDate& day);
    // The day's calls of the company, the session operator's only unless
    // allCalls; a failed call (boxes shown) gives no rows.
    CResult<std::vector<tagCallListRow>> CallList(int company, const QString& userName, bool allCalls,
                                                  const QDate& day);
    // Calls per called line ("ca_ReportCallCount") from the first to the last day.
    struct tagCallCountRow {
        QString strLine;
        int nCount = 0;
    };
    static CDbCall CallCountCall(int company, const QDate& from, const QDate& to);
    CResult<std::vector<tagCallCountRow>> CallCounts(int company, const QDate& from, const QDate& to);
    // --- SMS section pages and happy-call texts (CMessagingServiceSmsPages.cpp) ---
    // The range of the SMS lists: 07:00 of the first day up to 07:00 of the
    // day after the last, as "yyyy-MM-dd HH:mm:ss".
    static QString SmsRangeFrom(const QDate& first);
    static QString SmsRangeTo(const QDate& last);
    // A message of the send log ("ca_SmsSendList3").
    struct tagSmsSentRow {
        int nSmsID = 0;
        QDateTime dtSend;
        QString strCallback;
        int nKind = 0, nScheduled = 0, nUserID = 0, nCenter = 0;
        QString strMessage;
        QString strPhone;
        QDateTime dtQueued;
        QString strResult;
    };
    static CDbCall SmsSendListCall(int company, const QDate& first, const QDate& last);
    CResult<std::vector<tagSmsSentRow>> SmsSendList(int company, const QDate& first, const QDate& last);
    // "ca_DelSmsReserver1": the number cancelled; a message already sent
    // fails with kSmsAlreadySent and "이미 발송 되었습니다!", a failed call
    // (boxes shown) with kCallFailed and its own text.
    static constexpr int kSmsAlreadySent = 0;
    CResult<int> CancelSmsReservation(int smsId);
    // A number that refused SMS ("ca_SmsDenyList").
    struct tagSmsDenyRow {
        QString strPhone;
        QDateTime dtDenied;
        int nDenyID = 0;
    };
    static CDbCall SmsDenyListCall(int company, const QDate& first, const QDate& last);
    CResult<std::vector<tagSmsDenyRow>> SmsDenyList(int company, const QDate& first, const QDate& last);
    // "ca_DelSmsDeny": 1 deleted; 0 (gone) fails with kNoRow, a failed call
    // with kCallFailed (boxes shown).
    CResult<int> DeleteSmsDeny(int denyId);
    // Saved phrases: "'" travels and is stored as U+000F.
    static QString PhraseToStored(const QString& text);
    static QString PhraseFromStored(const QString& text);
    struct tagSavedPhrase {
        int nID = 0;
        QString strText; // with "'"
    };
    CResult<std::vector<tagSavedPhrase>> SavedPhrases(int company);
    static CDbCall SavePhraseCall(int company, const QString& text);
    // "bp_SaveMsg": the new phrase's id; a failed call or no id fails.
    CResult<int> SavePhrase(int company, const QString& text);
    // "bp_deleteSaveMsg": fails only when the call failed (boxes shown).
    CResult<int> DeletePhrase(int phraseId);
    // Happy-call texts: kind 0 the dispatch text, 1 the completion text.
    struct tagHappyCallRow {
        int nID = 0;
        int nKind = 0;
        QString strText;
    };
    CResult<std::vector<tagHappyCallRow>> HappyCalls(int company);
    CResult<int> AddHappyCall(int company, const QString& text);
    CResult<int> ChangeHappyCall(int company, int id, const QString& text);
    // use 0: the dispatch text; 1: the completion text.
    CResult<int> SelectHappyCall(int company, int id, int use);
    CResult<int> DeleteHappyCall(int company, int id);
    // --- rider notices and kind marks (CMessagingServiceRiderNotice.cpp) ---
    // A terminal notice holds at most 256 bytes of CP949 (Hangul 2, ASCII 1).
    static constexpr int kNoticeMaxBytes = 256;
    static int NoticeBytes(const QString& text);
    // A rider of a company group ("ca_GongJiAllRider").
    struct tagGroupRider {
        int nRiderKey = 0;
        int nRiderNo = 0;
        int nConnected = 0;
        QString strName;
        QString strCompany;
    };
    CResult<std::vector<tagGroupRider>> GroupRiders(int group);
    // Notice phrases: "ca_GongJiToRider_Load", "_Save" (the id, > 0 saved;
    // a text over the limit fails with kNoticeTooLong and its text, without
    // a call), "_Del" (fails with kPhraseNotDeleted and its text).
    static constexpr int kNoticeEmpty = -1;
    static constexpr int kNoticeTooLong = -2;
    static constexpr int kPhraseNotDeleted = 0;
    CResult<std::vector<tagSavedMsg>> NoticePhrases(int company);
    CResult<int> SaveNoticePhrase(int company, const QString& text);
    CResult<int> DeleteNoticePhrase(int company, int phraseId);
    // A notice to the terminals of riders: "ca_SendPdaMsg", then
    // "ca_InsertMsgRider" per rider in the given order, then
    // "ca_SetPdaRiderLog". The value is the number of riders added. An empty
    // text or one over the limit fails without a call; a notice the server
    // did not make fails with kNoticeNotSent and its text, and nothing more
    // is written.
    static constexpr int kNoticeNotSent = 0;
    struct tagRiderNotice {
        int nImportance = 0;
        int nValidity = 30;
        int nValidityUnit = 0;
        QString strText;
        QString strSender;
    };
    static QString NoticeCheck(const QString& text); // the refusal text, empty when it may go
    CResult<int> SendRiderNotice(int company, int center, const tagRiderNotice& notice,
                                 const std::vector<int>& riderKeys);
    // Notices a company sent on the days from `from` to `to` ("ca_GetGongji").
    struct tagSentNotice {
        int nNoticeID = 0;
        int nKind = 0;
        int nImportance = 0;
        int nCount = 0;
        QDateTime dtSent;
        QDateTime dtExpiry;
        QString strSender;
        QString strText;
    };
    static CDbCall SentNoticesCall(int company, const QDate& from, const QDate& to);
    CResult<std::vector<tagSentNotice>> SentNotices(int company, const QDate& from, const QDate& to);
    // The riders whose terminals received a notice ("ca_GetGongjiDetail").
    struct tagNoticeReceipt {
        int nRiderNo = 0;
        QString strName;
        int nRead = 0;
        QDateTime dtReceived;
    };
    CResult<std::vector<tagNoticeReceipt>> NoticeReceipts(int noticeID);
    // "ca_SetKindRiderRecommend": mode 0 unkind, 1 kind, 2 cancel unkind,
    // 3 cancel kind (with the registration id). A zero result fails with
    // kKindMarkRefused and the text of the mode.
    static constexpr int kKindMarkRefused = 0;
    static QString KindMarkFailureText(int mode);
    CResult<int> SetKindMark(int riderId, int mode, int company, int operatorId, const QString& reason,
                             int registrationId);

    // --- rider notices by SMS (CMessagingServiceNoticeSms.cpp) ---
    // A checked rider of the notice window.
    struct tagSmsRider {
        int nRiderID = 0;
        QString strName;
        QString strPhone;
    };
    static constexpr int kNoticeSmsMaxBytes = 80;
    // Refusals before the send: their code, with the text (and the caption
    // of NoticeSmsCaption).
    static constexpr int kNoticeNoRider = -11;
    static constexpr int kNoticeNoText = -12;
    static constexpr int kNoticeSmsTooLong = -13;
    static constexpr int kNoticeNoBalance = -14;
    static constexpr int kNoticeCopyFailed = -15; // the copy's code is the value
    // The checks before the send-time dialog, in their order: a rider, a
    // text, at most 80 bytes in CP949, and balance - riders x price >= 0.
    static CResult<int> CheckNoticeSms(const QString& text, int riders, double balance, float price);
    // The work table of an operator's send.
    static QString NoticeSmsTable(int company, int user);
    // Copies the numbers longer than 9 characters into the work table: the
    // rows copied; -1 the load did not start, -2 no binding, -4 a row was
    // refused, 0 the load's count is not the rows sent. A failed load is
    // ended and the table emptied.
    int CopyPhonesToTempTable(const QString& table, const std::vector<tagSmsRider>& riders, int batchRows = 1000);
    // Sends the text to the riders: one inline, several through the work
    // table. The messages sent, with "%d건이 전송 되었습니다"; else the
    // refusal: kNoticeCopyFailed (the copy's code as value, "데이터 전송
    // 오류-%d"; nothing sent), kSmsRefused, kSmsNoBalance for any server
    // answer below 0 ("충전금이 부족합니다."), a failed call ("서버 에러",
    // its records shown first).
    CResult<int> SendNoticeSms(const std::vector<tagSmsRider>& riders, const QString& text, int sendMode,
                               const QDateTime& sendAt, int useRefusal, int batchRows = 1000);
    // The caption of a refusal of CheckNoticeSms or SendNoticeSms: empty for
    // a plain box, else a warning box.
    static QString NoticeSmsCaption(const CResult<int>& r);
    // --- SMS credit top-up (CMessagingServiceSmsCredit.cpp) ---
    // "ca_GetCallMoney" for the logged-in company: its call money.
    CResult<int> CompanyCallMoney(int company);
    // "ca_GetCSmsMoney": the SMS credit of a company of the group.
    CResult<int> SmsCredit(int company);
    // "ca_Smscharge1": moves the amount from the payer's call money to the
    // target's SMS credit. 1, or the refusal with its text: kChargeBadAmount,
    // kChargeShort, kChargeNotPayer, or a failed call (boxes shown).
    static constexpr int kChargeBadAmount = -1;
    static constexpr int kChargeShort = -2;
    static constexpr int kChargeNotPayer = -3;
    CResult<int> ChargeSmsCredit(int target, int amount, int payer);
};
