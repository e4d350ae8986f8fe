/*
 * Runs the past order search against a test database and compares what comes back with the grid's
 * rows, the totals line, the Excel export and the order windows opened from a row. PastSearch
 * seeds its own five orders and logs in to company 10, while PastDemo goes through the frame's
 * command on a seeded demo office. OnSearch reads the controls, so a test that sets fields of the
 * dialog calls DoDataExchange(false) before it searches. Message boxes land in a sink, where the
 * tests read their texts.
 */
#include "controls/CRecordReportOldOlderList.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "controls/ExportReportToExcel.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/past/CDlgOldOrderList.h"
#include "core/TextHelpers.h"
#include "platform/CReportColumn.h"
#include "platform/CCommandTable.h"
#include "orders/past/PastOrderCommands.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "platform/CProfile.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QPushButton>
#include <QHash>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <set>

namespace {

constexpr int kCompany = 10; // head office, call centre 3
constexpr int kBranch = 11;  // of the same head office
constexpr int kOther = 20;   // another head office

// Orders of March 2024 in the archive, one of January, and one still in the
// day's table: phones, riders, areas, kinds, states and sharing differ so
// that each filter picks its own set.
const char kSeed[] = R"SQL(
DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrder; DELETE FROM tbOrderOld;
DELETE FROM riders;
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (10, 10, 3, 7, '본사'), (11, 10, 4, 7, '지사'), (20, 20, 5, 7, '타사')
  ON CONFLICT (company_id) DO UPDATE SET parent_code = EXCLUDED.parent_code, center_code = EXCLUDED.center_code,
    group_code = EXCLUDED.group_code, name = EXCLUDED.name;
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (501, 10, 77, '김기사'), (502, 11, 88, '홍길동');
INSERT INTO tbOrderOld (order_id, company_id, customer_phone, customer_name, customer_person, rider_no, rider_id,
    rider_company_id, remark, receiver, start_place, dest_place, start_name, car_kind, pay_kind, state, share_kind,
    pass_company_id, cutoff_company_id, dt_register, dt_receive, customer_charge, total_fare, consign_fare, add_fare, discount)
VALUES
  (1, 10, '010-1111-2222', '김고객', '박담당', 77, 501, 10, '파손주의', '상담A', '역삼동', '서초동', '가게', 0, 0, 6, 0,
   0, 3, '2024-03-02 10:00', '2024-03-02 10:00', 10000, 12000, 1000, 500, 200),
  (2, 11, '02-333-4444', '이손님', '최담당', 88, 502, 11, '', '상담B', '논현동', '역삼동', '', 5, 2, 7, 1,
   0, 11, '2024-03-05 11:00', '2024-03-05 11:00', 20000, 25000, 0, 0, 0),
  (3, 20, '010-5555-6666', '타사고객', '타담당', 77, 501, 10, '비밀', '상담C', '합정동', '망원동', '타가게', 1, 1, 6, 1,
   0, 20, '2024-03-06 12:00', '2024-03-06 12:00', 30000, 35000, 0, 0, 0),
  (4, 10, '010-1111-2222', '김고객', '박담당', 77, 501, 10, '', '상담A', '역삼동', '서초동', '', 0, 0, 6, 0,
   0, 3, '2024-01-15 09:00', '2024-01-15 09:00', 5000, 6000, 0, 0, 0);
INSERT INTO tbOrder (order_id, company_id, customer_phone, customer_name, rider_no, remark, receiver, start_place,
    dest_place, car_kind, pay_kind, state, share_kind, pass_company_id, cutoff_company_id, dt_register, dt_receive,
    customer_charge, total_fare)
VALUES (5, 10, '010-7777-8888', '정고객', 0, '', '상담A', '신사동', '청담동', 4, 5, 8, 3, 20, 99,
        '2024-03-07 13:00', '2024-03-07 13:00', 40000, 45000);
INSERT INTO tbOrderLog (order_id, created, state, rider_id, operator_name, description) VALUES
  (1, '2024-03-02 10:00', 2, 0, '상담A', '접수'), (1, '2024-03-02 10:05', 3, 501, '상담A', '배차');
)SQL";

