// The back office as a new office manager meets it in the demo: the windows
// opened from the ribbon, the quick-access bar and the customisation's
// 모든 명령, and what each shows.
#include "admin/CDlgTodayReport.h"
#include "app/CPloverMainApp.h"
#include "controls/CRecordCustomer.h"
#include "controls/CSectionView.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CTabCustomer.h"
#include "fares/CDlgExtraCost.h"
#include "mainframe/CDlgCustomize.h"
#include "mainframe/CMainFrame.h"
#include "office/CDlgRebate.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CRibbonHost.h"
#include "reports/CTabReportCardFrom.h"
#include "reports/CViewReport.h"
#include "support/DemoOperator.h"
#include "support/GridCuts.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

class ManagerApp : public CPloverMainApp {
public:
    QString login = QStringLiteral("demo");
    QString password = QStringLiteral("demo1234");
    QStringList shown;                  // class names of the windows run after the login
    std::function<void(QDialog&)> look; // what the test looks at in them, shown
    std::function<int(QDialog&)> answer; // or how it answers them

    int RunModal(QDialog& dlg) override
    {
        if (const int answered = AnswerAsOperator(dlg, login, password); answered >= 0)
            return answered;
        shown << QString::fromLatin1(dlg.metaObject()->className());
        if (answer)
            return answer(dlg);
        if (look) {
            dlg.show();
            QApplication::processEvents();
            look(dlg);
            dlg.hide();
        }
        return int(QDialog::Rejected);
    }
};

class BackOfficeWindows : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        UseDemoProfile(m_dir.path());
    }
    void TearDown() override
    {
        Stop();
        CProfile::SetFileOverride(QString());
    }

    // Starts the application on a PC of the office and logs in.
    bool Start(const char* login = "demo", int office = 1000)
    {
        Stop();
        QString err;
        const CDbConfig config = TestDatabase::OfficeConfig(DbName(), office, &err);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
        m_app = std::make_unique<ManagerApp>();
        m_app->m_dbConfig = config;
        m_app->login = QString::fromUtf8(login);
        if (!m_app->InitInstance() || m_app->m_bQuitRequested || !m_app->MainFrame())
            return false;
        Frame()->show();
        QApplication::processEvents();
        return true;
    }
    void Stop()
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }
    CMainFrame* Frame() const { return m_app->MainFrame(); }
    CRibbonHost* Ribbon() const { return Frame()->RibbonBar(); }

    // The customisation opened from the quick-access bar's menu, 기타 명령...,
    // looked at by `use`.
    void Customize(const std::function<void(CDlgCustomize&)>& use)
    {
        bool seen = false;
        m_app->answer = [&](QDialog& d) {
            auto* dlg = qobject_cast<CDlgCustomize*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            seen = true;
            use(*dlg);
            return dlg->result();
        };
        QMenu* menu = Ribbon()->QuickAccessMenuButton()->menu();
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("기타 명령..."))
                a->trigger();
        m_app->answer = nullptr;
        QApplication::processEvents();
        EXPECT_TRUE(seen) << "no customisation";
    }

    // A command put on the quick-access bar from 모든 명령 and clicked there.
    void ClickFromQuickAccess(int id)
    {
        Customize([id](CDlgCustomize& dlg) {
            dlg.selectCategory(CDlgCustomize::CatAllCommands);
            ASSERT_TRUE(dlg.selectListed(id)) << id;
            dlg.m_btnAdd->click();
            dlg.onOk();
        });
        QToolButton* button = nullptr;
        for (QToolButton* b : Frame()->QuickAccessAddedButtons())
            if (b->objectName() == QString::number(id))
                button = b;
        ASSERT_NE(button, nullptr) << id;
        Frame()->UpdateCommandUI();
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A page of a section view selected by a click on its tab.
    static void ClickPageTab(CSectionView* section, int pageId)
    {
        const int index = section->PageIds().indexOf(pageId);
        ASSERT_GE(index, 0) << pageId;
        QTabBar* bar = section->TabControl()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }

    // Headings and values the grid cuts, and columns that lie past its
    // right edge (out of view without scrolling).
    static QStringList CutOrOutOfView(CReportControl* grid)
    {
        QStringList out = CutInGrid(grid);
        QHeaderView* header = grid->GetView()->header();
        const int room = grid->GetView()->viewport()->width();
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c) && header->sectionPosition(c) + header->sectionSize(c) > room)
                out << QStringLiteral("column \"%1\" ends at %2 of %3")
                           .arg(grid->GetModel()->headerData(c, Qt::Horizontal).toString())
                           .arg(header->sectionPosition(c) + header->sectionSize(c))
                           .arg(room);
        return out;
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    std::unique_ptr<ManagerApp> m_app;
};

