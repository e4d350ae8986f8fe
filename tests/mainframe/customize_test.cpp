// The command bars' customisation: the dialog's pages, the quick access bar
// it fills, the keys, the options, and what is kept per operator.
#include "core/CPloverApp.h"
#include "mainframe/CCommandBarsCustom.h"
#include "mainframe/CDlgCustomize.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <functional>

namespace {

// Replaces the modal loop: a dialog is not run but handed to the answer function, which works its
// widgets directly and returns the result the caller would have got.
class CustomizeApp : public CPloverApp {
public:
    std::function<int(QDialog&)> answer;
    // Class names of the dialogs asked for, in order, including those that were turned down.
    QStringList shown;
    int RunModal(QDialog& dlg) override
    {
        shown << QString::fromLatin1(dlg.metaObject()->className());
        // Without an answer function a dialog counts as cancelled, so an unexpected one cannot
        // block the test.
        return answer ? answer(dlg) : int(QDialog::Rejected);
    }
};

// Tests build frames with MakeFrame and change them through OpenDialog. Frames made within one
// test share the same profile file and run counters, so a second frame plays the part of the next
// start.
class Customize : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The override must be in place before the first frame loads its customisation. The
        // temporary folder belongs to this one test, so nothing is carried into the next.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_nCompanyCode = app.m_company.m_nParentCode = 1000;
        // The customisation is stored under this name, so changing it switches to another
        // operator's settings.
        app.m_strLoginName = QStringLiteral("demo");
    }
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    // A frame with two commands of a folder registered after it, as the
    // start-up does, then the operator's customisation loaded.
    std::unique_ptr<CMainFrame> MakeFrame()
    {
        CFrameParts parts;
        // Plain widgets take the place of these four panes, so the frame can be built without
        // their real contents.
        for (int id : {CMainFrame::PaneRiderInfo, CMainFrame::PaneAddr, CMainFrame::PaneRiderCallCnt,
                       CMainFrame::PaneRiderCoin})
            parts.paneWindows.insert(id, [](QWidget* parent) { return new QWidget(parent); });
        auto frame = std::make_unique<CMainFrame>(app, std::move(parts));
        // The counters live in the fixture, not in the frame, so runs add up over several frames
        // of a test.
        frame->Commands()->Add(4001, QStringLiteral("요금표 작성"), [this] { ++runs[4001]; });
        frame->Commands()->Add(4002, QStringLiteral("금일 통계"), [this] { ++runs[4002]; });
        // Loading has to come after the Add calls: a saved command that is not registered at that
        // moment is left off the bar.
        frame->LoadCommandBarsCustom();
        return frame;
    }

    // Opens the dialog the way the operator does: the bar's menu, "기타 명령...".
    void OpenDialog(CMainFrame& frame, std::function<void(CDlgCustomize&)> act, bool ok = true)
    {
        // The function stays in app.answer after OpenDialog has returned, so act and ok are
        // captured by value.
        app.answer = [act, ok](QDialog& dlg) {
            auto* custom = qobject_cast<CDlgCustomize*>(&dlg);
            if (!custom)
                return int(QDialog::Rejected);
            act(*custom);
            if (!ok)
                return int(QDialog::Rejected);
            // The button named "1" is OK. Clicking it after act lets the dialog's own accept path
            // set the result that is returned.
            custom->findChild<QPushButton*>(QStringLiteral("1"))->click();
            return custom->result();
        };
        QMenu* menu = frame.RibbonBar()->QuickAccessMenuButton()->menu();
        QAction* more = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("기타 명령..."))
                more = a;
        ASSERT_NE(more, nullptr);
        // The trigger runs the whole dialog before it returns, so callers can check the frame
        // straight after OpenDialog.
        more->trigger();
    }

    // Adds a command the way an operator does: choose the category, search, select, press the
    // button. An empty search lists all commands. The search text is set on each call, because one
    // left over from an earlier call could filter the wanted id out.
    static void AddFromAllCommands(CDlgCustomize& dlg, const QString& search, int id)
    {
        dlg.selectCategory(CDlgCustomize::CatAllCommands);
        dlg.m_edtSearch->setText(search);
        ASSERT_TRUE(dlg.selectListed(id)) << id;
        dlg.m_btnAdd->click();
    }

    QTemporaryDir dir;
    CustomizeApp app;
    QHash<int, int> runs;
};

