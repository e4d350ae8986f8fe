// The demo's call centre as its operator works in it: "hb_center" logs in
// with the demo's password on a PC never approved, and adds a company of the
// office from the company page (새 회사, put on the quick access bar from the
// customisation's 모든 명령) with its fees set in 기타 설정; every amount and
// date it typed is stored for the new company.
#include "app/CPloverMainApp.h"
#include "mainframe/CDlgCustomize.h"
#include "mainframe/CMainFrame.h"
#include "office/CDlgCompanyInfo.h"
#include "office/CDlgSetComPrice.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "reports/CRecordCompanyInfo.h"
#include "reports/CReportView.h"
#include "reports/CViewBank.h"
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>

namespace {

class CentreApp : public CPloverMainApp {
public:
    QString login;
    QStringList shown;                   // the windows run after the login
    std::function<int(QDialog&)> answer; // what the operator does in them

    int RunModal(QDialog& dlg) override
    {
        if (const int answered = AnswerAsOperator(dlg, login, QStringLiteral("demo1234")); answered >= 0)
            return answered;
        shown << QString::fromLatin1(dlg.metaObject()->className());
        return answer ? answer(dlg) : int(QDialog::Rejected);
    }
};

class CallCentre : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        // A profile of its own: a PC whose installation id no operator has.
        UseDemoProfile(m_dir.path());
    }
    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        CProfile::SetFileOverride(QString());
    }

    // The client started on a PC of head office 1000, as the demo runs it.
    bool Start(const char* login)
    {
        QString err;
        const CDbConfig config = TestDatabase::OfficeConfig(DbName(), 1000, &err);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
        m_app = std::make_unique<CentreApp>();
        m_app->m_dbConfig = config;
        m_app->login = QString::fromUtf8(login);
        if (!m_app->InitInstance() || m_app->m_bQuitRequested || !m_app->MainFrame())
            return false;
        Frame()->show();
        QApplication::processEvents();
        return true;
    }
    CMainFrame* Frame() const { return m_app->MainFrame(); }
    CRibbonHost* Ribbon() const { return Frame()->RibbonBar(); }

    // The bank section's company page, loaded with "조 회".
    CReportView* CompanyPage()
    {
        if (!ClickRibbonTab(Ribbon(), CMainFrame::TabBank))
            return nullptr;
        QApplication::processEvents();
        auto* bank = Frame()->findChild<CViewBank*>();
        if (!bank)
            return nullptr;
        QTabWidget* tabs = bank->TabControl();
        const int index = bank->PageIds().indexOf(CReportView::PageCompanyInfo);
        if (index < 0)
            return nullptr;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        QApplication::processEvents();
        auto* page = qobject_cast<CReportView*>(bank->SelectedPage());
        Frame()->UpdateCommandUI();
        auto* search = Ribbon()->ControlAs<QToolButton>(CMainFrame::TabBank, 974);
        if (!page || !search || !search->isEnabled())
            return nullptr;
        QTest::mouseClick(search, Qt::LeftButton);
        QApplication::processEvents();
        return page;
    }
    std::set<int> ListedCompanies(CReportView* page) const
    {
        std::set<int> codes;
        for (CReportRecord* r : page->GetReportCtrl()->GetModel()->GetShownRecords())
            if (auto* row = dynamic_cast<CRecordCompanyInfo*>(r))
                codes.insert(row->m_nCompanyCode);
        return codes;
    }

    // The command put on the quick access bar from 모든 명령 (the bar's menu,
    // 기타 명령...); its new button, or null when it is not listed.
    QToolButton* AddFromAllCommands(int id, const QString& search)
    {
        bool listed = false;
        m_app->answer = [&](QDialog& d) {
            auto* dlg = qobject_cast<CDlgCustomize*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->selectCategory(CDlgCustomize::CatAllCommands);
            dlg->m_edtSearch->setText(search);
            listed = dlg->selectListed(id);
            if (!listed)
                return int(QDialog::Rejected);
            dlg->m_btnAdd->click();
            dlg->onOk();
            return dlg->result();
        };
        for (QAction* a : Ribbon()->QuickAccessMenuButton()->menu()->actions())
            if (a->text() == QStringLiteral("기타 명령..."))
                a->trigger();
        m_app->answer = nullptr;
        QApplication::processEvents();
        if (!listed)
            return nullptr;
        for (QToolButton* b : Frame()->QuickAccessAddedButtons())
            if (b->objectName() == QString::number(id))
                return b;
        return nullptr;
    }

    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Hangul goes through the input method, as the operator's keyboard sends it.
    static void TypeHangul(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    std::unique_ptr<CentreApp> m_app;
};

