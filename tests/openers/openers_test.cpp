// The windows the sections open, reached as an operator reaches them: the
// application starts with its own registration on the demo office, and the
// test clicks the ribbon, the section's tabs and the grids' rows. The modal
// windows are answered here in place of the operator.
#include "app/CPloverMainApp.h"
#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CDlgFindBiz.h"
#include "controls/CDlgGroupFind.h"
#include "controls/CSectionView.h"
#include "controls/IPageCommands.h"
#include "core/CObjDetectRiderOrder.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CDlgCustomerManager.h"
#include "customers/CDlgMileage.h"
#include "customers/CDlgSetTogetherHappyCall.h"
#include "customers/CRecordBizName.h"
#include "controls/CLookupOpeners.h"
#include "customers/CCustomerOpeners.h"
#include "customers/CTabCustomer.h"
#include "customers/CTabCustomerReport.h"
#include "customers/CViewCustomer.h"
#include "dispatch/CDlgApplyAllRider.h"
#include "dispatch/CDlgBaecha.h"
#include "dispatch/CRCellList.h"
#include "dispatch/CRCellWnd.h"
#include "dispatch/CViewBaecha.h"
#include "riders/CRiderOpeners.h"
#include "messaging/CDlgCallList.h"
#include "document/CPloverDoc.h"
#include "fares/CDlgCostTable.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "office/CDlgCallMoney.h"
#include "office/CDlgCallMoneyTransfer.h"
#include "office/CDlgCenterInfo.h"
#include "office/CDlgComCoin.h"
#include "office/CDlgCompanyInfo.h"
#include "office/CDlgRebate.h"
#include "office/CDlgSetComPrice.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "platform/CCommandTable.h"
#include "platform/COpener.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "reports/CRecordCenterInfo.h"
#include "reports/CReportOpeners.h"
#include "reports/CRecordCompanyInfo.h"
#include "reports/CReportView.h"
#include "reports/CViewBank.h"
#include "reports/CViewReport.h"
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QHash>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace {

class OpenersApp : public CPloverMainApp {
public:
    QStringList shown;                   // class names of the modal windows run
    std::function<int(QDialog&)> answer; // what the operator does in them

    int RunModal(QDialog& dlg) override
    {
        const QString name = QString::fromLatin1(dlg.metaObject()->className());
        if (const int answered = AnswerAsDemoOperator(dlg); answered >= 0)
            return answered;
        shown << name;
        // Every window opened from the running program has the window it was
        // opened from as parent, so it stays in front of the main window.
        bool underFrame = false;
        for (QWidget* w = dlg.parentWidget(); w && !underFrame; w = w->parentWidget())
            underFrame = w == MainFrame();
        if (!dlg.parentWidget())
            parentless << name;
        else if (MainFrame() && !underFrame)
            parentless << name + QStringLiteral(" (not under the main window)");
        return answer ? answer(dlg) : int(QDialog::Rejected);
    }
    QStringList parentless;
};

class Openers : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        UseDemoProfile(m_dir.path());
        // The demo head office is its own call centre here, as a call
        // centre's office is: its branch charge and balances are offered.
        Sql(QStringLiteral("UPDATE companies SET center_code = 1000 WHERE company_id IN (1000, 1001);"
                           "UPDATE companies SET company_no = 1000 WHERE company_id = 1000"));
        m_app = std::make_unique<OpenersApp>();
        m_app->m_dbConfig = App().m_dbConfig;
        ASSERT_TRUE(m_app->InitInstance()) << qPrintable(m_sink.texts().join('\n'));
        ASSERT_FALSE(m_app->m_bQuitRequested);
        ASSERT_NE(Frame(), nullptr);
        Frame()->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (m_app) {
            EXPECT_TRUE(m_app->parentless.isEmpty())
                << "opened without a parent: " << qPrintable(m_app->parentless.join(QStringLiteral(", ")));
            m_app->ExitInstance();
        }
        m_app.reset();
        CProfile::SetFileOverride(QString());
    }

    CMainFrame* Frame() const { return m_app->MainFrame(); }
    CRibbonHost* Ribbon() const { return Frame()->RibbonBar(); }

    // Clicks the ribbon tab's caption.
    void ClickRibbonTab(int tabId)
    {
        ASSERT_TRUE(::ClickRibbonTab(Ribbon(), tabId)) << "no ribbon tab " << tabId;
        QApplication::processEvents();
        ASSERT_EQ(Ribbon()->CurrentTabId(), tabId);
    }
    // Clicks a button of the ribbon tab shown.
    void ClickRibbonButton(int tabId, int id)
    {
        Frame()->UpdateCommandUI();
        auto* button = Ribbon()->ControlAs<QToolButton>(tabId, id);
        ASSERT_NE(button, nullptr) << "no button " << id;
        ASSERT_TRUE(button->isVisible()) << "button " << id << " hidden";
        ASSERT_TRUE(button->isEnabled()) << "button " << id << " disabled";
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Clicks the section's tab of a page; the page, made active.
    template <class Page>
    Page* ClickSectionTab(CSectionView* section, int pageId)
    {
        QTabWidget* tabs = section->TabControl();
        const int index = section->PageIds().indexOf(pageId);
        if (index < 0)
            return nullptr;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        QApplication::processEvents();
        return qobject_cast<Page*>(section->SelectedPage());
    }
    // The row of the grid whose record passes `match`, clicked or double
    // clicked on its first cell.
    static QPoint RowPoint(CReportControl* grid, const std::function<bool(CReportRecord*)>& match)
    {
        CReportModel* model = grid->GetModel();
        for (int i = 0; i < model->GetRowCount(); ++i) {
            CReportRow* row = model->GetRow(i);
            if (row && row->GetRecord() && match(row->GetRecord()))
                return grid->GetView()->visualRect(model->index(i, 0)).center();
        }
        return QPoint(-1, -1);
    }
    static bool DoubleClickRow(CReportControl* grid, const std::function<bool(CReportRecord*)>& match)
    {
        const QPoint at = RowPoint(grid, match);
        if (at.x() < 0)
            return false;
        QWidget* vp = grid->GetView()->viewport();
        QTest::mouseClick(vp, Qt::LeftButton, {}, at);
        QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return true;
    }
    static bool ClickRow(CReportControl* grid, const std::function<bool(CReportRecord*)>& match)
    {
        const QPoint at = RowPoint(grid, match);
        if (at.x() < 0)
            return false;
        QTest::mouseClick(grid->GetView()->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return true;
    }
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

    // The bank section on the page, loaded with "조 회".
    CReportView* BankPage(int pageId)
    {
        ClickRibbonTab(CMainFrame::TabBank);
        auto* bank = Frame()->findChild<CViewBank*>();
        if (!bank)
            return nullptr;
        CReportView* page = ClickSectionTab<CReportView>(bank, pageId);
        if (page)
            ClickRibbonButton(CMainFrame::TabBank, 974);
        return page;
    }
    static int CompanyCode(CReportRecord* r)
    {
        auto* row = dynamic_cast<CRecordCompanyInfo*>(r);
        return row ? row->m_nCompanyCode : 0;
    }
    int Balance(int company)
    {
        return Scalar(QStringLiteral("SELECT COALESCE(sum(amount), 0) FROM tbCallMoney WHERE company_id = %1")
                          .arg(company))
            .toInt();
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    std::unique_ptr<OpenersApp> m_app;
};

TEST_F(Openers, CompanyPageOpensTheRecordOfARowAndANewCompanyAndReloadsAfterASave)
{
    CReportView* page = BankPage(CReportView::PageCompanyInfo);
    ASSERT_NE(page, nullptr);
    CReportControl* grid = page->GetReportCtrl();
    std::set<int> codes;
    for (CReportRecord* r : grid->GetModel()->GetShownRecords())
        codes.insert(CompanyCode(r));
    // the office's companies only: its call centre's own, the head office, its branch
    EXPECT_EQ(codes, (std::set<int>{10, 1000, 1001}));

    int opened = -1;
    m_app->answer = [&](QDialog& dlg) {
        auto* d = qobject_cast<CDlgCompanyInfo*>(&dlg);
        if (!d)
            return int(QDialog::Rejected);
        opened = d->m_rec.nCompanyCode;
        qobject_cast<QLineEdit*>(d->Control(CDlgCompanyInfo::IDC_MEMO))->setText(QStringLiteral("강남 메모"));
        d->OnOk();
        return d->result();
    };
    ASSERT_TRUE(DoubleClickRow(grid, [](CReportRecord* r) { return CompanyCode(r) == 1001; }));
    EXPECT_EQ(m_app->shown, QStringList{"CDlgCompanyInfo"});
    EXPECT_EQ(opened, 1001);
    EXPECT_EQ(Scalar("SELECT memo FROM companies WHERE company_id = 1001"), QStringLiteral("강남 메모"));
    // the page loaded again: the row shows the saved memo
    bool shownAgain = false;
    for (CReportRecord* r : grid->GetModel()->GetShownRecords())
        if (CompanyCode(r) == 1001)
            shownAgain = r->GetItem(7)->GetCaption(nullptr) == QStringLiteral("강남 메모");
    EXPECT_TRUE(shownAgain);

    // The head office's record leads to its fare settings and the centre search.
    m_app->answer = [&](QDialog& dlg) {
        if (auto* d = qobject_cast<CDlgCompanyInfo*>(&dlg)) {
            for (int id : {int(CDlgCompanyInfo::IDC_PRICE_SETTINGS), int(CDlgCompanyInfo::IDC_CENTER2_FIND)}) {
                auto* button = qobject_cast<QAbstractButton*>(d->Control(id));
                EXPECT_TRUE(button && button->isVisibleTo(d) && button->isEnabled()) << id;
                if (button)
                    button->click();
            }
        }
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(DoubleClickRow(grid, [](CReportRecord* r) { return CompanyCode(r) == 1000; }));
    EXPECT_EQ(m_app->shown,
              (QStringList{"CDlgCompanyInfo", "CDlgCompanyInfo", "CDlgSetComPrice", "CDlgFindCenter"}));
    m_app->shown.clear();

    // 129 from the quick-access bar: the record of a new company
    bool addMode = false;
    m_app->answer = [&](QDialog& dlg) {
        if (auto* d = qobject_cast<CDlgCompanyInfo*>(&dlg))
            addMode = d->IsAddMode();
        return int(QDialog::Rejected);
    };
    ClickQuickAccess(CReportView::kCmdNewCompany);
    EXPECT_EQ(m_app->shown, QStringList{"CDlgCompanyInfo"});
    EXPECT_TRUE(addMode);
    EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('\n'));
}

TEST_F(Openers, CentrePageSavesTheFormOfARowForAHeadOfficeOnly)
{
    CReportView* page = BankPage(CReportView::PageCenterInfo);
    ASSERT_NE(page, nullptr);
    CReportControl* grid = page->GetReportCtrl();
    const auto branch = [](CReportRecord* r) {
        auto* row = dynamic_cast<CRecordCenterInfo*>(r);
        return row && row->m_info.nCompanyCode == 1001;
    };
    COfficeService::tagCenterInfo preset;
    m_app->answer = [&](QDialog& dlg) {
        auto* d = qobject_cast<CDlgCenterInfo*>(&dlg);
        if (!d)
            return int(QDialog::Rejected);
        preset = d->m_info;
        d->Edit(CDlgCenterInfo::IDC_QUICK_CASH)->setText(QStringLiteral("500"));
        d->Edit(CDlgCenterInfo::IDC_KEY_PHONE)->setText(QStringLiteral("07"));
        d->OnOk();
        return d->result();
    };
    ASSERT_TRUE(DoubleClickRow(grid, branch));
    EXPECT_EQ(m_app->shown, QStringList{"CDlgCenterInfo"});
    EXPECT_EQ(preset.nCompanyCode, 1001);
    EXPECT_EQ(preset.strName, QStringLiteral("한빛퀵 강남지사"));
    EXPECT_EQ(Scalar("SELECT quick_cash_fee FROM center_fees WHERE company_id = 1001").toInt(), 500);
    EXPECT_EQ(Scalar("SELECT key_phone FROM companies WHERE company_id = 1001"), QStringLiteral("07"));
    CRecordCenterInfo* row = nullptr;
    for (CReportRecord* r : grid->GetModel()->GetShownRecords())
        if (branch(r))
            row = dynamic_cast<CRecordCenterInfo*>(r);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_info.nQuickCashFee, 500);
    EXPECT_EQ(row->GetItem(9)->GetCaption(nullptr), QStringLiteral("07"));
    EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('\n'));

    // An operator whose company is not its own head office: told, nothing saved.
    m_app->m_company.m_nParentCode = 999;
    m_app->answer = [&](QDialog& dlg) {
        auto* d = qobject_cast<CDlgCenterInfo*>(&dlg);
        d->Edit(CDlgCenterInfo::IDC_QUICK_CASH)->setText(QStringLiteral("900"));
        d->OnOk();
        return d->result();
    };
    ASSERT_TRUE(DoubleClickRow(grid, branch));
    m_app->m_company.m_nParentCode = 1000;
    EXPECT_EQ(m_sink.texts(), QStringList{"수정 권한이 없습니다!!"});
    EXPECT_EQ(Scalar("SELECT quick_cash_fee FROM center_fees WHERE company_id = 1001").toInt(), 500);
    EXPECT_EQ(row->m_info.nQuickCashFee, 500);
}

