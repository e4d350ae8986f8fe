// The bulk rider settings and bulk charge against the real database: what
// each setting changes, the rights and limits the server checks, the charge
// of several riders, and the dialog's grid and questions.
#include "controls/CRecordRiderGongji.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgApplyAllRider.h"
#include "document/CPloverDoc.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace {

using Settings = CRiderService::tagRiderBulkSettings;

// Head office 700 (centre 70) with branch 701; 800 is another head office.
class BulkRiderDb : public DbTest {
public:
    // Runs once for the suite. The companies, groups and operator made here are shared by all
    // tests, while riders, rights and logs are rebuilt in SetUp for each one.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without an application object there is no session to work with, so nothing is inserted
        // and s_operator keeps its 0.
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO baecha_groups (group_id, center_code, name) VALUES (7001, 70, '강남 배차'), (8001, 80, '남의 배차');
)SQL"));
        // The operator's id is kept because SetUp and the tests address this operator's row
        // directly, to grant or withdraw rights and to compare the name the server wrote.
        s_operator = LogInToCompany(700);
    }

protected:
    // The session fields are set anew each time because a test may change them: the mode test
    // moves m_nCompanyCode to 800.
    void SetUp() override
    {
        DbTest::SetUp();
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        App().m_strLoginName = QStringLiteral("보낸이름");
        App().m_strUserName = QStringLiteral("보낸표시");
        // Rider numbers run against the ids on purpose: by number the order is 73 (11), 71 (12),
        // 72 (13), so a list sorted by id would show. Both rights are granted again because one
        // test withdraws the rider-admin right.
        Sql(QString::fromUtf8(R"SQL(
DELETE FROM rider_coin_ledger; DELETE FROM rider_setting_log; DELETE FROM riders;
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES
    (71, 700, 12, '김하나'), (72, 701, 13, '이두리'), (73, 700, 11, '박세나'), (81, 800, 14, '정다섯');
UPDATE operators SET right_rider_admin = true, right_rider_charge = true WHERE user_id = %1;
)SQL").arg(s_operator));
    }
    // The dialog goes first, while the document it was opened over still exists. The application's
    // pointer is cleared before the document is freed, so it never points at a destroyed one.
    void TearDown() override
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        DbTest::TearDown();
    }

    // The whole row as JSON text, so a snapshot covers every column without naming them. Changed()
    // takes it back as its `before`.
    static QString Row(int rider) { return Scalar(QStringLiteral("SELECT to_jsonb(r) FROM riders r WHERE rider_id = %1").arg(rider)); }
    // The columns of the rider whose values differ from `before` (a Row()).
    static QString Changed(int rider, const QString& before)
    {
        // Expands the present row into key and value pairs and keeps the keys whose value differs
        // from the snapshot. IS DISTINCT FROM also catches a change to or from a JSON null. The
        // names come back in alphabetical order, joined by commas, and COALESCE turns "no
        // difference" into an empty string. A rider who no longer exists gives an empty string
        // too, so it proves "unchanged" only while the row is there. Quotes in the snapshot are
        // doubled because it is placed inside an SQL literal.
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(a.key, ',' ORDER BY a.key), '') "
                                     "FROM jsonb_each((SELECT to_jsonb(r) FROM riders r WHERE rider_id = %1)) a "
                                     "WHERE a.value IS DISTINCT FROM ('%2'::jsonb) -> a.key")
                          .arg(rider)
                          .arg(QString(before).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    // A result that is not a number reads as 0.
    static int Count(const QString& sql) { return Scalar(sql).toInt(); }

    // Every setting differs from a new rider's value; rates in 원.
    static Settings Distinct()
    {
        // The values also differ among themselves where the type leaves room, so that a value
        // written into a neighbour's column shows up in the final comparison of the first test.
        Settings s;
        s.nBaechaGroup = 7001;
        s.nCarType = 3;
        s.nViewRange = 33;
        s.nOwnDelayMin = 5, s.nOwnDelayCount = 2, s.nShareDelayMin = 7, s.nShareDelayCount = 3;
        // Pay kind and withdraw day travel together as field 7, and bSmsRefuse = 1 is expected as
        // true in sms_baecha.
        s.bLimit = 1, s.bSmsRefuse = 1, s.nPayKind = 1, s.nWithdrawDay = 4;
        s.nPayAmount = 30000, s.nDayDeduct = 1500, s.nExtraDeduct = 700;
        s.nOwnCash = 1100, s.nOtherCash = 1200, s.nOwnTruckCash = 1300, s.nOtherTruckCash = 1400;
        s.nOwnCredit = 2100, s.nOtherCredit = 2200, s.nOwnTruckCredit = 2300, s.nOtherTruckCredit = 2400;
        s.nOwnSubwayCash = 3100, s.nOtherSubwayCash = 3200, s.nOwnSubwayCredit = 3300, s.nOtherSubwayCredit = 3400;
        // Unit 1 makes a rate an amount in 원, unit 0 a percentage. All twelve units must be 1
        // here: read as a percentage, an own cash rate of 1100 would be refused for exceeding 100.
        for (int Settings::*unit :
             {&Settings::nOwnCashUnit, &Settings::nOtherCashUnit, &Settings::nOwnTruckCashUnit,
              &Settings::nOtherTruckCashUnit, &Settings::nOwnCreditUnit, &Settings::nOtherCreditUnit,
              &Settings::nOwnTruckCreditUnit, &Settings::nOtherTruckCreditUnit, &Settings::nOwnSubwayCashUnit,
              &Settings::nOtherSubwayCashUnit, &Settings::nOwnSubwayCreditUnit, &Settings::nOtherSubwayCreditUnit})
            s.*unit = 1;
        s.nBaseCharge = 50000, s.nOwnLimit = 4, s.nShareLimit = 6;
        // A name that must not reach the log; the first test searches rider_setting_log for it.
        s.strLoginName = QStringLiteral("남의이름");
        s.bInstantWithdraw = 1;
        return s;
    }

    // The dialog over the riders of the rider pane, in `mode`.
    void Open(int mode)
    {
        // The order matters: the document must be reachable through the application and have its
        // riders loaded before OnInitDialog fills the grid. Riders changed in the database after
        // this call still show as they were, which the tests use to get a rider refused.
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        doc->LoadPaneRiders();
        dlg = std::make_unique<CDlgApplyAllRider>(App());
        // Set before OnInitDialog, which lays out the controls, title and width according to the
        // mode.
        dlg->m_nMode = mode;
        dlg->OnInitDialog();
    }
    // Finds a row by the rider's key, not by position, and gives nullptr for a rider the grid does
    // not hold.
    CRecordRiderGongji* RowOf(int riderKey)
    {
        for (CRecordRiderGongji* r : dlg->Rows())
            if (r->m_nRiderKey == riderKey)
                return r;
        return nullptr;
    }
    void Tick(std::initializer_list<int> riders)
    {
        for (int id : riders) {
            CRecordRiderGongji* row = RowOf(id);
            // A failed ASSERT leaves only this helper: the remaining riders stay unticked and the
            // calling test carries on.
            ASSERT_NE(row, nullptr) << id;
            row->SetChecked(true);
        }
    }
    // Gives nullptr when the id belongs to no control or to one of another class. The tests use
    // the result without checking, so the id must be right.
    QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(dlg->Control(id)); }
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(dlg->Control(id)); }

    static int s_operator;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgApplyAllRider> dlg;
    // Records each message box and answers it from `answers`, in order. When no answer is queued
    // the question counts as confirmed, as the tests that set none and still see the change rely
    // on.
    RecordingMessageSink sink;
};
int BulkRiderDb::s_operator = 0;