// Gives each test a dialog that is already initialised on March 2024, for company 10 with call
// centre 3, so that a test changes only what it is about. The application object belongs to DbTest
// and outlives the fixture's document, which is why its m_pDoc is set and cleared here.
class PastSearch : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp ends only that function; without this check the
        // seeding would go on without a usable database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(profileDir.isValid());
        CProfile::SetFileOverride(profileDir.filePath(QStringLiteral("profile.ini")));
        // The script empties the order, log and rider tables first, so the same ids can be
        // inserted for every test. Companies that already exist are updated in place instead.
        Sql(QString::fromUtf8(kSeed));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_company.m_nCenterCode = 3;
        app.m_company.m_nGroupCode = 7;
        // Off for all tests; the Excel test grants the right half way through.
        app.m_bRightExcel = false;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        AddCompany(kCompany, 10, 3, QStringLiteral("본사"), true);
        // The branch goes into m_mapOurCompany2 but not into m_mapOurCompany, and company 20 gets
        // no entry at all. The double click test counts on this when order 2, owned by the branch,
        // is refused.
        AddCompany(kBranch, 10, 4, QStringLiteral("지사"), false);
        auto rider = std::make_unique<CObjRider>();
        // Rider 502 is the only one cached. Order 1 is driven by 501, which brings up the message
        // about missing rider data in the double click test.
        rider->m_nRiderID = 502;
        rider->m_nCompanyID = kBranch;
        doc->m_mapRider[502] = std::move(rider);
        dlg = std::make_unique<CDlgOldOrderList>(app);
        dlg->OnInitDialog();
        // The dates are set after OnInitDialog and then written into the date boxes, from where
        // OnSearch takes them.
        dlg->m_dtStart = QDate(2024, 3, 1);
        dlg->m_dtEnd = QDate(2024, 3, 31);
        dlg->DoDataExchange(false);
    }
    void TearDown() override
    {
        // Set by the backup test and removed here, so that it is gone even when an assertion ends
        // that test early.
        qunsetenv("CORVANTIS_BACKUP_DB_PORT");
        // The dialog goes before the document, whose pointer its rows are built with. The
        // application's pointer is cleared in between, so it does not point to a deleted document.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    // Each map owns a copy of the company, while m_arrOurCompany2 holds a bare pointer to the copy
    // in m_mapOurCompany2. That entry must not be replaced or erased as long as the list is used.
    void AddCompany(int id, int parent, int center, const QString& name, bool own)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nParentCode = parent;
        c->m_nCenterCode = center;
        c->m_strName = name;
        if (own) {
            doc->m_mapOurCompany[id] = std::make_unique<CObjCompany>(*c);
            doc->m_mapOurCompany2[id] = std::make_unique<CObjCompany>(*c);
        } else {
            doc->m_mapOurCompany2[id] = std::make_unique<CObjCompany>(*c);
        }
        doc->m_arrOurCompany2.push_back(doc->m_mapOurCompany2[id].get());
        // Moved last, because the copies above are made from *c, which is null after the move.
        doc->m_mapAllCompany[id] = std::move(c);
    }
    // Takes the ids from the grid's records and not from m_mapOrder, so it tells what the user
    // sees. A set hides duplicates; where these matter, the tests compare the record count as
    // well.
    std::set<int> Shown() const
    {
        std::set<int> ids;
        CReportModel* model = dlg->Grid()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            ids.insert(static_cast<CRecordReportOldOlderList*>(model->GetRecord(i))->m_pOrder->m_nOrderID);
        return ids;
    }
    CRecordReportOldOlderList* Row(int orderID) const
    {
        CReportModel* model = dlg->Grid()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i) {
            // The cast is unchecked and relies on the model holding rows of this type only.
            auto* r = static_cast<CRecordReportOldOlderList*>(model->GetRecord(i));
            if (r->m_pOrder->m_nOrderID == orderID)
                return r;
        }
        // Null when the order is not listed, so ask only for ids that the last search has found.
        return nullptr;
    }
    // The number has to belong to a check box; for another kind of widget qobject_cast returns
    // null.
    QCheckBox* Check(int id) const { return qobject_cast<QCheckBox*>(dlg->Control(id)); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(dlg->Control(id)); }

    QTemporaryDir profileDir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOldOrderList> dlg;
};