TEST_F(Openers, BranchChargeOfTheSelectedCompanyButNeverOfTheOwnCentre)
{
    CReportView* page = BankPage(CReportView::PageCompanyInfo);
    ASSERT_NE(page, nullptr);
    CReportControl* grid = page->GetReportCtrl();
    const int before = Balance(1001);

    // The office's own call centre is refused before any window opens.
    ASSERT_TRUE(ClickRow(grid, [](CReportRecord* r) { return CompanyCode(r) == 1000; }));
    ClickQuickAccess(CReportView::kCmdChargeBranch);
    EXPECT_TRUE(m_app->shown.isEmpty());
    ASSERT_EQ(m_sink.boxes.size(), 1);
    EXPECT_EQ(m_sink.boxes.front().text, QStringLiteral("본사에 가상충전금을 충전할 수 없습니다."));
    EXPECT_EQ(m_sink.boxes.front().caption, QStringLiteral("알림"));
    m_sink.clear();

    int charged = 0;
    m_app->answer = [&](QDialog& dlg) {
        auto* d = qobject_cast<CDlgComCoin*>(&dlg);
        if (!d)
            return int(QDialog::Rejected);
        charged = d->m_nCompanyCode;
        d->Edit(CDlgComCoin::IDC_AMOUNT)->setText(QStringLiteral("5000"));
        d->OnCharge(); // the question answered yes
        return d->result();
    };
    ASSERT_TRUE(ClickRow(grid, [](CReportRecord* r) { return CompanyCode(r) == 1001; }));
    ClickQuickAccess(CReportView::kCmdChargeBranch);
    EXPECT_EQ(m_app->shown, QStringList{"CDlgComCoin"});
    EXPECT_EQ(charged, 1001);
    EXPECT_EQ(Balance(1001), before + 5000);
    // the page loaded again with the new balance
    QString shownBalance;
    for (CReportRecord* r : grid->GetModel()->GetShownRecords())
        if (CompanyCode(r) == 1001)
            shownBalance = r->GetItem(6)->GetCaption(nullptr);
    EXPECT_EQ(shownBalance.remove(QLatin1Char(',')).toInt(), before + 5000);
}