// 모든 명령 names every command; the board's vehicle and support toggles
// by their names.
TEST_F(BackOfficeWindows, TheAllCommandsListNamesEveryCommand)
{
    ASSERT_TRUE(Start());
    QStringList unnamed;
    QHash<int, QString> captions;
    Customize([&](CDlgCustomize& dlg) {
        dlg.selectCategory(CDlgCustomize::CatAllCommands);
        auto* list = dlg.findChild<QListWidget*>(QStringLiteral("commands"));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 100);
        const QRegularExpression bare(QStringLiteral("^\\s*\\d*\\s*$"));
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            captions.insert(item->data(Qt::UserRole).toInt(), item->text());
            if (bare.match(item->text()).hasMatch())
                unnamed << QStringLiteral("%1 \"%2\"").arg(item->data(Qt::UserRole).toInt()).arg(item->text());
        }
    });
    EXPECT_EQ(unnamed, QStringList());
    const std::pair<int, const char*> named[] = {{533, "오토바이"}, {534, "다마스"}, {535, "라보"}, {536, "밴"},
                                                 {537, "과적"},     {538, "트럭"},   {1142, "지원 오더"}};
    for (const auto& [id, caption] : named)
        EXPECT_EQ(captions.value(id), QString::fromUtf8(caption)) << id;
}

// 카드결제 내역 takes neither the report tab's period nor its company, and
// its 조회, 엑셀 and 인쇄 do not reach it: all of them are greyed while it
// is shown and say why; the approvals show whole beside the card site. The
// other pages get their inputs back.
TEST_F(BackOfficeWindows, TheCardPageGreysWhatItDoesNotReadAndShowsItsApprovalsWhole)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(::ClickRibbonTab(Ribbon(), CMainFrame::TabReport));
    QApplication::processEvents();
    auto* report = Frame()->findChild<CViewReport*>();
    ASSERT_NE(report, nullptr);
    ClickPageTab(report, CTabReportCardFrom::kPageId);
    Frame()->UpdateCommandUI();
    auto* card = report->findChild<CTabReportCardFrom*>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isVisible());

    const QString why = CTabReportCardFrom::UnusedInputsNote();
    QList<QWidget*> inputs{Frame()->m_dtReportFrom, Frame()->m_dtReportTo, Frame()->m_cmbReportCompany};
    for (int id : {974, 32773, 57609})
        inputs << Ribbon()->ControlAs<QToolButton>(CMainFrame::TabReport, id);
    for (QWidget* w : inputs) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        EXPECT_EQ(w->toolTip(), why) << qPrintable(w->objectName());
    }

    CReportControl* grid = card->GetReportCtrl();
    ASSERT_GE(grid->GetModel()->GetRecordCount(), 3); // the demo's card payments
    EXPECT_EQ(CutOrOutOfView(grid), QStringList());
    EXPECT_GE(grid->width(), CTabReportCardFrom::kGridWidth);
    ASSERT_NE(card->m_pBrowser, nullptr);
    EXPECT_EQ(card->m_pBrowser->x(), grid->width() + CTabReportCardFrom::kGap);
    EXPECT_EQ(card->m_pBrowser->geometry().right(), card->width() - 1);

    // 회사별 정산 reads them again.
    ClickPageTab(report, 226);
    Frame()->UpdateCommandUI();
    for (QWidget* w : inputs) {
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
        EXPECT_NE(w->toolTip(), why) << qPrintable(w->objectName());
    }
    EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('\n'));
}

