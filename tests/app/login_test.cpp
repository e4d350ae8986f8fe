// Login from an approved PC, PC approval by number, the password reset
// dialog and the operator pane's reset, against the server's functions.
#include "controls/CJmEdit.h"
#include "core/CDlgAuth.h"
#include "core/CDlgInitPwd.h"
#include "app/CDlgLogIn.h"
#include "app/CPloverMainApp.h"
#include "mainframe/CPaneUser.h"
#include "platform/CProfile.h"
#include "platform/ProcessLauncher.h"
#include "support/RecordingMessageSink.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Drives the login, PC approval and password reset dialogs directly against a real test database
// and checks messages, application state and stored rows together. The Login fixture puts a
// LoginApp in the suite's shared application slot, seeds companies and operators once, and resets
// identity, rights and counted refusals before each test. Dialogs are mostly filled and their
// handlers called without a modal loop; those opened by the program itself arrive in LoginApp's
// modal callback. RecordingMessageSink takes the message boxes and can supply the answers. Further
// fixtures cover a lost connection, the dialogs alone, and a server whose login function gives no
// row or fails.
const QString kSetting = QStringLiteral("SETTING");
// Used alike for a wrong password, an unknown id and a retired operator, so the text does not tell
// which of them it was.
const QString kNotMatching = QStringLiteral("아이디와 비밀번호가 일치하지 않습니다");
const QString kWrongRegion = QStringLiteral("지역 설정을 바르게 해주세요.");
// Compared as a whole, so the line breaks and the space at the end are part of the expected text.
const QString kNotApproved =
    QStringLiteral("이 컴퓨터에 인증되지 않은 [사용자] 입니다.\n\n관리자에게 인증 요청하시겠습니까? ");

// An application whose modal dialogs are answered by the test.
class LoginApp : public CPloverMainApp {
public:
    // Called with the dialog the program wants to run, not yet initialised, so a callback has to
    // call OnInitDialog itself before using the fields. What it returns becomes the modal result.
    std::function<int(QDialog&)> modal;
    // Counted even when no callback is set, so a test can prove that no dialog was asked for at
    // all.
    int modalRuns = 0;
    int RunModal(QDialog& dlg) override
    {
        ++modalRuns;
        return modal ? modal(dlg) : int(QDialog::Rejected);
    }
};

// The database and the application are shared by the whole suite, so rows a test adds stay for the
// later ones. That is why the tests use installation ids of their own, such as pc-guess or
// pc-twice, and why SetUp clears what would carry over.
class Login : public DbTest {
public:
    static void SetUpTestSuite()
    {
        // The base class creates the database and a plain application. That one is swapped here
        // for a LoginApp with the same database settings, and without it the suite has nothing to
        // set up.
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        auto app = std::make_unique<LoginApp>();
        app->m_dbConfig = s_app->m_dbConfig;
        // The old application is released before the new one connects, so the suite never holds
        // both connections.
        s_app.reset();
        app->m_bConnected = app->ConnectDatabase();
        s_app = std::move(app);
        // 700 is a head office with branch 701, 800 works in region 2, and 900 has no
        // administrator phone. The operators differ by one trait each: kim has every right, lee is
        // level 1, special has the special login, gone is retired. All of 70 to 77 are approved on
        // pc-known under the name OLDNAME, so a test needs another installation id to meet an
        // unapproved PC.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, name, region, admin_phone) VALUES
  (700, 700, '본사', 0, '010-7000-0000'), (701, 700, '지사', 0, ''),
  (800, 800, '경기사', 2, '010-8000-0000'), (900, 900, '무번호', 0, '');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, level, special_login, all_companies,
    right_rider_admin, right_customer_admin, right_settlement, right_order_history, right_send_sms,
    right_show_count, right_show_amount, right_rider_info, right_excel, right_rider_charge,
    right_rider_count, right_edit_past_order, retired)
VALUES
  (70, 700, 'kim',     crypt('pass1234', gen_salt('bf')), '김본사', 0, false, true,
   true, true, true, true, true, true, true, true, true, true, true, true, false),
  (71, 701, 'lee',     crypt('pass1234', gen_salt('bf')), '이지사', 1, false, false,
   true, true, true, true, false, false, false, false, false, false, false, false, false),
  (72, 800, 'park',    crypt('pass1234', gen_salt('bf')), '박경기', 0, false, false,
   true, false, false, false, false, false, false, false, false, false, false, false, false),
  (73, 700, 'special', crypt('pass1234', gen_salt('bf')), '특수', 0, true, false,
   false, false, false, false, false, false, false, false, false, false, false, false, false),
  (74, 900, 'lone',    crypt('pass1234', gen_salt('bf')), '혼자', 0, false, false,
   false, false, false, false, false, false, false, false, false, false, false, false, false),
  (75, 701, 'newpc',   crypt('pass1234', gen_salt('bf')), '새피시', 0, false, false,
   false, false, false, false, true, false, false, false, false, false, false, false, false),
  (76, 701, 'gone',    crypt('pass1234', gen_salt('bf')), '퇴사', 0, false, false,
   true, true, true, true, true, true, true, true, true, true, true, true, true),
  (77, 800, 'outsider', crypt('pass1234', gen_salt('bf')), '남', 0, false, false,
   true, true, true, true, true, true, true, true, true, true, true, true, false);
INSERT INTO pc_approvals (user_id, install_id, computer_name, how)
  SELECT user_id, 'pc-known', 'OLDNAME', 2 FROM operators WHERE user_id BETWEEN 70 AND 77;
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // A profile in the test's own directory keeps remembered ids and operator values away from
        // other tests and from the user's settings.
        CProfile::SetFileOverride(m_dir.filePath(QStringLiteral("profile.ini")));
        LoginApp& app = TheApp();
        // The application outlives each test, so callback, PC identity, region, operator and
        // rights are all put back. Otherwise the last test's operator would still be logged in.
        app.modal = nullptr;
        app.modalRuns = 0;
        app.m_strInstallID = QStringLiteral("pc-known");
        app.m_strComputerName = QStringLiteral("DESK-1");
        app.m_nServer = 1;
        app.m_nCompanyCode = 0;
        app.m_nUserID = 0;
        app.m_strLoginName.clear();
        app.m_strUserName.clear();
        app.m_nUserLevel = 0;
        app.m_bSpecialLogin = false;
        app.ClearRights();
        // Refusals are counted per login id on the server, and ten lock it. Left in place, the
        // wrong passwords of one test could lock kim in the next.
        Sql(QStringLiteral("DELETE FROM login_failures"));
        // The PC is one of head office 700's: it connects with that office's login.
        if (app.m_dbConfig.user != QStringLiteral("corvantis_700"))
            UseOfficeLogin(700);
    }
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    // The cast holds because SetUpTestSuite put a LoginApp into the shared slot. A suite that does
    // not do so must not use it.
    static LoginApp& TheApp() { return static_cast<LoginApp&>(App()); }

    // A login dialog as the start-up opens it, with the refusal pauses recorded.
    std::unique_ptr<CDlgLogIn> MakeDialog()
    {
        // The pause hook only notes its length, so refusals cost no waiting time. OnInitDialog is
        // called by hand because the dialog is never executed. The lambdas write to the fixture,
        // so the counts run on over several dialogs of one test.
        auto dlg = std::make_unique<CDlgLogIn>(App());
        dlg->m_pause = [this](int ms) { pauses.push_back(ms); };
        QObject::connect(dlg.get(), &QDialog::finished, [this](int r) { finished.push_back(r); });
        dlg->OnInitDialog();
        return dlg;
    }
    // Only fills the two fields. The caller then calls OnLogin, which lets one dialog make several
    // attempts.
    static void Enter(CDlgLogIn& dlg, const QString& id, const QString& password)
    {
        dlg.IdEdit()->SetText(id);
        dlg.PasswordEdit()->setText(password);
    }
    // The approval number of the newest message to the administrators.
    QString SentNumber()
    {
        // The highest sms_id is the newest message, so this has to be read straight after the
        // request it belongs to.
        const QString msg = Scalar(QStringLiteral("SELECT message FROM auth_sms_outbox ORDER BY sms_id DESC LIMIT 1"));
        // The six digits must stand at the end of the message. Without them the result is empty
        // and becomes 0 as a number.
        return QRegularExpression(QStringLiteral("(\\d{6})$")).match(msg).captured(1);
    }
    // True if one or more of the flags set by GrantEveryRight is on. The two lists must stay
    // equal: a flag missing here could survive a refused login unnoticed.
    bool AnyRight() const
    {
        const CPloverApp& a = App();
        return a.m_bRightRiderAdmin || a.m_bRightCustomerAdmin || a.m_bRightSettlement || a.m_bRightFlag5
            || a.m_bRightSendSms || a.m_bRightShowCount || a.m_bRightShowAmount || a.m_bRightFlag11
            || a.m_bRightExcel || a.m_bPcApproved || a.m_bRightRiderCharge || a.m_bRightRiderCount
            || a.m_bRightEditPastOrder || a.m_bAllCompanies;
    }
    // Called before a login that should be refused. If AnyRight is false afterwards, the login
    // itself cleared the flags, which a start with all flags off could not show.
    void GrantEveryRight()
    {
        CPloverApp& a = App();
        a.m_bRightRiderAdmin = a.m_bRightCustomerAdmin = a.m_bRightSettlement = a.m_bRightFlag5 = true;
        a.m_bRightSendSms = a.m_bRightShowCount = a.m_bRightShowAmount = a.m_bRightFlag11 = true;
        a.m_bRightExcel = a.m_bPcApproved = a.m_bRightRiderCharge = a.m_bRightRiderCount = true;
        a.m_bRightEditPastOrder = a.m_bAllCompanies = true;
    }

    QTemporaryDir m_dir;
    // Lengths in milliseconds of the pauses asked for, one entry for each counted refusal.
    std::vector<int> pauses;
    // Results with which dialogs ended. Empty means that the window is still open.
    std::vector<int> finished;
};