TEST_F(Openers, TransferOffersTheOfficesCompaniesAndIsBooked)
{
    Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, 20000)"));
    const int sender = Balance(1000), receiver = Balance(1001);
    std::set<int> offered;
    m_app->answer = [&](QDialog& dlg) {
        auto* d = qobject_cast<CDlgCallMoneyTransfer*>(&dlg);
        if (!d)
            return int(QDialog::Rejected);
        for (const CObjCompany* c : CDlgCallMoneyTransfer::Receivers(*m_app))
            offered.insert(c->m_nCompanyID);
        EXPECT_EQ(d->ReceiverEdit()->ListWnd()->CandidateCount(), int(offered.size()));
        CACEdit* edit = d->ReceiverEdit();
        edit->SetText(QStringLiteral("한빛퀵 강남"));
        edit->OnTextChange();
        int key = Qt::Key_Return;
        edit->HandleKey(key);
        qobject_cast<QLineEdit*>(d->Control(CDlgCallMoneyTransfer::IDC_AMOUNT))->setText(QStringLiteral("3000"));
        d->OnOk();
        return d->result();
    };
    ClickRibbonTab(CMainFrame::TabBank);
    ClickRibbonButton(CMainFrame::TabBank, 144);
    EXPECT_EQ(m_app->shown, QStringList{"CDlgCallMoneyTransfer"});
    EXPECT_EQ(offered, (std::set<int>{10, 1001})); // not the sender, not the other office
    EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('\n'));
    EXPECT_EQ(Balance(1000), sender - 3000);
    EXPECT_EQ(Balance(1001), receiver + 3000);
}

