// The notice board, the notice editor, the announcement settings and the
// announcement windows, against the real server.
#include "controls/CAnnounceOpener.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "reports/CDlgNotice.h"
#include "reports/CRecordNotice.h"
#include "reports/CTabNotice.h"
#include "services/CMessagingService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "web/CDlgAnnounce.h"
#include "web/CDlgHTMLANNOUNCE.h"
#include "web/CHtmlView.h"
#include "web/CRecordAnnounce.h"
#include "web/CViewHMap.h"
#include "web/WebCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sqlext.h>

namespace {

// Head office 1 with group 5 (companies 1 and 11), group 6 (12 and 913) and
// group 7 (1930); head office 4000 has a group 5 of its own.
class NoticeBoard : public DbTest {
public:
    // Seeds companies and operators once for the suite. The base set-up must run first because it
    // provides s_app; without it the insert is skipped. Tests share these rows, and SetUp clears
    // just the notice and announcement tables, so a test that changed a company would affect the
    // ones after it.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Columns are company, head office, group, center and name. Group number 5 appears under
        // head offices 1 and 4000 on purpose: a query that matched on the group alone would mix
        // the two, and the tests below would see it.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name) VALUES
  (1, 1, 5, 1, '총괄'), (11, 1, 5, 1, '같은그룹'), (12, 1, 6, 1, '다른그룹'), (913, 1, 6, 1, '구일삼'),
  (1930, 1, 7, 1, '일구삼공'), (4000, 4000, 5, 40, '다른본사');
INSERT INTO operators (user_id, company_id, login_id, name) VALUES
  (9101, 1, 'nb1', '총괄자'), (9111, 11, 'nb11', '일반'), (9112, 12, 'nb12', '다른'),
  (9140, 4000, 'nb4k', '남');
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure is
        // checked here before any SQL is run.
        if (HasFatalFailure())
            return;
        // Starting from empty tables lets the tests compare exact counts and take max(id) or an
        // unfiltered select as the row they have just made.
        Sql(QStringLiteral("DELETE FROM tbNotice; DELETE FROM tbAnnounce;"));
    }
    void TearDown() override
    {
        // Both openers are static, and a test may set showPage to a lambda that captures its
        // locals by reference. Clearing them keeps a later test from calling into a stack frame
        // that is gone.
        CAnnounceOpener::settings = nullptr;
        CAnnounceOpener::showPage = nullptr;
    }
    // Opens the server session for the user and then sets the application's own copies of company
    // and group. The two are separate: tests change m_nCompanyCode afterwards to make the client
    // claim a company that the session does not have.
    static void As(int user, int company, int group)
    {
        LogInAs(user);
        App().m_nCompanyCode = company;
        App().m_company.m_nGroupCode = group;
        App().m_company.m_nCenterCode = 1;
        App().m_strUserName = Scalar(QStringLiteral("SELECT name FROM operators WHERE user_id = %1").arg(user));
    }
    // Inserts straight into the table, past the server's notice procedures, so that a notice of
    // whichever company and audience can exist regardless of who is logged in. The title is pasted
    // between single quotes and so must not contain one. Returns the new id.
    static int Notice(int company, int audience, const char* title, const char* written = "2026-03-01 09:30")
    {
        return Scalar(QStringLiteral("INSERT INTO tbNotice (company_id, audience, writer, title, content, written)"
                                     " VALUES (%1, %2, '쓴이', '%3', '본문', '%4') RETURNING id")
                          .arg(company)
                          .arg(audience)
                          .arg(QString::fromUtf8(title), QString::fromLatin1(written)))
            .toInt();
    }
    // Answers the notice editor: types the texts and presses "확인".
    static std::function<int(QDialog&)> TypeAndSave(const QString& title, const QString& content, int* runs = nullptr)
    {
        // Captures by value, since the callable outlives this call; the counter behind runs has to
        // stay alive as long as the callable is used. The dialog must be a CDlgNotice, because a
        // failed reference cast throws.
        return [=](QDialog& d) {
            auto& dlg = dynamic_cast<CDlgNotice&>(d);
            if (runs)
                ++*runs;
            // A null text leaves the field as the editor filled it, whereas an empty but non-null
            // text clears it.
            if (!title.isNull())
                dlg.findChild<QLineEdit*>(QStringLiteral("941"))->setText(title);
            if (!content.isNull())
                dlg.findChild<QPlainTextEdit*>(QStringLiteral("867"))->setPlainText(content);
            // OnOK decides whether the dialog closes. The result is passed on as it stands, so a
            // refused save comes back as 0 and not as accepted.
            dlg.OnOK();
            return dlg.result();
        };
    }
    // Lists what a user would see: hidden records and records of other classes are skipped. A row
    // taken off the list by hiding therefore counts as gone, although it is still in the model.
    static QList<int> Ids(const CTabNotice& tab)
    {
        QList<int> ids;
        CReportModel* model = tab.GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordNotice*>(model->GetRecord(i)); r && r->IsVisible())
                ids << r->m_nNoticeID;
        // Sorted so that the expected lists can be written in order of insertion, whatever order
        // the grid holds.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Unlike Ids, this also finds hidden records. It returns null for an unknown id, and the
    // callers use the result without a check, so the id must be one that is in the grid.
    static CRecordNotice* Row(const CTabNotice& tab, int id)
    {
        CReportModel* model = tab.GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordNotice*>(model->GetRecord(i)); r && r->m_nNoticeID == id)
                return r;
        return nullptr;
    }
    // Builds a notice page with no frame behind it and runs its first load. The session has to be
    // set with As before this call, because the load runs under it.
    static std::unique_ptr<CTabNotice> Page(int pageId)
    {
        auto tab = std::make_unique<CTabNotice>(App(), nullptr, pageId);
        tab->OnInitialUpdate();
        tab->resize(800, 400);
        tab->show();
        return tab;
    }
    // Runs a query on the application's connection, as the client: the
    // first column of its first row; ok false when the server refused it.
    static QString AsClient(const QString& sql, bool* ok = nullptr)
    {
        // The result stays a null string when the query is refused, when it has no row and when
        // the value is NULL; ok tells the first case from the other two.
        QString out;
        SQLHSTMT st = SQL_NULL_HSTMT;
        // On this path ok is not written, so callers give it a starting value. Refused starts from
        // true, and a missing statement is thus not mistaken for a refusal.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, App().m_hDbc, &st))) {
            ADD_FAILURE() << "no statement on the application's connection";
            return out;
        }
        const bool ran = SQL_SUCCEEDED(SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS));
        if (ran && SQL_SUCCEEDED(SQLFetch(st))) {
            // The size is passed in bytes, as SQLGetData expects. A longer value is cut to 2047
            // characters plus the terminator and still counts as success.
            SQLWCHAR buf[2048] = {};
            SQLLEN len = 0;
            // For a NULL column the driver reports SQL_NULL_DATA in len and supplies no text, so
            // out is left null.
            if (SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_WCHAR, buf, sizeof(buf), &len)) && len != SQL_NULL_DATA)
                out = QString::fromUtf16(reinterpret_cast<const char16_t*>(buf));
        }
        // Freeing the statement also closes its cursor, which leaves the shared connection ready
        // for the application's next query.
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        if (ok)
            *ok = ran;
        return out;
    }
    // The statement really runs. When the server accepts it, its effects stay in the database and
    // count in later checks.
    static bool Refused(const QString& sql)
    {
        bool ok = true;
        AsClient(sql, &ok);
        return !ok;
    }
    // The start page's pages of a company, as the client reads them.
    static QStringList Pages(int company)
    {
        bool ok = false;
        const QString all =
            AsClient(QStringLiteral("SELECT string_agg(url, ' ' ORDER BY url) FROM ca_GetAnnouncePage(%1)").arg(company),
                     &ok);
        EXPECT_TRUE(ok) << company;
        // string_agg gives NULL over no rows, and splitting an empty string would yield a list
        // with one empty entry, hence the separate empty case. Splitting at spaces relies on the
        // test addresses having none.
        return all.isEmpty() ? QStringList() : all.split(QLatin1Char(' '));
    }
};

