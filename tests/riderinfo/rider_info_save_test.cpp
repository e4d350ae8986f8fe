// The rider record's save against a small fixture: the checks in their
// order, the duplicate rules, the 90 arguments of a filled form, a new
// rider and a change reaching the rider list and the history, refusals that
// keep the dialog open, the virtual account, the fee presets and the
// history dialog's period.
#include "controls/CRecordRiderLog.h"
#include "core/CObjCompany.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "riders/CDlgRiderCoin.h"
#include "riders/CDlgRiderHistory.h"
#include "riders/CDlgRiderInfo.h"
#include "riders/CRecordRiderDetail.h"
#include "riders/CTabRider.h"
#include "riders/CViewRider.h"
#include "riders/RiderCommands.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

namespace {

using D = CDlgRiderInfo;
using R = CObjRiderDetail;

// ---------------------------------------------------------------------------
// The checks as pure rules.

// A record whose ten limited rates all pass: a new rider's rates.
R PassingRates()
{
    // Each test row starts from this record and spoils one rate, so the values must stay within
    // every limit. The own rates sit at 0 or exactly at their bound of 100, the shared ones at 23
    // and 15 below their bound of 30. With a passing base, the message that comes back can be
    // blamed on the one altered field.
    R r;
    r.m_nOwnTransferCashRate = 0;
    r.m_nOwnTransferCreditRate = 100;
    r.m_nOwnCashRate = 0;
    r.m_nOwnCreditRate = 100;
    r.m_nOtherCashRate = 23;
    r.m_nOtherCreditRate = 23;
    r.m_nOwnTruckCashRate = 0;
    r.m_nOwnTruckCreditRate = 100;
    r.m_nOtherTruckCashRate = 15;
    r.m_nOtherTruckCreditRate = 15;
    r.m_nOwnSubwayCashRate = 999; // the subway rates have no limit
    r.m_nOtherSubwayCreditRate = 999;
    return r;
}

// Drives the static RateLimitMessage without a dialog or a database. The rows pin three rules: a
// limit applies to percentages and not to amounts in 원, the bound itself passes (30 or 100), and
// car type 4, the subway, lifts the shared limits but not the own ones.
TEST(RiderRecordChecks, RateLimitsInOrder)
{
    // Pointers to members let one loop set a different rate and its unit flag per row. For
    // example, the first row sets m_nOtherCashRate to 31 with m_bOtherCashWon false and car type
    // 0, which exceeds 30. The same 31 with the flag true is an amount and passes.
    const struct {
        const char* name;
        int R::*rate;
        bool R::*won;
        int value;
        bool won_;
        int car;
        const char* message; // empty: passes
    } cases[] = {
        {"shared cash 31 % motorbike", &R::m_nOtherCashRate, &R::m_bOtherCashWon, 31, false, 0,
         "타사콜 현금 추가 비율을 30이하로 설정하세요."},
        {"shared cash 31 % subway", &R::m_nOtherCashRate, &R::m_bOtherCashWon, 31, false, 4, ""},
        {"shared cash 31 원 motorbike", &R::m_nOtherCashRate, &R::m_bOtherCashWon, 31, true, 0, ""},
        {"shared cash exactly 30", &R::m_nOtherCashRate, &R::m_bOtherCashWon, 30, false, 0, ""},
        {"own cash exactly 100", &R::m_nOwnCashRate, &R::m_bOwnCashWon, 100, false, 0, ""},
        {"own cash 101 on subway", &R::m_nOwnCashRate, &R::m_bOwnCashWon, 101, false, 4,
         "자사콜 현금 추가 비율을 100이하로 설정하세요."},
        {"transfer cash 101", &R::m_nOwnTransferCashRate, &R::m_bOwnTransferCashWon, 101, false, 0,
         "자사콜 이체 현금 추가 비율을 100이하로 설정하세요."},
        {"transfer credit 101", &R::m_nOwnTransferCreditRate, &R::m_bOwnTransferCreditWon, 101, false, 0,
         "자사콜 이체 신용 추가 비율을 100이하로 설정하세요."},
        {"own truck cash 101", &R::m_nOwnTruckCashRate, &R::m_bOwnTruckCashWon, 101, false, 0,
         "자사트럭콜 현금 추가 비율을 100이하로 설정하세요."},
        {"shared truck cash 31", &R::m_nOtherTruckCashRate, &R::m_bOtherTruckCashWon, 31, false, 5,
         "타사트럭콜 현금 추가 비율을 30이하로 설정하세요."},
        {"own credit 101", &R::m_nOwnCreditRate, &R::m_bOwnCreditWon, 101, false, 0,
         "자사콜 신용 추가 비율을 100이하로 설정하세요."},
        {"shared credit 31", &R::m_nOtherCreditRate, &R::m_bOtherCreditWon, 31, false, 1,
         "타사콜 신용 추가 비율을 30이하로 설정하세요."},
        {"own truck credit 5000 원", &R::m_nOwnTruckCreditRate, &R::m_bOwnTruckCreditWon, 5000, true, 0, ""},
        {"own truck credit 101", &R::m_nOwnTruckCreditRate, &R::m_bOwnTruckCreditWon, 101, false, 0,
         "자사트럭콜 신용 추가 비율을 100이하로 설정하세요."},
        {"shared truck credit 31", &R::m_nOtherTruckCreditRate, &R::m_bOtherTruckCreditWon, 31, false, 3,
         "타사트럭콜 신용 추가 비율을 30이하로 설정하세요."},
        {"shared truck credit 31 subway", &R::m_nOtherTruckCreditRate, &R::m_bOtherTruckCreditWon, 31, false, 4, ""},
    };
    // The base record has to pass by itself, otherwise a message in the loop below could come from
    // a rate the row did not touch.
    EXPECT_EQ(D::RateLimitMessage(PassingRates()), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row keeps the previous row's bad rate from failing this one.
        R r = PassingRates();
        r.m_nCarType = c.car;
        r.*c.rate = c.value;
        r.*c.won = c.won_;
        EXPECT_EQ(D::RateLimitMessage(r), QString::fromUtf8(c.message));
    }

    // The first failing check in the table's order is the one reported.
    R r = PassingRates();
    // The trailing numbers are places in the order of the checks, not the order of assignment.
    // Places 7, 6 and 8 fail together and the message for 6 comes back. Setting place 2 wrong
    // afterwards takes the report over from 6, so exactly one message is given however many rates
    // are wrong.
    r.m_nOwnCreditRate = 101;     // 7
    r.m_nOtherTruckCashRate = 31; // 6
    r.m_nOtherCreditRate = 31;    // 8
    EXPECT_EQ(D::RateLimitMessage(r), "타사트럭콜 현금 추가 비율을 30이하로 설정하세요.");
    r.m_nOwnTransferCreditRate = 200; // 2
    EXPECT_EQ(D::RateLimitMessage(r), "자사콜 이체 신용 추가 비율을 100이하로 설정하세요.");
}

// The car number is needed when three things meet: insured is 1, the side is 0 and the number is
// empty. The first row has all three, and each of the others breaks one of them.
TEST(RiderRecordChecks, InsuredWithOwnCompanyNeedsTheCarNumber)
{
    const struct {
        int insured, side;
        const char* carNo;
        bool needs;
    } cases[] = {{1, 0, "", true}, {1, 1, "", false}, {1, 0, "서울12가3456", false}, {0, 0, "", false}};
    for (const auto& c : cases) {
        R r;
        r.m_bInsurance = c.insured;
        r.m_nInsuranceSide = c.side;
        r.m_strCarNo = QString::fromUtf8(c.carNo);
        EXPECT_EQ(D::NeedsCarNo(r), c.needs) << c.insured << c.side << c.carNo;
    }
}

// ---------------------------------------------------------------------------
// The dialog against the database.

// Head office 600 (centre 600) with branch 601; head office 900 apart.
// Operator 61 administers riders, 63 may not. Riders: 6001 of 600 (number 7,
// terminal 010-1111-0001, resident 800101-1000001), 6002 of branch 601
// (number 7 too), 9001 of the other office (terminal 010-2222-0002).
class RiderSave : public DbTest {
public:
    // Hides the base class's static function of the same name, so the base has to be called
    // explicitly, and before the SQL below. The rows are inserted once for the suite, not for each
    // test.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without s_app the seeding is skipped.
        if (!s_app)
            return;
        // Several tests rest on details of these rows. The two bank 20 numbers of 600 go in with
        // 000002 before 000001, so a test can tell the lowest number from the first inserted. Bank
        // 88 has a single number for 600, which makes it easy to empty. The riders' rates lie
        // within the limits, so saving 6001 with other fields changed is not stopped by them. 6002
        // and 9001 have blank resident numbers, which must not count as duplicates.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (600, 600, 600, 6, '육백퀵'), (601, 600, 600, 6, '육백지사'), (900, 900, 900, 9, '구백퀵');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, level, right_rider_admin) VALUES
  (61, 600, 'boss6', crypt('pass6100', gen_salt('bf', 4)), '김대표', 0, true),
  (63, 600, 'clerk6', crypt('pass6300', gen_salt('bf', 4)), '이직원', 0, false);
INSERT INTO baecha_groups (group_id, center_code, name) VALUES (6101, 600, '강남배차');
INSERT INTO rider_groups (group_id, company_id, name) VALUES (6201, 600, 'A조');
INSERT INTO riders (rider_id, company_id, rider_no, name, pda_phone, resident_no, car_type, view_range,
                    other_cash_rate, other_credit_rate, other_truck_cash_rate, other_truck_credit_rate,
                    own_credit_rate, own_truck_credit_rate, own_transfer_credit_rate) VALUES
  (6001, 600, 7, '김기사', '010-1111-0001', '800101-1000001', 0, 65, 23, 23, 15, 15, 100, 100, 100),
  (6002, 601, 7, '박지사', '010-1111-0002', '', 0, 65, 23, 23, 15, 15, 100, 100, 100),
  (9001, 900, 3, '남의기사', '010-2222-0002', '', 0, 65, 23, 23, 15, 15, 100, 100, 100);
INSERT INTO virtual_account_pool (bank_code, account_no, parent_code) VALUES
  (20, '920-0600-000002', 600), (20, '920-0600-000001', 600), (88, '988-0600-000001', 600),
  (20, '920-0900-000001', 900);
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        // Settings are kept in a file of this test's temporary directory, so one test's profile
        // does not carry over to the next. TearDown lifts the override again.
        CProfile::SetFileOverride(m_dir.filePath(QStringLiteral("profile.ini")));
        // The login comes before the document's loads, so they run with a session and with the
        // company codes already set.
        LogIn(61);
        m_doc = std::make_unique<CPloverDoc>(App());
        m_doc->LoadTons();
        m_doc->LoadCarTypes();
        m_doc->LoadCarTypes2();
        m_doc->LoadAllCompanies();
    }
    // Takes things down in the reverse order of their making. The frame goes first, then the
    // application's raw pointer to the document is cleared, and after that the document itself is
    // destroyed, so no pointer to it outlives it.
    void TearDown() override
    {
        m_frame.reset();
        App().m_pDoc = nullptr;
        m_doc.reset();
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }

