// The SMS section's procedures through the messaging service, against the
// real server: reservation cancel with its refund, the 07:00 range of both
// lists, refusals, saved phrases and happy-call texts, and the refusals of
// another company's rows.
#include "services/CMessagingService.h"
#include "support/RecordingMessageSink.h"
#include "smspages/SmsPagesFixture.h"

namespace {

using Sms = CMessagingService;

TEST_F(SmsPagesDb, CancellingAScheduledMessageTakesItOffTheOutboxAndRefundsIt)
{
    RecordingMessageSink sink;
    LogIn(610);
    Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount, memo) VALUES (610, 1000, '충전')"));
    const QDateTime later = QDateTime::currentDateTime().addDays(1);
    const int due = Outbox(610, true, later, 20);
    const int other = Outbox(610, true, later, 20);

    Sms sms(App());
    const CResult<int> r = sms.CancelSmsReservation(due);
    ASSERT_TRUE(r) << r.Message().toStdString();
    EXPECT_EQ(r.Value(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsOutbox WHERE sms_id = %1").arg(due)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsOutbox WHERE sms_id = %1").arg(other)), 1);
    EXPECT_EQ(Balance(610), 1020);
    EXPECT_EQ(Count(QStringLiteral("SELECT ledger_kind FROM tbCallMoney WHERE company_id = 610 AND amount = 20")), 13);
    EXPECT_TRUE(sink.boxes.isEmpty());

    // a second cancel of the same message finds nothing: a failure, not "sent"
    const CResult<int> again = sms.CancelSmsReservation(due);
    EXPECT_FALSE(again);
    EXPECT_TRUE(again.CallFailed());
    EXPECT_EQ(again.Message(), QStringLiteral("예약을 취소하지 못하였습니다."));
    EXPECT_EQ(Balance(610), 1020);
}

TEST_F(SmsPagesDb, AMessageSentOrDueAnswersZeroAndStays)
{
    RecordingMessageSink sink;
    LogIn(610);
    const QDateTime now = QDateTime::currentDateTime();
    struct Case {
        const char* name;
        bool scheduled;
        QDateTime sendAt;
    } cases[] = {
        {"scheduled, time passed", true, now.addSecs(-60)},
        {"sent at once", false, now.addSecs(-60)},
        {"sent at once, time ahead", false, now.addDays(1)},
    };
    Sms sms(App());
    for (const Case& c : cases) {
        const int id = Outbox(610, c.scheduled, c.sendAt);
        const CResult<int> r = sms.CancelSmsReservation(id);
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.Code(), Sms::kSmsAlreadySent) << c.name;
        EXPECT_EQ(r.Message(), QStringLiteral("이미 발송 되었습니다!")) << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsOutbox WHERE sms_id = %1").arg(id)), 1) << c.name;
    }
    EXPECT_EQ(Balance(610), 0);
}

TEST_F(SmsPagesDb, AnotherCompanysMessageIsNotCancelled)
{
    RecordingMessageSink sink;
    const QDateTime later = QDateTime::currentDateTime().addDays(1);
    const int sibling = Outbox(611, true, later);
    const int foreign = Outbox(620, true, later);
    LogIn(610);
    Sms sms(App());
    for (int id : {sibling, foreign}) {
        const CResult<int> r = sms.CancelSmsReservation(id);
        EXPECT_TRUE(r.CallFailed()) << id;
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsOutbox WHERE sms_id = %1").arg(id)), 1) << id;
    }
    EXPECT_EQ(Balance(611) + Balance(620), 0);
}

