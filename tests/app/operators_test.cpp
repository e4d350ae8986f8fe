// The demo office's operators as the application runs them: an administrator
// opens the operator pane from the customisation's 모든 명령, changes an
// operator's right, level, 퇴사 and password, and the operator logs in with
// it; a new operator is an ordinary one unless its administrator chooses;
// a branch's administrator keeps its branch's operators only; operators
// with few rights log in with the demo's password and are offered only what
// they may open, and the server refuses them the operators' data.
#include "app/CPloverMainApp.h"
#include "controls/CJmEdit.h"
#include "app/CDlgLogIn.h"
#include "core/CDlgAuth.h"
#include "core/CDlgInitPwd.h"
#include "mainframe/CDlgCustomize.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneUser.h"
#include "platform/CCommandTable.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"
#include "services/COfficeService.h"
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

constexpr int kCmdOperatorPane = 1306;
constexpr int kRightExcel = 8; // the pane's rights in the record's order

// Counts (and keeps from the test program) the quit the application would get.
struct QuitWatch : QObject {
    int quits = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit) {
            ++quits;
            return true;
        }
        return false;
    }
};

class OperatorsApp : public CPloverMainApp {
public:
    QString login;
    QString password;
    std::function<int(QDialog&)> answer; // the other windows, as the operator answers them
    std::function<int(QDialog&)> first;  // answers before the login does; -1 leaves the window to it

    int RunModal(QDialog& dlg) override
    {
        if (first)
            if (const int answered = first(dlg); answered >= 0)
                return answered;
        if (const int answered = AnswerAsOperator(dlg, login, password); answered >= 0)
            return answered;
        return answer ? answer(dlg) : int(QDialog::Rejected);
    }
};

class DemoOperators : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        UseDemoProfile(m_dir.path());
    }
    void TearDown() override
    {
        Stop();
        CProfile::SetFileOverride(QString());
    }

    // Starts the application on a PC of the head office and logs in; true
    // when the main window is up.
    bool Start(const char* login, const char* password, int office = 1000)
    {
        Stop();
        QString err;
        const CDbConfig config = TestDatabase::OfficeConfig(DbName(), office, &err);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
        m_app = std::make_unique<OperatorsApp>();
        m_app->m_dbConfig = config;
        m_app->login = QString::fromUtf8(login);
        m_app->password = QString::fromUtf8(password);
        if (!m_app->InitInstance() || m_app->m_bQuitRequested || !m_app->MainFrame())
            return false;
        Frame()->show();
        QApplication::processEvents();
        return true;
    }
    void Stop()
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }
    CMainFrame* Frame() const { return m_app->MainFrame(); }
    static int UserId(const char* login)
    {
        return Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = '%1'").arg(QString::fromUtf8(login)))
            .toInt();
    }
    static QString Stored(int user, const char* columns)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM operators WHERE user_id = %2")
                          .arg(QLatin1String(columns))
                          .arg(user));
    }
    // The levels a combo offers, in its order.
    static QList<int> Offered(const QComboBox* combo)
    {
        QList<int> levels;
        for (int i = 0; i < combo->count(); ++i)
            levels << combo->itemData(i).toInt();
        return levels;
    }
    // A choice of the combo, as the operator picks it from its list.
    static void Pick(QComboBox* combo, int data)
    {
        const int index = combo->findData(data);
        ASSERT_GE(index, 0) << data;
        combo->showPopup();
        combo->setCurrentIndex(index);
        combo->hidePopup();
    }
    // A new operator typed into the pane and saved.
    void AddInPane(CPaneUser* pane, const QString& login, const QString& name)
    {
        QTest::mouseClick(pane->NewButton(), Qt::LeftButton);
        QTest::keyClicks(pane->LoginEdit(), login);
        pane->NameEdit()->setText(name); // Hangul is committed, not typed key by key
        QCheckBox* sms = pane->RightCheck(4);
        QTest::mouseClick(sms, Qt::LeftButton, {}, QPoint(6, sms->height() / 2));
    }

    // The customisation opened from the quick access bar's menu, 기타 명령...:
    // in 모든 명령, the search; the command added to the bar when it is listed.
    // The bar's new button, or null when the command is not listed.
    QToolButton* AddFromAllCommands(int id, const QString& search)
    {
        bool listed = false;
        m_app->answer = [&](QDialog& d) {
            auto* dlg = qobject_cast<CDlgCustomize*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->selectCategory(CDlgCustomize::CatAllCommands);
            dlg->m_edtSearch->setText(search);
            listed = dlg->selectListed(id);
            if (!listed)
                return int(QDialog::Rejected);
            dlg->m_btnAdd->click();
            dlg->onOk();
            return dlg->result();
        };
        QMenu* menu = Frame()->RibbonBar()->QuickAccessMenuButton()->menu();
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("기타 명령..."))
                a->trigger();
        m_app->answer = nullptr;
        QApplication::processEvents();
        if (!listed)
            return nullptr;
        for (QToolButton* b : Frame()->QuickAccessAddedButtons())
            if (b->objectName() == QString::number(id))
                return b;
        return nullptr;
    }

    // The operator pane opened from the quick access bar, its command put
    // there from 모든 명령.
    CPaneUser* OpenOperatorPane()
    {
        QToolButton* button = AddFromAllCommands(kCmdOperatorPane, QStringLiteral("접수자"));
        if (!button || !button->isEnabled())
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        CPaneUser* pane = Frame()->PaneUserWindow();
        return pane && pane->isVisible() ? pane : nullptr;
    }
    // The password reset dialog answered with the texts typed one after the
    // other until it takes one.
    void AnswerPasswordWith(const QStringList& typed)
    {
        m_app->answer = [typed](QDialog& d) {
            auto* dlg = qobject_cast<CDlgInitPwd*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            for (const QString& t : typed) {
                dlg->PasswordEdit()->setText(t);
                dlg->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
                if (dlg->result() == QDialog::Accepted)
                    break;
            }
            return dlg->result();
        };
    }

    QTemporaryDir m_dir;
    RecordingMessageSink sink;
    std::unique_ptr<OperatorsApp> m_app;
};