TEST_F(BulkRiderDb, EachSettingChangesOnlyItsOwnColumns)
{
    // The column lists must be in alphabetical order, since Changed() sorts the names. For a rate,
    // the value and its 원 flag must both change: Distinct() sets a new amount and unit 1.
    const struct {
        int field;
        const char* columns;
    } cases[] = {
        {0, "baecha_group_id"},
        {1, "car_type"},
        {2, "view_range"},
        {3, "own_delay_count,own_delay_minutes"},
        {4, "share_delay_count,share_delay_minutes"},
        {5, "limited"},
        {6, "sms_baecha"},
        {7, "pay_kind,withdraw_day"},
        {8, ""},
        {9, "pay_amount"},
        {10, "day_deduct"},
        {11, "extra_deduct"},
        {12, "own_cash_rate,own_cash_won"},
        {13, "other_cash_rate,other_cash_won"},
        {14, "own_truck_cash_rate,own_truck_cash_won"},
        {15, "other_truck_cash_rate,other_truck_cash_won"},
        {16, "base_charge"},
        {17, "own_credit_rate,own_credit_won"},
        {18, "other_credit_rate,other_credit_won"},
        {19, "own_truck_credit_rate,own_truck_credit_won"},
        {20, "other_truck_credit_rate,other_truck_credit_won"},
        {21, "own_order_limit"},
        {22, "share_order_limit"},
        {23, "own_subway_cash_rate,own_subway_cash_won"},
        {24, "own_subway_credit_rate,own_subway_credit_won"},
        {25, "other_subway_cash_rate,other_subway_cash_won"},
        {26, "other_subway_credit_rate,other_subway_credit_won"},
        {27, "instant_withdraw"},
    };
    const Settings s = Distinct();
    CRiderService riders(App());
    // All fields go to the same rider without a reset in between, so the snapshot is taken again
    // in each round and the values pile up. That is what lets one query after the loop compare
    // them all. Rider 72 belongs to branch 701, so each call also shows that head office 700
    // reaches its branch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString before = Row(72);
        const QString other = Row(71);
        const int logs = Count(QStringLiteral("SELECT count(*) FROM rider_setting_log"));
        const CResult<int> r = riders.ApplyAllRider(c.field, 72, s);
        EXPECT_EQ(Changed(72, before), QString::fromUtf8(c.columns));
        // Rider 71 is the control: a call for one rider must not touch another of the same head
        // office.
        EXPECT_EQ(Changed(71, other), QString());
        // Index 8 stands for no setting. The server answers -4 and writes no log row, so the count
        // stays where it was before the call.
        if (c.field == 8) {
            EXPECT_FALSE(r.Ok());
            EXPECT_EQ(r.Code(), -4);
            EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM rider_setting_log")), logs);
            continue;
        }
        // The log is read by its newest row, so going on after a failed call would compare the row
        // of the previous field.
        ASSERT_TRUE(r.Ok()) << r.Code() << r.Message().toStdString();
        // The session's operator is recorded, not the login name sent.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT rider_id || '/' || field_index || '/' || operator_id || '/' || "
                                        "(operator_name = (SELECT name FROM operators WHERE user_id = %1)) "
                                        "FROM rider_setting_log ORDER BY log_id DESC LIMIT 1")
                             .arg(s_operator)),
                  QStringLiteral("72/%1/%2/true").arg(c.field).arg(s_operator));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM rider_setting_log WHERE operator_name = '남의이름'")), 0);
    // The values sent, each into its own column.
    EXPECT_EQ(Scalar("SELECT concat_ws('/', baecha_group_id, car_type, view_range, own_delay_minutes, own_delay_count, "
                     "share_delay_minutes, share_delay_count, limited, sms_baecha, pay_kind, withdraw_day, pay_amount, "
                     "day_deduct, extra_deduct, own_cash_rate, other_cash_rate, own_truck_cash_rate, "
                     "other_truck_cash_rate, base_charge, own_credit_rate, other_credit_rate, own_truck_credit_rate, "
                     "other_truck_credit_rate, own_order_limit, share_order_limit, own_subway_cash_rate, "
                     "own_subway_credit_rate, other_subway_cash_rate, other_subway_credit_rate, own_cash_won, "
                     "other_subway_credit_won, instant_withdraw) FROM riders WHERE rider_id = 72"),
              QStringLiteral("7001/3/33/5/2/7/3/t/t/1/4/30000/1500/700/1100/1200/1300/1400/50000/2100/2200/"
                             "2300/2400/4/6/3100/3300/3200/3400/t/t/t"));
}

