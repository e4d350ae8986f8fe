// The company record window and its procedures, against the test database:
// the save's arguments, adding and editing companies and their logins, and
// the window's checks.
#include "core/CObjCompany.h"
#include "document/CPloverDoc.h"
#include "office/CDlgCompanyInfo.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Head office 700, the call centre's own company (its code is its centre
// code), with branch 701; head office 800 of another office. Operator 71
// is 700's administrator, 72 works at the branch, 81 at 800.
class CompanyInfo : public DbTest {
public:
    // Runs once for the whole suite, so these seeded companies and operators are shared by its
    // tests. They refer to the rows by fixed numbers: 700, 701 and 800 for companies, and 71, 72
    // and 81 for operators.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // The rows give user_id explicitly, which does not advance the sequence. Setting it to 100
        // makes the next generated id 101, clear of 71, 72 and 81, so a login added by a save
        // cannot collide with them. The salts use bcrypt's lowest cost, 4, to keep the hashing
        // quick.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel) VALUES
  (700, 700, 700, 7, '칠백본사', '0270000000'), (701, 700, 700, 7, '칠백지사', '0270010000'),
  (800, 800, 800, 8, '팔백본사', '0280000000');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, level, right_excel, right_settlement) VALUES
  (71, 700, 'boss7', crypt('pass7100', gen_salt('bf', 4)), '대표', 0, true, true),
  (72, 701, 'clerk7', crypt('pass7200', gen_salt('bf', 4)), '지사직원', 0, false, true),
  (81, 800, 'boss8', crypt('pass8100', gen_salt('bf', 4)), '남대표', 0, true, true);
SELECT setval('operators_user_id_seq', 100);
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this test
        // the login below would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        // The login and the application's own fields are set separately and must describe the same
        // operator. Company 700 is both the company and the centre here, which is the state in
        // which companies may be added. A test that signs in as another operator has to change
        // both sides, as AddingOnlyFromTheCallCentre does.
        LogInAs(71);
        App().m_nUserID = 71;
        App().m_nCompanyCode = 700;
        App().m_nServer = 1;
        App().m_company.m_nCenterCode = 700;
        App().m_company.m_nCompanyNo = 700;
        App().m_bConnected = true;
    }

    // Code 0 opens the form for a new company; another code opens that company's record.
    // OnInitDialog is called directly and no modal loop runs, so the test calls the handlers
    // itself and reads the controls between them. The caller owns the window. Tests create their
    // message sink first, so that messages raised during opening are recorded too.
    std::unique_ptr<CDlgCompanyInfo> Open(int code, CPloverDoc* doc = nullptr)
    {
        auto dlg = std::make_unique<CDlgCompanyInfo>(App(), doc, code);
        dlg->OnInitDialog();
        return dlg;
    }
    // qobject_cast gives null when the control is of another class, so each id has to go with the
    // helper for its kind of control.
    static QLineEdit* Edit(CDlgCompanyInfo& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }
    static QComboBox* Combo(CDlgCompanyInfo& d, int id) { return qobject_cast<QComboBox*>(d.Control(id)); }
    static QCheckBox* Check(CDlgCompanyInfo& d, int id) { return qobject_cast<QCheckBox*>(d.Control(id)); }
    static void Set(CDlgCompanyInfo& d, int id, const QString& text) { Edit(d, id)->setText(text); }

    // A new company's form as an operator fills it.
    static void FillNewCompany(CDlgCompanyInfo& d, const QString& name)
    {
        // Fills only the name, the representative and the mobile number. That is enough for a
        // branch, but a head office is still refused until it has a login id and a password, and
        // several tests rely on this difference.
        Set(d, CDlgCompanyInfo::IDC_NAME, name);
        Set(d, CDlgCompanyInfo::IDC_REPRESENTATIVE, QStringLiteral("홍길동"));
        Set(d, CDlgCompanyInfo::IDC_MOBILE, QStringLiteral("010-1234-5678"));
    }
};

using B = CDlgCompanyInfo;