TEST_F(DemoOperators, AnAdministratorSetsAnOperatorsRightAndPasswordAndTheOperatorLogsInWithIt)
{
    const int clerk = UserId("hb_call1");
    // The suite's other cases find the clerk as the seed made it.
    struct Restore {
        QString sql;
        ~Restore() { Sql(sql); }
    } restore{Scalar(QStringLiteral("SELECT format('UPDATE operators SET password_hash = %L, right_excel = %L "
                                    "WHERE user_id = %s', password_hash, right_excel, user_id) FROM operators "
                                    "WHERE user_id = %1")
                         .arg(clerk))};
    ASSERT_TRUE(Start("demo", "demo1234")) << qPrintable(sink.texts().join('\n'));
    CPaneUser* pane = OpenOperatorPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(Frame()->PaneManager()->IsPaneClosed(CMainFrame::PaneUserId));

    // The office's operators, not the other head office's.
    QComboBox* operators = pane->OperatorCombo();
    EXPECT_GE(operators->findData(UserId("demo")), 0);
    EXPECT_GE(operators->findData(UserId("hb_gangnam")), 0);
    EXPECT_EQ(operators->findData(UserId("nuri")), -1);
    EXPECT_EQ(operators->findData(UserId("nuri_mapo")), -1);
    // The logged-in operator's own password is changed elsewhere.
    operators->setCurrentIndex(operators->findData(UserId("demo")));
    EXPECT_FALSE(pane->InitPwdButton()->isEnabled());

    ASSERT_GE(operators->findData(clerk), 0);
    operators->setCurrentIndex(operators->findData(clerk));
    EXPECT_EQ(pane->NameEdit()->text(), QStringLiteral("이접수"));
    EXPECT_EQ(pane->LoginEdit()->text(), QStringLiteral("hb_call1"));
    EXPECT_EQ(pane->CompanyCombo()->currentData().toInt(), 1000);
    QCheckBox* excel = pane->RightCheck(kRightExcel);
    EXPECT_EQ(excel->text(), QStringLiteral("엑셀실행"));
    EXPECT_FALSE(excel->isChecked());
    QTest::mouseClick(excel, Qt::LeftButton, {}, QPoint(6, excel->height() / 2)); // on its box
    ASSERT_TRUE(excel->isChecked());
    sink.clear();
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장되었습니다.")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', right_excel::int, right_send_sms::int, name) FROM operators "
                                    "WHERE user_id = %1")
                         .arg(clerk)),
              QStringLiteral("1|1|이접수"));
    // Saved, the operator stays the one shown.
    EXPECT_EQ(operators->currentData().toInt(), clerk);
    EXPECT_TRUE(excel->isChecked());

    // A password the dialog refuses changes nothing; then one it takes.
    AnswerPasswordWith({QStringLiteral("abc"), QStringLiteral("  clerk789  ")});
    sink.clear();
    ASSERT_TRUE(pane->InitPwdButton()->isEnabled());
    QTest::mouseClick(pane->InitPwdButton(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("4자리 이상 입력하세요!"), QStringLiteral("변경되었습니다")}));
    m_app->answer = nullptr;

    // The operator logs in with the new password, with the right given; the
    // old one no longer opens.
    EXPECT_FALSE(Start("hb_call1", "demo1234"));
    sink.clear();
    ASSERT_TRUE(Start("hb_call1", "clerk789")) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(m_app->m_nUserID, clerk);
    EXPECT_TRUE(m_app->m_bRightExcel);
}