// --- the editor's writer and audience rules (no database) ---
TEST(NoticeEditorRules, WriterAndAudienceFollowTheCompanyCode)
{
    // The two flags are independent: 913 and 657 may choose the audience but not the writer, while
    // 1000 and 0 may choose neither.
    struct Case {
        int code;
        bool writer, audience;
        int audienceShown; // with preset 1
    } cases[] = {
        {1930, true, true, 1}, {1, true, true, 1},   {516, true, true, 1},   {599, true, true, 1},
        {913, false, true, 1}, {657, false, true, 1}, {1000, false, false, 3}, {0, false, false, 3},
    };
    for (const Case& c : cases) {
        // A fresh application object for each code, with no login, keeps one case from leaking
        // into the next.
        CPloverApp app;
        app.m_nCompanyCode = c.code;
        app.m_strUserName = QStringLiteral("홍길동");
        CDlgNotice dlg(app);
        // Preset 1 shows whether the preset is honoured. Code 913 keeps it and the list stands at
        // 1; code 1000 may not choose, so the list is forced to 3 despite the preset.
        dlg.m_nAudience = 1;
        ASSERT_TRUE(dlg.OnInitDialog()) << c.code;
        EXPECT_EQ(dlg.WriterEdit()->isEnabled(), c.writer) << c.code;
        EXPECT_EQ(dlg.AudienceList()->isEnabled(), c.audience) << c.code;
        EXPECT_EQ(dlg.AudienceList()->currentIndex(), c.audienceShown) << c.code;
        EXPECT_EQ(dlg.WriterEdit()->text(), QStringLiteral("홍길동")) << c.code;
        EXPECT_FALSE(dlg.DatePicker()->isEnabled());
        EXPECT_TRUE(dlg.OkButton()->isEnabled());
    }
}

