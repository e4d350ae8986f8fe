// The record dialog's steps on the office's operators: load by id, fields
// and controls both ways, checks, save through the office service, one
// notice on the hub.
#include "controls/CRecordDialog.h"
#include "core/CObjUser.h"
#include "core/CPloverApp.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>

namespace {

// An operator form as a staff window would lay it out.
class CDlgStaffForm : public CRecordDialog<CObjUser> {
public:
    // The member pointer tells the base dialog which field holds the record's id. The hub may be
    // null. The controls are children of the dialog, so Qt deletes them with it.
    CDlgStaffForm(CPloverApp& app, CChangeHub* hub)
        : CRecordDialog(&CObjUser::m_nUserID, hub), m_app(app), name(new QLineEdit(this)),
          login(new QLineEdit(this)), tel(new QLineEdit(this)), company(new QLineEdit(this)),
          excel(new QCheckBox(this)), joined(new QDateTimeEdit(this)), retired(new QComboBox(this)),
          memo(new QPlainTextEdit(this))
    {
        // The item data, not the position, is the value meant for m_bRetired: 0 or 1.
        retired->addItem(QStringLiteral("재직"), 0);
        retired->addItem(QStringLiteral("퇴사"), 1);
        // The title is also expected as the caption of the message box when a check fails.
        setWindowTitle(QStringLiteral("직원 정보"));
        joined->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Each binding works both ways: record to control on opening, control to record on OK.
        // Address, mobile and the other rights are not bound and have to survive a save untouched.
        Fields()
            .Text(name, &CObjUser::m_strName, 20)
            .Text(login, &CObjUser::m_strLoginID, 20)
            .Text(tel, &CObjUser::m_strTel)
            .Number(company, &CObjUser::m_nCompanyID)
            .Check(excel, &CObjUser::m_bRightExcel)
            .Date(joined, &CObjUser::m_dtJoin)
            .Choice(retired, &CObjUser::m_bRetired)
            .Text(memo, &CObjUser::m_strMemo);
        // The checks run in the order they are added and stop at the first failure, so this order
        // decides which message is shown. The control given with each check is the one that takes
        // the focus.
        Checks()
            .Require(name, &CObjUser::m_strName, QStringLiteral("이름을 입력하세요."))
            .Require(login, &CObjUser::m_strLoginID, QStringLiteral("아이디를 입력하세요."))
            .Add(
                company, [](const CObjUser& u) { return u.m_nCompanyID > 0; },
                QStringLiteral("회사를 선택하세요."));
    }

