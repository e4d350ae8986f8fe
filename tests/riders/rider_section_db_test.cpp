// The rider list against the real database: the riders each scope and
// company reads with their 69 columns, the rights the server checks, and the
// riders section in a main frame (the list, its totals, the tab changes,
// the company combos, the filters and the refresh after a save).
#include "core/CObjCompany.h"
#include "core/CObjRiderDetail.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "platform/CStatusBarEx.h"
#include "platform/CMessageBar.h"
#include "riders/CRecordRiderDetail.h"
#include "riders/CRiderOpeners.h"
#include "riders/CTabRider.h"
#include "riders/CViewRider.h"
#include "riders/RiderCommands.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

namespace {

// Head office 700 with branch 701; 800 is another head office.
class RiderListDb : public DbTest {
public:
    // Runs once for the whole suite, so the companies and the login are shared by all tests, while
    // SetUp rebuilds the riders for each of them.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without the shared application object the inserts and the login are skipped and
        // s_operator stays 0.
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
)SQL"));
        // The operator's key is kept for SetUp, which makes him the current user and gives him the
        // rider right, and for the tests that take that right away again.
        s_operator = LogInToCompany(700);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Each test gets a profile in its own temporary directory, so a column layout saved by one
        // test cannot change the columns another one sees.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // The application object outlives a test and several tests change these values (the
        // company, the region, the centre code, the count right), so each test starts by setting
        // them again.
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        App().m_bRightRiderAdmin = true;
        App().m_bRightRiderCount = false;
        App().m_bSpecialLogin = false;
        App().m_nServer = 1;
        App().m_company.m_nCompanyID = 700;
        App().m_company.m_nCenterCode = 70;
        App().m_company.m_nGroupCode = 7;
        // The ledger and status rows go before the riders they refer to. Each of the companies 700
        // and 701 gets one working and one retired rider, so scope and company can be told apart;
        // rider 81 must never show up for head office 700. The UPDATE gives back the right that a
        // previous test may have withdrawn.
        Sql(QString::fromUtf8(R"SQL(
DELETE FROM rider_coin_ledger; DELETE FROM rider_status; DELETE FROM riders;
INSERT INTO riders (rider_id, company_id, rider_no, name, pda_phone, balance, retired) VALUES
    (71, 700, 12, '김하나', '01011112222', 3000, false),
    (72, 701, 13, '이두리', '', 7000, false),
    (73, 700, 11, '박세나', '01033334444', -500, true),
    (74, 701, 14, '최네리', '01055556666', 0, true),
    (81, 800, 15, '정다섯', '01077778888', 900, false);
UPDATE operators SET right_rider_admin = true WHERE user_id = %1;
)SQL").arg(s_operator));
    }
    void TearDown() override
    {
        // The order matters: closing the frame still writes the page layout, so the profile
        // override is lifted after it, and the application lets go of the document before the
        // document is deleted.
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }

    // Collects the keys the callback receives. A set ignores the order of the rows, and ok lets a
    // caller tell a search that found nothing from one that failed.
    static QSet<int> Search(int company, int type, bool* ok = nullptr)
    {
        CRiderService service(App());
        QSet<int> ids;
        const CResult<int> r = service.SearchRiders(company, type, [&](const CObjRiderDetail& d) { ids.insert(d.m_nRiderID); });
        if (ok)
            *ok = bool(r);
        return ids;
    }
    // Picks one rider out of the widest search: company 0 and type 2, the whole head office with
    // working and retired riders. A rider that is not found, or a failed search, gives a default
    // record, so check the key before trusting the other fields.
    static CObjRiderDetail Read(int rider)
    {
        CRiderService service(App());
        CObjRiderDetail out;
        service.SearchRiders(0, 2, [&](const CObjRiderDetail& d) {
            if (d.m_nRiderID == rider)
                out = d;
        });
        return out;
    }