// Each filter finds exactly its orders (March 2024; by default own orders).
TEST_F(PastSearch, EachConditionFindsItsOrders)
{
    struct Case {
        const char* what;
        // Left empty, it means that the search runs with the dialog's defaults.
        std::function<void(CDlgOldOrderList&)> set;
        // Follows from the seed: orders 1, 2 and 5 belong to companies 10 and 11, order 3 to
        // company 20, and order 4 lies in January. Order 5 is the one in tbOrder. Order 2 has car
        // kind 5 and pay kind 2, order 5 has 4 and 5, so clearing m_nPay[5] leaves 1 and 2.
        std::set<int> expected;
    };
    auto share = [](int s) { return [s](CDlgOldOrderList& d) { d.m_nShare = s; }; };
    // The keyword cases set the share choice too. 3 keeps to own orders, while the rider number
    // passes 0, so that order 3 of company 20, also driven by number 77, is found next to order 1.
    auto keyword = [](int kind, const char* text, int shareChoice = 3) {
        // Captures by value, since the returned function runs after the parameters of keyword are
        // gone.
        return [=](CDlgOldOrderList& d) {
            d.m_nKeywordKind = kind;
            d.m_strKeyword = QString::fromUtf8(text);
            d.m_nShare = shareChoice;
        };
    };
    // The index into m_nState is a place in the window and not the order's state: clearing index 1
    // removes order 1 in state 6, index 3 removes order 2 in state 7, and index 8 removes order 5
    // in state 8.
    const Case cases[] = {
        {"own orders (default), the day's table included", {}, {1, 2, 5}},
        {"every order involving the own companies", share(0), {1, 2, 3, 5}},
        {"own orders shared", share(1), {2, 5}},
        {"other companies' orders our riders took", share(2), {3}},
        {"handed over", share(4), {5}},
        {"one company", [](CDlgOldOrderList& d) { d.m_nCompanyFilter = kBranch; }, {2}},
        {"phone as digits", keyword(3, "01011112222"), {1}},
        {"phone as typed", keyword(3, "010-1111-2222"), {1}},
        {"rider number", keyword(4, "77", 0), {1, 3}},
        {"rider number not a number", keyword(4, "abc", 0), {}},
        {"rider name", keyword(5, "길동"), {2}},
        {"customer name", keyword(1, "손님"), {2}},
        {"contact", keyword(2, "박담"), {1}},
        {"remark", keyword(6, "파손"), {1}},
        {"operator", keyword(7, "상담B"), {2}},
        {"order number", keyword(8, "2"), {2}},
        {"any field", keyword(0, "김고객"), {1}},
        {"start area", [](CDlgOldOrderList& d) { d.m_strStartArea = QStringLiteral("논현"); }, {2}},
        {"destination area", [](CDlgOldOrderList& d) { d.m_strDestArea = QStringLiteral("역삼"); }, {2}},
        {"a wildcard is taken literally", [](CDlgOldOrderList& d) { d.m_strStartArea = QStringLiteral("%"); }, {}},
        {"no trucks", [](CDlgOldOrderList& d) { d.m_nCar[5] = 0; }, {1, 5}},
        {"no subway", [](CDlgOldOrderList& d) { d.m_nCar[4] = 0; }, {1, 2}},
        {"no card", [](CDlgOldOrderList& d) { d.m_nPay[5] = 0; }, {1, 2}},
        {"no credit", [](CDlgOldOrderList& d) { d.m_nPay[2] = 0; }, {1, 5}},
        {"no completed", [](CDlgOldOrderList& d) { d.m_nState[1] = 0; }, {2, 5}},
        {"no cancelled", [](CDlgOldOrderList& d) { d.m_nState[3] = 0; }, {1, 5}},
        {"no inquiry", [](CDlgOldOrderList& d) { d.m_nState[8] = 0; }, {1, 2}},
        {"January", [](CDlgOldOrderList& d) { d.m_dtStart = d.m_dtEnd = QDate(2024, 1, 15); }, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so that the filter of one case cannot narrow the search of
        // the next.
        CDlgOldOrderList fresh(App());
        fresh.OnInitDialog();
        fresh.m_dtStart = QDate(2024, 3, 1);
        fresh.m_dtEnd = QDate(2024, 3, 31);
        if (c.set)
            c.set(fresh);
        fresh.DoDataExchange(false);
        fresh.OnSearch();
        std::set<int> ids;
        for (const auto& [id, order] : fresh.m_mapOrder)
            ids.insert(id);
        EXPECT_EQ(ids, c.expected);
        // The ids come from the map, so the count is compared separately to show that the grid has
        // one row for each order.
        EXPECT_EQ(fresh.Grid()->GetModel()->GetRecordCount(), int(c.expected.size()));
    }
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
}

TEST_F(PastSearch, RangeOfMoreThan91DaysIsRefusedWithoutQuery)
{
    dlg->OnSearch();
    ASSERT_EQ(Shown(), (std::set<int>{1, 2, 5}));
    // From 1 January to 1 April 2024 there are 31 + 29 + 31 = 91 days, the longest range let
    // through. Moving the end to 2 April makes it 92, and the search is refused.
    qobject_cast<QDateEdit*>(dlg->Control(713))->setDate(QDate(2024, 1, 1));
    qobject_cast<QDateEdit*>(dlg->Control(705))->setDate(QDate(2024, 4, 1));
    dlg->OnSearch();
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Shown(), (std::set<int>{1, 2, 4, 5}));
    qobject_cast<QDateEdit*>(dlg->Control(705))->setDate(QDate(2024, 4, 2));
    dlg->OnSearch();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text,
              QStringLiteral("지난오더 검색의 최대 범위는 3개월 입니다.\n\n검색 날짜를 재 설정하여 주십시오."));
    // the rows of the last search stay with their orders
    EXPECT_EQ(Shown(), (std::set<int>{1, 2, 4, 5}));
    EXPECT_EQ(dlg->m_mapOrder.size(), 4u);
    EXPECT_TRUE(CDlgOldOrderList::RangeTooLong(QDate(2024, 1, 1), QDate(2024, 4, 2)));
    // The days are counted from start to end, so a reversed range is not too long.
    EXPECT_FALSE(CDlgOldOrderList::RangeTooLong(QDate(2024, 4, 2), QDate(2024, 1, 1)));
}

