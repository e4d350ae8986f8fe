// The bulk rider settings form without a database: the arguments a form
// sends, the order-visibility mask, the rate checks and the withdrawal days.
#include "core/CPloverApp.h"
#include "dispatch/CDlgApplyAllRider.h"
#include "services/CRiderService.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <memory>
#include <variant>

namespace {

using Settings = CRiderService::tagRiderBulkSettings;

// Each test drives the real dialog through its numeric control ids, then reads either the settings
// that DoDataExchange fills or the control contents themselves.
class ApplyAllRiderForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The apostrophe in the name lets the argument test check quoting in the text form of the
        // call.
        app.m_strLoginName = QStringLiteral("o'kim");
        dlg = std::make_unique<CDlgApplyAllRider>(app);
        dlg->FillChoices();
        dlg->FillWithdrawDays();
    }
    // The id must belong to a combo box. For another kind of widget the cast gives null, and
    // callers use the result without testing it; Edit and Check work the same way.
    QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(dlg->Control(id)); }
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(dlg->Control(id)); }
    QCheckBox* Check(int id) { return qobject_cast<QCheckBox*>(dlg->Control(id)); }
    // Copies the entries in list order, so one comparison checks texts, count and order together.
    QStringList Items(int id)
    {
        QStringList out;
        for (int i = 0; i < Combo(id)->count(); ++i)
            out << Combo(id)->itemText(i);
        return out;
    }

    // Declared before dlg, so it is destroyed after the dialog that was built on it.
    CPloverApp app;
    std::unique_ptr<CDlgApplyAllRider> dlg;
};

TEST_F(ApplyAllRiderForm, AFilledFormSendsItsFortyFiveArgumentsInOrder)
{
    Combo(CDlgApplyAllRider::IDC_GROUP)->addItem(QStringLiteral("배차 그룹 선택"), 0);
    // The 17 is the entry's item data and arrives as the third argument; the row index, 1, is not
    // what is sent.
    Combo(CDlgApplyAllRider::IDC_GROUP)->addItem(QStringLiteral("강남 배차"), 17);
    Combo(CDlgApplyAllRider::IDC_GROUP)->setCurrentIndex(1);
    Combo(CDlgApplyAllRider::IDC_VEHICLE)->setCurrentIndex(5);
    // These two boxes together give the mask 33, which is 1 + 32 and arrives as the fifth
    // argument.
    Check(543)->setChecked(true);
    Check(583)->setChecked(true);
    const struct {
        int id;
        const char* text;
    } edits[] = {{858, "5"},     {857, "2"},     {860, "7"},      {859, "3"},    {789, "30,000"}, {944, "1,500"},
                 {722, "700"},   {845, "20"},    {936, "30"},     {846, "25"},   {937, "3,000"},  {2082, "18"},
                 {938, "12"},    {848, "22"},    {939, "24"},     {844, "50,000"}, {2177, "4"},   {2178, "2"},
                 {940, "11"},    {941, "13"},    {942, "14"},     {943, "15"}};
    // Values such as "30,000" are entered with their thousands separator and must arrive as plain
    // numbers, here 30000. Nearly all values differ, so two fields that changed places would show
    // up in the argument list.
    for (const auto& e : edits)
        Edit(e.id)->setText(QString::fromUtf8(e.text));
    // Units: 0 "%", 1 "원".
    const struct {
        int id;
        int unit;
    } units[] = {{644, 0}, {677, 1}, {645, 0}, {678, 1}, {2083, 0}, {679, 0},
                 {647, 1}, {680, 0}, {681, 0}, {683, 1}, {684, 0}, {685, 1}};
    for (const auto& u : units)
        Combo(u.id)->setCurrentIndex(u.unit);
    Check(570)->setChecked(true);
    // The plan must be chosen before the day, because a change of plan refills the day list and
    // puts it back on its first entry. In the other order the index 4 set next would be lost.
    Combo(CDlgApplyAllRider::IDC_PAY_KIND)->setCurrentIndex(1); // 주납입: weekdays
    Combo(CDlgApplyAllRider::IDC_WITHDRAW_DAY)->setCurrentIndex(4);
    Check(559)->setChecked(true);

    // With true the controls are copied into m_settings. The check and the call below read only
    // m_settings, so this has to come after the last change to the form.
    dlg->DoDataExchange(true);
    EXPECT_TRUE(CDlgApplyAllRider::RateProblem(dlg->m_settings).isEmpty());
    // 13 and 71 do not come from the form; they are passed in here and become the first two
    // arguments.
    const CDbCall call = CRiderService::ApplyAllRiderCall(13, 71, dlg->m_settings);
    ASSERT_TRUE(call.IsValid()) << call.Error().toStdString();
    // The order differs from that of the edits table near the end: arguments 36 to 39 are 11, 14,
    // 13, 15, so the value of 942 goes before that of 941. The units after them, 0, 0, 1, 1,
    // follow the same pattern, with 684 before 683.
    const std::vector<int> numbers = {
        13, 71, 17, 5, 33, 5, 2, 7, 3, 1, 0, 1, 4, 30000, 1500, 700,   // 1-16
        20, 30, 25, 3000, 0, 1, 0, 1,                                   // 17-24 cash rates and units
        18, 12, 22, 24, 0, 0, 1, 0,                                     // 25-32 credit rates and units
        50000, 4, 2, 11, 14, 13, 15, 0, 0, 1, 1};                       // 33-43
    const auto& args = call.Args();
    // 43 numbers, the login name and one closing number. The size is asserted first because the
    // loop and the checks after it index into the list.
    ASSERT_EQ(args.size(), 45u);
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The type is asserted before the value is read, since std::get throws when the variant
        // holds something else. The message counts from 1, like the ranges noted beside the
        // expected numbers.
        ASSERT_TRUE(std::holds_alternative<int>(args[i])) << "argument " << i + 1;
        EXPECT_EQ(std::get<int>(args[i]), numbers[i]) << "argument " << i + 1;
    }
    ASSERT_TRUE(std::holds_alternative<QString>(args[43]));
    EXPECT_EQ(std::get<QString>(args[43]), QStringLiteral("o'kim"));
    ASSERT_TRUE(std::holds_alternative<int>(args[44]));
    EXPECT_EQ(std::get<int>(args[44]), 1);
    // The text form carries the name quoted, its apostrophe doubled.
    EXPECT_TRUE(call.Text().startsWith(QStringLiteral("ca_ApplyAllRider3 (13,71,17,5,33,"))) << call.Text().toStdString();
    // Only the text doubles the apostrophe; the argument itself, checked above, keeps the name as
    // o'kim.
    EXPECT_TRUE(call.Text().endsWith(QStringLiteral(",'o''kim',1)"))) << call.Text().toStdString();
}

