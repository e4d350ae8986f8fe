// The SMS section's pages against the real server: the send log with its
// reservation cancel, the refusal list with its check marks, the saved
// phrases' cells and the happy-call texts dialog.
#include "controls/CCellWnd.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CSectionView.h"
#include "core/CodePage.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneSms.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"
#include "reports/CDlgBaechaHappyCall.h"
#include "reports/CRecordBaechaHappyCall.h"
#include "reports/CRecordSmsDenyList.h"
#include "reports/CRecordSmsSendList.h"
#include "reports/CReportView.h"
#include "reports/CSmsMsgView.h"
#include "reports/ReportCommands.h"
#include "services/CMessagingService.h"
#include "smspages/SmsPagesFixture.h"
#include "support/RecordingMessageSink.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate kDay(2026, 3, 4);

class SmsPages : public SmsPagesDb {
protected:
    void SetUp() override
    {
        SmsPagesDb::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        LogIn(610);
        App().m_bRightSendSms = true;
        App().m_bRightExcel = true;
        frame = std::make_unique<CMainFrame>(App());
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        RegisterReportCommands(App(), frame.get());
        frame->m_dtSmsFrom->setDate(kDay);
        frame->m_dtSmsTo->setDate(kDay);
    }
    void TearDown() override
    {
        frame.reset();
        for (int id : {255, 253})
            CReportView::UnregisterPage(id);
        CProfile::SetFileOverride(QString());
        SmsPagesDb::TearDown();
    }
    std::unique_ptr<CReportView> Page(int pageId)
    {
        std::unique_ptr<CReportView> view(CReportView::Create(App(), frame.get(), pageId, nullptr));
        if (view) {
            view->resize(900, 400);
            view->show();
        }
        return view;
    }
    template <class Row>
    static std::vector<Row*> Rows(CReportView& v)
    {
        std::vector<Row*> rows;
        for (CReportRecord* r : v.GetReportCtrl()->GetModel()->GetShownRecords())
            if (auto* row = dynamic_cast<Row*>(r))
                rows.push_back(row);
        return rows;
    }
    static QString Cell(CReportRecord* r, int i) { return r->GetItem(i)->GetCaption(nullptr); }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
};

TEST_F(SmsPages, TheSmsSectionOpensWithItsThreePages)
{
    RecordingMessageSink sink;
    frame->SwitchView(CMainFrame::TabSms);
    auto* section = qobject_cast<CSectionView*>(frame->FindMainView(CMainFrame::TabSms));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->PageIds(), QList<int>({254, 255, 253}));
    EXPECT_NE(qobject_cast<CSmsMsgView*>(section->FindPage(254)), nullptr);
    ASSERT_TRUE(section->SelectPage(255));
    EXPECT_NE(qobject_cast<CReportView*>(frame->ActivePage()), nullptr);
    EXPECT_TRUE(frame->Commands()->Find(1133)->isEnabled());
}