TEST_F(PastSearch, OtherCompaniesOrdersAreMaskedButCounted)
{
    // Share choice 0 brings in order 3, the one row here that belongs to another head office.
    dlg->m_nShare = 0;
    dlg->DoDataExchange(false);
    dlg->OnSearch();
    ASSERT_EQ(Shown(), (std::set<int>{1, 2, 3, 5}));
    // Another head office's order: its customer data never leaves the server.
    const CObjOrder& other = *dlg->m_mapOrder.at(3);
    EXPECT_TRUE(other.m_bOtherCompany);
    EXPECT_TRUE(other.m_strCustomerName.isEmpty());
    EXPECT_TRUE(other.m_strRemark.isEmpty());
    EXPECT_EQ(other.m_nCustomerCharge, 0);
    EXPECT_EQ(other.m_strStartPlace, QStringLiteral("합정동"));
    // Asks the database function directly, past the client. The seed has a customer name and a
    // charge of 30000 for order 3, so the empty name and the 0 show that the server does the
    // masking.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT customer_name || '|' || customer_charge FROM ca_GetOldOrder6("
                                       "'2024-03-01 00:00','2024-03-31 23:59',10,0,'',-1,'','',1,1,1,1,1,1,1,1,1,1,"
                                       "1,1,1,1,1,1,1,1,1,1,0,0,1) WHERE order_id = 3")),
              QStringLiteral("|0"));
    // An own order of an unknown call centre is masked by the client; its
    // customer fare still counts in the totals.
    const CObjOrder& foreign = *dlg->m_mapOrder.at(5);
    // Company 10 owns order 5, but its cutoff_company_id is 99, which is neither the login's
    // centre 3 nor a seeded company.
    EXPECT_TRUE(foreign.m_bOtherCompany);
    EXPECT_TRUE(foreign.m_strCustomerName.isEmpty());
    EXPECT_TRUE(foreign.m_strCustomerPhone.isEmpty());
    EXPECT_EQ(foreign.m_nCustomerCharge, 0);
    // Whole: the centre's own (1) and one headed by the logged-in company (2).
    EXPECT_EQ(dlg->m_mapOrder.at(1)->m_strCustomerName, QStringLiteral("김고객"));
    EXPECT_EQ(dlg->m_mapOrder.at(2)->m_strCustomerName, QStringLiteral("이손님"));
    EXPECT_FALSE(dlg->m_mapOrder.at(2)->m_bOtherCompany);

    const auto& t = dlg->m_totals;
    EXPECT_EQ(t.count, 4);
    // Order 5 counts with 40000 although the masked object holds 0, so these sums cannot be worked
    // out again from m_mapOrder. Order 3 counts with 0 here, but with its full 35000 in the total
    // fares.
    EXPECT_EQ(t.customerFares, 10000 + 20000 + 0 + 40000);
    EXPECT_EQ(t.totalFares, 12000 + 25000 + 35000 + 45000);
    // 20000 comes from order 2 with pay kind 2 and 40000 from order 5 with pay kind 5; the cash is
    // the 10000 of order 1.
    EXPECT_EQ(t.creditFares, 20000 + 40000);
    EXPECT_EQ(t.cashFares, 10000);
    // 합계금액 and 고객요금 both show the customer fares of 70,000, while 요금합계 is the sum of the total
    // fares. The last three amounts come from order 1 alone.
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->Control(2246))->text(),
              QStringLiteral("건수: 4건,   합계금액: 70,000원,   요금합계: 117,000원,   고객요금: 70,000원,   "
                             "신용요금: 60,000원,   현금요금: 10,000원,   탁송요금: 1,000원,   추가요금: 500원,   "
                             "할인요금: 200원"));

    // A masked order cannot be opened and its menu has no change log.
    dlg->m_fnTakeOrderWindow = [] {
        // Being called at all is the failure. The cast on the return gives the lambda the pointer
        // type that the hook expects.
        ADD_FAILURE() << "no window for a masked order";
        return static_cast<CDlgOrderNew*>(nullptr);
    };
    dlg->OnRowDoubleClick(Row(5), 3);
    QStringList items;
    // Takes the place of showing the menu, which would wait for a click, and notes each entry with
    // "(off)" behind a disabled one.
    dlg->m_fnRunMenu = [&items](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            items << a->text() + (a->isEnabled() ? QString() : QStringLiteral("(off)"));
        return 0;
    };
    dlg->OnRowRightClick(Row(5), QPoint());
    EXPECT_EQ(items, QStringList{QStringLiteral("기사사용제한(off)")});
    // The hook appends, so the entries of the first menu have to go before the second one is
    // noted.
    items.clear();
    dlg->OnRowRightClick(Row(1), QPoint());
    EXPECT_EQ(items, (QStringList{QStringLiteral("기사사용제한(off)"), QStringLiteral("오더 변경이력")}));
}

TEST_F(PastSearch, BackupDatabaseUnreachableKeepsTheRows)
{
    // Without settings of its own the backup connection goes where the main one does.
    Check(2226)->setChecked(true);
    // The box is ticked on the control directly and no exchange follows, because the search reads
    // it from there.
    dlg->OnSearch();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(Shown(), (std::set<int>{1, 2, 5}));

    // Changes the port alone; the database name still comes from the main settings, as the two
    // checks below show. Port 1 normally has no server, so the connection fails.
    qputenv("CORVANTIS_BACKUP_DB_PORT", "1");
    EXPECT_EQ(CDlgOldOrderList::BackupConfig(App().m_dbConfig).port, 1);
    EXPECT_EQ(CDlgOldOrderList::BackupConfig(App().m_dbConfig).database, App().m_dbConfig.database);
    // A search that worked would now list order 3 as well. Finding 1, 2 and 5 with three orders in
    // the map proves that the failed one left grid and orders alone.
    dlg->m_nShare = 0;
    dlg->DoDataExchange(false);
    // Ticked after the exchange, which writes the fields into the controls and could undo a tick
    // made earlier.
    Check(2226)->setChecked(true);
    dlg->OnSearch();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("DB접속 실패"));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("오류"));
    // The mask takes out the icon bits, so the buttons of the box do not matter to the comparison.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONERROR));
    EXPECT_EQ(Shown(), (std::set<int>{1, 2, 5}));
    EXPECT_EQ(dlg->m_mapOrder.size(), 3u);
}

