// Requests to the software operator: the period list with answers under
// their requests, adding, answering and deleting on the real database.
#include "admin/AdminCommands.h"
#include "admin/CDlgDemandAdd.h"
#include "admin/CDlgDemandReply.h"
#include "admin/CDlgDemandRequest.h"
#include "admin/CRecordDemandList.h"
#include "platform/CCommandTable.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// Runs the request list, the add window and the answer window against the real database, from both
// sides: a customer company that writes requests and the answering company that replies and
// deletes. The fixture logs in an operator for each, and Act switches the session and the
// application's fields between them. Rows are inserted by SQL with a chosen age, then looked up in
// the dialog's tree, where answers are children of their requests. Modal windows are handled by
// timers queued before the call that opens them.
constexpr int kAnswerer = 516;
constexpr int kCustomer = 2;

class Demands : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Both operators must exist before either can act. Each login may change the session, so
        // the customer is chosen explicitly at the end, and every test begins on the customer's
        // side.
        m_nAnswerer = LogInToCompany(kAnswerer);
        m_nCustomer = LogInToCompany(kCustomer);
        ASSERT_NE(m_nAnswerer, 0);
        ASSERT_NE(m_nCustomer, 0);
        Sql(QStringLiteral("UPDATE operators SET name = '고객상담' WHERE user_id = %1").arg(m_nCustomer));
        Act(kCustomer);
    }
    void Act(int company)
    {
        // Any company other than the answering one acts through the customer's operator. The
        // session and the application's fields change together because the server refuses an
        // operator id that isn't the session's.
        const int user = company == kAnswerer ? m_nAnswerer : m_nCustomer;
        LogInAs(user);
        App().m_nCompanyCode = company;
        App().m_nUserID = user;
    }
    // A request of company 2 written `days` ago, and an answer `answerDays` ago.
    int PutRequest(const QString& title, double days)
    {
        // The title is used twice, so the title 첫 gives the body 첫 내용. It is pasted between quotes
        // and must not contain an apostrophe. Ages may be fractions: 0.5 days is twelve hours.
        return Scalar(QStringLiteral("INSERT INTO tbDemand (user_id, company_id, title, body, writer, written) "
                                     "VALUES (%1, %2, '%3', '%3 내용', '고객상담', localtimestamp(0) - "
                                     "interval '%4 days') RETURNING demand_id")
                          .arg(m_nCustomer).arg(kCustomer).arg(title).arg(days))
            .toInt();
    }
    int PutAnswer(int request, double days)
    {
        // The parent id makes the row an answer. The body holds the request's id, which lets a
        // test predict the text of the delete question. The request's own status is left as it is.
        return Scalar(QStringLiteral("INSERT INTO tbDemand (parent_id, user_id, company_id, title, body, writer, "
                                     "status, written) VALUES (%1, %2, %3, '답', '답변 %1', 'MORV', '완료', "
                                     "localtimestamp(0) - interval '%4 days') RETURNING demand_id")
                          .arg(request).arg(m_nAnswerer).arg(kAnswerer).arg(days))
            .toInt();
    }
    static std::vector<CRecordDemandList*> Requests(const CDlgDemandRequest& dlg)
    {
        std::vector<CRecordDemandList*> out;
        const CReportModel* model = dlg.Grid()->GetModel();
        // Counts the top level only, which means requests; answers are reached through their
        // parents.
        for (int i = 0; i < model->GetRecordCount(); ++i)
            out.push_back(dynamic_cast<CRecordDemandList*>(model->GetRecord(i)));
        return out;
    }
    static CRecordDemandList* Find(const CDlgDemandRequest& dlg, int id)
    {
        for (CRecordDemandList* r : Requests(dlg)) {
            if (r->m_nID == id)
                return r;
            // One level of children is enough, as answers hang directly under requests. The tests
            // look a row up again after a reload instead of keeping the old pointer.
            for (int c = 0; c < r->GetChildCount(); ++c)
                if (auto* child = dynamic_cast<CRecordDemandList*>(r->GetChild(c)); child && child->m_nID == id)
                    return child;
        }
        return nullptr;
    }
    // Closes any modal window the next event-loop turn finds, and says which.
    QStringList CloseModals()
    {
        QStringList* seen = &m_modals;
        // Has to be called before the action that might open a window, since a modal call wouldn't
        // return to let it run. The timer fires once, so one call deals with one window, and its
        // name is added to the fixture's list.
        QTimer::singleShot(0, [seen] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *seen << w->objectName();
                w->reject();
            }
        });
        return {};
    }
    // The condition is joined on as it stands; "true" counts the whole table.
    QString Count(const QString& where) const
    {
        return Scalar(QStringLiteral("SELECT count(*) FROM tbDemand WHERE ") + where);
    }

    RecordingMessageSink sink;
    QStringList m_modals;
    int m_nAnswerer = 0;
    int m_nCustomer = 0;
};