    // A frame with the riders section as the application registers it;
    // the document's list has the branch before the logged-in company.
    void MakeFrame(const std::function<void(CSectionView::PageClasses&)>& extra = {})
    {
        // A second call within one test needs frame.reset() first, because the old document is
        // deleted here, before the old frame is replaced.
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        for (auto [id, name] : {std::pair{701, "한빛지사"}, std::pair{700, "한빛본사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            // The list holds a plain pointer and the map owns the object. The pointer is taken
            // before the move and stays valid, since moving a unique_ptr leaves the object where
            // it is.
            doc->m_arrOurCompany.push_back(c.get());
            doc->m_mapOurCompany[id] = std::move(c);
        }
        doc->m_arrOurCompany.push_back(nullptr); // an empty slot
        frame = std::make_unique<CMainFrame>(App());
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        // Without extra classes the section is registered by the application's own function. With
        // them the view is registered by hand below, because the class table has to be changed
        // before the view gets it.
        if (!extra) {
            RegisterRiderCommands(App(), frame.get());
            return;
        }
        CSectionView::PageClasses classes = RiderPageClasses(App(), frame.get());
        extra(classes);
        // The factory runs when the view is first needed, after MakeFrame has returned, so the
        // class table is captured by value. The second function runs when the section is
        // activated.
        frame->RegisterMainView(CMainFrame::TabRider, {[this, classes](QWidget* parent) -> QWidget* {
                                                           auto* view = new CViewRider(App(), frame.get(), classes, parent);
                                                           // Set before OnInitialUpdate so that a page selected
                                                           // during the initial update already reaches the
                                                           // frame as its active page.
                                                           view->onActivatePage = [this](QWidget* p) { frame->SetActivePage(p); };
                                                           view->OnInitialUpdate();
                                                           return view;
                                                       },
                                                       [](QWidget* view) { qobject_cast<CViewRider*>(view)->ActivateSection(); }});
    }
    CViewRider* Show()
    {
        frame->SwitchView(CMainFrame::TabRider);
        return qobject_cast<CViewRider*>(frame->FindMainView(CMainFrame::TabRider));
    }
    template <class T> T* Ribbon(int id) const { return frame->RibbonBar()->ControlAs<T>(CMainFrame::TabRider, id); }
    // Lists the records in model order, including those a filter hides. The totals row is a rider
    // record too and appears as key 0.
    static QList<int> RowIds(CTabRider* page)
    {
        QList<int> ids;
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            ids << static_cast<CRecordRiderDetail*>(model->GetRecord(i))->m_nRiderID;
        return ids;
    }
    // Counts only what the filter lets through, but includes the totals row: two riders without a
    // filter give 3.
    static int ShownRows(CTabRider* page) { return page->GetReportCtrl()->GetModel()->GetShownRecordCount(); }
    QString SearchCountPane() const { return frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount); }

    static inline int s_operator = 0;
    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
};

// Type 0 reads working riders, 1 retired ones and 2 both; company 0 stands for all companies of
// the own head office. An unknown type such as 7 matches nobody.
TEST_F(RiderListDb, ScopesAndCompanies)
{
    struct Case {
        int company, type;
        QSet<int> riders;
    };
    const Case cases[] = {
        {700, 0, {71}},         {700, 1, {73}},         {700, 2, {71, 73}},
        {0, 0, {71, 72}},       {0, 1, {73, 74}},       {0, 2, {71, 72, 73, 74}},
        {701, 2, {72, 74}},     {800, 2, {}},           {800, 0, {}},
        {999, 2, {}},           {700, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("company %1 type %2").arg(c.company).arg(c.type).toStdString());
        bool ok = false;
        EXPECT_EQ(Search(c.company, c.type, &ok), c.riders);
        // A foreign company (800) or an unknown one (999) as search filter is an empty success,
        // not a refusal; the refusals have their own tests below.
        EXPECT_TRUE(ok);
    }
}

TEST_F(RiderListDb, ColumnsOfARider)
{
    // The doubled quotes in the memo are SQL escapes and are stored as single ones. The ledger
    // runs from 5000 yesterday over 5000 - 1500 = 3500 to 3500 - 500 = 3000 today, which matches
    // the rider's balance of 3000. The upsert works whether or not a status row is already there.
    Sql(QString::fromUtf8(R"SQL(
UPDATE riders SET mobile = '01099990000', tel = '0212345678', resident_no = '900101-1234567',
       car_type = 5, car_ton = 3, car_body = 2, view_range = 33, rider_group_id = 4, pay_kind = 2,
       extra_deduct = 100, day_deduct = 200, own_cash_rate = 20, own_cash_won = false,
       other_truck_credit_rate = 1500, other_truck_credit_won = true,
       other_subway_credit_rate = 3000, other_subway_credit_won = true, pda_block = true, limited = true,
       policy_no = 'P-1', insurance_kind = 3, address1 = '서울 강남구 역삼동 1', memo = '메모 ''따옴표''',
       hire_date = '2019-05-02 09:00', car_no = '서울12가3456'
 WHERE rider_id = 71;
INSERT INTO rider_status (rider_id, on_duty) VALUES (71, true), (72, false)
    ON CONFLICT (rider_id) DO UPDATE SET on_duty = EXCLUDED.on_duty;
INSERT INTO rider_coin_ledger (rider_id, kind, amount, balance, booked_at) VALUES
    (71, 1, 1000, 5000, current_date - 1 + time '10:00'),
    (71, 1, -1500, 3500, current_date + time '00:10'),
    (71, 1, -500, 3000, current_date + time '00:20');
)SQL"));
    const CObjRiderDetail d = Read(71);
    // Read returns a default record when it finds nothing, so the test stops here instead of
    // reporting a failure for each column.
    ASSERT_EQ(d.m_nRiderID, 71);
    EXPECT_EQ(d.m_strName, QStringLiteral("김하나"));
    EXPECT_EQ(d.m_nRiderNo, 12);
    EXPECT_EQ(d.m_strPdaPhone, QStringLiteral("01011112222"));
    EXPECT_EQ(d.m_strMobile, QStringLiteral("01099990000"));
    EXPECT_EQ(d.m_strTel, QStringLiteral("0212345678"));
    EXPECT_EQ(d.m_nBalance, 3000);
    EXPECT_EQ(d.m_nPrevBalance, 5000); // before today's first booking
    EXPECT_EQ(d.m_strResidentNo, QStringLiteral("900101-1234567"));
    EXPECT_EQ(d.m_nCompanyID, 700);
    EXPECT_EQ(d.m_nCarType, 5);
    EXPECT_EQ(d.m_nCarTon, 3);
    EXPECT_EQ(d.m_nCarBody, 2);
    EXPECT_EQ(d.m_nViewRange, 33);
    EXPECT_EQ(d.m_nRiderGroupID, 4);
    EXPECT_EQ(d.m_nPayKind, 2);
    EXPECT_EQ(d.m_nExtraDeduct, 100);
    EXPECT_EQ(d.m_nDayDeduct, 200);
    EXPECT_EQ(d.m_nOwnCashRate, 20);
    EXPECT_FALSE(d.m_bOwnCashWon);
    EXPECT_EQ(d.m_nOtherTruckCreditRate, 1500);
    EXPECT_TRUE(d.m_bOtherTruckCreditWon);
    EXPECT_EQ(d.m_nOtherSubwayCreditRate, 3000);
    EXPECT_TRUE(d.m_bOtherSubwayCreditWon);
    EXPECT_EQ(d.m_bPdaBlock, 1);
    EXPECT_EQ(d.m_bLimit, 1);
    EXPECT_EQ(d.m_bRetired, 0);
    EXPECT_EQ(d.m_strPolicyNo, QStringLiteral("P-1"));
    EXPECT_EQ(d.m_nInsuranceKind, 3);
    EXPECT_EQ(d.m_strAddress1, QStringLiteral("서울 강남구 역삼동 1"));
    EXPECT_EQ(d.m_strMemo, QStringLiteral("메모 '따옴표'"));
    EXPECT_EQ(d.m_dtJoin, QDateTime(QDate(2019, 5, 2), QTime(9, 0)));
    EXPECT_EQ(d.m_strCarNo, QStringLiteral("서울12가3456"));
    EXPECT_EQ(d.m_nWorkState, 1);

    // Without bookings today the previous day's balance is the balance;
    // without a status row the rider is off duty.
    const CObjRiderDetail other = Read(72);
    EXPECT_EQ(other.m_nPrevBalance, 7000);
    // Rider 72 has a status row that says off duty and rider 73 has none; both must read as 0.
    EXPECT_EQ(other.m_nWorkState, 0);
    EXPECT_EQ(Read(73).m_nWorkState, 0);
}

TEST_F(RiderListDb, RefusedWithoutTheRiderAdminRight)
{
    // Only the database row changes. The client's own flag stays true from SetUp, so the refusal
    // has to come from the check on the server.
    Sql(QStringLiteral("UPDATE operators SET right_rider_admin = false WHERE user_id = %1").arg(s_operator));
    RecordingMessageSink sink;
    // Starts as true so that the false expected below can only come from the search.
    bool ok = true;
    EXPECT_TRUE(Search(0, 2, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(sink.boxes.isEmpty());
}

TEST_F(RiderListDb, ALoggedInCompanyOfAnotherHeadOfficeIsRefused)
{
    // The operator logged in under head office 700, so claiming company 800 fails as a whole, even
    // for company filter 0. This differs from merely filtering by 800, which succeeds with no
    // rows.
    App().m_nCompanyCode = 800;
    RecordingMessageSink sink;
    bool ok = true;
    EXPECT_TRUE(Search(0, 2, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST_F(RiderListDb, SectionListsTheWorkingRidersWithTheirTotals)
{
    MakeFrame();
    CViewRider* view = Show();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->PageIds(), (QList<int>{CViewRider::PageSearch, CViewRider::PageSettlement, CViewRider::PageInsured}));
    EXPECT_EQ(view->Captions(),
              (QStringList{QStringLiteral("기사 검색"), QStringLiteral("기사별 정산"), QStringLiteral("보험 가입 기사")}));
    EXPECT_EQ(view->TabIconNumber(0), 1);
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch));
    ASSERT_TRUE(page);
    EXPECT_EQ(frame->ActivePage(), page);
    // Retired riders 73 and 74 are left out by the initial scope, and the trailing 0 is the totals
    // row.
    EXPECT_EQ(RowIds(page), (QList<int>{71, 72, 0}));
    auto* total = static_cast<CRecordRiderDetail*>(page->GetReportCtrl()->GetModel()->GetRecord(2));
    EXPECT_EQ(Caption(*total, 3), QStringLiteral("기사수:2명"));
    EXPECT_EQ(Caption(*total, 5), QStringLiteral("PDA기사수:1명")); // rider 72 has no handset
    // The sum of the balances 3000 and 7000, with a thousands separator.
    EXPECT_EQ(Caption(*total, 8), QStringLiteral("10,000"));
    // The pane counts the riders, not the totals row.
    EXPECT_EQ(SearchCountPane(), QStringLiteral("검색건수:2"));

    // Both company lists: "전체회사", the logged-in company, then the others.
    for (int id : {CTabRider::ID_COMPANY, CTabRider::ID_PERIOD_COMPANY}) {
        auto* combo = Ribbon<QComboBox>(id);
        ASSERT_TRUE(combo) << id;
        ASSERT_EQ(combo->count(), 3) << id;
        EXPECT_EQ(combo->itemText(0), QStringLiteral("전체회사"));
        // Data 0 is the same value the search takes for all companies, so the entry needs no
        // special case.
        EXPECT_EQ(combo->itemData(0).toInt(), 0);
        EXPECT_EQ(combo->itemData(1).toInt(), 700);
        EXPECT_EQ(combo->itemText(1), QStringLiteral("한빛본사"));
        EXPECT_EQ(combo->itemData(2).toInt(), 701);
        // The first entry is selected from the start, which is why the first list already holds
        // rider 72 of branch 701.
        EXPECT_EQ(combo->currentIndex(), 0);
    }
    // The search group shows, the period group does not.
    EXPECT_FALSE(view->RibbonGroup(CViewRider::GroupSearch)->isHidden());
    EXPECT_TRUE(view->RibbonGroup(CViewRider::GroupPeriod)->isHidden());

    // Scope commands: riders who left, then all.
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_SEARCH_LEFT));
    EXPECT_EQ(RowIds(page), (QList<int>{73, 74, 0}));
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_SEARCH_ALL));
    // Four riders and the totals row.
    EXPECT_EQ(RowIds(page).size(), 5);
    EXPECT_EQ(SearchCountPane(), QStringLiteral("검색건수:4"));
}