TEST_F(CallCentre, TheCentresOperatorAddsACompanyAndEveryFeeItTypedIsStored)
{
    ASSERT_TRUE(Start("hb_center")) << qPrintable(m_sink.texts().join('\n'));
    const QString operatorId = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = 'hb_center'"));
    EXPECT_EQ(m_app->m_nUserID, operatorId.toInt());
    // The centre's own company: its code is its centre's.
    EXPECT_EQ(m_app->m_nCompanyCode, 10);
    EXPECT_EQ(m_app->m_company.m_nCenterCode, 10);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pc_approvals WHERE user_id = %1").arg(operatorId)), "1");

    CReportView* page = CompanyPage();
    ASSERT_NE(page, nullptr);
    const std::set<int> before = ListedCompanies(page);
    EXPECT_EQ(before, (std::set<int>{10, 1000, 1001}));
    QToolButton* newCompany = AddFromAllCommands(CReportView::kCmdNewCompany, QStringLiteral("새 회사"));
    ASSERT_NE(newCompany, nullptr);
    Frame()->UpdateCommandUI();
    ASSERT_TRUE(newCompany->isEnabled());

    const QDate dates[] = {QDate(2027, 1, 4), QDate(2027, 2, 1), QDate(2027, 3, 2), QDate(2027, 4, 5)};
    m_app->answer = [&](QDialog& d) {
        // Shown as a modal run shows it, for the keys typed into it.
        d.show();
        QApplication::processEvents();
        if (auto* fees = qobject_cast<CDlgSetComPrice*>(&d)) {
            using F = CDlgSetComPrice;
            const std::pair<int, const char*> amounts[] = {
                {F::IDC_QUICK_RIDER_FEE, "1500"}, {F::IDC_SUBWAY_RIDER_FEE, "1200"}, {F::IDC_COMPANY_FEE, "30000"},
                {F::IDC_MIN_RIDERS, "5"},         {F::IDC_ASSOCIATION_FEE, "10000"}, {F::IDC_MUTUAL_AID_FEE, "20000"},
                {F::IDC_DAILY_FEE, "700"}};
            for (const auto& [id, text] : amounts)
                Type(fees->Edit(id), QString::fromLatin1(text));
            const int pickers[] = {F::IDC_PROGRAM_FEE_START, F::IDC_ASSOCIATION_FEE_START,
                                   F::IDC_MUTUAL_AID_FEE_START, F::IDC_DAILY_FEE_START};
            for (int i = 0; i < 4; ++i)
                fees->Picker(pickers[i])->setDate(dates[i]);
            fees->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
            return fees->result();
        }
        auto* dlg = qobject_cast<CDlgCompanyInfo*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        using B = CDlgCompanyInfo;
        EXPECT_TRUE(dlg->IsAddMode());
        const auto edit = [dlg](int id) { return qobject_cast<QLineEdit*>(dlg->Control(id)); };
        TypeHangul(edit(B::IDC_NAME), QStringLiteral("한빛 서초지사"));
        TypeHangul(edit(B::IDC_REPRESENTATIVE), QStringLiteral("서초대표"));
        Type(edit(B::IDC_MOBILE), QStringLiteral("010-4321-8765"));
        Type(edit(B::IDC_LOGIN_ID), QStringLiteral("hb_seocho"));
        qobject_cast<QPushButton*>(dlg->Control(B::IDC_CHECK_ID))->click();
        Type(edit(B::IDC_PASSWORD), QStringLiteral("seocho1234"));
        auto* fees = qobject_cast<QPushButton*>(dlg->Control(B::IDC_PRICE_SETTINGS));
        EXPECT_TRUE(fees && fees->isVisibleTo(dlg) && fees->isEnabled());
        if (fees)
            fees->click();
        qobject_cast<QPushButton*>(dlg->Control(B::IDC_SAVE))->click();
        return dlg->result();
    };
    m_sink.clear();
    QTest::mouseClick(newCompany, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_app->shown.mid(m_app->shown.indexOf(QStringLiteral("CDlgCompanyInfo"))),
              (QStringList{"CDlgCompanyInfo", "CDlgSetComPrice"}));
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("등록가능한 아이디 입니다.")});

    const int added = Scalar(QStringLiteral("SELECT company_id FROM companies WHERE name = '한빛 서초지사'")).toInt();
    ASSERT_GT(added, 0);
    // A company of the office under its centre, listed on the page at once.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws(',', parent_code, center_code) FROM companies"
                                    " WHERE company_id = %1")
                         .arg(added)),
              QStringLiteral("1000,10"));
    std::set<int> after = before;
    after.insert(added);
    EXPECT_EQ(ListedCompanies(page), after);
    // Every fee and date typed, the daily fee and its date too, stored by the operator.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws(',', quick_rider, subway_rider, company_amount, rider_count,"
                                    " coalition_fee, mutual_fee, start1, start2, start3, daily_fee, daily_fee_date,"
                                    " saved_by) FROM company_price_settings WHERE company_id = %1")
                         .arg(added)),
              QStringLiteral("1500,1200,30000,5,10000,20000,2027-01-04,2027-02-01,2027-03-02,700,2027-04-05,") +
                  operatorId);
}

} // namespace