// The result codes seen here are -1 for a missing right, -2 for a rate over its limit, -3 for an
// unknown rider and -4 for a value that is not valid. A rider outside the head office gives no
// code: the call itself fails.
TEST_F(BulkRiderDb, TheServerRefusesWithoutTheRightOverTheLimitAndOutsideTheOffice)
{
    CRiderService riders(App());
    const QString before71 = Row(71), before81 = Row(81);

    // A rate in % over its limit, sent directly.
    const struct {
        // The rows sit on both sides of each limit. Field 13, a shared rate, takes 24 % and
        // refuses 25 %; field 12, an own rate, takes 100 % and refuses 101 %. With unit 1 the 30
        // is an amount in 원, so the percentage limit does not apply.
        int field;
        int rate;
        int unit;
        int code; // 1 changed
    } rates[] = {{13, 30, 0, -2}, {13, 25, 0, -2}, {13, 24, 0, 1}, {13, 30, 1, 1},
                 {12, 101, 0, -2}, {12, 100, 0, 1}, {20, 25, 0, -2}, {19, 101, 0, -2}};
    for (const auto& c : rates) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.rate << " " << c.unit);
        Settings s;
        // The four rates under test get the same number and unit, so c.field alone decides which
        // one is applied and checked.
        s.nOtherCash = s.nOwnCash = s.nOtherTruckCredit = s.nOwnTruckCredit = c.rate;
        s.nOtherCashUnit = s.nOwnCashUnit = s.nOtherTruckCreditUnit = s.nOwnTruckCreditUnit = c.unit;
        // Taken in each round because the accepted rows do change rider 73.
        const QString before = Row(73);
        const CResult<int> r = riders.ApplyAllRider(c.field, 73, s);
        // Folds both outcomes into one number: 1, the returned value, on success and the negative
        // code otherwise.
        EXPECT_EQ(r.Ok() ? r.Value() : r.Code(), c.code);
        if (c.code != 1) {
            EXPECT_EQ(Changed(73, before), QString());
        }
    }

    // A group of another centre, a vehicle out of range.
    Settings s = Distinct();
    // Group 8001 exists but belongs to centre 80, so the refusal is about whose group it is and
    // not about an unknown id.
    s.nBaechaGroup = 8001;
    EXPECT_EQ(riders.ApplyAllRider(0, 71, s).Code(), -4);
    s.nCarType = 6;
    EXPECT_EQ(riders.ApplyAllRider(1, 71, s).Code(), -4);
    // The settings are valid here, which leaves the missing rider as the reason for -3.
    EXPECT_EQ(riders.ApplyAllRider(1, 99999, Distinct()).Code(), -3);

    // A rider of another head office: the call is refused.
    const CResult<int> foreign = riders.ApplyAllRider(1, 81, Distinct());
    // Checked with CallFailed() and not Code(), because the server rejects the whole call instead
    // of returning a result.
    EXPECT_TRUE(foreign.CallFailed());

    // Without the rider-admin right nothing changes.
    Sql(QStringLiteral("UPDATE operators SET right_rider_admin = false WHERE user_id = %1").arg(s_operator));
    // The operator logged in before the right was withdrawn, so the server has to look at the
    // right as it stands at the call. The values are valid ones, which leaves the right as the
    // reason for -1.
    for (int field : {0, 1, 2, 7, 13, 27})
        EXPECT_EQ(riders.ApplyAllRider(field, 71, Distinct()).Code(), -1) << field;
    // Both snapshots date from the start of the test, so these two checks cover all the refused
    // calls above for riders 71 and 81, and the log check below does the same.
    EXPECT_EQ(Changed(71, before71), QString());
    EXPECT_EQ(Changed(81, before81), QString());
    EXPECT_EQ(Count("SELECT count(*) FROM rider_setting_log WHERE rider_id IN (71, 81)"), 0);
}

