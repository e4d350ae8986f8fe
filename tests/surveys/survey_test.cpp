// The operators' survey window, the survey editor and the survey results
// page, against the real server.
#include "controls/CRecordSurvey.h"
#include "controls/IPageCommands.h"
#include "controls/CRecordSurveyCu.h"
#include "controls/CRecordSurveyResultList.h"
#include "controls/CRecordSurveyResultOne.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "reports/CDlgLoadSurvey.h"
#include "reports/CDlgSetSurvey.h"
#include "reports/CTabNotice.h"
#include "reports/CTabSurveyReport.h"
#include "reports/CViewNotice.h"
#include "services/CSurveyService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Head office 1: group 5 (companies 1, the survey writer, 11, 12 and 14)
// and group 6 (13); head office 4000 has a group 7 of its own.
class Surveys : public DbTest {
public:
    // Runs once for the suite, so the companies and operators stay in place from test to test,
    // while SetUp below empties just the two survey tables.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // With s_app null there is nothing to seed, so the insert is skipped.
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name) VALUES
  (1, 1, 5, 1, '총괄'), (11, 1, 5, 1, '일일'), (12, 1, 5, 1, '일이'), (14, 1, 5, 1, '일사'),
  (13, 1, 6, 1, '일삼'), (4000, 4000, 7, 40, '다른본사');
INSERT INTO operators (user_id, company_id, login_id, name) VALUES
  (9101, 1, 'sv1', '총괄자'), (9111, 11, 'sv11', '일일'), (9112, 12, 'sv12', '일이'),
  (9114, 14, 'sv14', '일사'), (9113, 13, 'sv13', '일삼'), (9140, 4000, 'sv4k', '남');
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion inside the base SetUp ends only that function, so the failure has to
        // be asked for here before any SQL is sent.
        if (HasFatalFailure())
            return;
        // Results go before the surveys their survey_id points to. Both tables start empty, which
        // the bare count(*) checks in the tests rely on.
        Sql(QStringLiteral("DELETE FROM tbSurveyResult; DELETE FROM tbSurvey;"));
    }
    // Switches both the login and the ids the windows read from the application. The three
    // arguments have to agree with the seeded rows, such as (9111, 11, 5), unless a test wants a
    // mismatch.
    static void As(int user, int company, int group)
    {
        LogInAs(user);
        App().m_nCompanyCode = company;
        App().m_nUserID = user;
        App().m_company.m_nGroupCode = group;
    }
    // A survey of head office 1 put in directly.
    static int Survey(int group, const char* title, const char* choices, int shown = 1)
    {
        // The choices are a PostgreSQL array literal of ten places, empty ones written as "".
        // Title and choices land between SQL quotes unescaped, so neither may hold a single quote.
        // The two-string arg() fills %2 and %3 in one pass and leaves %4 for the shown flag.
        return Scalar(QStringLiteral("INSERT INTO tbSurvey (parent_code, group_id, title, choices, shown)"
                                     " VALUES (1, %1, '%2', '%3', %4) RETURNING survey_id")
                          .arg(group)
                          .arg(QString::fromUtf8(title), QString::fromUtf8(choices))
                          .arg(shown))
            .toInt();
    }
    static CReportColumn* Column(CReportControl* grid, int index) { return grid->GetModel()->GetColumn(index); }
    static QStringList Texts(const CDlgLoadSurvey& dlg)
    {
        QStringList texts;
        for (const CRecordSurveyCu* r : dlg.Rows())
            texts << r->m_strText;
        return texts;
    }
    static QList<int> Ticks(const CDlgLoadSurvey& dlg)
    {
        QList<int> ticks;
        for (const CRecordSurveyCu* r : dlg.Rows())
            ticks << r->m_bChecked;
        return ticks;
    }
    // Calls the grid's click handler directly instead of sending a mouse event. Column 0 is the
    // tick column. A row past the end gives value() a null record to return.
    static void Click(CDlgLoadSurvey& dlg, int row, int column = 0)
    {
        dlg.OnClickChoice(dlg.Rows().value(row), Column(dlg.Grid(), column));
    }
    // Answers the survey as the logged-in operator: ticks the rows in turn,
    // types the free text when it is open, presses "확인".
    static void Answer(int survey, std::initializer_list<int> clicks, const QString& text = {})
    {
        CDlgLoadSurvey dlg(App());
        dlg.m_nSurveyID = survey;
        // The init handler is called by hand, without a modal loop. The survey id has to be set
        // first, because this call loads the survey's choices.
        dlg.OnInitDialog();
        for (int row : clicks) {
            Click(dlg, row);
            // The text is typed only while the field is open, and it is not removed when a later
            // click closes it. Clicks {2, 0} therefore type at row 2 and answer with row 0, the
            // text still in the field.
            if (dlg.EtcEdit()->isEnabled() && !text.isEmpty())
                dlg.EtcEdit()->setPlainText(text);
        }
        dlg.OnAnswer();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    // Gives each answer row as "choice=count", the count read from the caption of the second item.
    // Records of another type are passed over.
    static QStringList AnswerRows(const CTabSurveyReport& page)
    {
        QStringList rows;
        CReportModel* model = page.AnswerGrid()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordSurveyResultOne*>(model->GetRecord(i)))
                rows << r->m_strText + QLatin1Char('=') + r->GetItem(1)->GetCaption(nullptr);
        return rows;
    }
};