// Writes a customisation to its three texts and reads them into a fresh object, which must equal
// the first. Then checks that damaged texts are refused.
TEST(CommandBarsCustomText, RoundTripsAndRejectsDamage)
{
    CCommandBarsCustom custom;
    custom.shownDefaults = {175, 927};
    CQuickAccessItem command;
    command.id = 1030;
    CQuickAccessItem file;
    file.kind = CQuickAccessItem::FileMenu;
    CQuickAccessItem menu;
    menu.kind = CQuickAccessItem::NewMenu;
    // The caption holds a comma and a colon, which the stored text also uses as separators, as in
    // "175 | cmd:4001 , cmd:9999". They must come back as part of the caption.
    menu.caption = QStringLiteral("설정, 기타: 50%");
    menu.commands = {532, 148};
    // A menu without commands has to survive as well, since a new menu starts out empty.
    CQuickAccessItem empty;
    empty.kind = CQuickAccessItem::NewMenu;
    empty.caption = QStringLiteral("빈 메뉴");
    custom.items = {command, file, menu, empty};
    // One command with two keys, and one whose key is itself a comma, check that the separators of
    // the key text are not confused with the keys.
    custom.keys = {{175, {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)}},
                   {131, {QKeySequence(Qt::ALT | Qt::Key_Comma)}}};
    custom.bShowTips = false;
    custom.bShowMiniBar = true;

    CCommandBarsCustom read;
    ASSERT_TRUE(read.ReadQuickAccessText(custom.QuickAccessText())) << qPrintable(custom.QuickAccessText());
    ASSERT_TRUE(read.ReadKeysText(custom.KeysText())) << qPrintable(custom.KeysText());
    read.ReadOptionsText(custom.OptionsText());
    EXPECT_EQ(read, custom);

    struct Bad {
        const char* quick;
        const char* keys;
    };
    // The two texts of a row are unrelated and tested separately. The bar texts lack the dividing
    // bar, hold a word instead of an id together with command 0, or name an unknown kind. The key
    // texts hold an unknown key, no id, or an id that is not a number.
    for (Bad b : {Bad{"175 927", "175=Nonsense+Key"}, Bad{"175 x | cmd:0", "=F4"}, Bad{"| what:1", "abc=F4"}}) {
        // A new object for each row keeps the leftovers of one failed read out of the next.
        CCommandBarsCustom damaged;
        EXPECT_FALSE(damaged.ReadQuickAccessText(QString::fromLatin1(b.quick))) << b.quick;
        EXPECT_FALSE(damaged.ReadKeysText(QString::fromLatin1(b.keys))) << b.keys;
    }
}