TEST_F(Login, BlankFieldsAndTheCueSendNothing)
{
    struct Case {
        QString id;
        QString password;
        QString box;
    };
    // Blanks count as empty in both fields, and the cue text UserID counts as no id at all. Each
    // row has exactly one fault, so exactly one message is expected.
    const Case cases[] = {
        {QString(), QStringLiteral("pass1234"), QStringLiteral("아이디를 입력해 주세요")},
        {QStringLiteral("   "), QStringLiteral("pass1234"), QStringLiteral("아이디를 입력해 주세요")},
        {QStringLiteral("UserID"), QStringLiteral("pass1234"), QStringLiteral("아이디를 입력해 주세요")},
        {QStringLiteral("kim"), QString(), QStringLiteral("비밀번호를 입력해 주세요")},
        {QStringLiteral("kim"), QStringLiteral("    "), QStringLiteral("비밀번호를 입력해 주세요")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.id + QLatin1Char('/') + c.password));
        // A new sink and a new dialog for each row keep the box count at 1 and the failure count
        // at 0, whatever the row before did.
        RecordingMessageSink sink;
        auto dlg = MakeDialog();
        Enter(*dlg, c.id, c.password);
        dlg->OnLogin();
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, c.box);
        EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
        EXPECT_EQ(dlg->m_nFailCount, 0);
        EXPECT_TRUE(finished.empty());
    }
    // No refusal on the server and no pause: the dialog stopped these attempts itself.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM login_failures")), QStringLiteral("0"));
    EXPECT_TRUE(pauses.empty());
}

// Wrong password, unknown operator, retired operator and wrong region are
// counted; the fourth ends the dialog; none of them leaves a right behind.
TEST_F(Login, RefusalsAreCountedAndTheFourthEndsTheDialog)
{
    struct Case {
        QString id;
        QString password;
        QString box;
    };
    const Case cases[] = {
        {QStringLiteral("kim"), QStringLiteral("wrong"), kNotMatching},
        {QStringLiteral("nobody"), QStringLiteral("pass1234"), kNotMatching},
        {QStringLiteral("gone"), QStringLiteral("pass1234"), kNotMatching},
        {QStringLiteral("park"), QStringLiteral("pass1234"), kWrongRegion}, // its company works in region 2
    };
    // One dialog and one sink serve all four attempts, because the failure count belongs to the
    // dialog and has to grow from 1 to 4.
    RecordingMessageSink sink;
    auto dlg = MakeDialog();
    // Marker values no seeded operator has. They must still be there after each refusal, as a
    // refused login may not touch the identity.
    App().m_nCompanyCode = 5;
    App().m_nUserID = 6;
    App().m_strLoginName = QStringLiteral("before");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.id));
        if (c.id == QLatin1String("park"))
            UseOfficeLogin(800); // a PC of park's head office
        // Granted anew in each round, since the refusal before has just cleared the rights.
        GrantEveryRight();
        Enter(*dlg, c.id, c.password);
        dlg->OnLogin();
        ++n;
        // The fourth refusal also says that the program ends.
        ASSERT_EQ(sink.boxes.size(), n < 4 ? n : n + 1);
        // After n attempts the newest refusal is at n - 1. In the fourth round that is boxes[3],
        // and the closing message follows it as boxes[4], the last one.
        const auto& refusal = sink.boxes[n - 1];
        EXPECT_EQ(refusal.text, c.box);
        EXPECT_EQ(refusal.type & MB_ICONMASK, unsigned(MB_ICONWARNING));
        if (n == 4) {
            EXPECT_EQ(sink.boxes.back().text, QStringLiteral("로그인에 4번 실패하여 프로그램을 종료합니다."));
            EXPECT_EQ(sink.boxes.back().type & MB_ICONMASK, unsigned(MB_ICONSTOP));
        }
        EXPECT_EQ(dlg->m_nFailCount, n);
        EXPECT_EQ(pauses.size(), size_t(n));
        EXPECT_EQ(pauses.back(), CDlgLogIn::kRefusalPauseMs);
        EXPECT_FALSE(AnyRight());
        EXPECT_EQ(App().m_nCompanyCode, 5);
        EXPECT_EQ(App().m_nUserID, 6);
        EXPECT_EQ(App().m_strLoginName, QStringLiteral("before"));
        if (n < 4) {
            EXPECT_TRUE(finished.empty());
        }
    }
    // The dialog ended once, at the fourth refusal, as the loop found nothing here during the
    // first three.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], int(QDialog::Rejected));
    // The server counted the refusals of the wrong passwords and unknown ids.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM login_failures WHERE login_id IN ('kim','nobody','gone')")),
              QStringLiteral("3"));
    // The right region lets the same operator in.
    App().m_nServer = 2;
    // A new dialog starts with no failures. The office login is still that of 800, so the region
    // is the only thing changed since park was refused.
    auto again = MakeDialog();
    Enter(*again, QStringLiteral("park"), QStringLiteral("pass1234"));
    again->OnLogin();
    EXPECT_EQ(App().m_nCompanyCode, 800);
}