// A new operator added in the pane has no password until the administrator
// sets one; then it logs in, once its PC is approved by number.
TEST_F(DemoOperators, AnOperatorAddedInThePaneLogsInWithThePasswordSet)
{
    ASSERT_TRUE(Start("demo", "demo1234")) << qPrintable(sink.texts().join('\n'));
    CPaneUser* pane = OpenOperatorPane();
    ASSERT_NE(pane, nullptr);
    QTest::mouseClick(pane->NewButton(), Qt::LeftButton);
    EXPECT_TRUE(pane->NameEdit()->text().isEmpty());
    EXPECT_EQ(pane->OperatorCombo()->currentIndex(), -1);
    EXPECT_FALSE(pane->InitPwdButton()->isEnabled());
    // Without a name nothing is saved.
    const QString count = Scalar("SELECT count(*) FROM operators");
    sink.clear();
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이름을 입력해 주세요")});
    EXPECT_EQ(Scalar("SELECT count(*) FROM operators"), count);

    // An ordinary operator unless the administrator chooses another level.
    EXPECT_EQ(pane->LevelCombo()->currentText(), QStringLiteral("접수자 (1)"));
    QTest::keyClicks(pane->LoginEdit(), QStringLiteral("hb_new1"));
    pane->NameEdit()->setText(QStringLiteral("신입")); // Hangul is committed, not typed key by key
    QComboBox* company = pane->CompanyCombo();
    ASSERT_GE(company->findData(1001), 0);
    company->setCurrentIndex(company->findData(1001));
    QCheckBox* sms = pane->RightCheck(4);
    EXPECT_EQ(sms->text(), QStringLiteral("문자발송"));
    QTest::mouseClick(sms, Qt::LeftButton, {}, QPoint(6, sms->height() / 2));
    sink.clear();
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장되었습니다.")});
    const int added = UserId("hb_new1");
    ASSERT_GT(added, 0);
    EXPECT_EQ(Stored(added, "company_id, name, right_send_sms::int, right_excel::int, (password_hash IS NULL)::int,"
                            " level, retired::int"),
              QStringLiteral("1001|신입|1|0|1|1|0"));
    // The new operator is the one shown, and its password can be set now.
    EXPECT_EQ(pane->OperatorCombo()->currentData().toInt(), added);
    ASSERT_TRUE(pane->InitPwdButton()->isEnabled());
    AnswerPasswordWith({QStringLiteral("new12345")});
    sink.clear();
    QTest::mouseClick(pane->InitPwdButton(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("변경되었습니다")});
    // The same login id again is refused as taken.
    QTest::mouseClick(pane->NewButton(), Qt::LeftButton);
    pane->NameEdit()->setText(QStringLiteral("둘째"));
    QTest::keyClicks(pane->LoginEdit(), QStringLiteral("hb_new1"));
    sink.clear();
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("등록된 ID가 있습니다."));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("중복오류"));
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_OK | MB_ICONERROR));

    // Its first login on this PC asks for approval: by number, sent to the
    // head office's administrator.
    Stop();
    m_app = std::make_unique<OperatorsApp>();
    QString err;
    m_app->m_dbConfig = TestDatabase::OfficeConfig(DbName(), 1000, &err);
    ASSERT_TRUE(err.isEmpty()) << qPrintable(err);
    m_app->login = QStringLiteral("hb_new1");
    m_app->password = QStringLiteral("new12345");
    m_app->first = [this](QDialog& d) {
        auto* auth = qobject_cast<CDlgAuth*>(&d);
        if (!auth)
            return -1;
        auth->OnInitDialog();
        auth->NameEdit()->setText(QStringLiteral("신입"));
        auth->PhoneEdit()->setText(QStringLiteral("01055556666"));
        auth->findChild<QPushButton*>(QString::number(CDlgAuth::IDC_REQUEST_SMS))->click();
        const QString sent =
            Scalar("SELECT substring(message from '([0-9]{6})$') FROM auth_sms_outbox ORDER BY sms_id DESC LIMIT 1");
        auth->NumberEdit()->setText(sent);
        auth->ConfirmButton()->click();
        return auth->result();
    };
    sink.clear();
    ASSERT_TRUE(m_app->InitInstance()) << qPrintable(sink.texts().join('\n'));
    ASSERT_NE(m_app->MainFrame(), nullptr) << qPrintable(sink.texts().join('\n'));
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("인증되었습니다."))) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(m_app->m_nUserID, added);
    EXPECT_EQ(m_app->m_nCompanyCode, 1001);
    EXPECT_TRUE(m_app->m_bRightSendSms);
    // An ordinary operator: not offered the operator pane.
    EXPECT_EQ(m_app->m_nUserLevel, 1);
    EXPECT_EQ(Frame()->PaneUserWindow(), nullptr);
    EXPECT_EQ(Frame()->Commands()->Find(kCmdOperatorPane), nullptr);
    EXPECT_EQ(AddFromAllCommands(kCmdOperatorPane, QStringLiteral("접수자")), nullptr);
}