// The title is checked before the content and the first missing one ends the attempt. The first
// OnOK thus gives just the title message, and the second, with a title typed, just the content
// message. A result of 0 means neither call closed the dialog.
TEST(NoticeEditorRules, EmptyTitleOrContentKeepsTheEditorOpen)
{
    CPloverApp app;
    app.m_nCompanyCode = 1;
    RecordingMessageSink sink;
    CDlgNotice dlg(app);
    dlg.OnInitDialog();
    dlg.OnOK();
    dlg.findChild<QLineEdit*>(QStringLiteral("941"))->setText(QStringLiteral("제목"));
    dlg.OnOK();
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("제목을 입력해 주세요"), QStringLiteral("내용을 입력해 주세요")}));
    EXPECT_EQ(dlg.result(), 0);
}

// --- the server's notice procedures ---
TEST_F(NoticeBoard, ListsFollowTheAudienceAndTheGroup)
{
    // One notice for each audience, with authors in different groups. Audiences 0 and 2 reach
    // companies 11 and 12 alike, while 1 and 3 stop at the author's group: group5 is listed for 11
    // but not for 12, and own12 for 12 and 913 but not for 11.
    const int all = Notice(1, 0, "전체회사");
    const int group5 = Notice(1, 1, "그룹5 회사");
    const int riders = Notice(12, 2, "전체기사");
    const int own12 = Notice(12, 3, "그룹6 기사");
    const int other = Notice(4000, 1, "다른본사 그룹5");
    As(9111, 11, 5);
    // Audience -1 asks for all audiences at once, so company 11 gets all, group5 and riders. An
    // empty list, as for 1930 with audience 1, is still a successful answer.
    struct Case {
        int company, audience;
        QList<int> ids;
    } cases[] = {
        {11, -1, {all, group5, riders}}, {11, 0, {all}},         {11, 1, {group5}}, {11, 2, {riders}},
        {11, 3, {}},                     {12, -1, {all, riders, own12}}, {913, 3, {own12}}, {1930, 1, {}},
    };
    for (const Case& c : cases) {
        // The session stays that of company 11 throughout; asking for 12, 913 or 1930 works
        // because they share its head office.
        const auto rows = CMessagingService(App()).NoticeList(c.company, c.audience);
        ASSERT_TRUE(rows) << c.company << " " << c.audience;
        QList<int> ids;
        for (const auto& n : *rows)
            ids << n.nNoticeID;
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids) << c.company << " " << c.audience;
        // Company 4000's notice is for its own group 5. It would turn up for company 11 if the
        // server compared group numbers without the head office.
        EXPECT_FALSE(ids.contains(other));
    }
    // Another head office's company is not listed for.
    RecordingMessageSink sink;
    // Here the result itself is a failure, unlike the empty lists above, which are successes with
    // no rows.
    EXPECT_FALSE(CMessagingService(App()).NoticeList(4000, -1));
}