    // Sets up both sides of a login: the database session through LogInAs, then the application's
    // own fields by hand. Tests call it again to change user in the middle, so each field that
    // differs between users has to be set here.
    static void LogIn(int user)
    {
        LogInAs(user);
        App().m_nUserID = user;
        App().m_nCompanyCode = 600;
        App().m_strUserName = user == 61 ? QStringLiteral("김대표") : QStringLiteral("이직원");
        App().m_company.m_nCompanyID = 600;
        App().m_company.m_nCenterCode = 600;
        App().m_company.m_nGroupCode = 6;
        // This flag is true for user 63 as well, although the database denies him rider
        // administration. The refusal test needs that difference: it is the server's answer that
        // has to stop the save, not the client's flag.
        App().m_bRightRiderAdmin = true;
        App().m_bRightRiderCharge = true;
        App().m_bConnected = true;
    }

    // Builds the dialog without running it modally. A rider key of 0 means a new rider, and
    // company 0 stands for the logged-in company. Until something accepts the dialog, result()
    // stays at Rejected, which the tests use to see that it was kept open.
    std::unique_ptr<D> Open(int riderID, int company = 600)
    {
        auto dlg = std::make_unique<D>(App(), m_doc.get());
        // The key, the company and the frame are set before OnInitDialog, because that call fills
        // the form from them. The frame is borrowed and is null in tests that did not call
        // ShowRiderList.
        dlg->m_nRiderID = riderID;
        dlg->m_nCompanyCode = company;
        dlg->m_pFrame = m_frame.get();
        dlg->OnInitDialog();
        return dlg;
    }

    // The riders section of a frame, its rider search page active.
    CTabRider* ShowRiderList()
    {
        // The application's document pointer is set before the frame is built, so the views made
        // for it find the document. TearDown clears it again.
        App().m_pDoc = m_doc.get();
        for (int id : {600, 601}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::number(id);
            // The list keeps a raw pointer and the map owns the object. The pointer is taken
            // before the move and stays good after it, since moving a unique_ptr does not move the
            // object it owns.
            m_doc->m_arrOurCompany.push_back(c.get());
            m_doc->m_mapOurCompany[id] = std::move(c);
        }
        m_frame = std::make_unique<CMainFrame>(App());
        m_frame->SetViewHome(nullptr, new QWidget(), nullptr);
        RegisterRiderCommands(App(), m_frame.get());
        m_frame->SwitchView(CMainFrame::TabRider);
        auto* view = qobject_cast<CViewRider*>(m_frame->FindMainView(CMainFrame::TabRider));
        // Returns null when the section or its search page is not there, so callers assert the
        // page before they use its model.
        return view ? qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch)) : nullptr;
    }

    // These helpers turn a control id into its widget. A qobject_cast to the wrong class gives
    // null and the tests use the result directly, so the id must belong to a control of the kind
    // the helper names.
    static QLineEdit* Edit(D& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }
    static QComboBox* Combo(D& d, int id) { return qobject_cast<QComboBox*>(d.Control(id)); }
    static QCheckBox* Check(D& d, int id) { return qobject_cast<QCheckBox*>(d.Control(id)); }
    static QPlainTextEdit* Text(D& d, int id) { return qobject_cast<QPlainTextEdit*>(d.Control(id)); }
    // click() acts as a user's press: it toggles a check box and emits clicked, and it does
    // nothing on a disabled button. Its directly connected slots have run by the time it returns,
    // so results can be checked on the next line.
    static void Click(D& d, int id) { qobject_cast<QAbstractButton*>(d.Control(id))->click(); }
    // toInt gives 0 for a value that is not a number, so an expected 0 cannot be told from an
    // empty result here.
    static int Int(const QString& sql) { return Scalar(sql).toInt(); }
    static int Riders() { return Int(QStringLiteral("SELECT count(*) FROM riders")); }
    static int HistoryRows() { return Int(QStringLiteral("SELECT count(*) FROM rider_history")); }

    // The members are destroyed from the bottom up, so the frame would go before the document even
    // without TearDown, and the directory outlives both.
    QTemporaryDir m_dir;
    std::unique_ptr<CPloverDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};