// The level an administrator chooses is stored; one above its own (a lower
// number) is not offered, and the server refuses it when sent all the same.
TEST_F(DemoOperators, AnAdministratorChoosesAnOperatorsLevelNeverAboveItsOwn)
{
    ASSERT_TRUE(Start("demo", "demo1234")) << qPrintable(sink.texts().join('\n'));
    CPaneUser* pane = OpenOperatorPane();
    ASSERT_NE(pane, nullptr);
    AddInPane(pane, QStringLiteral("hb_lead1"), QStringLiteral("조장"));
    QComboBox* level = pane->LevelCombo();
    EXPECT_TRUE(level->isEnabled());
    EXPECT_EQ(Offered(level), (QList<int>{0, 1}));
    EXPECT_EQ(level->itemText(0), QStringLiteral("관리자 (0)"));
    Pick(level, 0);
    sink.clear();
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장되었습니다.")});
    const int lead = UserId("hb_lead1");
    ASSERT_GT(lead, 0);
    EXPECT_EQ(Stored(lead, "company_id, level"), QStringLiteral("1000|0"));
    EXPECT_EQ(pane->OperatorCombo()->currentData().toInt(), lead);
    EXPECT_EQ(level->currentData().toInt(), 0);

    // Made an ordinary operator again.
    Pick(level, 1);
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(Stored(lead, "level"), QStringLiteral("1"));

    // The administrator's own record: its level is not changed here.
    pane->OperatorCombo()->setCurrentIndex(pane->OperatorCombo()->findData(UserId("demo")));
    EXPECT_FALSE(level->isEnabled());
    EXPECT_EQ(level->currentData().toInt(), 0);

    // Sent past the pane, a level above the administrator's own is refused
    // and nothing is stored.
    CObjUser above;
    above.m_nCompanyID = 1000;
    above.m_strName = QStringLiteral("윗사람");
    above.m_strLoginID = QStringLiteral("hb_above");
    const CResult<int> refused = COfficeService(*m_app).SaveOperator(above, -1);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Message(), QStringLiteral("직원 정보를 저장하지 못했습니다."));
    EXPECT_EQ(UserId("hb_above"), 0);
    const CResult<CObjUser> loaded = COfficeService(*m_app).LoadOperator(lead);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(COfficeService(*m_app).SaveOperator(*loaded, -1));
    EXPECT_EQ(Stored(lead, "level"), QStringLiteral("1"));
}