TEST_F(Login, AcceptedLoginTakesIdentityRightsAndOperatorValues)
{
    // Operator values are kept under a section per setting with the login name as key, so they can
    // only be read once it is known who logged in.
    CProfile::WriteProfileInt(QStringLiteral("BasicCoID"), QStringLiteral("kim"), 701);
    CProfile::WriteProfileInt(QStringLiteral("DefaultBaechaGroup"), QStringLiteral("kim"), 3);
    CProfile::WriteProfileInt(QStringLiteral("SetSMSBaecha"), QStringLiteral("kim"), 1);
    RecordingMessageSink sink;
    auto dlg = MakeDialog();
    // Both fields are typed with blanks around them. The login must work and keep the trimmed id.
    Enter(*dlg, QStringLiteral("  kim "), QStringLiteral(" pass1234 "));
    dlg->OnLogin();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    // Comparing the whole list also proves that the dialog finished only once.
    ASSERT_EQ(finished, std::vector<int>{int(QDialog::Accepted)});
    const CPloverApp& a = App();
    EXPECT_EQ(dlg->m_strID, QStringLiteral("kim"));
    EXPECT_EQ(a.m_nCompanyCode, 700);
    EXPECT_EQ(a.m_nUserID, 70);
    EXPECT_EQ(a.m_strLoginName, QStringLiteral("kim"));
    EXPECT_EQ(a.m_strUserName, QStringLiteral("김본사"));
    EXPECT_EQ(a.m_nUserLevel, 0);
    EXPECT_TRUE(a.m_bPcApproved);
    EXPECT_TRUE(a.m_bAllCompanies);
    EXPECT_TRUE(a.m_bRightRiderAdmin && a.m_bRightCustomerAdmin && a.m_bRightSettlement && a.m_bRightFlag5);
    EXPECT_TRUE(a.m_bRightSendSms && a.m_bRightShowCount && a.m_bRightShowAmount && a.m_bRightFlag11);
    EXPECT_TRUE(a.m_bRightExcel && a.m_bRightRiderCharge && a.m_bRightRiderCount && a.m_bRightEditPastOrder);
    // kim's row grants every right in the seed, yet these two flags stay off, so they are not
    // taken from the granted columns.
    EXPECT_FALSE(a.m_bRightFlag6 || a.m_bRightFlag7);
    EXPECT_EQ(a.m_nBasicCoID, 701);
    EXPECT_EQ(a.m_nDefaultBaechaGroup, 3);
    EXPECT_EQ(a.m_nSetSMSBaecha, 1);
    EXPECT_TRUE(pauses.empty());
    // The PC row records where the operator came from.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT computer_name FROM pc_approvals WHERE user_id = 70")),
              QStringLiteral("DESK-1"));
}

TEST_F(Login, LevelSpecialLoginAndMissingOperatorValues)
{
    // The same setting is stored under both spellings. Reading 700 and not 999 later shows that
    // the key is the login name with the $ in front.
    CProfile::WriteProfileInt(QStringLiteral("BasicCoID"), QStringLiteral("$special"), 700);
    CProfile::WriteProfileInt(QStringLiteral("BasicCoID"), QStringLiteral("special"), 999);
    CProfile::WriteProfileInt(QStringLiteral("SetSMSBaecha"), QStringLiteral("$special"), 1);
    RecordingMessageSink sink;

    auto lee = MakeDialog();
    Enter(*lee, QStringLiteral("lee"), QStringLiteral("pass1234"));
    lee->OnLogin();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(App().m_nUserLevel, 1);
    // Level 1: the rights of columns 2, 3, 5 and 6 go although granted.
    EXPECT_FALSE(App().m_bRightRiderAdmin);
    EXPECT_FALSE(App().m_bRightCustomerAdmin);
    EXPECT_FALSE(App().m_bRightFlag5);
    // lee was granted this right too and keeps it, so level 1 takes away certain rights and not
    // all of them.
    EXPECT_TRUE(App().m_bRightSettlement);
    // Nothing is stored for lee, so the defaults apply: -1 for no basic company and 0 for the
    // other two.
    EXPECT_EQ(App().m_nBasicCoID, -1);
    EXPECT_EQ(App().m_nDefaultBaechaGroup, 0);
    EXPECT_EQ(App().m_nSetSMSBaecha, 0);

    auto special = MakeDialog();
    Enter(*special, QStringLiteral("special"), QStringLiteral("pass1234"));
    special->OnLogin();
    // The second entry comes from the second dialog, since both report to the same list.
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_TRUE(App().m_bSpecialLogin);
    EXPECT_EQ(App().m_strLoginName, QStringLiteral("$special"));
    EXPECT_EQ(App().m_nBasicCoID, 700);
    EXPECT_EQ(App().m_nSetSMSBaecha, 1);
    EXPECT_EQ(App().m_nUserLevel, 0);
    EXPECT_FALSE(App().m_bRightSettlement); // nothing from the previous operator
}

