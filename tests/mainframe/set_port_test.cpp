// The phone settings dialog offscreen: what its checks and the centrex type
// enable, which addresses OK takes, and that the second address belongs to
// type 1 only.
#include "mainframe/CDlgSetPort.h"

#include "support/RecordingMessageSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
using D = CDlgSetPort;

// qobject_cast gives null when the id belongs to a control of another class, so each helper must
// be called with an id of its own kind. The tests use the result without checking it, and a wrong
// id crashes instead of failing an expectation.
QLineEdit* EditOf(const CDlgSetPort& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }
QCheckBox* CheckOf(const CDlgSetPort& d, int id) { return qobject_cast<QCheckBox*>(d.Control(id)); }
QComboBox* Centrex(const CDlgSetPort& d) { return qobject_cast<QComboBox*>(d.Control(D::IDC_CENTREX_TYPE)); }
} // namespace

TEST(SetPort, EnableRulesFollowTheUseChecksAndTheType)
{
    // Three groups by what drives them: the CTI check, the U+ check, or nothing. The second
    // address is in none of them because it follows the centrex type and is checked on its own.
    const int ctiControls[] = {D::IDC_SERVER_IP, D::IDC_KEYID0, D::IDC_CID_CHECK, D::IDC_CANCELNUM};
    const int phoneControls[] = {D::IDC_POPUP_ANSWER, D::IDC_POPUP_RING, D::IDC_UPLUS_ID, D::IDC_UPLUS_PWD};
    const int alwaysOn[] = {D::IDC_USE_CTI, D::IDC_USE_UPLUS, D::IDC_UPLUS_CID, D::IDC_WEB_CID, D::IDC_CENTREX_TYPE};
    struct Case {
        int useKey, useUplus, type;
    };
    // The four cases cover each pairing of the two checks and all three types. The trace prints
    // the digits together, so 101 means CTI on, U+ off, type 1.
    for (Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 2}, Case{1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.useKey << c.useUplus << c.type);
        CDlgSetPort d;
        d.m_nUseKey = c.useKey;
        d.m_nUseUplusKey = c.useUplus;
        d.m_nUplusCidType = c.type;
        // The members must be set before this call, which carries them to the controls and sets
        // what is enabled.
        d.writeControls();
        for (int id : ctiControls)
            EXPECT_EQ(d.Control(id)->isEnabled(), c.useKey != 0) << id;
        for (int id : phoneControls)
            EXPECT_EQ(d.Control(id)->isEnabled(), c.useUplus != 0) << id;
        for (int id : alwaysOn)
            EXPECT_TRUE(d.Control(id)->isEnabled()) << id;
        // Types 1 and 2 both enable the control, although the next test shows that type 2 neither
        // shows nor saves the address.
        EXPECT_EQ(d.Control(D::IDC_SERVER_IP2)->isEnabled(), c.type != 0);
        EXPECT_EQ(Centrex(d)->currentIndex(), c.type);

        // Clicking a check switches its controls, the combo switches the second address.
        CheckOf(d, D::IDC_USE_CTI)->click();
        CheckOf(d, D::IDC_USE_UPLUS)->click();
        // Both checks have now been inverted, so each group is expected in the opposite state to
        // the one it opened in.
        for (int id : ctiControls)
            EXPECT_EQ(d.Control(id)->isEnabled(), c.useKey == 0) << id;
        for (int id : phoneControls)
            EXPECT_EQ(d.Control(id)->isEnabled(), c.useUplus == 0) << id;
        // No OK has been given here: the member follows the click at once.
        EXPECT_EQ(d.m_nUseKey, c.useKey == 0 ? 1 : 0);
        // The new index must differ from the current one, or the combo signals no change. Type 0
        // goes to 1, and types 1 and 2 go to 0, so the second address flips in each case.
        Centrex(d)->setCurrentIndex(c.type == 0 ? 1 : 0);
        EXPECT_EQ(d.Control(D::IDC_SERVER_IP2)->isEnabled(), c.type == 0);
        EXPECT_EQ(d.m_nUplusCidType, c.type == 0 ? 1 : 0);
    }
}

TEST(SetPort, TheSecondAddressIsShownAndSavedForTypeOneOnly)
{
    struct Case {
        int typeAtOpen, typeAtOk;
        const char* shown; // in control 984 at opening
        const char* saved; // SERVERIP2 after OK
    };
    for (Case c : {Case{1, 1, "10.9.8.7", "192.168.5.6"}, Case{0, 0, "", "10.9.8.7"}, Case{2, 2, "", "10.9.8.7"},
                   Case{1, 0, "10.9.8.7", "10.9.8.7"}, Case{0, 1, "", "192.168.5.6"}}) {
        SCOPED_TRACE(testing::Message() << c.typeAtOpen << "->" << c.typeAtOk);
        CDlgSetPort d;
        d.m_nUplusCidType = c.typeAtOpen;
        d.m_strServerIP2 = QStringLiteral("10.9.8.7");
        d.writeControls();
        EXPECT_EQ(EditOf(d, D::IDC_SERVER_IP2)->text(), QString::fromLatin1(c.shown));
        Centrex(d)->setCurrentIndex(c.typeAtOk);
        // setText works on a disabled edit too, so the control holds a new address even for type
        // 0. The old address surviving OK is therefore due to the type and not to an empty
        // control.
        EditOf(d, D::IDC_SERVER_IP2)->setText(QStringLiteral("192.168.5.6"));
        ASSERT_TRUE(d.onOk());
        EXPECT_EQ(d.m_strServerIP2, QString::fromLatin1(c.saved));
        EXPECT_EQ(d.m_nUplusCidType, c.typeAtOk);
    }
}