// The duplicate check, then the insurance check, then the rates: the first
// that fails stops the save, the later ones do not run; all passing saves.
TEST_F(RiderSave, ChecksRunInOrderAndTheFirstFailureStops)
{
    // The sink collects message boxes in place of showing them, so a save that raises one does not
    // wait for a user. Its list shows how many boxes came and in what order.
    RecordingMessageSink sink;
    auto dlg = Open(0);
    D& d = *dlg;
    // The form is made to fail all three checks at once: number 7 is taken in 600, the rider is
    // insured without a car number, and the shared cash rate is 31. Each round below repairs one
    // fault, which uncovers the next check.
    Edit(d, D::IDC_NAME)->setText(QStringLiteral("최신입"));
    Edit(d, D::IDC_RIDER_NO)->setText(QStringLiteral("7")); // 6001's number in 600
    qobject_cast<QRadioButton*>(d.Control(D::IDC_INSURED_YES))->setChecked(true);
    Edit(d, D::IDC_OTHER_CASH)->setText(QStringLiteral("31"));
    const int riders = Riders();

    Click(d, D::IDC_SAVE);
    // One box is the proof that the save stopped there. Had the later checks run as well, the
    // missing car number and the rate of 31 would have added two more.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, "중복 에러");
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_OK));
    EXPECT_TRUE(sink.boxes[0].text.contains(QStringLiteral("김기사")));

    // Emptied before every round, so the count of 1 belongs to that click alone.
    sink.clear();
    Edit(d, D::IDC_RIDER_NO)->setText(QStringLiteral("8"));
    Click(d, D::IDC_SAVE);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "보험에 가입될 경우 차량번호를 입력하여야 합니다.");
    // The type also carries the button bits, so the icon has to be masked out before it is
    // compared.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    // focusWidget() gives the child that was last given the focus inside this dialog. It works
    // although the dialog is not the active window, which a check of the application's focus would
    // need.
    EXPECT_EQ(d.focusWidget(), d.Control(D::IDC_CAR_NO));

    sink.clear();
    Edit(d, D::IDC_CAR_NO)->setText(QStringLiteral("서울12가3456"));
    Click(d, D::IDC_SAVE);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "타사콜 현금 추가 비율을 30이하로 설정하세요.");
    // After three refused saves the table has to be unchanged and the dialog still in its
    // new-rider state, so that the next click inserts.
    EXPECT_EQ(Riders(), riders);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.IsNewRider());

    sink.clear();
    // 30 is the limit itself and must pass; 31 was the smallest whole number over it.
    Edit(d, D::IDC_OTHER_CASH)->setText(QStringLiteral("30"));
    Click(d, D::IDC_SAVE);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Riders(), riders + 1);
    // By now the dialog's m_nRiderID holds the key the save returned, no longer 0, and so finds
    // the inserted row.
    EXPECT_EQ(Int(QStringLiteral("SELECT other_cash_rate FROM riders WHERE rider_id = %1").arg(d.m_nRiderID)), 30);
}

// Code 0 means free, 1 a rider number taken within the same company, and 2 a terminal or resident
// number held by another rider of the head office or its branches. The first part asks the service
// directly; the second sees the answer stop the dialog.
TEST_F(RiderSave, DuplicateRules)
{
    CRiderService riders(App());
    // key is the rider being edited, whose own numbers do not count against him; 0 stands for a
    // new rider. The scopes differ. Number 7 exists in both 600 and 601, being checked per
    // company, while the terminal of 6002 in branch 601 is found from 600. The terminal of 9001 is
    // not, as 900 is another office.
    const struct {
        const char* name;
        int company, riderNo;
        const char *pda, *resident;
        int key, code;
    } cases[] = {
        {"free numbers", 600, 8, "010-9999-0000", "900101-1000000", 0, 0},
        {"terminal of another rider", 600, 8, "010-1111-0001", "", 0, 2},
        {"terminal of a branch's rider", 600, 8, "010-1111-0002", "", 0, 2},
        {"resident number of another rider", 601, 8, "", "800101-1000001", 0, 2},
        {"rider number taken in the company", 600, 7, "", "", 0, 1},
        {"rider number taken in the branch", 601, 7, "", "", 0, 1},
        {"own numbers of 6001", 600, 7, "010-1111-0001", "800101-1000001", 6001, 0},
        {"terminal of the other office's rider", 600, 8, "010-2222-0002", "", 0, 0},
        {"company 0 is the session's", 0, 7, "", "", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = riders.CheckRiderDuplicate(c.company, c.riderNo, QString::fromUtf8(c.pda),
                                                  QString::fromUtf8(c.resident), c.key);
        // Tells a failed call from an answer: the result has to be valid before its code means
        // anything.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nCode, c.code);
        // A message comes with a code other than 0, and a free number has none.
        EXPECT_EQ(r->strMessage.isEmpty(), c.code == 0);
    }
    // Code 2 stops the dialog's save too, with the server's message.
    RecordingMessageSink sink;
    auto dlg = Open(0);
    // Number 8 is free in 600, so the resident number of 6001 on the next line is what stops this
    // save.
    Edit(*dlg, D::IDC_RIDER_NO)->setText(QStringLiteral("8"));
    Edit(*dlg, D::IDC_RESIDENT_NO)->setText(QStringLiteral("800101-1000001"));
    const int before = Riders();
    Click(*dlg, D::IDC_SAVE);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, "중복 에러");
    EXPECT_EQ(Riders(), before);
}

