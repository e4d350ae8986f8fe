// The rider-notice window offscreen against the real server: the byte
// counter, checks and search, phrases, the two rider layouts, sending to
// terminals (and a send the server refuses), the sent list and receipts.
#include "controls/CRecordRiderGongji.h"
#include "messaging/CDlgGongJI.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"
#include "ridernotice/RiderNoticeFixture.h"
#include "services/CMessagingService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Creates the notice window on top of the base fixture and calls its handlers directly, as the
// controls would. The helpers look riders up among the shown rows only, so a rider hidden by the
// search cannot be ticked or inspected through them.
class RiderNotice : public RiderNoticeDb {
protected:
    void SetUp() override
    {
        RiderNoticeDb::SetUp();
        if (HasFatalFailure())
            return;
        dlg = std::make_unique<CDlgGongJI>(App());
        dlg->OnInitDialog();
    }
    void TearDown() override
    {
        // The window goes before the base class destroys the document it works on.
        dlg.reset();
        RiderNoticeDb::TearDown();
    }
    QString Counter() const { return qobject_cast<QLabel*>(dlg->Control(CDlgGongJI::IDC_BYTES))->text(); }
    QString Text() const { return dlg->MessageEdit()->toPlainText(); }
    // The operator types at the end of the text.
    void Type(const QString& text)
    {
        // textCursor returns a copy, so the moved cursor has to be set back before inserting;
        // otherwise the text would land at the old position.
        QTextCursor c = dlg->MessageEdit()->textCursor();
        c.movePosition(QTextCursor::End);
        dlg->MessageEdit()->setTextCursor(c);
        dlg->MessageEdit()->insertPlainText(text);
    }
    QCheckBox* All() const { return qobject_cast<QCheckBox*>(dlg->Control(CDlgGongJI::IDC_ALL)); }
    QLineEdit* Search() const { return qobject_cast<QLineEdit*>(dlg->Control(CDlgGongJI::IDC_SEARCH)); }
    QComboBox* Combo(int id) const { return qobject_cast<QComboBox*>(dlg->Control(id)); }
    // Returns null for a rider who is not shown. Tests therefore assert the shown keys, or remove
    // the filter, before using the result.
    CRecordRiderGongji* Rider(int key) const
    {
        for (CRecordRiderGongji* r : dlg->ShownRiders())
            if (r->m_nRiderKey == key)
                return r;
        return nullptr;
    }
    // Sorted, so that comparisons do not depend on the order of the grid.
    std::vector<int> ShownKeys() const
    {
        std::vector<int> keys;
        for (const CRecordRiderGongji* r : dlg->ShownRiders())
            keys.push_back(r->m_nRiderKey);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Plays a click on column 0, the check box. It toggles, so a second call for the same rider
    // removes the tick. The rider must be shown.
    void Tick(int key)
    {
        CReportControl* grid = dlg->Grid(CDlgGongJI::IDC_RIDERS);
        dlg->OnClickRiders(Rider(key), grid->GetModel()->FindColumn(0));
    }
    // The item is an index into the record, while the row is a position in the grid as currently
    // shown.
    static QString Cell(CReportControl* grid, int row, int item)
    {
        return grid->GetModel()->GetRow(row)->GetRecord()->GetItem(item)->GetCaption(nullptr);
    }

    std::unique_ptr<CDlgGongJI> dlg;
};

// A Hangul syllable takes 2 bytes in CP949, so 128 of them make exactly 256, the largest text
// accepted.
TEST_F(RiderNotice, ByteCounterCountsCp949AndRestoresTheLastText)
{
    const QString syllables(128, QChar(0xAC00)); // 가
    Type(syllables);
    EXPECT_EQ(Counter(), QStringLiteral("256/256 Byte"));
    EXPECT_TRUE(sink.boxes.isEmpty());

    // 256 + 2 = 258 bytes: the whole insertion is undone and the last accepted text comes back.
    Type(QStringLiteral("나"));
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("256Byte 이상 전송할 수 없습니다.")});
    EXPECT_EQ(Text(), syllables);
    EXPECT_EQ(Counter(), QStringLiteral("256/256 Byte"));
    // A single byte more is refused too.
    Type(QStringLiteral("a"));
    EXPECT_EQ(Text(), syllables);
    // The sink was not cleared in between, so this is one box for each refused insertion.
    EXPECT_EQ(sink.boxes.size(), 2);

    // The new text replaces the old one: 1 + 1 + 2 = 4 bytes.
    dlg->SetMessageText(QStringLiteral("ab가"));
    EXPECT_EQ(Counter(), QStringLiteral("4/256 Byte"));
}