TEST_F(ApplyAllRiderForm, TheOrderVisibilityMaskSumsTheTickedBoxes)
{
    // Each box adds its own power of two: the three boxes of the fourth case give 4 + 8 + 16 = 28,
    // and all seven give 127.
    const struct {
        std::vector<int> boxes;
        int mask;
    } cases[] = {
        {{}, 0},
        {{543, 583}, 33},           // 오토 and 트럭
        {{555}, 2},                 // 다마
        {{567, 590, 564}, 28},      // 라보, 밴, 지하철
        {{552}, 64},                // 카드
        {{543, 555, 567, 590, 564, 583, 552}, 127},
    };
    for (const auto& c : cases) {
        // All seven boxes are set, ticked or not, because the form is kept between cases and a box
        // left over from the case before would add its bit.
        for (int id : {543, 555, 567, 590, 564, 583, 552})
            Check(id)->setChecked(std::find(c.boxes.begin(), c.boxes.end(), id) != c.boxes.end());
        // Each exchange has to build the mask from zero; added to the 33 of the case before, the 2
        // of the third case would come out as 35.
        dlg->DoDataExchange(true);
        EXPECT_EQ(dlg->m_settings.nViewRange, c.mask);
    }
}

TEST_F(ApplyAllRiderForm, TheEightRateChecksRunInOrderWithTheirMessages)
{
    // Pointers to members let one loop run every check. The table order is the order in which
    // RateProblem must report: own rates may go up to 100, shared ones up to 24.
    const struct {
        int Settings::*value;
        int Settings::*unit;
        int limit;
        const char* message;
    } checks[] = {
        {&Settings::nOwnCash, &Settings::nOwnCashUnit, 100, "자사콜 현금 수수료 비율을 100이하로 설정하세요."},
        {&Settings::nOtherCash, &Settings::nOtherCashUnit, 24, "공유 현금 수수료 비율을 24이하로 설정하세요."},
        {&Settings::nOwnTruckCash, &Settings::nOwnTruckCashUnit, 100,
         "자사트럭콜 현금 수수료 비율을 100이하로 설정하세요."},
        {&Settings::nOtherTruckCash, &Settings::nOtherTruckCashUnit, 24,
         "공유 트럭콜 현금 수수료 비율을 24이하로 설정하세요."},
        {&Settings::nOwnCredit, &Settings::nOwnCreditUnit, 100, "자사콜 신용 수수료 비율을 100이하로 설정하세요."},
        {&Settings::nOtherCredit, &Settings::nOtherCreditUnit, 24, "공유 신용 수수료 비율을 24이하로 설정하세요."},
        {&Settings::nOwnTruckCredit, &Settings::nOwnTruckCreditUnit, 100,
         "자사트럭콜 신용 수수료 비율을 100이하로 설정하세요."},
        {&Settings::nOtherTruckCredit, &Settings::nOtherTruckCreditUnit, 24,
         "공유트럭콜 신용 수수료 비율을 24이하로 설정하세요."},
    };
    for (size_t i = 0; i < std::size(checks); ++i) {
        SCOPED_TRACE(i);
        // Fresh settings in each pass keep earlier rates out. The defaults must themselves pass
        // all eight checks, with the unit at "%", or the limit case below would fail.
        Settings s;
        s.*checks[i].value = checks[i].limit;
        EXPECT_TRUE(CDlgApplyAllRider::RateProblem(s).isEmpty()) << "the limit itself passes";
        // One above the limit is the smallest refused value, for example 25 for a shared rate.
        s.*checks[i].value = checks[i].limit + 1;
        EXPECT_EQ(CDlgApplyAllRider::RateProblem(s), QString::fromUtf8(checks[i].message));
        // In 원 the same number is an amount and no longer a percentage, so the limit does not
        // apply.
        s.*checks[i].unit = 1; // 원
        EXPECT_TRUE(CDlgApplyAllRider::RateProblem(s).isEmpty());
        // With every later rate over its limit too, this one is named first.
        s.*checks[i].unit = 0;
        // Only the later rates are raised, since an earlier one would be reported instead. For the
        // last check the loop has nothing to do.
        for (size_t j = i + 1; j < std::size(checks); ++j)
            s.*checks[j].value = 1000;
        EXPECT_EQ(CDlgApplyAllRider::RateProblem(s), QString::fromUtf8(checks[i].message));
    }
    // A shared cash rate of 30 in 원 passes; the subway rates are not checked.
    Settings s;
    s.nOtherCash = 30;
    s.nOtherCashUnit = 1;
    s.nOwnSubwayCash = s.nOtherSubwayCash = s.nOwnSubwayCredit = s.nOtherSubwayCredit = 500;
    EXPECT_TRUE(CDlgApplyAllRider::RateProblem(s).isEmpty());
}