TEST_F(Openers, BalancesFromTheBankTabLeadToTheRefundRequest)
{
    ClickRibbonTab(CMainFrame::TabBank);
    int rebateCompany = 0;
    QString refusal;
    m_app->answer = [&](QDialog& dlg) {
        if (auto* rebate = qobject_cast<CDlgRebate*>(&dlg)) {
            rebateCompany = rebate->m_nCompanyID;
            return int(QDialog::Rejected);
        }
        auto* d = qobject_cast<CDlgCallMoney*>(&dlg);
        if (!d)
            return int(QDialog::Rejected);
        const QPoint at = RowPoint(d->Grid(), [](CReportRecord* r) {
            return r->GetItem(0)->GetCaption(nullptr) == QStringLiteral("한빛퀵 강남지사");
        });
        EXPECT_GE(at.x(), 0);
        // 환급 요청 from the row's menu
        d->m_fnTrackMenu = [](QMenu&, const QPoint&) { return 151; };
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, d->Grid()->GetView()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(d->Grid()->GetView()->viewport(), &menu);
        return int(QDialog::Accepted);
    };
    ClickRibbonButton(CMainFrame::TabBank, 138);
    EXPECT_EQ(m_app->shown, (QStringList{"CDlgCallMoney", "CDlgRebate"}));
    EXPECT_EQ(rebateCompany, 1001);
}

TEST_F(Openers, RidersTabOpensTheBulkSettings)
{
    ClickRibbonTab(CMainFrame::TabRider);
    QList<int> modes;
    m_app->answer = [&](QDialog& dlg) {
        if (auto* d = qobject_cast<CDlgApplyAllRider*>(&dlg))
            modes << d->m_nMode;
        return int(QDialog::Rejected);
    };
    // 일괄 충전 (141) is on this tab outside region 3 only; the demo is region 3.
    ClickRibbonButton(CMainFrame::TabRider, 1434);
    EXPECT_EQ(m_app->shown, QStringList{"CDlgApplyAllRider"});
    EXPECT_EQ(modes, QList<int>{CDlgApplyAllRider::ModeSettings});
}

TEST_F(Openers, CustomerTabOpensANewCustomerOfTheComboCompanyAndTheBulkHappyCall)
{
    ClickRibbonTab(CMainFrame::TabCustomer);
    auto* combo = Ribbon()->ControlAs<QComboBox>(CMainFrame::TabCustomer, CTabCustomer::ID_COMPANY);
    ASSERT_NE(combo, nullptr);
    const int index = combo->findData(1001);
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    int customer = -1, company = 0;
    m_app->answer = [&](QDialog& dlg) {
        if (auto* d = qobject_cast<CDlgCustomerInfo2*>(&dlg)) {
            customer = d->m_nCustomerID;
            company = d->m_nCompanyID;
        }
        return int(QDialog::Rejected);
    };
    ClickRibbonButton(CMainFrame::TabCustomer, CTabCustomer::ID_CUSTOMER_ADD);
    ClickRibbonButton(CMainFrame::TabCustomer, CTabCustomer::ID_BULK_HAPPYCALL);
    EXPECT_EQ(m_app->shown, (QStringList{"CDlgCustomerInfo2", "CDlgSetTogetherHappyCall"}));
    EXPECT_EQ(customer, 0);
    EXPECT_EQ(company, 1001);
}

TEST_F(Openers, BusinessClientMileageOpensTheClientsMileageAndShowsItsBalance)
{
    ClickRibbonTab(CMainFrame::TabCustomer);
    auto* section = Frame()->findChild<CViewCustomer*>();
    ASSERT_NE(section, nullptr);
    auto* page = ClickSectionTab<CTabCustomer>(section, CTabCustomer::PageBiz);
    ASSERT_NE(page, nullptr);
    ClickRibbonButton(CMainFrame::TabCustomer, CTabCustomer::ID_BIZ_SEARCH);
    CReportControl* grid = page->findChild<CReportControl*>();
    ASSERT_NE(grid, nullptr);
    const auto records = grid->GetModel()->GetShownRecords();
    ASSERT_FALSE(records.empty());
    auto* client = dynamic_cast<CRecordBizName*>(records.front());
    ASSERT_NE(client, nullptr);
    const int bizID = client->m_nBizID;
    Sql(QStringLiteral("UPDATE biz_clients SET mileage = 0 WHERE biz_id = %1").arg(bizID));

    bool offered = false;
    page->m_fnPickRowMenu = [&](const QVector<RowMenuItem>& items, const QPoint&) {
        for (const RowMenuItem& item : items)
            if (item.id == CTabCustomer::ID_ROW_MILEAGE && item.enabled) {
                offered = true;
                return item.id;
            }
        return -1;
    };
    int opened = 0, biz = 0;
    m_app->answer = [&](QDialog& dlg) {
        auto* d = qobject_cast<CDlgMileage*>(&dlg);
        if (!d)
            return int(QDialog::Rejected);
        opened = d->m_nCustomerID;
        biz = d->m_nBiz;
        d->m_nMileage = 7700; // the balance after the operator's entries
        return int(QDialog::Accepted);
    };
    const QPoint at = RowPoint(grid, [client](CReportRecord* r) { return r == client; });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->GetView()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->GetView()->viewport(), &menu);
    EXPECT_TRUE(offered);
    EXPECT_EQ(m_app->shown, QStringList{"CDlgMileage"});
    EXPECT_EQ(opened, bizID);
    EXPECT_EQ(biz, 1);
    EXPECT_EQ(client->GetItem(CRecordBizName::CellMileage)->GetCaption(nullptr).remove(QLatin1Char(',')), "7700");
}