// An unknown PC: asked, approval by the number sent to the administrator,
// and the login repeated at once.
TEST_F(Login, UnapprovedPcIsApprovedByNumberAndLogsIn)
{
    // Typed in capitals on purpose. The approval is looked up as pc-new-1 at the end, so the id is
    // stored in lower case.
    App().m_strInstallID = QStringLiteral("PC-NEW-1");
    std::vector<int> heights;
    QString label;
    // Plays the whole approval while the login's own OnLogin is waiting for the dialog's result.
    // Returning that result lets the login try again without a second click.
    TheApp().modal = [&](QDialog& d) {
        auto* auth = dynamic_cast<CDlgAuth*>(&d);
        if (!auth)
            return int(QDialog::Rejected);
        EXPECT_EQ(auth->m_strID, QStringLiteral("newpc"));
        auth->OnInitDialog();
        heights.push_back(auth->height());
        auth->NameEdit()->setText(QStringLiteral(" 새피시 "));
        auth->PhoneEdit()->setText(QStringLiteral("010-1234-5678"));
        auth->OnRequestSms();
        heights.push_back(auth->height());
        EXPECT_TRUE(auth->ConfirmButton()->isEnabled());
        EXPECT_TRUE(auth->CountdownTimer()->isActive());
        // One tick by hand instead of waiting for the timer. The label shows the count before it
        // is lowered: the first tick shows 180 seconds as 3 : 0.
        auth->OnTimer();
        label = auth->RemainLabel()->text();
        // Takes the number from the stored message, as the administrator would read it out. It has
        // to come after the request, which creates it.
        auth->NumberEdit()->setText(SentNumber());
        auth->OnConfirm();
        EXPECT_FALSE(auth->CountdownTimer()->isActive());
        return auth->result();
    };
    RecordingMessageSink sink;
    auto dlg = MakeDialog();
    Enter(*dlg, QStringLiteral("newpc"), QStringLiteral("pass1234"));
    dlg->OnLogin();

    // The order matters: the question first, then the request, then the approval. No message of a
    // refused login may stand between them.
    EXPECT_EQ(sink.texts(), (QStringList{kNotApproved, QStringLiteral("관리자에게 문자인증 요청을 하였습니다."),
                                         QStringLiteral("인증되었습니다.")}));
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_YESNO | MB_ICONWARNING));
    ASSERT_EQ(heights.size(), 2u);
    // The window opens in its small form and grows by exactly kCollapse once a number has been
    // asked for and can be typed in.
    EXPECT_LE(heights[0], CDlgAuth::kCompactHeight);
    EXPECT_EQ(heights[1], heights[0] + CDlgAuth::kCollapse);
    EXPECT_EQ(label, QStringLiteral("남은 시간  3 :  0"));
    // One entry only: the dialog stayed open during the approval and closed with the repeated
    // login.
    ASSERT_EQ(finished, std::vector<int>{int(QDialog::Accepted)});
    EXPECT_EQ(App().m_nUserID, 75);
    EXPECT_EQ(App().m_nCompanyCode, 701);
    EXPECT_TRUE(App().m_bPcApproved);
    EXPECT_TRUE(App().m_bRightSendSms);
    // Meeting an unapproved PC is not a refusal, so it does not use up one of the four attempts.
    EXPECT_EQ(dlg->m_nFailCount, 0);
    // The request went to the head office's number with the phone stripped.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT phone || '/' || name FROM pc_approval_requests WHERE user_id = 75")),
              QStringLiteral("01012345678/새피시"));
    // newpc belongs to branch 701, which has no phone of its own, so the number comes from its
    // head office 700.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT phone FROM auth_sms_outbox ORDER BY sms_id DESC LIMIT 1")),
              QStringLiteral("010-7000-0000"));
    // The seeded approvals carry 2 here, so 1 marks the row as made by the number.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT how FROM pc_approvals WHERE user_id = 75 AND install_id = 'pc-new-1'")),
              QStringLiteral("1"));
}

TEST_F(Login, UnapprovedPcGetsNoIdentityAndNoAnswerKeepsTheDialogOpen)
{
    App().m_strInstallID = QStringLiteral("pc-other");
    App().m_nCompanyCode = 1;
    GrantEveryRight();
    RecordingMessageSink sink;
    // Answers the question about asking the administrator with no. Without the request, no
    // approval dialog may be opened.
    sink.answers = {IDNO};
    auto dlg = MakeDialog();
    Enter(*dlg, QStringLiteral("kim"), QStringLiteral("pass1234"));
    dlg->OnLogin();
    EXPECT_EQ(sink.texts(), QStringList{kNotApproved});
    EXPECT_EQ(TheApp().modalRuns, 0);
    EXPECT_TRUE(finished.empty());
    // The rights are cleared although the password was right, while the company code keeps its old
    // value 1: an unapproved PC gets nothing of the operator.
    EXPECT_FALSE(AnyRight());
    EXPECT_EQ(App().m_nCompanyCode, 1);
    EXPECT_EQ(dlg->m_nFailCount, 0);
    EXPECT_TRUE(pauses.empty());
}

TEST_F(Login, RefusedApprovalNumberEndsTheRun)
{
    App().m_strInstallID = QStringLiteral("pc-guess");
    TheApp().modal = [&](QDialog& d) {
        auto* auth = dynamic_cast<CDlgAuth*>(&d);
        if (!auth)
            return int(QDialog::Rejected);
        auth->OnInitDialog();
        auth->NameEdit()->setText(QStringLiteral("김"));
        auth->PhoneEdit()->setText(QStringLiteral("01011112222"));
        auth->OnRequestSms();
        const int right = SentNumber().toInt();
        // A number sure to be wrong but still six digits long: 123456 becomes 123457, and 999999,
        // which would grow to seven digits, becomes 100000.
        auth->NumberEdit()->setText(QString::number(right == 999999 ? 100000 : right + 1));
        auth->OnConfirm();
        return auth->result();
    };
    RecordingMessageSink sink;
    auto dlg = MakeDialog();
    Enter(*dlg, QStringLiteral("kim"), QStringLiteral("pass1234"));
    dlg->OnLogin();
    EXPECT_EQ(sink.texts().last(), QStringLiteral("인증 실패했습니다."));
    // One refused number closes the login window as well, so guessing cannot go on from the same
    // run.
    ASSERT_EQ(finished, std::vector<int>{int(QDialog::Rejected)});
    EXPECT_FALSE(AnyRight());
    EXPECT_EQ(App().m_nUserID, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pc_approvals WHERE install_id = 'pc-guess'")),
              QStringLiteral("0"));
    // The server counts the wrong try on the request itself. This count is what later makes it
    // refuse even the right number.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT attempts FROM pc_approval_requests WHERE install_id = 'pc-guess'")),
              QStringLiteral("1"));
}