TEST_F(PastSearch, SearchArguments)
{
    struct Number {
        const char* text;
        int expected;
    };
    // Thousands separators are accepted, so "1,234" gives 1234. Empty or other text gives -1 and
    // not 0, because "0" is itself a number that can be typed.
    for (const Number& n : {Number{"0", 0}, Number{"", -1}, Number{"abc", -1}, Number{"1,234", 1234},
                            Number{"-5", -5}})
        EXPECT_EQ(CDlgOldOrderList::KeywordNumber(QString::fromUtf8(n.text)), n.expected) << n.text;

    // SearchFilter works from the fields, so this test needs neither the controls nor a search.
    dlg->m_nState.fill(0);
    dlg->m_strKeyword = QStringLiteral("1,234");
    const CDbCall call = CPastOrderService::SearchCall(dlg->SearchFilter());
    ASSERT_TRUE(call.IsValid()) << qPrintable(call.Error());
    const auto& args = call.Args();
    // Asserted first because indexes up to 30 are read below. std::get throws when an argument
    // holds another type, so the types of the arguments are checked along with the values.
    ASSERT_EQ(args.size(), 31u);
    // The days are widened to whole days, from 00:00 of the first to 23:59 of the last.
    EXPECT_EQ(std::get<QString>(args[0]), QStringLiteral("2024-03-01 00:00"));
    EXPECT_EQ(std::get<QString>(args[1]), QStringLiteral("2024-03-31 23:59"));
    EXPECT_EQ(std::get<int>(args[2]), kCompany);
    EXPECT_EQ(std::get<int>(args[5]), 1234);
    // Arguments 20 to 27 carry eight of the nine state flags. The ninth goes to 30, behind the
    // share choice at 28.
    for (int i = 20; i < 28; ++i)
        EXPECT_EQ(std::get<int>(args[size_t(i)]), 0) << i;
    EXPECT_EQ(std::get<int>(args[30]), 0);
    EXPECT_EQ(std::get<int>(args[28]), 3);

    // The state flags go in the call's order, not the window's.
    dlg->m_nState = {1, 2, 3, 4, 5, 6, 7, 8, 9}; // 접수 종료 예약 취소 진행 배차 대기 픽업 문의
    // Nine different values in place of on and off make a mix-up visible. The window's index 5,
    // value 6, comes fourth in the call, which moves the values 4 and 5 to the fifth and sixth
    // place.
    const auto states = CPastOrderService::SearchCall(dlg->SearchFilter()).Args();
    std::vector<int> sent;
    for (int i = 20; i < 28; ++i)
        sent.push_back(std::get<int>(states[size_t(i)]));
    EXPECT_EQ(sent, (std::vector<int>{1, 2, 3, 6, 4, 5, 7, 8})); // 접수 종료 예약 배차 취소 진행 대기 픽업
    EXPECT_EQ(std::get<int>(states[30]), 9);
}

TEST_F(PastSearch, BusinessDay)
{
    // The day changes a few seconds after four in the morning: 04:00:05 still counts for 6 March,
    // 04:00:10 for the 7th. The result is the date written as one number, 20240307. The archive
    // test expects the same limit from the database.
    const QDate today(2024, 3, 7);
    struct Case {
        QTime time;
        int day;
    };
    for (const Case& c : {Case{QTime(3, 59), 20240306}, Case{QTime(4, 0, 5), 20240306},
                          Case{QTime(4, 0, 10), 20240307}, Case{QTime(23, 59), 20240307}})
        EXPECT_EQ(CDlgOldOrderList::BusinessDay(QDateTime(today, c.time)), c.day) << qPrintable(c.time.toString());
}

TEST_F(PastSearch, KeywordKindChangeClearsTextsOnly)
{
    Edit(927)->setText(QStringLiteral("역삼"));
    Edit(826)->setText(QStringLiteral("서초"));
    Edit(853)->setText(QStringLiteral("김"));
    // Unticked beforehand to show that the handler clears the three texts but leaves the check
    // boxes as they are.
    Check(546)->setChecked(false);
    // Changed through the combo box, so that its signal runs the handler; m_nKeywordKind follows
    // without an exchange.
    qobject_cast<QComboBox*>(dlg->Control(649))->setCurrentIndex(3);
    EXPECT_TRUE(Edit(927)->text().isEmpty());
    EXPECT_TRUE(Edit(826)->text().isEmpty());
    EXPECT_TRUE(Edit(853)->text().isEmpty());
    EXPECT_FALSE(Check(546)->isChecked());
    EXPECT_EQ(dlg->m_nKeywordKind, 3);
}

