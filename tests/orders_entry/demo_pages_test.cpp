// The demo office with its demo-only rows (server/demo) as a trainee meets
// it: the application starts with its own registration, logged in as the
// demo administrator of head office 1000, and every page of every section
// the ribbon offers, loaded the way the operator loads it (its tab, then the
// section's query button on the default dates, with the choice a page asks
// for first), shows rows in each of its grids, each heading whole and each
// value in view uncut, and no placeholder in a cell where a value belongs.
#include "app/CPloverMainApp.h"
#include "controls/CCellWnd.h"
#include "controls/CSectionView.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/MessageBox.h"
#include "platform/CRibbonHost.h"
#include "support/DemoOperator.h"
#include "support/GridCuts.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeView>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

class DemoApp : public CPloverMainApp {
public:
    int RunModal(QDialog& dlg) override
    {
        if (const int answered = AnswerAsDemoOperator(dlg); answered >= 0)
            return answered;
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
        UseDemoProfile(m_dir.path());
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
        if (!::ClickRibbonTab(Ribbon(), tabId))
            return false;
        QApplication::processEvents();
        return Ribbon()->CurrentTabId() == tabId;
    }
    // The button the operator loads the page with: the first query or
    // search button the ribbon tab shows for it, if any (some pages load
    // when their tab is chosen).
    // With `load`, the 조회 button that loads what a row chosen in the
    // page's list holds, when the tab shows one.
    QToolButton* QueryButton(int tabId, bool load = false) const
    {
        Frame()->UpdateCommandUI();
        QWidget* area = Ribbon()->TabArea(tabId);
        if (!area)
            return nullptr;
        QToolButton* first = nullptr;
        for (QToolButton* b : area->findChildren<QToolButton*>()) {
            QString caption = b->text();
            caption.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).remove(QLatin1Char('&'));
            const bool query = caption == QStringLiteral("검색") || caption.endsWith(QStringLiteral("조회"));
            if (!query || !b->isVisibleTo(area) || !b->isEnabled())
                continue;
            if (!load || caption == QStringLiteral("조회"))
                return b;
            if (!first)
                first = b;
        }
        return first;
    }
    void Query(QToolButton* query)
    {
        m_sink.clear();
        QTest::mouseClick(query, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The boxes shown, but for the questions the operator answers with Yes
    // ("전체 고객을 검색하시겠습니까?").
    QStringList Notices() const
    {
        QStringList texts;
        for (const MessageBoxRequest& b : m_sink.boxes) {
            const unsigned kind = b.type & MB_TYPEMASK;
            if (kind != MB_YESNO && kind != MB_YESNOCANCEL)
                texts << b.text;
        }
        return texts;
    }
    static QList<CReportControl*> Grids(QWidget* page)
    {
        QList<CReportControl*> shown;
        for (CReportControl* grid : page->findChildren<CReportControl*>())
            if (grid->isVisibleTo(page))
                shown << grid;
        return shown;
    }
    // Whether the page shows something in each of its grids, or cells
    // where it has no grid.
    static bool ShowsRows(QWidget* page)
    {
        const QList<CReportControl*> grids = Grids(page);
        if (grids.isEmpty())
            return !page->findChildren<CCellWnd*>().isEmpty();
        for (CReportControl* grid : grids)
            if (grid->GetModel()->GetRecordCount() == 0)
                return false;
        return true;
    }
    // The grids of the page and their rows, for a failure's message.
    static QString Describe(QWidget* page)
    {
        QStringList parts;
        for (CReportControl* grid : Grids(page))
            parts << QStringLiteral("%1 rows in %2x%3").arg(grid->GetModel()->GetRecordCount())
                         .arg(grid->width()).arg(grid->height());
        return parts.join(QStringLiteral(", ")) + QLatin1Char(' ');
    }
    // What the operator gives a page whose query asked for a choice first,
    // or left a grid empty: the search word its page takes, the first
    // company in the tab's company combos left on "all", or else the rows of
    // the page's list, one after the other, until every grid shows rows.
    void MakeChoice(int tabId, QWidget* page, int pageId, QToolButton* query)
    {
        struct Word {
            int pageId;
            int editId;
            const char* sql;
        };
        // the counts per customer and a customer's settlement, by the name
        // of a customer who ordered today
        static const char* const kCustomer = "SELECT c.name FROM tbOrder o JOIN customers c"
                                             " ON c.customer_id = o.customer_id WHERE o.company_id = 1000"
                                             " AND o.state = 6 ORDER BY o.order_id LIMIT 1";
        static const Word kWords[] = {{227, 1380, kCustomer}, {1311, 1410, kCustomer}};
        for (const Word& w : kWords)
            if (w.pageId == pageId) {
                auto* edit = Ribbon()->ControlAs<QLineEdit>(tabId, w.editId);
                ASSERT_NE(edit, nullptr);
                edit->clear();
                edit->setFocus();
                // Hangul as an input method hands it over: one committed string
                QInputMethodEvent typed;
                typed.setCommitString(Scalar(QString::fromLatin1(w.sql)));
                QApplication::sendEvent(edit, &typed);
                Query(query);
            }
        if (Notices().isEmpty() && ShowsRows(page))
            return;
        if (PickFirstCompany(tabId)) {
            Query(query);
            if (Notices().isEmpty() && ShowsRows(page))
                return;
        }
        if (QToolButton* load = QueryButton(tabId, true))
            query = load;
        for (CReportControl* list : Grids(page)) {
            CReportModel* model = list->GetModel();
            QTreeView* view = list->GetView();
            if (model->GetRowCount() == 0)
                continue;
            for (int i = 0; i < qMin(model->GetRowCount(), 30); ++i) {
                // a click on the row's first cell shown
                QRect cell;
                for (int c = 0; c < model->columnCount() && cell.isEmpty(); ++c) {
                    view->scrollTo(model->index(i, c));
                    cell = view->visualRect(model->index(i, c)) & view->viewport()->rect();
                }
                if (cell.isEmpty())
                    continue;
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                QApplication::processEvents();
                if (ShowsRows(page))
                    return;
                Query(query);
                if (ShowsRows(page))
                    return;
                m_sink.clear();
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                QApplication::processEvents();
                if (ShowsRows(page))
                    return;
            }
            return;
        }
    }
    // The cells of the page's grids that show a placeholder for a value:
    // the zero date, a time not reached, an order day of 0, a separator.
    static QStringList Placeholders(QWidget* page)
    {
        QStringList found;
        // the zero date as the rows bring it, clamped to 1971
        static const QRegularExpression clamped(QStringLiteral("1971[-/.년]|^71년"));
        const std::function<void(CReportRecord*)> look = [&](CReportRecord* row) {
            for (int i = 0; i < row->GetItemCount(); ++i) {
                const CReportRecordItem* cell = row->GetItem(i);
                const QString text = cell ? cell->GetCaption(nullptr) : QString();
                if (text.contains(QStringLiteral("0년 0월 0일")) || text.contains(QStringLiteral("1899-12-30"))
                    || text.contains(QStringLiteral("12/30 00:00:00")) || text.trimmed() == QStringLiteral("00:00:00")
                    || text.contains(clamped) || text.startsWith(QStringLiteral("====")))
                    found << QStringLiteral("row %1 cell %2: %3").arg(row->GetIndex()).arg(i).arg(text);
            }
            for (int c = 0; c < row->GetChildCount(); ++c)
                look(row->GetChild(c));
        };
        for (CReportControl* grid : Grids(page))
            for (int r = 0; r < grid->GetModel()->GetRecordCount(); ++r)
                look(grid->GetModel()->GetRecord(r));
        return found;
    }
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

    // Clicks every section's tab and each of its pages, loads the page as the
    // operator does (its query button on the default dates, the choice it
    // asks for first) and hands it to `check`; returns the sections seen.
    int LoadEveryPage(const std::function<void(int tabId, int pageId, QWidget* page)>& check)
    {
        int sections = 0;
        for (int tabId : Ribbon()->TabIds()) {
            // the order board and the web pages are no sections
            if (tabId == CMainFrame::TabHome || tabId == CMainFrame::TabWeb || !Ribbon()->IsTabEnabled(tabId))
                continue;
            EXPECT_TRUE(ClickRibbonTab(tabId)) << tabId;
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
                EXPECT_EQ(section->SelectedPageId(), ids[i]);
                QWidget* page = section->SelectedPage();
                m_sink.clear();
                m_app->shown.clear();
                if (QToolButton* query = QueryButton(tabId)) {
                    Query(query);
                    if (!Notices().isEmpty() || !ShowsRows(page))
                        MakeChoice(tabId, page, ids[i], query);
                }
                QApplication::processEvents();
                check(tabId, ids[i], page);
            }
        }
        return sections;
    }
    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    std::unique_ptr<DemoApp> m_app;
};

