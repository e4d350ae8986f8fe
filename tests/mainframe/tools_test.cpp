// The main frame's small tools: the active-calls window on the real
// database, the received-order log viewer and the password change, whose
// check of the current password and hashing of the new one happen on the
// server.
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgPassChange.h"
#include "mainframe/CDlgPda.h"
#include "mainframe/CDlgRecvOrderLog.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRecvOrderLog.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

namespace {

// Returns the item texts in row order, so one comparison against a QStringList checks the count,
// the order and the wording of a list together.
QStringList ListTexts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// ---- active calls: the line of one call --------------------------------------

TEST(PdaLine, PathOfTheFurtherTextsAndTheStarOfOtherCompanies)
{
    struct Case {
        int company;
        std::array<QString, 4> texts;
        const char* line;
    };
    // The last argument of CallLine is the own company, 1000. Company 1002 differs from it and
    // gets the star, which stands before the further texts. Empty texts leave no slash behind:
    // {"P", "", "Q", ""} gives "P/Q)", and four empty ones drop the bracket as well.
    const Case cases[] = {
        {1000, {}, "역삼▶서교"},
        {1002, {}, "*역삼▶서교"},
        {1000, {"P", "", "Q", ""}, "P/Q)역삼▶서교"},
        {1000, {"", "", "", "R"}, "R)역삼▶서교"},
        {1000, {"7", "김기사", "배차", "경유"}, "7/김기사/배차/경유)역삼▶서교"},
        {1002, {"", "김기사", "", ""}, "*김기사)역삼▶서교"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDlgPda::CallLine(c.company, QStringLiteral("역삼"), QStringLiteral("서교"), c.texts, 1000),
                  QString::fromUtf8(c.line))
            << c.line;
}

// ---- received-order log viewer -----------------------------------------------

TEST(RecvOrderLogViewer, ListsTheOrdersRecordsOldestFirstOrSaysThereAreNone)
{
    // A record holds the rider before the state, while the printed line has the state first: {1,
    // 42, 1000, 501, 3, ...} becomes "state: 3, coid: 1000, riderid: 501". The leading 0 prints as
    // 신규 and 1 as 수정.
    CRecvOrderLog log;
    log.Add({0, 42, 1000, 0, 2, QStringLiteral("03:05 10:00:00")});
    log.Add({1, 42, 1000, 501, 3, QStringLiteral("03:05 10:01:00")});
    // Order 43 lies between the records of 42, so the first search has to skip it and the later
    // search for 43 has exactly one hit.
    log.Add({1, 43, 1000, 0, 2, QStringLiteral("03:05 10:01:30")});
    log.Add({1, 42, 1000, 501, 6, QStringLiteral("03:05 10:30:00")});
    // The lambda refers to log, so log has to outlive the dialog; being declared first, it is
    // destroyed last.
    CDlgRecvOrderLog dlg([&log] { return &log; });

    dlg.ShowOrderLog(42);
    EXPECT_EQ(dlg.OrderEdit()->text(), "42");
    EXPECT_EQ(dlg.Lines(), (QStringList{
                               "[신규] orderid: 42, state: 2, coid: 1000, riderid: 0, time: 03:05 10:00:00",
                               "[수정] orderid: 42, state: 3, coid: 1000, riderid: 501, time: 03:05 10:01:00",
                               "[수정] orderid: 42, state: 6, coid: 1000, riderid: 501, time: 03:05 10:30:00",
                           }));

    // A log without a record of the order still gives one line that names the id. This differs
    // from having no log at all, where the list stays empty.
    dlg.ShowOrderLog(7);
    EXPECT_EQ(dlg.Lines(), QStringList{"관련 정보 없음 ( orderid: 7 )"});

    // A typed id, with Enter in the edit or the button; no number is id 0.
    dlg.OrderEdit()->setText(QStringLiteral("43"));
    QTest::keyClick(dlg.OrderEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg.Lines().size(), 1);
    EXPECT_TRUE(dlg.Lines().value(0).startsWith(QStringLiteral("[수정] orderid: 43")));
    dlg.OrderEdit()->setText(QStringLiteral("abc"));
    dlg.OnSearch();
    EXPECT_EQ(dlg.Lines(), QStringList{"관련 정보 없음 ( orderid: 0 )"});
    // The search writes the id it really used back into the edit, so "abc" is replaced by "0".
    EXPECT_EQ(dlg.OrderEdit()->text(), "0");
}

TEST(RecvOrderLogViewer, WithoutTheFramesLogShowsNothingAtAll)
{
    // The function may return null. ShowOrderLog then leaves even the edit untouched, although it
    // was given 42.
    CDlgRecvOrderLog dlg([] { return static_cast<const CRecvOrderLog*>(nullptr); });
    dlg.ShowOrderLog(42);
    EXPECT_TRUE(dlg.Lines().isEmpty());
    EXPECT_TRUE(dlg.OrderEdit()->text().isEmpty());
}

// ---- password change dialog --------------------------------------------------

TEST(PassChangeDialog, TakesTheCurrentPasswordAndTheNewOneTwice)
{
    RecordingMessageSink boxes;
    CDlgPassChange dlg;
    // Null and empty differ for current: null leaves the current-password edit as it is, while ""
    // clears it, which the case of the missing current password needs. OnOK serves both steps, and
    // m_bConfirm tells whether the next entry is taken as the repetition.
    auto type = [&](const char* current, const char* entry) {
        if (current)
            dlg.CurrentEdit()->setText(QString::fromUtf8(current));
        dlg.PasswordEdit()->setText(QString::fromUtf8(entry));
        dlg.OnOK();
    };

    // Three characters are refused and the entry stays; so is no current password.
    type("old1234", "abc");
    EXPECT_EQ(boxes.texts(), QStringList{"비밀번호는 4자리이상 입력하세요."});
    EXPECT_FALSE(dlg.m_bConfirm);
    EXPECT_EQ(dlg.PasswordEdit()->text(), "abc");
    boxes.clear();
    // The new password is long enough here, so the empty current password is the only ground for
    // refusal. In the case before, the length was the only one.
    type("", "abcd");
    EXPECT_EQ(boxes.texts(), QStringList{"현재 비밀번호를 입력하세요."});
    EXPECT_FALSE(dlg.m_bConfirm);
    boxes.clear();

    // Four are taken: the prompt asks again with an empty entry.
    type("old1234", "abcd");
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(dlg.m_bConfirm);
    EXPECT_EQ(dlg.Prompt()->text(), "한번더 입력해 주세요.");
    EXPECT_TRUE(dlg.PasswordEdit()->text().isEmpty());

    // A different repetition starts over, the prompt restored.
    type(nullptr, "abce");
    EXPECT_EQ(boxes.texts(), QStringList{"입력하신 비빌번호가 일치하지 않습니다.\n\n다시 입력해주세요."});
    EXPECT_FALSE(dlg.m_bConfirm);
    EXPECT_EQ(dlg.Prompt()->text(), "변경하실 비밀번호를 입력하세요.");
    // A mismatch drops the first entry as well as the repetition, so the next OnOK counts as a
    // first entry again.
    EXPECT_TRUE(dlg.m_strNewPwd.isEmpty());
    EXPECT_TRUE(dlg.m_strNewPwd2.isEmpty());
    // 0 is also the value of QDialog::Rejected, so this shows only that the dialog was not
    // accepted.
    EXPECT_EQ(dlg.result(), 0);
    boxes.clear();

    // Entries are compared exactly.
    type(nullptr, "Abcd");
    // "Abcd" is the first entry and "abcd" its repetition; they differ in case, which gives the
    // one box and a return to the first step. The next "Abcd" is therefore a first entry again,
    // and only the one after it completes the change.
    type(nullptr, "abcd");
    EXPECT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(dlg.result(), 0);
    type(nullptr, "Abcd");
    type(nullptr, "Abcd");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The current password was last typed before both mismatches and is still held: starting over
    // concerns the new password alone.
    EXPECT_EQ(dlg.m_strOldPwd, "old1234");
    EXPECT_EQ(dlg.m_strNewPwd2, "Abcd");
    // Nothing typed stays on the screen; Wipe empties what the dialog holds.
    EXPECT_TRUE(dlg.PasswordEdit()->text().isEmpty());
    EXPECT_TRUE(dlg.CurrentEdit()->text().isEmpty());
    // Whoever needs the accepted passwords has to read them before Wipe, since it empties the
    // current one along with both new entries.
    dlg.Wipe();
    EXPECT_TRUE(dlg.m_strOldPwd.isEmpty());
    EXPECT_TRUE(dlg.m_strNewPwd.isEmpty());
    EXPECT_TRUE(dlg.m_strNewPwd2.isEmpty());
}

// ---- with the database and the frame ------------------------------------------

class ToolsApp : public CPloverApp {
public:
    // Takes the place of running a dialog modally: a test fills the dialog here and returns the
    // result code. With no function set, a dialog counts as cancelled, so an unexpected one does
    // not block the run.
    std::function<int(QDialog&)> modal;
    int RunModal(QDialog& dlg) override { return modal ? modal(dlg) : int(QDialog::Rejected); }
};

// Head office 1000 with its branch 1002 in company group 7, branch 1004
// outside the group, and 1003 of another head office in the group.
const char kOffice[] = R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name) VALUES
  (1000, 1000, 7, 10, '본사'), (1002, 1000, 7, 10, '지사'), (1004, 1000, 0, 10, '외부지사'),
  (1003, 1003, 7, 30, '다른본사');
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (501, 1000, 7, '김기사');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name) VALUES
  (9001, 1000, 'pwtest', corv_password_hash('old1234'), '변경자'),
  (9002, 1000, 'pwother', corv_password_hash('other1234'), '다른사람');
)SQL";

