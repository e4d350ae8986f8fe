// The order desk on a screen of 1024 x 768 (screen.json beside this file),
// the demo operator logged in, driven by clicks as the operator drives it.
#include "app/CPloverMainApp.h"
#include "customers/CChildCustomerInfo2.h"
#include "core/CObjOrder.h"
#include "dispatch/CDlgBaecha.h"
#include "dispatch/CRCellWnd.h"
#include "dispatch/CViewBaecha.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CMessageBar.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CRibbonHost.h"
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QToolButton>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTabWidget>
#include <QTreeView>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

namespace {

class DeskApp : public CPloverMainApp {
public:
    int RunModal(QDialog& dlg) override
    {
        if (const int answered = AnswerAsDemoOperator(dlg); answered >= 0)
            return answered;
        return QDialog::Rejected;
    }
};

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class SmallScreen : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768))
            << "run through ctest: the offscreen screen comes from screen.json";
        ASSERT_TRUE(dir.isValid());
        UseDemoProfile(dir.path());
        app = std::make_unique<DeskApp>();
        app->m_dbConfig = App().m_dbConfig;
        ASSERT_TRUE(app->InitInstance()) << qPrintable(sink.texts().join('\n'));
        frame = app->MainFrame();
        ASSERT_NE(frame, nullptr);
        QTest::qWait(100);
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frame && w->isVisible())
                w->close();
        if (app)
            app->ExitInstance();
        app.reset();
        CProfile::SetFileOverride(QString());
    }

    static QRect Free() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    void ClickTab(int id)
    {
        ASSERT_TRUE(ClickRibbonTab(frame->RibbonBar(), id)) << "no tab " << id;
        QTest::qWait(50);
    }

    // The fold button laid over a group the ribbon had no room for.
    static QToolButton* FoldOf(const QWidget* control)
    {
        for (const QWidget* w = control; w; w = w->parentWidget())
            if (auto* group = qobject_cast<const QGroupBox*>(w)) {
                auto* fold = group->findChild<QToolButton*>(QStringLiteral("fold"), Qt::FindDirectChildrenOnly);
                return fold && fold->isVisible() ? fold : nullptr;
            }
        return nullptr;
    }

    // Clicks the ribbon button of the board's tab (its folded group opened
    // first) and returns the window of the class that it opened.
    QWidget* OpenFromRibbon(int id, const char* className)
    {
        auto* button = qobject_cast<QAbstractButton*>(frame->RibbonBar()->Control(CMainFrame::TabHome, id));
        if (!button)
            return nullptr;
        if (QToolButton* fold = FoldOf(button)) {
            QTest::mouseClick(fold, Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return button->isVisible() && button->window() != frame; }, 2000))
                return nullptr;
        }
        if (!button->isVisible())
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* opened = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == className)
                        opened = w;
                return opened != nullptr;
            },
            10000);
        QTest::qWait(100);
        return opened;
    }

    // The window and every button shown in it lie on the screen's free area.
    static void ExpectOnScreen(QWidget* window, const char* name)
    {
        const QRect free = Free();
        EXPECT_TRUE(free.contains(window->frameGeometry()))
            << name << " at " << qPrintable(Describe(window->frameGeometry())) << " on " << qPrintable(Describe(free));
        int shown = 0;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(window) || b->window() != window)
                continue;
            ++shown;
            const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(free.contains(at) && window->geometry().contains(at))
                << name << ": button \"" << qPrintable(b->text()) << "\" at " << qPrintable(Describe(at));
        }
        EXPECT_GT(shown, 0) << name;
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<DeskApp> app;
    CMainFrame* frame = nullptr;
};

// The main window takes the screen; a click on any order of the board
// (the message bar filling with that order's buttons) keeps its width.
TEST_F(SmallScreen, SelectingAnyOrderKeepsTheMainWindowsWidth)
{
    ClickTab(CMainFrame::TabHome);
    ASSERT_NE(frame->ViewHome(), nullptr);
    EXPECT_TRUE(Free().contains(frame->frameGeometry())) << qPrintable(Describe(frame->frameGeometry()));
    const int width = frame->width();
    QTreeView* view = frame->ViewHome()->GetReportCtrl()->GetView();
    const int rows = view->model()->rowCount();
    ASSERT_GT(rows, 100);
    QSet<int> states;
    int mostButtons = 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = view->model()->index(row, 2);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QApplication::processEvents();
        mostButtons = std::max(mostButtons, frame->MessageBar()->GetButtonCount());
        if (const CObjOrder* o = frame->ViewHome()->m_pSelOrder)
            states.insert(o->m_nState);
        ASSERT_EQ(frame->width(), width) << "row " << row << " widened the window";
        ASSERT_LE(frame->minimumSizeHint().width(), Free().width()) << "row " << row;
    }
    EXPECT_GE(mostButtons, 8);
    EXPECT_TRUE(states.contains(3) && states.contains(4)) << "dispatched orders among the rows";
}