TEST_F(RiderNotice, SendGoesToTheCheckedShownRidersOnly)
{
    EXPECT_FALSE(dlg->GroupLayout());
    // Company 1000 lists the document's riders, so 503, known only to the database, is absent.
    ASSERT_EQ(ShownKeys(), (std::vector<int>{501, 502}));
    // 256 ASCII characters, with an apostrophe, pass the counter and the send.
    QString text = QStringLiteral("it's ") + QString(251, QLatin1Char('x'));
    Type(text);
    // 5 characters of "it's " plus 251 make 256 bytes, one each. The apostrophe also checks that
    // the text reaches the database unaltered.
    EXPECT_EQ(Counter(), QStringLiteral("256/256 Byte"));
    Tick(501);
    Tick(502);
    // The search hides rider 502, still checked.
    Search()->setText(QStringLiteral("김기사"));
    ASSERT_EQ(ShownKeys(), (std::vector<int>{501}));
    // Check-all is off, so the search leaves the ticks alone. With it on, they are cleared, as the
    // search test shows.
    EXPECT_TRUE(Rider(501)->m_bChecked);

    dlg->OnSendPda();
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("1 건이 발송되었습니다.")});
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notices"), 1);
    EXPECT_EQ(Scalar("SELECT body FROM rider_notices"), text);
    // The notice expires 30 minutes after it was sent, has importance 0 and counts one rider,
    // although two were ticked.
    EXPECT_EQ(Scalar("SELECT sender || '/' || user_id || '/' || importance || '/' || rider_count ||"
                     " '/' || (expires_at - sent_at) FROM rider_notices"),
              QStringLiteral("공지담당/9101/0/1/00:30:00"));
    EXPECT_EQ(Scalar("SELECT string_agg(rider_id::text, ',') FROM rider_notice_recipients"), QStringLiteral("501"));
    // The log gets the centre code of the logged-in company, 10, and the number of riders.
    EXPECT_EQ(Scalar("SELECT center_code || '/' || riders FROM rider_notice_log"), QStringLiteral("10/1"));
    // The text and the checks stay.
    EXPECT_EQ(Text(), text);
    EXPECT_TRUE(Rider(501)->m_bChecked);

    // Nothing checked among the shown rows.
    sink.clear();
    // The second click unticks 501. Rider 502 was ticked too but is hidden by the search, so
    // nothing counts as chosen.
    Tick(501);
    dlg->OnSendPda();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사를 선택해 주세요")});
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notices"), 1);
}

// "SMS 발송" is enabled and runs the SMS checks on the typed text and the
// checked shown riders (the sends themselves are the notice SMS tests').
TEST_F(RiderNotice, SmsButtonChecksTheCheckedRidersAndTheText)
{
    EXPECT_TRUE(dlg->Control(CDlgGongJI::IDC_SEND_SMS)->isEnabled());
    Type(QString(41, QChar(0xAC00))); // 82 bytes in CP949
    // The text is too long and no rider is ticked, yet only the missing rider is reported: that
    // check comes first.
    dlg->OnSendSms();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사를 선택해 주세요")});
    sink.clear();
    Tick(501);
    dlg->OnSendSms();
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("SMS메세지 발송은 80Byte까지입니다.\n\n내용을 줄여 주시기 바랍니다.")});
    // The SMS path writes no terminal notice.
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notices"), 0);
}

TEST_F(RiderNotice, RefusedSendWritesNothingAndSaysSo)
{
    Type(QStringLiteral("공지"));
    Tick(501);
    // The server makes notices only for the logged-in company.
    App().m_nCompanyCode = 1002;
    dlg->OnSendPda();
    ASSERT_FALSE(sink.boxes.isEmpty());
    // The last box is examined, because the failed database call may put up one of its own before
    // it.
    EXPECT_EQ(sink.boxes.back().text, QStringLiteral("공지사항을 발송하지 못하였습니다."));
    // A refusal must never be followed by the success message.
    EXPECT_FALSE(sink.texts().join(QLatin1Char('|')).contains(QStringLiteral("발송되었습니다")));
    // All three tables are checked, so a refused notice cannot leave recipients or a log entry
    // behind.
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notices"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notice_recipients"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notice_log"), 0);

    // An empty text never reaches the server.
    sink.clear();
    // The right company is put back, leaving the empty text as the only reason to stop.
    App().m_nCompanyCode = 1000;
    dlg->SetMessageText(QString());
    dlg->OnSendPda();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("공지사항 내용을 입력해 주세요")});
}