TEST_F(SmsPagesDb, BothListsRunFromSevenToSevenOfTheDayAfter)
{
    RecordingMessageSink sink;
    LogIn(610);
    const QDate first(2026, 3, 4), last(2026, 3, 5);
    struct Edge {
        QDateTime at;
        bool listed;
    } edges[] = {
        {QDateTime(first, QTime(6, 59, 59)), false}, {QDateTime(first, QTime(7, 0)), true},
        {QDateTime(last, QTime(23, 0)), true},       {QDateTime(last.addDays(1), QTime(6, 59, 59)), true},
        {QDateTime(last.addDays(1), QTime(7, 0)), false},
    };
    QList<int> sentWanted, deniedWanted;
    int n = 0;
    for (const Edge& e : edges) {
        const int sent = Outbox(610, false, e.at);
        const int denied = Deny(610, QByteArray("0101111000").append(char('0' + n++)).constData(), e.at);
        if (e.listed) {
            sentWanted << sent;
            deniedWanted << denied;
        }
    }
    Outbox(611, false, QDateTime(first, QTime(12, 0)));
    Deny(611, "01099998888", QDateTime(first, QTime(12, 0)));

    EXPECT_EQ(Sms::SmsRangeFrom(first), QStringLiteral("2026-03-04 07:00:00"));
    EXPECT_EQ(Sms::SmsRangeTo(last), QStringLiteral("2026-03-06 07:00:00"));

    Sms sms(App());
    const auto sent = sms.SmsSendList(610, first, last);
    ASSERT_TRUE(sent);
    QList<int> sentIds;
    for (const auto& r : sent.Value())
        sentIds << r.nSmsID;
    std::sort(sentIds.begin(), sentIds.end());
    EXPECT_EQ(sentIds, sentWanted);
    ASSERT_FALSE(sent.Value().empty());
    const Sms::tagSmsSentRow& newest = sent.Value().front();
    EXPECT_EQ(newest.dtSend, QDateTime(last.addDays(1), QTime(6, 59, 59)));
    EXPECT_EQ(newest.strPhone, QStringLiteral("01012345678"));
    EXPECT_EQ(newest.strCallback, QStringLiteral("0215880610"));
    EXPECT_EQ(newest.strMessage, QStringLiteral("문자"));
    EXPECT_EQ(newest.strResult, QStringLiteral("발송"));

    const auto denied = sms.SmsDenyList(610, first, last);
    ASSERT_TRUE(denied);
    QList<int> deniedIds;
    for (const auto& r : denied.Value())
        deniedIds << r.nDenyID;
    std::sort(deniedIds.begin(), deniedIds.end());
    EXPECT_EQ(deniedIds, deniedWanted);

    // one day: 07:00 of the day to 07:00 of the next
    const auto oneDay = sms.SmsSendList(610, first, first);
    ASSERT_TRUE(oneDay);
    ASSERT_EQ(oneDay.Value().size(), 1u);
    EXPECT_EQ(oneDay.Value().front().dtSend, QDateTime(first, QTime(7, 0)));

    // another head office's list is refused
    EXPECT_FALSE(sms.SmsSendList(620, first, last));
    EXPECT_FALSE(sms.SmsDenyList(620, first, last));
}