// Fixture for the tests that need the database. The application and the offices are set up once
// for the suite, while the orders, the failed logins, the password of operator 9001 and the
// document are made anew for each test.
class Tools : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // The base suite's application is replaced by a ToolsApp so that RunModal can be steered.
        // The configuration has to be copied before the reset, which destroys the object it is
        // read from.
        auto app = std::make_unique<ToolsApp>();
        app->m_dbConfig = s_app->m_dbConfig;
        s_app.reset();
        app->m_bConnected = app->ConnectDatabase();
        s_app = std::move(app);
        // These rows are inserted once and SetUp does not restore them, except for the password of
        // 9001. A test that alters a company, the rider or operator 9002 would affect the tests
        // after it.
        Sql(QString::fromUtf8(kOffice));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // Tests share the database: an earlier one may have changed the password of 9001 or left
        // failed logins that count towards the lock.
        Sql("DELETE FROM tbOrder; DELETE FROM login_failures;"
            "UPDATE operators SET password_hash = corv_password_hash('old1234') WHERE user_id = 9001");
        // The application object is shared by the suite too, so its identity is set again each
        // time; one test leaves m_nUserID at 9002.
        App().m_nCompanyCode = 1000;
        App().m_company.m_nGroupCode = 7;
        App().m_company.m_nCenterCode = 10;
        App().m_nUserID = 9001;
        // This logs the session in, separately from m_nUserID, which is only a field of the
        // client. The two can disagree, and the last test makes use of that.
        LogInAs(9001);
        app().modal = nullptr;
        doc = std::make_unique<CPloverDoc>(App());
    }
    void TearDown() override
    {
        app().modal = nullptr;
        // Undone while the folder still exists: dir deletes it only when the fixture is destroyed,
        // after TearDown.
        CProfile::SetFileOverride(QString());
    }
    // The cast holds because SetUpTestSuite put a ToolsApp into s_app; it must not be used before
    // that.
    static ToolsApp& app() { return static_cast<ToolsApp&>(App()); }

    // Inserts one order, with rider 0 for none. The receive time is given explicitly, so a test
    // can insert in a different order from the one it expects listed. The texts go between single
    // quotes as they are and must not contain one.
    static void Order(int company, int state, const char* startDong, const char* startPlace, const char* destDong,
                      int rider, const char* received)
    {
        Sql(QStringLiteral("INSERT INTO tbOrder (company_id, state, start_dong, start_place, dest_dong, rider_id, "
                           "dt_receive) VALUES (%1, %2, '%3', '%4', '%5', %6, '%7')")
                .arg(company).arg(state)
                .arg(QString::fromUtf8(startDong), QString::fromUtf8(startPlace), QString::fromUtf8(destDong))
                .arg(rider)
                .arg(QString::fromUtf8(received)));
    }
    // Whether the stored hash takes a password: the operator's id, or 0.
    static int LoginCheck(const char* login, const char* password)
    {
        // crypt hashes the password again with the salt and settings taken from the stored hash,
        // so the results are equal only for the right password. With no match the filtered max is
        // NULL, which COALESCE turns into 0. Being a plain read, it adds nothing to
        // login_failures.
        return Scalar(QStringLiteral("SELECT COALESCE(max(user_id) FILTER (WHERE password_hash = crypt('%2', password_hash)), 0)"
                                     " FROM operators WHERE login_id = '%1'")
                          .arg(QString::fromUtf8(login), QString::fromUtf8(password)))
            .toInt();
    }
    // Runs command 32786 with the password dialog filled as an operator would.
    void ChangeThroughTheFrame(CMainFrame& frame, const char* current, const char* first, const char* second)
    {
        // The capture copies the pointers, not the texts, which is enough as the function runs
        // within Execute below.
        app().modal = [=](QDialog& d) {
            // A cast to a reference throws for any other kind of dialog, so a wrong command fails
            // the test instead of filling the wrong fields.
            auto& dlg = dynamic_cast<CDlgPassChange&>(d);
            dlg.CurrentEdit()->setText(QString::fromUtf8(current));
            dlg.PasswordEdit()->setText(QString::fromUtf8(first));
            // The first OnOK moves the dialog to its repetition step and the second one compares.
            // Should the first entry be refused, the second would be taken as a new first entry.
            dlg.OnOK();
            dlg.PasswordEdit()->setText(QString::fromUtf8(second));
            dlg.OnOK();
            return dlg.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        // True means that the command ran, not that the password changed: the test with a wrong
        // current password passes here as well.
        EXPECT_TRUE(frame.Commands()->Execute(CMainFrame::kCmdChangePassword));
    }

    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    RecordingMessageSink boxes;
};