TEST_F(RiderNotice, SearchUnchecksCheckAllAndTheShownRows)
{
    // The handler takes its direction from the box, so the box is set before the handler is
    // called.
    All()->setChecked(true);
    dlg->OnCheckAll();
    EXPECT_TRUE(Rider(501)->m_bChecked);
    EXPECT_TRUE(Rider(502)->m_bChecked);
    Search()->setText(QStringLiteral("이기사"));
    // With check-all on, a search clears it and the ticks with it; otherwise the box would claim
    // that all shown rows are ticked when the search has changed them.
    EXPECT_FALSE(All()->isChecked());
    ASSERT_EQ(ShownKeys(), (std::vector<int>{502}));
    EXPECT_FALSE(Rider(502)->m_bChecked);
    // Check-all reaches only the shown rows.
    All()->setChecked(true);
    dlg->OnCheckAll();
    // Clearing the search normally would run the search handler, which unticks the rows while
    // check-all is on. Signals are blocked and the filter is removed on the grid itself, so the
    // ticks can be read as check-all left them.
    Search()->blockSignals(true);
    Search()->clear();
    Search()->blockSignals(false);
    dlg->Grid(CDlgGongJI::IDC_RIDERS)->SetFilterText(QString());
    dlg->Grid(CDlgGongJI::IDC_RIDERS)->Populate();
    // Both riders are shown again, so both can be looked up: 502 was visible when check-all ran,
    // 501 was not.
    EXPECT_TRUE(Rider(502)->m_bChecked);
    EXPECT_TRUE(Rider(501)->m_bChecked == false);
}

TEST_F(RiderNotice, PhrasesSavePickAndDelete)
{
    QComboBox* phrases = Combo(CDlgGongJI::IDC_PHRASES);
    // The list starts with the placeholder "선택" alone, so saved phrases begin at index 1.
    ASSERT_EQ(phrases->count(), 1);
    EXPECT_EQ(phrases->itemText(0), QStringLiteral("선택"));

    // The quotes in the phrase check that it is stored and read back as typed.
    const QString phrase = QStringLiteral("오늘 '비' 옵니다");
    Type(phrase);
    dlg->OnSavePhrase();
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("저장하였습니다")});
    // Even the success message carries the warning icon.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    // Saving a phrase empties the message text, which is why picking it below can be seen to write
    // it back.
    EXPECT_EQ(Text(), QString());
    ASSERT_EQ(phrases->count(), 2);
    EXPECT_EQ(phrases->itemText(1), phrase);
    EXPECT_EQ(Scalar("SELECT phrase FROM rider_notice_phrases WHERE company_id = 1000"), phrase);

    // Picking a phrase writes it and counts; "선택" leaves the text.
    phrases->setCurrentIndex(1);
    dlg->OnPhrasePicked();
    EXPECT_EQ(Text(), phrase);
    // For this phrase 16 bytes: six syllables at 2 each, two spaces and two quotes.
    EXPECT_EQ(Counter(), QStringLiteral("%1/256 Byte").arg(CMessagingService::NoticeBytes(phrase)));
    Type(QStringLiteral("!"));
    phrases->setCurrentIndex(0);
    dlg->OnPhrasePicked();
    // The added "!" would be lost if choosing the placeholder rewrote the text.
    EXPECT_EQ(Text(), phrase + QStringLiteral("!"));

    // A text over 256 bytes is not saved (the counter lets only pasted
    // programs' texts through; the save checks again).
    sink.clear();
    // 129 syllables make 258 bytes, 2 over the limit.
    const QString longText(129, QChar(0xAC00));
    // With signals blocked the counter does not see the change and cannot restore the old text, so
    // the long text reaches the save.
    dlg->MessageEdit()->blockSignals(true);
    dlg->MessageEdit()->setPlainText(longText);
    dlg->MessageEdit()->blockSignals(false);
    dlg->OnSavePhrase();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("공지사항 내용이 너무 깁니다. 줄여 주세요")});
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notice_phrases"), 1);

    sink.clear();
    phrases->setCurrentIndex(1);
    dlg->OnDeletePhrase();
    EXPECT_TRUE(sink.boxes.isEmpty());
    // The deleted phrase leaves the list as well as the table; only the placeholder remains, so
    // the next delete has nothing to work on.
    EXPECT_EQ(phrases->count(), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notice_phrases"), 0);
    // Nothing to delete.
    dlg->OnDeletePhrase();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("문구 삭제에 실패하였습니다.\n\n다시 시도해 주세요.")});
}