TEST_F(PastSearch, ExcelNeedsTheRightThenSearchesAgainAsLastRead)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QStringList opened;
    // These hooks replace the save dialog, the opening of the workbook and the progress display,
    // so the export runs unattended in a temporary folder. An entry in opened is the sign that an
    // export took place.
    ExcelExportHooks hooks;
    hooks.workFolder = work.path();
    hooks.openWorkbook = [&opened](const QString& path) {
        opened << path;
        return true;
    };
    hooks.askSavePath = [&work](const QString&) { return work.filePath(QStringLiteral("past.xlsx")); };
    hooks.progress = [](qint64, qint64) {};
    // The hooks are global. The earlier ones are put back right after the export, because the new
    // ones refer to the locals opened and work.
    const ExcelExportHooks previous = SetExcelExportHooks(hooks);

    dlg->OnSearch();
    ASSERT_EQ(Shown(), (std::set<int>{1, 2, 5}));
    // a check box changed after the search
    Check(583)->setChecked(false);
    dlg->OnExcel(); // without the right nothing happens
    EXPECT_TRUE(opened.isEmpty());
    // A refused export leaves the controls alone too, so the change made after the search is still
    // there.
    EXPECT_FALSE(Check(583)->isChecked());

    App().m_bRightExcel = true;
    dlg->OnExcel();
    SetExcelExportHooks(previous);
    EXPECT_EQ(opened.size(), 1);
    // the filters as last read come back and the search runs again
    EXPECT_TRUE(Check(583)->isChecked());
    EXPECT_EQ(Shown(), (std::set<int>{1, 2, 5}));
}

TEST_F(PastSearch, CompanyListPutsTheOwnCompanyFirst)
{
    auto* combo = qobject_cast<QComboBox*>(dlg->Control(687));
    // Three entries are expected: 전체회사 with the data 0, the login's company 10 in front, and then
    // the branch. After filling, the first entry is the selected one.
    dlg->FillCompanyCombo();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("전체회사"));
    EXPECT_EQ(combo->itemData(0).toInt(), 0);
    EXPECT_EQ(combo->itemData(1).toInt(), kCompany);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(PastSearch, DoubleClickOpensByTheBusinessDay)
{
    dlg->OnSearch();
    // A local window that the hook hands out in place of a pooled one. It is marked as in use
    // there, and taken counts how often a window was asked for.
    CDlgOrderNew window(App());
    int taken = 0;
    dlg->m_fnTakeOrderWindow = [&] {
        ++taken;
        window.m_bInUse = true;
        return &window;
    };
    dlg->OnRowDoubleClick(Row(1), 0); // the check column opens nothing
    EXPECT_EQ(taken, 0);
    // The rider of order 1 is not cached: said, and the order opens all the same.
    dlg->OnRowDoubleClick(Row(1), 3);
    ASSERT_EQ(taken, 1);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사정보를 가져올 수 없습니다..")});
    EXPECT_EQ(window.m_nOrderId, 1);
    // 6 is the state of order 1 in the seed.
    EXPECT_EQ(window.m_nStateSeen, 6);
    // Order 1 was received in March 2024, so its business day has passed and it opens as a past
    // order, with the three controls below disabled.
    EXPECT_TRUE(window.m_bPastOrder);
    ASSERT_NE(window.m_pOrder, nullptr);
    EXPECT_EQ(window.m_pOrder->m_strCustomerName, QStringLiteral("김고객"));
    for (int id : {462, 2079, 429})
        EXPECT_FALSE(window.Control(id)->isEnabled()) << id;
    EXPECT_TRUE(window.isVisible());
    window.hide();
    // A cached rider and an owner that is not one of the own companies: refused.
    sink.clear();
    dlg->OnRowDoubleClick(Row(2), 3);
    // Still 1, so the refusal comes before a window is asked for.
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("타회사의 오더는 열수 없습니다.")});
}

TEST_F(PastSearch, TodaysOrderOpensFromTheDocument)
{
    CDlgOrderNew window(App());
    dlg->m_fnTakeOrderWindow = [&window] {
        window.m_bInUse = true;
        return &window;
    };
    // Built by hand, because the seeded orders are dated 2024 and this path depends on the current
    // date.
    CObjOrder today;
    today.m_nOrderID = 5;
    today.m_nCompanyID = kCompany;
    today.m_nState = 8;
    today.m_dtRegister = today.m_dtReceive = QDateTime::currentDateTime().addSecs(-60);
    // A time up to 04:00:10 is moved to noon, whose business day is the date itself; 03:59 would
    // count for the day before.
    if (today.m_dtReceive.time() < QTime(4, 0, 11))
        today.m_dtReceive = QDateTime(QDate::currentDate(), QTime(12, 0)); // today's business day
    // The row keeps a pointer to the local order, so the order has to live until the last double
    // click.
    CRecordReportOldOlderList row(&today, doc.get());
    // Not in the document: said by the window, which goes back to the pool.
    dlg->OnRowDoubleClick(&row, 3);
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("데이터를 불러오는데 실패했습니다.")));
    // A window that could not load its order is released again and stays hidden.
    EXPECT_FALSE(window.m_bInUse);
    EXPECT_FALSE(window.isVisible());
    // In the document: opened as a today's order.
    doc->m_mapOrder[5] = std::make_unique<CObjOrder>(today);
    // The row is the same as before; the entry in the document is what makes the difference.
    dlg->OnRowDoubleClick(&row, 3);
    EXPECT_TRUE(window.m_bInUse);
    EXPECT_FALSE(window.m_bPastOrder);
    EXPECT_TRUE(window.m_bFromPastList);
    // The window works on the document's own object and not on the order behind the row.
    EXPECT_EQ(window.m_pOrder, doc->FindOrder(5));
    EXPECT_TRUE(window.isVisible());
    window.hide();
}