TEST_F(Demands, OpensOnThirtyDaysBackToTomorrowAndListsEveryRequestOfThePeriod)
{
    // The ages run from 1 to 20 days, so all 150 lie within the period. Together with the one
    // added below they make 151 rows, enough to show that the list isn't cut at a round number.
    for (int i = 0; i < 150; ++i)
        PutRequest(QStringLiteral("요청%1").arg(i), 1 + i % 20);
    const int old = PutRequest(QStringLiteral("오래된"), 31);
    const int late = PutAnswer(old, 1); // inside the period, its request is not
    const int first = PutRequest(QStringLiteral("첫"), 2);
    const int answer = PutAnswer(first, 1);
    // With the answer above this makes 121 children under one request.
    for (int i = 0; i < 120; ++i)
        PutAnswer(first, 0.5);

    CDlgDemandRequest dlg(App());
    // The clock is read on both sides of the dialog's start, so its own reading must lie between
    // the two. The extra 60 seconds at the lower bounds leave room for a picker value cut to the
    // minute.
    const QDateTime before = QDateTime::currentDateTime();
    dlg.OnInitDialog();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_GE(dlg.FromPicker()->dateTime(), before.addDays(-30).addSecs(-60));
    EXPECT_LE(dlg.FromPicker()->dateTime(), after.addDays(-30));
    EXPECT_GE(dlg.ToPicker()->dateTime(), before.addSecs(-60));
    EXPECT_LE(dlg.ToPicker()->dateTime(), after);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));

    const auto rows = Requests(dlg);
    EXPECT_EQ(rows.size(), 151u);
    EXPECT_EQ(Find(dlg, old), nullptr);
    // The answer's own date is inside the period, but it isn't shown without its request, not even
    // as a row of its own.
    EXPECT_EQ(Find(dlg, late), nullptr);
    CRecordDemandList* parent = Find(dlg, first);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetChildCount(), 121);
    EXPECT_TRUE(parent->IsExpanded());
    CRecordDemandList* child = Find(dlg, answer);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParentRecord(), parent);
    EXPECT_EQ(child->Text(CRecordDemandList::ItemWriter), "MORV");
    EXPECT_EQ(child->Text(CRecordDemandList::ItemCompany), "");
    EXPECT_EQ(child->Text(CRecordDemandList::ItemStatus), "완료");
    EXPECT_EQ(parent->Text(CRecordDemandList::ItemWriter), "고객상담");
    EXPECT_EQ(parent->Text(CRecordDemandList::ItemRequest), "첫 내용");

    // The call asks up to a day after the last picker.
    dlg.ToPicker()->setDateTime(QDateTime::currentDateTime().addDays(-4));
    // With the end set four days back, the added day brings the limit to three days ago. The
    // request is two days old and so drops out.
    dlg.LoadRequests();
    EXPECT_EQ(Find(dlg, first), nullptr);
    const QDateTime to = QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30));
    // The call writes the two times exactly as given; the extra day is added by the caller. Thirty
    // days before 1 March 2026 is 30 January, since February has 28 days that year.
    EXPECT_EQ(COfficeService::DemandsCall(7, to.addDays(-30), to.addDays(1)).Text(),
              "ca_DemandGet (7, '2026-01-30 10:20:30', '2026-03-02 10:20:30')");
}

TEST_F(Demands, ACompanySeesOnlyItsOwnRequestsAndTheAnswerersSeeAll)
{
    const int mine = PutRequest(QStringLiteral("내 요청"), 1);
    // This request belongs to a third company, so the customer must not see it, though it would
    // fit the period.
    Sql(QStringLiteral("INSERT INTO companies (company_id, parent_code, name) VALUES (3, 3, '셋') ON CONFLICT DO "
                       "NOTHING; INSERT INTO tbDemand (user_id, company_id, title, body) VALUES (%1, 3, '남의', "
                       "'남의 내용')")
            .arg(m_nAnswerer));
    CDlgDemandRequest dlg(App());
    dlg.OnInitDialog();
    ASSERT_EQ(Requests(dlg).size(), 1u);
    EXPECT_EQ(Requests(dlg)[0]->m_nID, mine);
    Act(kAnswerer);
    // The same dialog asks again as the other operator: what is listed depends on who is logged in
    // at the time of loading, not on who opened the window.
    dlg.LoadRequests();
    EXPECT_EQ(Requests(dlg).size(), 2u);
}