TEST_F(RiderListDb, AFailedSearchLeavesTheListEmpty)
{
    MakeFrame();
    CViewRider* view = Show();
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch));
    ASSERT_TRUE(page);
    // The list has to be filled first, otherwise the empty list below would not show that a failed
    // search clears the old rows.
    ASSERT_EQ(RowIds(page).size(), 3);
    Sql(QStringLiteral("UPDATE operators SET right_rider_admin = false WHERE user_id = %1").arg(s_operator));
    RecordingMessageSink sink;
    page->LoadRiders();
    EXPECT_TRUE(RowIds(page).isEmpty()); // no totals row either
    EXPECT_EQ(SearchCountPane(), QStringLiteral("검색건수:0"));
    EXPECT_FALSE(sink.boxes.isEmpty());
}

TEST_F(RiderListDb, TabChangeAndCompanyComboRerunOnlyTheRiderSearch)
{
    // Must be set before the frame is made, since the view decides by this right whether the count
    // page exists.
    App().m_bRightRiderCount = true;
    QWidget* counts = nullptr;
    // A plain widget takes the place of the count page. The inner function runs when the view
    // creates its pages and stores the widget, so that it can be compared with the active page
    // later.
    MakeFrame([&counts](CSectionView::PageClasses& classes) {
        classes.insert(QStringLiteral("CTabRiderReport"), [&counts](int, QWidget* parent) -> QWidget* {
            counts = new QWidget(parent);
            return counts;
        });
    });
    CViewRider* view = Show();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->PageIds(), (QList<int>{CViewRider::PageSearch, CViewRider::PageCounts, CViewRider::PageSettlement,
                                           CViewRider::PageInsured}));
    EXPECT_EQ(view->TabIconNumber(1), 2);
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch));
    ASSERT_TRUE(page);
    ASSERT_EQ(RowIds(page), (QList<int>{71, 72, 0}));

    // The new rider is unknown to the loaded list, so his row tells whether a reload has happened.
    Sql(QString::fromUtf8("INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (75, 700, 16, '새기사')"));
    auto* company = Ribbon<QComboBox>(CTabRider::ID_COMPANY);
    ASSERT_TRUE(company);

    // On the count page neither the tab change nor the combo reloads the list.
    view->SelectPage(CViewRider::PageCounts);
    EXPECT_EQ(frame->ActivePage(), counts);
    EXPECT_TRUE(view->RibbonGroup(CViewRider::GroupSearch)->isHidden());
    EXPECT_FALSE(view->RibbonGroup(CViewRider::GroupPeriod)->isHidden());
    EXPECT_TRUE(CMainFrame::IsRibbonInputShown(Ribbon<QWidget>(CViewRider::EditFilter)));
    EXPECT_TRUE(CMainFrame::IsRibbonInputShown(Ribbon<QWidget>(CViewRider::ComboPeriodCompany)));
    company->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it by hand.
    emit company->activated(1);
    EXPECT_EQ(RowIds(page), (QList<int>{71, 72, 0}));

    // Back on the rider search: the list reloads with the chosen company.
    view->SelectPage(CViewRider::PageSearch);
    // The combo still stands on company 700, so rider 75 appears and rider 72 of branch 701 drops
    // out.
    EXPECT_EQ(RowIds(page), (QList<int>{71, 75, 0}));
    company->setCurrentIndex(0);
    emit company->activated(0);
    // Rider 75 has number 16 and comes before rider 72 with number 13, so the company counts
    // before the rider number in the order of the rows.
    EXPECT_EQ(RowIds(page), (QList<int>{71, 75, 72, 0}));
}