TEST_F(BulkRiderDb, TheGridTicksOnlyFromTheCheckColumnAndSelectsAll)
{
    Open(CDlgApplyAllRider::ModeSettings);
    // The clicks need a window on screen: visualRect() gives usable positions only for a view that
    // has been laid out.
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    // The head office's riders by 사번, not the other office's.
    QList<int> keys;
    for (CRecordRiderGongji* r : dlg->Rows())
        keys << r->m_nRiderKey;
    // Ordered by rider number: 11, 12, 13. Rider 72 of the branch is included, rider 81 of head
    // office 800 is not. Row 1 in the checks below is therefore rider 71.
    EXPECT_EQ(keys, (QList<int>{73, 71, 72}));
    EXPECT_EQ(dlg->Rows()[1]->GetItem(2)->GetCaption(nullptr), QStringLiteral("김하나"));
    EXPECT_EQ(dlg->Rows()[1]->GetItem(3)->GetCaption(nullptr), QStringLiteral("-"));

    QTreeView* view = dlg->Grid()->GetView();
    const CReportModel* model = dlg->Grid()->GetModel();
    // Sends a real click to the centre of a cell. The target is the viewport, because visualRect()
    // answers in viewport coordinates.
    auto click = [&](int row, int column) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(row, column)).center());
    };
    click(1, 2); // the name
    click(1, 1); // the number
    EXPECT_FALSE(dlg->Rows()[1]->m_bChecked);
    click(1, 0);
    EXPECT_TRUE(dlg->Rows()[1]->m_bChecked);
    // The icon is what the user sees of the tick, so it is checked along with the flag: 1 for
    // ticked, 0 for not.
    EXPECT_EQ(dlg->Rows()[1]->GetItem(0)->GetIconIndex(), 1);
    click(1, 0);
    EXPECT_FALSE(dlg->Rows()[1]->m_bChecked);
    EXPECT_EQ(dlg->Rows()[1]->GetItem(0)->GetIconIndex(), 0);

    auto* all = qobject_cast<QCheckBox*>(dlg->Control(CDlgApplyAllRider::IDC_ALL));
    QTest::mouseClick(all, Qt::LeftButton);
    // No row is ticked at this point, so the first click on the box must reach each of them and
    // the second must clear them all again.
    for (CRecordRiderGongji* r : dlg->Rows())
        EXPECT_TRUE(r->m_bChecked) << r->m_nRiderKey;
    QTest::mouseClick(all, Qt::LeftButton);
    for (CRecordRiderGongji* r : dlg->Rows())
        EXPECT_FALSE(r->m_bChecked) << r->m_nRiderKey;
}