TEST_F(NoticeBoard, TheServerStoresTheWriterAndAudienceTheCompanyMayChoose)
{
    CMessagingService::tagNotice n;
    n.strWriter = QStringLiteral("사칭");
    n.dtWritten = QDateTime(QDate(2026, 5, 1), QTime(8, 15));
    // The quotes in the title check that the text reaches the table unchanged and does not break
    // the statement.
    n.strTitle = QStringLiteral("제목 '따옴표'");
    n.strContent = QStringLiteral("내용");
    n.nAudience = 0;
    As(9111, 11, 5);
    // Company 11 may choose neither writer nor audience, and the group sent, 99, is wrong. The
    // stored row has the operator's own name, audience 3 and group 5, so the server takes these
    // from the session and not from the call.
    const CResult<int> ordinary = CMessagingService(App()).AddNotice(n, 11, 1, 99);
    ASSERT_TRUE(ordinary);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT writer || '|' || audience || '|' || group_code || '|' || title || '|' || "
                                    "written FROM tbNotice WHERE id = %1")
                         .arg(ordinary.Value())),
              QStringLiteral("일반|3|5|제목 '따옴표'|2026-05-01 08:15:00"));
    As(9101, 1, 5);
    // The same notice sent by company 1 keeps the writer and audience 0 as given, which shows that
    // the replacement above depends on the company.
    const CResult<int> chief = CMessagingService(App()).AddNotice(n, 1, 1, 5);
    ASSERT_TRUE(chief);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT writer || '|' || audience FROM tbNotice WHERE id = %1").arg(chief.Value())),
              QStringLiteral("사칭|0"));
}

// --- the board with the editor ---
TEST_F(NoticeBoard, ANewNoticeIsListedAtOnceWithTheServersIdAndAnEditKeepsItsDate)
{
    As(9101, 1, 5);
    RecordingMessageSink sink;
    auto tab = Page(210);
    EXPECT_TRUE(Ids(*tab).isEmpty());
    // Starts at -1, which no selected entry of the list gives, so the check for 2 also shows that
    // the editor was run. Page 210 presets audience 2.
    int audienceSeen = -1;
    tab->m_pfnRunModal = [&](QDialog& d) {
        audienceSeen = dynamic_cast<CDlgNotice&>(d).AudienceList()->currentIndex();
        return TypeAndSave(QStringLiteral("새 공지"), QStringLiteral("본문 하나"))(d);
    };
    tab->OnPageCommand(215);
    EXPECT_EQ(audienceSeen, 2);
    // The table was empty before the command, so the highest id is the new notice. Finding the
    // same id in the grid shows that the row carries the server's id.
    const int id = Scalar(QStringLiteral("SELECT max(id) FROM tbNotice")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Ids(*tab), QList<int>{id});
    EXPECT_EQ(Row(*tab, id)->GetItem(5)->GetCaption(nullptr), QStringLiteral("새 공지"));

    // The stored date stays through an edit.
    Sql(QStringLiteral("UPDATE tbNotice SET written = '2026-01-02 03:04' WHERE id = %1").arg(id));
    // The date was changed in the table behind the grid's back. The editor can show 2026-01-02
    // 03:04 only by reading the notice from the server again, since the grid was filled before the
    // change.
    QDateTime shown;
    tab->m_pfnRunModal = [&](QDialog& d) {
        shown = dynamic_cast<CDlgNotice&>(d).DatePicker()->dateTime();
        return TypeAndSave(QStringLiteral("고친 공지"), QStringLiteral("고친 본문"))(d);
    };
    // The edit command works on the focused record, so the focus has to be set before the command
    // is sent.
    tab->GetReportCtrl()->SetFocusedRecord(Row(*tab, id));
    tab->OnPageCommand(213);
    EXPECT_EQ(shown, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT written || '|' || title || '|' || content FROM tbNotice WHERE id = %1")
                         .arg(id)),
              QStringLiteral("2026-01-02 03:04:00|고친 공지|고친 본문"));
    // Title and preview text both change in the existing row, without the test asking the page to
    // reload.
    EXPECT_EQ(Row(*tab, id)->GetItem(5)->GetCaption(nullptr), QStringLiteral("고친 공지"));
    EXPECT_EQ(Row(*tab, id)->GetPreviewText(), QStringLiteral("고친 본문"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(NoticeBoard, AFailedAddKeepsTheEditorOpenAndListsNothing)
{
    As(9111, 11, 5);
    auto tab = Page(218);
    RecordingMessageSink sink;
    App().m_nCompanyCode = 12; // not the session's company: the server refuses
    int runs = 0;
    // Both texts are filled in, so the editor's own checks pass and the failure can come from the
    // server alone. The counter shows that the editor was run once and not started again after the
    // refusal.
    tab->m_pfnRunModal = TypeAndSave(QStringLiteral("제목"), QStringLiteral("내용"), &runs);
    tab->OnWriteNotice();
    // The application object is shared between tests, so the company is put back before the
    // checks.
    App().m_nCompanyCode = 11;
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(tab->GetReportCtrl()->GetModel()->GetRecordCount(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbNotice")), QStringLiteral("0"));
}

TEST_F(NoticeBoard, AnotherCompanysNoticeIsReadOnly)
{
    const int theirs = Notice(12, 0, "남의 공지");
    As(9111, 11, 5);
    CDlgNotice dlg(App());
    // Setting the id before OnInitDialog makes the dialog load that notice instead of starting an
    // empty one; the author's company is filled in by the same load.
    dlg.m_nNoticeID = theirs;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("941"))->text(), QStringLiteral("남의 공지"));
    EXPECT_EQ(dlg.m_nAuthorCompany, 12);
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    // Calling OnOK directly goes round the disabled button. The result of 0 shows that the handler
    // refuses by itself.
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), 0);
    // Nor does the server take an edit of it.
    RecordingMessageSink sink;
    // Title, content and date are all filled in, so the refusal is about whose notice it is and
    // not about a missing field.
    CMessagingService::tagNotice n;
    n.nNoticeID = theirs;
    n.strTitle = QStringLiteral("바꿈");
    n.strContent = QStringLiteral("바꿈");
    n.dtWritten = QDateTime::currentDateTime();
    EXPECT_FALSE(CMessagingService(App()).EditNotice(n));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT title FROM tbNotice WHERE id = %1").arg(theirs)), QStringLiteral("남의 공지"));
}