// The page's days run from 07:00 to 07:00: the reservation is at noon
// tomorrow, and the period starts yesterday so that a message sent just now
// is in it before 07:00 too.
TEST_F(SmsPages, SendLogCancelsTheSelectedReservationAfterYes)
{
    const QDateTime later(QDate::currentDate().addDays(1), QTime(12, 0));
    frame->m_dtSmsFrom->setDate(QDate::currentDate().addDays(-1));
    frame->m_dtSmsTo->setDate(later.date());
    Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount, memo) VALUES (610, 500, '충전')"));
    const int scheduled = Outbox(610, true, later, 30, "예약 문자");
    const int sent = Outbox(610, false, QDateTime::currentDateTime().addSecs(-30), 30, "보낸 문자");

    RecordingMessageSink sink;
    auto view = Page(255);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->OnPageCommand(974));
    auto rows = Rows<CRecordSmsSendList>(*view);
    ASSERT_EQ(rows.size(), 2u);
    CRecordSmsSendList* row = rows[0]->m_nSmsID == scheduled ? rows[0] : rows[1];
    EXPECT_EQ(Cell(row, 0), QString::number(scheduled));
    EXPECT_EQ(Cell(row, 1), later.toString(QStringLiteral("MM월dd일 HH시mm분")));
    EXPECT_EQ(Cell(row, 2), QStringLiteral("0215880610"));
    EXPECT_EQ(Cell(row, 3), QStringLiteral("01012345678"));
    EXPECT_EQ(Cell(row, 4), QStringLiteral("예약"));
    EXPECT_EQ(Cell(row, 5), QStringLiteral("예약 문자"));

    // nothing selected: the question, then nothing
    sink.answers = {IDYES};
    ASSERT_TRUE(view->OnPageCommand(1133));
    EXPECT_EQ(sink.texts(), QStringList({QStringLiteral("발송예정시간 이전건만 취소 가능합니다!\n\n예약취소 하시겠습니까?")}));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("예약취소"));
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2)); // Enter cancels nothing

    // No cancels nothing
    sink.clear();
    view->GetReportCtrl()->SetFocusedRecord(row);
    sink.answers = {IDNO};
    ASSERT_TRUE(view->OnPageCommand(1133));
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsOutbox WHERE sms_id = %1").arg(scheduled)), 1);

    // Yes: cancelled, the list reloaded and the balance refreshed
    sink.clear();
    sink.answers = {IDYES, IDOK};
    ASSERT_TRUE(view->OnPageCommand(1133));
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[1].text, QStringLiteral("1건 취소되었습니다"));
    rows = Rows<CRecordSmsSendList>(*view);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_nSmsID, sent);
    EXPECT_EQ(Balance(610), 530);
    EXPECT_EQ(frame->m_dChargeBalance, 530);

    // the one sent answers "이미 발송 되었습니다!" and stays
    sink.clear();
    view->GetReportCtrl()->SetFocusedRecord(rows[0]);
    sink.answers = {IDYES, IDOK};
    ASSERT_TRUE(view->OnPageCommand(1133));
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[1].text, QStringLiteral("이미 발송 되었습니다!"));
    EXPECT_EQ(Rows<CRecordSmsSendList>(*view).size(), 1u);
}

TEST_F(SmsPages, AFailedCancelSaysSoInsteadOfACount)
{
    const QDateTime later(QDate::currentDate().addDays(1), QTime(12, 0));
    frame->m_dtSmsFrom->setDate(later.date());
    frame->m_dtSmsTo->setDate(later.date());
    const int scheduled = Outbox(610, true, later);
    RecordingMessageSink sink;
    auto view = Page(255);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->OnPageCommand(974));
    auto rows = Rows<CRecordSmsSendList>(*view);
    ASSERT_EQ(rows.size(), 1u);
    // cancelled meanwhile by another PC
    Sql(QStringLiteral("DELETE FROM tbSmsOutbox WHERE sms_id = %1").arg(scheduled));
    view->GetReportCtrl()->SetFocusedRecord(rows[0]);
    sink.answers = {IDYES};
    ASSERT_TRUE(view->OnPageCommand(1133));
    const QStringList texts = sink.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("예약을 취소하지 못하였습니다."))) << texts.join('|').toStdString();
    for (const QString& t : texts) {
        EXPECT_FALSE(t.contains(QStringLiteral("건 취소되었습니다"))) << t.toStdString();
        EXPECT_NE(t, QStringLiteral("이미 발송 되었습니다!"));
    }
}