// The 59 arguments from a filled form: the one place where the argument
// order, the phone cleaning and the derived values are all visible.
TEST_F(CompanyInfo, SaveArgumentsFromTheForm)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    CDlgCompanyInfo& d = *dlg;
    FillNewCompany(d, QStringLiteral("새회사"));
    Set(d, B::IDC_TEL, QStringLiteral("02-123-4567"));
    Set(d, B::IDC_FAX, QStringLiteral("(02)765-4321"));
    Set(d, B::IDC_CANCEL_TEL, QStringLiteral("1588-0000"));
    Set(d, B::IDC_DESCRIPTION, QStringLiteral("(주)A-B, C"));
    Set(d, B::IDC_FEE, QStringLiteral("1,500"));
    Set(d, B::IDC_DISTANCE1, QStringLiteral("12"));
    Set(d, B::IDC_COMPANY_FLOOR, QStringLiteral("200000"));
    Set(d, B::IDC_MEMO, QStringLiteral("메모 'quoted'"));
    // Clicked rather than set, so that the handler which enables the hour and minute lists runs as
    // it does for an operator.
    qobject_cast<QRadioButton*>(d.Control(B::IDC_BLOCK_HOURS))->click();
    Combo(d, B::IDC_START_HOUR)->setCurrentText(QStringLiteral("09"));
    Combo(d, B::IDC_START_MIN)->setCurrentText(QStringLiteral("30"));
    Combo(d, B::IDC_END_HOUR)->setCurrentText(QStringLiteral("18"));
    Combo(d, B::IDC_END_MIN)->setCurrentText(QStringLiteral("00"));
    Combo(d, B::IDC_SHARE)->setCurrentIndex(3); // 내부
    Combo(d, B::IDC_CAR)->setCurrentIndex(2);
    // The bank is picked by its item data, not its position. It comes out twice in the arguments:
    // as the name in argument 9 and as the number 88 in argument 49.
    Combo(d, B::IDC_BANK)->setCurrentIndex(Combo(d, B::IDC_BANK)->findData(88));
    Check(d, B::IDC_PROGRAM8)->setChecked(true);
    Set(d, B::IDC_LOGIN_ID, QStringLiteral("newid"));
    Set(d, B::IDC_PASSWORD, QStringLiteral("pw"));
    d.OnCenter2None();
    // An ASSERT, because the comparisons below mean nothing unless the form has been read
    // successfully.
    ASSERT_TRUE(d.readControls());

    // The call is only built and inspected here, never run, so this test adds no company.
    const CDbCall call = COfficeService::CompanySaveCall(d.SaveArguments());
    ASSERT_TRUE(call.IsValid()) << call.Error().toStdString();
    const std::vector<CDbCall::Arg>& a = call.Args();
    ASSERT_EQ(a.size(), 59u);
    // Both helpers count from 1, like the argument positions: text(2) reads a[1]. std::get throws
    // if the argument holds the other type, so each check covers the type as well as the value.
    auto text = [&](int n) { return std::get<QString>(a[n - 1]); };
    auto num = [&](int n) { return std::get<int>(a[n - 1]); };
    EXPECT_EQ(num(1), 0);
    EXPECT_EQ(text(2), "새회사");
    // Phones lose brackets as well as dashes: "(02)765-4321" becomes "027654321". The description
    // in argument 8 has the same signs and must keep them.
    EXPECT_EQ(text(4), "021234567");
    EXPECT_EQ(text(5), "027654321");
    EXPECT_EQ(text(6), "01012345678");
    EXPECT_EQ(text(7), "15880000");
    EXPECT_EQ(text(8), "(주)A-B, C");
    EXPECT_EQ(text(9), "신한은행");
    // The fee is typed with its separator, "1,500", and has to arrive as the number 1500.
    EXPECT_EQ(num(12), 1500);
    EXPECT_EQ(num(13), 700);
    EXPECT_EQ(num(14), 1);
    EXPECT_EQ(num(16), 2);
    EXPECT_EQ(num(17), 12);
    EXPECT_EQ(num(18), 2);
    // Hour and minute are joined into four digits: "09" and "30" give "0930".
    EXPECT_EQ(text(21), "0930");
    EXPECT_EQ(text(22), "1800");
    EXPECT_EQ(num(24), 4);
    EXPECT_EQ(num(32), 0);
    EXPECT_EQ(text(35), "newid");
    EXPECT_EQ(text(36), "pw");
    EXPECT_EQ(num(49), 88);
    // Only the eighth program box is ticked, so the value is 8 plus the added 4.
    EXPECT_EQ(num(53), 12);
    EXPECT_EQ(text(55), "메모 'quoted'");
    EXPECT_EQ(num(56), 200000);
    EXPECT_EQ(num(59), 0);
    // The call text keeps the tab after the tenth argument.
    EXPECT_TRUE(call.Text().contains(QStringLiteral("'',\t'")) || call.Text().contains(QStringLiteral("',\t'")));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CompanyInfo, ProgramShareBitsAddFourWhenAnyIsSet)
{
    // The three boxes are worth 1, 2 and 8, and 4 is added once if at least one is ticked. The
    // first box alone gives 1 + 4 = 5, the last alone 8 + 4 = 12, and all three 1 + 2 + 8 + 4 =
    // 15. With none ticked the result stays 0, not 4.
    struct Case {
        bool logi, sonja, tonghap;
        int bits;
    };
    const Case cases[] = {
        {false, false, false, 0}, {false, false, true, 12}, {true, false, false, 5}, {true, true, true, 15}};
    for (const Case& c : cases) {
        RecordingMessageSink sink;
        auto dlg = Open(0);
        // setChecked emits no clicked signal, and the test does not call readControls, so the bits
        // have to reach SaveArguments without help from either.
        Check(*dlg, B::IDC_PROGRAM1)->setChecked(c.logi);
        Check(*dlg, B::IDC_PROGRAM2)->setChecked(c.sonja);
        Check(*dlg, B::IDC_PROGRAM8)->setChecked(c.tonghap);
        EXPECT_EQ(dlg->SaveArguments().rec.nProgramBits, c.bits) << c.logi << c.sonja << c.tonghap;
    }
}

