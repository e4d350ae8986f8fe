// The call counts and the board's 1290 toggle of the received-call list.
#include "CallListFixture.h"

#include "core/CDbCall.h"
#include "messaging/CDlgCallCount.h"
#include "messaging/MessagingCommands.h"
#include "orders/board/CViewHome.h"
#include "orders/board/OrderBoardCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CReportRecordItem.h"
#include "services/CMessagingService.h"

#include <QAction>
#include <QDateEdit>
#include <QTest>

namespace {

// Joins the first two columns of each shown row, so a line with two calls reads "025552000=2".
QStringList Counts(CDlgCallCount& dlg)
{
    QStringList out;
    for (CReportRecord* r : dlg.Grid()->GetModel()->GetShownRecords())
        out << r->GetItem(0)->GetCaption(nullptr) + QLatin1Char('=') + r->GetItem(1)->GetCaption(nullptr);
    return out;
}

} // namespace

using CallCount = CallListFixture;

TEST_F(CallCount, TheDaysGoUnquotedAndUnchecked)
{
    // The first day lies after the last on purpose: both reach the call text in the order given,
    // neither swapped nor refused.
    EXPECT_EQ(CMessagingService::CallCountCall(1000, QDate(2026, 12, 15), QDate(2026, 12, 1)).Text(),
              QStringLiteral("ca_ReportCallCount (1000,20261215,20261201)"));
}

TEST_F(CallCount, CountsPerLineOverThePeriod)
{
    // Today gets two calls on 025552000 and one on 7001; yesterday and three days ago get one more
    // each on 025552000.
    for (int i = 0; i < 2; ++i)
        PutCall(1000, userID, QStringLiteral("0101111000%1").arg(i), QStringLiteral("025552000"));
    // Counted like the rest, since the totals are for the company and not for the operator.
    PutCall(1000, userID + 1, QStringLiteral("01011110009"), QStringLiteral("7001")); // another operator
    PutCall(1000, userID, QStringLiteral("01011110010"), QStringLiteral("025552000"), 1);
    PutCall(1000, userID, QStringLiteral("01011110011"), QStringLiteral("025552000"), 3);
    // Uses the same line as the counted calls, so a missing company condition would show as 3
    // instead of 2 for today.
    PutCall(1001, userID, QStringLiteral("01011110012"), QStringLiteral("025552000")); // another company

    CDlgCallCount dlg(App());
    // Opened and searched at once: today.
    dlg.OnSearch();
    EXPECT_EQ(Counts(dlg), (QStringList{QStringLiteral("025552000=2"), QStringLiteral("7001=1")}));
    dlg.OnSearch();
    EXPECT_EQ(Counts(dlg).size(), 2); // no doubled rows

    const QDate today = QDate::currentDate();
    struct Case {
        int fromDays, toDays;
        QStringList rows;
    };
    // Both end days are included. From yesterday to today gives 2 + 1 = 3; from three days ago to
    // yesterday gives 1 + 1 = 2, and 7001 has no row because a line without calls is left out
    // rather than shown as 0.
    const Case cases[] = {
        {-1, 0, {QStringLiteral("025552000=3"), QStringLiteral("7001=1")}},
        {-3, -1, {QStringLiteral("025552000=2")}},
        {-2, -2, {}},
        {0, -1, {}}, // a first day after the last finds nothing, and says nothing
    };
    for (const Case& c : cases) {
        // Folds both offsets into one number that differs for each case: -10, -31, -22 and -1.
        SCOPED_TRACE(c.fromDays * 10 + c.toDays);
        dlg.FromPicker()->setDate(today.addDays(c.fromDays));
        dlg.ToPicker()->setDate(today.addDays(c.toDays));
        dlg.OnSearch();
        EXPECT_EQ(Counts(dlg), c.rows);
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();

    // Enter searches and does not close the dialog.
    dlg.FromPicker()->setDate(today);
    dlg.ToPicker()->setDate(today);
    dlg.show();
    // The last case above left the grid empty, so the two rows found afterwards can only come from
    // the search that Enter started.
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Counts(dlg).size(), 2);
}

TEST_F(CallCount, ACompanyOfAnotherHeadOfficeIsRefused)
{
    // A call is stored for the refused company, so an empty grid cannot be put down to missing
    // data; the message box tells the refusal from a period without calls.
    PutCall(2000, userID, QStringLiteral("01011110012"), QStringLiteral("7001"));
    App().m_nCompanyCode = 2000;
    CDlgCallCount dlg(App());
    dlg.OnSearch();
    EXPECT_TRUE(Counts(dlg).isEmpty());
    EXPECT_FALSE(boxes.texts().isEmpty());
}

TEST_F(CallCount, TheListOpensTheCountsModally)
{
    int runs = 0;
    // The hook receives the prepared dialog in place of a modal run, which would wait for a user.
    // The run count shows that it was really called, as the checks inside it would otherwise be
    // skipped unnoticed.
    calls->m_fnRunCallCount = [&](CDlgCallCount& dlg) {
        ++runs;
        EXPECT_EQ(dlg.FromPicker()->date(), QDate::currentDate());
        EXPECT_EQ(dlg.ToPicker()->date(), QDate::currentDate());
        return 0;
    };
    calls->OnCallCount();
    EXPECT_EQ(runs, 1);
}

TEST_F(CallCount, TheBoardCommandTogglesTheListAndIsCheckedWhileItShows)
{
    // Takes the fixture's own list off the frame, so the pointer check below proves that
    // CreateCallList puts the new one there.
    frame->m_pCallList = nullptr;
    // The board comes first because CreateCallList needs it as an argument.
    CViewHome* board = RegisterOrderBoardCommands(App(), frame.get());
    ASSERT_NE(board, nullptr);
    CDlgCallList* list = CreateCallList(App(), frame.get(), pool.get(), board);
    EXPECT_EQ(frame->m_pCallList, list);
    EXPECT_FALSE(list->isVisible());
    QAction* a = frame->Commands()->Find(1290);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(board->IsCommandEnabled(1290));
    EXPECT_FALSE(a->isChecked());

    // Execute is asserted as well as its effect, so an unknown or disabled command is not mistaken
    // for a toggle that did nothing.
    ASSERT_TRUE(frame->Commands()->Execute(1290));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(a->isChecked());
    ASSERT_TRUE(frame->Commands()->Execute(1290));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(a->isChecked());

    // Esc and the close box only hide it; the button follows.
    frame->Commands()->Execute(1290);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(a->isChecked());
    frame->Commands()->Execute(1290);
    list->close();
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(a->isChecked());
    // Finding the same object under the frame shows that closing did not delete it, so the next
    // toggle can show it again with its rows.
    EXPECT_EQ(frame->findChild<CDlgCallList*>(), list); // kept for the run

    // The grid takes the window below its bar.
    list->resize(500, 300);
    list->show();
    // For a window of 500 by 300 this is a grid 500 wide and 264 high, starting at y = 37. The
    // size is read back from the window, so the check still holds if showing it changes the size.
    EXPECT_EQ(list->Grid()->geometry(), QRect(0, 37, list->width(), list->height() - 36));
    frame->m_pCallList = nullptr;
}