TEST_F(RiderListDb, SearchEditFiltersOnEnterAndFilterEditOnEachKey)
{
    MakeFrame();
    CViewRider* view = Show();
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch));
    ASSERT_TRUE(page);
    auto* search = Ribbon<QLineEdit>(CViewRider::EditSearch);
    auto* filter = Ribbon<QLineEdit>(CViewRider::EditFilter);
    ASSERT_TRUE(search && filter);
    ASSERT_EQ(ShownRows(page), 3);

    search->setText(QStringLiteral("이두"));
    EXPECT_EQ(ShownRows(page), 3); // typing alone does not filter
    EXPECT_EQ(page->m_pSearchEdit, search);
    emit search->returnPressed();
    EXPECT_EQ(page->m_strFilter, QStringLiteral("이두"));
    // Only rider 72 matches; the totals row is hidden by the filter as well.
    EXPECT_EQ(ShownRows(page), 1);
    search->clear(); // emptied: the filter goes at once
    EXPECT_TRUE(page->m_strFilter.isEmpty());
    EXPECT_EQ(ShownRows(page), 3);

    // A change of the text is enough here, with no Enter: one row for the first letter, then none
    // for a longer name that nobody has.
    filter->setText(QStringLiteral("김"));
    EXPECT_EQ(ShownRows(page), 1);
    filter->setText(QStringLiteral("김하나둘"));
    EXPECT_EQ(ShownRows(page), 0);
    filter->clear();
    EXPECT_EQ(ShownRows(page), 3);
}