// Every group of the board's tab is on the ribbon, at its own width with
// its buttons' captions whole, or folded into a button that opens it.
TEST_F(SmallScreen, TheBoardsRibbonGroupsAreAllWithinTheWindow)
{
    ClickTab(CMainFrame::TabHome);
    QTest::qWait(50);
    QWidget* area = frame->RibbonBar()->TabArea(CMainFrame::TabHome);
    ASSERT_NE(area, nullptr);
    auto* scroller = qobject_cast<QScrollArea*>(area->parentWidget()->parentWidget());
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
    const QRect visible(scroller->viewport()->mapToGlobal(QPoint(0, 0)), scroller->viewport()->size());
    QStringList titles;
    int folded = 0;
    for (QGroupBox* group : area->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (group->isHidden())
            continue;
        titles << group->title().trimmed();
        const QRect at(group->mapToGlobal(QPoint(0, 0)), group->size());
        EXPECT_TRUE(visible.contains(at)) << qPrintable(group->title()) << " at " << qPrintable(Describe(at));
        if (QToolButton* fold = group->findChild<QToolButton*>(QStringLiteral("fold"), Qt::FindDirectChildrenOnly);
            fold && fold->isVisible()) {
            ++folded;
            EXPECT_GE(fold->width(), fold->sizeHint().width()) << qPrintable(group->title());
            continue;
        }
        for (QAbstractButton* b : group->findChildren<QAbstractButton*>()) {
            if (b->isVisibleTo(group)) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text()) << " cut";
            }
        }
    }
    for (const char* title : {"작 업", "기타 작업", "화면 설정"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << title;
    // the window at its widest folds nothing
    frame->showNormal();
    // the normal place is kept on the screen as it comes back; a size the
    // operator gives it afterwards is the operator's
    QTest::qWait(1200);
    frame->resize(1900, frame->height());
    QTest::qWait(100);
    for (QGroupBox* group : area->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* fold = group->findChild<QToolButton*>(QStringLiteral("fold"), Qt::FindDirectChildrenOnly);
        EXPECT_FALSE(fold && fold->isVisible()) << qPrintable(group->title());
    }
    Q_UNUSED(folded);
}

// The windows the board's ribbon opens come up on the screen, every button
// of theirs on it.
TEST_F(SmallScreen, TheDeskWindowsOpenOnTheScreenWithTheirButtons)
{
    ClickTab(CMainFrame::TabHome);
    const struct {
        int id;
        const char* className;
    } cases[] = {
        {CMainFrame::CmdNewOrder, "CDlgOrderNew"}, {219, "CDlgOldOrderList"},
        {244, "CDlgRiderDetect"},                  {237, "CDlgBaecha"},
    };
    for (const auto& c : cases) {
        QWidget* window = OpenFromRibbon(c.id, c.className);
        ASSERT_NE(window, nullptr) << c.className;
        ExpectOnScreen(window, c.className);
        window->close();
        QTest::qWait(50);
    }
}

// 배차 현황 lays its rider cells out over the board's width, row by row:
// the first window, and a second one opened while the riders are known
// (its cells made before it first shows).
TEST_F(SmallScreen, TheDispatchBoardSpreadsItsCellsOverItsWidth)
{
    ClickTab(CMainFrame::TabHome);
    QList<CDlgBaecha*> windows;
    for (int round = 0; round < 2; ++round) {
        QWidget* before = windows.isEmpty() ? nullptr : windows.first();
        auto* opened = qobject_cast<CDlgBaecha*>(OpenFromRibbon(237, "CDlgBaecha"));
        if (opened == before) // the first one is visible too: the other one
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<CDlgBaecha*>(w); b && b != before && b->isVisible())
                    opened = b;
        ASSERT_NE(opened, nullptr) << round;
        ASSERT_NE(opened, before) << round;
        windows << opened;
        CViewBaecha* board = opened->View();
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->GetCellCount() > 10; }, 10000)) << round;
        const int columns = CViewBaecha::Columns(board->viewport()->width());
        ASSERT_GE(columns, 4) << round;
        QSet<int> lefts;
        for (int i = 0; i < board->GetCellCount(); ++i) {
            const CRCellWnd* cell = board->Cell(i);
            lefts.insert(cell->x());
            EXPECT_EQ(cell->y() + board->verticalScrollBar()->value(), i / columns * cell->height())
                << "window " << round << " cell " << i;
        }
        EXPECT_EQ(lefts.size(), columns) << round;
    }
}