TEST_F(Tools, PdaListsTheCallsUnderWayOfTheCompanyAndItsGroupInTheOrderReceived)
{
    // The rows are inserted out of time order, so the expected list, 07:00 to 10:00, proves the
    // sorting. States 3, 4 and 5 are listed, as 배차, 진행 and 픽업. Rider 501 appears by his number 7
    // and his name. The second order has no start_dong, so its start_place is shown instead.
    Order(1000, 3, "역삼동", "", "서교동", 501, "2026-03-05 09:00");
    Order(1002, 5, "", "강남역 11번 출구", "합정동", 0, "2026-03-05 08:00");
    Order(1000, 4, "명동", "", "삼성동", 0, "2026-03-05 10:00");
    Order(1003, 4, "신촌동", "", "잠실동", 0, "2026-03-05 07:00");
    // The three orders to be left out have the earliest times but for none of the listed ones, so
    // a leak would show at the top. Company 1004 has 1000 as its parent but group 0, while 1003 is
    // in group 7 under another head office: the group decides, not the parent.
    Order(1000, 6, "완료동", "", "서교동", 501, "2026-03-05 06:00"); // done
    Order(1000, 2, "접수동", "", "서교동", 0, "2026-03-05 06:30");   // not dispatched
    Order(1004, 4, "외부동", "", "서교동", 0, "2026-03-05 06:40");   // outside the group

    CDlgPda pda(App(), doc.get());
    // Called by hand because the window is not run modally here; it fills the list and starts the
    // timer.
    pda.OnInitDialog();
    EXPECT_EQ(ListTexts(pda.List()), (QStringList{"*진행)신촌동▶잠실동", "*픽업)강남역 11번 출구▶합정동",
                                                  "7/김기사/배차)역삼동▶서교동", "진행)명동▶삼성동"}));
    EXPECT_EQ(pda.CountLabel()->text(), "총 : 4 건");
    EXPECT_TRUE(pda.RefreshTimer()->isActive());
    EXPECT_EQ(pda.RefreshTimer()->interval(), 10000);

    // A company whose call centre is cut off in the document is not listed nor counted.
    auto other = std::make_unique<CObjCompany>();
    other->m_nCompanyID = 1003;
    other->m_nCenterCode = 30;
    doc->m_mapAllCompany[1003] = std::move(other);
    // The list holds call-centre codes, not company ids: the order of 1003 is dropped because its
    // company entry in the document has centre 30. The remaining three orders belong to centre 10.
    doc->m_arrCutOffCompany = {30};
    // The timer handler is called directly instead of waiting ten seconds for the tick.
    pda.OnTimer(CDlgPda::TIMER_PDA_REFRESH);
    EXPECT_EQ(pda.List()->count(), 3);
    EXPECT_EQ(pda.CountLabel()->text(), "총 : 3 건");
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(Tools, PdaCommandShowsHidesAndAfterTheCloseBoxShowsAgainRefreshed)
{
    Order(1000, 3, "역삼동", "", "서교동", 501, "2026-03-05 09:00");
    CMainFrame frame(App());
    frame.SetDocument(doc.get());
    QAction* command = frame.Commands()->Find(CMainFrame::kCmdTogglePda);
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());

    ASSERT_TRUE(frame.Commands()->Execute(CMainFrame::kCmdTogglePda));
    ASSERT_NE(frame.m_pDlgPda, nullptr);
    // Kept to check later that hiding and showing reuse this window and do not make a second one.
    CDlgPda* pda = frame.m_pDlgPda;
    EXPECT_TRUE(frame.m_bPdaShown);
    EXPECT_TRUE(pda->isVisible());
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(pda->List()->count(), 1);

    frame.Commands()->Execute(CMainFrame::kCmdTogglePda);
    EXPECT_FALSE(frame.m_bPdaShown);
    EXPECT_FALSE(pda->isVisible());
    EXPECT_FALSE(command->isChecked());
    // Hiding leaves the refresh timer running.
    EXPECT_TRUE(pda->RefreshTimer()->isActive());

    // Added while the window is hidden. The test does not wait for a timer tick, so the count of 2
    // comes from the refresh made on showing.
    Order(1000, 4, "명동", "", "삼성동", 0, "2026-03-05 10:00");
    frame.Commands()->Execute(CMainFrame::kCmdTogglePda);
    EXPECT_EQ(frame.m_pDlgPda, pda);
    EXPECT_TRUE(pda->isVisible());
    EXPECT_EQ(pda->List()->count(), 2);

    // The close box clears the frame's flag: the next command shows it at once.
    pda->reject();
    EXPECT_FALSE(pda->isVisible());
    // With the flag still set, the next command would take the window for shown and only hide it.
    EXPECT_FALSE(frame.m_bPdaShown);
    EXPECT_FALSE(command->isChecked());
    Order(1002, 5, "신촌동", "", "잠실동", 0, "2026-03-05 11:00");
    frame.Commands()->Execute(CMainFrame::kCmdTogglePda);
    EXPECT_TRUE(pda->isVisible());
    EXPECT_TRUE(frame.m_bPdaShown);
    EXPECT_EQ(pda->CountLabel()->text(), "총 : 3 건");
}