// The 90 arguments from a filled form, by position.
TEST_F(RiderSave, SaveCallCarriesTheFormInItsNinetyArguments)
{
    // Starts from a stored rider, so argument 1 is a real key. The fields are then given values
    // that differ as far as possible, so that two swapped arguments show up.
    auto dlg = Open(6001);
    D& d = *dlg;
    // The apostrophe would break a call that pasted texts into its SQL. Argument 30 has to carry
    // it unchanged.
    Edit(d, D::IDC_NAME)->setText(QStringLiteral("김'기사"));
    Edit(d, D::IDC_RIDER_NO)->setText(QStringLiteral("17"));
    Edit(d, D::IDC_START_PLACE)->setText(QStringLiteral("역삼동"));
    Edit(d, D::IDC_PDA)->setText(QStringLiteral("010-1111-0009"));
    Edit(d, D::IDC_MOBILE)->setText(QStringLiteral("010-3333-0009"));
    Edit(d, D::IDC_RESIDENT_NO)->setText(QStringLiteral("800101-1000009"));
    Edit(d, D::IDC_LICENSE_NO)->setText(QStringLiteral("11-22-333333-44"));
    Edit(d, D::IDC_POLICY_NO)->setText(QStringLiteral("P-77"));
    Text(d, D::IDC_ADDRESS)->setPlainText(QStringLiteral("서울시 강남구"));
    Text(d, D::IDC_MEMO)->setPlainText(QStringLiteral("메모"));
    Text(d, D::IDC_INSURANCE_MEMO)->setPlainText(QStringLiteral("보험메모"));
    Edit(d, D::IDC_CAR_NO)->setText(QStringLiteral("서울12가3456"));
    Edit(d, D::IDC_ACCOUNT_NO)->setText(QStringLiteral("352-0000-1111"));
    Edit(d, D::IDC_ACCOUNT_HOLDER)->setText(QStringLiteral("김기사"));
    // Bank entries are found by the code stored with them, not by their place in the list. The
    // rider's own bank 88 ends up in argument 50 and the virtual account's bank 20 in argument 17.
    Combo(d, D::IDC_BANK)->setCurrentIndex(Combo(d, D::IDC_BANK)->findData(88));
    Combo(d, D::IDC_VIRTUAL_BANK)->setCurrentIndex(Combo(d, D::IDC_VIRTUAL_BANK)->findData(20));
    Combo(d, D::IDC_BAECHA_GROUP)->setCurrentIndex(Combo(d, D::IDC_BAECHA_GROUP)->findData(6101));
    Combo(d, D::IDC_RIDER_GROUP)->setCurrentIndex(Combo(d, D::IDC_RIDER_GROUP)->findData(6201));
    Combo(d, D::IDC_CAR_TYPE)->setCurrentIndex(D::kCarTruck);
    // The handler is called by hand after the index is set. It comes before the tonnage and body
    // are picked, so that its work on the form cannot undo those choices.
    d.OnCarTypeChanged();
    Combo(d, D::IDC_TON)->setCurrentIndex(1);
    d.OnTonChanged();
    Combo(d, D::IDC_TRUCK_BODY)->setCurrentIndex(1);
    // The three view boxes travel as one number in argument 10, one bit each: 2 + 32 + 64 = 98.
    Check(d, D::IDC_VIEW_DAMA)->setChecked(true);
    Check(d, D::IDC_VIEW_TRUCK)->setChecked(true);
    Check(d, D::IDC_VIEW_CARD)->setChecked(true);
    Combo(d, D::IDC_PAY_TYPE)->setCurrentIndex(1);
    d.OnPayTypeChanged();
    Combo(d, D::IDC_WITHDRAW_DAY)->setCurrentIndex(4);
    // Amounts are typed with thousands separators and have to arrive as plain numbers: "150,000"
    // becomes 150000 in argument 19.
    Edit(d, D::IDC_PAYMENT)->setText(QStringLiteral("150,000"));
    Edit(d, D::IDC_DAY_DEDUCT)->setText(QStringLiteral("3,000"));
    Edit(d, D::IDC_EXTRA_DEDUCT)->setText(QStringLiteral("2,000"));
    Edit(d, D::IDC_BASE_CHARGE)->setText(QStringLiteral("50,000"));
    // The values 1 to 14 are all different, so each rate can be followed to its place. The places
    // do not follow the form: the subway rates 11 to 14 arrive as 11, 13, 12, 14 in arguments 73
    // to 76, both cash rates before both credit rates.
    const std::pair<int, int> rates[] = {
        {D::IDC_TRANSFER_CASH, 1},  {D::IDC_TRANSFER_CREDIT, 2},  {D::IDC_OWN_CASH, 3},
        {D::IDC_OWN_CREDIT, 4},     {D::IDC_OTHER_CASH, 5},       {D::IDC_OTHER_CREDIT, 6},
        {D::IDC_OWN_TRUCK_CASH, 7}, {D::IDC_OWN_TRUCK_CREDIT, 8}, {D::IDC_OTHER_TRUCK_CASH, 9},
        {D::IDC_OTHER_TRUCK_CREDIT, 10}, {D::IDC_OWN_SUBWAY_CASH, 11}, {D::IDC_OWN_SUBWAY_CREDIT, 12},
        {D::IDC_OTHER_SUBWAY_CASH, 13}, {D::IDC_OTHER_SUBWAY_CREDIT, 14},
    };
    for (const auto& [id, value] : rates)
        Edit(d, id)->setText(QString::number(value));
    // Units in 원 where the cash rows are odd, so each unit is told apart.
    for (int id : {D::IDC_TRANSFER_CASH_UNIT, D::IDC_OTHER_CASH_UNIT, D::IDC_OTHER_TRUCK_CASH_UNIT,
                   D::IDC_OWN_SUBWAY_CREDIT_UNIT, D::IDC_OTHER_SUBWAY_CASH_UNIT, D::IDC_OWN_CREDIT_UNIT})
        Combo(d, id)->setCurrentIndex(1);
    // The numbers 21 to 26 go on with distinct values for the delays and limits. They land in
    // arguments 43 to 46 and in 80 and 81.
    Edit(d, D::IDC_OWN_DELAY_MIN)->setText(QStringLiteral("21"));
    Edit(d, D::IDC_OWN_DELAY_COUNT)->setText(QStringLiteral("22"));
    Edit(d, D::IDC_SHARE_DELAY_MIN)->setText(QStringLiteral("23"));
    Edit(d, D::IDC_SHARE_DELAY_COUNT)->setText(QStringLiteral("24"));
    Edit(d, D::IDC_OWN_LIMIT)->setText(QStringLiteral("25"));
    Edit(d, D::IDC_SHARE_LIMIT)->setText(QStringLiteral("26"));
    // setChecked does not emit clicked, unlike the Click helper. The rates typed above are
    // expected unchanged in the call, so ticking the fee-per-order box this way must not load the
    // presets that a click on it brings.
    for (int id : {D::IDC_LIMIT, D::IDC_PDA_BLOCK, D::IDC_OWN_CALLS_ONLY, D::IDC_SAVE_CUSTOMER_POS,
                   D::IDC_FEE_PER_ORDER})
        Check(d, id)->setChecked(true);
    // Cleared explicitly, so the expected zeros do not depend on what the stored rider or the
    // dialog's defaults had ticked.
    for (int id : {D::IDC_SMS_REFUSE, D::IDC_CANCEL_SMS_REFUSE, D::IDC_SHARE_BLOCK, D::IDC_OWN_ORDER_BLOCK,
                   D::IDC_CARD_REGISTERED, D::IDC_INSTANT_WITHDRAW, D::IDC_START_SIGN, D::IDC_DEST_SIGN,
                   D::IDC_LEFT})
        Check(d, id)->setChecked(false);
    // Ticked again after the loop cleared it, so that the start sign and the destination sign
    // differ.
    Check(d, D::IDC_DEST_SIGN)->setChecked(true);
    qobject_cast<QRadioButton*>(d.Control(D::IDC_INSURED_YES))->setChecked(true);
    qobject_cast<QRadioButton*>(d.Control(D::IDC_INSURANCE_OTHER))->click();
    Combo(d, D::IDC_INSURANCE_KIND)->setCurrentIndex(2); // 기타 (3)
    Combo(d, D::IDC_GRADE)->setCurrentIndex(2);
    // QDateEdit derives from QDateTimeEdit, so this one cast serves both kinds of picker.
    auto date = [&](int id) { return qobject_cast<QDateTimeEdit*>(d.Control(id)); };
    // The times are chosen to show which dates keep theirs. Joining at 13:14 and the insurance
    // start at 10:00 are expected as 00:00 in arguments 38 and 40, while leaving at 08:09 keeps
    // its time in argument 39.
    date(D::IDC_JOIN)->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(13, 14)));
    date(D::IDC_LEAVE)->setDateTime(QDateTime(QDate(2025, 6, 7), QTime(8, 9)));
    date(D::IDC_INSURANCE_START)->setDateTime(QDateTime(QDate(2025, 1, 2), QTime(10, 0)));
    date(D::IDC_INSURANCE_END)->setDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    date(D::IDC_LAST_PAYMENT_DAY)->setDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    // ReadForSave moves the form into m_rider, and SaveRiderCall then builds the call from that
    // record. The call is inspected and not run, so the stored rider stays as he was.
    d.ReadForSave();
    const CDbCall call = CRiderService::SaveRiderCall(d.m_rider, d.SaveExtras());
    ASSERT_TRUE(call.IsValid()) << call.Error().toStdString();
    const std::vector<CDbCall::Arg>& args = call.Args();
    ASSERT_EQ(args.size(), 90u);
    using A = CDbCall::Arg;
    // Positions count from 1, as in the call, while the argument vector counts from 0; the loop
    // below subtracts the one. Each value is built as an Arg, so a number sent as text would be a
    // mismatch too.
    const std::pair<int, A> expected[] = {
        {1, 6001}, {2, 17}, {3, 600}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 6201}, {9, 5},
        {10, 2 + 32 + 64}, {11, 1}, {12, 4}, {13, 0}, {14, 1}, {15, 0}, {16, 1}, {17, 20}, {18, 3},
        {19, 150000}, {20, 3000}, {21, 2000}, {22, 3}, {23, 5}, {24, 7}, {25, 9}, {26, 50000},
        {27, QStringLiteral("800101-1000009")}, {28, QStringLiteral("11-22-333333-44")}, {29, QStringLiteral("P-77")},
        {30, QStringLiteral("김'기사")}, {31, QStringLiteral("역삼동")}, {32, QStringLiteral("서울시 강남구")},
        {33, QStringLiteral("010-1111-0009")}, {34, QStringLiteral("010-3333-0009")}, {35, QStringLiteral("메모")},
        {36, 0}, {37, QStringLiteral("보험메모")}, {38, QStringLiteral("2024-03-05 00:00")},
        {39, QStringLiteral("2025-06-07 08:09")}, {40, QStringLiteral("2025-01-02 00:00")},
        {41, QStringLiteral("2026-01-01 00:00")}, {42, QStringLiteral("1899-12-30 00:00")},
        {43, 21}, {44, 22}, {45, 23}, {46, 24}, {47, 0}, {48, QStringLiteral("352-0000-1111")},
        {49, QStringLiteral("김기사")}, {50, 88}, {51, 0}, {52, QStringLiteral("김대표")},
        {53, 1}, {54, 0}, {55, 0}, {56, 0}, {57, 4}, {58, 6}, {59, 8}, {60, 10}, {61, 6101},
        {62, 1}, {63, 0}, {64, 0}, {65, 1}, {66, 1}, {67, 2}, {68, 0}, {69, 0}, {70, 1}, {71, 1}, {72, 0},
        {73, 11}, {74, 13}, {75, 12}, {76, 14}, {77, QStringLiteral("서울12가3456")}, {78, 0}, {79, 1},
        {80, 25}, {81, 26}, {82, 0}, {83, 0}, {84, 2}, {85, 1}, {86, 0}, {87, 1}, {88, 1}, {89, 1}, {90, 1},
    };
    // Guards the table itself: a row dropped from it would otherwise leave an argument unchecked
    // without any failure.
    ASSERT_EQ(std::size(expected), 90u);
    for (const auto& [pos, value] : expected)
        EXPECT_EQ(args[pos - 1], value) << "argument " << pos;
    // The call text keeps the format's two tabs; texts travel as parameters.
    EXPECT_EQ(call.Format().count(QLatin1Char('\t')), 2);
    // The text names the procedure but must not contain 김, which begins the rider's name, the
    // account holder and the operator. That shows the texts are not written into the SQL.
    EXPECT_TRUE(call.Sql(true).contains(QStringLiteral("call ca_SetRiderInfo6")));
    EXPECT_FALSE(call.Sql(true).contains(QStringLiteral("김")));
}