TEST_F(SmsPagesDb, ARefusalOfAnotherCompanyIsNotDeleted)
{
    RecordingMessageSink sink;
    const QDateTime at(QDate(2026, 3, 4), QTime(9, 0));
    const int own = Deny(610, "01011112222", at);
    const int sibling = Deny(611, "01011112222", at);
    const int foreign = Deny(620, "01011112222", at);
    LogIn(610);
    Sms sms(App());
    const CResult<int> r = sms.DeleteSmsDeny(own);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.Value(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsDeny WHERE deny_id = %1").arg(own)), 0);
    // gone: nothing deleted, and not a failed call
    const CResult<int> gone = sms.DeleteSmsDeny(own);
    EXPECT_EQ(gone.Code(), CResultCode::kNoRow);
    for (int id : {sibling, foreign}) {
        EXPECT_TRUE(sms.DeleteSmsDeny(id).CallFailed()) << id;
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsDeny WHERE deny_id = %1").arg(id)), 1) << id;
    }
}

TEST_F(SmsPagesDb, PhrasesKeepTheirApostropheAsU000FAndComeNewestFirst)
{
    RecordingMessageSink sink;
    LogIn(610);
    Sms sms(App());
    EXPECT_EQ(sms.SavePhraseCall(610, QStringLiteral("it's")).Text(),
              QStringLiteral("bp_SaveMsg (610,'it") + QChar(0x0F) + QStringLiteral("s')"));
    const CResult<int> first = sms.SavePhrase(610, QStringLiteral("첫 문구"));
    const CResult<int> second = sms.SavePhrase(610, QStringLiteral("고객님's 물품 '도착'"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT message FROM tbSmsSaveMsg WHERE phrase_id = %1").arg(second.Value())),
              QStringLiteral("고객님\x0Fs 물품 \x0F도착\x0F"));
    const auto rows = sms.SavedPhrases(610);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows.Value().size(), 2u);
    EXPECT_EQ(rows.Value()[0].nID, second.Value());
    EXPECT_EQ(rows.Value()[0].strText, QStringLiteral("고객님's 물품 '도착'"));
    EXPECT_EQ(rows.Value()[1].nID, first.Value());

    // another company's phrase stays
    LogIn(611);
    const CResult<int> sibling = Sms(App()).SavePhrase(611, QStringLiteral("옆 회사"));
    ASSERT_TRUE(sibling);
    LogIn(610);
    EXPECT_FALSE(sms.DeletePhrase(sibling.Value()));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsSaveMsg WHERE phrase_id = %1").arg(sibling.Value())), 1);
    EXPECT_FALSE(sms.SavePhrase(620, QStringLiteral("남의 본사")));
    ASSERT_TRUE(sms.DeletePhrase(first.Value()));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsSaveMsg WHERE company_id = 610")), 1);
}

TEST_F(SmsPagesDb, MarkingATextForDispatchUnmarksThePreviousOne)
{
    RecordingMessageSink sink;
    LogIn(610);
    Sms sms(App());
    for (const char* text : {"배차되었습니다", "완료되었습니다", "곧 도착합니다"})
        ASSERT_TRUE(sms.AddHappyCall(610, QString::fromUtf8(text)));
    auto ids = [&sms] {
        QList<int> out;
        const auto rows = sms.HappyCalls(610);
        for (const auto& r : rows.Value())
            out << r.nID;
        return out;
    };
    auto kinds = [&sms] {
        QList<int> out;
        const auto rows = sms.HappyCalls(610);
        for (const auto& r : rows.Value())
            out << r.nKind;
        return out;
    };
    const QList<int> id = ids();
    ASSERT_EQ(id.size(), 3);
    EXPECT_EQ(kinds(), QList<int>({2, 2, 2}));

    ASSERT_TRUE(sms.SelectHappyCall(610, id[0], 0));
    ASSERT_TRUE(sms.SelectHappyCall(610, id[1], 1));
    EXPECT_EQ(kinds(), QList<int>({0, 1, 2}));
    ASSERT_TRUE(sms.SelectHappyCall(610, id[2], 0));
    EXPECT_EQ(kinds(), QList<int>({2, 1, 0}));
    // the completion text taken for dispatch leaves no completion text
    ASSERT_TRUE(sms.SelectHappyCall(610, id[1], 0));
    EXPECT_EQ(kinds(), QList<int>({2, 0, 2}));

    ASSERT_TRUE(sms.ChangeHappyCall(610, id[1], QStringLiteral("배차 완료")));
    EXPECT_EQ(sms.HappyCalls(610).Value()[1].strText, QStringLiteral("배차 완료"));
    // id 0 (nothing picked) changes nothing
    const CResult<int> none = sms.ChangeHappyCall(610, 0, QStringLiteral("아무것도"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none.Value(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbBaechaHappyCall WHERE message = '아무것도'")), 0);

    ASSERT_TRUE(sms.DeleteHappyCall(610, id[0]));
    EXPECT_EQ(ids(), QList<int>({id[1], id[2]}));
}

TEST_F(SmsPagesDb, AnotherCompanysHappyCallTextIsRefused)
{
    RecordingMessageSink sink;
    LogIn(611);
    ASSERT_TRUE(Sms(App()).AddHappyCall(611, QStringLiteral("옆 회사 문구")));
    const int sibling = Count(QStringLiteral("SELECT happy_id FROM tbBaechaHappyCall WHERE company_id = 611"));
    LogIn(610);
    Sms sms(App());
    // through the session's own company, or naming the other one
    for (int company : {610, 611, 620}) {
        EXPECT_FALSE(sms.DeleteHappyCall(company, sibling)) << company;
        EXPECT_FALSE(sms.SelectHappyCall(company, sibling, 0)) << company;
        EXPECT_FALSE(sms.ChangeHappyCall(company, sibling, QStringLiteral("바꿈"))) << company;
    }
    EXPECT_FALSE(sms.AddHappyCall(611, QStringLiteral("남의 회사에")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT message || kind FROM tbBaechaHappyCall WHERE happy_id = %1").arg(sibling)),
              QStringLiteral("옆 회사 문구2"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbBaechaHappyCall")), 1);
}

} // namespace