    CPloverApp& m_app;
    QLineEdit* name;
    QLineEdit* login;
    QLineEdit* tel;
    QLineEdit* company;
    QCheckBox* excel;
    QDateTimeEdit* joined;
    QComboBox* retired;
    QPlainTextEdit* memo;
    // Counts the calls made by the base dialog, which lets a test tell a load or save that never
    // happened from one that failed.
    int loads = 0;
    int saves = 0;

protected:
    // Used in place of LoadRecord when the dialog opens with id 0. The company is read from the
    // app at that moment, so it follows the current login.
    CObjUser NewRecord() override
    {
        CObjUser u;
        u.m_nCompanyID = m_app.m_nCompanyCode;
        return u;
    }
    CResult<CObjUser> LoadRecord(int id) override
    {
        ++loads;
        return COfficeService(m_app).LoadOperator(id);
    }
    // Receives the record with the form's values already in it. The returned int becomes the
    // record's id, which is how a new record gets the one the server gave.
    CResult<int> SaveRecord(const CObjUser& u) override
    {
        ++saves;
        return COfficeService(m_app).SaveOperator(u);
    }
    // Sends the same flag for new and changed records, so listeners learn that staff changed but
    // not which operator.
    void PublishSaved(CChangeHub& hub, const CObjUser&, bool) override { hub.Publish(CSettingsChange{SettingStaff}); }
};

class RecordDialog : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Ids 51 and 52 are inserted by hand and do not advance the sequence. Setting it to 100
        // makes 101 the next id, which cannot clash with them.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (500, 500, '본사'), (501, 500, '지사');
INSERT INTO operators (user_id, company_id, login_id, name, tel, mobile, address, memo, hire_date, right_rider_admin,
    right_customer_admin, right_settlement, right_order_history, right_send_sms, right_show_count,
    right_show_amount, right_rider_info, right_excel, right_rider_charge, right_rider_count,
    right_edit_past_order)
VALUES (51, 500, 'chief', '최고', '02-1', '010-9', '서울 중구', '메모', '2020-03-04 05:06:07',
    true, true, true, true, true, true, true, true, true, true, true, true),
  (52, 501, 'clerk', '사원', '02-2', '', '', '첫 줄', '2021-01-01', false, false, false, false, false, false, false,
    false, false, false, false, false);
SELECT setval('operators_user_id_seq', 100);
)SQL"));
        LogInAs(51); // an administrator who holds every right
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal check in the base setup returns only from that function, so the failure has to
        // be asked for here before the app is used.
        if (HasFatalFailure())
            return;
        // Set again for each test, because a test may switch the acting operator and could stop
        // before switching back.
        App().m_nUserID = 51;
        App().m_nCompanyCode = 500;
        App().m_bConnected = true;
        notices = hub.On<CSettingsChange>([this](const CSettingsChange& c) { seen.push_back(c.flags); });
    }

    // Declared before notices, so the subscription is destroyed first and the hub last.
    CChangeHub hub;
    CSubscription notices;
    // One entry for each notice, so the size tells how often the hub was used and the value which
    // settings were named.
    std::vector<unsigned> seen;
};

TEST_F(RecordDialog, LoadsIntoTheControlsAndSavesBackWithOneNotice)
{
    RecordingMessageSink sink;
    CDlgStaffForm dlg(App(), &hub);
    ASSERT_TRUE(dlg.Open(52));
    EXPECT_FALSE(dlg.IsNew());
    EXPECT_EQ(dlg.name->text(), "사원");
    EXPECT_EQ(dlg.login->text(), "clerk");
    EXPECT_EQ(dlg.company->text(), "501");
    EXPECT_FALSE(dlg.excel->isChecked());
    // The hire date was inserted without a time and loads as midnight.
    EXPECT_EQ(dlg.joined->dateTime(), QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    EXPECT_EQ(dlg.retired->currentText(), "재직");
    EXPECT_EQ(dlg.memo->toPlainText(), "첫 줄");

    dlg.tel->setText(QStringLiteral("02-777"));
    dlg.excel->setChecked(true);
    dlg.joined->setDateTime(QDateTime(QDate(2022, 2, 3), QTime(4, 5, 6)));
    dlg.retired->setCurrentIndex(1);
    dlg.memo->setPlainText(QStringLiteral("첫 줄\n둘째 줄"));
    // Runs the whole path in one call: the controls are read, the checks pass, the record is
    // saved, the notice goes out and the dialog is accepted.
    dlg.onOk();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    // The name, login and company were not touched, so they show that loaded values go back
    // unchanged beside the edited ones.
    EXPECT_EQ(Scalar("SELECT concat_ws('|', name, login_id, tel, company_id, right_excel::int, hire_date)"
                     " FROM operators WHERE user_id = 52"),
              "사원|clerk|02-777|501|1|2022-02-03 04:05:06");
    EXPECT_EQ(Scalar("SELECT memo FROM operators WHERE user_id = 52"), "첫 줄\n둘째 줄");
    EXPECT_EQ(dlg.GetRecord().m_bRetired, 1); // as the form gave it (ca_UserSave leaves the flag)
    EXPECT_EQ(dlg.RecordID(), 52);
    EXPECT_EQ(dlg.saves, 1);
    EXPECT_EQ(seen, std::vector<unsigned>{SettingStaff});
}

// Fields the form does not show go back to the server as they were loaded.
TEST_F(RecordDialog, FieldsNotOnTheFormKeepTheirLoadedValues)
{
    CDlgStaffForm dlg(App(), &hub);
    // Operator 51 has an address, a mobile number and every right set, so a field lost on the way
    // would show up as empty or 0.
    ASSERT_TRUE(dlg.Open(51));
    dlg.tel->setText(QStringLiteral("02-100"));
    dlg.onOk();
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Scalar("SELECT concat_ws('|', tel, address, mobile, right_rider_admin::int, right_edit_past_order::int)"
                     " FROM operators WHERE user_id = 51"),
              "02-100|서울 중구|010-9|1|1");
}