TEST_F(RiderListDb, SavedRiderRefreshesItsRowOrAddsOne)
{
    MakeFrame();
    CViewRider* view = Show();
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch));
    ASSERT_TRUE(page);
    CReportModel* model = page->GetReportCtrl()->GetModel();
    // The address is kept to show later that the update changes this record instead of replacing
    // it.
    CReportRecord* first = model->GetRecord(0);

    Sql(QString::fromUtf8("UPDATE riders SET name = '김하나둘', balance = 4500 WHERE rider_id = 71"));
    CObjRiderDetail saved = Read(71);
    // The static function finds the page through the frame's active page, while the call for rider
    // 76 below goes to the page directly.
    EXPECT_TRUE(CTabRider::UpdateActiveRiderList(frame.get(), saved));
    EXPECT_EQ(RowIds(page), (QList<int>{71, 72, 0}));
    EXPECT_EQ(model->GetRecord(0), first); // refreshed where it stands
    EXPECT_EQ(Caption(*first, 3), QStringLiteral("김하나둘"));
    EXPECT_EQ(Caption(*first, 8), QStringLiteral("4,500"));

    Sql(QString::fromUtf8("INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (76, 701, 17, '다른기사')"));
    EXPECT_TRUE(page->UpdateRiderRecord(Read(76)));
    // A rider not yet in the list is appended after the totals row; the list is neither sorted nor
    // searched again.
    EXPECT_EQ(RowIds(page), (QList<int>{71, 72, 0, 76}));
    EXPECT_EQ(ShownRows(page), 4);

    // A record without a rider key never makes a row.
    CObjRiderDetail none;
    none.m_nRiderID = 0;
    EXPECT_FALSE(page->UpdateRiderRecord(none));
    none.m_nRiderID = -3;
    EXPECT_FALSE(page->UpdateRiderRecord(none));
    EXPECT_EQ(RowIds(page).size(), 4);

    // Another active page takes no update.
    frame->SetActivePage(nullptr);
    EXPECT_FALSE(CTabRider::UpdateActiveRiderList(frame.get(), saved));
}