TEST_F(NoticeBoard, DeletesOnlyTheCompanysOwnNoticesAndAFailedCallHidesNothing)
{
    // Both notices have audience 2 and so appear together on page 217, which gives one deletable
    // and one foreign row in the same grid.
    const int own = Notice(11, 2, "내 공지");
    const int theirs = Notice(12, 2, "남의 공지");
    As(9111, 11, 5);
    auto tab = Page(217);
    ASSERT_EQ(Ids(*tab), (QList<int>{own, theirs}));
    RecordingMessageSink sink;
    // No selected row: nothing.
    tab->GetReportCtrl()->ClearSelection();
    tab->OnPageCommand(212);
    EXPECT_TRUE(sink.boxes.isEmpty());

    // A foreign row gives the permission message, and both rows stay listed.
    tab->GetReportCtrl()->SetFocusedRecord(Row(*tab, theirs));
    tab->OnPageCommand(212);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이 메시지를 삭제 할 권한이 없습니다.")});
    EXPECT_EQ(Ids(*tab), (QList<int>{own, theirs}));

    // A call that fails (the server refuses another company's code) says so.
    sink.clear();
    // The row is the company's own this time but the client claims company 12, so the call itself
    // fails. That has to be told apart from a missing right, hence one text is expected and the
    // other excluded.
    tab->GetReportCtrl()->SetFocusedRecord(Row(*tab, own));
    App().m_nCompanyCode = 12;
    tab->OnPageCommand(212);
    App().m_nCompanyCode = 11;
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("메시지를 삭제하지 못하였습니다.")));
    EXPECT_FALSE(sink.texts().contains(QStringLiteral("이 메시지를 삭제 할 권한이 없습니다.")));
    EXPECT_EQ(Ids(*tab), (QList<int>{own, theirs}));

    sink.clear();
    tab->GetReportCtrl()->SetFocusedRecord(Row(*tab, own));
    // With the right company restored, the same row is deleted without a message, from the grid
    // and from the table.
    tab->OnPageCommand(212);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Ids(*tab), QList<int>{theirs});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbNotice WHERE id = %1").arg(own)), QStringLiteral("0"));
}