TEST_F(RecordDialog, NewRecordTakesTheIdTheServerGives)
{
    CDlgStaffForm dlg(App(), &hub);
    // Id 0 means a new record: nothing is loaded and the controls show what NewRecord returned.
    ASSERT_TRUE(dlg.Open(0));
    EXPECT_TRUE(dlg.IsNew());
    EXPECT_EQ(dlg.loads, 0);
    EXPECT_EQ(dlg.name->text(), "");
    EXPECT_EQ(dlg.company->text(), "500"); // the new record's own default
    // Name and login are the only fields to fill in; the company check passes with the default
    // 500.
    dlg.name->setText(QStringLiteral("신입"));
    dlg.login->setText(QStringLiteral("newbie"));
    dlg.onOk();
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
    // Ids above 100 can only come from the sequence set in the suite setup. With that id in the
    // record, the dialog no longer counts as new.
    EXPECT_GT(dlg.RecordID(), 100);
    EXPECT_FALSE(dlg.IsNew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', name, company_id) FROM operators WHERE user_id = %1")
                         .arg(dlg.RecordID())),
              "신입|500");
    EXPECT_EQ(seen.size(), 1u);
}

// Each check in its turn: the first that fails is told, its control takes
// the focus, and nothing is saved or published.
TEST_F(RecordDialog, FailedCheckSavesNothingAndFocusesItsControl)
{
    struct Case {
        const char* name;
        QString nameText;
        QString loginText;
        QString companyText;
        const char* message;
        // A pointer to member, because every case builds its own dialog and the control does not
        // exist yet when the table is written.
        QLineEdit* CDlgStaffForm::*focus;
    };
    // Two spaces count as no name. The second case lacks both login and company, and only the
    // login is reported because its check comes first. In the third, the emptied company box must
    // not pass as a number above 0, nor fall back to the loaded 501.
    const Case cases[] = {
        {"blank name", QStringLiteral("  "), QStringLiteral("x1"), QStringLiteral("501"), "이름을 입력하세요.",
         &CDlgStaffForm::name},
        {"no login, no company", QStringLiteral("이름"), QString(), QString(), "아이디를 입력하세요.",
         &CDlgStaffForm::login},
        {"no company", QStringLiteral("이름"), QStringLiteral("x2"), QString(), "회사를 선택하세요.",
         &CDlgStaffForm::company},
    };
    // A picture of every operator in a fixed order. Comparing it after the loop also catches a row
    // added or changed by mistake, not just operator 52.
    const QString before = Scalar("SELECT string_agg(concat_ws('|', user_id, name, login_id, company_id), ','"
                                  " ORDER BY user_id) FROM operators");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink for each case, so exactly one box is expected every time.
        RecordingMessageSink sink;
        CDlgStaffForm dlg(App(), &hub);
        ASSERT_TRUE(dlg.Open(52));
        dlg.show();
        dlg.name->setText(c.nameText);
        dlg.login->setText(c.loginText);
        dlg.company->setText(c.companyText);
        dlg.onOk();
        EXPECT_NE(dlg.result(), int(QDialog::Accepted));
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(sink.boxes[0].caption, "직원 정보");
        // The dialog remembers its own focus child, so this does not depend on the window being
        // the active one on the desktop.
        EXPECT_EQ(dlg.focusWidget(), dlg.*c.focus);
        EXPECT_EQ(dlg.saves, 0);
        // The form keeps what was typed, and the loaded record is as it was.
        EXPECT_EQ(dlg.name->text(), c.nameText);
        EXPECT_EQ(dlg.GetRecord().m_strName, "사원");
    }
    EXPECT_EQ(Scalar("SELECT string_agg(concat_ws('|', user_id, name, login_id, company_id), ','"
                     " ORDER BY user_id) FROM operators"),
              before);
    EXPECT_TRUE(seen.empty());
}