TEST_F(CompanyInfo, AddBranchWithoutLogin)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    FillNewCompany(*dlg, QStringLiteral("새지사"));
    // The kind decides whether a login is needed: a branch saves without one, while a head office
    // would be stopped with a message.
    Combo(*dlg, B::IDC_COMPANY_KIND)->setCurrentIndex(1); // 지사
    dlg->OnOk();
    // m_nSaveResult has three meanings: 0 when nothing was saved, 1 when an existing company was
    // updated, and the new company's code after an addition. Hence the test for more than 1.
    ASSERT_GT(dlg->m_nSaveResult, 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const QString code = QString::number(dlg->m_nSaveResult);
    // The form names no parent or centre. The new branch gets 700 for both, the company of the
    // operator who is signed in.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws(',', name, parent_code, center_code, mobile, company_kind)"
                                    " FROM companies WHERE company_id = ") + code),
              "새지사,700,700,01012345678,1");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM operators WHERE company_id = ") + code), "0");
}

TEST_F(CompanyInfo, AddHeadOfficeWithALoginThatLogsIn)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    FillNewCompany(*dlg, QStringLiteral("새본사"));
    Set(*dlg, B::IDC_LOGIN_ID, QStringLiteral("newboss"));
    // The id has to be checked before saving, since OnOk refuses one that has not been verified.
    // The exact comparison of the texts also shows that the check raised a single message.
    dlg->OnCheckId();
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("등록가능한 아이디 입니다.")});
    Set(*dlg, B::IDC_PASSWORD, QStringLiteral("pw-7700"));
    dlg->OnOk();
    const int code = dlg->m_nSaveResult;
    ASSERT_GT(code, 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    const QString user = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = 'newboss'"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id FROM operators WHERE user_id = ") + user), QString::number(code));
    // Only the hash is kept.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT password_hash = crypt('pw-7700', password_hash) AND password_hash <> "
                                    "'pw-7700' FROM operators WHERE user_id = ") + user),
              "1");

    // The approval carries the same install id that is given to the application below. Keep the
    // two alike when changing either, as the login is tried from that computer.
    Sql(QStringLiteral("INSERT INTO pc_approvals (user_id, install_id, computer_name, how) VALUES (%1, 'pc-new', 'DESK', 2)")
            .arg(user));
    UseOfficeLogin(700);
    App().m_strInstallID = QStringLiteral("pc-new");
    CPloverApp::tagLoginRow row;
    QStringList diagnostics;
    ASSERT_EQ(App().LoginAuth(QStringLiteral("newboss"), QStringLiteral("pw-7700"), row, &diagnostics), 1)
        << diagnostics.join(QLatin1Char('|')).toStdString();
    // On success the return value is 1, while nResult in the row carries the company's code. Do
    // not read nResult as a status.
    EXPECT_EQ(row.nResult, code);
    EXPECT_EQ(row.nUserID, user.toInt());
}