// The server keeps a number only for its time and a few tries.
TEST_F(Login, ApprovalNumberExpiresAndRunsOutOfTries)
{
    struct Case {
        const char* install;
        int wrongTries;
        bool expire;
        int answer;
    };
    // The limit lies between the second and third row: after four wrong tries the right number
    // still works, after five it does not. The last row is refused for its age alone.
    const Case cases[] = {
        {"pc-fresh", 0, false, 1},
        {"pc-fourwrong", 4, false, 1},
        {"pc-fivewrong", 5, false, 0},
        {"pc-expired", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.install);
        const QString install = QString::fromLatin1(c.install);
        // The server function is called directly, as the dialog would give up after the first
        // wrong number. The result 2 means that a number was sent.
        ASSERT_EQ(App().ExecReturn(CDbCall("ca_AuthReq ('%s','%s','%s','%s','%s','%s',%d)", "kim", "pass1234",
                                           install, "DESK", "김", "01000000000", 1)),
                  2);
        const int right = SentNumber().toInt();
        // Each wrong try has to answer 0. The wrong number is formed so that it keeps six digits.
        for (int i = 0; i < c.wrongTries; ++i)
            EXPECT_EQ(App().ExecReturn(CDbCall("ca_AuthInput ('%s','%s','%s','%s',%d)", "kim", "pass1234", install,
                                               "DESK", right == 999999 ? 100000 : right + 1)),
                      0);
        // Moves the end of the request one second into the past instead of waiting for it.
        if (c.expire)
            Sql(QStringLiteral("UPDATE pc_approval_requests SET expires = localtimestamp - interval '1 second' "
                               "WHERE install_id = '%1'").arg(install));
        EXPECT_EQ(App().ExecReturn(CDbCall("ca_AuthInput ('%s','%s','%s','%s',%d)", "kim", "pass1234", install,
                                           "DESK", right)),
                  c.answer);
        // The expected answer is also the expected number of approvals: 1 for an accepted number,
        // 0 for a refused one.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pc_approvals WHERE install_id = '%1'").arg(install)),
                  QString::number(c.answer));
    }
    // A right number with a wrong password approves nothing.
    ASSERT_EQ(App().ExecReturn(CDbCall("ca_AuthReq ('%s','%s','%s','%s','%s','%s',%d)", "kim", "pass1234",
                                       "pc-pw", "DESK", "김", "01000000000", 1)),
              2);
    // The password is checked again with the number, so knowing the number alone is not enough.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_AuthInput ('%s','%s','%s','%s',%d)", "kim", "nope", "pc-pw", "DESK",
                                       SentNumber().toInt())),
              0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pc_approvals WHERE install_id = 'pc-pw'")),
              QStringLiteral("0"));
}

TEST_F(Login, GeneralRequestNoAdministratorAndWrongPassword)
{
    App().m_strInstallID = QStringLiteral("pc-general");
    RecordingMessageSink sink;
    {
        // Each block builds its own dialog and sets id and password by hand, as the login window
        // would before opening it.
        CDlgAuth auth(App());
        auth.m_strID = QStringLiteral("kim");
        auth.m_strPassword = QStringLiteral("pass1234");
        auth.OnInitDialog();
        // Asked without a name first. The dialog stays usable after the message, and the same
        // object then sends the completed request.
        auth.OnRequestGeneral();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이름을 입력해 주세요")});
        auth.NameEdit()->setText(QStringLiteral("김본사"));
        auth.PhoneEdit()->setText(QStringLiteral("0212345678"));
        auth.OnRequestGeneral();
        EXPECT_EQ(sink.texts().last(), QStringLiteral("일반인증 요청하였습니다."));
        EXPECT_EQ(auth.result(), int(QDialog::Rejected));
        // The general request ends the dialog with Rejected, as no approval exists yet, but
        // without asking the program to quit. In the failures below the quit flag is set.
        EXPECT_FALSE(auth.m_bQuitRequested);
        // Kind 0 marks a general request, one that waits for the administrator instead of for a
        // typed number.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT kind || '/' || name FROM pc_approval_requests "
                                        "WHERE install_id = 'pc-general'")),
                  QStringLiteral("0/김본사"));
    }
    sink.clear();
    UseOfficeLogin(900); // a PC of lone's head office
    {
        CDlgAuth auth(App());
        auth.m_strID = QStringLiteral("lone");
        auth.m_strPassword = QStringLiteral("pass1234");
        auth.OnInitDialog();
        auth.NameEdit()->setText(QStringLiteral("혼자"));
        // The phone is asked for only after the name is there, so with the name filled in this is
        // the one message.
        auth.OnRequestSms();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("전화번호를 입력해 주세요")});
        auth.PhoneEdit()->setText(QStringLiteral("01055556666"));
        auth.OnRequestSms();
        // Company 900 has no administrator phone, so the number cannot be sent to anyone and the
        // dialog gives up.
        EXPECT_EQ(sink.texts().last(), QStringLiteral("등록된 관리자 전화번호가 없습니다."));
        EXPECT_TRUE(auth.m_bQuitRequested);
    }
    sink.clear();
    UseOfficeLogin(700);
    {
        CDlgAuth auth(App());
        auth.m_strID = QStringLiteral("kim");
        // The login window passes on a password it has already tried. A wrong one is set here to
        // show that the request is checked by the server on its own.
        auth.m_strPassword = QStringLiteral("guess");
        auth.OnInitDialog();
        auth.NameEdit()->setText(QStringLiteral("김"));
        auth.PhoneEdit()->setText(QStringLiteral("01055556666"));
        auth.OnRequestSms();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("아이디나 비밀번호를 확인하세요.")});
        EXPECT_TRUE(auth.m_bQuitRequested);
        EXPECT_EQ(auth.result(), int(QDialog::Rejected));
    }
}

TEST_F(Login, SecondNumberRequestRestartsTheCountdownWithoutGrowing)
{
    App().m_strInstallID = QStringLiteral("pc-twice");
    RecordingMessageSink sink;
    CDlgAuth auth(App());
    auth.m_strID = QStringLiteral("kim");
    auth.m_strPassword = QStringLiteral("pass1234");
    auth.OnInitDialog();
    auth.NameEdit()->setText(QStringLiteral("김"));
    auth.PhoneEdit()->setText(QStringLiteral("01011112222"));
    auth.OnRequestSms();
    // The height after the first request is the reference: a second request must not enlarge the
    // window again.
    const int grown = auth.height();
    // Five ticks show 180, 179, 178, 177 and 176 seconds, and 176 is the 2 : 56 expected below.
    for (int i = 0; i < 5; ++i)
        auth.OnTimer();
    EXPECT_EQ(auth.RemainLabel()->text(), QStringLiteral("남은 시간  2 : 56"));
    auth.OnRequestSms();
    EXPECT_EQ(auth.height(), grown);
    // The second request sets the full time again, whatever was left of the first.
    EXPECT_EQ(auth.m_nRemainSec, CDlgAuth::kNumberSeconds);
    // Only the newest number is good.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(state::text, ',' ORDER BY request_id) "
                                    "FROM pc_approval_requests WHERE install_id = 'pc-twice'")),
              QStringLiteral("3,0"));
    // Running out of time ends the dialog with Cancel.
    auth.m_nRemainSec = 0;
    // With 0 seconds left the tick still updates the label, then stops the timer and ends the
    // dialog. The program is not asked to quit, unlike after a failed request.
    auth.OnTimer();
    EXPECT_EQ(auth.RemainLabel()->text(), QStringLiteral("남은 시간  0 :  0"));
    EXPECT_FALSE(auth.CountdownTimer()->isActive());
    EXPECT_EQ(auth.result(), int(QDialog::Rejected));
    EXPECT_FALSE(auth.m_bQuitRequested);
}