TEST_F(DemoSections, EveryPageOfEverySectionShowsRows)
{
    int pages = 0;
    const int sections = LoadEveryPage([&](int, int, QWidget* page) {
        ++pages;
        EXPECT_TRUE(ShowsRows(page)) << qPrintable(Describe(page)) << qPrintable(m_sink.texts().join('|'));
        const QStringList placeholders = Placeholders(page);
        EXPECT_TRUE(placeholders.isEmpty()) << qPrintable(placeholders.mid(0, 5).join('\n'));
        EXPECT_TRUE(Notices().isEmpty()) << qPrintable(Notices().join('|'));
        EXPECT_TRUE(m_app->shown.isEmpty()) << qPrintable(m_app->shown.join('|'));
    });
    // the customers, salesmen, riders, charge money, settlement, SMS and notices
    EXPECT_GE(sections, 7);
    EXPECT_GE(pages, 35);
}

// Every page as loaded shows each heading of its grids whole and each value
// of the rows in view unshortened, as the view itself measures them in the
// client's own font.
TEST_F(DemoSections, EveryColumnShowsItsWholeHeadingAndItsValuesUncut)
{
    int grids = 0;
    LoadEveryPage([&](int, int, QWidget* page) {
        for (CReportControl* grid : Grids(page)) {
            ++grids;
            const QStringList cut = CutInGrid(grid);
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QStringLiteral("; ")));
        }
    });
    EXPECT_GE(grids, 35);
}

} // namespace