TEST_F(CompanyInfo, ServerAnswersOfTheSave)
{
    // Company 0 asks for an addition, other numbers for an edit. The unknown company 4242 gets the
    // same code and reason as 800, which exists under another head office, so the answer does not
    // tell the two apart.
    struct Case {
        const char* name;
        int company;
        const char* login;
        int code;
        const char* reason; // in the message after "회사 정보를 저장하지 못했습니다."
    };
    const Case cases[] = {
        {"a login id taken", 0, "boss8", COfficeService::kCompanyLoginTaken, "등록된 아이디가 있습니다"},
        {"a company of another head office", 800, "", COfficeService::kCompanyOtherOffice, "다른 본사의 회사"},
        {"an unknown company", 4242, "", COfficeService::kCompanyOtherOffice, "다른 본사의 회사"},
    };
    // A fingerprint of the whole table: each row as text, joined and hashed. The ORDER BY is
    // needed because the rows could otherwise be joined in a different order and change the hash
    // with no data changed. Comparing it after the loop shows that no refused save altered, added
    // or removed a company.
    const QString before = Scalar(QStringLiteral("SELECT md5(string_agg(c::text, '' ORDER BY company_id)) FROM companies c"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        tagCompanySave s;
        s.rec.nCompanyCode = c.company;
        s.rec.strName = QStringLiteral("바꿈");
        s.rec.strMobile = QStringLiteral("01012345678");
        s.strLoginID = QString::fromUtf8(c.login);
        s.strPassword = QStringLiteral("pw");
        COfficeService office(App());
        // The service is called without the window, so none of the window's own checks can stop
        // the save first.
        const CResult<int> r = office.SaveCompany(s);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_TRUE(r.Message().startsWith(QStringLiteral("회사 정보를 저장하지 못했습니다.")));
        EXPECT_TRUE(r.Message().contains(QString::fromUtf8(c.reason))) << r.Message().toStdString();
        // The service reports a refusal only through its result. Showing it is the window's task,
        // which the next test covers.
        EXPECT_TRUE(sink.boxes.isEmpty());
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT md5(string_agg(c::text, '' ORDER BY company_id)) FROM companies c")), before);

    COfficeService office(App());
    // The value answers "is this id free", so false means taken.
    EXPECT_EQ(office.CheckUserID(QStringLiteral("boss8")).Value(), false);
    // Spaces around an id do not make it a different one: " boss7 " is still taken.
    EXPECT_EQ(office.CheckUserID(QStringLiteral(" boss7 ")).Value(), false);
    EXPECT_EQ(office.CheckUserID(QStringLiteral("free-one")).Value(), true);
}

// The window shows the refusal instead of staying open silently.
TEST_F(CompanyInfo, RefusedSaveSaysWhyAndStaysOpen)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    FillNewCompany(*dlg, QStringLiteral("중복본사"));
    Set(*dlg, B::IDC_LOGIN_ID, QStringLiteral("boss8x"));
    dlg->OnCheckId();
    // Another operator takes the id after the check has found it free. The window still regards it
    // as verified, so only the save itself can discover the clash.
    Sql(QStringLiteral("INSERT INTO operators (company_id, login_id, name) VALUES (800, 'boss8x', '먼저')"));
    Set(*dlg, B::IDC_PASSWORD, QStringLiteral("pw"));
    // Drops the message of the successful check, so that the count of one below covers the save
    // alone.
    sink.clear();
    dlg->OnOk();
    EXPECT_EQ(dlg->m_nSaveResult, 0);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text,
              "회사 정보를 저장하지 못했습니다.\n등록된 아이디가 있습니다. 다른 아이디를 입력하세요.");
    EXPECT_EQ(Edit(*dlg, B::IDC_NAME)->text(), "중복본사");
    // The login is what was refused, yet the company must not be left behind either: the two are
    // added together or not at all.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM companies WHERE name = '중복본사'")), "0");
}

TEST_F(CompanyInfo, AddingOnlyFromTheCallCentre)
{
    LogInAs(72); // a branch's operator: its company is not the centre's own
    // Goes with the login above; otherwise the application would still name the centre's own
    // company.
    App().m_nCompanyCode = 701;
    RecordingMessageSink sink;
    tagCompanySave s;
    s.rec.strName = QStringLiteral("지사가추가");
    s.nCompanyKind = 1;
    const CResult<int> r = COfficeService(App()).SaveCompany(s);
    // The branch kind needs no login, so the missing login is not what stops this save. The code
    // shows that the addition itself was refused.
    EXPECT_EQ(r.Code(), COfficeService::kCompanyAddRefused);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM companies WHERE name = '지사가추가'")), "0");
}