// A new rider, then a change: the list row, the record read again and the
// two history lines agree; texts with quotes come back as typed.
// The rider search shows 김기사's balance; a deposit booked in the deposit
// dialog (as the board opens it) shows in his row at once, not after a
// new search.
TEST_F(RiderSave, TheRiderListFollowsADepositBookedElsewhere)
{
    // The right to book deposits is given in the database as well, since LogIn sets the
    // application's flag alone. The balance has to be 1000 before ShowRiderList, because the list
    // reads it when the page is made.
    Sql("UPDATE operators SET right_rider_charge = true WHERE user_id = 61; "
        "UPDATE riders SET balance = 1000 WHERE rider_id = 6001");
    CTabRider* page = ShowRiderList();
    ASSERT_TRUE(page);
    // Finds the row by rider key and not by position, passing over total rows. The caption is
    // compared without its thousands separators, and "no row" sets a missing rider apart from a
    // wrong balance.
    auto balanceOf = [page](int rider) {
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordRiderDetail*>(model->GetRecord(i)); r && !r->IsTotal() && r->m_nRiderID == rider)
                return r->GetItem(8)->GetCaption(nullptr).remove(QLatin1Char(','));
        return QStringLiteral("no row");
    };
    ASSERT_EQ(balanceOf(6001), QStringLiteral("1000"));
    // Remembered to show later that the deposit changed one row and left the others' balances
    // alone.
    const QString other = balanceOf(6002);

    RecordingMessageSink sink;
    // The deposit dialog is given the application and the rider key, but neither the page nor the
    // frame. The list therefore has to learn of the booking by a way other than this dialog's
    // caller.
    CDlgRiderCoin dlg(App(), 6001);
    dlg.OnInitDialog();
    dlg.Edit(CDlgRiderCoin::IDC_AMOUNT)->setText(QStringLiteral("5000"));
    dlg.OnOK(); // answered yes
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << sink.texts().join('|').toStdString();
    // 1000 + 5000 = 6000 is checked in the database first and then in the row, so a failure shows
    // which of the two fell behind.
    EXPECT_EQ(Int("SELECT balance FROM riders WHERE rider_id = 6001"), 6000);
    EXPECT_EQ(balanceOf(6001), QStringLiteral("6000"));
    EXPECT_EQ(balanceOf(6002), other);
}