TEST_F(Customize, EveryCommandIsListedWithCaptionAndIconAndTheSearchFindsIt)
{
    auto frame = MakeFrame();
    OpenDialog(*frame, [&](CDlgCustomize& dlg) {
        // Assertions in here leave only the lambda; OpenDialog then closes the dialog as usual.
        ASSERT_EQ(dlg.m_lstCategories->count(), 4);
        EXPECT_EQ(dlg.m_lstCategories->item(0)->text(), QStringLiteral("파일"));
        EXPECT_EQ(dlg.m_lstCategories->item(1)->text(), QStringLiteral("모든 명령"));
        EXPECT_EQ(dlg.m_lstCategories->item(2)->text(), QStringLiteral("기본 메뉴"));
        EXPECT_EQ(dlg.m_lstCategories->item(3)->text(), QStringLiteral("새 메뉴"));
        // The file menu's category: its commands in the menu's order.
        const QList<int> file = dlg.listedItems();
        ASSERT_GE(file.size(), 19);
        EXPECT_EQ(file.first(), 187);
        EXPECT_EQ(file.last(), 57665);

        dlg.selectCategory(CDlgCustomize::CatAllCommands);
        QList<int> listed = dlg.listedItems();
        QList<int> all = frame->Commands()->Ids();
        // The dialog lists commands in its own order, so both lists are sorted. Comparing whole
        // lists also catches a command that is missing or listed twice.
        std::sort(listed.begin(), listed.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(listed, all);
        for (int i = 0; i < dlg.m_lstCommands->count(); ++i) {
            const QListWidgetItem* row = dlg.m_lstCommands->item(i);
            EXPECT_FALSE(row->text().isEmpty()) << row->data(Qt::UserRole).toInt();
            // An ampersand marks a menu's mnemonic and would show up literally in a list row.
            EXPECT_FALSE(row->text().contains(QLatin1Char('&'))) << qPrintable(row->text());
            EXPECT_FALSE(row->icon().isNull()) << row->data(Qt::UserRole).toInt();
        }
        dlg.m_edtSearch->setText(QStringLiteral("통계"));
        EXPECT_EQ(dlg.listedItems(), QList<int>{4002});
        dlg.m_edtSearch->setText(QStringLiteral("없는 명령"));
        EXPECT_TRUE(dlg.listedItems().isEmpty());
        // With nothing listed there is no command to add, so the button must be off.
        EXPECT_FALSE(dlg.m_btnAdd->isEnabled());
    }, false);
    EXPECT_EQ(app.shown, QStringList{"CDlgCustomize"});
    // Cancel changes nothing.
    EXPECT_TRUE(frame->QuickAccessAddedButtons().isEmpty());
    // Checking the profile as well as the bar shows that a cancelled dialog does not even leave an
    // entry with the defaults.
    EXPECT_FALSE(CProfile::HasEntry(QStringLiteral("QuickAccess"), QStringLiteral("demo")));
}

TEST_F(Customize, AnAddedCommandIsClickedOnTheBarAndKeptForTheOperatorOnly)
{
    {
        // The inner scope destroys this frame before the next one is made, so the second can get
        // the button only from the profile.
        auto frame = MakeFrame();
        OpenDialog(*frame, [](CDlgCustomize& dlg) { AddFromAllCommands(dlg, QStringLiteral("요금표"), 4001); });
        ASSERT_EQ(frame->QuickAccessAddedButtons().size(), 1);
        QToolButton* button = frame->QuickAccessAddedButtons().front();
        EXPECT_FALSE(button->icon().isNull());
        frame->show();
        // A real mouse click needs a shown window, hence the show() above.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(runs.value(4001), 1);
        // A disabled command's button is disabled with it.
        frame->Commands()->Find(4001)->setEnabled(false);
        // The button follows its command's action, so disabling the action is enough; the click
        // after it must leave the count at 1.
        EXPECT_FALSE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(runs.value(4001), 1);
    }
    {
        auto again = MakeFrame();
        ASSERT_EQ(again->QuickAccessAddedButtons().size(), 1);
        again->show();
        QTest::mouseClick(again->QuickAccessAddedButtons().front(), Qt::LeftButton);
        // The count goes from 1 to 2 because both frames' commands add to the fixture's counters.
        EXPECT_EQ(runs.value(4001), 2);
    }
    app.m_strLoginName = QStringLiteral("nuri");
    auto other = MakeFrame();
    EXPECT_TRUE(other->QuickAccessAddedButtons().isEmpty());
    // A command no folder registers any more is left off the bar.
    app.m_strLoginName = QStringLiteral("demo");
    // Ids before the bar are the default controls that stay shown; the added items follow it. So
    // 175 is visible, 927 is hidden for not being named, 4001 gets a button and 9999 is dropped.
    CProfile::WriteProfileString(QStringLiteral("QuickAccess"), QStringLiteral("demo"),
                                 QStringLiteral("175 | cmd:4001 , cmd:9999"));
    auto stale = MakeFrame();
    ASSERT_EQ(stale->QuickAccessAddedButtons().size(), 1);
    EXPECT_EQ(stale->QuickAccessAddedButtons().front()->objectName(), QStringLiteral("4001"));
    EXPECT_TRUE(stale->RibbonBar()->QuickAccessControl(927)->isHidden());
    EXPECT_FALSE(stale->RibbonBar()->QuickAccessControl(175)->isHidden());
}

// Commands of the same first letter put on the bar look different there:
// each shows its name, and its tooltip names it.
TEST_F(Customize, CommandsOfTheSameFirstLetterLookDifferentOnTheBar)
{
    // The four names form two pairs with the same first letter, 4001 with 4003 and 4004 with 4005,
    // so a button reduced to its first letter would look like its partner.
    auto frame = MakeFrame();
    frame->Commands()->Add(4003, QStringLiteral("요청 사항"), [] {});
    frame->Commands()->Add(4004, QStringLiteral("기사 그룹"), [] {});
    frame->Commands()->Add(4005, QStringLiteral("기사 충전"), [] {});
    OpenDialog(*frame, [](CDlgCustomize& dlg) {
        AddFromAllCommands(dlg, QStringLiteral("요금표"), 4001);
        AddFromAllCommands(dlg, QStringLiteral("요청"), 4003);
        AddFromAllCommands(dlg, QStringLiteral("그룹"), 4004);
        AddFromAllCommands(dlg, QStringLiteral("충전"), 4005);
    });
    const QList<QToolButton*> buttons = frame->QuickAccessAddedButtons();
    ASSERT_EQ(buttons.size(), 4);
    const QStringList names = {"요금표 작성", "요청 사항", "기사 그룹", "기사 충전"};
    // On the smallest screen the desk works on the bar's default fields leave
    // the four less room than their names; they still differ and name
    // themselves in their tooltips. With room, each shows its whole name.
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        frame->resize(size);
        frame->show();
        // The layout must have run for the new size before widths are read and pictures taken.
        QApplication::processEvents();
        QList<QImage> looks;
        for (int i = 0; i < buttons.size(); ++i) {
            QToolButton* b = buttons[i];
            SCOPED_TRACE(qPrintable(names[i]));
            EXPECT_TRUE(b->isVisible());
            EXPECT_TRUE(b->toolTip().startsWith(names[i])) << qPrintable(b->toolTip());
            EXPECT_NE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_EQ(b->text(), names[i]);
            if (size.width() > 1024) {
                EXPECT_GE(b->width(), b->sizeHint().width()); // the whole name
            }
            looks << b->grab().toImage();
        }
        // Starting j at i + 1 compares each pair once: six comparisons for four buttons.
        for (int i = 0; i < looks.size(); ++i)
            for (int j = i + 1; j < looks.size(); ++j)
                EXPECT_NE(looks[i], looks[j]) << qPrintable(names[i]) << " looks like " << qPrintable(names[j]);
    }
}