TEST_F(RiderNotice, GroupLayoutsOfTheGroupCompanies)
{
    struct Case {
        int company;
        bool comboEnabled;
    };
    for (const Case c : {Case{516, false}, Case{599, false}, Case{2015, true}}) {
        SCOPED_TRACE(c.company);
        // The company code must be set before the window is built, since it decides the layout.
        // Only the application's field changes; the server session stays with company 1000, which
        // is in the same group 7.
        App().m_nCompanyCode = c.company;
        CDlgGongJI window(App());
        window.OnInitDialog();
        EXPECT_TRUE(window.GroupLayout());
        // All three companies start in the group layout, but only 2015 may choose another company.
        EXPECT_EQ(window.Control(CDlgGongJI::IDC_COMPANY)->isEnabled(), c.comboEnabled);
        CReportControl* grid = window.Grid(CDlgGongJI::IDC_RIDERS);
        // Every rider of group 7, sorted by company name; none of the other office.
        ASSERT_EQ(grid->GetModel()->GetRowCount(), 3);
        EXPECT_EQ(grid->GetModel()->GetColumnCount(), 5);
        QStringList rows;
        for (int i = 0; i < 3; ++i)
            rows << Cell(grid, i, 1) + QLatin1Char(' ') + Cell(grid, i, 3) + QLatin1Char(' ') + Cell(grid, i, 4);
        // Items 1, 3 and 4 are company, rider name and connection. Only 501 is marked connected in
        // the database. The row for 503 shows that the list comes from the server, as the document
        // does not have him.
        EXPECT_EQ(rows, (QStringList{QStringLiteral("본사 김기사 접속"), QStringLiteral("오일육 박기사 -"),
                                     QStringLiteral("지사 이기사 -")}));
    }
    // 2015: a chosen company shows the document's riders of that company.
    App().m_nCompanyCode = 2015;
    CDlgGongJI window(App());
    window.OnInitDialog();
    QComboBox* company = qobject_cast<QComboBox*>(window.Control(CDlgGongJI::IDC_COMPANY));
    // Each entry carries its company id as data, so the index is looked up rather than assumed.
    // Changing the index is enough to rebuild the list; no handler is called here.
    company->setCurrentIndex(company->findData(1002));
    EXPECT_FALSE(window.GroupLayout());
    ASSERT_EQ(window.ShownRiders().size(), 1);
    EXPECT_EQ(window.ShownRiders()[0]->m_nRiderKey, 502);
    // Index 0 stands for the whole group and brings the group layout back.
    company->setCurrentIndex(0);
    EXPECT_TRUE(window.GroupLayout());

    // Another head office's group is refused by the server.
    sink.clear();
    // Group 9 belongs to head office 3000, outside the session's group 7.
    const auto rows = CMessagingService(App()).GroupRiders(9);
    EXPECT_FALSE(rows);
}

