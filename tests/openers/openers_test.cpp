// The windows the sections open, reached as an operator reaches them: the
// application starts with its own registration on the demo office, and the
// test clicks the ribbon, the section's tabs and the grids' rows. The modal
// windows are answered here in place of the operator.
#include "app/CPloverMainApp.h"
#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "core/CObjDetectRiderOrder.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CDlgMileage.h"
#include "customers/CDlgSetTogetherHappyCall.h"
#include "customers/CRecordBizName.h"
#include "controls/CLookupOpeners.h"
#include "customers/CCustomerOpeners.h"
#include "customers/CTabCustomer.h"
#include "customers/CViewCustomer.h"
#include "dispatch/CDlgApplyAllRider.h"
#include "dispatch/CDlgBaecha.h"
#include "dispatch/CRCellList.h"
#include "dispatch/CRCellWnd.h"
#include "dispatch/CViewBaecha.h"
#include "riders/CRiderOpeners.h"
#include "messaging/CDlgCallList.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "office/CDlgCallMoney.h"
#include "office/CDlgCallMoneyTransfer.h"
#include "office/CDlgCenterInfo.h"
#include "office/CDlgComCoin.h"
#include "office/CDlgCompanyInfo.h"
#include "office/CDlgRebate.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "platform/CCommandTable.h"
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
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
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
        return answer ? answer(dlg) : int(QDialog::Rejected);
    }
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
        if (m_app)
            m_app->ExitInstance();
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
    EXPECT_EQ(codes, (std::set<int>{1000, 1001})); // the office's companies only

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
    EXPECT_EQ(offered, std::set<int>{1001}); // not the sender, not the other office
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

// The application as it starts: no command waits for a window, the
// frame's own commands are enabled (the pages' commands go to the page
// shown), every section tab opens, and every opener the sections call from
// other folders is set. (Every command is also in the customisation's list
// of all commands, where the operator can put it on the quick access bar.)
TEST_F(Openers, NoCommandWaitsForAWindowAndEveryOpenerIsSetAtStartUp)
{
    CCommandTable* commands = Frame()->Commands();
    ASSERT_GT(commands->Ids().size(), 100);
    Frame()->UpdateCommandUI();
    for (int id : commands->Ids()) {
        EXPECT_TRUE(commands->UnbuiltClass(id).isEmpty()) << id << " waits for " << qPrintable(commands->UnbuiltClass(id));
        // 문의 처리 waits for a selected order.
        if (commands->HasHandler(id) && id != 32930) {
            EXPECT_TRUE(commands->IsEnabled(id)) << id;
        }
    }
    // 통장 추가: a button without an action anywhere; it stays greyed.
    EXPECT_FALSE(commands->HasHandler(103));
    for (int tab : Ribbon()->TabIds())
        EXPECT_TRUE(Ribbon()->IsTabEnabled(tab)) << tab;

    EXPECT_TRUE(CReportOpeners::companyInfo);
    EXPECT_TRUE(CReportOpeners::centerInfo);
    EXPECT_TRUE(CReportOpeners::comCoin);
    EXPECT_TRUE(CReportOpeners::callMoney);
    EXPECT_TRUE(CCustomerOpeners::customerRecord);
    EXPECT_TRUE(CCustomerOpeners::bulkHappyCall);
    EXPECT_TRUE(CRiderOpeners::bulkRider);
    EXPECT_TRUE(CLookupOpeners::customerManager);
    EXPECT_TRUE(CLookupOpeners::placeInfo);
    EXPECT_TRUE(CLookupOpeners::priceType);
    EXPECT_TRUE(CLookupOpeners::bizCostTable);
}

} // namespace