// Default controls and added commands are kept apart: showing or hiding a default changes
// shownDefaults, while other commands go into items. That is why four additions here leave only
// two items.
TEST_F(Customize, BarRowsMoveHideAndResetToTheDefault)
{
    auto frame = MakeFrame();
    OpenDialog(*frame, [](CDlgCustomize& dlg) {
        AddFromAllCommands(dlg, QString(), 4001);
        AddFromAllCommands(dlg, QString(), 4002);
        // The hidden "정보" comes back in its place; no command twice.
        AddFromAllCommands(dlg, QStringLiteral("정보"), 57664);
        AddFromAllCommands(dlg, QString(), 4002);
        EXPECT_EQ(dlg.m_custom.items.size(), 2);
        EXPECT_TRUE(dlg.m_custom.shownDefaults.contains(57664));
        // 4002 up before 4001; the edit 927 taken off.
        dlg.m_lstBar->setCurrentRow(dlg.m_lstBar->count() - 1);
        dlg.m_btnUp->click();
        // The row is looked up by its caption because its position depends on which defaults are
        // shown. "출발지" is the control 927 checked below.
        for (int i = 0; i < dlg.m_lstBar->count(); ++i)
            if (dlg.m_lstBar->item(i)->text() == QStringLiteral("출발지"))
                dlg.m_lstBar->setCurrentRow(i);
        dlg.m_btnRemove->click();
    });
    QList<QToolButton*> buttons = frame->QuickAccessAddedButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->objectName(), QStringLiteral("4002"));
    EXPECT_EQ(buttons[1]->objectName(), QStringLiteral("4001"));
    EXPECT_FALSE(frame->RibbonBar()->QuickAccessControl(57664)->isHidden());
    EXPECT_TRUE(frame->RibbonBar()->QuickAccessControl(927)->isHidden());

    // The reset takes effect on the frame only because OpenDialog then presses OK.
    OpenDialog(*frame, [](CDlgCustomize& dlg) { dlg.m_btnResetBar->click(); });
    EXPECT_TRUE(frame->QuickAccessAddedButtons().isEmpty());
    EXPECT_TRUE(frame->RibbonBar()->QuickAccessControl(57664)->isHidden());
    for (int id : {175, 927, 826, 786, 903})
        EXPECT_FALSE(frame->RibbonBar()->QuickAccessControl(id)->isHidden()) << id;
    // Comparing the whole customisation also covers the parts that cannot be seen on the bar.
    EXPECT_EQ(frame->CommandBarsCustom(), frame->DefaultCommandBarsCustom());
}