// What the service refuses is told with its message; the dialog stays open
// with the form as typed, and a corrected form then saves.
TEST_F(RecordDialog, RefusedSaveStaysOpenAndPublishesNothing)
{
    RecordingMessageSink sink;
    CDlgStaffForm dlg(App(), &hub);
    ASSERT_TRUE(dlg.Open(52));
    dlg.login->setText(QStringLiteral("chief")); // operator 51's
    dlg.onOk();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(sink.texts(), QStringList{"등록된 ID가 있습니다."});
    // The type also holds the button bits; the mask leaves the icon part alone.
    EXPECT_EQ(sink.boxes.value(0).type & MB_ICONMASK, unsigned(MB_ICONERROR));
    EXPECT_EQ(Scalar("SELECT login_id FROM operators WHERE user_id = 52"), "clerk");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(dlg.login->text(), "chief");

    // A right the acting operator lacks: refused on the server.
    Sql(QStringLiteral("UPDATE operators SET right_excel = false WHERE user_id = 52"));
    // The server login and the app's user id are switched together, so both sides agree on who is
    // acting. Both are set back before the first dialog tries again.
    LogInAs(52);
    App().m_nUserID = 52;
    sink.clear();
    CDlgStaffForm other(App(), &hub);
    ASSERT_TRUE(other.Open(52));
    // Operator 52 tries to give itself a right it does not hold. The form's checks let it through,
    // and the refusal comes from the save.
    other.excel->setChecked(true);
    other.onOk();
    EXPECT_NE(other.result(), int(QDialog::Accepted));
    EXPECT_EQ(sink.texts(), QStringList{"직원 정보를 저장하지 못했습니다."});
    EXPECT_EQ(Scalar("SELECT right_excel::int FROM operators WHERE user_id = 52"), "0");
    EXPECT_TRUE(seen.empty());
    LogInAs(51);
    App().m_nUserID = 51;

    sink.clear();
    // The first dialog is still open on the same record, so a free login is all it needs. This is
    // the only save in the test that succeeds, hence one notice in total.
    dlg.login->setText(QStringLiteral("clerk2"));
    dlg.onOk();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Scalar("SELECT login_id FROM operators WHERE user_id = 52"), "clerk2");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RecordDialog, UnknownRecordDoesNotOpen)
{
    RecordingMessageSink sink;
    CDlgStaffForm dlg(App(), &hub);
    // Written before Open so that a failed load can be seen to leave the controls alone.
    dlg.name->setText(QStringLiteral("그대로"));
    EXPECT_FALSE(dlg.Open(4242));
    EXPECT_EQ(sink.texts(), QStringList{"직원 정보를 찾을 수 없습니다."});
    EXPECT_EQ(dlg.name->text(), "그대로"); // nothing written into the form
}

// Without a hub the record is saved and nothing is published.
TEST_F(RecordDialog, WithoutAHubSavesAndPublishesNothing)
{
    CDlgStaffForm dlg(App(), nullptr);
    ASSERT_TRUE(dlg.Open(52));
    dlg.tel->setText(QStringLiteral("02-555"));
    dlg.onOk();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Scalar("SELECT tel FROM operators WHERE user_id = 52"), "02-555");
    // The fixture's hub still has its subscriber, yet it delivers nothing, because this dialog was
    // given no hub.
    EXPECT_EQ(hub.DeliveryCount<CSettingsChange>(), 0);
}

} // namespace