TEST_F(RiderListDb, LayoutIsKeptInTheProfile)
{
    MakeFrame();
    CViewRider* view = Show();
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch));
    ASSERT_TRUE(page);
    CReportModel* model = page->GetReportCtrl()->GetModel();
    ASSERT_EQ(model->GetColumnCount(), 55);
    EXPECT_TRUE(model->GetColumn(23)->IsVisible()); // 주민번호
    EXPECT_FALSE(model->GetColumn(22)->IsVisible());
    // Column 7 is hidden by default, so finding it visible in the second frame proves that the
    // layout came from the profile.
    model->GetColumn(7)->SetVisible(true);
    // The view, page and model pointers are dangling from here on, which is why page is looked up
    // again in the new frame.
    frame.reset(); // closes the page, which keeps its layout
    EXPECT_FALSE(CProfile::GetProfileBinary(CTabRider::LayoutSection(), CTabRider::LayoutEntry()).isEmpty());
    MakeFrame();
    page = qobject_cast<CTabRider*>(Show()->FindPage(CViewRider::PageSearch));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetReportCtrl()->GetModel()->GetColumn(7)->IsVisible());
}

TEST_F(RiderListDb, MessageBarAndRiderRecordOpener)
{
    MakeFrame();
    CViewRider* view = Show();
    auto* page = qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch));
    ASSERT_TRUE(page);
    // Region 9 hides the message bar for the own call centre only.
    for (int centre : {700, 70}) {
        SCOPED_TRACE(centre);
        App().m_nServer = 9;
        App().m_company.m_nCenterCode = centre;
        // Shown before each pass, because the first pass hides it and the second would otherwise
        // find it still hidden.
        frame->MessageBar()->show();
        view->ActivateSection();
        EXPECT_EQ(frame->MessageBar()->isHidden(), centre == 700);
        EXPECT_EQ(frame->ActivePage(), page);
    }

    // A double-click opens a rider's record once its opener is set; the
    // totals row opens nothing.
    CReportModel* model = page->GetReportCtrl()->GetModel();
    ASSERT_EQ(RowIds(page), (QList<int>{71, 72, 0}));
    QList<int> opened, trucks;
    CRiderOpeners::riderRecord = [&opened](QWidget*, int rider, int) { opened << rider; };
    CRiderOpeners::riderTruck = [&trucks](QWidget*, int rider) { trucks << rider; };
    // The openers are global and their lambdas refer to locals of this test. The guard clears them
    // even when an assertion leaves the test early, and being declared last it is destroyed before
    // the lists they write to.
    struct Reset {
        ~Reset()
        {
            CRiderOpeners::riderRecord = nullptr;
            CRiderOpeners::riderTruck = nullptr;
            App().m_nQuickRiderInfoMode = 0;
        }
    } reset;
    // Truck mode: the truck-driver record opens instead, for a row and for 245.
    App().m_nQuickRiderInfoMode = 1;
    emit page->GetReportCtrl()->rowDblClicked(model->GetRecord(1), nullptr);
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_RIDER_ADD));
    // Double-clicking rider 72 passes his key, and the add command passes 0 for a new rider.
    EXPECT_EQ(trucks, (QList<int>{72, 0}));
    EXPECT_TRUE(opened.isEmpty());
    App().m_nQuickRiderInfoMode = 0;
    emit page->GetReportCtrl()->rowDblClicked(model->GetRecord(1), nullptr);
    // Record 2 is the totals row with key 0; without this check it would look like a request for a
    // new rider.
    emit page->GetReportCtrl()->rowDblClicked(model->GetRecord(2), nullptr);
    EXPECT_EQ(opened, QList<int>{72});
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_RIDER_ADD));
    EXPECT_EQ(opened, (QList<int>{72, 0}));
    EXPECT_EQ(trucks.size(), 2);
}

} // namespace