TEST_F(NoticeBoard, PreviewShowsTheBodyUnderEachRowAndTurnsOff)
{
    Notice(11, 3, "하나");
    Notice(11, 3, "둘");
    As(9111, 11, 5);
    auto tab = Page(218);
    CReportModel* model = tab->GetReportCtrl()->GetModel();
    // Row count and record count differ once previews are on: the preview lines count as rows, so
    // two records give more than two rows.
    const int plain = model->GetRowCount();
    ASSERT_EQ(plain, 2);
    CPageCmdUI ui;
    ASSERT_TRUE(tab->OnUpdatePageCommand(577, ui));
    EXPECT_TRUE(ui.checkable);
    EXPECT_FALSE(ui.checked);
    // Command 577 is a toggle. The update handler reports the present state through ui.checked, so
    // it has to be asked again after each change.
    tab->OnPageCommand(577);
    EXPECT_TRUE(model->IsPreviewMode());
    EXPECT_GT(model->GetRowCount(), plain);
    tab->OnUpdatePageCommand(577, ui);
    EXPECT_TRUE(ui.checked);
    tab->OnPageCommand(577);
    EXPECT_FALSE(model->IsPreviewMode());
    EXPECT_EQ(model->GetRowCount(), plain);
}

TEST_F(NoticeBoard, MainNoticesIgnoreTheNoticeCommandsAndOpenTheirPages)
{
    Sql(QStringLiteral("INSERT INTO tbAnnounce (parent_code, group_id, url, title, shown) VALUES "
                       "(1, 5, 'http://127.0.0.1:1/a', '첫 공지', 1), (1, 5, 'http://127.0.0.1:1/b', '', 0)"));
    Notice(11, 3, "공지");
    As(9111, 11, 5);
    auto tab = Page(181);
    CReportModel* model = tab->GetReportCtrl()->GetModel();
    EXPECT_EQ(model->GetRecordCount(), 0); // filled when its tab is chosen
    // Of the two announcements inserted, the one with shown = 0 is left out, so a single record is
    // loaded.
    tab->LoadAnnouncements();
    ASSERT_EQ(model->GetRecordCount(), 1);
    auto* row = dynamic_cast<CRecordAnnounceNotice*>(model->GetRecord(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetItem(1)->GetCaption(nullptr), QStringLiteral("첫 공지"));

    RecordingMessageSink sink;
    int runs = 0;
    // This would count and accept an editor if one were opened, so a count of 0 shows that the
    // commands stop before that point.
    tab->m_pfnRunModal = [&](QDialog&) {
        ++runs;
        return int(QDialog::Accepted);
    };
    tab->GetReportCtrl()->SetFocusedRecord(row);
    // The commands return true although nothing happens: the page handles them itself, and they
    // are not passed on as unknown.
    for (int id : {215, 213, 212})
        EXPECT_TRUE(tab->OnPageCommand(id)) << id;
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(model->GetRecordCount(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbNotice")), QStringLiteral("1"));

    // A double click shows the page in a frame's announcement window.
    CMainFrame frame(App());
    auto page = std::make_unique<CTabNotice>(App(), &frame, 181);
    page->OnInitialUpdate();
    page->LoadAnnouncements();
    QStringList opened;
    // Stands in for the real announcement window and records the address. Returning true reports
    // the page as shown.
    CAnnounceOpener::showPage = [&](QWidget* f, const QString& url) {
        EXPECT_EQ(f, &frame);
        opened << url;
        return true;
    };
    page->OnGridDblClick(page->GetReportCtrl()->GetModel()->GetRecord(0));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://127.0.0.1:1/a")});
}

// --- announcements ---
TEST_F(NoticeBoard, AShownPageReachesEveryCompanyOfItsGroupAndNoOther)
{
    As(9101, 1, 5);
    RecordingMessageSink sink;
    CDlgAnnounce dlg(App());
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GroupList()->currentText(), QStringLiteral("선택"));
    QStringList groups;
    for (int i = 0; i < dlg.GroupList()->count(); ++i)
        groups << dlg.GroupList()->itemText(i);
    EXPECT_EQ(groups, (QStringList{QStringLiteral("선택"), QStringLiteral("5"), QStringLiteral("6"),
                                   QStringLiteral("7")}));
    // The test calls the change handler itself after selecting entry 1, which is group 5; entry 0
    // is the "선택" placeholder.
    dlg.GroupList()->setCurrentIndex(1);
    dlg.OnCoGroupChange();
    dlg.UrlEdit()->setText(QStringLiteral("http://127.0.0.1:1/g5"));
    dlg.TitleEdit()->setText(QStringLiteral("안내"));
    dlg.OnAdd();
    // After a successful add the address is cleared but the title is kept.
    EXPECT_TRUE(dlg.UrlEdit()->text().isEmpty());
    EXPECT_EQ(dlg.TitleEdit()->text(), QStringLiteral("안내"));
    CReportModel* model = dlg.Grid()->GetModel();
    ASSERT_EQ(model->GetRecordCount(), 1);
    auto* row = dynamic_cast<CRecordAnnounce*>(model->GetRecord(0));
    // A new announcement starts hidden, so no company can read it until the flag is applied.
    EXPECT_EQ(row->m_bShow, 0);
    for (int company : {1, 11, 12, 1930})
        EXPECT_TRUE(Pages(company).isEmpty()) << company;

    // "확인" with no row selected does nothing.
    dlg.Grid()->ClearSelection();
    dlg.ShowCheck()->setChecked(true);
    dlg.OnApply();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT shown FROM tbAnnounce")), QStringLiteral("0"));

    dlg.Grid()->SetFocusedRecord(model->GetRecord(0));
    // Clicking a row copies its flag into the check box. The tick set above is therefore replaced
    // by the row's 0, and the test has to tick it again.
    dlg.OnClickRow(model->GetRecord(0));
    EXPECT_FALSE(dlg.ShowCheck()->isChecked());
    dlg.ShowCheck()->setChecked(true);
    dlg.OnApply();
    const QStringList shown{QStringLiteral("http://127.0.0.1:1/g5")};
    EXPECT_EQ(Pages(1), shown);
    EXPECT_EQ(Pages(11), shown);
    EXPECT_TRUE(Pages(12).isEmpty());
    EXPECT_TRUE(Pages(1930).isEmpty());
    ASSERT_EQ(model->GetRecordCount(), 1);
    // The record is taken from the model again instead of reusing row, so the check does not
    // depend on the old object surviving the apply.
    EXPECT_EQ(dynamic_cast<CRecordAnnounce*>(model->GetRecord(0))->m_bShow, 1);

    dlg.Grid()->SetFocusedRecord(model->GetRecord(0));
    dlg.ShowCheck()->setChecked(false);
    dlg.OnApply();
    EXPECT_TRUE(Pages(1).isEmpty());
    EXPECT_TRUE(Pages(11).isEmpty());
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();

    // Head office 4000's group 5 sees nothing of head office 1's.
    Sql(QStringLiteral("UPDATE tbAnnounce SET shown = 1"));
    // The page was hidden just before, so it is switched on again first; otherwise an empty list
    // for 4000 would show nothing.
    As(9140, 4000, 5);
    EXPECT_TRUE(Pages(4000).isEmpty());
}

TEST_F(NoticeBoard, AddWithChooseStoresGroupZeroAndOnlyWebAddresses)
{
    As(9101, 1, 5);
    RecordingMessageSink sink;
    CDlgAnnounce dlg(App());
    dlg.OnInitDialog();
    dlg.UrlEdit()->setText(QStringLiteral("https://127.0.0.1:1/zero"));
    dlg.OnAdd();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_id || '|' || url FROM tbAnnounce")),
              QStringLiteral("0|https://127.0.0.1:1/zero"));
    // Each refused address, the empty one included, gives exactly one message and stays in the
    // field for correction.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", ""}) {
        sink.clear();
        dlg.UrlEdit()->setText(QString::fromLatin1(bad));
        dlg.OnAdd();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("http 또는 https 주소만 공지로 등록할 수 있습니다.")}) << bad;
        EXPECT_EQ(dlg.UrlEdit()->text(), QString::fromLatin1(bad));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbAnnounce")), QStringLiteral("1"));
    // The server keeps to the same rule, and to its writers and head office.
    EXPECT_TRUE(Refused(QStringLiteral("SELECT ca_SetAnnounce(0, 'file:///etc/passwd', '')")));
    // The address is acceptable here, so the refusal comes from group 9, which head office 1 does
    // not have.
    EXPECT_TRUE(Refused(QStringLiteral("SELECT ca_SetAnnounce(9, 'http://127.0.0.1:1/x', '')")));
    // This one is accepted and leaves a second row, which is why the final count is 2.
    EXPECT_FALSE(Refused(QStringLiteral("SELECT ca_SetAnnounce(6, 'http://127.0.0.1:1/six', '')")));
    As(9111, 11, 5);
    EXPECT_TRUE(Refused(QStringLiteral("SELECT ca_SetAnnounce(5, 'http://127.0.0.1:1/x', '')")));
    // The lowest id is the group 0 announcement from the start of the test. Company 11 may not
    // switch it on, so the sum of the flags stays 0.
    const QString first = Scalar(QStringLiteral("SELECT min(id) FROM tbAnnounce"));
    EXPECT_TRUE(Refused(QStringLiteral("SELECT ca_EditAnnounce(%1, 1)").arg(first)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) || '|' || sum(shown) FROM tbAnnounce")), QStringLiteral("2|0"));
}