TEST_F(Demands, AddingTrimsRefusesBlanksAndReloads)
{
    CDlgDemandAdd add(App());
    struct Case {
        const char* title;
        const char* text;
        const char* message;
    };
    // Each case has one blank field and one filled, so the message shows which check refused it.
    // Spaces, tabs and line breaks alone count as blank.
    const Case refused[] = {
        {"   ", "내용", "해당 위치를 입력해 주십시오."},
        {"제목", " \n\t ", "요청 내용을 입력해 주십시오."},
    };
    for (const Case& c : refused) {
        sink.clear();
        add.TitleEdit()->setText(QString::fromUtf8(c.title));
        add.RequestEdit()->setPlainText(QString::fromUtf8(c.text));
        add.OnRegister();
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(sink.boxes[0].caption, "알림");
        EXPECT_NE(add.result(), int(QDialog::Accepted));
    }
    // The refusals come before anything is sent, so the table is still empty.
    EXPECT_EQ(Count("true"), "0");

    sink.clear();
    add.TitleEdit()->setText(QStringLiteral("  O'Neil 요청 "));
    add.RequestEdit()->setPlainText(QStringLiteral(" 지도가 '안' 떠요'); --\n"));
    add.OnRegister();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "요청 하신 내용이 접수 되었습니다. 감사합니다.");
    EXPECT_EQ(add.result(), int(QDialog::Accepted));
    // The outer blanks are gone while the apostrophes inside are kept. Company and writer aren't
    // typed in the window; the writer is the name given to the operator in the set-up.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT title || '|' || body || '|' || company_id || '|' || writer FROM tbDemand")),
              "O'Neil 요청|지도가 '안' 떠요'); --|2|고객상담");

    // The list's 추가 등록 reloads after the add window, whatever it ended with.
    CDlgDemandRequest dlg(App());
    dlg.OnInitDialog();
    ASSERT_EQ(Requests(dlg).size(), 1u);
    // Inserted behind the open list's back, this row can appear only through a reload. The add
    // window is then rejected, so the second row also proves that the reload doesn't depend on a
    // registration.
    PutRequest(QStringLiteral("사이"), 1);
    CloseModals();
    dlg.OnAddRequest();
    EXPECT_EQ(m_modals, QStringList{"IDD_1399"});
    EXPECT_EQ(Requests(dlg).size(), 2u);
}

TEST_F(Demands, OtherCompaniesCannotAnswerOrDelete)
{
    const int request = PutRequest(QStringLiteral("요청"), 1);
    const int answer = PutAnswer(request, 0.5);
    CDlgDemandRequest dlg(App());
    dlg.OnInitDialog();
    int menus = 0;
    // Replaces the popup, which would wait for a click. It picks deletion, so if the menu did open
    // for this company, the test would notice both the count and the attempt.
    dlg.m_fnTrackMenu = [&menus](QMenu&, const QPoint&) {
        ++menus;
        return int(CDlgDemandRequest::ID_DELETE);
    };
    // Company 2: double and right clicks do nothing.
    CloseModals();
    dlg.OnDblClickRequest(Find(dlg, request));
    dlg.OnRClickEntry(Find(dlg, request), QPoint());
    // Lets the queued timer run now. Left pending, it could close a window of a later step, and a
    // window opened by the clicks would go unrecorded.
    QApplication::processEvents();
    EXPECT_TRUE(m_modals.isEmpty());
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
    // Nor does the server take an answer or a deletion from it.
    COfficeService office(App());
    EXPECT_FALSE(office.ReplyDemand(m_nCustomer, request, QStringLiteral("답"), QString()));
    // A deletion without the right to it isn't an error: the call succeeds and reports 0 rows,
    // whereas the answer above is refused as a failed call.
    EXPECT_EQ(office.DeleteDemand(m_nCustomer, request).Value(), 0);
    EXPECT_EQ(office.DeleteDemand(m_nCustomer, answer).Value(), 0);
    EXPECT_EQ(Count("true"), "2");
    // Another operator's id is refused outright.
    sink.clear();
    EXPECT_FALSE(office.Demands(m_nAnswerer, QDateTime::currentDateTime().addDays(-1),
                                QDateTime::currentDateTime().addDays(1)));
    EXPECT_FALSE(sink.boxes.isEmpty());
}