// 퇴사: the administrator ticks it and saves, and takes it back the same
// way; an operator who left is refused at the login. The administrator's
// own record has no 퇴사 to tick.
TEST_F(DemoOperators, AnOperatorWhoLeftNoLongerLogsIn)
{
    const int clerk = UserId("hb_call1");
    struct Restore {
        int user;
        ~Restore() { Sql(QStringLiteral("UPDATE operators SET retired = false WHERE user_id = %1").arg(user)); }
    } restore{clerk};
    ASSERT_TRUE(Start("demo", "demo1234")) << qPrintable(sink.texts().join('\n'));
    CPaneUser* pane = OpenOperatorPane();
    ASSERT_NE(pane, nullptr);
    QComboBox* operators = pane->OperatorCombo();
    operators->setCurrentIndex(operators->findData(UserId("demo")));
    EXPECT_FALSE(pane->RetiredCheck()->isEnabled());

    operators->setCurrentIndex(operators->findData(clerk));
    QCheckBox* retired = pane->RetiredCheck();
    const auto tick = [&] { QTest::mouseClick(retired, Qt::LeftButton, {}, QPoint(6, retired->height() / 2)); };
    ASSERT_TRUE(retired->isEnabled());
    EXPECT_FALSE(retired->isChecked());
    EXPECT_FALSE(pane->RetireDateEdit()->isEnabled());
    tick();
    ASSERT_TRUE(retired->isChecked());
    EXPECT_TRUE(pane->RetireDateEdit()->isEnabled());
    EXPECT_EQ(pane->RetireDateEdit()->date(), QDate::currentDate());
    sink.clear();
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장되었습니다.")});
    EXPECT_EQ(Stored(clerk, "retired::int, (leave_date::date = current_date)::int, level"), QStringLiteral("1|1|1"));
    EXPECT_EQ(operators->currentData().toInt(), clerk);
    EXPECT_TRUE(operators->currentText().endsWith(QStringLiteral("[퇴사]"))) << qPrintable(operators->currentText());
    EXPECT_TRUE(retired->isChecked());

    // Taken back, and ticked again.
    tick();
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(Stored(clerk, "retired::int"), QStringLiteral("0"));
    EXPECT_FALSE(operators->currentText().endsWith(QStringLiteral("[퇴사]")));
    tick();
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(Stored(clerk, "retired::int"), QStringLiteral("1"));

    EXPECT_FALSE(Start("hb_call1", "demo1234"));
    Sql(QStringLiteral("UPDATE operators SET retired = false WHERE user_id = %1").arg(clerk));
    ASSERT_TRUE(Start("hb_call1", "demo1234")) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(m_app->m_nUserID, clerk);
}

// A branch's administrator keeps the operators of its branch only: the head
// office's clerk is neither offered nor read, saved or reset by it.
TEST_F(DemoOperators, ABranchAdministratorKeepsItsBranchsOperatorsOnly)
{
    const int clerk = UserId("hb_call1");
    ASSERT_TRUE(Start("hb_gangnam", "demo1234")) << qPrintable(sink.texts().join('\n'));
    CPaneUser* pane = OpenOperatorPane();
    ASSERT_NE(pane, nullptr);
    QComboBox* operators = pane->OperatorCombo();
    EXPECT_GE(operators->findData(UserId("hb_gangnam")), 0);
    for (const char* other : {"demo", "hb_call1", "nuri", "nuri_mapo"})
        EXPECT_EQ(operators->findData(UserId(other)), -1) << other;
    EXPECT_EQ(pane->CompanyCombo()->count(), 1);
    EXPECT_EQ(pane->CompanyCombo()->itemData(0).toInt(), 1001);

    // A new operator of the branch, made by it, is its own to keep.
    AddInPane(pane, QStringLiteral("gn_new1"), QStringLiteral("강남신입"));
    EXPECT_EQ(Offered(pane->LevelCombo()), (QList<int>{0, 1}));
    QTest::mouseClick(pane->SaveButton(), Qt::LeftButton);
    const int added = UserId("gn_new1");
    ASSERT_GT(added, 0);
    EXPECT_EQ(Stored(added, "company_id, level"), QStringLiteral("1001|1"));
    EXPECT_EQ(operators->currentData().toInt(), added);

    const QString before = Stored(clerk, "name, password_hash, level, retired::int");
    COfficeService office(*m_app);
    sink.clear();
    EXPECT_FALSE(office.LoadOperator(clerk));
    EXPECT_TRUE(sink.texts().join('\n').contains(QStringLiteral("접수자를 관리할 권한이 없습니다.")))
        << qPrintable(sink.texts().join('\n'));
    CObjUser head;
    head.m_nUserID = clerk;
    head.m_nCompanyID = 1000;
    head.m_strName = QStringLiteral("바뀐이름");
    head.m_strLoginID = QStringLiteral("hb_call1");
    head.m_bRetired = 1;
    EXPECT_FALSE(office.SaveOperator(head, 1));
    EXPECT_FALSE(office.InitPassword(clerk, QStringLiteral("taken1234"), m_app->m_nUserID));
    EXPECT_EQ(Stored(clerk, "name, password_hash, level, retired::int"), before);
}