TEST_F(Customize, MenusOnTheBarOpenTheirCommands)
{
    auto frame = MakeFrame();
    OpenDialog(*frame, [](CDlgCustomize& dlg) {
        dlg.selectCategory(CDlgCustomize::CatBuiltInMenus);
        ASSERT_EQ(dlg.listedItems(), QList<int>{CDlgCustomize::kItemFileMenu});
        dlg.m_btnAdd->click();
        dlg.selectCategory(CDlgCustomize::CatNewMenu);
        ASSERT_EQ(dlg.listedItems(), QList<int>{CDlgCustomize::kItemNewMenu});
        dlg.m_btnAdd->click();
        // The new menu is selected: named, then filled.
        ASSERT_TRUE(dlg.m_edtMenuCaption->isEnabled());
        // Typing goes through the edit's key handling and emits textEdited, which setText would
        // not do.
        dlg.m_edtMenuCaption->clear();
        QTest::keyClicks(dlg.m_edtMenuCaption, QStringLiteral("My"));
        dlg.selectCategory(CDlgCustomize::CatAllCommands);
        // The commands are added with the higher id first, so the checks below can tell that the
        // menu keeps the order of adding and does not sort.
        for (int id : {4002, 4001}) {
            ASSERT_TRUE(dlg.selectListed(id));
            dlg.m_btnAddToMenu->click();
        }
    });
    const QList<QToolButton*> buttons = frame->QuickAccessAddedButtons();
    ASSERT_EQ(buttons.size(), 2);
    // The bar's button opens the very menu object of the system button, not a copy, so changes to
    // that menu appear in both places.
    EXPECT_EQ(buttons[0]->menu(), frame->RibbonBar()->SystemButton()->menu());
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("My"));
    ASSERT_EQ(buttons[1]->menu()->actions().size(), 2);
    // The menu holds the command's own action, so its enabled state, caption and handler are
    // shared with the rest of the frame.
    EXPECT_EQ(buttons[1]->menu()->actions()[0], frame->Commands()->Find(4002));
    buttons[1]->menu()->actions()[1]->trigger();
    EXPECT_EQ(runs.value(4001), 1);
    auto again = MakeFrame();
    EXPECT_EQ(again->CommandBarsCustom().items, frame->CommandBarsCustom().items);
}