TEST_F(Tools, RecvOrderLogOfTheFrameIsThereOnceTheStartupChainRan)
{
    CMainFrame frame(App());
    frame.SetDocument(doc.get());
    // The frame has no log yet: the viewer is created and shown, but stays empty.
    frame.ShowRecvOrderLog(42);
    ASSERT_NE(frame.m_pDlgRecvOrderLog, nullptr);
    CDlgRecvOrderLog* viewer = frame.m_pDlgRecvOrderLog;
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->Lines().isEmpty());

    // Runs the startup step directly instead of waiting for its timer; the frame's log exists from
    // here on.
    frame.OnTimer(CMainFrame::TimerStartup);
    ASSERT_NE(frame.m_pRecvOrderLog, nullptr);
    frame.ShowRecvOrderLog(42);
    EXPECT_EQ(frame.m_pDlgRecvOrderLog, viewer);
    // The viewer opened before the log existed now reports that order 42 has no record, so it
    // looks the log up at each search and does not keep the null it met first.
    EXPECT_EQ(viewer->Lines(), QStringList{"관련 정보 없음 ( orderid: 42 )"});
}

TEST_F(Tools, WrongCurrentPasswordIsRefusedAndTheOldOneStillLogsIn)
{
    CMainFrame frame(App());
    // Both new entries agree, so the dialog accepts them and the refusal can only come from the
    // check on the server.
    ChangeThroughTheFrame(frame, "wrong99", "new5678", "new5678");
    EXPECT_EQ(boxes.texts(), QStringList{"기존비밀번호가 일치하지 않습니다."});
    // The refusal counts as a refused login of the operator's login id.
    EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE login_id = 'pwtest'"), "1");
    EXPECT_EQ(LoginCheck("pwtest", "old1234"), 9001);
    EXPECT_EQ(LoginCheck("pwtest", "new5678"), 0);
}