TEST(SetPort, OkTakesHostNamesAndWholeAddressesOnly)
{
    struct Case {
        const char* text;
        bool ok;
    };
    for (Case c : {Case{"", true}, Case{"192.168.0.10", true}, Case{"cti.office.local", true},
                   Case{"127.0.0.1:8688", true}, Case{"cid-server", true}, Case{"10.1.2", false},
                   Case{"10.1", false}, Case{"1.2.3.4.5", false}, Case{"256.1.1.1", false}, Case{"10..1.2", false},
                   Case{"host:0", false}, Case{"host:99999", false}, Case{"a b", false}, Case{"서버", false},
                   Case{"host;rm", false}}) {
        SCOPED_TRACE(c.text);
        // A new sink for each case keeps the count below to the boxes of that case alone.
        RecordingMessageSink boxes;
        CDlgSetPort d;
        d.m_nUseKey = 1;
        d.m_strServerIP = QStringLiteral("10.0.0.1");
        d.writeControls();
        // One case is Korean text, so the bytes must be read as UTF-8.
        EditOf(d, D::IDC_SERVER_IP)->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(d.onOk(), c.ok);
        EXPECT_EQ(boxes.boxes.size(), c.ok ? 0 : 1);
        // A refused address leaves the stored one as it was; empty stays empty.
        EXPECT_EQ(d.m_strServerIP, c.ok ? QString::fromUtf8(c.text) : QStringLiteral("10.0.0.1"));
    }
}

TEST(SetPort, ControlsCarryTheMembersBothWaysAndCancelKeepsThem)
{
    CDlgSetPort d;
    d.m_nUseKey = 1;
    d.m_strServerIP = QStringLiteral("cti.local");
    d.m_strKeyID0 = QStringLiteral("1001,1002");
    d.m_strCancelNum = QStringLiteral("3001");
    d.m_nCidCheck = 1;
    d.m_strUplusID = QStringLiteral("07012345678");
    d.m_strUplusPwd = QStringLiteral("pw'1");
    d.m_nPopupType = 1;
    d.m_nUseUplusKey = 1;
    d.m_nUplusCidType = 2;
    d.m_nUseUplusCid = 1;
    d.m_nUseWebCid = 1;
    d.writeControls();
    EXPECT_TRUE(qobject_cast<QRadioButton*>(d.Control(D::IDC_POPUP_RING))->isChecked());
    EXPECT_EQ(EditOf(d, D::IDC_UPLUS_PWD)->echoMode(), QLineEdit::Password);
    // The item's position is the type number stored in m_nUplusCidType, so reordering the items
    // would change the meaning of saved settings.
    EXPECT_EQ(Centrex(d)->itemText(0), QStringLiteral("U+ 고급센트릭스"));
    EXPECT_EQ(Centrex(d)->itemText(1), QStringLiteral("U+ DCS서버"));
    EXPECT_EQ(Centrex(d)->itemText(2), QStringLiteral("U+ IMS센트릭스"));

    // Edits, then Cancel: the members are those the opener set.
    EditOf(d, D::IDC_KEYID0)->setText(QStringLiteral("9"));
    qobject_cast<QRadioButton*>(d.Control(D::IDC_POPUP_ANSWER))->setChecked(true);
    // Cancel leaves the edits in the controls, which is why the later OK on the same dialog still
    // finds 9 and the answer radio.
    d.reject();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.m_strKeyID0, QStringLiteral("1001,1002"));
    EXPECT_EQ(d.m_nPopupType, 1);

    // OK reads every control back.
    ASSERT_TRUE(d.onOk());
    EXPECT_EQ(d.m_strKeyID0, QStringLiteral("9"));
    EXPECT_EQ(d.m_nPopupType, 0);
    EXPECT_EQ(d.m_strCancelNum, QStringLiteral("3001"));
    EXPECT_EQ(d.m_strUplusPwd, QStringLiteral("pw'1"));
    EXPECT_EQ(d.m_nUplusCidType, 2);
    // Each of the five flags was set to 1, so losing one would bring the sum down to 4.
    EXPECT_EQ(d.m_nUseUplusCid + d.m_nUseWebCid + d.m_nCidCheck + d.m_nUseKey + d.m_nUseUplusKey, 5);
    EXPECT_EQ(d.m_strServerIP, QStringLiteral("cti.local"));
}
