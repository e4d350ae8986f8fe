/*
 * Runs the past-order commands 219 and 976 through the main frame's command table and checks that
 * the search window's column layout outlives the window. The app under test records modal dialogs
 * instead of running them, so a command that opens one returns without anybody answering it. The
 * profile is redirected to a file in a temporary directory before a test builds its windows, which
 * keeps stored settings of the machine out of the result.
 */
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "orders/past/CDlgOList.h"
#include "orders/past/CDlgOldOrderList.h"
#include "orders/past/PastOrderCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"

#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Modal windows are recorded instead of run.
class ModalRecorder : public CPloverApp {
public:
    int RunModal(QDialog& dlg) override
    {
        // The name is copied because the dialog is already destroyed when the test compares it; it
        // has to be the dialog's IDD as text.
        modal << dlg.objectName();
        return QDialog::Rejected;
    }
    QStringList modal;
};

class PastWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_nCompanyCode = 1000;
    }
    // The override is static in CProfile, so it would otherwise carry over into the next test.
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    QTemporaryDir dir;
    ModalRecorder app;
};

TEST_F(PastWindows, OpenersWorkOnceRegistered)
{
    CMainFrame frame(app);
    CCommandTable* commands = frame.Commands();
    EXPECT_FALSE(commands->IsEnabled(219));
    RegisterPastOrderCommands(app, &frame, nullptr);
    ASSERT_TRUE(commands->IsEnabled(219));
    ASSERT_TRUE(commands->IsEnabled(976));
    EXPECT_TRUE(commands->HasHandler(219));

    // The search window is made once, kept with the frame and shown each time.
    EXPECT_TRUE(commands->Execute(219));
    auto windows = frame.findChildren<CDlgOldOrderList*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_TRUE(windows[0]->IsInitialised());
    windows[0]->hide();
    EXPECT_TRUE(commands->Execute(219));
    EXPECT_EQ(frame.findChildren<CDlgOldOrderList*>().size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());

    // The day history runs modally and goes with its end.
    EXPECT_TRUE(commands->Execute(976));
    EXPECT_EQ(app.modal, QStringList{QString::number(CDlgOList::IDD)});
    EXPECT_TRUE(frame.findChildren<CDlgOList*>().isEmpty());
}

TEST_F(PastWindows, ColumnLayoutIsKeptBetweenRuns)
{
    {
        CDlgOldOrderList dlg(app);
        dlg.OnInitDialog();
        CReportModel* model = dlg.Grid()->GetModel();
        EXPECT_FALSE(model->FindColumn(28)->IsVisible());
        EXPECT_TRUE(model->FindColumn(7)->IsVisible());
        // Both columns are flipped from their initial state, so a second window that merely came
        // up with the defaults would fail both checks.
        model->FindColumn(7)->SetVisible(false);
        model->FindColumn(28)->SetVisible(true);
    }
    CDlgOldOrderList again(app);
    again.OnInitDialog();
    CReportModel* model = again.Grid()->GetModel();
    EXPECT_FALSE(model->FindColumn(7)->IsVisible());
    EXPECT_TRUE(model->FindColumn(28)->IsVisible());
}

} // namespace