TEST_F(Login, ServerLocksALoginIdAfterTenRefusals)
{
    // Calls the server's login without the dialog, whose own limit of four attempts would stop the
    // test before the tenth refusal. The call itself must succeed with 1; the verdict is in the
    // row: 0 for a refusal, the company code for a success, or the code for a locked id.
    const auto loginAs = [&](const char* id, const char* password) {
        CPloverApp::tagLoginRow row;
        QStringList diagnostics;
        EXPECT_EQ(App().LoginAuth(QString::fromLatin1(id), QString::fromLatin1(password), row, &diagnostics), 1);
        return row.nResult;
    };
    const auto login = [&](const char* password) { return loginAs("kim", password); };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(login("wrong"), 0);
    EXPECT_EQ(login("pass1234"), CDlgLogIn::kLoginLocked); // locked: said so, even to the right password
    // An id nobody has is locked the same way: the answer tells nothing about who exists.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(loginAs("nobody", "wrong"), 0);
    EXPECT_EQ(loginAs("nobody", "wrong"), CDlgLogIn::kLoginLocked);

    // The window tells the operator to wait instead of "wrong password".
    auto dlg = MakeDialog();
    RecordingMessageSink sink;
    Enter(*dlg, QStringLiteral("kim"), QStringLiteral("pass1234"));
    dlg->OnLogin();
    // One message only, and not the one for a wrong password, so that the operator waits instead
    // of trying other passwords.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.contains(QStringLiteral("잠시 잠겼습니다"))) << sink.boxes[0].text.toStdString();
    EXPECT_FALSE(AnyRight());
    // Makes the refusals 11 minutes older instead of waiting. They no longer count, and the right
    // password gives company 700 again.
    Sql(QStringLiteral("UPDATE login_failures SET failed = failed - interval '11 minutes'"));
    EXPECT_EQ(login("pass1234"), 700);
    // A successful login removes the old refusals of that id, so the next count starts from zero.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM login_failures WHERE login_id = 'kim'")),
              QStringLiteral("0"));
}

TEST_F(Login, DoLoginWritesTheIdentifierAndKeepsThePasswordUntilForgotten)
{
    // The id remembered from the run before, which the new dialog has to offer in its field.
    CProfile::WriteProfileString(kSetting, QStringLiteral("UserID"), QStringLiteral("kim"));
    QString shown;
    TheApp().modal = [&](QDialog& d) {
        auto* dlg = dynamic_cast<CDlgLogIn*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        // This dialog is made by DoLogin and not by MakeDialog, so its pause has to be switched
        // off here.
        dlg->m_pause = [](int) {};
        dlg->OnInitDialog();
        shown = dlg->IdEdit()->GetText();
        Enter(*dlg, QStringLiteral("special"), QStringLiteral("pass1234"));
        dlg->OnLogin();
        return dlg->result();
    };
    RecordingMessageSink sink;
    ASSERT_TRUE(TheApp().DoLogin());
    EXPECT_EQ(shown, QStringLiteral("kim"));
    // The profile gets the id as typed, without the $ of the special login, so the next start
    // offers something that can be typed again.
    EXPECT_EQ(CProfile::GetProfileString(kSetting, QStringLiteral("UserID")), QStringLiteral("special"));
    EXPECT_EQ(App().m_strLoginName, QStringLiteral("$special"));
    EXPECT_EQ(App().m_strPassword, QStringLiteral("pass1234"));
    App().ForgetPassword();
    EXPECT_TRUE(App().m_strPassword.isEmpty());

    // Cancelled: nothing written, nothing kept.
    TheApp().modal = [](QDialog&) { return int(QDialog::Rejected); };
    // Run after a successful login on purpose: the remembered id must stay special, and the
    // password must stay empty.
    EXPECT_FALSE(TheApp().DoLogin());
    EXPECT_EQ(CProfile::GetProfileString(kSetting, QStringLiteral("UserID")), QStringLiteral("special"));
    EXPECT_TRUE(App().m_strPassword.isEmpty());
}

// Every character overwritten: what a copy that shared a wiped text reads.
bool Wiped(const QString& s)
{
    // An empty text does not count as wiped, because a string that was merely cleared or never
    // filled would otherwise pass.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isNull(); });
}

TEST_F(Login, TypedPasswordsAreWipedInEveryCopyThatSharedThem)
{
    RecordingMessageSink sink;
    QString inEdit, read;
    TheApp().modal = [&](QDialog& d) {
        auto* dlg = dynamic_cast<CDlgLogIn*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->m_pause = [](int) {};
        dlg->OnInitDialog();
        // Typed text lives on the heap, with space around it to trim.
        Enter(*dlg, QStringLiteral("kim"), QString::fromUtf8(" pass1234 "));
        // QString copies share their buffer until one of them is changed. This copy sees the zeros
        // only if the dialog overwrites the shared characters in place; replacing the field's text
        // would leave the password readable here.
        inEdit = dlg->PasswordEdit()->text();
        dlg->OnLogin();
        // Taken after the login but before the dialog is gone, so it shares the buffer of the
        // member that DoLogin leaves behind.
        read = dlg->m_strPassword;
        return dlg->result();
    };
    ASSERT_TRUE(TheApp().DoLogin()) << qPrintable(sink.texts().join('\n'));
    EXPECT_TRUE(Wiped(inEdit)) << qPrintable(inEdit);
    EXPECT_TRUE(Wiped(read)) << qPrintable(read);
    // The start-up keeps its own copy for the member check, then wipes it.
    EXPECT_EQ(App().m_strPassword, QStringLiteral("pass1234"));
    // Another sharing copy, made just before the password is forgotten. Emptying the member alone
    // would leave pass1234 in it.
    QString kept = App().m_strPassword;
    App().ForgetPassword();
    EXPECT_TRUE(App().m_strPassword.isEmpty());
    EXPECT_TRUE(Wiped(kept));

    // A refused attempt, a second one typed over it, then the window closed.
    QString first, second;
    {
        auto dlg = MakeDialog();
        Enter(*dlg, QStringLiteral("kim"), QString::fromUtf8("wrong1"));
        // Taken before OnLogin reads the field. It is checked only after the second attempt, since
        // that is what wipes the first.
        first = dlg->PasswordEdit()->text();
        dlg->OnLogin();
        Enter(*dlg, QStringLiteral("kim"), QString::fromUtf8("wrong2"));
        second = dlg->PasswordEdit()->text();
        dlg->OnLogin();
        EXPECT_EQ(dlg->m_nFailCount, 2);
        EXPECT_TRUE(Wiped(first)) << "an earlier attempt is wiped when the next one is read";
        EXPECT_EQ(second, QStringLiteral("wrong2")); // still in the open window
        dlg->reject();
    }
    // The block has ended and the dialog is destroyed, so the last attempt may not survive the
    // window, even though it was refused.
    EXPECT_TRUE(Wiped(second));
}