// --- announcement windows ---
TEST_F(NoticeBoard, AnnouncementWindowsAreReusedByTheirShownFlag)
{
    As(9111, 11, 5);
    CMainFrame frame(App());
    // Fills each slot with its own window. The next request finds none free and fails without
    // creating a window, so the frame still has five.
    for (int i = 0; i < CMainFrame::kAnnounceSlots; ++i)
        EXPECT_TRUE(CDlgHTMLANNOUNCE::ShowInFrameSlots(App(), &frame, QStringLiteral("http://127.0.0.1:1/%1").arg(i)))
            << i;
    EXPECT_FALSE(CDlgHTMLANNOUNCE::ShowInFrameSlots(App(), &frame, QStringLiteral("http://127.0.0.1:1/six")));
    EXPECT_EQ(frame.findChildren<CDlgHTMLANNOUNCE*>().size(), 5);
    // Each window is placed 100 pixels right of and below the one before, so slot 2 lies 200 by
    // 200 from slot 0.
    for (int i = 1; i < CMainFrame::kAnnounceSlots; ++i)
        EXPECT_EQ(frame.m_arrAnnounce[size_t(i)]->geometry().topLeft() -
                      frame.m_arrAnnounce[size_t(i - 1)]->geometry().topLeft(),
                  QPoint(100, 100))
            << i;

    auto* third = qobject_cast<CDlgHTMLANNOUNCE*>(frame.m_arrAnnounce[2].data());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_bShown, 1);
    // Enter stays on the page; Esc hides the window and frees it.
    QTest::keyClick(third, Qt::Key_Return);
    EXPECT_TRUE(third->isVisible());
    QTest::keyClick(third, Qt::Key_Escape);
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(third->m_bShown, 0);
    // Slot 2 is the one free slot, so the same window object is shown again with the new address
    // and no sixth one is made.
    EXPECT_TRUE(CDlgHTMLANNOUNCE::ShowInFrameSlots(App(), &frame, QStringLiteral("http://127.0.0.1:1/again")));
    EXPECT_EQ(frame.m_arrAnnounce[2].data(), third);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->m_bShown, 1);
    // Loading is asynchronous, so the address is polled for up to 20 seconds. Comparing the path
    // is enough to tell the new page from the old one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return third->View()->Url().path() == QStringLiteral("/again"); }, 20000));
    // The close box hides it too.
    third->close();
    // Closing hides the window and does not delete it; it stays a child of the frame and its slot
    // can be used again.
    EXPECT_EQ(third->m_bShown, 0);
    EXPECT_EQ(frame.findChildren<CDlgHTMLANNOUNCE*>().size(), 5);
}