TEST_F(SmsPages, RefusalListChecksRowsAndDeletesTheCheckedOnes)
{
    const QDateTime at(kDay, QTime(9, 0));
    const int a = Deny(610, "01011110001", at);
    const int b = Deny(610, "01011110002", at.addSecs(60));
    const int c = Deny(610, "01011110003", at.addSecs(120));
    RecordingMessageSink sink;
    auto view = Page(253);
    ASSERT_NE(view, nullptr);
    CReportModel* model = view->GetReportCtrl()->GetModel();
    ASSERT_EQ(model->GetColumnCount(), 3);
    EXPECT_EQ(model->GetColumn(0)->GetCaption(), QStringLiteral("체크"));
    EXPECT_EQ(model->GetColumn(0)->GetHeaderIconIndex(), 1);
    ASSERT_TRUE(view->OnPageCommand(974));
    auto rows = Rows<CRecordSmsDenyList>(*view);
    ASSERT_EQ(rows.size(), 3u);
    auto icon = [](CRecordSmsDenyList* r) { return r->GetItem(0)->GetIconIndex(); };
    for (CRecordSmsDenyList* r : rows) {
        EXPECT_EQ(r->m_bChecked, 0);
        EXPECT_EQ(icon(r), 1);
    }
    EXPECT_EQ(Cell(rows[0], 1), QStringLiteral("010-1111-0003"));
    EXPECT_EQ(Cell(rows[0], 2), QStringLiteral("03월04일 09시02분"));

    // "수신거부 삭제" with nothing checked calls nothing
    ASSERT_TRUE(view->OnPageCommand(281));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsDeny WHERE company_code = 610")), 3);

    // "전체 선택": all on, then all off; with one on, all off
    ASSERT_TRUE(view->OnPageCommand(541));
    for (CRecordSmsDenyList* r : rows) {
        EXPECT_EQ(r->m_bChecked, 1);
        EXPECT_EQ(icon(r), 2);
    }
    ASSERT_TRUE(view->OnPageCommand(541));
    for (CRecordSmsDenyList* r : rows)
        EXPECT_EQ(r->m_bChecked, 0);
    rows[1]->SetChecked(7);
    EXPECT_EQ(rows[1]->m_bChecked, 1);
    ASSERT_TRUE(view->OnPageCommand(541));
    for (CRecordSmsDenyList* r : rows)
        EXPECT_EQ(r->m_bChecked, 0);

    // a click in the check column toggles the row
    view->OnGridClick(rows[0], model->GetColumn(0));
    view->OnGridClick(rows[2], model->GetColumn(0));
    view->OnGridClick(rows[1], model->GetColumn(1)); // not the check column
    EXPECT_EQ(rows[0]->m_bChecked, 1);
    EXPECT_EQ(rows[1]->m_bChecked, 0);
    EXPECT_EQ(rows[2]->m_bChecked, 1);

    ASSERT_TRUE(view->OnPageCommand(281));
    EXPECT_TRUE(sink.boxes.isEmpty());
    rows = Rows<CRecordSmsDenyList>(*view);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_nDenyID, b);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsDeny WHERE deny_id IN (%1, %2)").arg(a).arg(c)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsDeny WHERE deny_id = %1").arg(b)), 1);
}

TEST_F(SmsPages, PhraseCellsFillTheWidthInColumnsOf130)
{
    struct Case {
        int width, phrases, columns, rows, height;
    } cases[] = {
        {540, 9, 4, 3, 450}, {540, 8, 4, 2, 300}, {110, 3, 1, 3, 450},
        {90, 2, 1, 2, 300},  {500, 0, 4, 1, 150}, {1280, 10, 10, 1, 150},
    };
    for (const Case& c : cases) {
        const CSmsMsgView::Grid g = CSmsMsgView::LayoutFor(c.width, c.phrases);
        EXPECT_EQ(g.columns, c.columns) << c.width << " " << c.phrases;
        EXPECT_EQ(g.rows, c.rows) << c.width << " " << c.phrases;
        EXPECT_EQ(g.height, c.height) << c.width << " " << c.phrases;
    }
}