TEST_F(Tools, AfterAChangeOnlyTheNewPasswordLogsInAndTheNextChangeStartsFromIt)
{
    CMainFrame frame(App());
    ChangeThroughTheFrame(frame, "old1234", "new5678", "new5678");
    EXPECT_EQ(boxes.texts(), QStringList{"변경되었습니다"});
    EXPECT_EQ(LoginCheck("pwtest", "new5678"), 9001);
    EXPECT_EQ(LoginCheck("pwtest", "old1234"), 0);
    // Stored as a hash, never as typed.
    EXPECT_EQ(Scalar("SELECT CASE WHEN password_hash LIKE '$2_$%' AND password_hash NOT LIKE '%new5678%' "
                     "THEN 'hash' ELSE 'clear' END FROM operators WHERE user_id = 9001"),
              "hash");
    // The change is recorded under the operator's own id.
    EXPECT_EQ(Scalar("SELECT changed_by FROM operators WHERE user_id = 9001"), "9001");

    // A second change in the same run, from the new password.
    boxes.clear();
    // This succeeds only if the current password is compared with the hash just stored, not with
    // what was valid when the session logged in.
    ChangeThroughTheFrame(frame, "new5678", "third999", "third999");
    EXPECT_EQ(boxes.texts(), QStringList{"변경되었습니다"});
    EXPECT_EQ(LoginCheck("pwtest", "third999"), 9001);
}