TEST_F(Openers, DispatchStatusOrderLineOpensTheOrder)
{
    ClickRibbonTab(CMainFrame::TabHome);
    ClickRibbonButton(CMainFrame::TabHome, 237);
    auto* baecha = Frame()->findChild<CDlgBaecha*>();
    ASSERT_NE(baecha, nullptr);
    CViewBaecha* view = baecha->View();
    ASSERT_NE(view, nullptr);
    // the first cell that lists an order of the office
    CRCellList* list = nullptr;
    for (int i = 0; i < view->GetCellCount() && !list; ++i)
        if (CRCellList* l = view->Cell(i)->List(); l && l->OrderAt(0))
            list = l;
    ASSERT_NE(list, nullptr) << "no rider holds an order in the demo";
    const int orderID = list->OrderAt(0)->m_nOrderID;
    list->show();
    QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(40, 5));
    QApplication::processEvents();
    auto* pool = dynamic_cast<COrderWindowPool*>(Frame()->OrderWindows());
    ASSERT_NE(pool, nullptr);
    bool open = false;
    for (int i = 0; i < COrderWindowPool::kMaxWindows; ++i)
        if (CDlgOrderNew* w = pool->Window(i); w && w->isVisible() && w->m_nOrderId == orderID)
            open = true;
    EXPECT_TRUE(open) << "order " << orderID;
}

// A call comes in; its order window takes the one customer of the number,
// and the received-call list shows him on the call's row at once.
TEST_F(Openers, ReceivedCallListShowsTheCustomerTheOrderWindowTookForTheCall)
{
    const QString phone = QStringLiteral("0299881234");
    Sql(QStringLiteral("DELETE FROM tbCallList;"
                       "INSERT INTO customers (company_id, name, tel, base_dong)"
                       " VALUES (1000, '수신단골', '%1', '역삼동')").arg(phone));
    auto* list = Frame()->findChild<CDlgCallList*>();
    ASSERT_NE(list, nullptr);
    Frame()->OnIncomingCall(QStringLiteral("7001"), phone, QStringLiteral("12"), -1);
    QApplication::processEvents();
    auto* pool = dynamic_cast<COrderWindowPool*>(Frame()->OrderWindows());
    ASSERT_NE(pool, nullptr);
    CDlgOrderNew* w = pool->Window(0);
    ASSERT_TRUE(w && w->isVisible());
    ASSERT_EQ(w->m_nCallListId, 0) << "the call took no customer";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT customer_name FROM tbCallList WHERE phone = '%1'").arg(phone)),
              QStringLiteral("수신단골"));
    CReportModel* model = list->Grid()->GetModel();
    QStringList customers;
    for (int i = 0; i < model->GetRowCount(); ++i)
        if (CReportRecord* r = model->GetRow(i)->GetRecord();
            r && r->GetItem(CDlgCallList::ColPhone)->GetCaption(nullptr).remove(QLatin1Char('-')) == phone)
            customers << r->GetItem(CDlgCallList::ColCustomer)->GetCaption(nullptr);
    EXPECT_EQ(customers, QStringList{QStringLiteral("수신단골")});
}

// The company record of a branch offers no fare settings; a head office's
// record does, and they open.
TEST_F(Openers, CompanyRecordOffersFareSettingsToAHeadOfficeOnly)
{
    CReportView* page = BankPage(CReportView::PageCompanyInfo);
    ASSERT_NE(page, nullptr);
    QMap<int, bool> offered;
    m_app->answer = [&](QDialog& dlg) {
        if (auto* d = qobject_cast<CDlgCompanyInfo*>(&dlg)) {
            auto* button = qobject_cast<QAbstractButton*>(d->Control(CDlgCompanyInfo::IDC_PRICE_SETTINGS));
            EXPECT_TRUE(button && button->isVisibleTo(d));
            offered[d->m_rec.nCompanyCode] = button && button->isEnabled();
            if (button && button->isEnabled())
                QTest::mouseClick(button, Qt::LeftButton);
        }
        return int(QDialog::Rejected);
    };
    for (int code : {1001, 1000})
        ASSERT_TRUE(DoubleClickRow(page->GetReportCtrl(), [code](CReportRecord* r) { return CompanyCode(r) == code; }));
    EXPECT_EQ(offered, (QMap<int, bool>{{1000, true}, {1001, false}}));
    EXPECT_EQ(m_app->shown, (QStringList{"CDlgCompanyInfo", "CDlgCompanyInfo", "CDlgSetComPrice"}));
}

// 129 and 252 put on the quick access bar act on the company page only, and
// 129 only for a call centre's own company, whose new companies the server
// takes.
TEST_F(Openers, CompanyCommandsOfTheQuickAccessBarAreGreyedWhereTheyDoNotAct)
{
    QMap<int, QToolButton*> buttons;
    for (int id : {int(CReportView::kCmdNewCompany), int(CReportView::kCmdChargeBranch)}) {
        auto* button = new QToolButton;
        button->setDefaultAction(Frame()->Commands()->Find(id));
        Ribbon()->AddQuickAccess(id, button);
        buttons[id] = button;
    }
    const auto state = [&] {
        Frame()->UpdateCommandUI();
        return QPair<bool, bool>(buttons[CReportView::kCmdNewCompany]->isEnabled(),
                                 buttons[CReportView::kCmdChargeBranch]->isEnabled());
    };
    ClickRibbonTab(CMainFrame::TabHome);
    EXPECT_EQ(state(), qMakePair(false, false)) << "on the board";
    ASSERT_NE(BankPage(CReportView::PageCompanyInfo), nullptr);
    EXPECT_EQ(state(), qMakePair(true, true)) << "on the company page";
    auto* bank = Frame()->findChild<CViewBank*>();
    ASSERT_NE(ClickSectionTab<CReportView>(bank, CReportView::PageCenterInfo), nullptr);
    EXPECT_EQ(state(), qMakePair(false, false)) << "on the centre page";
    // A head office that is not its own call centre adds no company.
    m_app->m_company.m_nCenterCode = 999;
    ASSERT_NE(ClickSectionTab<CReportView>(bank, CReportView::PageCompanyInfo), nullptr);
    EXPECT_EQ(state(), qMakePair(false, true)) << "a head office outside the call centre";
    QTest::mouseClick(buttons[CReportView::kCmdNewCompany], Qt::LeftButton);
    EXPECT_TRUE(m_app->shown.isEmpty());
    m_app->m_company.m_nCenterCode = 1000;
}