// The connection lost while the login window stands open: the login makes
// it again; a server that cannot be reached is said so in Korean, without
// counting a refusal, and the next attempt after the server is back works.
TEST_F(Login, ALostConnectionIsMadeAgainAtTheLogin)
{
    // Only the connections made through the relay are ended.
    const QString before = Scalar(QStringLiteral(
        "SELECT coalesce(string_agg(pid::text, ','), '0') FROM pg_stat_activity WHERE usename = '%1'")
                                      .arg(App().m_dbConfig.user));
    // A relay between client and server lets the test cut the connection and bring it back without
    // stopping the database itself.
    TcpRelay relay(App().m_dbConfig.port);
    ASSERT_TRUE(relay.Start());
    // A separate application goes through the relay, while the suite's own keeps its direct
    // connection. Its PC identity and region are set by hand, since SetUp only prepares the shared
    // one.
    LoginApp app;
    app.m_dbConfig = ThroughRelay(App().m_dbConfig, relay);
    app.m_strInstallID = QStringLiteral("pc-known");
    app.m_strComputerName = QStringLiteral("DESK-1");
    app.m_nServer = 1;
    app.m_bConnected = app.ConnectDatabase();
    ASSERT_TRUE(app.m_bConnected);
    const auto attempt = [&](CDlgLogIn& dlg) {
        dlg.IdEdit()->SetText(QStringLiteral("kim"));
        dlg.PasswordEdit()->setText(QStringLiteral("pass1234"));
        dlg.OnLogin();
    };
    // Ends the sessions of this office login except those listed before the relay was used. With
    // no earlier session the list is 0, which no session has, so NOT IN stays valid SQL.
    const QString clientConnections = QStringLiteral(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
        "AND usename = '%1' AND pid NOT IN (%2)").arg(App().m_dbConfig.user, before);
    {
        SCOPED_TRACE("the server ends the session");
        RecordingMessageSink sink;
        CDlgLogIn dlg(app);
        dlg.m_pause = [](int) {};
        dlg.OnInitDialog();
        // The session is ended after the dialog has opened, so it is the login attempt itself that
        // meets the dead connection.
        Sql(clientConnections);
        attempt(dlg);
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(app.m_nCompanyCode, 700);
    }
    {
        SCOPED_TRACE("the server stops and starts again");
        // Cleared so that 700 at the end can only come from the login made after the server is
        // back.
        app.m_nCompanyCode = 0;
        RecordingMessageSink sink;
        std::vector<int> pauses;
        CDlgLogIn dlg(app);
        dlg.m_pause = [&](int ms) { pauses.push_back(ms); };
        dlg.OnInitDialog();
        relay.Stop();
        // Two attempts while the server is away: each gives the same message, and neither counts
        // as a refusal or pauses.
        for (int i = 0; i < 2; ++i)
            attempt(dlg);
        EXPECT_EQ(sink.texts(), QStringList(2, CPloverApp::ConnectionLostText(false)));
        EXPECT_EQ(sink.boxes.value(0).type & MB_ICONMASK, unsigned(MB_ICONWARNING));
        EXPECT_EQ(dlg.m_nFailCount, 0);
        EXPECT_TRUE(pauses.empty());
        EXPECT_NE(dlg.result(), int(QDialog::Accepted));
        // The application's settings still name the relay, so the same open dialog can reach the
        // server again with no new set-up.
        ASSERT_TRUE(relay.Start());
        sink.clear();
        attempt(dlg);
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(app.m_nCompanyCode, 700);
    }
}

TEST_F(Login, RegionChangeResetsTheRegionAndStartsANewCopy)
{
    CProfile::WriteProfileInt(kSetting, QStringLiteral("SERVER"), 3);
    std::vector<ProcessLaunchRequest> launched;
    // The sink takes the place of starting a process. Returning true reports a successful start,
    // so the dialog goes on to close.
    const ProcessLaunchSink previous = SetProcessLaunchSink([&](const ProcessLaunchRequest& r) {
        launched.push_back(r);
        return true;
    });
    auto dlg = MakeDialog();
    dlg->OnChangeRegion();
    // Put back before the checks, because a failing ASSERT would leave the test with a sink that
    // refers to its local list.
    SetProcessLaunchSink(previous);
    // The default -1 differs from the expected value, so 0 proves that the region was written and
    // not just removed.
    EXPECT_EQ(CProfile::GetProfileInt(kSetting, QStringLiteral("SERVER"), -1), 0);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].program, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(launched[0].arguments.isEmpty());
    EXPECT_EQ(finished, std::vector<int>{int(QDialog::Rejected)});
}

TEST_F(Login, OperatorPaneResetsAPasswordOfTheSameOffice)
{
    struct Case {
        int actor;
        int target;
        QString typed;
        bool changed;
    };
    // The target is lee of branch 701 each time. kim comes from its head office 700 and may reset
    // it, while outsider belongs to 800.
    const Case cases[] = {
        {70, 71, QStringLiteral("  newpw1  "), true},   // head office resets a branch operator
        {77, 71, QStringLiteral("takeover"), false},    // another office may not
        {70, 71, QStringLiteral("abc"), false},         // refused by the dialog, nothing sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        // Each round starts from the old password, so a change left over from the first row cannot
        // count for a later one.
        Sql(QStringLiteral("UPDATE operators SET password_hash = crypt('pass1234', gen_salt('bf')) WHERE user_id = 71"));
        // The server decides by the operator logged in on the connection, so both that and the
        // application's user id are set to the actor.
        LogInAs(c.actor);
        App().m_nUserID = c.actor;
        TheApp().modal = [&](QDialog& d) {
            auto* dlg = dynamic_cast<CDlgInitPwd*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->PasswordEdit()->setText(c.typed);
            dlg->onOk();
            return dlg->result();
        };
        RecordingMessageSink sink;
        CPaneUser pane(App());
        pane.m_nUserID = c.target;
        pane.OnInitPwd();
        const QString newPw = c.typed.trimmed();
        // The hash is salted, so the new password is run through crypt with the stored hash as
        // salt, and the result must equal that hash.
        const bool nowNew = Scalar(QStringLiteral("SELECT (password_hash = crypt('%1', password_hash))::int FROM "
                                                  "operators WHERE user_id = 71").arg(newPw)) == QStringLiteral("1");
        EXPECT_EQ(nowNew, c.changed);
        if (c.changed) {
            EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("변경되었습니다")});
        } else if (newPw.size() >= 4) {
            // The reset refused by the server stays without a message. The row with abc is left
            // out of this check, because the dialog itself reports the short password.
            EXPECT_TRUE(sink.boxes.isEmpty());
        }
    }
}