TEST_F(BulkRiderDb, ApplyingSendsForTheTickedRidersAndNamesTheRefusedOnes)
{
    Open(CDlgApplyAllRider::ModeSettings);
    EXPECT_EQ(Combo(CDlgApplyAllRider::IDC_GROUP)->count(), 2); // "배차 그룹 선택" and the centre's group
    const QString before71 = Row(71), before72 = Row(72), before73 = Row(73);

    // Nothing ticked: the question, then nothing sent.
    Combo(CDlgApplyAllRider::IDC_VEHICLE)->setCurrentIndex(5);
    // A button's id is IDC_APPLY_FIRST plus the field index of the service, so + 1 applies the
    // vehicle.
    dlg->OnApply(CDlgApplyAllRider::IDC_APPLY_FIRST + 1);
    // The question comes before the ticks are looked at, so it appears even when there is nobody
    // to send for.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("적용하시겠습니까?")});
    EXPECT_EQ(Count("SELECT count(*) FROM rider_setting_log"), 0);

    // A shared cash rate of 30 %: its warning, nothing sent, whatever the button.
    Tick({71, 73});
    // Control 936 holds the shared cash rate. The button pressed next applies field 0, the group,
    // yet the rate still stops it: the dialog checks the rate before any apply.
    Edit(936)->setText(QStringLiteral("30"));
    sink.clear();
    dlg->OnApply(CDlgApplyAllRider::IDC_APPLY_FIRST);
    // The warning takes the place of the question, so it is the only box.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("공유 현금 수수료 비율을 24이하로 설정하세요.")});
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(Count("SELECT count(*) FROM rider_setting_log"), 0);

    // Cancel sends nothing.
    Edit(936)->setText(QStringLiteral("20"));
    // With 20 the rate check passes, so the question is reached and the Cancel below is what stops
    // the sending.
    sink.clear();
    sink.answers = {IDCANCEL};
    dlg->OnApply(CDlgApplyAllRider::IDC_APPLY_FIRST + 1);
    EXPECT_EQ(Count("SELECT count(*) FROM rider_setting_log"), 0);

    // Both ticked riders change; no message when all passed.
    sink.clear();
    // The queued Cancel is used up, so this question is confirmed.
    dlg->OnApply(CDlgApplyAllRider::IDC_APPLY_FIRST + 1);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("적용하시겠습니까?")});
    EXPECT_EQ(Changed(71, before71), QStringLiteral("car_type"));
    EXPECT_EQ(Changed(73, before73), QStringLiteral("car_type"));
    EXPECT_EQ(Changed(72, before72), QString());
    EXPECT_EQ(Scalar("SELECT string_agg(car_type::text, ',' ORDER BY rider_id) FROM riders WHERE rider_id IN (71, 73)"),
              QStringLiteral("5,5"));
    // In grid order: by 사번.
    EXPECT_EQ(Scalar("SELECT string_agg(rider_id::text, ',' ORDER BY log_id) FROM rider_setting_log"),
              QStringLiteral("73,71"));

    // One rider gone meanwhile: one message names it, the other still changes.
    Sql("DELETE FROM riders WHERE rider_id = 73");
    // Another vehicle than before, so that rider 71's new value of 2 can be told from the 5 of the
    // earlier run.
    Combo(CDlgApplyAllRider::IDC_VEHICLE)->setCurrentIndex(2);
    sink.clear();
    dlg->OnApply(CDlgApplyAllRider::IDC_APPLY_FIRST + 1);
    // The grid still holds rider 73 with his tick, so he is sent for and refused. Box 0 is the
    // question; box 1 lists the refused riders by number and name with the server's reason. He
    // comes first in grid order, so rider 71's change also shows that a refusal does not end the
    // run.
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[1].text, QStringLiteral("다음 기사에게는 적용되지 않았습니다.\n\n11 박세나: 기사 정보를 찾을 수 없습니다."));
    EXPECT_EQ(Scalar("SELECT car_type FROM riders WHERE rider_id = 71"), QStringLiteral("2"));
}