// --- the operators' survey window ---
TEST_F(Surveys, TheWindowShowsTheChoicesUpToTheFirstEmptyOneAndTicksAtMostOne)
{
    // The fourth place is empty, so "늦음" in the fifth is not offered although it is stored.
    const int id = Survey(5, "배송은 어떠셨나요?", "{빠름,보통,기타,\"\",늦음,\"\",\"\",\"\",\"\",\"\"}");
    As(9111, 11, 5);
    RecordingMessageSink sink;
    CDlgLoadSurvey dlg(App());
    dlg.m_nSurveyID = id;
    dlg.OnInitDialog();
    EXPECT_EQ(Texts(dlg), (QStringList{QStringLiteral("빠름"), QStringLiteral("보통"), QStringLiteral("기타")}));
    EXPECT_EQ(dlg.findChild<QPlainTextEdit*>(QStringLiteral("941"))->toPlainText(),
              QStringLiteral("배송은 어떠셨나요?"));
    EXPECT_FALSE(dlg.EtcEdit()->isEnabled());

    // The steps run on one dialog, so each expectation builds on the step before. The last step
    // clicks row 1 again, which the fourth had ticked, and leaves nothing ticked.
    struct Step {
        int row, column;
        QList<int> ticks;
        bool etcOpen;
    } steps[] = {
        {0, 1, {0, 0, 0}, false}, // "내용" ticks nothing
        {0, 0, {1, 0, 0}, false},
        {2, 0, {0, 0, 1}, true},  // a second tick unticks the first; "기타" opens the text
        {1, 0, {0, 1, 0}, false}, // another choice closes it again
        {1, 0, {0, 0, 0}, false}, // the only tick unticked
    };
    for (const Step& s : steps) {
        Click(dlg, s.row, s.column);
        EXPECT_EQ(Ticks(dlg), s.ticks) << s.row << "," << s.column;
        EXPECT_EQ(dlg.EtcEdit()->isEnabled(), s.etcOpen) << s.row << "," << s.column;
    }
    // Enter does not close; "확인" without a tick says so and stays open.
    QTest::keyClick(&dlg, Qt::Key_Return);
    dlg.OnAnswer();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("선택한 내용이 없습니다.\n\n 내용을 선택후 확인을 클릭하십시오.")});
    EXPECT_EQ(dlg.result(), 0);
    // The refused confirmation left no row behind.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbSurveyResult")), QStringLiteral("0"));
}

TEST_F(Surveys, AnAnswerIsStoredForTheSessionWhateverIdsTheCallCarries)
{
    const int id = Survey(5, "질문", "{가,나,기타,\"\",\"\",\"\",\"\",\"\",\"\",\"\"}");
    As(9111, 11, 5);
    RecordingMessageSink sink;
    CSurveyService service(App());
    // The call names company 4000 and user 9140 while 9111 of company 11 is logged in, and the
    // stored row carries 11 and 9111. Choices count from 1, so 3 is "기타". The quotes in the text
    // must come back unchanged.
    ASSERT_TRUE(service.Answer(4000, 9140, id, 3, QStringLiteral("작은 '따옴표'")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id || '|' || user_id || '|' || choice || '|' || etc "
                                    "FROM tbSurveyResult")),
              QStringLiteral("11|9111|3|작은 '따옴표'"));
    // An empty choice, a choice out of range, a hidden survey, another
    // group's survey and a survey of another head office take no answer.
    const int hidden = Survey(5, "숨김", "{가,나,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"}", 0);
    const int group6 = Survey(6, "그룹6", "{가,나,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"}");
    // Place 4 of the first survey is empty, and 0 and 11 lie just outside the ten places. The last
    // two cases use a choice that exists, so the refusal comes from the survey itself.
    struct Case {
        int survey, choice;
    } refused[] = {{id, 4}, {id, 0}, {id, 11}, {hidden, 1}, {group6, 1}};
    for (const Case& c : refused)
        EXPECT_FALSE(service.Answer(11, 9111, c.survey, c.choice, {})) << c.survey << " " << c.choice;
    // Now the ids in the call match the login, so what refuses the answer is that the survey
    // belongs to head office 1.
    As(9140, 4000, 7);
    CSurveyService foreign(App());
    EXPECT_FALSE(foreign.Answer(4000, 9140, id, 1, {}));
    EXPECT_EQ(foreign.Survey(7, id).Code(), CResultCode::kNoRow);
    // Still the one row of the accepted answer: none of the refused calls wrote anything.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbSurveyResult")), QStringLiteral("1"));
}