TEST_F(NoticeBoard, TheSubwayWindowIsMadeOnceFromTheSetting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A settings file in a temporary directory keeps the machine's own profile out of the test and
    // starts with no SUBWAY_URL.
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    As(9111, 11, 5);
    CMainFrame frame(App());
    RegisterWebCommands(App(), &frame);
    RecordingMessageSink sink;
    ASSERT_TRUE(frame.Commands()->IsEnabled(1426));
    // Without the setting the command gives one message and makes no window.
    frame.Commands()->Execute(1426);
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(frame.findChildren<CDlgHTMLANNOUNCE*>().isEmpty());
    // Written after the commands were registered: the address is read when the command runs, so no
    // new registration is needed.
    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("SUBWAY_URL"),
                                 QStringLiteral("http://127.0.0.1:1/subway"));
    frame.Commands()->Execute(1426);
    const auto made = frame.findChildren<CDlgHTMLANNOUNCE*>();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->windowTitle(), QStringLiteral("지하철"));
    EXPECT_TRUE(made[0]->isVisible());
    // Rejecting hides the window. The next run has to show the same object, which comparing the
    // two pointer lists checks.
    made[0]->reject();
    frame.Commands()->Execute(1426);
    EXPECT_EQ(frame.findChildren<CDlgHTMLANNOUNCE*>(), made);
    EXPECT_TRUE(made[0]->isVisible());
    // The openers and the profile path are global, so both are reset here, before the frame and
    // the temporary directory are destroyed.
    UnregisterWebOpeners();
    CProfile::SetFileOverride(QString());
}

} // namespace
