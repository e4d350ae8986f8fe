// The demo office with its demo-only rows (server/demo) as a trainee meets
// it: the application starts with its own registration, logged in as the
// demo administrator of head office 1000, and every page of every section
// the ribbon offers, loaded the way the operator loads it (its tab, then the
// section's query button on the default dates), shows rows.
#include "app/CDlgLogIn.h"
#include "app/CPloverMainApp.h"
#include "controls/CCellWnd.h"
#include "controls/CSectionView.h"
#include "core/CDlgServer.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

class DemoApp : public CPloverMainApp {
public:
    int RunModal(QDialog& dlg) override
    {
        if (auto* server = qobject_cast<CDlgServer*>(&dlg)) {
            server->m_nServer = 3;
            server->writeControls();
            server->onOk();
            return server->result();
        }
        if (auto* login = qobject_cast<CDlgLogIn*>(&dlg)) {
            login->m_strID = QStringLiteral("demo");
            login->m_strPassword = QStringLiteral("demo1234");
            login->writeControls();
            login->OnLogin();
            return login->result();
        }
        shown << QString::fromLatin1(dlg.metaObject()->className());
        return int(QDialog::Rejected);
    }
    QStringList shown; // windows a page opened instead of loading
};

class DemoSections : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        CProfile::SetFileOverride(m_dir.filePath(QStringLiteral("profile.ini")));
        CProfile::WriteProfileInt("SETTING", "SERVER", 3);
        CProfile::WriteProfileInt("SETTING", "AutoRefresh", 0);
        m_app = std::make_unique<DemoApp>();
        m_app->m_dbConfig = App().m_dbConfig;
        ASSERT_TRUE(m_app->InitInstance()) << qPrintable(m_sink.texts().join('\n'));
        ASSERT_NE(Frame(), nullptr);
        Frame()->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        CProfile::SetFileOverride(QString());
    }
    CMainFrame* Frame() const { return m_app->MainFrame(); }
    CRibbonHost* Ribbon() const { return Frame()->RibbonBar(); }

    bool ClickRibbonTab(int tabId)
    {
        auto* tabs = Ribbon()->findChild<QTabBar*>();
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->tabData(i).toInt() == tabId) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                QApplication::processEvents();
                return Ribbon()->CurrentTabId() == tabId;
            }
        return false;
    }
    // The button the operator loads the page with: the first query or
    // search button the ribbon tab shows for it, if any (some pages load
    // when their tab is chosen).
    QToolButton* QueryButton(int tabId) const
    {
        Frame()->UpdateCommandUI();
        QWidget* area = Ribbon()->TabArea(tabId);
        if (!area)
            return nullptr;
        for (QToolButton* b : area->findChildren<QToolButton*>()) {
            QString caption = b->text();
            caption.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).remove(QLatin1Char('&'));
            const bool query = caption == QStringLiteral("검색") || caption.endsWith(QStringLiteral("조회"));
            if (query && b->isVisibleTo(area) && b->isEnabled())
                return b;
        }
        return nullptr;
    }
    // Picks the first company in the tab's company combos left on "all";
    // false when there is none.
    bool PickFirstCompany(int tabId) const
    {
        QWidget* area = Ribbon()->TabArea(tabId);
        bool picked = false;
        for (QComboBox* combo : area ? area->findChildren<QComboBox*>() : QList<QComboBox*>()) {
            if (combo->isVisibleTo(area) && combo->currentIndex() == 0 && combo->count() > 1 &&
                combo->currentData().toInt() == 0 && combo->itemData(1).toInt() > 0) {
                combo->setCurrentIndex(1);
                picked = true;
            }
        }
        return picked;
    }
    // What the page shows: the records of its grids and its cells.
    static int Shown(QWidget* page)
    {
        int n = int(page->findChildren<CCellWnd*>().size());
        for (CReportControl* grid : page->findChildren<CReportControl*>())
            n += grid->GetModel()->GetRecordCount();
        return n;
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    std::unique_ptr<DemoApp> m_app;
};

TEST_F(DemoSections, EveryPageOfEverySectionShowsRows)
{
    int sections = 0, pages = 0;
    for (int tabId : Ribbon()->TabIds()) {
        // the order board and the web pages are no sections
        if (tabId == CMainFrame::TabHome || tabId == CMainFrame::TabWeb || !Ribbon()->IsTabEnabled(tabId))
            continue;
        ASSERT_TRUE(ClickRibbonTab(tabId)) << tabId;
        auto* section = qobject_cast<CSectionView*>(Frame()->FindMainView(tabId));
        if (!section)
            continue;
        ++sections;
        EXPECT_GT(section->PageCount(), 0) << tabId;
        const QList<int> ids = section->PageIds();
        const QStringList captions = section->Captions();
        for (int i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("tab %1, page %2 %3").arg(tabId).arg(ids[i]).arg(captions.value(i)).toStdString());
            QTabBar* strip = section->TabControl()->tabBar();
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i).center());
            QApplication::processEvents();
            ASSERT_EQ(section->SelectedPageId(), ids[i]);
            m_sink.clear();
            m_app->shown.clear();
            if (QToolButton* query = QueryButton(tabId)) {
                QTest::mouseClick(query, Qt::LeftButton);
                QApplication::processEvents();
                // a page that reports on one company at a time asks for one
                // first: the operator picks the first company and asks again
                if (!m_sink.boxes.isEmpty() && PickFirstCompany(tabId)) {
                    m_sink.clear();
                    QTest::mouseClick(query, Qt::LeftButton);
                    QApplication::processEvents();
                }
            }
            ++pages;
            EXPECT_GT(Shown(section->SelectedPage()), 0) << qPrintable(m_sink.texts().join('|'));
            EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('|'));
            EXPECT_TRUE(m_app->shown.isEmpty()) << qPrintable(m_app->shown.join('|'));
        }
    }
    // the customers, salesmen, riders, charge money, settlement, SMS and notices
    EXPECT_GE(sections, 7);
    EXPECT_GE(pages, 35);
}

} // namespace
