// "기사 관제" opened from the ribbon lists the riders the document tracks at
// once, the count beside them, instead of "0 명" until the next reload.
#include "ridermap/RiderMapFixture.h"

#include "controls/CRecordDetect.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "web/WebCommands.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

namespace {

using namespace ridermap;

class RiderControlOpen : public RiderMapTest {};

TEST_F(RiderControlOpen, TheRibbonCommandOpensTheWindowWithItsRidersCounted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    App().m_pDoc = doc.get();
    Rider(11, kOwn, 1, "김", 300000, 550000);
    Rider(12, kBranch, 2, "이", 301000, 551000);
    Rider(13, kOther, 3, "박", 302000, 552000); // another head office: not a branch rider
    {
        CMainFrame frame(App());
        RegisterWebCommands(App(), &frame);
        // The start-up creates it hidden; its map page loads while hidden.
        frame.CreateRiderDetect();
        auto* window = qobject_cast<CDlgRiderDetect*>(frame.RiderDetectWindow());
        ASSERT_NE(window, nullptr);
        window->m_fnLoadDetectRiders = [] {}; // the document's riders are the test's
        window->OnMapLoaded();
        EXPECT_EQ(window->RiderGrid()->GetModel()->GetRecordCount(), 0);

        QAction* command = frame.Commands()->Find(244);
        ASSERT_NE(command, nullptr);
        command->trigger();
        ASSERT_TRUE(window->isVisible());
        EXPECT_NE(window->FindRiderRow(11), nullptr);
        EXPECT_NE(window->FindRiderRow(12), nullptr);
        EXPECT_EQ(window->FindRiderRow(13), nullptr);
        EXPECT_EQ(window->RiderGrid()->GetModel()->GetRecordCount(), 2);
        EXPECT_EQ(window->RiderCountLabel()->text(), QStringLiteral("2 명"));

        // Hidden and shown again: a rider who came meanwhile is listed at once.
        command->trigger();
        EXPECT_FALSE(window->isVisible());
        Rider(14, kOwn, 4, "최", 303000, 553000);
        command->trigger();
        EXPECT_NE(window->FindRiderRow(14), nullptr);
        EXPECT_EQ(window->RiderCountLabel()->text(), QStringLiteral("3 명"));
        UnregisterWebOpeners();
    }
    App().m_pDoc = nullptr;
    CProfile::SetFileOverride(QString());
}

} // namespace