TEST_F(ApplyAllRiderForm, WithdrawalDaysFollowThePaymentPlan)
{
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("%1일").arg(d);
    const QStringList weekdays = {QStringLiteral("월요일"), QStringLiteral("화요일"), QStringLiteral("수요일"),
                                  QStringLiteral("목요일"), QStringLiteral("금요일"), QStringLiteral("토요일"),
                                  QStringLiteral("일요일")};
    EXPECT_EQ(Items(CDlgApplyAllRider::IDC_PAY_KIND),
              (QStringList{QStringLiteral("월납입"), QStringLiteral("주납입"), QStringLiteral("선충전"),
                           QStringLiteral("후납입"), QStringLiteral("건수납")}));
    EXPECT_EQ(Items(CDlgApplyAllRider::IDC_WITHDRAW_DAY), days);
    const struct {
        int plan;
        const QStringList* expected;
    } cases[] = {{1, &weekdays}, {0, &days}, {2, &days}, {1, &weekdays}, {3, &days}, {4, &days}};
    // Neighbouring cases name different plans, because QComboBox signals a change only when the
    // index really changes. The order covers weekdays to dates, dates to dates, and dates back to
    // weekdays.
    for (const auto& c : cases) {
        // Moves the day off the first entry, so that the index 0 expected below can only come from
        // the refill, even when the new list equals the old one.
        Combo(CDlgApplyAllRider::IDC_WITHDRAW_DAY)->setCurrentIndex(3);
        Combo(CDlgApplyAllRider::IDC_PAY_KIND)->setCurrentIndex(c.plan);
        EXPECT_EQ(Items(CDlgApplyAllRider::IDC_WITHDRAW_DAY), *c.expected) << c.plan;
        EXPECT_TRUE(Combo(CDlgApplyAllRider::IDC_WITHDRAW_DAY)->isEnabled());
        EXPECT_EQ(Combo(CDlgApplyAllRider::IDC_WITHDRAW_DAY)->currentIndex(), 0);
    }
    // The unit boxes hold "%" and "원", "%" chosen.
    for (int id : {644, 677, 645, 678, 2083, 679, 647, 680, 681, 683, 684, 685}) {
        EXPECT_EQ(Items(id), (QStringList{QStringLiteral("%"), QStringLiteral("원")})) << id;
        EXPECT_EQ(Combo(id)->currentIndex(), 0) << id;
    }
}

} // namespace
