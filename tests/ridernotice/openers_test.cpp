// The openers of the two windows: command 243 of the main frame, and the
// past-order list's kind and unkind commands.
#include "mainframe/CDlgKindRider.h"
#include "mainframe/CMainFrame.h"
#include "messaging/CDlgGongJI.h"
#include "messaging/RiderNoticeCommands.h"
#include "orders/past/CDlgOldOrderList.h"
#include "platform/CCommandTable.h"
#include "ridernotice/RiderNoticeFixture.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

namespace {

using Openers = RiderNoticeDb;

TEST_F(Openers, Command243TogglesOneWindowKeptForTheRun)
{
    CMainFrame frame(App());
    RegisterRiderNoticeCommand(App(), &frame);
    ASSERT_TRUE(frame.Commands()->IsEnabled(243));
    // Registering the command builds no window; the first execution does.
    EXPECT_EQ(RiderNoticeWindow(&frame), nullptr);
    ASSERT_TRUE(frame.Commands()->Execute(243));
    CDlgGongJI* window = RiderNoticeWindow(&frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // This text marks the window: finding it again after hiding and showing proves that the window
    // was kept rather than rebuilt.
    window->SetMessageText(QStringLiteral("남는 글"));
    frame.Commands()->Execute(243);
    EXPECT_FALSE(window->isVisible());
    frame.Commands()->Execute(243);
    EXPECT_EQ(RiderNoticeWindow(&frame), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->MessageEdit()->toPlainText(), QStringLiteral("남는 글"));
    // The close box clears the shown flag: one command shows it again.
    window->close();
    EXPECT_FALSE(window->isVisible());
    frame.Commands()->Execute(243);
    EXPECT_TRUE(window->isVisible());
    // Same pointer as at the start, so closing hides the window without destroying it, unlike the
    // kind rider window.
    EXPECT_EQ(RiderNoticeWindow(&frame), window);
}

// The list applies the 10-day rule before it opens anything, while the window itself applies it on
// saving.
TEST_F(Openers, PastOrderListChecksThenOpensTheKindWindow)
{
    CDlgOldOrderList list(App());
    Sql("INSERT INTO rider_kind_marks (rider_id, company_id, kind, memo, registered)"
        " VALUES (501, 1000, true, '전에', localtimestamp(0) - interval '3 days')");
    list.OnKindRider(501, true);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("10일 이내에 친절기사에 등록 되었습니다.")});
    // The kind window is created as a child of the list, so findChild shows whether one was
    // opened.
    EXPECT_EQ(list.findChild<CDlgKindRider*>(), nullptr);

    sink.clear();
    // Same rider, same 3-day-old kind mark: the rule compares marks of the same kind, so an unkind
    // registration goes ahead.
    list.OnKindRider(501, false);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    CDlgKindRider* dlg = list.findChild<CDlgKindRider*>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->m_nMode, CDlgKindRider::ModeUnkind);
    // Zero stands for no existing registration; cancel modes are given a mark id here.
    EXPECT_EQ(dlg->m_nRegistrationID, 0);
    EXPECT_TRUE(dlg->isVisible());
    dlg->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing without saving also deletes the window, once the posted event has been delivered.
    EXPECT_EQ(list.findChild<CDlgKindRider*>(), nullptr);

    // Rider 777 exists nowhere, so the list reports it instead of opening a window.
    list.OnKindRider(777, false);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사정보를 가져오지 못하였습니다.")});
}

} // namespace