TEST_F(Customize, KeysAreAssignedMovedAndResetOnTheKeyboardPage)
{
    auto frame = MakeFrame();
    // This is the starting point for the move below: F4 belongs to command 175 by default.
    EXPECT_EQ(frame->Commands()->Find(175)->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F4)});
    const QKeySequence ctrlK(Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    OpenDialog(*frame, [&](CDlgCustomize& dlg) {
        // Keys are assigned to the command selected here, so it has to be chosen before the new
        // key is entered.
        ASSERT_TRUE(dlg.selectKeyCommand(4002));
        EXPECT_EQ(dlg.m_lstKeys->count(), 0);
        dlg.m_edtNewKey->setKeySequence(ctrlK);
        dlg.m_btnAssign->click();
        ASSERT_EQ(dlg.m_lstKeys->count(), 1);
        // F4 is 신규접수's: the page says so, and assigning moves it.
        ASSERT_TRUE(dlg.selectKeyCommand(4001));
        dlg.m_edtNewKey->setKeySequence(QKeySequence(Qt::Key_F4));
        EXPECT_EQ(dlg.m_lblKeyOwner->text(), QStringLiteral("현재 지정된 명령: 신규접수"));
        dlg.m_btnAssign->click();
    });
    // A key has one owner at a time. Assigning F4 to 4001 takes it from 175, which is left without
    // a key.
    EXPECT_TRUE(frame->Commands()->Find(175)->shortcuts().isEmpty());
    EXPECT_EQ(frame->Commands()->Find(4001)->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F4)});
    EXPECT_EQ(frame->Commands()->Find(4002)->toolTip(),
              QStringLiteral("금일 통계 (%1)").arg(ctrlK.toString(QKeySequence::NativeText)));
    frame->show();
    // Shortcuts bound to a window fire only while that window is active, so the key clicks below
    // would go unanswered without this.
    QApplication::setActiveWindow(frame.get());
    QTest::keyClick(frame.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(frame.get(), Qt::Key_F4);
    EXPECT_EQ(runs.value(4002), 1);
    // A count of 1 shows that F4 now reaches 4001, not merely that the list of shortcuts has
    // changed.
    EXPECT_EQ(runs.value(4001), 1);

    // Kept for the next start; "모두 원래대로" gives the table's keys back.
    auto again = MakeFrame();
    EXPECT_EQ(again->Commands()->Find(4001)->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F4)});
    OpenDialog(*again, [](CDlgCustomize& dlg) { dlg.m_btnResetKeys->click(); });
    EXPECT_EQ(again->Commands()->Find(175)->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F4)});
    EXPECT_TRUE(again->Commands()->Find(4001)->shortcuts().isEmpty());
    EXPECT_TRUE(again->Commands()->Find(4002)->shortcuts().isEmpty());
    // Resetting must also refresh the tooltip, which had carried the assigned key in brackets.
    EXPECT_EQ(again->Commands()->Find(4002)->toolTip(), QStringLiteral("금일 통계"));
}

TEST_F(Customize, OptionsShowTheMiniBarAndTurnTooltipsOff)
{
    auto frame = MakeFrame();
    QToolBar* mini = frame->MiniToolBar();
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->objectName(), QStringLiteral("MiniBar"));
    EXPECT_EQ(mini->property("barId").toInt(), CMainFrame::kMiniBarId);
    QList<int> ids;
    // Each action carries its command id as data, which allows the bar's order to be checked
    // without its captions.
    for (QAction* a : mini->actions())
        ids << a->data().toInt();
    EXPECT_EQ(ids, (QList<int>{1143, 1144, 1145, 1146, 1147, 1148, 1149}));
    EXPECT_TRUE(mini->isHidden());
    EXPECT_TRUE(frame->RibbonBar()->ToolTipsShown());
    OpenDialog(*frame, [](CDlgCustomize& dlg) {
        dlg.m_pTabs->setCurrentIndex(2);
        // A click toggles, so the result depends on the defaults checked above: the mini bar goes
        // from hidden to shown, the tooltips from shown to off.
        dlg.m_chkMiniBar->click();
        dlg.m_chkShowTips->click();
        // Showing keys in tooltips makes no sense without tooltips, so the box is switched off as
        // soon as the other one is cleared, before OK.
        EXPECT_FALSE(dlg.m_chkKeysInTips->isEnabled());
    });
    EXPECT_FALSE(mini->isHidden());
    EXPECT_FALSE(frame->RibbonBar()->ToolTipsShown());
    // The second frame must come up with both options already applied, which shows that they are
    // stored and read again on loading.
    auto again = MakeFrame();
    EXPECT_FALSE(again->MiniToolBar()->isHidden());
    EXPECT_FALSE(again->RibbonBar()->ToolTipsShown());
}

} // namespace
