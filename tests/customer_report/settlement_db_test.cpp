// The settlement pages over the real database: the business-client list
// with its payment filter, the departments, the credit-account report of a
// client and of a company, the customer search and a customer's orders;
// the page as the section shows it (geometry, filters, kept layouts, the
// department combo following the chosen client, the two check boxes).
#include "controls/CRecordFindBizName.h"
#include "core/CObjCompany.h"
#include "customers/CRecordReportCustomerCost.h"
#include "customers/CRecordReportCustomerSimple.h"
#include "customers/CTabCustomerReport.h"
#include "customers/CViewCustomer.h"
#include "customers/CustomerCommands.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The seeded orders: business client, customer, state, payment kind, amount
// (total fare), applied fare, department, order time, archived.
struct Order {
    // The amount is what a customer's own order list shows, the charge what the client's report
    // adds up. They differ in several rows so that mixing them up is noticed.
    int id, biz, customer, state, pay, amount, charge;
    const char* dept;
    // Year first and padded with zeros, so comparing the texts as strings sorts them by time.
    const char* when;
    // Chooses the table: tbOrderOld for an archived order, tbOrder otherwise. The reports have to
    // read both.
    bool archived = false;
};
// Orders 3 and 6 lie on either side of the month's end, 23:59:30 on the 31st and midnight of the
// 1st. Order 10 has no client and appears only among its customer's orders. Several expectations
// below hold literal ids and sums taken from this table.
const Order kOrders[] = {
    {1, 71, 81, 6, 0, 16000, 15000, "총무팀", "2026-03-01 09:00"},
    {2, 71, 82, 6, 2, 27000, 26000, "영업'부", "2026-03-10 12:00"},
    {3, 71, 81, 6, 4, 8000, 7000, "총무팀", "2026-03-31 23:59:30"},
    {4, 71, 82, 6, 8, 5500, 5000, "", "2026-03-15 10:00"},
    {5, 71, 81, 7, 0, 99000, 99000, "총무팀", "2026-03-16 10:00"}, // cancelled
    {6, 71, 81, 6, 0, 77000, 77000, "총무팀", "2026-04-01 00:00"}, // the next month
    {7, 72, 82, 6, 1, 3300, 3000, "", "2026-03-05 10:00"},
    {8, 73, 83, 6, 2, 50000, 50000, "비밀", "2026-03-05 11:00"},  // another head office
    {9, 71, 82, 6, 5, 4400, 4000, "영업'부", "2026-03-02 08:00", true},
    {10, 0, 82, 6, 6, 2000, 2000, "", "2026-03-20 10:00"},
    {11, 74, 81, 6, 3, 6000, 6000, "", "2026-03-21 10:00"}, // a client of the branch
};

// Seeds one database for the whole suite and gives each test its own frame, document and profile.
// The tests therefore share their rows: one that changes a right or an order has to put it back.
// Expected derives the reports from kOrders in C++, independently of the SQL on the server.
class SettlementDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        QString orders;
        for (const Order& o : kOrders) {
            // The fixed values, rider 61, trip kind 1, surcharge 2 and car kind 9, are the ones
            // the single-row checks look for. %2 occurs twice, so order 1 gets the customer name
            // 고객1. Qt reads place markers with up to two digits, so %10 is not taken for %1
            // followed by a 0.
            const QString row = QStringLiteral("INSERT INTO %1 (order_id, company_id, biz_id, customer_id, rider_id, "
                                               "rider_no, state, pay_kind, total_fare, customer_charge, customer_dept, "
                                               "customer_name, trip_kind, surcharge_kind, car_kind, dt_register) VALUES "
                                               "(%2, 700, %3, %4, 61, 7, %5, %6, %7, %8, '%9', '고객%2', 1, 2, 9, '%10');\n")
                                    .arg(o.archived ? QStringLiteral("tbOrderOld") : QStringLiteral("tbOrder"))
                                    .arg(o.id).arg(o.biz).arg(o.customer).arg(o.state).arg(o.pay).arg(o.amount)
                                    .arg(o.charge)
                                    .arg(QString::fromUtf8(o.dept).replace(QLatin1Char('\''), QStringLiteral("''")),
                                         QString::fromUtf8(o.when));
            orders += row;
        }
        // The master rows come first in the text and the orders are appended, so companies,
        // riders, clients and customers exist before an order names them. 700 is the operator's
        // head office, 701 its branch and 800 a head office of its own.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO riders (rider_id, company_id, rider_no, name, pda_phone, car_no) VALUES
    (61, 700, 7, '김기사', '01012345678', '12가3456');