// --- the editor, the answers and the results ---
TEST_F(Surveys, AWrittenSurveyIsShownAnsweredAndCounted)
{
    As(9101, 1, 5);
    RecordingMessageSink sink;
    CDlgSetSurvey editor(App());
    editor.OnInitDialog();
    QComboBox* groups = editor.GroupCombo();
    // "선택" and the groups 5 and 6 of head office 1. Group 7 belongs to head office 4000 and is not
    // offered.
    ASSERT_EQ(groups->count(), 3);
    EXPECT_EQ(groups->itemText(0), QStringLiteral("선택"));
    EXPECT_EQ(editor.m_nGroupID, 0);
    EXPECT_TRUE(editor.Rows().isEmpty());
    // Put in after the editor was initialised. It appears all the same once group 6 is chosen,
    // because choosing a group reads its surveys from the database again.
    const int other = Survey(6, "그룹6 설문", "{예,아니오,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"}");
    groups->setCurrentText(QStringLiteral("6"));
    EXPECT_EQ(editor.Rows().size(), 1);
    // "선택" sets no group and keeps the rows shown.
    groups->setCurrentIndex(0);
    EXPECT_EQ(editor.m_nGroupID, 0);
    EXPECT_EQ(editor.Rows().size(), 1);
    groups->setCurrentText(QStringLiteral("5"));
    EXPECT_EQ(editor.m_nGroupID, 5);
    // Group 5 has no survey yet, so the row of group 6 has to be gone: a new group replaces the
    // list and does not add to it.
    EXPECT_TRUE(editor.Rows().isEmpty());

    editor.TitleEdit()->setPlainText(QStringLiteral("배송은 '어떠셨나요'?"));
    const QStringList typed = {QStringLiteral("빠름"), QStringLiteral("보통"), QStringLiteral("기타")};
    for (int i = 0; i < typed.size(); ++i)
        editor.ChoiceEdit(i)->setText(typed[i]);
    // The fourth field stays empty and the fifth is filled. The save keeps the gap and its
    // position, as the stored array below shows, and the preview later stops at it.
    editor.ChoiceEdit(4)->setText(QStringLiteral("빈칸 뒤"));
    editor.OnConfirm(); // neither saves nor closes
    // Counts group 5 alone, since the survey of group 6 is already in the table.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbSurvey WHERE group_id = 5")), QStringLiteral("0"));
    EXPECT_EQ(editor.result(), 0);
    // A successful save empties the input fields and reloads the list, where the new survey stands
    // hidden until it is shown.
    editor.OnSaveSurvey();
    EXPECT_TRUE(editor.TitleEdit()->toPlainText().isEmpty());
    EXPECT_TRUE(editor.ChoiceEdit(0)->text().isEmpty());
    ASSERT_EQ(editor.Rows().size(), 1);
    CRecordSurvey* row = editor.Rows().first();
    const int id = row->m_nSurveyID;
    EXPECT_EQ(row->m_bShow, 0);
    EXPECT_EQ(row->GetItem(1)->GetCaption(nullptr), QStringLiteral("배송은 '어떠셨나요'?"));
    // Ten places give nine commas. array_to_string leaves out NULLs, so the run of commas also
    // proves that unused places are stored as empty strings.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT parent_code || '|' || group_id || '|' || array_to_string(choices, ',') "
                                    "FROM tbSurvey WHERE survey_id = %1")
                         .arg(id)),
              QStringLiteral("1|5|빠름,보통,기타,,빈칸 뒤,,,,,"));

    // "선택" shows it; a click elsewhere previews it.
    editor.OnGridClick(row, Column(editor.Grid(), 0));
    EXPECT_EQ(row->m_bShow, 1);
    QStringList previewed;
    // Takes the place of the modal loop, which would block the test. It initialises the preview as
    // a real run would and reads its rows. The reference cast throws if another kind of dialog is
    // opened.
    editor.m_pfnRunModal = [&](QDialog& d) {
        auto& dlg = dynamic_cast<CDlgLoadSurvey&>(d);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_nSurveyID, id);
        previewed = Texts(dlg);
        return 0;
    };
    editor.OnGridClick(row, Column(editor.Grid(), 3));
    EXPECT_EQ(previewed, typed);

    // Three operators answer: one "기타" with a text, one a text under another choice.
    As(9111, 11, 5);
    Answer(id, {2}, QStringLiteral("야간 배송도 해 주세요"));
    As(9112, 12, 5);
    // "기타" is ticked and its text typed, then the first choice takes the tick. The answer is
    // stored as choice 1 with the text still attached.
    Answer(id, {2, 0}, QStringLiteral("빠른 편"));
    As(9114, 14, 5);
    Answer(id, {0});
    // Joining with a NULL gives NULL, and string_agg skips NULLs. That 9114 is listed at all shows
    // that an answer without a text stores an empty string.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(user_id || ':' || choice || ':' || etc, ' ' ORDER BY user_id) "
                                    "FROM tbSurveyResult")),
              QStringLiteral("9111:3:야간 배송도 해 주세요 9112:1:빠른 편 9114:1:"));

    // The results of group 5, not group 6's survey.
    As(9101, 1, 5);
    CTabSurveyReport page(App());
    page.OnInitialUpdate();
    page.resize(1000, 300);
    page.show();
    // 550 for the surveys, a gap of 5 and 445 for the answers make up the width of 1000.
    EXPECT_EQ(page.SurveyGrid()->geometry(), QRect(0, 0, 550, 300));
    EXPECT_EQ(page.AnswerGrid()->geometry(), QRect(555, 0, 445, 300));
    EXPECT_EQ(page.SurveyGrid()->GetModel()->GetRecordCount(), 0); // nothing before its tab is chosen
    page.LoadSurveyList();
    ASSERT_EQ(page.SurveyGrid()->GetModel()->GetRecordCount(), 1);
    auto* listed = dynamic_cast<CRecordSurveyResultList*>(page.SurveyGrid()->GetModel()->GetRecord(0));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->m_nSurveyID, id);
    EXPECT_NE(listed->m_nSurveyID, other);
    page.OnSurveyDblClick(listed);
    // 9112 and 9114 chose the first, 9111 the third. A choice nobody took is listed with 0, and
    // the one behind the gap is not listed.
    EXPECT_EQ(AnswerRows(page), (QStringList{QStringLiteral("빠름=2"), QStringLiteral("보통=0"),
                                             QStringLiteral("기타=1")}));
    // Drops whatever was said so far, so that the exact comparison below sees the double-clicks
    // alone.
    sink.clear();
    CReportModel* answers = page.AnswerGrid()->GetModel();
    page.OnAnswerDblClick(answers->GetRecord(0)); // not "기타": nothing
    page.OnAnswerDblClick(answers->GetRecord(2));
    // The text of 9112 is missing because it was stored under choice 1, not under "기타".
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("[ 야간 배송도 해 주세요 ]\n")});
    // Choosing the tab again reloads the list and keeps the answers.
    page.LoadSurveyList();
    EXPECT_EQ(page.SurveyGrid()->GetModel()->GetRecordCount(), 1);
    EXPECT_EQ(AnswerRows(page).size(), 3);

    // Hidden, the operators no longer get it; shown again, they do.
    editor.OnGridClick(row, Column(editor.Grid(), 0));
    // The same click that showed the survey hides it again: column 0 toggles the flag.
    EXPECT_EQ(row->m_bShow, 0);
    As(9111, 11, 5);
    EXPECT_EQ(CSurveyService(App()).Survey(5, id).Code(), CResultCode::kNoRow);
    // Back to the writing company before the next click, since showing a survey is refused to
    // company 11.
    As(9101, 1, 5);
    editor.OnGridClick(row, Column(editor.Grid(), 0));
    EXPECT_EQ(row->m_bShow, 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT shown FROM tbSurvey WHERE survey_id = %1").arg(id)), QStringLiteral("1"));
    As(9111, 11, 5);
    EXPECT_TRUE(CSurveyService(App()).Survey(5, id));
}