// The description is kept as typed; the phones are shown with dashes and
// stored without.
TEST_F(CompanyInfo, EditKeepsTheDescriptionAndCleansThePhones)
{
    RecordingMessageSink sink;
    {
        auto dlg = Open(701);
        // The seeded "0270010000" is shown in groups of 2, 4 and 4 digits. A nine-digit number
        // such as "025551234" is shown as 2, 3 and 4.
        EXPECT_EQ(Edit(*dlg, B::IDC_TEL)->text(), "02-7001-0000");
        Set(*dlg, B::IDC_DESCRIPTION, QStringLiteral("(주)A-B, C"));
        Set(*dlg, B::IDC_FAX, QStringLiteral("02-555-1234"));
        dlg->OnOk();
        ASSERT_EQ(dlg->m_nSaveResult, 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT biz_description || '|' || fax FROM companies WHERE company_id = 701")),
              "(주)A-B, C|025551234");
    // The first window is gone by now, so the values read here come from the stored record and not
    // from controls still holding the typed text.
    auto again = Open(701);
    EXPECT_EQ(Edit(*again, B::IDC_DESCRIPTION)->text(), "(주)A-B, C");
    EXPECT_EQ(Edit(*again, B::IDC_FAX)->text(), "02-555-1234");
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(CompanyInfo, SaveUpdatesTheDocumentAndTheApplication)
{
    RecordingMessageSink sink;
    CPloverDoc doc(App());
    // The two maps hold separate objects for the same company, so updating one does not change the
    // other and the save has to reach both. Company 701 is there to show that its entry stays
    // untouched.
    for (auto* map : {&doc.m_mapAllCompany, &doc.m_mapOurCompany}) {
        (*map)[700] = std::make_unique<CObjCompany>();
        (*map)[701] = std::make_unique<CObjCompany>();
    }
    // The starting values differ from those the save will write, so the checks below cannot pass
    // by accident. The application follows the save here because 700 is the company it is running
    // as.
    App().m_bWaitIntakeFirst = false;
    App().m_company.m_nShareMode = 0;
    auto dlg = Open(700, &doc);
    Combo(*dlg, B::IDC_CAR)->setCurrentIndex(5);
    Combo(*dlg, B::IDC_SHARE)->setCurrentIndex(2);
    Check(*dlg, B::IDC_WAIT_FIRST)->setChecked(true);
    dlg->OnOk();
    ASSERT_EQ(dlg->m_nSaveResult, 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(doc.m_mapAllCompany[700]->m_nDefaultCar, 5);
    EXPECT_EQ(doc.m_mapOurCompany[700]->m_nDefaultCar, 5);
    EXPECT_EQ(doc.m_mapAllCompany[701]->m_nDefaultCar, 0);
    EXPECT_TRUE(App().m_bWaitIntakeFirst);
    EXPECT_EQ(App().m_company.m_nShareMode, 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT default_car || ',' || share_mode || ',' || wait_intake_first"
                                    " FROM companies WHERE company_id = 700")),
              "5,2,1");
}

TEST_F(CompanyInfo, PendingFareSettingsFollowTheNewCompany)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    FillNewCompany(*dlg, QStringLiteral("요금지사"));
    Combo(*dlg, B::IDC_COMPANY_KIND)->setCurrentIndex(1);
    // The fare settings were entered before the company had a code to store them under. The window
    // holds them, marked as pending, and OnOk writes them under the code that the save returns.
    dlg->m_bPricePending = true;
    // The second start date is deliberately null and must be stored as null. Two of the others
    // carry a time, 9:30 and 23:59, to show that only the day is kept.
    dlg->m_priceSettings = {100, 200, 300, 4, 5000, 6000, QDateTime(QDate(2026, 1, 2), QTime(9, 30)), QDateTime(),
                            QDateTime(QDate(2026, 3, 4), QTime(0, 0)), 800, QDateTime(QDate(2026, 5, 6), QTime(23, 59))};
    dlg->OnOk();
    ASSERT_GT(dlg->m_nSaveResult, 1);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // concat_ws leaves out nulls, which would shift the later values unnoticed. The coalesce puts
    // '-' in place of the missing date. The final 71 is the operator who saved.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws(',', quick_rider, subway_rider, company_amount, rider_count,"
                                    " coalition_fee, mutual_fee, start1, coalesce(start2::text, '-'), start3,"
                                    " daily_fee, daily_fee_date, saved_by)"
                                    " FROM company_price_settings WHERE company_id = %1")
                         .arg(dlg->m_nSaveResult)),
              "100,200,300,4,5000,6000,2026-01-02,-,2026-03-04,800,2026-05-06,71");
}