TEST_F(PastSearch, ArchiveMovesFinishedOrdersOfEarlierBusinessDays)
{
    // An order moves when it is finished and its business day lies before 7 March. Order 102 at
    // 04:00:05 still counts for the 6th and goes, order 103 five seconds later stays, and order
    // 104 in state 3 stays in spite of its date.
    Sql(QStringLiteral(
        "INSERT INTO tbOrder (order_id, company_id, state, dt_register, dt_receive) VALUES"
        " (101, 10, 6, '2024-03-06 12:00', '2024-03-06 12:00'),"  // finished yesterday
        " (102, 10, 7, '2024-03-07 04:00:05', '2024-03-07 04:00:05')," // yesterday's business day
        " (103, 10, 6, '2024-03-07 04:00:10', '2024-03-07 04:00:10')," // today's
        " (104, 10, 3, '2024-03-06 12:00', '2024-03-06 12:00')"));     // not finished
    // The seeded order 5, received on 7 March at 13:00, is not among the two that are moved.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT corv_archive_orders('2024-03-07 12:00')")), QStringLiteral("2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(order_id::text, ',' ORDER BY order_id) FROM tbOrderOld "
                                    "WHERE order_id > 100")),
              QStringLiteral("101,102"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(order_id::text, ',' ORDER BY order_id) FROM tbOrder "
                                    "WHERE order_id > 100")),
              QStringLiteral("103,104"));
    // the search reads both tables: the moved orders are found once
    dlg->m_dtEnd = QDate(2024, 3, 7);
    // All state flags are switched on, so that the unfinished order 104 is searched for as well.
    dlg->m_nState.fill(1);
    dlg->DoDataExchange(false);
    dlg->OnSearch();
    for (int id : {101, 102, 103, 104})
        EXPECT_EQ(dlg->m_mapOrder.count(id), 1u) << id;
    // More rows than orders in the map would mean that an order came back from both tables.
    EXPECT_EQ(dlg->Grid()->GetModel()->GetRecordCount(), int(dlg->m_mapOrder.size()));
}

TEST_F(PastSearch, AnotherHeadOfficeIsRefused)
{
    // The company the call names must be one of the session's head office.
    App().m_nCompanyCode = kOther;
    // The session is still logged in to company 10 while the application names company 20. The
    // refusal shows as a message box, with no orders, no rows and a totals line of zero.
    dlg->OnSearch();
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_TRUE(dlg->m_mapOrder.empty());
    EXPECT_EQ(dlg->Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dlg->Control(2246))->text().startsWith(QStringLiteral("건수: 0건")));
}