TEST(InitPwdDialog, AcceptsFourToSixteenCharactersAfterTrimming)
{
    struct Case {
        QString typed;
        bool accepted;
        QString kept;
    };
    // The length is taken after trimming: three letters among blanks are refused, four are
    // accepted. The upper edge is tested with 16 and 17 characters.
    const Case cases[] = {
        {QStringLiteral("abc"), false, QStringLiteral("abc")},
        {QStringLiteral("abcd"), true, QStringLiteral("abcd")},
        {QStringLiteral("abcde"), true, QStringLiteral("abcde")},
        {QStringLiteral("abcdef"), true, QStringLiteral("abcdef")},
        {QStringLiteral("   abcd   "), true, QStringLiteral("abcd")},
        {QStringLiteral("  abc  "), false, QStringLiteral("abc")},
        {QString(16, QLatin1Char('x')), true, QString(16, QLatin1Char('x'))},
        {QString(17, QLatin1Char('x')), false, QString(17, QLatin1Char('x'))},
        {QStringLiteral("비밀번호넷"), true, QStringLiteral("비밀번호넷")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        RecordingMessageSink sink;
        CDlgInitPwd dlg;
        bool ended = false;
        // The end is watched through the signal, because the result of a dialog still open is 0,
        // the same as Rejected.
        QObject::connect(&dlg, &QDialog::finished, [&] { ended = true; });
        EXPECT_TRUE(dlg.m_strNewPassword.isEmpty());
        dlg.PasswordEdit()->setText(c.typed);
        dlg.onOk();
        EXPECT_EQ(ended, c.accepted);
        // The trimmed text is stored before its length is judged, so it is there after a refusal
        // too. Callers have to go by the dialog's result and not by this text.
        EXPECT_EQ(dlg.m_strNewPassword, c.kept);
        if (c.accepted) {
            EXPECT_TRUE(sink.boxes.isEmpty());
            EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        } else {
            ASSERT_EQ(sink.boxes.size(), 1);
            // The same message answers both limits, so 17 characters get it as well as 3.
            EXPECT_EQ(sink.boxes[0].text, QStringLiteral("4자리 이상 입력하세요!"));
            EXPECT_EQ(sink.boxes[0].type, unsigned(MB_OK));
        }
    }
}

TEST(LoginFace, RegionNames)
{
    // Regions 1 and 14 are the ends of the named range. The numbers just outside, 0 and 15, give
    // an empty text and no error.
    EXPECT_EQ(CDlgLogIn::RegionText(1), QStringLiteral("서울지역"));
    EXPECT_EQ(CDlgLogIn::RegionText(14), QStringLiteral("울산1지역"));
    EXPECT_EQ(CDlgLogIn::RegionText(0), QString());
    EXPECT_EQ(CDlgLogIn::RegionText(15), QString());
}

// The last identifier is typed over: when the dialog opens with it, and
// when a click into its middle gives the field the focus, the whole text is
// selected; a later click places the caret as usual.
TEST(LoginFace, TheLastIdentifierIsTypedOver)
{
    CPloverApp app;
    struct Case {
        const char* name;
        bool fromPassword; // the click moves the focus from the password field
    };
    for (const Case& c : {Case{"opened", false}, Case{"back from the password", true}}) {
        CDlgLogIn dlg(app);
        dlg.m_strID = QStringLiteral("demo");
        dlg.show();
        dlg.activateWindow();
        // Focus events come only to an active window, and the selection hangs on the focus, so the
        // test cannot go on without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg)) << c.name;
        dlg.IdEdit()->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        if (c.fromPassword) {
            // Moving to the password field first makes the next click a real change of focus. In
            // the other case the field already has the focus from the opening.
            dlg.PasswordEdit()->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(dlg.IdEdit(), Qt::LeftButton, {}, dlg.IdEdit()->rect().center());
        QCoreApplication::processEvents();
        // If the click had dropped the selection, momo would have landed inside demo. Only a fully
        // selected text is replaced as a whole.
        QTest::keyClicks(dlg.IdEdit(), QStringLiteral("momo"));
        EXPECT_EQ(dlg.IdEdit()->GetText(), QStringLiteral("momo")) << c.name;
        // the next click is an ordinary one
        QTest::mouseClick(dlg.IdEdit(), Qt::LeftButton, {}, dlg.IdEdit()->rect().center());
        // End puts the caret behind momo, so the typed 1 must be added to the text and not replace
        // it.
        QTest::keyClick(dlg.IdEdit(), Qt::Key_End);
        QTest::keyClicks(dlg.IdEdit(), QStringLiteral("1"));
        EXPECT_EQ(dlg.IdEdit()->GetText(), QStringLiteral("momo1")) << c.name;
    }
}

// A server that gives no row, or fails: neither is counted.
class LoginServerFaults : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // The login function is replaced in the database of this suite only, which is why these
        // cases have a fixture of their own. The result keeps a full row type of 23 columns, but
        // the plain RETURN yields no row, and the id boom raises an error.
        Sql(QStringLiteral(R"SQL(
DROP FUNCTION ca_LoginAuth6(text, text, text, text, integer);
CREATE FUNCTION ca_LoginAuth6(p_login text, p_password text, p_install text, p_computer text, p_region integer)
RETURNS TABLE (c1 integer, c2 boolean, c3 boolean, c4 boolean, c5 boolean, c6 boolean, c7 boolean,
    c8 boolean, c9 boolean, c10 boolean, c11 boolean, c12 boolean, c13 boolean, c14 smallint, c15 real,
    c16 boolean, c17 integer, c18 boolean, c19 text, c20 boolean, c21 boolean, c22 text, c23 boolean)
LANGUAGE plpgsql AS $$
BEGIN
    IF p_login = 'boom' THEN
        RAISE EXCEPTION 'login table unavailable';
    END IF;
    RETURN;
END $$;
)SQL"));
    }
};

TEST_F(LoginServerFaults, NoRowAndFailedStatementAreNotCounted)
{
    RecordingMessageSink sink;
    std::vector<int> pauses;
    CDlgLogIn dlg(App());
    dlg.m_pause = [&](int ms) { pauses.push_back(ms); };
    dlg.OnInitDialog();
    dlg.IdEdit()->SetText(QStringLiteral("quiet"));
    dlg.PasswordEdit()->setText(QStringLiteral("pw"));
    dlg.OnLogin();
    // No row looks to the operator like a wrong password, yet the failure count is still 0 at the
    // end of the test.
    EXPECT_EQ(sink.texts(), QStringList{kNotMatching});

    sink.clear();
    dlg.IdEdit()->SetText(QStringLiteral("boom"));
    dlg.OnLogin();
    ASSERT_FALSE(sink.boxes.isEmpty());
    // A failed statement may bring several diagnostics, each in a box of its own. The bound of 11
    // keeps an error from burying the operator in messages.
    EXPECT_LE(sink.boxes.size(), 11);
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("진단 정보"));
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_OK));
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("SQLSTATE:")));
    EXPECT_TRUE(sink.boxes[0].text.contains(QStringLiteral("login table unavailable")));
    EXPECT_EQ(dlg.m_nFailCount, 0);
    EXPECT_TRUE(pauses.empty());
    // An error raised by a statement leaves the connection usable, so it must not be taken for a
    // lost one.
    EXPECT_TRUE(App().m_bConnected); // not reconnected
}

} // namespace