INSERT INTO biz_clients (biz_id, company_id, name, manager, tel, pay_kind) VALUES
    (71, 700, '한빛상사', '이담당', '021112222', 1), (72, 700, '가나물산', '', '', 0),
    (73, 800, '남의상사', '', '', 1), (74, 701, '다라상회', '', '', 3);
INSERT INTO biz_departments (company_id, biz_id, name) VALUES (700, 71, '총무팀'), (700, 71, '영업''부');
INSERT INTO customers (customer_id, company_id, name, tel, mobile, pay_kind, biz_name) VALUES
    (81, 700, '홍고객', '02-555-1234', '', 0, ''), (82, 700, '김신용', '010-9999-1234', '', 1, '한빛상사'),
    (83, 800, '남의고객', '02-555-1234', '', 0, '');
)SQL") + orders);
        s_operator = LogInToCompany(700);
        // Grants the right on the server. The flag m_bRightCustomerAdmin, set in SetUp, is the
        // client's own copy and does not replace it.
        Sql(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE user_id = %1").arg(s_operator));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The pages keep their column layouts in the profile. A file in this test's own temporary
        // directory keeps them apart from the user's settings and from other tests.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        App().m_bRightCustomerAdmin = true;
        App().m_bRightExcel = true;
        App().m_company.m_nCompanyID = 700;
    }
    void TearDown() override
    {
        // The pages write their layouts when the frame is destroyed, so this has to happen while
        // the profile override is still set. The document is freed only after the application's
        // pointer to it is cleared.
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }

    // What the report must hold for a client (0: every client of company
    // 700), computed from the seeded orders: completed, of March, by time.
    static std::vector<const Order*> Expected(int biz, const QString& dept, bool cash, bool credit)
    {
        std::vector<const Order*> out;
        for (const Order& o : kOrders) {
            // Client 0 stands for the company report, which holds 71 and 72 but not 74 of the
            // branch, nor an order without a client.
            const bool ofClient = biz ? o.biz == biz : (o.biz == 71 || o.biz == 72);
            // In this report kinds 2, 3 and 5 are credit and the others cash, including 4, 6 and
            // 8. The individual customer's page sorts them differently, so the rule must not be
            // shared.
            const bool isCredit = o.pay == 2 || o.pay == 3 || o.pay == 5;
            const QString when = QString::fromUtf8(o.when);
            if (ofClient && o.state == 6 && when.startsWith(QStringLiteral("2026-03")) &&
                (dept == QStringLiteral("전체") || QString::fromUtf8(o.dept) == dept) && (isCredit ? credit : cash))
                out.push_back(&o);
        }
        // For client 71 with both flags this gives 1, 9, 2, 4, 3: the archived order 9 falls
        // between the live ones by its time, not at the end.
        std::sort(out.begin(), out.end(), [](const Order* a, const Order* b) { return qstrcmp(a->when, b->when) < 0; });
        return out;
    }
    static QStringList ExpectedTotals(const std::vector<const Order*>& orders)
    {
        // Filled with the payment kind and the applied fare alone, which is enough for the totals
        // to agree with those of the server's full rows.
        std::vector<CCustomerService::tagBizSettlementRow> rows;
        for (const Order* o : orders) {
            CCustomerService::tagBizSettlementRow r;
            r.nPayKind = o->pay;
            r.nCharge = o->charge;
            rows.push_back(r);
        }
        return CTabCustomerReport::BizTotalsTexts(CTabCustomerReport::SumBizSettlement(rows));
    }
    // Keeps the order of the rows, so comparing with Ids checks the sorting as well as the
    // selection.
    static QList<int> Keys(const std::vector<CCustomerService::tagBizSettlementRow>& rows)
    {
        QList<int> keys;
        for (const auto& r : rows)
            keys << r.nKey;
        return keys;
    }
    static QList<int> Ids(const std::vector<const Order*>& orders)
    {
        QList<int> ids;
        for (const Order* o : orders)
            ids << o->id;
        return ids;
    }

    void MakeFrame()
    {
        // Destroys a frame from an earlier call first, which saves its layouts while its document
        // still exists. The hidden-column test uses this as a restart.
        frame.reset();
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        for (auto [id, name] : {std::pair{700, "한빛본사"}, std::pair{701, "한빛지사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            // The list holds plain pointers and the map owns the objects, so the pointer is taken
            // before the object moves into the map.
            doc->m_arrOurCompany.push_back(c.get());
            doc->m_mapOurCompany[id] = std::move(c);
        }
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        // Reads the companies from the document, so it follows the filling loop above.
        frame->FillCustomerCompanyCombo();
        RegisterCustomerCommands(App(), frame.get());
    }
    // Brings a page to the front as the user would and returns null when it cannot be found or
    // selected.
    CTabCustomerReport* ShowPage(int pageId)
    {
        frame->SwitchView(CMainFrame::TabCustomer);
        auto* view = qobject_cast<CViewCustomer*>(frame->FindMainView(CMainFrame::TabCustomer));
        if (!view || !view->SelectPage(pageId))
            return nullptr;
        auto* page = qobject_cast<CTabCustomerReport*>(view->FindPage(pageId));
        if (page) {
            // Sets March 2026 on each page shown, so the results do not depend on the day the
            // tests run.
            Ribbon<QDateTimeEdit>(700)->setDate(QDate(2026, 3, 1));
            Ribbon<QDateTimeEdit>(701)->setDate(QDate(2026, 3, 31));
        }
        return page;
    }
    template <class T> T* Ribbon(int id) const { return frame->RibbonBar()->ControlAs<T>(CMainFrame::TabCustomer, id); }
    // The two pages list different record types, clients on one and customers on the other. The
    // cast that succeeds decides which id is compared; null means the row is not listed.
    static CReportRecord* ListRow(CTabCustomerReport* page, int bizOrCustomer)
    {
        CReportModel* model = page->m_wndList->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i) {
            CReportRecord* r = model->GetRecord(i);
            if (auto* biz = dynamic_cast<CRecordFindBizName*>(r); biz && biz->m_nBizID == bizOrCustomer)
                return r;
            if (auto* cu = dynamic_cast<CRecordReportCustomerSimple*>(r); cu && cu->m_nCustomerID == bizOrCustomer)
                return r;
        }
        return nullptr;
    }
    static QStringList ListNames(CTabCustomerReport* page)
    {
        QStringList names;
        CReportModel* model = page->m_wndList->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            names << Caption(*model->GetRecord(i), 0);
        return names;
    }
    // The 번호 and 금액 captions... of the report's order rows; the last row is the totals row.
    static QStringList ReportColumn(CTabCustomerReport* page, int item)
    {
        QStringList cells;
        CReportModel* model = page->m_wndReport->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            cells << Caption(*model->GetRecord(i), item);
        return cells;
    }
    QStringList DeptItems() const
    {
        QStringList items;
        auto* combo = Ribbon<QComboBox>(CTabCustomerReport::ID_DEPARTMENT);
        // Without the combo the list stays empty, which then fails the comparison instead of
        // crashing.
        for (int i = 0; combo && i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // Static because it is set once in SetUpTestSuite, while the fixture object is new for each
    // test.
    static inline int s_operator = 0;
    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

// Each case is run through the service and compared with Expected, rows and totals alike. "전체"
// stands for no restriction by department. With neither flag set, or a department that no order
// names, the result is an empty list and not a failure.
TEST_F(SettlementDb, AClientsReportEqualsItsSeededOrders)
{
    struct Case {
        const char* name;
        int biz;
        const char* dept;
        bool cash, credit;
    };
    const Case cases[] = {
        {"every department, both flags", 71, "전체", true, true},
        {"a department holding a quote", 71, "영업'부", true, true},
        {"one department", 71, "총무팀", true, true},
        {"cash only", 71, "전체", true, false},
        {"credit only", 71, "전체", false, true},
        {"neither flag", 71, "전체", false, false},
        {"a client without departments", 72, "전체", true, true},
        {"a department no order names", 71, "없는부서", true, true},
    };
    CCustomerService service(App());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dept = QString::fromUtf8(c.dept);
        // The dates are whole numbers of the form yyyymmdd and both days are included: order 3, at
        // 23:59:30 on 20260331, has to be in the list.
        const auto rows = service.BizSettlement(c.biz, 20260301, 20260331, dept, c.cash, c.credit);
        ASSERT_TRUE(rows);
        const auto expected = Expected(c.biz, dept, c.cash, c.credit);
        EXPECT_EQ(Keys(*rows), Ids(expected));
        EXPECT_EQ(CTabCustomerReport::BizTotalsTexts(CTabCustomerReport::SumBizSettlement(*rows)),
                  ExpectedTotals(expected));
    }
    // One row's values in their columns.
    const auto rows = service.BizSettlement(71, 20260301, 20260301, QStringLiteral("전체"), true, true);
    ASSERT_TRUE(rows);
    // The first of March alone leaves order 1, whose values are compared below.
    ASSERT_EQ(rows->size(), 1u);
    const auto& r = rows->front();
    EXPECT_EQ(r.dtOrder, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    EXPECT_EQ(r.strCustomer, QStringLiteral("고객1"));
    EXPECT_EQ(r.strDept, QStringLiteral("총무팀"));
    // The total fare and the applied fare of order 1, 16000 and 15000, must not change places.
    EXPECT_EQ(r.nAmount, 16000);
    EXPECT_EQ(r.nCharge, 15000);
    EXPECT_EQ(r.strRiderName, QStringLiteral("김기사"));
    EXPECT_EQ(r.nRiderNo, 7);
    EXPECT_EQ(r.strRiderCompany, QStringLiteral("한빛본사"));
    EXPECT_EQ(r.strRiderPhone, QStringLiteral("01012345678"));
    EXPECT_EQ(r.strCarNo, QStringLiteral("12가3456"));
    EXPECT_EQ(r.strBizName, QStringLiteral("한빛상사"));
    // trip_kind, surcharge_kind and car_kind were seeded as 1, 2 and 9, so exchanged columns would
    // show here.
    EXPECT_EQ(r.nRoundTrip, 1);
    EXPECT_EQ(r.nTimeBand, 2);
    EXPECT_EQ(r.nCarKind, 9);
    // A day that is no date lists nothing.
    const auto none = service.BizSettlement(71, 20260230, 20260331, QStringLiteral("전체"), true, true);
    // The call itself succeeds: an impossible start date counts as an empty period, not as an
    // error.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// The expected rows are 1, 9, 7, 2, 4, 3. Order 10 without a client, order 11 of the branch's
// client and order 8 of the other head office stay out.
TEST_F(SettlementDb, TheCompanyReportListsMostlyTheCompanysClientsAndRefusesOtherOffices)
{
    CCustomerService service(App());
    const auto rows = service.CompanySettlement(700, 20260301, 20260331, true, true);
    ASSERT_TRUE(rows);
    const auto expected = Expected(0, QStringLiteral("전체"), true, true);
    EXPECT_EQ(Keys(*rows), Ids(expected));
    EXPECT_EQ(CTabCustomerReport::BizTotalsTexts(CTabCustomerReport::SumBizSettlement(*rows)), ExpectedTotals(expected));
    // The rider's terminal arrives cut to 19 characters there.
    EXPECT_EQ(rows->front().strRiderPhone, QStringLiteral("01012345678"));

    // Takes the messages of the refused calls that follow.
    RecordingMessageSink sink;
    // A refusal gives a result without a value, which differs from a permitted query that finds
    // nothing and returns an empty list.
    EXPECT_FALSE(service.CompanySettlement(800, 20260301, 20260331, true, true));
    EXPECT_FALSE(service.BizSettlement(73, 20260301, 20260331, QStringLiteral("전체"), true, true));
    EXPECT_FALSE(service.BizDepartmentNames(73));
    // Without the right 고객관리 the server refuses.
    Sql(QStringLiteral("UPDATE operators SET right_customer_admin = false WHERE user_id = %1").arg(s_operator));
    // The application's own flag is still true at this point, so the refusal comes from the
    // server. These are EXPECTs so that the right is restored below even when one of them fails.
    EXPECT_FALSE(service.BizSettlement(71, 20260301, 20260331, QStringLiteral("전체"), true, true));
    EXPECT_FALSE(service.CustomerCoins(81, 20260301, 20260331));
    Sql(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE user_id = %1").arg(s_operator));
}

// The company's report reads an order in both tables (being archived) once,
// as the archive holds it, whether or not archived numbers lie among the
// live ones.
TEST_F(SettlementDb, TheCompanyReportReadsAnOrderBeingArchivedOnce)
{
    struct Case {
        const char* name;
        int archivedId;   // the archived order 9 renumbered
        int movingState;  // the archived copy of live order 12; 0: none
        bool movingListed;
    };
    // The live numbers run from 1 to 12 once the moving order is added, so 9 lies among them and
    // 900 beyond. The live copy of order 12 is completed in each case where it exists; whether it
    // is listed follows the archived copy, state 6 yes and 7 no.
    const Case cases[] = {
        {"an archived number among the live ones", 9, 0, false},
        {"archived numbers apart from the live ones", 900, 0, false},
        {"the last live order archived completed", 9, 6, true},
        {"the last live order archived cancelled", 9, 7, false},
        {"the only archived order is the moving one", 900, 6, true},
    };
    const QList<int> base = Ids(Expected(0, QStringLiteral("전체"), true, true));
    CCustomerService service(App());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString sql = QStringLiteral("UPDATE tbOrderOld SET order_id = %1 WHERE order_id = 9;").arg(c.archivedId);
        // Puts order 12 into both tables at once, as it stands while being moved. The copies
        // differ at most in their state.
        if (c.movingState)
            for (const char* table : {"tbOrder", "tbOrderOld"})
                sql += QStringLiteral("INSERT INTO %1 (order_id, company_id, biz_id, customer_id, state, pay_kind, "
                                      "total_fare, customer_charge, dt_register) "
                                      "VALUES (12, 700, 72, 82, %2, 0, 1200, 1100, '2026-03-25 10:00');")
                           .arg(QLatin1String(table))
                           .arg(QLatin1String(table) == QLatin1String("tbOrder") ? 6 : c.movingState);
        Sql(sql);
        const auto rows = service.CompanySettlement(700, 20260301, 20260331, true, true);
        // Undone before the ASSERT, so that a failing case leaves the shared rows as they were for
        // the later tests.
        Sql(QStringLiteral("DELETE FROM tbOrder WHERE order_id = 12; DELETE FROM tbOrderOld WHERE order_id = 12;"
                           "UPDATE tbOrderOld SET order_id = 9 WHERE order_id = %1")
                .arg(c.archivedId));
        ASSERT_TRUE(rows);
        QList<int> expected = base;
        // The number is replaced in its place because the report sorts by time: with 900 the list
        // reads 1, 900, 7, 2, 4, 3.
        expected.replace(expected.indexOf(9), c.archivedId);
        if (c.movingListed) // by time: before order 3 of 31 March
            expected.insert(expected.indexOf(3), 12);
        EXPECT_EQ(Keys(*rows), expected);
    }
}

// Checks the remaining queries of the page directly at the service, without a frame. Rows of the
// other head office carry values that would match, such as customer 83 with the same telephone
// number as 81, so a missing restriction to the company would show.
TEST_F(SettlementDb, ClientListDepartmentsCustomerSearchAndOrders)
{
    CCustomerService service(App());
    // Dereferences the result, so it may be called only after the ASSERT on it.
    auto names = [](const CResult<std::vector<tagBizNameRow>>& r) {
        QStringList out;
        for (const auto& b : *r)
            out << b.strName;
        return out;
    };
    struct Filter {
        int value;
        QStringList names;
    };
    // Filter 0 lists the clients of any payment kind, 10 those stored with kind 0 and 20 those
    // with kind 1; nothing in the seed fits 30 or 40. Client 74 has kind 3 but belongs to branch
    // 701 and is not listed for 700.
    for (const Filter& f : {Filter{0, {"가나물산", "한빛상사"}}, Filter{10, {"가나물산"}}, Filter{20, {"한빛상사"}},
                            Filter{30, {}}, Filter{40, {}}}) {
        const auto r = service.SettlementBizList(700, f.value);
        ASSERT_TRUE(r) << f.value;
        EXPECT_EQ(names(r), f.names) << f.value;
    }
    const auto depts = service.BizDepartmentNames(71);
    ASSERT_TRUE(depts);
    // The reverse of the order in which they were inserted: the names come back sorted.
    EXPECT_EQ(*depts, (std::vector<QString>{QStringLiteral("영업'부"), QStringLiteral("총무팀")}));
    const auto none = service.BizDepartmentNames(72);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    struct Search {
        int mode, pay;
        const char* text;
        QList<int> ids;
    };
    // Mode 1 looks in the telephone numbers and mode 0 in the names, where 한빛 finds customer 82
    // through its business name. Payment filter 2 keeps the credit customer 82 and 1 the cash
    // customer 81. A lone quote is ordinary text that matches nobody, and an empty text finds
    // nobody rather than everybody.
    for (const Search& s : {Search{1, 0, "1234", {82, 81}}, Search{1, 2, "1234", {82}}, Search{1, 1, "1234", {81}},
                            Search{0, 0, "홍", {81}}, Search{0, 0, "한빛", {82}}, Search{0, 0, "'", {}},
                            Search{1, 0, "", {}}}) {
        const auto r = service.SimpleFindCustomers(700, s.mode, s.pay, QString::fromUtf8(s.text));
        ASSERT_TRUE(r) << s.text;
        QList<int> ids;
        for (const auto& c : *r)
            ids << c.nCustomerID;
        EXPECT_EQ(ids, s.ids) << s.mode << s.pay << s.text;
    }
    const auto found = service.SimpleFindCustomers(700, 0, 0, QStringLiteral("김신"));
    ASSERT_TRUE(found && found->size() == 1);
    EXPECT_EQ(found->front().nCredit, 1);
    EXPECT_EQ(found->front().strTel, QStringLiteral("010-9999-1234"));

    // Customer 82's completed orders of March, archived among them, by time.
    const auto coins = service.CustomerCoins(82, 20260301, 20260331);
    ASSERT_TRUE(coins);
    QList<int> amounts, kinds;
    for (const auto& c : *coins)
        amounts << c.nAmount, kinds << c.nPayKind;
    // These are total fares, of orders 9, 7, 2, 4 and 10. Orders of different clients and the one
    // without a client appear together, since only the customer counts here.
    EXPECT_EQ(amounts, (QList<int>{4400, 3300, 27000, 5500, 2000}));
    EXPECT_EQ(kinds, (QList<int>{5, 1, 2, 8, 6}));
    EXPECT_EQ(coins->front().nRiderID, 61);
    EXPECT_EQ(coins->front().nCarKind, 9);
    RecordingMessageSink sink;
    EXPECT_FALSE(service.CustomerCoins(83, 20260301, 20260331)); // another head office's customer
}

// One long session on the page, in which each step builds on the state left by the one before. 현금,
// once unticked, stays so for the company report that follows.
TEST_F(SettlementDb, TheCreditPageListsFiltersFollowsTheClientAndReruns)
{
    MakeFrame();
    CTabCustomerReport* page = ShowPage(1310);
    ASSERT_TRUE(page);
    EXPECT_EQ(frame->ActivePage(), page);
    // The company's clients, by name.
    EXPECT_EQ(ListNames(page), (QStringList{"가나물산", "한빛상사"}));
    // The geometry: the list 250 px, the main grid from 255 px.
    {
        // A page of its own without a ribbon, laid out at a known size. Of the 300 px the list
        // takes 250 and the gap 5, which leaves 45 for the grid.
        CTabCustomerReport alone(App(), nullptr, CTabCustomerReport::PageBiz);
        alone.OnInitialUpdate();
        alone.setAttribute(Qt::WA_DontShowOnScreen);
        alone.resize(300, 200);
        alone.show();
        EXPECT_EQ(alone.m_wndList->geometry(), QRect(0, 0, 250, 200));
        EXPECT_EQ(alone.m_wndReport->geometry(), QRect(255, 0, 45, 200));
    }

    // Edit 155 narrows the list as typed; its cue text filters nothing.
    auto* filter = Ribbon<QLineEdit>(CTabCustomerReport::ID_LIST_FILTER);
    ASSERT_TRUE(filter);
    filter->setText(QStringLiteral("한"));
    EXPECT_EQ(page->m_wndList->GetModel()->GetShownRecordCount(), 1);
    filter->setText(QStringLiteral("한빛상"));
    EXPECT_EQ(page->m_wndList->GetModel()->GetShownRecordCount(), 1);
    filter->setText(QStringLiteral("검색어"));
    // Still 1, the result of the previous text. Taken as a search word the cue text would match no
    // client and give 0; taken as an empty filter it would give 2.
    EXPECT_EQ(page->m_wndList->GetModel()->GetShownRecordCount(), 1);
    filter->clear();
    EXPECT_EQ(page->m_wndList->GetModel()->GetShownRecordCount(), 2);

    // Choosing a client loads its departments; one of them runs its report.
    page->m_wndList->SetFocusedRecord(ListRow(page, 71));
    EXPECT_EQ(DeptItems(), (QStringList{"전체", "영업'부", "총무팀"}));
    auto* dept = Ribbon<QComboBox>(CTabCustomerReport::ID_DEPARTMENT);
    dept->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // the signal is sent by hand.
    emit dept->activated(1);
    // Item 1 is 영업'부 with orders 9 and 2. The rows are numbered from 1 and the totals row closes
    // the column.
    EXPECT_EQ(ReportColumn(page, 0), (QStringList{"1", "2", "총: 2건"}));
    // The applied fares of orders 9 and 2, by time. mid(0, 2) leaves out the totals row.
    EXPECT_EQ(ReportColumn(page, 15).mid(0, 2), (QStringList{"4,000", "26,000"}));

    // Another client chosen with one click: its departments, so that "조 회"
    // never sends the first client's department with it.
    page->m_wndList->SetFocusedRecord(ListRow(page, 72));
    EXPECT_EQ(DeptItems(), (QStringList{"전체"}));
    // Sent while "전체" of the second client is selected, which leaves its only order, number 7.
    frame->RouteCommand(CTabCustomerReport::ID_QUERY);
    EXPECT_EQ(ReportColumn(page, 0), (QStringList{"1", "총: 1건"}));
    EXPECT_EQ(ReportColumn(page, 26).front(), QStringLiteral("가나물산"));

    // Unticking 현금 reruns the chosen client's report with the cash flag 0.
    page->m_wndList->SetFocusedRecord(ListRow(page, 71));
    frame->RouteCommand(CTabCustomerReport::ID_QUERY);
    // Five orders and the totals row make 6.
    EXPECT_EQ(page->m_wndReport->GetModel()->GetRecordCount(), int(Expected(71, QStringLiteral("전체"), true, true).size()) + 1);
    auto* cash = Ribbon<QCheckBox>(CTabCustomerReport::ID_CASH);
    ASSERT_TRUE(cash);
    EXPECT_TRUE(cash->isChecked());
    // One click has to do both, change the box and run the report again; m_bCash and the box are
    // compared to show that they stay in step.
    cash->click();
    EXPECT_FALSE(page->m_bCash);
    EXPECT_FALSE(cash->isChecked());
    const auto credit = Expected(71, QStringLiteral("전체"), false, true);
    // Only orders 9 and 2 remain, with kinds 5 and 2, so the grid has 3 rows.
    EXPECT_EQ(page->m_wndReport->GetModel()->GetRecordCount(), int(credit.size()) + 1);
    const QStringList totals = Captions(*page->m_wndReport->GetModel()->GetRecord(int(credit.size())));
    // The eight total texts stand in columns 2 to 9 of the last row.
    EXPECT_EQ(totals.mid(2, 8), ExpectedTotals(credit));

    // The whole company's report from button 156.
    frame->RouteCommand(CTabCustomerReport::ID_ALL_BIZ);
    EXPECT_EQ(page->m_wndReport->GetModel()->GetRecordCount(),
              int(Expected(0, QStringLiteral("전체"), false, true).size()) + 1);

    // Combo 116's 현금 reloads the list with filter 10.
    auto* pay = Ribbon<QComboBox>(CTabCustomerReport::ID_PAY_KIND);
    pay->setCurrentIndex(1);
    // Index 1 of this combo corresponds to filter 10 of the service, which leaves the client
    // stored with payment kind 0.
    emit pay->activated(1);
    EXPECT_EQ(ListNames(page), (QStringList{"가나물산"}));
}

TEST_F(SettlementDb, AHiddenColumnSurvivesARestartOnItsPageOnly)
{
    MakeFrame();
    CTabCustomerReport* page = ShowPage(1310);
    ASSERT_TRUE(page);
    // Changed on the model of page 1310 only. Page 1311 has the same column numbers but keeps a
    // layout of its own.
    page->m_wndReport->GetModel()->FindColumn(3)->SetVisible(false);
    CTabCustomerReport* other = ShowPage(1311);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->m_wndReport->GetModel()->FindColumn(3)->IsVisible());

    MakeFrame(); // the pages save their layouts when they are destroyed
    page = ShowPage(1310);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->m_wndReport->GetModel()->FindColumn(3)->IsVisible());
    // A neighbouring column is checked as well, since a layout restored by the wrong number would
    // hide another one.
    EXPECT_TRUE(page->m_wndReport->GetModel()->FindColumn(4)->IsVisible());
    other = ShowPage(1311);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->m_wndReport->GetModel()->FindColumn(3)->IsVisible());
}

// The page starts empty, finds customers by text and lists the orders of the one double-clicked.
// From then on the two boxes only show and hide rows that are already there; unlike on the credit
// page they do not run the report again.
TEST_F(SettlementDb, TheIndividualPageSearchesListsAndFiltersWithoutTheServer)
{
    MakeFrame();
    CTabCustomerReport* page = ShowPage(1311);
    ASSERT_TRUE(page);
    EXPECT_TRUE(ListNames(page).isEmpty());
    auto* text = Ribbon<QLineEdit>(CTabCustomerReport::ID_CUSTOMER_TEXT);
    ASSERT_TRUE(text);
    text->setText(QStringLiteral("김신"));
    // setText does not emit returnPressed, so Enter is imitated by sending the signal.
    emit text->returnPressed();
    EXPECT_EQ(ListNames(page), (QStringList{"김신용"}));

    // A double click lists the customer's orders with the totals row.
    page->m_wndList->SetFocusedRecord(ListRow(page, 82));
    page->OnNMDblclkList(ListRow(page, 82));
    CReportModel* model = page->m_wndReport->GetModel();
    // Five orders and the totals row. The ASSERT protects the fixed indexes 4 and 5 used below.
    ASSERT_EQ(model->GetRecordCount(), 6);
    // The payment kinds are 5, 1, 2, 8 and 6 in order of time, and from 2 upwards the cell reads
    // 신용. The totals differ for kind 6, which they count as cash, while kind 8 is credit here
    // although the client's report counts it as cash.
    EXPECT_EQ(ReportColumn(page, 8), (QStringList{"신용", "현금", "신용", "신용", "신용", ""}));
    EXPECT_EQ(ReportColumn(page, 4).front(), QStringLiteral("지하철(케익)"));
    // Kind 6 counts as cash: 3300 + 2000; the rest (4400 + 27000 + 5500) credit.
    EXPECT_EQ(Captions(*model->GetRecord(5)),
              (QStringList{"", "합계", "총 : 5건", "현금 : 2건", "신용 : 3건", "총요금합 : 42,200원", "현금합 : 5,300원",
                           "신용합 : 36,900원", "", ""}));

    // Unticking 신용 hides kinds 2 and above and asks no server: the
    // totals row stays; unticking 현금 too hides every order.
    auto visible = [model] {
        QList<bool> shown;
        for (int i = 0; i < model->GetRecordCount(); ++i)
            shown << model->GetRecord(i)->IsVisible();
        return shown;
    };
    frame->RouteCommand(CTabCustomerReport::ID_CREDIT);
    // Only order 7 with kind 1, the second row, and the totals row remain.
    EXPECT_EQ(visible(), (QList<bool>{false, true, false, false, false, true}));
    frame->RouteCommand(CTabCustomerReport::ID_CASH);
    EXPECT_EQ(visible(), (QList<bool>{false, false, false, false, false, true}));
    frame->RouteCommand(CTabCustomerReport::ID_CREDIT);
    frame->RouteCommand(CTabCustomerReport::ID_CASH);
    // Both boxes are ticked again, and the hidden rows return without a new query.
    EXPECT_EQ(visible(), (QList<bool>(6, true)));
    // Only 현금: kind 6 is hidden though it counts as cash.
    frame->RouteCommand(CTabCustomerReport::ID_CREDIT);
    EXPECT_FALSE(model->GetRecord(4)->IsVisible());
    // A new list shows every row.
    page->LoadCustomerCoin();
    // 신용 was unticked just before, yet the rows of the new list are not hidden by it.
    EXPECT_EQ(visible(), (QList<bool>(6, true)));

    // Excel only with the right.
    App().m_bRightExcel = false;
    // The right is withdrawn only in the application's flag, which OnExcel consults; the return
    // value 0 stands for nothing exported.
    EXPECT_EQ(page->OnExcel(), 0);
}

} // namespace