// The lists that show a rider (the rider section's list, an open record)
// follow his change through the document's notice, for every rider the
// settings or the charge reached, and for no other.
TEST_F(BulkRiderDb, EveryRiderChangedIsNoticedToTheLists)
{
    Open(CDlgApplyAllRider::ModeSettings);
    std::vector<std::pair<int, unsigned>> notices;
    // The subscription is held in a local for the whole test, as the second half counts on the
    // same handler. The handler writes to `notices`, which is declared earlier and so outlives it.
    CSubscription sub = doc->Changes().On<CRiderChange>(
        [&](const CRiderChange& c) { notices.emplace_back(c.nRiderID, c.flags); });
    Tick({71, 73});
    const QString before72 = Row(72);
    Combo(CDlgApplyAllRider::IDC_VEHICLE)->setCurrentIndex(5);
    dlg->OnApply(CDlgApplyAllRider::IDC_APPLY_FIRST + 1); // the vehicle
    ASSERT_EQ(Scalar("SELECT string_agg(car_type::text, ',' ORDER BY rider_id) FROM riders WHERE rider_id IN (71, 73)"),
              QStringLiteral("5,5"));
    // Riders are sent for in grid order, 73 before 71. Sorting keeps the comparison about who was
    // noticed, not when.
    std::sort(notices.begin(), notices.end());
    EXPECT_EQ(notices, (std::vector<std::pair<int, unsigned>>{{71, RiderContent}, {73, RiderContent}}));
    EXPECT_EQ(Row(72), before72);

    // a rider the server refused is not noticed
    notices.clear();
    Sql("DELETE FROM riders WHERE rider_id = 73");
    sink.clear();
    dlg->OnApply(CDlgApplyAllRider::IDC_APPLY_FIRST + 1);
    // Rider 71 already had vehicle 5 from the first run and is noticed again: the notice follows
    // an accepted call, not a difference in value.
    EXPECT_EQ(notices, (std::vector<std::pair<int, unsigned>>{{71, RiderContent}}));
}

