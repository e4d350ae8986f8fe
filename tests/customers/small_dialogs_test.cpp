// The mileage-kind boxes, the name-change dialog and the contact dialog,
// offscreen: what the opener reads back after 확인 and after 취소.
#include "customers/CDlgChangeName.h"
#include "customers/CDlgMileageType.h"
#include "mainframe/CDlgAddr.h"
#include "support/RecordingMessageSink.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// One opening of the mileage dialog: preset goes into m_nMileagePayKinds before OnInitDialog, and
// result is what the field must hold once the dialog has closed.
struct MaskCase {
    const char* name;
    int preset;
    std::vector<int> ticked;   // boxes shown ticked on opening
    std::vector<int> toggle;   // boxes the operator clicks
    bool ok;                   // 확인, else 취소
    int result;
};

TEST(MileageType, BoxesFollowTheMasksAndOkRebuildsTheKinds)
{
    using D = CDlgMileageType;
    // OK writes a fixed group of bits for each ticked box: cash 0x43, credit 0x04, transfer 0x08,
    // card 0x320, so all four give 0x43 | 0x04 | 0x08 | 0x320 = 0x36F. In the other direction a
    // single bit is enough to tick a box: 0x40 opens as cash and 0x100 as card. 0x10 belongs to no
    // box, so OK loses it, while cancel leaves 0x10 | 0x40 = 0x50 untouched.
    const MaskCase cases[] = {
        {"nothing", 0, {}, {}, true, 0},
        {"cash alone", 0, {}, {D::IDC_CASH}, true, 0x43},
        {"credit alone", 0, {}, {D::IDC_CREDIT}, true, 0x04},
        {"transfer alone", 0, {}, {D::IDC_TRANSFER}, true, 0x08},
        {"card alone", 0, {}, {D::IDC_CARD}, true, 0x320},
        {"all four", 0, {}, {D::IDC_CASH, D::IDC_CREDIT, D::IDC_TRANSFER, D::IDC_CARD}, true, 0x36F},
        {"0x40 ticks cash and becomes 0x43", 0x40, {D::IDC_CASH}, {}, true, 0x43},
        {"one card bit ticks card", 0x100, {D::IDC_CARD}, {}, true, 0x320},
        {"0x10 is dropped", 0x10 | 0x04, {D::IDC_CREDIT}, {}, true, 0x04},
        {"unticking drops the group", 0x43 | 0x08, {D::IDC_CASH, D::IDC_TRANSFER}, {D::IDC_CASH}, true, 0x08},
        {"cancel keeps the kinds", 0x10 | 0x40, {D::IDC_CASH}, {D::IDC_CARD, D::IDC_CASH}, false, 0x50},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        D dlg;
        dlg.m_nMileagePayKinds = c.preset;
        dlg.OnInitDialog();
        // The boxes are compared before any click, so this checks only what OnInitDialog made of
        // the preset.
        for (int id : {D::IDC_CASH, D::IDC_CREDIT, D::IDC_TRANSFER, D::IDC_CARD}) {
            const bool want = std::find(c.ticked.begin(), c.ticked.end(), id) != c.ticked.end();
            EXPECT_EQ(dlg.Box(id)->isChecked(), want) << id;
        }
        // click() flips a box, so one that opened ticked is cleared: 0x43 | 0x08 shows cash and
        // transfer, the click on cash leaves transfer, and OK returns 0x08.
        for (int id : c.toggle)
            dlg.Box(id)->click();
        // The buttons carry their dialog ids as object names, "1" for OK and "2" for cancel.
        dlg.findChild<QPushButton*>(c.ok ? QStringLiteral("1") : QStringLiteral("2"))->click();
        EXPECT_EQ(dlg.result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dlg.m_nMileagePayKinds, c.result);
    }
}