// The demo's operators with fewer rights log in with the demo's password on
// any PC; the sections they may not open are not offered, nor is the
// operator pane to anyone but an administrator.
TEST_F(DemoOperators, OperatorsWithFewRightsLogInAndAreOfferedOnlyWhatTheyMayOpen)
{
    struct Case {
        const char* login;
        int office;
        int company;
        bool customers, riders, settlement, sms, operators;
    };
    const Case cases[] = {
        {"hb_call1", 1000, 1000, false, false, false, true, false},
        {"nuri_mapo", 2000, 2001, false, false, false, false, false},
        {"hb_gangnam", 1000, 1001, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        sink.clear();
        ASSERT_TRUE(Start(c.login, "demo1234", c.office)) << qPrintable(sink.texts().join('\n'));
        EXPECT_EQ(m_app->m_nUserID, UserId(c.login));
        EXPECT_EQ(m_app->m_nCompanyCode, c.company);
        CRibbonHost* ribbon = Frame()->RibbonBar();
        EXPECT_TRUE(ribbon->HasTab(CMainFrame::TabHome));
        EXPECT_EQ(ribbon->HasTab(CMainFrame::TabCustomer), c.customers);
        EXPECT_EQ(ribbon->HasTab(CMainFrame::TabRider), c.riders);
        EXPECT_EQ(ribbon->HasTab(CMainFrame::TabBank), c.settlement);
        EXPECT_EQ(ribbon->HasTab(CMainFrame::TabReport), c.settlement);
        EXPECT_EQ(ribbon->HasTab(CMainFrame::TabSms), c.sms);
        // The operator pane: in 모든 명령 and on the frame for an administrator only.
        EXPECT_EQ(Frame()->PaneUserWindow() != nullptr, c.operators);
        EXPECT_EQ(Frame()->PaneManager()->FindPane(CMainFrame::PaneUserId) != nullptr, c.operators);
        EXPECT_EQ(AddFromAllCommands(kCmdOperatorPane, QStringLiteral("접수자")) != nullptr, c.operators);
    }
}

// What the pane would call, called by a clerk (level 1) on its own
// session: the server refuses the list, another operator's record, its
// save and its password.
TEST_F(DemoOperators, TheServerRefusesAClerkTheOperatorsData)
{
    const int boss = UserId("demo");
    const int clerk = UserId("hb_call1");
    ASSERT_TRUE(Start("hb_call1", "demo1234"));
    ASSERT_EQ(Frame()->Commands()->Find(kCmdOperatorPane), nullptr);
    const QString before = Scalar(QStringLiteral(
        "SELECT string_agg(concat_ws(',', user_id, name, password_hash, right_excel, level), ';' ORDER BY user_id)"
        " FROM operators"));
    COfficeService office(*m_app);

    const auto list = office.OperatorList();
    EXPECT_FALSE(list);
    EXPECT_EQ(list.Message(), QStringLiteral("접수자 목록을 읽지 못했습니다.\n잠시 후 다시 시도해 주십시오."));
    sink.clear();
    EXPECT_FALSE(office.LoadOperator(boss));
    EXPECT_TRUE(sink.texts().join('\n').contains(QStringLiteral("접수자를 관리할 권한이 없습니다.")))
        << qPrintable(sink.texts().join('\n'));

    CObjUser other;
    other.m_nUserID = boss;
    other.m_nCompanyID = 1000;
    other.m_strName = QStringLiteral("바뀐이름");
    other.m_strLoginID = QStringLiteral("demo");
    EXPECT_FALSE(office.SaveOperator(other));
    CObjUser added;
    added.m_nCompanyID = 1000;
    added.m_strName = QStringLiteral("새접수");
    added.m_strLoginID = QStringLiteral("hb_new");
    EXPECT_FALSE(office.SaveOperator(added));
    const CResult<int> reset = office.InitPassword(boss, QStringLiteral("taken1234"), clerk);
    EXPECT_FALSE(reset);
    EXPECT_EQ(Scalar(QStringLiteral(
                  "SELECT string_agg(concat_ws(',', user_id, name, password_hash, right_excel, level), ';' ORDER BY"
                  " user_id) FROM operators")),
              before);
    // Its own record it reads.
    const CResult<CObjUser> own = office.LoadOperator(clerk);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->m_strLoginID, QStringLiteral("hb_call1"));
}

