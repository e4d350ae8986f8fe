// The program mode dialogs: variant texts and the choice round trip.
#include "admin/CDlgSetMode.h"
#include "admin/CDlgSetNewCuSave.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

namespace {

// Checks two dialogs that offer a choice of two radio buttons, CDlgSetMode and CDlgSetNewCuSave,
// without a database. The caller puts the preset in m_nChoice, showing the dialog ticks the
// matching button, and OK writes the ticked index back while Cancel leaves m_nChoice alone. Both
// dialogs share the template checks below, driven by a table of presets and ticks. CDlgSetMode
// also takes its texts from m_nMode, which has to be set before the dialog is initialised.
struct Variant {
    int mode;
    const char* caption;
    const char* first;
    const char* second;
};
const Variant kVariants[] = {
    {0, "프로그램 설정", "화물 수수료 자동(15%)", "화물 수수료 수동 입력"},
    {1, "기사정보창 설정", "퀵정보창", "트럭정보창"},
};

TEST(SetMode, VariantTexts)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.mode);
        CDlgSetMode dlg;
        dlg.m_nMode = v.mode;
        dlg.onInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(v.caption));
        EXPECT_EQ(dlg.Radio(0)->text(), QString::fromUtf8(v.first));
        EXPECT_EQ(dlg.Radio(1)->text(), QString::fromUtf8(v.second));
        EXPECT_EQ(dlg.Radio(0)->objectName(), "1113");
        EXPECT_EQ(dlg.Radio(1)->objectName(), "1114");
        auto* ok = dlg.findChild<QPushButton*>("IDOK");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "적용");
    }
}

TEST(SetMode, ShowingAppliesTheVariantAndChoice)
{
    // onInitDialog() is not called here: show() alone has to bring in the caption and the tick.
    CDlgSetMode dlg;
    dlg.m_nMode = 1;
    dlg.m_nChoice = 1;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "기사정보창 설정");
    EXPECT_TRUE(dlg.Radio(1)->isChecked());
    EXPECT_FALSE(dlg.Radio(0)->isChecked());
}

// Preset, button ticked by the user (-1: none), expected ticks on showing and the value after OK.
struct RoundTrip {
    int preset;
    int tick;
    bool shownFirst;
    bool shownSecond;
    int afterOk;
};
// With {0, 1, true, false, 1} the first button is shown ticked, the user ticks the second and OK
// returns 1. A preset outside 0 and 1 ticks neither button; if the user ticks none, OK returns -1,
// so a preset of 5 does not survive.
const RoundTrip kTrips[] = {
    {0, -1, true, false, 0}, {1, -1, false, true, 1}, {0, 1, true, false, 1},
    {1, 0, false, true, 0},  {5, -1, false, false, -1}, {-1, 1, false, false, 1},
};

template <class Dlg>
void CheckRoundTrips(int mode)
{
    for (const RoundTrip& t : kTrips) {
        SCOPED_TRACE(testing::Message() << "preset " << t.preset << " tick " << t.tick << " mode " << mode);
        Dlg dlg;
        // Decided at compile time, so the other dialog needs no m_nMode; for it, mode appears only
        // in the trace text.
        if constexpr (std::is_same_v<Dlg, CDlgSetMode>)
            dlg.m_nMode = mode;
        dlg.m_nChoice = t.preset;
        dlg.show();
        EXPECT_EQ(dlg.Radio(0)->isChecked(), t.shownFirst);
        EXPECT_EQ(dlg.Radio(1)->isChecked(), t.shownSecond);
        if (t.tick >= 0)
            dlg.Radio(t.tick)->setChecked(true);
        dlg.onOk();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.m_nChoice, t.afterOk);
    }
}

template <class Dlg>
void CheckCancelKeepsPreset()
{
    Dlg dlg;
    dlg.m_nChoice = 1;
    dlg.show();
    // Ticks the button other than the preset, so a Cancel that stored the choice would leave 0
    // instead of 1.
    dlg.Radio(0)->setChecked(true);
    dlg.onCancel();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.m_nChoice, 1);
}

TEST(SetMode, ChoiceRoundTrip)
{
    CheckRoundTrips<CDlgSetMode>(0);
    CheckRoundTrips<CDlgSetMode>(1);
}

TEST(SetMode, CancelKeepsThePreset) { CheckCancelKeepsPreset<CDlgSetMode>(); }

TEST(SetNewCuSave, Texts)
{
    CDlgSetNewCuSave dlg;
    dlg.onInitDialog();
    EXPECT_EQ(dlg.windowTitle(), "신규고객 등록방법");
    EXPECT_EQ(dlg.Radio(0)->text(), "고객저장 후 신규등록");
    EXPECT_EQ(dlg.Radio(1)->text(), "출발지정보로 고객저장");
    EXPECT_EQ(dlg.Radio(0)->objectName(), "2363");
    EXPECT_EQ(dlg.Radio(1)->objectName(), "2364");
    auto* ok = dlg.findChild<QPushButton*>("IDOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "확인");
}

TEST(SetNewCuSave, ChoiceRoundTrip) { CheckRoundTrips<CDlgSetNewCuSave>(0); }

TEST(SetNewCuSave, CancelKeepsThePreset) { CheckCancelKeepsPreset<CDlgSetNewCuSave>(); }

} // namespace