// 할증 설정, 시간별 설정: each of the demo's time bands carries
// the name of its hours: 조조 in the morning, 야간 in the evening, 심야
// after midnight.
TEST_F(BackOfficeWindows, TimeBandSurchargesAreNamedForTheirHours)
{
    for (const auto& [login, office] : {std::pair{"demo", 1000}, std::pair{"hb_gangnam", 1000}}) {
        SCOPED_TRACE(login);
        ASSERT_TRUE(Start(login, office));
        QStringList wrong;
        int bands = 0;
        m_app->look = [&](QDialog& d) {
            auto* dlg = qobject_cast<CDlgExtraCost*>(&d);
            ASSERT_NE(dlg, nullptr);
            QTest::mouseClick(dlg->Radio(CDlgExtraCost::kTimes), Qt::LeftButton, {}, QPoint(4, 4));
            ASSERT_EQ(dlg->m_nTable, int(CDlgExtraCost::kTimes));
            CReportModel* m = dlg->CurrentGrid()->GetModel();
            for (int i = 0; i < m->GetRecordCount(); ++i) {
                const QString kind = m->GetRecord(i)->GetItem(1)->GetCaption(nullptr);
                const int start = m->GetRecord(i)->GetItem(2)->GetCaption(nullptr).toInt();
                const QString expected = start >= 5 && start < 12   ? QStringLiteral("조조")
                                         : start >= 17 && start < 24 ? QStringLiteral("야간")
                                                                     : QStringLiteral("심야");
                ++bands;
                if (kind != expected)
                    wrong << QStringLiteral("%1시: %2").arg(start).arg(kind);
            }
        };
        ClickFromQuickAccess(1138); // 할증 설정, from 모든 명령
        EXPECT_EQ(m_app->shown, (QStringList{"CDlgCustomize", "CDlgExtraCost"}));
        EXPECT_GE(bands, 3);
        EXPECT_EQ(wrong, QStringList());
    }
}

// 고객 검색: a customer with completed orders shows his first and last use;
// the demo has no customer who completed orders without having ordered.
TEST_F(BackOfficeWindows, CustomersWithCompletedOrdersShowTheirFirstAndLastUse)
{
    EXPECT_EQ(Scalar("SELECT count(*) FROM customers c WHERE c.done_count > 0"
                     " AND NOT EXISTS (SELECT 1 FROM past_orders o WHERE o.customer_id = c.customer_id)"),
              QStringLiteral("0"));
    const QString name = Scalar("SELECT c.name FROM customers c WHERE c.company_id = 1000 AND c.done_count > 2"
                                " ORDER BY c.done_count DESC, c.customer_id LIMIT 1");
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(::ClickRibbonTab(Ribbon(), CMainFrame::TabCustomer));
    QApplication::processEvents();
    auto* search = Ribbon()->ControlAs<QLineEdit>(CMainFrame::TabCustomer, CTabCustomer::ID_SEARCH_EDIT);
    ASSERT_NE(search, nullptr);
    search->clear();
    QTest::mouseClick(search, Qt::LeftButton);
    QInputMethodEvent typed; // Hangul comes through the input method
    typed.setCommitString(name);
    QApplication::sendEvent(search, &typed);
    Frame()->UpdateCommandUI();
    auto* find = Ribbon()->ControlAs<QToolButton>(CMainFrame::TabCustomer, CTabCustomer::ID_CUSTOMER_SEARCH);
    ASSERT_NE(find, nullptr);
    QTest::mouseClick(find, Qt::LeftButton);
    QApplication::processEvents();
    CTabCustomer* page = nullptr; // the page shown: 고객 검색
    for (CTabCustomer* p : Frame()->findChildren<CTabCustomer*>())
        if (p->isVisible())
            page = p;
    ASSERT_NE(page, nullptr);
    CReportModel* m = page->GetReportCtrl()->GetModel();
    int done = 0;
    for (int i = 0; i < m->GetRecordCount(); ++i) {
        auto* row = dynamic_cast<CRecordCustomer*>(m->GetRecord(i));
        if (!row || row->GetItemCount() < CRecordCustomer::CellCount)
            continue;
        const auto cell = [row](int c) { return row->GetItem(c)->GetCaption(nullptr); };
        if (cell(CRecordCustomer::CellDone).remove(QLatin1Char(',')).toInt() <= 0)
            continue;
        ++done;
        EXPECT_TRUE(QDate::fromString(cell(CRecordCustomer::CellFirstUse), QStringLiteral("yyyy/MM/dd")).isValid())
            << qPrintable(cell(CRecordCustomer::CellName));
        EXPECT_TRUE(QDate::fromString(cell(CRecordCustomer::CellLastUse), QStringLiteral("yyyy/MM/dd")).isValid())
            << qPrintable(cell(CRecordCustomer::CellName));
    }
    EXPECT_GE(done, 1) << m->GetRecordCount() << " rows for " << qPrintable(name);
}