TEST_F(CompanyInfo, BlockTimesSelectWholeTenMinuteSteps)
{
    struct Case {
        const char* stored;
        const char* hour;
        const char* minute;
    };
    // Hour and minute are matched separately, and a part that is not in its list falls back to
    // "00". In "0935" the hour 09 stays but 35 is no ten-minute step; in "2750" the hour 27 does
    // not exist but the 50 stays. An empty value gives "00" twice.
    const Case cases[] = {{"0930", "09", "30"}, {"0935", "09", "00"}, {"", "00", "00"}, {"2750", "00", "50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Mode 2 is blocking by hours, the mode in which the time lists are enabled. Mode 1, set
        // after the loop, opens with them disabled.
        Sql(QStringLiteral("UPDATE companies SET web_block_mode = 2, web_block_start = '%1' WHERE company_id = 701")
                .arg(QString::fromUtf8(c.stored)));
        RecordingMessageSink sink;
        auto dlg = Open(701);
        EXPECT_EQ(Combo(*dlg, B::IDC_START_HOUR)->currentText(), c.hour);
        EXPECT_EQ(Combo(*dlg, B::IDC_START_MIN)->currentText(), c.minute);
        EXPECT_TRUE(dlg->Control(B::IDC_START_HOUR)->isEnabled());
    }
    Sql(QStringLiteral("UPDATE companies SET web_block_mode = 1 WHERE company_id = 701"));
    RecordingMessageSink sink;
    auto dlg = Open(701);
    EXPECT_FALSE(dlg->Control(B::IDC_START_HOUR)->isEnabled());
    qobject_cast<QRadioButton*>(dlg->Control(B::IDC_BLOCK_HOURS))->click();
    EXPECT_TRUE(dlg->Control(B::IDC_END_MIN)->isEnabled());
}

TEST_F(CompanyInfo, WithdrawFloorBelowTheLimitIsRefusedAndRestored)
{
    RecordingMessageSink sink;
    auto dlg = Open(701);
    dlg->show();
    Set(*dlg, B::IDC_COMPANY_FLOOR, QStringLiteral("150000"));
    // An accepted value becomes the one to go back to.
    EXPECT_TRUE(dlg->OnCompanyFloorFocusOut());
    Set(*dlg, B::IDC_COMPANY_FLOOR, QStringLiteral("99999"));
    Set(*dlg, B::IDC_NAME, QStringLiteral("아직 저장 안 함"));
    // 99999 is one below the limit of 100000.
    EXPECT_FALSE(dlg->OnCompanyFloorFocusOut());
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "즉시출금 잔액한도는 10만원 이상이어야 합니다.");
    EXPECT_EQ(sink.boxes[0].caption, "오류");
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONERROR));
    // The field returns to 150000, the last accepted entry, and not to what the window held when
    // it opened.
    EXPECT_EQ(Edit(*dlg, B::IDC_COMPANY_FLOOR)->text(), "150000");
    EXPECT_EQ(dlg->focusWidget(), dlg->Control(B::IDC_COMPANY_FLOOR));
}

TEST_F(CompanyInfo, LoginIdCheck)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    dlg->show();
    // Two characters: refused before any call.
    Set(*dlg, B::IDC_LOGIN_ID, QStringLiteral("ab"));
    dlg->OnCheckId();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("아이디는 3자이상 입력해주세요")});
    // The refusal is local: the last database call is not an id check, so the short id never left
    // the window.
    EXPECT_FALSE(dlg->Office().LastCallText().startsWith(QStringLiteral("ca_CheckUserID")));
    EXPECT_FALSE(dlg->m_bIdVerified);

    // Taken, then free.
    sink.clear();
    Set(*dlg, B::IDC_LOGIN_ID, QStringLiteral("boss7"));
    dlg->OnCheckId();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("등록된 아이디가 있습니다. 다시 시도하세요.")});
    EXPECT_FALSE(dlg->m_bIdVerified);
    sink.clear();
    Set(*dlg, B::IDC_LOGIN_ID, QStringLiteral("boss77"));
    dlg->OnCheckId();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("등록가능한 아이디 입니다.")});
    EXPECT_TRUE(dlg->m_bIdVerified);
    // Once an id is found free the button is disabled, and it comes back only when the id changes.
    EXPECT_FALSE(dlg->Control(B::IDC_CHECK_ID)->isEnabled());

    // A change of the id asks for a new check.
    QTest::keyClick(Edit(*dlg, B::IDC_LOGIN_ID), Qt::Key_8);
    EXPECT_FALSE(dlg->m_bIdVerified);
    EXPECT_TRUE(dlg->Control(B::IDC_CHECK_ID)->isEnabled());
    FillNewCompany(*dlg, QStringLiteral("검사안함"));
    Set(*dlg, B::IDC_PASSWORD, QStringLiteral("pw"));
    sink.clear();
    dlg->OnOk();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "아이디 중복검사를 해주세요!");
    EXPECT_EQ(dlg->m_nSaveResult, 0);
}