TEST_F(Demands, AnswerersAnswerRequestsOnlyAndDeleteFromTheMenu)
{
    const int request = PutRequest(QStringLiteral("요청"), 1);
    const int answer = PutAnswer(request, 0.5);
    Act(kAnswerer);
    CDlgDemandRequest dlg(App());
    dlg.OnInitDialog();
    // A double click on an answer does nothing.
    CloseModals();
    dlg.OnDblClickRequest(Find(dlg, answer));
    // Uses up the pending timer, which would otherwise reject the answer window opened next.
    QApplication::processEvents();
    EXPECT_TRUE(m_modals.isEmpty());

    // On a request: the answer window with the request's texts.
    QString shownTitle;
    // Queued first because the double click below doesn't return until the answer window has
    // closed.
    QTimer::singleShot(0, [&] {
        auto* reply = qobject_cast<CDlgDemandReply*>(QApplication::activeModalWidget());
        if (!reply)
            return;
        shownTitle = reply->TitleEdit()->text();
        reply->AnswerEdit()->setPlainText(QStringLiteral("   "));
        reply->OnReply(); // blanks only: refused, stays open
        reply->AnswerEdit()->setPlainText(QStringLiteral(" 고쳤습니다 "));
        reply->StatusEdit()->setText(QStringLiteral(" 처리완료 "));
        reply->OnReply();
        // Closes the window if the second reply was refused too, so that a failure shows in the
        // checks and doesn't hang the test.
        if (reply->isVisible())
            reply->reject();
    });
    dlg.OnDblClickRequest(Find(dlg, request));
    EXPECT_EQ(shownTitle, "요청");
    // The order matters: the first text comes from the blank answer, the second from the accepted
    // one.
    EXPECT_EQ(sink.texts(), (QStringList{"답변 내용을 입력해 주십시오.", "답변 등록이 완료 되었습니다. "}));
    CRecordDemandList* row = Find(dlg, request);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetChildCount(), 2); // reloaded with the new answer
    // The answer's trimmed status is also shown on the request itself, where there was none of
    // this text before.
    EXPECT_EQ(row->Text(CRecordDemandList::ItemStatus), "처리완료");
    EXPECT_EQ(Count("body = '고쳤습니다' AND status = '처리완료' AND writer = 'MORV'"), "1");

    // Delete by the menu: the question names the text; Cancel keeps it.
    sink.clear();
    // 0 stands for a menu closed without a choice. The lambda reads the variable at each call, so
    // changing it later changes what the next right click picks.
    int chosen = 0;
    dlg.m_fnTrackMenu = [&chosen](QMenu& menu, const QPoint&) {
        EXPECT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions().value(0)->text(), "답변 삭제");
        return chosen;
    };
    dlg.OnRClickEntry(Find(dlg, answer), QPoint());
    EXPECT_TRUE(sink.boxes.isEmpty());
    chosen = CDlgDemandRequest::ID_DELETE;
    // The next question is answered with Cancel, so the row must still be there afterwards.
    sink.answers = {IDCANCEL};
    dlg.OnRClickEntry(Find(dlg, answer), QPoint());
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "내용: 답변 " + QString::number(request) + " ...       \n\n위의 내용을 삭제 하시겠습니까?");
    EXPECT_EQ(Count(QStringLiteral("demand_id = %1").arg(answer)), "1");
    sink.clear();
    dlg.OnRClickEntry(Find(dlg, answer), QPoint());
    // The first text is the question, the second the report of success. Using value() gives an
    // empty text instead of a crash if the report is missing.
    EXPECT_EQ(sink.texts().value(1), "답변이 삭제 되었습니다. ");
    EXPECT_EQ(Count(QStringLiteral("demand_id = %1").arg(answer)), "0");
    EXPECT_EQ(Find(dlg, answer), nullptr);
    // A request goes with its answers; a second delete finds nothing.
    const int id = request;
    sink.clear();
    dlg.OnRClickEntry(Find(dlg, id), QPoint());
    // Looks for the request and for rows that name it as parent, so an answer left behind would be
    // counted.
    EXPECT_EQ(Count(QStringLiteral("demand_id = %1 OR parent_id = %1").arg(id)), "0");
    EXPECT_EQ(COfficeService(App()).DeleteDemand(m_nAnswerer, id).Value(), 0);
}

TEST_F(Demands, CommandOpensTheList)
{
    CCommandTable commands;
    QWidget frame;
    RegisterAdminCommands(App(), &commands, &frame);
    ASSERT_TRUE(commands.IsEnabled(2097));
    ASSERT_TRUE(commands.IsEnabled(1176));
    ASSERT_TRUE(commands.IsEnabled(32906));
    PutRequest(QStringLiteral("요청"), 1);
    // Starts at -1 so that a window that never opened can be told from an empty list.
    int rows = -1;
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<CDlgDemandRequest*>(QApplication::activeModalWidget())) {
            rows = int(Requests(*dlg).size());
            // Execute returns only when the list closes, so the timer has to end it.
            dlg->reject();
        }
    });
    EXPECT_TRUE(commands.Execute(2097));
    EXPECT_EQ(rows, 1);
}

} // namespace