// Follows one rider through two saves with the list open. The first must add a row, a record and a
// registration line in the history; the second must alter that same row and record and add a line
// naming the changed fields.
TEST_F(RiderSave, NewRiderThenChangeReachListRecordAndHistory)
{
    CTabRider* page = ShowRiderList();
    ASSERT_TRUE(page);
    CReportModel* model = page->GetReportCtrl()->GetModel();
    // Taken before the save. As rows count from 0, this number is also the index at which the new
    // rider's row is expected.
    const int rows = model->GetRecordCount();

    RecordingMessageSink sink;
    auto dlg = Open(0, 0); // company 0: the logged-in company
    // Apostrophes, and a line break in the memo, are put in to show that texts are neither cut nor
    // escaped on their way in and back out.
    Edit(*dlg, D::IDC_NAME)->setText(QStringLiteral("O'Neil 김"));
    Edit(*dlg, D::IDC_RIDER_NO)->setText(QStringLiteral("41"));
    Edit(*dlg, D::IDC_MOBILE)->setText(QStringLiteral("010-4141-0001"));
    Text(*dlg, D::IDC_ADDRESS)->setPlainText(QStringLiteral("서울 '강남' 101호"));
    Text(*dlg, D::IDC_MEMO)->setPlainText(QStringLiteral("야간 '전용'\n둘째 줄"));
    Click(*dlg, D::IDC_SAVE);
    ASSERT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    const int key = dlg->m_nRiderID;
    ASSERT_GT(key, 0);
    EXPECT_EQ(dlg->m_rider.m_nRiderID, key);
    // The dialog was opened with company 0, and the stored row must hold the session's company,
    // 600, and not the 0.
    EXPECT_EQ(Int(QStringLiteral("SELECT company_id FROM riders WHERE rider_id = %1").arg(key)), 600);

    // The list got a row for him.
    ASSERT_EQ(model->GetRecordCount(), rows + 1);
    auto* row = dynamic_cast<CRecordRiderDetail*>(model->GetRecord(rows));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->m_nRiderID, key);
    EXPECT_EQ(Caption(*row, 3), "O'Neil 김");

    // The stored record, read again, holds the texts as typed.
    CObjRiderDetail stored;
    // The key is the single field set before loading; the rest of the record comes from the
    // database, and so independently of the dialog.
    stored.m_nRiderID = key;
    ASSERT_TRUE(CRiderService(App()).LoadRiderDetail(stored));
    EXPECT_EQ(stored.m_strName, "O'Neil 김");
    EXPECT_EQ(stored.m_strAddress1, "서울 '강남' 101호");
    EXPECT_EQ(stored.m_strMemo, "야간 '전용'\n둘째 줄");
    EXPECT_EQ(stored.m_nRiderNo, 41);
    EXPECT_EQ(stored.m_nCompanyID, 600);

    // A change of the rider: the same row refreshed in place.
    auto again = Open(key);
    // A second dialog is opened on the key, so the change starts from the stored record and not
    // from what the first dialog still holds.
    EXPECT_EQ(Edit(*again, D::IDC_NAME)->text(), "O'Neil 김");
    Edit(*again, D::IDC_MOBILE)->setText(QStringLiteral("010-4141-0002"));
    Edit(*again, D::IDC_OWN_CASH)->setText(QStringLiteral("12"));
    Click(*again, D::IDC_SAVE);
    ASSERT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_EQ(again->m_nRiderID, key);
    EXPECT_EQ(model->GetRecordCount(), rows + 1);
    // Compares addresses: the change has to update the existing record object, not replace it.
    // That also keeps the row pointer taken above usable in the caption check below.
    EXPECT_EQ(model->GetRecord(rows), row);
    ASSERT_TRUE(CRiderService(App()).LoadRiderDetail(stored));
    EXPECT_EQ(stored.m_strMobile, "010-4141-0002");
    EXPECT_EQ(stored.m_nOwnCashRate, 12);
    EXPECT_EQ(Caption(*row, 3), stored.m_strName);

    // Two history lines: the registration, then the change with what changed.
    const auto log = CRiderService(App()).RiderHistory(key, QDate::currentDate(), QDate::currentDate());
    // A period with the same first and last day covers the whole of today, so it finds both lines
    // just written.
    ASSERT_TRUE(log);
    ASSERT_EQ(log->size(), 2u);
    const CRiderService::tagRiderLogRow& made = (*log)[0];
    const CRiderService::tagRiderLogRow& changed = (*log)[1];
    EXPECT_EQ(made.nEditFlag, 0);
    EXPECT_EQ(changed.nEditFlag, 1);
    for (const auto* l : {&made, &changed}) {
        EXPECT_EQ(l->strOperator, "김대표");
        EXPECT_EQ(l->strRiderName, "O'Neil 김");
        EXPECT_EQ(l->nRiderNo, 41);
        // The time was stamped by the save and is compared with this process's clock. A gap of up
        // to 120 seconds either way is accepted.
        EXPECT_LE(qAbs(l->dtSaved.secsTo(QDateTime::currentDateTime())), 120);
    }
    EXPECT_TRUE(changed.strContent.contains(QStringLiteral("휴대폰: 010-4141-0001 → 010-4141-0002")))
        << changed.strContent.toStdString();
    // A changed field is written as its label, the old value and the new one. The new rider's own
    // cash rate was 0 and 12 was typed, so the line reads 0 → 12.
    EXPECT_TRUE(changed.strContent.contains(QStringLiteral("자사수수료 현금: 0 → 12")))
        << changed.strContent.toStdString();
    // The name was not altered, and fields that stay the same must not appear in the text.
    EXPECT_FALSE(changed.strContent.contains(QStringLiteral("이름")));
    // The rows of the history list are built from the same lines, to check how they are shown:
    // edit flag 0 reads 신규등록 and 1 reads 수정, and the time is cut to minutes.
    const CRecordRiderLog first(made.strOperator, made.dtSaved, made.strRiderName, made.nRiderNo, made.nEditFlag,
                                made.strContent);
    const CRecordRiderLog second(changed.strOperator, changed.dtSaved, changed.strRiderName, changed.nRiderNo,
                                 changed.nEditFlag, changed.strContent);
    EXPECT_EQ(Caption(first, 4), "신규등록");
    EXPECT_EQ(Caption(second, 4), "수정");
    EXPECT_EQ(Caption(second, 1), changed.dtSaved.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
    EXPECT_EQ(Caption(second, 3), "41");
}

// A save the server refuses, or whose call fails, keeps the dialog open
// with a message, adds no rider, no history and no list row; a duplicate
// check that fails at the database stops the save.
TEST_F(RiderSave, RefusedOrFailedSaveKeepsTheDialogOpen)
{
    // The list is opened first, so a refused save that still announced a rider would show as an
    // extra row.
    CTabRider* page = ShowRiderList();
    ASSERT_TRUE(page);
    CReportModel* model = page->GetReportCtrl()->GetModel();
    const int rows = model->GetRecordCount();
    const int riders = Riders();
    const int history = HistoryRows();
    // Checks table, history and list against the counts taken above. It is called after each
    // refusal, and as none of them may change anything, the same starting counts serve for all
    // four.
    auto expectNothing = [&] {
        EXPECT_EQ(Riders(), riders);
        EXPECT_EQ(HistoryRows(), history);
        EXPECT_EQ(model->GetRecordCount(), rows);
    };

    // Without the rider-administration right: the server says no.
    LogIn(63);
    {
        RecordingMessageSink sink;
        auto dlg = Open(0);
        // Drops boxes raised while the form was opening, so that the count of 1 below belongs to
        // the save.
        sink.clear();
        Edit(*dlg, D::IDC_NAME)->setText(QStringLiteral("권한없음"));
        Edit(*dlg, D::IDC_RIDER_NO)->setText(QStringLiteral("51"));
        Click(*dlg, D::IDC_SAVE);
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, "기사 정보를 저장할 권한이 없습니다.");
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        // The dialog must still take itself for a new rider and keep the typed name, so that a
        // second try would insert and not update.
        EXPECT_TRUE(dlg->IsNewRider());
        EXPECT_EQ(Edit(*dlg, D::IDC_NAME)->text(), "권한없음");
        expectNothing();
    }
    // Back to the administrator; otherwise the remaining cases would fail for lack of the right
    // and not for their own reason.
    LogIn(61);
    // A value the server does not take (a memo longer than it keeps).
    {
        RecordingMessageSink sink;
        auto dlg = Open(6001);
        // 2100 characters are refused with code -4, and the dialog shows the text that SaveRefusal
        // gives for that code.
        Text(*dlg, D::IDC_MEMO)->setPlainText(QString(2100, QLatin1Char('m')));
        Click(*dlg, D::IDC_SAVE);
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, CRiderService::SaveRefusal(-4));
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        expectNothing();
    }
    // The duplicate check fails at the database (a company of another
    // office): its boxes, and no save.
    {
        RecordingMessageSink sink;
        auto dlg = Open(0, 900);
        sink.clear();
        Edit(*dlg, D::IDC_RIDER_NO)->setText(QStringLiteral("52"));
        Click(*dlg, D::IDC_SAVE);
        // The number of boxes is left open on purpose. What counts is that the failed check is
        // reported and that the save does not go on without its answer.
        EXPECT_FALSE(sink.boxes.isEmpty());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        expectNothing();
    }
    // The save's call itself fails.
    Sql(QStringLiteral("DO $$ BEGIN EXECUTE (SELECT format('ALTER FUNCTION %s RENAME TO ca_setriderinfo6_gone',"
                       " p.oid::regprocedure) FROM pg_proc p WHERE p.proname = 'ca_setriderinfo6'); END $$"));
    {
        RecordingMessageSink sink;
        auto dlg = Open(0);
        // Number 53 is unused, so the duplicate check passes and the save gets as far as the
        // renamed function.
        Edit(*dlg, D::IDC_RIDER_NO)->setText(QStringLiteral("53"));
        Click(*dlg, D::IDC_SAVE);
        // The failed call reports itself first, and the dialog adds the refusal text for code 0
        // after it. So there are at least two boxes, and the last is the dialog's.
        EXPECT_GE(sink.boxes.size(), 2);
        EXPECT_EQ(sink.boxes.back().text, CRiderService::SaveRefusal(0));
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_TRUE(dlg->IsNewRider());
        expectNothing();
    }
}