// The default password comes from the server's setting; No goes back to
// the password field, Yes saves it (as a hash).
TEST_F(CompanyInfo, DefaultPasswordQuestion)
{
    for (const int answer : {int(IDNO), int(IDYES)}) {
        SCOPED_TRACE(answer);
        RecordingMessageSink sink;
        auto dlg = Open(0);
        dlg->show();
        // The Yes round really adds a company and a login, so each round has its own id and name.
        const QString id = answer == IDNO ? QStringLiteral("defno") : QStringLiteral("defyes");
        FillNewCompany(*dlg, QStringLiteral("기본암호") + id);
        Set(*dlg, B::IDC_LOGIN_ID, id);
        dlg->OnCheckId();
        ASSERT_TRUE(dlg->m_bIdVerified);
        sink.clear();
        // The answer is queued before OnOk, because the question is asked and answered inside that
        // call.
        sink.answers = {answer};
        dlg->OnOk();
        ASSERT_GE(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text,
                  "로그인 비밀번호가 등록되지 않았습니다. \n비밀번호를 '9713'으로 등록하시겠습니까?");
        EXPECT_EQ(sink.boxes[0].caption, "주의");
        EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_YESNO));
        if (answer == IDNO) {
            EXPECT_EQ(dlg->m_nSaveResult, 0);
            EXPECT_EQ(dlg->focusWidget(), dlg->Control(B::IDC_PASSWORD));
        } else {
            ASSERT_GT(dlg->m_nSaveResult, 1) << sink.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Scalar(QStringLiteral("SELECT password_hash = crypt('9713', password_hash) FROM operators"
                                            " WHERE login_id = 'defyes'")),
                      "1");
        }
    }
    // The question shows what the setting holds.
    Sql(QStringLiteral("UPDATE server_text_settings SET value = '0420' WHERE name = 'company_default_password'"));
    // EXPECT rather than ASSERT, so that a mismatch does not skip the line that puts the setting
    // back.
    EXPECT_EQ(COfficeService(App()).CompanyDefaultPassword().Value(), "0420");
    // The setting lives in the shared database, and the question tested above expects '9713'.
    Sql(QStringLiteral("UPDATE server_text_settings SET value = '9713' WHERE name = 'company_default_password'"));
}

TEST_F(CompanyInfo, SaveChecksInOrder)
{
    struct Case {
        const char* name;
        std::function<void(CDlgCompanyInfo&)> fill;
        const char* message;
        int focus;
    };
    // Several forms break more than one rule, and the message shows which check comes first. The
    // two number cases have no name either, so the numbers are checked before the name. The low
    // floor and the short mobile both lack a login, so each of them comes before the login check.
    const Case cases[] = {
        {"no name", [](CDlgCompanyInfo&) {}, "회사명을 입력하세요!", B::IDC_NAME},
        {"distance out of range",
         [](CDlgCompanyInfo& d) { Set(d, B::IDC_DISTANCE2, QStringLiteral("301")); },
         "0에서 300 사이의 정수를 입력하십시오.", B::IDC_DISTANCE2},
        {"not a number", [](CDlgCompanyInfo& d) { Set(d, B::IDC_GRADE3, QStringLiteral("x")); },
         "정수를 입력하십시오.", B::IDC_GRADE3},
        {"floor below the limit",
         [](CDlgCompanyInfo& d) {
             FillNewCompany(d, QStringLiteral("가"));
             Set(d, B::IDC_COMPANY_FLOOR, QStringLiteral("50000"));
         },
         "즉시출금 잔액한도는 10만원 이상이어야 합니다.", B::IDC_COMPANY_FLOOR},
        {"head office without a mobile",
         [](CDlgCompanyInfo& d) {
             FillNewCompany(d, QStringLiteral("가"));
             // Replaces the valid number just filled in with one of six digits.
             Set(d, B::IDC_MOBILE, QStringLiteral("010-123"));
         },
         "인증관리를 위해 대표자의 휴대폰 번호가 필요합니다.\n휴대폰번호가 올바르지 않거나 입력되지 않았습니다.",
         B::IDC_MOBILE},
        {"head office without a login", [](CDlgCompanyInfo& d) { FillNewCompany(d, QStringLiteral("가")); },
         "로그인 아이디와 패스워드를 입력하세요.", B::IDC_LOGIN_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        auto dlg = Open(0);
        dlg->show();
        c.fill(*dlg);
        dlg->OnOk();
        // Exactly one box: the save stops at the first failed check and does not list the rest.
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dlg->focusWidget(), dlg->Control(c.focus));
        EXPECT_EQ(dlg->m_nSaveResult, 0);
    }
}