// The customer record of 고객 등록 and the business-client editor of page
// 228 open over the main window; on the report pages 169 and 174 are greyed.
TEST_F(Openers, CustomerDialogsOpenOverTheMainWindowAndReportPagesGreyTheirCommands)
{
    ClickRibbonTab(CMainFrame::TabCustomer);
    auto* section = Frame()->findChild<CViewCustomer*>();
    ASSERT_NE(section, nullptr);
    QMap<QString, QWidget*> parents;
    m_app->answer = [&](QDialog& dlg) {
        parents[QString::fromLatin1(dlg.metaObject()->className())] = dlg.parentWidget();
        return int(QDialog::Rejected);
    };
    ASSERT_NE(ClickSectionTab<CTabCustomer>(section, CTabCustomer::PageSearch), nullptr);
    ClickRibbonButton(CMainFrame::TabCustomer, CTabCustomer::ID_CUSTOMER_ADD);
    auto* biz = ClickSectionTab<CTabCustomer>(section, CTabCustomer::PageBiz);
    ASSERT_NE(biz, nullptr);
    ClickRibbonButton(CMainFrame::TabCustomer, CTabCustomer::ID_BIZ_SEARCH);
    ASSERT_TRUE(DoubleClickRow(biz->findChild<CReportControl*>(), [](CReportRecord* r) {
        return dynamic_cast<CRecordBizName*>(r) != nullptr;
    }));
    EXPECT_EQ(m_app->shown, (QStringList{"CDlgCustomerInfo2", "CDlgCustomerManager"}));
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        EXPECT_TRUE(it.value() && it.value()->window() == Frame()) << qPrintable(it.key());

    for (int pageId : {int(CTabCustomerReport::PageBiz), int(CTabCustomerReport::PageCustomer)}) {
        ASSERT_NE(ClickSectionTab<CTabCustomerReport>(section, pageId), nullptr) << pageId;
        Frame()->UpdateCommandUI();
        for (int id : {int(CTabCustomer::ID_CUSTOMER_ADD), int(CTabCustomer::ID_BULK_HAPPYCALL)}) {
            auto* button = Ribbon()->ControlAs<QToolButton>(CMainFrame::TabCustomer, id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(button->isEnabled()) << id << " on page " << pageId;
        }
    }
    ASSERT_NE(ClickSectionTab<CTabCustomer>(section, CTabCustomer::PageSearch), nullptr);
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Ribbon()->ControlAs<QToolButton>(CMainFrame::TabCustomer, CTabCustomer::ID_CUSTOMER_ADD)->isEnabled());
}

// 고객 등록 (169) acts on every page of the customer lists, the memo and
// count pages among them: there it opens a new customer's record; on the two
// settlement pages it is greyed and opens nothing, whatever page was in front
// before.
TEST_F(Openers, CustomerAddIsGreyedOnEveryPageWhereItDoesNotAct)
{
    ClickRibbonTab(CMainFrame::TabCustomer);
    auto* section = Frame()->findChild<CViewCustomer*>();
    ASSERT_NE(section, nullptr);
    m_app->answer = [](QDialog&) { return int(QDialog::Rejected); };
    struct Case {
        int page;
        const char* caption;
        bool acts;
    };
    const Case cases[] = {
        {CTabCustomer::PageSearch, "고객 검색", true},
        {CTabCustomer::PageBiz, "@거래처관리", true},
        {CTabCustomer::PageMemo, "@고객메모 사항", true},
        {CTabCustomer::PageCounts, "@고객별건수 조회", true},
        {CTabCustomerReport::PageBiz, "@신용거래처 정산", false},
        {CTabCustomerReport::PageCustomer, "개인고객 정산", false},
        {CTabCustomer::PageWeekdayCounts, "@요일별건수 조회", true},
        {CTabCustomer::PageHourCounts, "@시간별건수 조회", true},
    };
    ASSERT_EQ(section->PageIds().size(), int(std::size(cases)));
    // Each page after one where the command acts and after one where it does not.
    for (const int before : {int(CTabCustomer::PageMemo), int(CTabCustomerReport::PageBiz)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 after page %2").arg(QString::fromUtf8(c.caption)).arg(before).toStdString());
            QTabWidget* tabs = section->TabControl();
            const int beforeIndex = section->PageIds().indexOf(before);
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(beforeIndex).center());
            const int index = section->PageIds().indexOf(c.page);
            ASSERT_GE(index, 0);
            EXPECT_EQ(tabs->tabText(index), QString::fromUtf8(c.caption));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
            QApplication::processEvents();
            Frame()->UpdateCommandUI();
            auto* button = Ribbon()->ControlAs<QToolButton>(CMainFrame::TabCustomer, CTabCustomer::ID_CUSTOMER_ADD);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
            EXPECT_EQ(button->isEnabled(), c.acts);
            m_app->shown.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            // Nor does the command reach a page it does not act on by another road.
            Frame()->Commands()->Execute(CTabCustomer::ID_CUSTOMER_ADD);
            QApplication::processEvents();
            const QStringList opened = c.acts ? QStringList{"CDlgCustomerInfo2", "CDlgCustomerInfo2"} : QStringList();
            EXPECT_EQ(m_app->shown, opened);
        }
    }
}