TEST_F(Surveys, TheEtcTextsAreOnlyThoseOfEtcAnswers)
{
    // "기타" is the second choice here and was the third above, so its row has to be recognised by
    // its text and not by its position.
    const int id = Survey(5, "질문", "{가,기타,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"}");
    Sql(QStringLiteral("INSERT INTO tbSurveyResult (survey_id, company_id, user_id, choice, etc) VALUES "
                       "(%1, 11, 9111, 1, '가 밑의 글'), (%1, 12, 9112, 2, ''), (%1, 14, 9114, 2, '첫째'),"
                       "(%1, 11, 9111, 2, '둘째')")
            .arg(id));
    // Company 11 may not write surveys, yet it can read the results.
    As(9111, 11, 5);
    RecordingMessageSink sink;
    CTabSurveyReport page(App());
    page.OnInitialUpdate();
    page.LoadSurveyAnswers(id);
    // The count of "기타" includes the answer of 9112 that has no text.
    EXPECT_EQ(AnswerRows(page), (QStringList{QStringLiteral("가=1"), QStringLiteral("기타=3")}));
    page.OnAnswerDblClick(page.AnswerGrid()->GetModel()->GetRecord(1));
    // Three "기타" answers give two lines: the empty text is left out, and so is the text stored
    // under choice 1.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("[ 첫째 ]\n[ 둘째 ]\n")});
    // Nobody wrote a text.
    const int bare = Survey(5, "질문2", "{기타,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"}");
    sink.clear();
    page.LoadSurveyAnswers(bare);
    page.OnAnswerDblClick(page.AnswerGrid()->GetModel()->GetRecord(0));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("입력된 기타 내용이 없습니다.")});
}

