// The office's own windows as the demo operator of head office 1000 meets
// them: opened from the quick-access bar, the board's row menu and the
// notice section, each shows its name, labels every field and lays its
// controls and columns out whole.
#include "admin/CDlgDemandRequest.h"
#include "admin/CDlgSetCostType.h"
#include "app/CPloverMainApp.h"
#include "controls/CDlgFindWord.h"
#include "controls/CSectionView.h"
#include "core/CObjOrder.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CTabCustomer.h"
#include "dispatch/CDlgApplyAllRider.h"
#include "mainframe/CDlgCustomize.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "orders/past/CDlgOList.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "reports/CTabNotice.h"
#include "riders/CDlgRiderGroup.h"
#include "riders/CDlgStopAdd.h"
#include "riders/CRiderOpeners.h"
#include "support/DemoOperator.h"
#include "support/GridCuts.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <optional>

namespace {

class OfficeApp : public CPloverMainApp {
public:
    QStringList shown;                    // class names of the modal windows run
    std::function<void(QDialog&)> look;   // what the test looks at in them

    int RunModal(QDialog& dlg) override
    {
        if (const int answered = AnswerAsDemoOperator(dlg); answered >= 0)
            return answered;
        shown << QString::fromLatin1(dlg.metaObject()->className());
        if (look) {
            dlg.show();
            QApplication::processEvents();
            look(dlg);
            dlg.hide();
        }
        return int(QDialog::Rejected);
    }
};

class BackOffice : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        UseDemoProfile(m_dir.path());
        m_app = std::make_unique<OfficeApp>();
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