// A double click on a message of the SMS report takes its receiver as an
// incoming call: recorded, and an order window opens for the number.
TEST_F(Openers, SmsReportDoubleClickTakesTheReceiverAsACall)
{
    Sql(QStringLiteral("DELETE FROM tbCallList;"
                       "INSERT INTO tbSmsOutbox (company_id, center_code, user_id, kind, phone, callback, message,"
                       " scheduled, send_at, price) VALUES (1000, 1000, 1, 0, '010-2345-6789', '0215770000',"
                       " '배차 안내', false, localtimestamp(0) - interval '1 minute', 20)"));
    ClickRibbonTab(CMainFrame::TabReport);
    auto* report = Frame()->findChild<CViewReport*>();
    ASSERT_NE(report, nullptr);
    CReportView* page = ClickSectionTab<CReportView>(report, 161);
    ASSERT_NE(page, nullptr);
    ClickRibbonButton(CMainFrame::TabReport, 974);
    ASSERT_TRUE(DoubleClickRow(page->GetReportCtrl(), [](CReportRecord* r) {
        return r->GetItem(2)->GetCaption(nullptr) == QStringLiteral("010-2345-6789");
    }));
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbCallList WHERE phone = '01023456789'").toInt(), 1);
    auto* pool = dynamic_cast<COrderWindowPool*>(Frame()->OrderWindows());
    ASSERT_NE(pool, nullptr);
    CDlgOrderNew* w = pool->Window(0);
    ASSERT_TRUE(w && w->isVisible());
}