TEST_F(Surveys, TheNoticeSectionLoadsTheSurveyPageWhenItsTabIsChosen)
{
    const int id = Survey(5, "질문", "{가,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"}");
    As(9101, 1, 5);
    CSectionView::PageClasses classes;
    // The view builds its pages through this map, keyed by class name. With one class registered,
    // 220 is the one page it gets. The factory has to run OnInitialUpdate itself, and the parent
    // owns the page.
    classes.insert(QStringLiteral("CTabSurveyReport"), [](int, QWidget* parent) -> QWidget* {
        auto* page = new CTabSurveyReport(App(), parent);
        page->OnInitialUpdate();
        return page;
    });
    CViewNotice view(App(), nullptr, classes);
    ASSERT_EQ(view.PageIds(), QList<int>{220});
    auto* page = qobject_cast<CTabSurveyReport*>(view.FindPage(220));
    ASSERT_TRUE(page);
    // The page exists with the view but reads nothing until it is selected, although a survey is
    // already stored.
    EXPECT_EQ(page->SurveyGrid()->GetModel()->GetRecordCount(), 0);
    ASSERT_TRUE(view.SelectPage(220));
    ASSERT_EQ(page->SurveyGrid()->GetModel()->GetRecordCount(), 1);
    EXPECT_EQ(dynamic_cast<CRecordSurveyResultList*>(page->SurveyGrid()->GetModel()->GetRecord(0))->m_nSurveyID, id);
}

// --- the notice board's opener ---
TEST(SurveyOpener, TheNoticeBoardOpensTheEditorForTheWritingCompanies)
{
    // 516 and 599 open the editor as company 1 does; 913 and 11 do not. No database is involved,
    // as the decision needs just the company code.
    const struct {
        int code;
        bool opens;
    } cases[] = {{1, true}, {516, true}, {599, true}, {913, false}, {11, false}};
    for (const auto& c : cases) {
        CPloverApp app;
        app.m_nCompanyCode = c.code;
        CTabNotice board(app, nullptr, 210);
        CPageCmdUI ui;
        // The command is reported as handled in either case; whether it may be used is told by the
        // enabled flag alone.
        ASSERT_TRUE(board.OnUpdatePageCommand(179, ui));
        EXPECT_EQ(ui.enabled, c.opens) << c.code;
        int opened = 0;
        board.m_pfnRunModal = [&](QDialog& d) {
            // The editor adds 1 and any other dialog 100, so a wrong dialog cannot be mistaken for
            // a right one.
            opened += dynamic_cast<CDlgSetSurvey*>(&d) ? 1 : 100;
            return 0;
        };
        // Sent even when the command is disabled: the handler checks the company itself and opens
        // nothing, but still returns true.
        EXPECT_TRUE(board.OnPageCommand(179));
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.code;
    }
}