// The approval window closed with its close box is a cancel: the login
// window stays, and another login goes on into the main window.
TEST_F(DemoOperators, ClosingTheApprovalWindowLeavesTheLoginOpen)
{
    Sql(QStringLiteral("INSERT INTO operators (company_id, login_id, password_hash, name, level) VALUES "
                       "(1000, 'hb_newpc', corv_password_hash('newpc1234'), '새자리', 1)"));
    CDlgLogIn* login = nullptr;
    int approval = -1;
    auto type = [](CDlgLogIn* dlg, const QString& id, const QString& password) {
        dlg->IdEdit()->SetText(id);
        dlg->PasswordEdit()->setText(password);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("IDOK")), Qt::LeftButton);
    };
    sink.answers = {IDYES}; // asks for approval
    Stop();
    m_app = std::make_unique<OperatorsApp>();
    QString err;
    m_app->m_dbConfig = TestDatabase::OfficeConfig(DbName(), 1000, &err);
    ASSERT_TRUE(err.isEmpty()) << qPrintable(err);
    m_app->first = [&](QDialog& d) {
        if (auto* dlg = qobject_cast<CDlgLogIn*>(&d)) {
            login = dlg;
            dlg->m_pause = [](int) {};
            QTimer::singleShot(0, dlg, [&, dlg] { type(dlg, QStringLiteral("hb_newpc"), QStringLiteral("newpc1234")); });
            return dlg->exec();
        }
        if (auto* auth = qobject_cast<CDlgAuth*>(&d)) {
            QTimer::singleShot(0, auth, [auth] {
                // What the window system sends for the close box.
                QCloseEvent close;
                QCoreApplication::sendEvent(auth->windowHandle(), &close);
            });
            approval = auth->exec();
            EXPECT_FALSE(auth->m_bQuitRequested);
            // The login window is still there: the office's administrator logs in.
            QTimer::singleShot(0, login, [&] {
                EXPECT_TRUE(login->isVisible());
                type(login, QStringLiteral("demo"), QStringLiteral("demo1234"));
            });
            return approval;
        }
        return -1;
    };
    // Nor does the closed window end the run later: no last window closed,
    // no quit waiting for the main loop.
    QuitWatch watch;
    qApp->installEventFilter(&watch);
    int lastClosed = 0;
    const QMetaObject::Connection closedWatch =
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++lastClosed; });
    const bool started = m_app->InitInstance();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    QObject::disconnect(closedWatch);
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(started) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(lastClosed, 0);
    EXPECT_EQ(watch.quits, 0);
    EXPECT_FALSE(m_app->m_bQuitRequested);
    EXPECT_EQ(approval, int(QDialog::Rejected));
    ASSERT_NE(m_app->MainFrame(), nullptr);
    EXPECT_EQ(m_app->m_nUserID, UserId("demo"));
    EXPECT_EQ(sink.texts().value(0),
              QStringLiteral("이 컴퓨터에 인증되지 않은 [사용자] 입니다.\n\n관리자에게 인증 요청하시겠습니까? "));
    EXPECT_EQ(Scalar("SELECT count(*) FROM pc_approval_requests r JOIN operators o ON o.user_id = r.user_id"
                     " WHERE o.login_id = 'hb_newpc'"),
              QStringLiteral("0"));
}

} // namespace