TEST_F(CompanyInfo, ModeControls)
{
    RecordingMessageSink sink;
    auto add = Open(0);
    EXPECT_EQ(add->windowTitle(), "회사 추가");
    EXPECT_FALSE(add->Control(B::IDC_LOGIN_ID)->isHidden());
    EXPECT_FALSE(add->Control(B::IDC_ADMIN)->isHidden());
    EXPECT_TRUE(add->Control(B::IDC_PRICE_SETTINGS)->isEnabled());
    EXPECT_EQ(Edit(*add, B::IDC_COMPANY_FLOOR)->text(), "100000");
    // The centre code no longer equals the operator's company 700, so the window hides the
    // administrator control. The next test's SetUp restores it.
    App().m_company.m_nCenterCode = 10;
    auto notCentre = Open(0);
    EXPECT_TRUE(notCentre->Control(B::IDC_ADMIN)->isHidden());

    // The stored share is 9 but the company belongs to no group, so the window must show 0 and
    // keep the field read-only.
    Sql(QStringLiteral("UPDATE companies SET center2_code = 0, auto_share = 1, share_group_id = 0,"
                       " share_own_to_group = 9 WHERE company_id = 701"));
    auto edit = Open(701);
    EXPECT_EQ(edit->windowTitle(), "회사정보");
    EXPECT_TRUE(edit->Control(B::IDC_LOGIN_ID)->isHidden());
    EXPECT_EQ(Combo(*edit, B::IDC_COMPANY_KIND)->currentText(), "지사");
    EXPECT_EQ(Edit(*edit, B::IDC_OWN_TO_GROUP)->text(), "0");
    EXPECT_TRUE(Edit(*edit, B::IDC_OWN_TO_GROUP)->isReadOnly());
    EXPECT_TRUE(edit->Control(B::IDC_GROUP_TO_COA)->isEnabled());
    // Automatic sharing is stored as on, so this click turns it off and disables the field that
    // depends on it.
    Check(*edit, B::IDC_AUTO_SHARE)->click();
    EXPECT_FALSE(edit->Control(B::IDC_GROUP_TO_COA)->isEnabled());
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// Enter moves to the next control; on the save button it saves.
TEST_F(CompanyInfo, EnterMovesToTheNextControl)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    dlg->show();
    dlg->activateWindow();
    // QApplication::focusWidget gives a widget only while its window is active. The other tests
    // ask the window for its own focus widget and do not need this.
    QApplication::setActiveWindow(dlg.get());
    dlg->Control(B::IDC_NAME)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), dlg->Control(B::IDC_NAME));
    QTest::keyClick(dlg->Control(B::IDC_NAME), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Control(B::IDC_REPRESENTATIVE));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // Enter in a field must not act as the default button and save the half-filled form.
    EXPECT_EQ(dlg->m_nSaveResult, 0);

    dlg->Control(B::IDC_SAVE)->setFocus();
    QTest::keyClick(dlg->Control(B::IDC_SAVE), Qt::Key_Return);
    // The missing-name message is the evidence that Enter on the button started a save.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("회사명을 입력하세요!")});
}

// The fee shows its separators except while it is typed in; the centres
// take their names from the document's company map.
TEST_F(CompanyInfo, FeeFormatAndCentreNames)
{
    RecordingMessageSink sink;
    CPloverDoc doc(App());
    doc.m_mapAllCompany[800] = std::make_unique<CObjCompany>();
    doc.m_mapAllCompany[800]->m_strName = QStringLiteral("위탁센터");
    Sql(QStringLiteral("UPDATE companies SET company_fee = 1500, center1_code = 800, center2_code = 4242"
                       " WHERE company_id = 701"));
    auto dlg = Open(701, &doc);
    EXPECT_EQ(Edit(*dlg, B::IDC_FEE)->text(), "1,500");
    // The focus handlers are called directly, so the test does not depend on which window has the
    // focus.
    dlg->OnFeeFocusIn();
    EXPECT_EQ(Edit(*dlg, B::IDC_FEE)->text(), "1500");
    Set(*dlg, B::IDC_FEE, QStringLiteral("25000"));
    dlg->OnFeeFocusOut();
    EXPECT_EQ(Edit(*dlg, B::IDC_FEE)->text(), "25,000");
    // Leaving the field also updates the record, not just the text shown.
    EXPECT_EQ(dlg->m_rec.nCompanyFee, 25000);

    EXPECT_EQ(Combo(*dlg, B::IDC_CENTER1_KIND)->currentText(), "위탁사");
    EXPECT_EQ(Edit(*dlg, B::IDC_CENTER1_NAME)->text(), "위탁센터");
    EXPECT_FALSE(dlg->Control(B::IDC_CENTER1_NAME)->isHidden());
    EXPECT_EQ(Edit(*dlg, B::IDC_CENTER2_NAME)->text(), ""); // not in the map
    // A centre missing from the map shows an empty name, but its code stays in the record, so a
    // save does not lose it. Only OnCenter2None resets it to 0.
    EXPECT_EQ(dlg->m_rec.nCenter2, 4242);
    dlg->OnCenter2None();
    EXPECT_EQ(dlg->SaveArguments().rec.nCenter2, 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

} // namespace