TEST_F(SmsPages, PhrasePageLaysOutSavesAndDeletesCells)
{
    RecordingMessageSink sink;
    CMessagingService sms(App());
    QList<int> ids;
    for (int i = 0; i < 9; ++i)
        ids.prepend(sms.SavePhrase(610, QStringLiteral("문구 %1").arg(i)).Value());
    CPaneSms pane;
    CSmsMsgView view(App(), frame.get());
    view.SetPane(&pane);
    view.resize(540, 600);
    view.show();
    view.OnInitialUpdate();
    ASSERT_EQ(view.viewport()->width(), 540);
    EXPECT_EQ(view.m_nMsgCount, 9);
    EXPECT_EQ(view.m_nColumns, 4);
    EXPECT_EQ(view.ScrollHeight(), 450);
    ASSERT_EQ(QList<int>(view.m_arrMsgID.begin(), view.m_arrMsgID.end()), ids);
    for (int i = 0; i < 9; ++i) {
        CCellWnd* cell = view.Cell(ids[i]);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->objectName(), QString::number(ids[i] + 10000));
        EXPECT_EQ(cell->geometry(), QRect((i % 4) * 130, (i / 4) * 150, 130, 150)) << i;
    }

    // narrower: three columns
    view.resize(400, 600);
    EXPECT_EQ(view.m_nColumns, 3);
    EXPECT_EQ(view.Cell(ids[3])->geometry().topLeft(), QPoint(0, 150));

    // first click selects, a click on another moves the selection
    QTest::mouseClick(view.Cell(ids[2]), Qt::LeftButton);
    EXPECT_EQ(view.m_nSelectedID, ids[2]);
    QTest::mouseClick(view.Cell(ids[5]), Qt::LeftButton);
    EXPECT_EQ(view.m_nSelectedID, ids[5]);
    EXPECT_FALSE(view.Cell(ids[2])->m_bSelected);
    EXPECT_TRUE(view.Cell(ids[5])->m_bSelected);

    // a double click puts the phrase into the SMS pane
    QTest::mouseDClick(view.Cell(ids[5]), Qt::LeftButton);
    pane.readControls();
    EXPECT_EQ(pane.m_strMessage, QStringLiteral("문구 3"));

    // "저장": the pane's text with "'" becomes the first cell
    pane.SetMessageText(QStringLiteral("고객님's 물건"));
    ASSERT_TRUE(view.OnPageCommand(1027));
    ASSERT_EQ(view.m_nMsgCount, 10);
    const int saved = view.m_arrMsgID.front();
    EXPECT_EQ(view.Cell(saved)->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(view.Cell(saved)->m_strText, QStringLiteral("고객님's 물건"));
    EXPECT_EQ(view.Cell(ids[0])->geometry().topLeft(), QPoint(130, 0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT message FROM tbSmsSaveMsg WHERE phrase_id = %1").arg(saved)),
              QStringLiteral("고객님\x0Fs 물건"));
    // after a reload the apostrophe is back
    view.LoadMsg();
    ASSERT_NE(view.Cell(saved), nullptr);
    EXPECT_EQ(view.Cell(saved)->m_strText, QStringLiteral("고객님's 물건"));
    EXPECT_EQ(view.m_nSelectedID, -1);

    // an empty pane saves nothing
    pane.SetMessageText(QString());
    ASSERT_TRUE(view.OnPageCommand(1027));
    EXPECT_EQ(view.m_nMsgCount, 10);

    // "삭제" without a selection does nothing; with one, removes the cell
    ASSERT_TRUE(view.OnPageCommand(1028));
    EXPECT_EQ(view.m_nMsgCount, 10);
    view.LayoutCells(true);
    QTest::mouseClick(view.Cell(saved), Qt::LeftButton);
    ASSERT_TRUE(view.OnPageCommand(1028));
    EXPECT_EQ(view.m_nMsgCount, 9);
    EXPECT_EQ(view.Cell(saved), nullptr);
    EXPECT_EQ(view.m_nSelectedID, -1);
    EXPECT_EQ(view.Cell(ids[0])->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSmsSaveMsg WHERE phrase_id = %1").arg(saved)), 0);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('|').toStdString();
}

TEST_F(SmsPages, AFailedPhraseDeleteSaysSoAndKeepsTheCell)
{
    RecordingMessageSink sink;
    const int id = CMessagingService(App()).SavePhrase(610, QStringLiteral("지울 문구")).Value();
    CSmsMsgView view(App(), frame.get());
    view.resize(540, 400);
    view.show();
    view.OnInitialUpdate();
    QTest::mouseClick(view.Cell(id), Qt::LeftButton);
    // the phrase now belongs to another company: the server refuses
    Sql(QStringLiteral("UPDATE tbSmsSaveMsg SET company_id = 611 WHERE phrase_id = %1").arg(id));
    ASSERT_TRUE(view.OnPageCommand(1028));
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("문구를 삭제하지 못하였습니다.")));
    EXPECT_NE(view.Cell(id), nullptr);
    EXPECT_EQ(view.m_nMsgCount, 1);
}

TEST_F(SmsPages, HappyCallOpensFromThePhrasePage)
{
    RecordingMessageSink sink;
    CSmsMsgView view(App(), frame.get());
    view.OnInitialUpdate();
    int runs = 0;
    view.runHappyCall = [&runs](CDlgBaechaHappyCall& dlg) {
        ++runs;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("고객 배차 해피콜 설정"));
        return 0;
    };
    ASSERT_TRUE(view.OnPageCommand(160));
    EXPECT_EQ(runs, 1);
}