// The server applies the rate limits again.
TEST_F(RiderSave, ServerRefusesRatesOverTheirLimits)
{
    auto dlg = Open(6001);
    // 31 is one over the limit for a shared credit rate. No click on save follows, so the dialog's
    // own rate check does not come in between and the server's can be seen.
    Edit(*dlg, D::IDC_OTHER_CREDIT)->setText(QStringLiteral("31"));
    dlg->ReadForSave(); // the form into the record
    RecordingMessageSink sink;
    CRiderService riders(App());
    CRiderService::tagRiderSaveExtras extras;
    extras.strUserName = QStringLiteral("김대표");
    const CResult<int> refused = riders.SaveRider(dlg->m_rider, extras);
    // Code -2 is the refusal for a rate over its limit. The stored 23 read next shows that nothing
    // of the refused record was written.
    EXPECT_EQ(refused.Code(), -2);
    EXPECT_EQ(Int(QStringLiteral("SELECT other_credit_rate FROM riders WHERE rider_id = 6001")), 23);
    // The same 31 is sent again with the car type alone changed, so it is the subway's exemption
    // that makes the difference, as in RateLimitMessage.
    dlg->m_rider.m_nCarType = 4; // a subway rider may take it
    const CResult<int> saved = riders.SaveRider(dlg->m_rider, extras);
    ASSERT_TRUE(saved) << saved.Message().toStdString();
    // A successful save returns the rider's key; for an existing rider it is the one that was
    // sent.
    EXPECT_EQ(saved.Value(), 6001);
    EXPECT_EQ(Int(QStringLiteral("SELECT other_credit_rate FROM riders WHERE rider_id = 6001")), 31);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
}

// 504: a number of the chosen bank from the pool, shown and kept; then
// given back. An empty pool changes nothing and says nothing.
TEST_F(RiderSave, VirtualAccountAssignedShownAndReleased)
{
    RecordingMessageSink sink;
    auto dlg = Open(6001);
    D& d = *dlg;
    // True means the rider has no virtual account and the button will add one; false means it will
    // delete the one he has. The flag and the button's text must change together.
    ASSERT_TRUE(d.m_bCreateVirtualAccount);
    EXPECT_TRUE(d.Control(D::IDC_VIRTUAL_ACCOUNT)->isEnabled());
    Combo(d, D::IDC_VIRTUAL_BANK)->setCurrentIndex(Combo(d, D::IDC_VIRTUAL_BANK)->findData(20));
    // Typed but not saved. Assigning an account refreshes its own fields, and this text has to
    // survive that.
    Edit(d, D::IDC_NAME)->setText(QStringLiteral("입력중"));
    Click(d, D::IDC_VIRTUAL_ACCOUNT);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    // Bank 20 has two free numbers for this office and 000001 was inserted second, so the choice
    // goes by number and not by the order of insertion. The 920-0900 number of the other office is
    // passed over.
    EXPECT_EQ(Edit(d, D::IDC_VIRTUAL_NO)->text(), "920-0600-000001");
    EXPECT_EQ(qobject_cast<QPushButton*>(d.Control(D::IDC_VIRTUAL_ACCOUNT))->text(), "가상계좌 삭제");
    EXPECT_FALSE(d.m_bCreateVirtualAccount);
    EXPECT_EQ(Edit(d, D::IDC_NAME)->text(), "입력중");
    // Number and bank code are joined into one string, so both columns of the rider are checked in
    // a single read.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT virtual_account || '/' || virtual_bank_code FROM riders WHERE rider_id = 6001")),
              "920-0600-000001/20");
    // The assignment is kept in two places, in the rider's row and as his key in the pool's row.
    // Both have to agree, and releasing has to clear both.
    EXPECT_EQ(Int(QStringLiteral("SELECT rider_id FROM virtual_account_pool WHERE account_no = '920-0600-000001'")), 6001);

    // Shown when the rider is opened again.
    auto shown = Open(6001);
    EXPECT_EQ(Edit(*shown, D::IDC_VIRTUAL_NO)->text(), "920-0600-000001");
    EXPECT_FALSE(shown->m_bCreateVirtualAccount);

    // Released: back in the pool, free for the next rider.
    Click(d, D::IDC_VIRTUAL_ACCOUNT);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(Edit(d, D::IDC_VIRTUAL_NO)->text(), "");
    EXPECT_EQ(qobject_cast<QPushButton*>(d.Control(D::IDC_VIRTUAL_ACCOUNT))->text(), "가상계좌 추가");
    EXPECT_TRUE(d.m_bCreateVirtualAccount);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT virtual_account FROM riders WHERE rider_id = 6001")), "");
    // All three numbers of 600 are free again: two of bank 20 and one of bank 88. The number of
    // office 900 is not counted.
    EXPECT_EQ(Int(QStringLiteral("SELECT count(*) FROM virtual_account_pool WHERE rider_id IS NULL AND parent_code = 600")),
              3);

    // The other office's pool is not this office's: bank 88 has one number
    // for 600; once taken by 6002, 6001 gets none and nothing changes.
    ASSERT_EQ(CRiderService(App()).CreateVirtualAccount(88, 6002), "988-0600-000001");
    Combo(d, D::IDC_VIRTUAL_BANK)->setCurrentIndex(Combo(d, D::IDC_VIRTUAL_BANK)->findData(88));
    // The button is in its adding state again, so this click asks for a number from a pool that is
    // now empty. The field stays empty, the flag stays true and no box appears.
    Click(d, D::IDC_VIRTUAL_ACCOUNT);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(Edit(d, D::IDC_VIRTUAL_NO)->text(), "");
    EXPECT_TRUE(d.m_bCreateVirtualAccount);

    // Another office's rider: refused.
    EXPECT_TRUE(CRiderService(App()).CreateVirtualAccount(20, 9001).isEmpty());
    // Unlike an empty pool, a rider of another office is answered with a message.
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT virtual_account FROM riders WHERE rider_id = 9001")), "");
}