// The order window's 지도위치 page: the map takes the page's whole height
// and width.
TEST_F(SmallScreen, TheOrderWindowsMapTakesThePagesHeight)
{
    ClickTab(CMainFrame::TabHome);
    QWidget* window = OpenFromRibbon(CMainFrame::CmdNewOrder, "CDlgOrderNew");
    ASSERT_NE(window, nullptr);
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    int mapTab = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("지도위치"))
            mapTab = i;
    ASSERT_GE(mapTab, 0);
    ASSERT_TRUE(tabs->isTabEnabled(mapTab));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(mapTab).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->currentIndex() == mapTab; }, 2000));
    QWidget* page = tabs->currentWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<QWebEngineView*>() != nullptr; }, 5000));
    QTest::qWait(200);
    auto* map = page->findChild<QWebEngineView*>();
    const QRect pageRect(page->mapToGlobal(QPoint(0, 0)), page->size());
    const QRect mapRect(map->mapToGlobal(QPoint(0, 0)), map->size());
    EXPECT_EQ(mapRect, pageRect) << qPrintable(Describe(mapRect)) << " in " << qPrintable(Describe(pageRect));
    EXPECT_GT(mapRect.height(), 100);
}

// The order window at the size it opens with: the 고객정보 page shows the
// customer's record with every field at its own height and none over
// another; the page brings each field into view as the focus reaches it.
TEST_F(SmallScreen, TheOrderWindowsCustomerPageKeepsItsFieldsReadable)
{
    ClickTab(CMainFrame::TabHome);
    auto* window = qobject_cast<CDlgOrderNew*>(OpenFromRibbon(CMainFrame::CmdNewOrder, "CDlgOrderNew"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(776, 669));
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    int customerTab = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("고객정보"))
            customerTab = i;
    ASSERT_GE(customerTab, 0);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(customerTab).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->currentIndex() == customerTab; }, 2000));
    QTest::qWait(100);
    CChildCustomerInfo2* panel = window->CustomerPanel();
    ASSERT_NE(panel, nullptr);
    QWidget* page = tabs->currentWidget();
    ASSERT_TRUE(page->isAncestorOf(panel));
    const QRect pageRect(page->mapToGlobal(QPoint(0, 0)), page->size());

    // every field, caption and button at its height, none over another
    QList<QWidget*> shown;
    for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QLabel*>(w)
            || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w);
        if (control && w->isVisibleTo(panel))
            shown << w;
    }
    ASSERT_GT(shown.size(), 40);
    for (QWidget* w : shown) {
        const QString name = w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
        // at its least height, or at the one the record gives it
        EXPECT_GE(w->height(), std::min(w->minimumSizeHint().height(), w->maximumHeight()))
            << qPrintable(name) << " crushed";
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(w->width(), label->minimumSizeHint().width()) << qPrintable(label->text()) << " cut";
        }
    }
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << qPrintable(shown[i]->objectName()) << " over " << qPrintable(shown[j]->objectName());

    // the operator goes from the name down the record with Tab to 저장;
    // each field it reaches is in view
    QWidget* name = panel->Control(CChildCustomerInfo2::IDC_NAME);
    QWidget* save = panel->Control(CChildCustomerInfo2::IDC_SAVE);
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(name->hasFocus());
    int reached = 0;
    for (int i = 0; i < 120 && QApplication::focusWidget() != save; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || !panel->isAncestorOf(now))
            continue;
        ++reached;
        const QRect at(now->mapToGlobal(QPoint(0, 0)), now->size());
        EXPECT_TRUE(pageRect.contains(at)) << qPrintable(now->objectName()) << " at " << qPrintable(Describe(at))
                                           << " out of " << qPrintable(Describe(pageRect));
    }
    EXPECT_EQ(QApplication::focusWidget(), save);
    EXPECT_GT(reached, 20);
    // and back up: the panel's own Enter from the name to the base dong
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(customerTab).center());
    name->setFocus();
    QTest::qWait(20);
    const QRect nameAt(name->mapToGlobal(QPoint(0, 0)), name->size());
    EXPECT_TRUE(pageRect.contains(nameAt)) << qPrintable(Describe(nameAt));
    QTest::keyClick(name, Qt::Key_Return);
    QWidget* dong = panel->Control(CChildCustomerInfo2::IDC_DONG);
    EXPECT_TRUE(dong->hasFocus());
    const QRect dongAt(dong->mapToGlobal(QPoint(0, 0)), dong->size());
    EXPECT_TRUE(pageRect.contains(dongAt)) << qPrintable(Describe(dongAt));
}

} // namespace
