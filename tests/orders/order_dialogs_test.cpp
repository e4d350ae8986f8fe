/*
 * Drives two small order dialogs without a user: one reports the choice in m_nResult next to the
 * QDialog code, the other writes it to the application object and to the profile. The cancel tests
 * set the public fields, initialise or show the window, and then click or press keys. The map type
 * tests run in a fixture that sends the profile to a temporary file and collects message boxes.
 */
#include "core/CPloverApp.h"
#include "orders/board/CDlgOrderCancel.h"
#include "orders/board/CDlgOrderMapType.h"
#include "platform/CProfile.h"
#include "support/RecordingMessageSink.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(DlgOrderCancel, TitlesAndCaptionsByMode)
{
    struct Case {
        int mode;
        const char* title;
        const char* rider;
        const char* company;
    };
    // Mode 1 gives the waiting texts, while 0 and -1 share the receipt texts.
    const Case cases[] = {
        {1, "오더 재대기", "기사 대기", "퀵사 대기"},
        {0, "오더 재접수", "기사 접수", "퀵사 접수"},
        {-1, "오더 재접수", "기사 접수", "퀵사 접수"},
    };
    for (const Case& c : cases) {
        CDlgOrderCancel dlg;
        dlg.m_nMode = c.mode;
        // Carries a tag and line breaks, since the label has to keep the text as it is and not
        // read it as markup.
        dlg.m_strMessage = QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n<b>역삼</b> => 서초 : 대기상태로 변경하시겠습니까?");
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title)) << c.mode;
        EXPECT_EQ(dlg.RiderButton()->text(), QString::fromUtf8(c.rider)) << c.mode;
        EXPECT_EQ(dlg.CompanyButton()->text(), QString::fromUtf8(c.company)) << c.mode;
        EXPECT_EQ(dlg.MessageLabel()->text(), dlg.m_strMessage);
        EXPECT_EQ(dlg.MessageLabel()->textFormat(), Qt::PlainText);
    }
}

TEST(DlgOrderCancel, ButtonsGiveTheirResult)
{
    struct Case {
        int which; // 0 company, 1 rider, 2 close
        int result;
        int code;
    };
    const Case cases[] = {{0, 1, QDialog::Accepted}, {1, 2, QDialog::Accepted}, {2, 0, QDialog::Rejected}};
    for (const Case& c : cases) {
        CDlgOrderCancel dlg;
        // 7 is none of the three results, so the value found after the click was written by the
        // button, the 0 of the close button included.
        dlg.m_nResult = 7;
        dlg.show();
        QPushButton* b = c.which == 0 ? dlg.CompanyButton() : c.which == 1 ? dlg.RiderButton() : dlg.CloseButton();
        b->click();
        EXPECT_EQ(dlg.m_nResult, c.result) << c.which;
        EXPECT_EQ(dlg.result(), c.code) << c.which;
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST(DlgOrderCancel, EnterDoesNothingEscapeCancels)
{
    CDlgOrderCancel dlg;
    dlg.m_nMode = 1;
    dlg.show();
    // QDialog by itself clicks a default button on Return or Enter. The keys therefore go to the
    // dialog as well as to the focused button, and neither may close the window.
    dlg.CompanyButton()->setFocus();
    QTest::keyClick(&dlg, Qt::Key_Return);
    QTest::keyClick(&dlg, Qt::Key_Enter);
    QTest::keyClick(dlg.CompanyButton(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_nResult, 0);
    // A choice left over from before has to be set back to 0 by Escape.
    dlg.m_nResult = 2;
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.m_nResult, 0);
}

class DlgOrderMapTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members, app included, are constructed before SetUp runs, so the override holds for
        // the test body and not for their constructors.
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    }
    void TearDown() override { CProfile::SetFileOverride(QString()); }
    // The fallback -1 tells a key that was never written from a stored 0 or 1.
    int Stored() const { return CProfile::GetProfileInt(QStringLiteral("SETTING"), QStringLiteral("ORDERMAPTYPE"), -1); }

    QTemporaryDir dir;
    CPloverApp app;
    RecordingMessageSink boxes;
};

TEST_F(DlgOrderMapTypeTest, SavingTheOtherMapStoresOneAndAsksForARestart)
{
    // Set before the dialog is constructed, because the matching radio button is already checked
    // right after that.
    app.m_nOrderMapType = 0;
    CDlgOrderMapType dlg;
    EXPECT_TRUE(dlg.DefaultRadio()->isChecked());
    dlg.NaverRadio()->setChecked(true);
    dlg.OnSave();
    EXPECT_EQ(app.m_nOrderMapType, 1);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("프로그램 종료 후 다시 시작하세요!")});
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(DlgOrderMapTypeTest, CancelWritesNothing)
{
    app.m_nOrderMapType = 1;
    CDlgOrderMapType dlg;
    EXPECT_TRUE(dlg.NaverRadio()->isChecked());
    dlg.DefaultRadio()->setChecked(true);
    dlg.OnCancelButton();
    EXPECT_EQ(app.m_nOrderMapType, 1);
    EXPECT_EQ(Stored(), -1);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}