// The fare table offers the customer-group list under its 거래처 edit (↓).
// A business client chosen by the search stays chosen: ↓ on its name, which
// names no group, and a group picked in the list change neither its id nor
// its name, and the fare search that follows is not refused.
TEST_F(Openers, FareTableGroupListKeepsTheChosenClient)
{
    ClickRibbonTab(CMainFrame::TabHome);
    ClickRibbonButton(CMainFrame::TabHome, 691);
    auto* fares = Frame()->findChild<CDlgCostTable*>();
    ASSERT_NE(fares, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fares));
    // The head office's fares (the office's call centre is listed first).
    QComboBox* companies = fares->CompanyList();
    const int headOffice = companies->findData(1000);
    ASSERT_GE(headOffice, 0);
    companies->setCurrentIndex(headOffice);
    emit companies->activated(headOffice);
    QRadioButton* clientMode = fares->ClientRadio(); // on its mark: the row may be wider than its text
    QTest::mouseClick(clientMode, Qt::LeftButton, {}, QPoint(6, clientMode->height() / 2));
    ASSERT_TRUE(clientMode->isChecked());
    QLineEdit* edit = fares->ClientEdit();
    ASSERT_TRUE(edit->isEnabled());
    const auto type = [](QWidget* w, const QString& text) { // Hangul comes through the input method
        w->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(w, &typed);
    };

    // The client chosen by the business-client search (Enter in the edit).
    const int client = Scalar(QStringLiteral("SELECT biz_id FROM biz_clients WHERE company_id = 1000 "
                                             "AND name = '동아법무법인'")).toInt();
    ASSERT_GT(client, 0);
    m_app->answer = [&](QDialog& dlg) {
        auto* d = qobject_cast<CDlgFindBiz*>(&dlg);
        if (!d)
            return int(QDialog::Rejected);
        for (CReportRecord* row : d->Grid()->GetModel()->GetShownRecords())
            if (row->GetItem(0)->GetCaption(nullptr) == QStringLiteral("동아법무법인"))
                d->OnPick(row);
        return d->result();
    };
    type(edit, QStringLiteral("동아"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(m_app->shown, QStringList{"CDlgFindBiz"});
    ASSERT_EQ(fares->m_nClientID, client);
    ASSERT_EQ(edit->text(), QStringLiteral("동아법무법인"));

    // ↓ on the client's name: the list opens under the edit, with no group.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down);
    CDlgGroupFind* groups = fares->GroupFind();
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->isVisible());
    const QPoint under = edit->mapToGlobal(QPoint(-1, edit->height() + 1));
    EXPECT_EQ(groups->geometry().topLeft(), under);
    EXPECT_EQ(groups->width(), edit->width() + 30);
    EXPECT_EQ(groups->List()->count(), 0);
    EXPECT_EQ(fares->m_nClientID, client);
    EXPECT_EQ(edit->text(), QStringLiteral("동아법무법인"));
    QTest::keyClick(groups->List(), Qt::Key_Escape);
    EXPECT_FALSE(groups->isVisible());

    // A group whose name holds the client's, picked with a double click.
    Sql(QStringLiteral("INSERT INTO customer_groups (company_id, name) VALUES (1000, '동아법무법인 임원')"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down);
    ASSERT_TRUE(groups->isVisible());
    QListWidget* list = groups->List();
    ASSERT_EQ(list->count(), 1);
    QListWidgetItem* item = list->item(0);
    EXPECT_EQ(item->text(), QStringLiteral("동아법무법인 임원"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(groups));
    list->scrollToItem(item);
    QApplication::processEvents();
    // The double click as the list's viewport receives it (the frameless
    // tool window takes no synthetic window-system clicks offscreen).
    const QPointF at = list->visualItemRect(item).center();
    const QPointF global = list->viewport()->mapToGlobal(at);
    for (QEvent::Type kind : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent click(kind, at, global, Qt::LeftButton,
                          kind == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &click);
    }
    QApplication::processEvents();
    EXPECT_EQ(m_app->shown, QStringList{"CDlgFindBiz"});
    EXPECT_EQ(fares->m_nClientID, client);
    EXPECT_EQ(edit->text(), QStringLiteral("동아법무법인"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(groups->isVisible());

    // The search of the client's fares goes on.
    m_sink.clear();
    type(fares->StartEdit(), QStringLiteral("역삼동"));
    QTest::mouseClick(fares->SearchButton(), Qt::LeftButton);
    EXPECT_EQ(fares->m_nClientID, client);
    EXPECT_FALSE(m_sink.texts().contains(QStringLiteral("거래처를 선택하세요"))) << qPrintable(m_sink.texts().join('|'));
}

// The application as it starts, wired as a whole. Every opener that exists
// (the registry lists each one, also one added later) is set by the
// start-up. Every control a user can issue a command with has a handler: the
// buttons and check boxes of every ribbon tab, the file menu's items, the
// quick access bar's buttons and every command of the customisation's list
// of all commands (which the operator can put on that bar). A command is
// handled when a folder gave it a handler, or when a page of a section
// answers it (the frame routes it there while the page is in front); the
// commands that do nothing anywhere are the frame's list, each with why.
// Check boxes of tabs that are no section (the board's settings) are bound
// by their view itself and are not commands.
TEST_F(Openers, EveryOpenerIsSetAndEveryControlHasAHandler)
{
    // --- openers ---
    const QStringList openers = COpenerRegistry::Names();
    for (const char* known : {"CReportOpeners::companyInfo", "CViewHome::riderNotice", "CMainFrame::m_fnCreateRiderCall",
                              "CIncomingNumberOpener::open"})
        EXPECT_TRUE(openers.contains(QString::fromLatin1(known))) << "the openers' registry lacks " << known;
    const QStringList unset = COpenerRegistry::Names(true);
    EXPECT_TRUE(unset.isEmpty()) << "openers the start-up left unset (their windows cannot open):\n  "
                                 << qPrintable(unset.join(QStringLiteral("\n  ")));

    // --- the controls and where they are ---
    struct Control {
        int id;
        int checkTab; // a check box's tab; 0 for a command control
        QString where;
    };
    CCommandTable* commands = Frame()->Commands();
    const CRibbonSpec& spec = Frame()->RibbonSpec();
    QList<Control> controls;
    for (const CRibbonTabSpec& tab : spec.tabs)
        for (const CRibbonGroupSpec& g : tab.groups)
            for (const CRibbonControlSpec& c : g.controls) {
                const bool command = c.kind == RibbonKind::Button || c.kind == RibbonKind::MenuButton;
                if (c.id == 0 || (!command && c.kind != RibbonKind::Check))
                    continue;
                controls.append({c.id, command ? 0 : tab.id,
                                 QStringLiteral("ribbon tab %1 \"%2\", group \"%3\": %4 \"%5\"")
                                     .arg(tab.id)
                                     .arg(tab.caption, g.caption)
                                     .arg(c.id)
                                     .arg(c.caption)});
            }
    for (const CRibbonMenuItem& item : spec.fileMenu)
        if (item.id != 0)
            controls.append({item.id, 0, QStringLiteral("file menu: %1 \"%2\"").arg(item.id).arg(item.caption)});
    for (int id : Ribbon()->QuickAccessIds())
        if (qobject_cast<QToolButton*>(Ribbon()->QuickAccessControl(id)))
            controls.append({id, 0, QStringLiteral("quick access bar: %1").arg(id)});
    for (int id : commands->Ids())
        controls.append(
            {id, 0, QStringLiteral("list of all commands: %1 \"%2\"").arg(id).arg(commands->Find(id)->text())});

    // --- who handles them: the table, or a page of a section ---
    QSet<int> handled;
    for (int id : commands->Ids())
        if (commands->HasHandler(id))
            handled.insert(id);
    QSet<int> sectionTabs;
    for (const CRibbonTabSpec& tab : spec.tabs) {
        ClickRibbonTab(tab.id);
        auto* section = qobject_cast<CSectionView*>(Frame()->FindMainView(tab.id));
        if (!section)
            continue;
        sectionTabs.insert(tab.id);
        const QList<int> pages = section->PageIds();
        for (int index = 0; index < pages.size(); ++index) {
            QTabBar* bar = section->TabControl()->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
            QApplication::processEvents();
            EXPECT_EQ(Frame()->ActivePage(), section->Page(index))
                << "page " << pages[index] << " of tab " << tab.id << " is not in front";
            auto* page = dynamic_cast<IPageCommands*>(Frame()->ActivePage());
            if (!page)
                continue; // a page without commands

            for (const Control& c : controls) {
                CPageCmdUI ui;
                if (page->OnUpdatePageCommand(c.id, ui))
                    handled.insert(c.id);
            }
        }
    }
    ClickRibbonTab(CMainFrame::TabHome);

    QHash<int, QString> noAction;
    for (const CMainFrame::NoActionCommand& c : CMainFrame::NoActionCommands())
        noAction.insert(c.id, c.caption + QStringLiteral(": ") + c.note);
    QStringList unhandled;
    for (const Control& c : controls) {
        if (c.checkTab != 0 && !sectionTabs.contains(c.checkTab))
            continue;
        if (!handled.contains(c.id) && !noAction.contains(c.id))
            unhandled << c.where;
    }
    EXPECT_TRUE(unhandled.isEmpty()) << "controls whose command nothing handles (no folder gave it a handler and no "
                                        "page of a section answers it):\n  "
                                     << qPrintable(unhandled.join(QStringLiteral("\n  ")));
    // The commands that do nothing are greyed, and nothing handles them.
    for (auto it = noAction.cbegin(); it != noAction.cend(); ++it) {
        EXPECT_FALSE(handled.contains(it.key())) << it.key() << " " << qPrintable(it.value()) << " has a handler";
        EXPECT_FALSE(commands->IsEnabled(it.key())) << it.key() << " " << qPrintable(it.value()) << " is enabled";
    }

    // --- at start-up the frame's own commands are enabled; the tabs open ---
    Frame()->UpdateCommandUI();
    for (int id : commands->Ids()) {
        // 문의 처리 waits for a selected order.
        if (commands->HasHandler(id) && id != 32930) {
            EXPECT_TRUE(commands->IsEnabled(id)) << id;
        }
    }
    for (int tab : Ribbon()->TabIds())
        EXPECT_TRUE(Ribbon()->IsTabEnabled(tab)) << tab;
}

} // namespace