TEST(SurveyEditorKeys, EnterInAChoiceClosesTheEditor)
{
    CPloverApp app;
    CDlgSetSurvey dlg(app);
    dlg.ChoiceEdit(2)->setText(QStringLiteral("셋"));
    QTest::keyClick(dlg.TitleEdit(), Qt::Key_Return); // a new line of the title
    EXPECT_EQ(dlg.result(), 0);
    QTest::keyClick(dlg.ChoiceEdit(2), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Closing by Enter copies the fields into the dialog's members, where the caller can read them
    // after the window is gone.
    EXPECT_EQ(dlg.m_strChoice[2], QStringLiteral("셋"));
}

// --- who may write ---
TEST_F(Surveys, OnlyTheWritingCompaniesWriteAndOnlyForGroupsOfTheirHeadOffice)
{
    // Hidden at first, so that a show that slips through would be visible in the flag.
    const int id = Survey(5, "질문", "{가,나,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"}", 0);
    const CSurveyService::Choices choices = {QStringLiteral("가")};
    // A company outside the setting: the save is refused, said, and the
    // typed survey stays in the fields.
    As(9111, 11, 5);
    RecordingMessageSink sink;
    CDlgSetSurvey editor(App());
    editor.OnInitDialog();
    editor.GroupCombo()->setCurrentText(QStringLiteral("5"));
    editor.TitleEdit()->setPlainText(QStringLiteral("권한 없음"));
    editor.ChoiceEdit(0)->setText(QStringLiteral("가"));
    sink.clear();
    editor.OnSaveSurvey();
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("설문을 저장하지 못하였습니다.")));
    EXPECT_EQ(editor.TitleEdit()->toPlainText(), QStringLiteral("권한 없음"));
    EXPECT_EQ(editor.ChoiceEdit(0)->text(), QStringLiteral("가"));
    // Nor shows it; the row stays as it was.
    ASSERT_EQ(editor.Rows().size(), 1);
    editor.OnGridClick(editor.Rows().first(), Column(editor.Grid(), 0));
    EXPECT_EQ(editor.Rows().first()->m_bShow, 0);
    // One survey and a sum of 0: neither the save nor the show reached the table.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) || '|' || sum(shown) FROM tbSurvey")), QStringLiteral("1|0"));

    // The writer: not for a group of another head office; a show that
    // changes nothing answers 0.
    As(9101, 1, 5);
    CSurveyService service(App());
    // A first argument of 0 saves a new survey. Group 7 belongs to head office 4000, so company 1
    // can neither write for it nor list it, while group 0, no group, is accepted.
    EXPECT_FALSE(service.SaveSurvey(0, 7, QStringLiteral("다른 본사"), choices));
    EXPECT_FALSE(service.Surveys(7));
    EXPECT_TRUE(service.SaveSurvey(0, 0, QStringLiteral("그룹 없음"), choices));
    ASSERT_TRUE(service.SetShown(id, 1));
    // The flag is already 1, so no row changes and the service reports kNoRow. The SQL function
    // underneath answers 0 for the same call.
    EXPECT_EQ(service.SetShown(id, 1).Code(), CResultCode::kNoRow);
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT ca_SetSurveyShow(%1, 1)").arg(id)), QStringLiteral("0"));
    // A writer of another head office neither sees nor shows it.
    Sql(QStringLiteral("INSERT INTO survey_writers (company_id) VALUES (4000)"));
    // Company 4000 has just been made a writer, so the refusals below come from the head office
    // and not from a lacking right to write.
    As(9140, 4000, 7);
    CSurveyService other(App());
    EXPECT_EQ(other.SetShown(id, 0).Code(), CResultCode::kNoRow);
    EXPECT_EQ(other.ResultOne(id).Code(), CResultCode::kNoRow);
    // For a foreign survey the counts answer kNoRow, but the texts answer with an empty list.
    EXPECT_TRUE(other.ResultEtc(id)->isEmpty());
    // Passes its own group 7 with the id of another head office's survey. Owning the group is not
    // enough to overwrite it.
    EXPECT_FALSE(other.SaveSurvey(id, 7, QStringLiteral("남의 설문"), choices));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT title || '|' || shown FROM tbSurvey WHERE survey_id = %1").arg(id)),
              QStringLiteral("질문|1"));
}

} // namespace