TEST_F(Tools, CancelAtTheSecondStepSendsNothing)
{
    CMainFrame frame(App());
    app().modal = [](QDialog& d) {
        auto& dlg = dynamic_cast<CDlgPassChange&>(d);
        dlg.CurrentEdit()->setText(QStringLiteral("old1234"));
        dlg.PasswordEdit()->setText(QStringLiteral("new5678"));
        // The current password is right and the first entry is long enough, so the cancel that
        // follows is the only thing that prevents the change.
        dlg.OnOK();
        EXPECT_TRUE(dlg.m_bConfirm);
        dlg.reject();
        return dlg.result();
    };
    frame.Commands()->Execute(CMainFrame::kCmdChangePassword);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(LoginCheck("pwtest", "old1234"), 9001);
    EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures"), "0");
}

TEST_F(Tools, ServerRefusalsOfAPasswordChange)
{
    // Blanks around the new password go, as the login drops them.
    EXPECT_EQ(CDlgPassChange::SendChange(App(), QStringLiteral(" old1234 "), QStringLiteral("  new5678  ")), 1);
    EXPECT_EQ(LoginCheck("pwtest", "new5678"), 9001);
    // Puts the old password back, as the cases below start from it.
    Sql("UPDATE operators SET password_hash = corv_password_hash('old1234') WHERE user_id = 9001");

    // A new password the login could not take.
    boxes.clear();
    // SendChange is called without the dialog, so the dialog's length check plays no part. "ab  "
    // has four characters but only two once the blanks are dropped; the 80 characters below are
    // refused at the other end. Each refusal shows one box.
    EXPECT_EQ(CDlgPassChange::SendChange(App(), QStringLiteral("old1234"), QStringLiteral("ab  ")),
              CDlgPassChange::kUnfit);
    EXPECT_EQ(CDlgPassChange::SendChange(App(), QStringLiteral("old1234"), QString(80, QLatin1Char('x'))),
              CDlgPassChange::kUnfit);
    EXPECT_EQ(boxes.boxes.size(), 2);
    EXPECT_TRUE(boxes.texts().value(0).startsWith(QStringLiteral("사용할 수 없는 비밀번호입니다.")));
    EXPECT_EQ(LoginCheck("pwtest", "old1234"), 9001);

    // A login id locked after too many refusals is not checked at all.
    Sql("INSERT INTO login_failures (login_id) SELECT 'pwtest' FROM generate_series(1, 10)");
    boxes.clear();
    // The current password is right, yet the answer is kLocked: the lock is looked at before the
    // password.
    EXPECT_EQ(CDlgPassChange::SendChange(App(), QStringLiteral("old1234"), QStringLiteral("new5678")),
              CDlgPassChange::kLocked);
    EXPECT_EQ(boxes.texts(), QStringList{"로그인 실패가 많아 이 아이디는 잠시 잠겼습니다.\n잠시 후 다시 시도해 주세요."});
    Sql("DELETE FROM login_failures");
    EXPECT_EQ(LoginCheck("pwtest", "old1234"), 9001);

    // Another operator's password cannot be changed from this session, even
    // with that operator's right password.
    boxes.clear();
    // Only the client's field changes; the session on the server still belongs to 9001.
    App().m_nUserID = 9002;
    EXPECT_EQ(CDlgPassChange::SendChange(App(), QStringLiteral("other1234"), QStringLiteral("hacked99")), 0);
    // Checks that this text is among the boxes, without ruling out others.
    EXPECT_TRUE(boxes.texts().contains(QStringLiteral("비밀번호를 변경하지 못했습니다.\n\n잠시 후 다시 시도하세요.")));
    EXPECT_EQ(LoginCheck("pwother", "other1234"), 9002);
    EXPECT_EQ(LoginCheck("pwother", "hacked99"), 0);
}

} // namespace