TEST_F(BulkRiderDb, TheChargeBooksEveryTickedRiderAndKeepsTheRefusedOneTicked)
{
    // Must come before Open(), since the grid shows the balance loaded with the riders.
    Sql("UPDATE riders SET balance = 5000 WHERE rider_id = 71");
    Open(CDlgApplyAllRider::ModeCharge);
    // The third rider leaves after the dialog opened.
    Sql("DELETE FROM riders WHERE rider_id = 73");
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("기사 일괄 충전"));
    EXPECT_EQ(RowOf(71)->GetItem(3)->GetCaption(nullptr), QStringLiteral("5,000"));
    EXPECT_EQ(Combo(CDlgApplyAllRider::IDC_AMOUNT)->count(), 10);
    EXPECT_EQ(Combo(CDlgApplyAllRider::IDC_AMOUNT)->itemText(9), QStringLiteral("100000"));

    Tick({71, 72, 73});
    // Typed with a separator, which the dialog must strip: the ledger below holds 10000.
    Combo(CDlgApplyAllRider::IDC_AMOUNT)->setEditText(QStringLiteral("10,000"));
    // The list index is not the stored kind: entry 2 carries the value 6, which is the kind
    // expected in the ledger.
    Combo(CDlgApplyAllRider::IDC_KIND)->setCurrentIndex(2); // 일비
    // The apostrophe shows that the memo reaches the ledger unaltered and does not break the
    // statement.
    Edit(CDlgApplyAllRider::IDC_MEMO)->setText(QStringLiteral("O'Neil 정산"));
    dlg->OnCharge();
    ASSERT_EQ(sink.boxes.size(), 2) << sink.texts().join('|').toStdString();
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("금액:   10,000 원\r\n입금 하시겠습니까?"));
    EXPECT_EQ(sink.boxes[1].text,
              QStringLiteral("다음 기사는 충전되지 않았습니다.\n\n11 박세나: 기사 정보를 찾을 수 없습니다."));
    // While a refused rider remains the dialog does not finish with OK, so the user can deal with
    // him and try again.
    EXPECT_NE(dlg->result(), int(QDialog::Accepted));
    // Each ledger row carries the balance after the booking: 5000 + 10000 = 15000 for rider 71 and
    // 0 + 10000 = 10000 for rider 72. The operator's name must match the operators table. The
    // riders' own balances are compared next and must agree with the ledger.
    EXPECT_EQ(Scalar("SELECT string_agg(rider_id || ':' || kind || ':' || amount || ':' || balance || ':' || memo || ':' "
                     "|| (operator_name = (SELECT name FROM operators WHERE user_id = " +
                     QString::number(s_operator) + ")), ',' ORDER BY rider_id) FROM rider_coin_ledger"),
              QStringLiteral("71:6:10000:15000:O'Neil 정산:true,72:6:10000:10000:O'Neil 정산:true"));
    EXPECT_EQ(Scalar("SELECT string_agg(balance::text, ',' ORDER BY rider_id) FROM riders WHERE rider_id IN (71, 72)"),
              QStringLiteral("15000,10000"));
    // Only the refused rider stays ticked, so another click cannot charge the others twice.
    EXPECT_FALSE(RowOf(71)->m_bChecked);
    EXPECT_FALSE(RowOf(72)->m_bChecked);
    EXPECT_TRUE(RowOf(73)->m_bChecked);

    // Once every ticked rider is charged the dialog closes with OK.
    Sql("INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (73, 700, 11, '박세나')");
    sink.clear();
    dlg->OnCharge();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("금액:   10,000 원\r\n입금 하시겠습니까?")});
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    // Two rows from the first charge and one for rider 73. A count of 5 would mean that the others
    // had been charged again.
    EXPECT_EQ(Count("SELECT count(*) FROM rider_coin_ledger"), 3);
}