TEST(ChangeName, CaptionByModeAndTheNameAsEntered)
{
    struct Case {
        int mode;
        const char* caption;
    };
    // Only mode 1 has the group caption; 0 and 2 share the customer one.
    for (const Case& c : {Case{0, "고객명변경"}, Case{1, "그룹명 변경"}, Case{2, "고객명변경"}}) {
        CDlgChangeName dlg;
        dlg.m_nMode = c.mode;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption)) << c.mode;
    }

    // 확인 returns what was typed, an empty name too.
    for (const QString& typed : {QStringLiteral("새 그룹"), QString()}) {
        CDlgChangeName dlg;
        dlg.m_strName = QStringLiteral("옛이름");
        dlg.OnInitDialog();
        auto* edit = dlg.findChild<QLineEdit*>(QString::number(CDlgChangeName::IDC_NAME));
        // findChild returns null when no child has that name, and the lines below dereference the
        // pointer.
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), QStringLiteral("옛이름"));
        edit->setText(typed);
        dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // A null QString compares equal to an empty one, so the second pass holds whichever of the
        // two the dialog stores.
        EXPECT_EQ(dlg.m_strName, typed);
    }

    // 취소 keeps the preset.
    CDlgChangeName dlg;
    dlg.m_strName = QStringLiteral("옛이름");
    dlg.OnInitDialog();
    // The text must differ from the preset, or a cancel that copied it back would go unnoticed.
    dlg.findChild<QLineEdit*>(QString::number(CDlgChangeName::IDC_NAME))->setText(QStringLiteral("다른이름"));
    dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.m_strName, QStringLiteral("옛이름"));
}

// googletest builds a new fixture for each test, so both tests start with an untouched dialog and
// sink. The controls exist as soon as the dialog is constructed; no OnInitDialog is called here.
class Addr : public ::testing::Test {
protected:
    QLineEdit* Edit(int id) { return dlg.findChild<QLineEdit*>(QString::number(id)); }
    // The tests index this list: 0 is the shared kind and 1 the company kind, the same numbers
    // m_nKind holds.
    QList<QRadioButton*> Radios() { return dlg.findChildren<QRadioButton*>(); }
    CDlgAddr dlg;
    RecordingMessageSink sink;
};

TEST_F(Addr, NothingPresetReturnsCompanyKindAndTheTextsAsTyped)
{
    const QList<QRadioButton*> radios = Radios();
    // Stops the test before radios[0] and radios[1] could run past the end of a shorter list.
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[0]->text(), QStringLiteral("공용"));
    // The operator cannot choose the shared kind, so with nothing preset OK gives m_nKind 1.
    EXPECT_FALSE(radios[0]->isEnabled());
    EXPECT_TRUE(radios[1]->isEnabled());
    EXPECT_TRUE(radios[1]->isChecked());
    Edit(CDlgAddr::IDC_NAME)->setText(QStringLiteral("가나상사"));
    Edit(CDlgAddr::IDC_TEL)->setText(QStringLiteral("02-123-4567"));
    Edit(CDlgAddr::IDC_MEMO)->setText(QStringLiteral("본점"));
    dlg.onOk();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nKind, 1);
    EXPECT_EQ(dlg.m_strName, QStringLiteral("가나상사"));
    EXPECT_EQ(dlg.m_strTel, QStringLiteral("02-123-4567"));
    EXPECT_EQ(dlg.m_strMemo, QStringLiteral("본점"));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(Addr, CancelKeepsThePresets)
{
    dlg.m_nKind = 0;
    dlg.m_strName = QStringLiteral("공용연락처");
    dlg.m_strTel = QStringLiteral("0313334444");
    dlg.m_strMemo = QStringLiteral("메모");
    // The fixture built the dialog before these fields were set, so they have to be pushed into
    // the controls by hand.
    dlg.writeControls();
    EXPECT_TRUE(Radios()[0]->isChecked()); // a shared entry shows its kind
    Edit(CDlgAddr::IDC_NAME)->setText(QStringLiteral("바뀐이름"));
    Edit(CDlgAddr::IDC_TEL)->setText(QStringLiteral("010"));
    // Both edits differ from the presets by now; the fields keep the old values because cancel
    // does not read the controls back.
    dlg.reject();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.m_nKind, 0);
    EXPECT_EQ(dlg.m_strName, QStringLiteral("공용연락처"));
    EXPECT_EQ(dlg.m_strTel, QStringLiteral("0313334444"));
    EXPECT_EQ(dlg.m_strMemo, QStringLiteral("메모"));
}

} // namespace