    // A command the operator put on the quick-access bar, clicked there.
    void ClickQuickAccess(int id)
    {
        auto* button = new QToolButton;
        button->setDefaultAction(Frame()->Commands()->Find(id));
        Ribbon()->AddQuickAccess(id, button);
        QApplication::processEvents();
        Frame()->UpdateCommandUI();
        ASSERT_TRUE(button->isEnabled()) << "command " << id << " disabled";
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Clicks a button of the ribbon tab shown.
    void ClickRibbonButton(int tabId, int id)
    {
        Frame()->UpdateCommandUI();
        auto* button = Ribbon()->ControlAs<QToolButton>(tabId, id);
        ASSERT_NE(button, nullptr) << "no button " << id;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << "button " << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The label standing left of a field on its row, if any.
    static QLabel* LabelBeside(QWidget* field)
    {
        QWidget* window = field->window();
        const QRect at(field->mapTo(window, QPoint(0, 0)), field->size());
        QLabel* best = nullptr;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().trimmed().isEmpty())
                continue;
            const QRect l(label->mapTo(window, QPoint(0, 0)), label->size());
            const bool sameRow = l.top() < at.bottom() && l.bottom() > at.top();
            if (sameRow && l.right() <= at.left() && (!best || l.right() > best->mapTo(window, QPoint(0, 0)).x()))
                best = label;
        }
        return best;
    }
    static QStringList VisibleCaptions(CReportControl* grid)
    {
        QStringList captions;
        for (CReportColumn* c : grid->GetModel()->GetVisibleColumns())
            captions << c->GetCaption();
        return captions;
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    std::unique_ptr<OfficeApp> m_app;
};

// The office commands' windows carry their names, a label beside every
// field, columns that show their headings and values whole, and controls
// that do not lie over one another.
TEST_F(BackOffice, TheOfficeWindowsShowTheirNamesLabelsAndColumnsWhole)
{
    struct Case {
        int id; // a command on the quick-access bar, or 0: opened by `open`
        const char* window;
        const char* title;
        std::function<void(QDialog&)> check;
        std::function<void()> open = nullptr;
    };
    // The seeded office has written no request yet: one of the operator's.
    Sql(QStringLiteral(
        "INSERT INTO tbDemand (parent_id, user_id, company_id, title, body, writer, status, written)"
        " SELECT 0, %1, %2, '요금표 수정 요청', '강남-여의도 구간 요금을 1,000원 올려 주세요.', '관리자', '접수',"
        " localtimestamp(0) - interval '1 day'")
            .arg(m_app->m_nUserID)
            .arg(m_app->m_nCompanyCode));
    const Case cases[] = {
        {131, "CDlgSetCostType", "요금타입 설정",
         [](QDialog& dlg) {
             // each amount with its type on the left and its unit on the right
             for (int id : {720, 730, 745, 810}) {
                 auto* edit = dlg.findChild<QLineEdit*>(QString::number(id));
                 ASSERT_NE(edit, nullptr) << id;
                 QLabel* type = LabelBeside(edit);
                 ASSERT_NE(type, nullptr) << id;
                 EXPECT_TRUE(type->text().endsWith(QStringLiteral("-Type"))) << qPrintable(type->text());
                 bool unit = false;
                 for (QLabel* l : dlg.findChildren<QLabel*>())
                     unit = unit || (l->text() == QStringLiteral("원") && l->isVisible()
                                     && l->geometry().left() >= edit->geometry().right()
                                     && l->geometry().top() < edit->geometry().bottom()
                                     && l->geometry().bottom() > edit->geometry().top());
                 EXPECT_TRUE(unit) << "no unit right of " << id;
             }
         }},
        {976, "CDlgOList", "과거내역 조회",
         [](QDialog& dlg) {
             // the company list's button between the company and the day
             auto* menu = dlg.findChild<QToolButton*>(QStringLiteral("400"));
             ASSERT_NE(menu, nullptr);
             EXPECT_TRUE(menu->arrowType() != Qt::NoArrow || !menu->text().isEmpty());
             EXPECT_FALSE(menu->toolTip().isEmpty());
         }},
        {32875, "CDlgRiderGroup", "기사 그룹 관리",
         [](QDialog& dlg) {
             auto* d = static_cast<CDlgRiderGroup*>(&dlg);
             EXPECT_EQ(VisibleCaptions(d->Grid()), QStringList{QStringLiteral("그룹명")});
             EXPECT_GT(d->Grid()->GetModel()->GetRecordCount(), 0);
             EXPECT_EQ(CutInGrid(d->Grid()), QStringList());
         }},
        {2097, "CDlgDemandRequest", "요청사항",
         [](QDialog& dlg) {
             auto* d = static_cast<CDlgDemandRequest*>(&dlg);
             EXPECT_GT(d->Grid()->GetModel()->GetRecordCount(), 0);
             EXPECT_EQ(CutInGrid(d->Grid()), QStringList());
         }},
        // 일괄 충전 (141) is a command of the rider list, and the demo's region
        // has none: the bulk charge is opened as that command opens it.
        {0, "CDlgApplyAllRider", "기사 일괄 충전",
         [](QDialog& dlg) {
             QList<QWidget*> shown;
             for (QWidget* w : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                 if (w->isVisible())
                     shown << w;
             ASSERT_GE(shown.size(), 6);
             for (int i = 0; i < shown.size(); ++i)
                 for (int j = i + 1; j < shown.size(); ++j)
                     EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                         << qPrintable(shown[i]->objectName()) << " over " << qPrintable(shown[j]->objectName());
         },
         [this] {
             ASSERT_TRUE(bool(CRiderOpeners::bulkRider));
             CRiderOpeners::bulkRider(Frame(), true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        m_app->shown.clear();
        QString title;
        m_app->look = [&](QDialog& dlg) {
            title = dlg.windowTitle();
            c.check(dlg);
        };
        if (c.open)
            c.open();
        else
            ClickQuickAccess(c.id);
        EXPECT_EQ(m_app->shown, QStringList{QString::fromLatin1(c.window)});
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
    // the past-order lookup goes by its window's name in the command list
    EXPECT_EQ(CDlgCustomize::CommandCaption(*Frame()->Commands(), 976), QStringLiteral("과거내역 조회"));
}

// 차단기사 등록 from the board's row menu: the reason box has its label.
TEST_F(BackOffice, TheRiderBlockNamesItsReasonBox)
{
    ASSERT_TRUE(ClickRibbonTab(Ribbon(), CMainFrame::TabHome));
    CViewHome* board = Frame()->ViewHome();
    ASSERT_NE(board, nullptr);
    CReportControl* grid = board->GetReportCtrl();
    CReportModel* model = grid->GetModel();
    int row = -1;
    for (int i = 0; i < model->GetRowCount() && row < 0; ++i) {
        auto* home = dynamic_cast<CRecordHome*>(model->GetRow(i)->GetRecord());
        if (home && home->m_pOrder && home->m_pOrder->m_nRiderID > 0 && !home->m_pOrder->m_bOtherCompany)
            row = i;
    }
    ASSERT_GE(row, 0) << "no dispatched order of the office on the board";
    bool offered = false;
    board->m_fnTrackMenu = [&offered](const CStateMenu& menu, const QPoint&) {
        std::function<bool(const QVector<CStateMenuItem>&)> has = [&](const QVector<CStateMenuItem>& items) {
            for (const CStateMenuItem& item : items)
                if ((item.nID == 32823 && item.bEnabled) || has(item.children))
                    return true;
            return false;
        };
        offered = has(menu.Items());
        return offered ? 32823 : 0;
    };
    // read while the window is open: its labels go with it
    std::optional<QString> reasonLabel;
    m_app->look = [&](QDialog& dlg) {
        auto* reason = dlg.findChild<QPlainTextEdit*>(QString::number(CDlgStopAdd::IDC_REASON));
        ASSERT_NE(reason, nullptr);
        if (QLabel* label = LabelBeside(reason))
            reasonLabel = label->text();
    };
    QTreeView* view = grid->GetView();
    const QModelIndex index = model->index(row, 1);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &menu);
    QApplication::processEvents();
    EXPECT_TRUE(offered);
    EXPECT_EQ(m_app->shown, QStringList{"CDlgStopAdd"});
    ASSERT_TRUE(reasonLabel.has_value()) << "no label beside the reason";
    EXPECT_EQ(*reasonLabel, QStringLiteral("사유"));
}

// 회원 정보: the base dong's field says what it is, and a dong typed there
// is looked up with Enter (the matching places listed, or the one taken).
TEST_F(BackOffice, TheCustomerRecordsBaseDongIsNamedAndLooksUpWhatIsTyped)
{
    ASSERT_TRUE(ClickRibbonTab(Ribbon(), CMainFrame::TabCustomer));
    QString hint;
    bool found = false;
    m_app->look = [&](QDialog& dlg) {
        auto* d = qobject_cast<CDlgCustomerInfo2*>(&dlg);
        ASSERT_NE(d, nullptr);
        auto* dong = qobject_cast<QLineEdit*>(d->Control(CCustomerRecordForm::IDC_DONG));
        ASSERT_NE(dong, nullptr);
        hint = dong->placeholderText();
        QTest::mouseClick(dong, Qt::LeftButton);
        QInputMethodEvent typed; // Hangul comes through the input method
        typed.setCommitString(QStringLiteral("역삼"));
        QApplication::sendEvent(dong, &typed);
        QTest::keyClick(dong, Qt::Key_Return);
        QApplication::processEvents();
        for (CDlgFindWord* popup : d->findChildren<CDlgFindWord*>())
            found = found || (popup->isVisible() && popup->List()->model()->rowCount() > 1);
        auto* address = qobject_cast<QLineEdit*>(d->Control(CCustomerRecordForm::IDC_ADDRESS));
        found = found || (address && address->text().contains(QStringLiteral("역삼")));
    };
    ClickRibbonButton(CMainFrame::TabCustomer, CTabCustomer::ID_CUSTOMER_ADD);
    EXPECT_EQ(m_app->shown, QStringList{"CDlgCustomerInfo2"});
    EXPECT_EQ(hint, QStringLiteral("기준동"));
    EXPECT_TRUE(found);
}

// A head office reads its branch's notices too: the notice board names
// each notice's company, so that alike notices of two companies differ.
TEST_F(BackOffice, NoticesOfTwoCompaniesAreToldApart)
{
    Sql(QStringLiteral(
        "INSERT INTO tbNotice (company_id, audience, in_use, writer, title, content, written, center_code, group_code)"
        " SELECT c.company_id, 3, 1, '관리자', '헬멧 착용 점검', '안전 점검이 있습니다.', localtimestamp(0),"
        " c.center_code, c.group_code FROM companies c WHERE c.company_id IN (1000, 1001)"));
    ASSERT_TRUE(ClickRibbonTab(Ribbon(), CMainFrame::TabNotice));
    auto* section = qobject_cast<CSectionView*>(Frame()->FindMainView(CMainFrame::TabNotice));
    ASSERT_NE(section, nullptr);
    auto* page = qobject_cast<CTabNotice*>(section->SelectedPage());
    ASSERT_NE(page, nullptr);
    CReportControl* grid = page->GetReportCtrl();
    EXPECT_TRUE(VisibleCaptions(grid).contains(QStringLiteral("회사"))) << qPrintable(VisibleCaptions(grid).join('|'));
    QStringList rows;
    CReportModel* model = grid->GetModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        if (cells.contains(QStringLiteral("헬멧 착용 점검")))
            rows << cells.join(QLatin1Char('|'));
    }
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), rows.size()) << qPrintable(rows.join('\n'));
    EXPECT_EQ(CutInGrid(grid), QStringList());
}

} // namespace