// The back-office windows show their texts whole: 금일 통계's company
// names, 환급 요청's results and 회원 정보's 등록일.
TEST_F(BackOfficeWindows, BackOfficeWindowsShowTheirTextsWhole)
{
    ASSERT_TRUE(Start());
    QStringList cut;
    m_app->look = [&](QDialog& d) {
        if (auto* today = qobject_cast<CDlgTodayReport*>(&d)) {
            EXPECT_GE(today->Grid()->GetModel()->GetRecordCount(), 3); // two companies and the total
            cut << CutOrOutOfView(today->Grid());
        } else if (auto* rebate = qobject_cast<CDlgRebate*>(&d)) {
            EXPECT_GE(rebate->Grid()->GetModel()->GetRecordCount(), 1);
            cut << CutOrOutOfView(rebate->Grid());
        } else if (auto* member = qobject_cast<CDlgCustomerInfo2*>(&d)) {
            auto* date = qobject_cast<QLineEdit*>(member->Control(CCustomerRecordForm::IDC_REG_DATE));
            EXPECT_FALSE(date->text().isEmpty());
            QStyleOptionFrame option;
            option.initFrom(date);
            option.lineWidth = date->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, date);
            const QRect contents = date->style()->subElementRect(QStyle::SE_LineEditContents, &option, date);
            const int need = date->fontMetrics().horizontalAdvance(date->text());
            if (need > contents.width() - 4) // the edit's margins either side of the text
                cut << QStringLiteral("등록일 \"%1\": %2 > %3").arg(date->text()).arg(need).arg(contents.width() - 4);
        }
    };
    ClickFromQuickAccess(1176); // 금일 통계
    ClickFromQuickAccess(151);  // 환급 요청
    ASSERT_TRUE(::ClickRibbonTab(Ribbon(), CMainFrame::TabCustomer));
    QApplication::processEvents();
    Frame()->UpdateCommandUI();
    auto* add = Ribbon()->ControlAs<QToolButton>(CMainFrame::TabCustomer, CTabCustomer::ID_CUSTOMER_ADD);
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_app->shown, (QStringList{"CDlgCustomize", "CDlgTodayReport", "CDlgCustomize", "CDlgRebate",
                                         "CDlgCustomerInfo2"}));
    EXPECT_EQ(cut, QStringList());
}

// With a dozen commands on the quick-access bar every ribbon tab stays in
// sight and can be clicked.
TEST_F(BackOfficeWindows, AFullQuickAccessBarLeavesEveryTabInSight)
{
    ASSERT_TRUE(Start());
    const int commands[] = {1176, 151, 976, 1138, 131, 1139, 243, 244, 142, 280, 1306, 200};
    Customize([&](CDlgCustomize& dlg) {
        dlg.selectCategory(CDlgCustomize::CatAllCommands);
        for (int id : commands) {
            if (!dlg.selectListed(id))
                continue;
            dlg.m_btnAdd->click();
        }
        dlg.onOk();
    });
    QApplication::processEvents();
    ASSERT_GE(Frame()->QuickAccessAddedButtons().size(), 10);
    auto* tabs = Ribbon()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->count(), 9);
    for (int width : {Frame()->width(), 1280}) {
        SCOPED_TRACE(width);
        Frame()->resize(width, Frame()->height());
        QApplication::processEvents();
        QApplication::processEvents();
        for (int i = 0; i < tabs->count(); ++i) {
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << qPrintable(tabs->tabText(i));
            EXPECT_GE(tabs->tabRect(i).left(), 0) << qPrintable(tabs->tabText(i));
        }
        for (QToolButton* b : Frame()->QuickAccessAddedButtons()) {
            EXPECT_TRUE(b->isVisible()) << qPrintable(b->text());
            // the bar and the tabs do not lie over one another
            const QRect bar(b->mapTo(Ribbon(), QPoint(0, 0)), b->size());
            const QRect row(tabs->mapTo(Ribbon(), QPoint(0, 0)), tabs->size());
            EXPECT_FALSE(bar.intersects(row)) << qPrintable(b->text());
        }
    }
    // a tab clicked at the far end is shown
    ASSERT_TRUE(::ClickRibbonTab(Ribbon(), tabs->tabData(tabs->count() - 1).toInt()));
    EXPECT_EQ(tabs->currentIndex(), tabs->count() - 1);
}

} // namespace