TEST_F(RiderNotice, SentListAndReceipts)
{
    // 71 an hour ago, but today still when the test runs just after midnight.
    Sql("INSERT INTO rider_notices (notice_id, company_id, importance, body, sender, user_id, sent_at, expires_at)"
        " VALUES (71, 1000, 1, '첫 공지', '공지담당', 9101,"
        "         greatest(localtimestamp(0) - interval '1 hour', date_trunc('day', localtimestamp(0))), localtimestamp(0)),"
        "        (72, 1000, 3, '둘째', '공지담당', 9101, localtimestamp(0), localtimestamp(0) + interval '1 day'),"
        "        (73, 1000, 0, '어제', '공지담당', 9101, localtimestamp(0) - interval '2 days', localtimestamp(0)),"
        "        (74, 1002, 0, '지사', '지사담당', 9101, localtimestamp(0), localtimestamp(0));"
        "INSERT INTO rider_notice_recipients (notice_id, rider_id) VALUES (71, 501), (71, 502), (72, 501), (74, 502);"
        "INSERT INTO rider_notice_receipts (notice_id, rider_id, received_at, read) VALUES"
        " (71, 501, '2026-03-02 10:15', true), (71, 502, '2026-03-02 10:20', false), (74, 502, localtimestamp(0), true)");
    dlg->OnQuerySent();
    CReportControl* sent = dlg->Grid(CDlgGongJI::IDC_SENT);
    // Four notices were inserted, but 73 is two days old and 74 belongs to company 1002, which
    // leaves 71 and 72.
    ASSERT_EQ(sent->GetModel()->GetRowCount(), 2) << qPrintable(sink.texts().join(QLatin1Char('|')));
    QStringList rows;
    for (int i = 0; i < 2; ++i)
        rows << Cell(sent, i, 0) + QLatin1Char(' ') + Cell(sent, i, 1) + QLatin1Char(' ') + Cell(sent, i, 2) +
                    QLatin1Char(' ') + Cell(sent, i, 6);
    // Sorted here, so the test does not fix the order in which the grid lists notices.
    rows.sort();
    // Importance 1 shows as "중" and 3 as "-". The number after it counts the recipients: 2 for
    // notice 71, 1 for 72.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("71 중 2 첫 공지"), QStringLiteral("72 - 1 둘째")}));

    CReportRecord* first = nullptr;
    // Notice 71 is found by its id, because its row is not fixed.
    for (int i = 0; i < 2; ++i)
        if (Cell(sent, i, 0) == QStringLiteral("71"))
            first = sent->GetModel()->GetRow(i)->GetRecord();
    dlg->OnClickSent(first);
    CReportControl* receipts = dlg->Grid(CDlgGongJI::IDC_RECEIPTS);
    ASSERT_EQ(receipts->GetModel()->GetRowCount(), 2);
    EXPECT_EQ(Cell(receipts, 0, 0) + Cell(receipts, 0, 1) + Cell(receipts, 0, 2),
              QStringLiteral("11[김기사]읽음2026/03/02 10:15"));
    // Rider 502 has a receipt with a time, but its read flag is false, so the state shows "-".
    EXPECT_EQ(Cell(receipts, 1, 0) + Cell(receipts, 1, 1), QStringLiteral("12[이기사]-"));

    // A notice of another company: refused, no rows.
    sink.clear();
    // Notice 74 does have a receipt, so an empty answer would not explain the failure; its company
    // does.
    EXPECT_FALSE(CMessagingService(App()).NoticeReceipts(74));
    EXPECT_FALSE(sink.boxes.isEmpty());
}

TEST_F(RiderNotice, ServerRefusesRidersAndNoticesOfOthers)
{
    CMessagingService service(App());
    CMessagingService::tagRiderNotice notice;
    notice.strText = QStringLiteral("공지");
    // Deliberately not the name of the logged-in operator, to show below which of the two is
    // stored.
    notice.strSender = QStringLiteral("아무개");
    // A rider of the other head office refuses the whole call of that rider.
    const CResult<int> r = service.SendRiderNotice(1000, 10, notice, {501, 601});
    // Value is only read once the result is known to be a success.
    ASSERT_TRUE(r);
    // Two riders were passed and one counted: 601 is left out without failing the send to 501.
    EXPECT_EQ(r.Value(), 1);
    EXPECT_EQ(Scalar("SELECT string_agg(rider_id::text, ',') FROM rider_notice_recipients"), QStringLiteral("501"));
    // The sender is the session's operator, whatever the call says.
    EXPECT_EQ(Scalar("SELECT sender FROM rider_notices"), QStringLiteral("공지담당"));
    // A notice of another company takes no riders.
    Sql("INSERT INTO rider_notices (notice_id, company_id, body, user_id, expires_at)"
        " VALUES (90, 1002, '지사', 9101, localtimestamp(0))");
    sink.clear();
    // Calls the server function directly, past the service class. Company 1000 and rider 501 both
    // fit the session, so the notice, which belongs to 1002, is the only ground for refusal.
    EXPECT_FALSE(CServiceDb(App()).Exec(CDbCall("ca_InsertMsgRider(%d,%d,%d)", 90, 1000, 501), OnFailure::Return));
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notice_recipients WHERE notice_id = 90"), 0);
    // Another office's phrases stay out of reach.
    EXPECT_FALSE(service.SaveNoticePhrase(3000, QStringLiteral("x")));
    EXPECT_EQ(Count("SELECT count(*) FROM rider_notice_phrases"), 0);
}

} // namespace
