// The demo office as a new office manager tries it, on a PC never approved,
// with the demo's password: the call centre's operator "hb_center" adds a
// company of the office from the company page (새 회사, put on the quick
// access bar from the customisation's 모든 명령) with its fees set in 기타
// 설정, and every amount and date it typed is stored; "demo" reads the
// rider list and a rider's record, whose two groups are headed apart.
#include "app/CPloverMainApp.h"
#include "mainframe/CDlgCustomize.h"
#include "mainframe/CMainFrame.h"
#include "office/CDlgCompanyInfo.h"
#include "office/CDlgSetComPrice.h"
#include "platform/CReportColumn.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "reports/CRecordCompanyInfo.h"
#include "reports/CReportView.h"
#include "reports/CViewBank.h"
#include "riders/CDlgRiderInfo.h"
#include "riders/CRecordRiderDetail.h"
#include "riders/CTabRider.h"
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>
#include <set>

namespace {

class ManagerApp : public CPloverMainApp {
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

class OfficeManager : public SeededDbTest {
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
        m_app = std::make_unique<ManagerApp>();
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

    // The label the form puts left of a field, in the grid that holds both.
    static QString LabelBeside(QWidget* field)
    {
        for (QGridLayout* grid : field->parentWidget()->findChildren<QGridLayout*>()) {
            const int at = grid->indexOf(field);
            if (at < 0)
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            QLayoutItem* item = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
            auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            return label ? label->text() : QString();
        }
        return QString();
    }
    // A grid row double clicked on its first cell.
    static bool DoubleClickRow(CReportControl* grid, const std::function<bool(CReportRecord*)>& match)
    {
        CReportModel* model = grid->GetModel();
        for (int i = 0; i < model->GetRowCount(); ++i) {
            CReportRow* row = model->GetRow(i);
            if (!row || !row->GetRecord() || !match(row->GetRecord()))
                continue;
            const QPoint at = grid->GetView()->visualRect(model->index(i, 0)).center();
            QWidget* vp = grid->GetView()->viewport();
            QTest::mouseClick(vp, Qt::LeftButton, {}, at);
            QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
            QApplication::processEvents();
            return true;
        }
        return false;
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    std::unique_ptr<ManagerApp> m_app;
};

TEST_F(OfficeManager, TheCallCentresOperatorAddsACompanyAndEveryFeeItTypedIsStored)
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

// The rider list's group column and the rider record's 배차그룹 show two
// different things, and are headed apart: the list the rider group ("기사그룹",
// the groups of 기사 그룹 관리), the record the dispatch group of the rider's
// call centre ("배차그룹", the groups of 배차그룹 설정).
TEST_F(OfficeManager, TheRiderListAndTheRiderRecordHeadTheirGroupsApart)
{
    ASSERT_TRUE(Start("demo")) << qPrintable(m_sink.texts().join('\n'));
    const int rider = Scalar(QStringLiteral("SELECT min(rider_id) FROM riders r WHERE company_id = 1000 AND NOT retired"
                                            " AND rider_group_id > 0 AND baecha_group_id > 0"))
                          .toInt();
    ASSERT_GT(rider, 0);
    const QString riderGroup = Scalar(QStringLiteral("SELECT g.name FROM riders r JOIN rider_groups g"
                                                     " ON g.group_id = r.rider_group_id WHERE r.rider_id = %1")
                                          .arg(rider));
    const QString baechaGroup = Scalar(QStringLiteral("SELECT b.name FROM riders r JOIN baecha_groups b"
                                                      " ON b.group_id = r.baecha_group_id WHERE r.rider_id = %1")
                                           .arg(rider));
    ASSERT_NE(riderGroup, baechaGroup);

    ASSERT_TRUE(ClickRibbonTab(Ribbon(), CMainFrame::TabRider));
    QApplication::processEvents();
    auto* list = qobject_cast<CTabRider*>(Frame()->ActivePage());
    ASSERT_NE(list, nullptr);
    CReportControl* grid = list->GetReportCtrl();
    const auto isRider = [rider](CReportRecord* r) {
        auto* row = dynamic_cast<CRecordRiderDetail*>(r);
        return row && row->m_nRiderID == rider;
    };
    CReportRecord* row = nullptr;
    for (CReportRecord* r : grid->GetModel()->GetShownRecords())
        if (isRider(r))
            row = r;
    ASSERT_NE(row, nullptr);
    // The list: the rider group under its own heading, as the header shows it.
    CReportModel* model = grid->GetModel();
    CReportColumn* groupColumn = model->FindColumn(9);
    ASSERT_NE(groupColumn, nullptr);
    const int shownAt = model->GetVisibleColumnIndex(groupColumn);
    ASSERT_GE(shownAt, 0);
    const QString listHeading = model->headerData(shownAt, Qt::Horizontal).toString();
    EXPECT_EQ(listHeading, QStringLiteral("기사그룹"));
    EXPECT_EQ(row->GetItem(9)->GetCaption(nullptr), riderGroup);

    // The record: the dispatch group under "배차그룹".
    QString recordHeading, recordGroup;
    m_app->answer = [&](QDialog& dlg) {
        if (auto* d = qobject_cast<CDlgRiderInfo*>(&dlg)) {
            auto* combo = qobject_cast<QComboBox*>(d->Control(CDlgRiderInfo::IDC_BAECHA_GROUP));
            if (combo) {
                recordHeading = LabelBeside(combo);
                recordGroup = combo->currentText();
            }
        }
        return int(QDialog::Rejected);
    };
    m_app->shown.clear();
    ASSERT_TRUE(DoubleClickRow(grid, isRider));
    EXPECT_EQ(m_app->shown, QStringList{"CDlgRiderInfo"});
    EXPECT_EQ(recordHeading, QStringLiteral("배차그룹"));
    EXPECT_EQ(recordGroup, baechaGroup);
    EXPECT_NE(recordHeading, listHeading);
}

} // namespace