// The cases share one dialog and one ticked rider, so their order matters. Nothing is booked until
// the last case, which is confirmed twice and leaves the one ledger row.
TEST_F(BulkRiderDb, TheChargeAsksBeforeAMillionAndRefusesNothingOrANegativeAmount)
{
    Open(CDlgApplyAllRider::ModeCharge);
    Tick({71});
    const QString million = QStringLiteral("충전금이 백만원 이상입니다.\n\n계속 하시겠습니까?");
    const struct {
        const char* typed;
        // One answer per question, in order. At 1,000,000 the warning comes first and a No there
        // ends it; after a Yes the usual question follows. 999,999 goes straight to the usual
        // question. Zero and an empty field get a message and no question. -5,000 passes both
        // checks of the dialog and is refused by the server, as the balance of 0 does not cover
        // it.
        QList<int> answers;
        QStringList shown;
        int booked; // ledger rows after
    } cases[] = {
        {"999,999", {IDNO}, {QStringLiteral("금액:   999,999 원\r\n입금 하시겠습니까?")}, 0},
        {"1,000,000", {IDNO}, {million}, 0},
        {"1000000", {IDYES, IDNO}, {million, QStringLiteral("금액:   1,000,000 원\r\n입금 하시겠습니까?")}, 0},
        {"0", {}, {QStringLiteral("충전금을 입력하세요")}, 0},
        {"", {}, {QStringLiteral("충전금을 입력하세요")}, 0},
        {"-5,000", {IDYES}, {QStringLiteral("금액:   -5,000 원\r\n입금 하시겠습니까?"),
                             QStringLiteral("다음 기사는 충전되지 않았습니다.\n\n12 김하나: 충전금이 부족합니다.")}, 0},
        {"1,000,000", {IDYES, IDYES}, {million, QStringLiteral("금액:   1,000,000 원\r\n입금 하시겠습니까?")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sink.clear();
        sink.answers = c.answers;
        Combo(CDlgApplyAllRider::IDC_AMOUNT)->setEditText(QString::fromUtf8(c.typed));
        dlg->OnCharge();
        EXPECT_EQ(sink.texts(), c.shown);
        EXPECT_EQ(Count("SELECT count(*) FROM rider_coin_ledger"), c.booked);
    }
    EXPECT_EQ(Scalar("SELECT balance FROM riders WHERE rider_id = 71"), QStringLiteral("1000000"));
}

TEST_F(BulkRiderDb, EachModeShowsItsOwnControlsAndAFailedGroupCallLeavesTheFirstEntry)
{
    Open(CDlgApplyAllRider::ModeSettings);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("기사정보 일괄적용"));
    // isHidden() is used because the dialog is never shown in this test: isVisible() would be
    // false for every control, while isHidden() tells which ones were hidden on purpose.
    for (int id : {int(CDlgApplyAllRider::IDC_AMOUNT), int(CDlgApplyAllRider::IDC_KIND),
                   int(CDlgApplyAllRider::IDC_CHARGE), int(CDlgApplyAllRider::IDC_MEMO)})
        EXPECT_TRUE(dlg->Control(id)->isHidden()) << id;
    EXPECT_FALSE(dlg->Control(CDlgApplyAllRider::IDC_APPLY_FIRST)->isHidden());
    EXPECT_EQ(dlg->Control(CDlgApplyAllRider::IDC_APPLY_FIRST + 8), nullptr); // field 8 has no button
    EXPECT_EQ(Combo(CDlgApplyAllRider::IDC_GROUP)->itemData(1).toInt(), 7001);
    // Kept in a local because the next Open() replaces the dialog.
    const int wide = dlg->width();

    Open(CDlgApplyAllRider::ModeCharge);
    EXPECT_EQ(dlg->width(), wide - 305);
    EXPECT_TRUE(dlg->Control(CDlgApplyAllRider::IDC_APPLY_FIRST)->isHidden());
    EXPECT_FALSE(dlg->Control(CDlgApplyAllRider::IDC_AMOUNT)->isHidden());
    EXPECT_EQ(dlg->Grid()->geometry(), QRect(12, 60, 291, 452));
    QStringList kinds;
    // Joins each entry's text with its data, as the data is what gets booked. The values jump from
    // 1 to 6, so the index cannot stand in for them.
    for (int i = 0; i < Combo(CDlgApplyAllRider::IDC_KIND)->count(); ++i)
        kinds << Combo(CDlgApplyAllRider::IDC_KIND)->itemText(i) + QLatin1Char('=') +
                     Combo(CDlgApplyAllRider::IDC_KIND)->itemData(i).toString();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("현금=0"), QStringLiteral("송금=1"), QStringLiteral("일비=6"),
                                  QStringLiteral("기타=7")}));

    // The groups of a company of another head office are refused: the list keeps its first entry.
    App().m_nCompanyCode = 800;
    sink.clear();
    // The company code now names another head office while the login is still that of 700. The
    // list was filled with two entries by Open(), so a count of 1 shows that the old group is
    // removed even when the call fails.
    dlg->LoadDispatchGroups();
    EXPECT_FALSE(sink.boxes.isEmpty()); // the call's diagnostics
    EXPECT_EQ(Combo(CDlgApplyAllRider::IDC_GROUP)->count(), 1);
    EXPECT_EQ(Combo(CDlgApplyAllRider::IDC_GROUP)->itemText(0), QStringLiteral("배차 그룹 선택"));
    // The first entry carries 0, meaning that no group is chosen.
    EXPECT_EQ(Combo(CDlgApplyAllRider::IDC_GROUP)->itemData(0).toInt(), 0);
}

TEST_F(BulkRiderDb, WithNoTickedRiderTheChargeSendsNothing)
{
    Open(CDlgApplyAllRider::ModeCharge);
    Combo(CDlgApplyAllRider::IDC_AMOUNT)->setEditText(QStringLiteral("30000"));
    // As with the settings, the question is asked although nobody is ticked. It is confirmed here,
    // so the empty ledger is due to the missing ticks and not to the answer.
    dlg->OnCharge();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("금액:   30,000 원\r\n입금 하시겠습니까?")});
    EXPECT_EQ(Count("SELECT count(*) FROM rider_coin_ledger"), 0);
    EXPECT_EQ(Scalar("SELECT sum(balance) FROM riders"), QStringLiteral("0"));
}

} // namespace