// The demo office's archive as its operators search it: 지난오더 조회 from the
// frame's command, the last 30 days, 검색. Every row of an own company
// carries the order's customer, department, contact, phone, start
// department and contact and customer fare, for the head office's operator
// and for a branch's.
class PastDemo : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(profileDir.isValid());
        CProfile::SetFileOverride(profileDir.filePath(QStringLiteral("profile.ini")));
    }
    void TearDown() override
    {
        // The frame holds the document through SetDocument, so it goes first, and the document
        // goes last.
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }

    QTemporaryDir profileDir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(PastDemo, RowsCarryTheOrdersCustomerAndFare)
{
    for (const char* login : {"demo", "hb_gangnam"}) {
        SCOPED_TRACE(login);
        // Takes down what the previous login left, in the same sequence as TearDown, before the
        // application object gets another user.
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CPloverApp& app = App();
        app.m_nUserID = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = '%1'")
                                   .arg(QLatin1String(login)))
                            .toInt();
        // toInt gives 0 for an empty answer, so a login that is not in the table stops the test
        // here.
        ASSERT_GT(app.m_nUserID, 0);
        app.m_nCompanyCode =
            Scalar(QStringLiteral("SELECT company_id FROM operators WHERE user_id = %1").arg(app.m_nUserID)).toInt();
        // The steps build on each other: the session logs in, InitMember fills the application,
        // the document loads, the frame takes the document, and the commands are registered on
        // that frame. Only then can command 219 be looked up.
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        frame = std::make_unique<CMainFrame>(app);
        frame->SetDocument(doc.get());
        RegisterPastOrderCommands(app, frame.get(), nullptr);
        QAction* open = frame->Commands()->Find(219);
        // Tests for enabled as well, because triggering a disabled QAction does nothing and the
        // search for the window would fail without a clear reason.
        ASSERT_TRUE(open && open->isEnabled());
        open->trigger();
        // The window is a child of the frame and is deleted with it, so each login finds exactly
        // one.
        const auto windows = frame->findChildren<CDlgOldOrderList*>();
        ASSERT_EQ(windows.size(), 1);
        CDlgOldOrderList* w = windows[0];
        w->m_dtStart = QDate::currentDate().addDays(-30);
        w->m_dtEnd = QDate::currentDate();
        w->DoDataExchange(false);
        // Found by its object name and clicked with the mouse, so the connection from the button
        // to the search is tested too.
        QPushButton* search = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->objectName() == QStringLiteral("432"))
                search = b;
        ASSERT_NE(search, nullptr);
        QTest::mouseClick(search, Qt::LeftButton);
        ASSERT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));

        // what the archive holds of the own orders of the period
        const QString sql = QStringLiteral(
            "SELECT string_agg(concat_ws('|', order_id, customer_name, customer_dept, customer_person, customer_phone,"
            " start_dept, start_person, customer_charge), E'\\n' ORDER BY order_id) FROM past_orders"
            " WHERE company_id IN (1000, 1001) AND dt_register >= '%1' AND dt_register < '%2'")
                                .arg(w->m_dtStart.toString(Qt::ISODate), w->m_dtEnd.addDays(1).toString(Qt::ISODate));
        // One line for each order. The upper limit in the query is the day after the end and is
        // itself excluded, so the whole last day is in.
        const QStringList stored = Scalar(sql).split(u'\n');
        // The loops below check only what is in this list, so a lower limit keeps the test from
        // passing on a nearly empty archive.
        ASSERT_GT(stored.size(), 500);
        int charged = 0;
        CReportModel* model = w->Grid()->GetModel();
        // Lets each stored line find its row by order id. The pointers belong to the model and
        // hold until the next search.
        QHash<int, CRecordReportOldOlderList*> rows;
        for (int i = 0; i < model->GetRecordCount(); ++i) {
            auto* r = static_cast<CRecordReportOldOlderList*>(model->GetRecord(i));
            rows.insert(r->m_pOrder->m_nOrderID, r);
        }
        auto caption = [](CReportRecord* r, int index) {
            CReportColumn col(index, QString());
            return r->GetItem(index)->GetCaption(&col);
        };
        for (const QString& line : stored) {
            const QStringList f = line.split(u'|');
            // concat_ws leaves out a null field together with its separator, so eight parts also
            // mean that none of the columns was null.
            ASSERT_EQ(f.size(), 8);
            CRecordReportOldOlderList* r = rows.value(f[0].toInt());
            // QHash::value gives null for an id that is not in the grid, and the row is
            // dereferenced right below.
            ASSERT_NE(r, nullptr) << qPrintable(f[0]);
            const CObjOrder& o = *r->m_pOrder;
            EXPECT_FALSE(o.m_bOtherCompany) << qPrintable(f[0]);
            // Cells 7 to 12 are compared in one go. The phone is the one value that the cell shows
            // in another form, so the stored one passes through FormatPhone first.
            EXPECT_EQ(QStringList({caption(r, 7), caption(r, 8), caption(r, 9), caption(r, 10), caption(r, 11),
                                   caption(r, 12)}),
                      QStringList({f[1], f[2], f[3], FormatPhone(f[4]), f[5], f[6]}))
                << qPrintable(f[0]);
            EXPECT_EQ(o.m_nCustomerCharge, f[7].toInt()) << qPrintable(f[0]);
            EXPECT_FALSE(f[1].isEmpty() || f[4].isEmpty()) << qPrintable(f[0]);
            charged += o.m_nCustomerCharge > 0 ? 1 : 0;
        }
        // an order window prices every order: the customer fare is there
        EXPECT_EQ(charged, stored.size());

        // the report section's list of the period (접수내역 조회) reads the same
        QHash<int, QString> listed;
        // A single order that is filled again for each row. The callback has to copy what it
        // needs, since the next row overwrites it.
        CObjOrder read;
        COfficeService(app).OldOrderList(w->m_dtStart, w->m_dtEnd, 0, app.m_nCompanyCode, read, [&] {
            listed.insert(read.m_nOrderID, QStringList({QString::number(read.m_nOrderID), read.m_strCustomerName,
                                                        read.m_strReportText1, read.m_strReportText2,
                                                        read.m_strCustomerPhone})
                                               .join(u'|') +
                                               QStringLiteral("|%1").arg(read.m_nCustomerCharge));
        });
        for (const QString& line : stored) {
            const QStringList f = line.split(u'|');
            // This list delivers department and contact in m_strReportText1 and m_strReportText2;
            // f[5] and f[6], the start department and contact, are left out. An order missing from
            // the list gives an empty text and fails the comparison.
            EXPECT_EQ(listed.value(f[0].toInt()), QStringList({f[0], f[1], f[2], f[3], f[4], f[7]}).join(u'|'));
        }
    }
}

} // namespace