TEST_F(SmsPages, HappyCallTextIsCutAt80Bytes)
{
    RecordingMessageSink sink;
    CDlgBaechaHappyCall dlg(App());
    ASSERT_TRUE(dlg.OnInitDialog());
    QPlainTextEdit* edit = dlg.TextEdit();
    edit->setPlainText(QString(40, QChar(u'가')));
    EXPECT_EQ(dlg.CounterLabel()->text(), QStringLiteral("총 :   80/80 Byte"));
    edit->moveCursor(QTextCursor::End);
    edit->insertPlainText(QStringLiteral("나"));
    EXPECT_EQ(dlg.m_strText, QString(40, QChar(u'가')));
    EXPECT_EQ(edit->toPlainText(), QString(40, QChar(u'가')));
    EXPECT_EQ(edit->textCursor().position(), 40);
    EXPECT_EQ(dlg.CounterLabel()->text(), QStringLiteral("총 :   80/80 Byte"));

    // one ASCII letter and 40 syllables: the last syllable would be split
    edit->setPlainText(QStringLiteral("a") + QString(40, QChar(u'가')));
    EXPECT_EQ(dlg.m_strText, QStringLiteral("a") + QString(39, QChar(u'가')));
    EXPECT_EQ(WideToAnsi(dlg.m_strText).size(), 79);
    EXPECT_EQ(dlg.CounterLabel()->text(), QStringLiteral("총 :   80/80 Byte"));

    edit->setPlainText(QStringLiteral("abc"));
    EXPECT_EQ(dlg.CounterLabel()->text(), QStringLiteral("총 :    3/80 Byte"));
}

TEST_F(SmsPages, HappyCallDialogAddsChangesMarksAndDeletes)
{
    RecordingMessageSink sink;
    CDlgBaechaHappyCall dlg(App());
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.show();
    auto rows = [&dlg] {
        std::vector<CRecordBaechaHappyCall*> out;
        for (CReportRecord* r : dlg.Grid()->GetModel()->GetShownRecords())
            out.push_back(dynamic_cast<CRecordBaechaHappyCall*>(r));
        return out;
    };
    for (const char* text : {"배차 안내", "완료 안내"}) {
        dlg.TextEdit()->setPlainText(QString::fromUtf8(text));
        dlg.OnAdd();
        EXPECT_TRUE(dlg.TextEdit()->toPlainText().isEmpty());
        EXPECT_EQ(dlg.CounterLabel()->text(), QStringLiteral("총 :   0/80 Byte"));
    }
    ASSERT_EQ(rows().size(), 2u);

    // "수정" without a picked text changes nothing
    dlg.TextEdit()->setPlainText(QStringLiteral("아무 데도"));
    dlg.OnChange();
    EXPECT_EQ(dlg.m_nEditID, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbBaechaHappyCall WHERE message = '아무 데도'")), 0);

    // marks: nothing selected does nothing; kind 0 image 0, kind 1 image 1, others image 3
    dlg.OnSetDispatch();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbBaechaHappyCall WHERE kind <> 2")), 0);
    dlg.Grid()->SetFocusedRecord(rows()[0]);
    dlg.OnSetDispatch();
    dlg.Grid()->SetFocusedRecord(rows()[1]);
    dlg.OnSetComplete();
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]->GetItem(0)->GetIconIndex(), 0);
    EXPECT_EQ(r[1]->GetItem(0)->GetIconIndex(), 1);
    dlg.Grid()->SetFocusedRecord(r[1]);
    dlg.OnSetDispatch(); // the completion text becomes the dispatch text
    r = rows();
    EXPECT_EQ(r[0]->GetItem(0)->GetIconIndex(), 3);
    EXPECT_EQ(r[1]->GetItem(0)->GetIconIndex(), 0);

    // a double click picks a text; "수정" changes it and keeps the id
    dlg.OnGridDblClick(r[0]);
    EXPECT_EQ(dlg.m_nEditID, r[0]->m_nID);
    EXPECT_EQ(dlg.TextEdit()->toPlainText(), QStringLiteral("배차 안내"));
    EXPECT_EQ(dlg.CounterLabel()->text(), QStringLiteral("총 :   9/80 Byte"));
    const int picked = dlg.m_nEditID;
    dlg.TextEdit()->setPlainText(QStringLiteral("배차 되었어요"));
    dlg.OnChange();
    EXPECT_EQ(dlg.m_nEditID, picked);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT message FROM tbBaechaHappyCall WHERE happy_id = %1").arg(picked)),
              QStringLiteral("배차 되었어요"));

    // Enter does not close the dialog
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &enter);
    EXPECT_TRUE(dlg.isVisible());

    // "삭제" asks nothing
    dlg.Grid()->SetFocusedRecord(rows()[0]);
    dlg.OnDelete();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->m_strText, QStringLiteral("완료 안내"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('|').toStdString();
}

TEST(SmsRows, KindIconsOfHappyCallRows)
{
    struct Case {
        int kind, image;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {5, 3}};
    for (const Case& c : cases) {
        CRecordBaechaHappyCall row(1, c.kind, QStringLiteral("문구"));
        EXPECT_EQ(row.GetItem(0)->GetIconIndex(), c.image) << c.kind;
    }
}

} // namespace