// 544: the presets overwrite the fourteen rates and units; the other fields
// keep what was typed.
TEST_F(RiderSave, FeePresetsOverwriteTheRates)
{
    // A new rider's dialog begins with the fee-per-order box unticked, so the first click below
    // ticks it and the second unticks it.
    auto dlg = Open(0);
    D& d = *dlg;
    // 77 with the unit set to 원 is there to be overwritten. The payment is typed to show that a
    // preset leaves the other fields alone.
    Edit(d, D::IDC_OWN_CASH)->setText(QStringLiteral("77"));
    Combo(d, D::IDC_OWN_CASH_UNIT)->setCurrentIndex(1);
    Edit(d, D::IDC_PAYMENT)->setText(QStringLiteral("12,345"));
    // The rows follow the state of the box and so cannot be reordered: the first click gives true
    // with 25, 17 and 22, the second false with 23, 15 and 20. One value fills the six transfer,
    // own and shared rates, one the four truck rates and one the four subway rates.
    const struct {
        bool on;
        int bike, truck, subway;
    } cases[] = {{true, 25, 17, 22}, {false, 23, 15, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        Click(d, D::IDC_FEE_PER_ORDER);
        // Fatal, because with the box in the wrong state each of the comparisons below would be
        // made against the other preset.
        ASSERT_EQ(Check(d, D::IDC_FEE_PER_ORDER)->isChecked(), c.on);
        const std::pair<int, int> rates[] = {
            {D::IDC_TRANSFER_CASH, c.bike},     {D::IDC_TRANSFER_CREDIT, c.bike},   {D::IDC_OWN_CASH, c.bike},
            {D::IDC_OWN_CREDIT, c.bike},        {D::IDC_OTHER_CASH, c.bike},        {D::IDC_OTHER_CREDIT, c.bike},
            {D::IDC_OWN_TRUCK_CASH, c.truck},   {D::IDC_OWN_TRUCK_CREDIT, c.truck}, {D::IDC_OTHER_TRUCK_CASH, c.truck},
            {D::IDC_OTHER_TRUCK_CREDIT, c.truck}, {D::IDC_OWN_SUBWAY_CASH, c.subway},
            {D::IDC_OWN_SUBWAY_CREDIT, c.subway}, {D::IDC_OTHER_SUBWAY_CASH, c.subway},
            {D::IDC_OTHER_SUBWAY_CREDIT, c.subway},
        };
        for (const auto& [id, value] : rates)
            EXPECT_EQ(Edit(d, id)->text(), QString::number(value)) << id;
        // All fourteen units must return to percent, including the one set to 원 above, since the
        // preset values are percentages.
        for (int id : {D::IDC_TRANSFER_CASH_UNIT, D::IDC_TRANSFER_CREDIT_UNIT, D::IDC_OWN_CASH_UNIT,
                       D::IDC_OWN_CREDIT_UNIT, D::IDC_OTHER_CASH_UNIT, D::IDC_OTHER_CREDIT_UNIT,
                       D::IDC_OWN_TRUCK_CASH_UNIT, D::IDC_OWN_TRUCK_CREDIT_UNIT, D::IDC_OTHER_TRUCK_CASH_UNIT,
                       D::IDC_OTHER_TRUCK_CREDIT_UNIT, D::IDC_OWN_SUBWAY_CASH_UNIT, D::IDC_OWN_SUBWAY_CREDIT_UNIT,
                       D::IDC_OTHER_SUBWAY_CASH_UNIT, D::IDC_OTHER_SUBWAY_CREDIT_UNIT})
            EXPECT_EQ(Combo(d, id)->currentText(), "%") << id;
        EXPECT_EQ(Edit(d, D::IDC_PAYMENT)->text(), "12,345");
    }
}

// The history dialog: the last seven days by default, whole days, and the
// period as chosen.
TEST_F(RiderSave, HistoryDialogListsWholeDays)
{
    // Read once, so that the stored times and the expected dates are counted from the same day.
    const QDate today = QDate::currentDate();
    // Gives a quoted timestamp for the SQL, counted in days from today: at(-7, "00:00:00") is the
    // very start of the day seven days back.
    auto at = [&](int days, const char* time) {
        return QStringLiteral("'%1 %2'").arg(today.addDays(days).toString(Qt::ISODate), QString::fromUtf8(time));
    };
    // The times sit on the edges of the default period. 23:59:59 eight days ago is one second too
    // early and midnight seven days ago is the first moment inside; 23:59:30 today is inside and
    // midnight tomorrow is outside. The last row has the same time as today's, but belongs to
    // another rider.
    Sql(QStringLiteral("INSERT INTO rider_history (rider_id, company_id, operator_id, operator_name, saved_at,"
                       " rider_name, rider_no, edit_flag, content) VALUES"
                       " (6001, 600, 61, '김대표', %1, '김기사', 7, 0, 'eight days ago'),"
                       " (6001, 600, 61, '김대표', %2, '김기사', 7, 1, 'seven days ago'),"
                       " (6001, 600, 61, '김대표', %3, '김기사', 7, 1, 'today late'),"
                       " (6001, 600, 61, '김대표', %4, '김기사', 7, 1, 'tomorrow'),"
                       " (6002, 601, 61, '김대표', %3, '박지사', 7, 1, 'another rider')")
            .arg(at(-8, "23:59:59"), at(-7, "00:00:00"), at(0, "23:59:30"), at(1, "00:00:00")));
    // Column 5 holds the content text, which names each line, so a list of these captions shows
    // which rows came and in what order.
    auto contents = [](CDlgRiderHistory& h) {
        QStringList out;
        CReportModel* model = h.Grid()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            out << Caption(*model->GetRecord(i), 5);
        return out;
    };

    RecordingMessageSink sink;
    CDlgRiderHistory h(App());
    // Set before OnInitDialog, which fills the heading fields and runs the first query for this
    // key.
    h.m_nRiderKey = 6001;
    h.m_nRiderNo = 7;
    h.m_strRiderName = QStringLiteral("김기사");
    h.OnInitDialog();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(h.NameEdit()->text(), "김기사");
    EXPECT_EQ(h.RiderNoEdit()->text(), "7");
    EXPECT_EQ(h.FromPicker()->date(), today.addDays(-7));
    EXPECT_EQ(h.ToPicker()->date(), today);
    // The oldest line comes first. Both edge rows within the period are present, and the lines of
    // the eighth day, of tomorrow and of the other rider are not.
    EXPECT_EQ(contents(h), QStringList({"seven days ago", "today late"}));
    ASSERT_EQ(h.Grid()->GetModel()->GetRecordCount(), 2);
    EXPECT_EQ(Captions(*h.Grid()->GetModel()->GetRecord(1)),
              QStringList({"김대표", today.toString(QStringLiteral("yyyy/MM/dd")) + " 23:59", "김기사", "7", "수정",
                           "today late"}));

    // Offsets in days from today. A period of one day must find a line at its last second (-8) as
    // well as one at its first (1). A first day after the last gives an empty list, not an error.
    const struct {
        int from, to;
        QStringList rows;
    } periods[] = {
        {-8, -8, {"eight days ago"}},
        {1, 1, {"tomorrow"}},
        {0, -1, {}}, // first day after the last
        {-30, -20, {}},
    };
    for (const auto& p : periods) {
        SCOPED_TRACE(p.from);
        // Both dates are set before OnQuery is called, so the rows compared come from the finished
        // period and not from one half changed.
        h.FromPicker()->setDate(today.addDays(p.from));
        h.ToPicker()->setDate(today.addDays(p.to));
        h.OnQuery();
        EXPECT_EQ(contents(h), p.rows);
    }
    // Empty periods and the reversed one must pass without a message.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();

    // A rider of another office is refused; the grid stays empty.
    CDlgRiderHistory other(App());
    other.m_nRiderKey = 9001;
    other.OnInitDialog();
    // The refusal is told by a box, whereas a period without lines stays silent. That is how the
    // two empty grids differ.
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(other.Grid()->GetModel()->GetRecordCount(), 0);
}

} // namespace
