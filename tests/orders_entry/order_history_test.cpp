/*
 * Drives the order window's side pages against a real test database and checks what lands in its
 * grids, fields and tables. Each test puts rows into SQL tables or objects into the document, sets
 * members of the window, calls a fill or click handler directly, and reads the result back by
 * control id. The fixture builds a fresh document and window for each test, and the window finds
 * the document through the application object, so the document has to be in place first. Message
 * boxes go to a recording sink, which lets a test tell a silent result from a refusal. Company 10
 * is the one logged in, 11 is a sister company, and 12 belongs to another head office whose data
 * must stay out of reach.
 */
#include "core/CDbCall.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "controls/CDocCellSources.h"
#include "orders/board/CRecordLog.h"
#include "orders/entry/CRecordNear.h"
#include "orders/entry/CRecordToday.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int kCompany = 10;
constexpr int kOther = 11;
constexpr int kForeign = 12; // a company of another head office
constexpr int kGroup = 7;
constexpr int kCustomer = 301;
constexpr int kBiz = 50;

// Holds one document and one order window per test. The helpers read grids and fields by numeric
// control id, so a changed id in the form shows up here as a null control.
class OrderHistory : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its outcome has
        // to be checked before any SQL is run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        // The three companies are deleted first because their INSERT has no conflict clause, while
        // the tbOrderOwnCompany rows may survive from an earlier test and so are skipped on
        // conflict. Each arg call fills the lowest marker left: %1 is company 10, %2 group 7, %3
        // company 11 and %4 company 12.
        Sql(QStringLiteral(
                "DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign; DELETE FROM tbOrder;"
                "DELETE FROM tbOrderOld; DELETE FROM tbRemark; DELETE FROM customers; DELETE FROM riders;"
                "DELETE FROM companies WHERE company_id IN (%1, %3, %4);"
                "INSERT INTO companies (company_id, name, group_code, center_code, parent_code) VALUES"
                " (%1, '본사', %2, 3, %1), (%3, '지사', %2, 3, %1), (%4, '남의회사', 99, 99, 999);"
                "INSERT INTO tbOrderOwnCompany VALUES (%1, %1), (%1, %3) ON CONFLICT DO NOTHING;")
                .arg(kCompany).arg(kGroup).arg(kOther).arg(kForeign));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_strUserName = QStringLiteral("상담원");
        app.m_nShareDefault = 0;
        app.m_nBasicCoID = -1;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        // The foreign company is left out of the document's own companies on purpose; the tests
        // need it to exist in the database and still be refused.
        AddCompany(kCompany, QStringLiteral("본사"));
        AddCompany(kOther, QStringLiteral("지사"));
        doc->LoadAllOrders();
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->SetReceiveCompany(kCompany, false);
    }
    // The window goes first because it works on the document, and the application's pointer is
    // cleared before the document is freed, so it never dangles. GoogleTest runs this even after a
    // failed SetUp, when both pointers may still be empty; reset on an empty pointer does nothing.
    void TearDown() override
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    // The map owns the company and the array borrows a raw pointer, taken before the move. Moving
    // a unique_ptr leaves the object at its address, so the array entry stays valid. Use each id
    // once: a second call would free the object the first entry points to.
    void AddCompany(int id, const QString& name)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nGroupCode = kGroup;
        c->m_strName = name;
        doc->m_arrOurCompany.push_back(c.get());
        doc->m_mapOurCompany[id] = std::move(c);
    }
    // An order of an earlier day in the archive.
    void AddPastOrder(int id, int company, int customer, int biz, const char* start, int rider = 0, int days = 3)
    {
        // The order id is also written into the destination, so order 900001 gets '도착 900001'. The
        // three fares differ (11000, 12000, 13000) so that a mixed-up column would be noticed. The
        // start text goes between SQL quotes as it is and must hold no quote itself. With days 0
        // the order is archived but registered today.
        Sql(QStringLiteral("INSERT INTO tbOrderOld (order_id, company_id, customer_id, biz_id, start_name,"
                           " start_place, dest_name, basic_fare, total_fare, customer_charge, pay_kind, car_kind,"
                           " rider_id, state, dt_register, dt_receive, start_x, start_dong_id)"
                           " VALUES (%1, %2, %3, %4, '%5', '역삼동', '도착 %1', 11000, 12000, 13000, 2, 3, %6, 6,"
                           " localtimestamp - interval '%7 days', localtimestamp - interval '%7 days', 500, 9)")
                .arg(id).arg(company).arg(customer).arg(biz).arg(QString::fromUtf8(start)).arg(rider).arg(days));
    }
    CReportControl* Grid(int id) const { return dlg->Ctl<CReportControl>(id); }
    // Returns the captions in the order the grid displays them, so a test can check sorting as
    // well as content. The item number picks both the column and the cell; ColumnAt below goes by
    // the column's position instead, which is what the click handlers are given.
    QStringList Column(int gridId, int item) const
    {
        QStringList out;
        CReportControl* g = Grid(gridId);
        CReportColumn* c = g->GetModel()->FindColumn(item);
        for (CReportRecord* r : g->GetModel()->GetShownRecords())
            out << r->GetItem(item)->GetCaption(c);
        return out;
    }
    CReportColumn* ColumnAt(int gridId, int position) const { return Grid(gridId)->GetModel()->GetColumn(position); }
    // Tries a single-line edit first and falls back to a multi-line one. The fallback is not
    // checked for null, so the id must belong to one of these two kinds.
    QString Text(CDlgOrderNew& w, int id) const
    {
        if (auto* e = w.Ctl<QLineEdit>(id))
            return e->text();
        return w.Ctl<QPlainTextEdit>(id)->toPlainText();
    }

    // Records the message boxes a handler raises. Tests clear it before a step whose messages they
    // compare, since the texts of earlier steps would still be in the list.
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(OrderHistory, PastOrdersOfTheCustomerAndItsBusinessClientAreListed)
{
    // This rider is added after the document was built, so it exists in the database alone. The
    // assertion below confirms that, which makes its later presence in the document proof that
    // filling the page loaded it.
    Sql(QStringLiteral("INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (777, %1, 7, '박기사')")
            .arg(kCompany));
    // The ages of 5, 4, 2, 0 and 1 days fix the expected order. For company 10 with customer 301
    // and client 50 the rows are 1, 4 and 5 days old. Order 900003 matches neither key, 900004 is
    // from the sister company, and 900005 has the right customer under a foreign company.
    AddPastOrder(900001, kCompany, kCustomer, 0, "단골 첫째", 777, 5);
    AddPastOrder(900002, kCompany, 302, kBiz, "같은 거래처", 0, 4);
    AddPastOrder(900003, kCompany, 303, 0, "남의 고객", 0, 2);
    AddPastOrder(900004, kOther, kCustomer, 0, "지사 오더", 0, 0);
    AddPastOrder(900005, kForeign, kCustomer, 0, "다른 본사", 0, 1);
    // not moved to the archive yet: yesterday's order counts, today's does not
    Sql(QStringLiteral("INSERT INTO tbOrder (order_id, company_id, customer_id, start_name, dt_register) VALUES"
                       " (800001, %1, %2, '어제 오더', localtimestamp - interval '1 day'),"
                       " (800002, %1, %2, '오늘 오더', localtimestamp)")
            .arg(kCompany).arg(kCustomer));
    ASSERT_EQ(doc->m_mapRider.count(777), 0u);

    struct Case {
        const char* name;
        int company, customer, biz;
        QStringList starts; // newest first
    };
    // Company 0 widens the search to the whole office, which brings in order 900004 but not
    // 900005. Customer 0 and client 0 mean that there is none, not a value to match: order 900001
    // is stored with client 0 and still must not appear in the last case.
    const Case cases[] = {
        {"customer and business client", kCompany, kCustomer, kBiz,
         {QStringLiteral("어제 오더"), QStringLiteral("같은 거래처"), QStringLiteral("단골 첫째")}},
        {"all companies of the office", 0, kCustomer, 0,
         {QStringLiteral("지사 오더"), QStringLiteral("어제 오더"), QStringLiteral("단골 첫째")}},
        {"no customer: business client only", kCompany, 0, kBiz, {QStringLiteral("같은 거래처")}},
        {"neither", kCompany, 0, 0, {}},
    };
    for (const Case& c : cases) {
        dlg->m_nCompanyId = c.company;
        dlg->m_nCustomerId = c.customer;
        dlg->m_nBizId = c.biz;
        dlg->FillPastOrdersPage();
        EXPECT_EQ(Column(997, CRecordToday::kStartName), c.starts) << c.name;
        // The number column counts rows from the top, so three rows must read 1, 2, 3 whatever
        // their order ids are.
        QStringList numbers;
        for (int i = 1; i <= c.starts.size(); ++i)
            numbers << QString::number(i);
        EXPECT_EQ(Column(997, CRecordNear::kNumber), numbers) << c.name;
    }
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    // every order read is kept, the rider it names was loaded into the document
    EXPECT_TRUE(dlg->m_mapPastOrders.count(900001));
    // This order was listed in the second case alone, and two more fills have run since. The map
    // therefore gathers orders across fills, and a refill does not empty it; ResetForm does, as
    // the last test shows.
    EXPECT_TRUE(dlg->m_mapPastOrders.count(900004));
    EXPECT_FALSE(dlg->m_mapPastOrders.count(900005));
    EXPECT_FALSE(dlg->m_mapPastOrders.count(800002));
    ASSERT_EQ(doc->m_mapRider.count(777), 1u);
    EXPECT_EQ(doc->m_mapRider.at(777)->m_strName, QStringLiteral("박기사"));
    const CObjOrder& first = *dlg->m_mapPastOrders.at(900001);
    EXPECT_EQ(first.m_nTotalFare, 12000);
    EXPECT_EQ(first.m_nPayKind, 2);
    // The row was dated by the database's localtimestamp and is compared with Qt's local date, so
    // both clocks must be on the same day.
    EXPECT_EQ(first.m_dtRegister.date(), QDate::currentDate().addDays(-5));
    // the 접수회사 column exists but is hidden
    EXPECT_FALSE(Grid(997)->GetModel()->FindColumn(CRecordToday::kCompany)->IsVisible());

    // another head office's company is refused, the page stays empty
    sink.clear();
    // Customer 301 does have an archived order under this company, 900005, so an empty page proves
    // the refusal and not a lack of data.
    dlg->m_nCompanyId = kForeign;
    dlg->m_nCustomerId = kCustomer;
    dlg->FillPastOrdersPage();
    EXPECT_TRUE(Column(997, CRecordToday::kStartName).isEmpty());
}

TEST_F(OrderHistory, ClickingAListedOrderCopiesItIntoTheForm)
{
    AddPastOrder(900001, kCompany, kCustomer, 0, "지난 상호");
    dlg->m_nCustomerId = kCustomer;
    // These values differ from those of the archived row, whose dong id is 9, so the checks at the
    // end can tell a kept value from a copied one.
    dlg->m_nStartDongId = 44;
    dlg->m_nTripKind = 1;
    dlg->m_strStartName = QStringLiteral("지금 상호");
    // With false the members are written to the controls. Without this the start name field would
    // not yet show the current name that the clicks on the first two columns must leave alone.
    dlg->DoDataExchange(false);
    dlg->FillPastOrdersPage();
    ASSERT_EQ(Grid(997)->GetModel()->GetShownRecords().size(), 1u);
    CReportRecord* row = Grid(997)->GetModel()->GetShownRecords().front();

    // 번호 and 상태 do nothing
    for (int position : {0, 1}) {
        dlg->OnPastOrderClicked(row, ColumnAt(997, position));
        EXPECT_EQ(Text(*dlg, 920), QStringLiteral("지금 상호")) << position;
    }
    dlg->OnPastOrderClicked(row, ColumnAt(997, 5));
    EXPECT_EQ(Text(*dlg, 920), QStringLiteral("지난 상호"));
    EXPECT_EQ(Text(*dlg, 927), QStringLiteral("역삼동"));
    EXPECT_EQ(Text(*dlg, 817), QStringLiteral("도착 900001"));
    // The stored fares 11000, 12000 and 13000 are shown with a thousands separator, and each has
    // to reach its own field.
    EXPECT_EQ(Text(*dlg, 733), QStringLiteral("11,000"));
    EXPECT_EQ(Text(*dlg, 2081), QStringLiteral("12,000"));
    EXPECT_EQ(Text(*dlg, 802), QStringLiteral("13,000"));
    EXPECT_EQ(dlg->m_nPayKind, 2);
    EXPECT_EQ(dlg->m_nCarKind, 3);
    EXPECT_EQ(dlg->m_nStartX, 500);
    // dong ids, trip kind, customer and order id stay
    EXPECT_EQ(dlg->m_nStartDongId, 44);
    EXPECT_EQ(dlg->m_nTripKind, 1);
    EXPECT_EQ(dlg->m_nCustomerId, kCustomer);
    EXPECT_EQ(dlg->m_nOrderId, 0);
}

TEST_F(OrderHistory, TodaysOrdersComeFromTheDocument)
{
    // Puts an order straight into the document with no database row behind it, so whatever the
    // page lists can have come from memory alone. Adding an id again replaces the order held under
    // it.
    auto add = [&](int id, int customer, int biz, const char* start) {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = kCompany;
        o->m_nCustomerID = customer;
        o->m_nBizID = biz;
        o->m_strStartName = QString::fromUtf8(start);
        o->m_nStartNo1 = 12;
        o->m_nBasicFare = 9000;
        o->m_nState = 2;
        doc->m_mapOrder[id] = std::move(o);
    };
    add(1, kCustomer, 0, "내 오더");
    add(2, 302, kBiz, "거래처 오더");
    add(3, 303, 0, "남의 오더");
    add(4, 0, 0, "고객 없음");

    dlg->m_nCustomerId = 0;
    // Order 2 does match this client, yet nothing may be listed without a customer. The past
    // orders page differs here: there the client alone is enough. Order 4, which has customer 0
    // itself, must not match either.
    dlg->m_nBizId = kBiz;
    dlg->FillTodayPage();
    EXPECT_TRUE(Column(1010, CRecordToday::kStartName).isEmpty()) << "no customer, no rows";

    dlg->m_nCustomerId = kCustomer;
    dlg->FillTodayPage();
    // The names are sorted before comparing, so this checks which orders are listed and leaves the
    // display order to the sort checks below.
    QStringList starts = Column(1010, CRecordToday::kStartName);
    starts.sort();
    EXPECT_EQ(starts, (QStringList{QStringLiteral("거래처 오더"), QStringLiteral("내 오더")}));
    // sorted by the first column, decreasing
    ASSERT_EQ(Grid(1010)->GetModel()->GetSortColumnCount(), 1);
    EXPECT_FALSE(Grid(1010)->GetModel()->IsSortAscending(0));

    // The row is looked up by its order id because its place in the grid is not fixed. The cast
    // holds as long as this grid is filled with CRecordToday rows.
    CReportRecord* mine = nullptr;
    for (CReportRecord* r : Grid(1010)->GetModel()->GetShownRecords())
        if (static_cast<CRecordToday*>(r)->m_nOrderID == 1)
            mine = r;
    ASSERT_TRUE(mine);
    dlg->OnTodayOrderDblClicked(mine, ColumnAt(1010, 1)); // 오더ID
    EXPECT_EQ(Text(*dlg, 920), QString());
    // an order the document dropped meanwhile copies nothing
    doc->m_mapOrder.erase(1);
    // The row outlives the order: it keeps id 1, and the handler has to look that id up in the
    // document at the moment of the click. That is why the same row works again once an order with
    // id 1 is put back.
    dlg->OnTodayOrderDblClicked(mine, ColumnAt(1010, 4));
    EXPECT_EQ(Text(*dlg, 920), QString());
    add(1, kCustomer, 0, "내 오더");
    dlg->OnTodayOrderDblClicked(mine, ColumnAt(1010, 4)); // 출발고객
    EXPECT_EQ(Text(*dlg, 920), QStringLiteral("내 오더"));
    // The order carries the start code as the number 12, while the window keeps it as text.
    EXPECT_EQ(dlg->m_strStartCode1, QStringLiteral("12"));
    EXPECT_EQ(Text(*dlg, 733), QStringLiteral("9,000")); // as every fare of the window shows
}

TEST_F(OrderHistory, ChangeLogShowsTheOrdersEntries)
{
    Sql(QStringLiteral("INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (778, %1, 8, '최기사')")
            .arg(kCompany));
    Sql(QStringLiteral("INSERT INTO tbOrder (order_id, company_id, state) VALUES (800010, %1, 3),"
                       " (800011, %2, 2)").arg(kCompany).arg(kForeign));
    // The two entries of order 800010 are a minute apart, so newest first has one right answer: 배차
    // before 신규. The entry of order 800011 exists so that the last check has something to hold
    // back.
    Sql(QStringLiteral("INSERT INTO tbOrderLog (order_id, created, state, rider_id, operator_name, description) VALUES"
                       " (800010, localtimestamp - interval '2 minutes', 2, 0, '상담원', '신규'),"
                       " (800010, localtimestamp - interval '1 minute', 3, 778, '상담원', '배차'),"
                       " (800011, localtimestamp, 2, 0, '남', '남의 오더')"));

    // The rider cell reads the document through the installed cell sources.
    CDocCellSources sources(App(), *doc);
    CCellSources::SetCurrent(&sources);
    // Clears the global pointer when the test ends, also when an ASSERT leaves early. It is
    // declared after the sources and so destroyed before them, which means the pointer never
    // outlives the object it names.
    struct Uninstall {
        ~Uninstall() { CCellSources::SetCurrent(nullptr); }
    } uninstall;

    // a new order has no log
    dlg->m_nOrderId = 0;
    dlg->FillChangeLogPage();
    EXPECT_TRUE(Column(996, CRecordLog::kDescription).isEmpty());

    dlg->m_nOrderId = 800010;
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageChanges); // the page fills itself when shown
    QStringList descriptions = Column(996, CRecordLog::kDescription);
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("배차"), QStringLiteral("신규")})) << "newest first";
    // the rider was not cached: loaded, and the row names it
    ASSERT_EQ(doc->m_mapRider.count(778), 1u);
    // The rider's caption is made of number and name, so rider 778 with number 8 reads 8-최기사.
    EXPECT_EQ(Column(996, CRecordLog::kRider).first(), QStringLiteral("8-최기사"));
    EXPECT_EQ(Column(996, CRecordLog::kState).first(), QStringLiteral("배차"));

    // another head office's order shows nothing
    dlg->m_nOrderId = 800011;
    // Called directly because the tab is already the current one, and QTabWidget sends no change
    // signal for the same index. The grid still holds the two rows of the previous order, so this
    // also checks that they are cleared.
    dlg->FillChangeLogPage();
    EXPECT_TRUE(Column(996, CRecordLog::kDescription).isEmpty());
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
}

TEST_F(OrderHistory, RemarksAreAddedOnceAndDeletedOnlyForTheOwnCompany)
{
    auto* combo = dlg->Ctl<QComboBox>(654);
    auto* remark = dlg->Ctl<QPlainTextEdit>(880);
    // Counts the whole table, not one company's remarks. It starts from zero because SetUp empties
    // the table.
    auto count = [&] { return Scalar(QStringLiteral("SELECT count(*) FROM tbRemark")).toInt(); };

    remark->setPlainText(QString());
    dlg->OnBnClickedRemarkAdd();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("메모를 입력하세요")});
    EXPECT_EQ(count(), 0);

    sink.clear();
    // The quotes in the text check that it is escaped on its way into the SQL call and comes back
    // unchanged.
    remark->setPlainText(QStringLiteral("파손 '주의'"));
    dlg->OnBnClickedRemarkAdd();
    EXPECT_TRUE(sink.boxes.isEmpty());
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("파손 '주의'"));
    EXPECT_EQ(remark->toPlainText(), QString()) << "emptied after the add";

    remark->setPlainText(QStringLiteral("파손 '주의'"));
    dlg->OnBnClickedRemarkAdd();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("중복된 내용입니다.")});
    EXPECT_EQ(count(), 1);

    remark->setPlainText(QStringLiteral("파손 '주의' "));
    dlg->OnBnClickedRemarkAdd();
    EXPECT_EQ(count(), 2) << "a trailing blank makes another text";
    EXPECT_EQ(combo->count(), 2);

    // Cancel keeps it; OK deletes the selected one and shows the next in the remark
    combo->setCurrentIndex(0);
    sink.clear();
    // One answer is queued and the first delete uses it up. The second delete gets the sink's
    // default reply, which confirms, so the count drops from 2 to 1.
    sink.answers = {IDCANCEL};
    dlg->OnBnClickedRemarkDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제하시겠습니까?")});
    EXPECT_EQ(count(), 2);
    dlg->OnBnClickedRemarkDelete();
    EXPECT_EQ(count(), 1);
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(remark->toPlainText(), QStringLiteral("파손 '주의' "));

    // a remark of another company is not deleted by its id
    Sql(QStringLiteral("INSERT INTO tbRemark (remark_id, company_id, remark) VALUES (9001, %1, '지사 것'),"
                       " (9002, %2, '남의 것')").arg(kOther).arg(kForeign));
    // The ids are real, so the result 0 means the delete was refused. Neither the sister company's
    // remark nor the foreign one may go: one remark left from above plus these two makes three.
    for (int id : {9001, 9002})
        EXPECT_EQ(AppScalar(QStringLiteral("SELECT ca_DelRemark(%1)").arg(id)).toInt(), 0) << id;
    EXPECT_EQ(count(), 3);
    // nor is one added for another head office's company
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_OrderRemarkAdd(%d, '%s')", kForeign, QStringLiteral("x"))), 0);
    EXPECT_EQ(count(), 3);
}

TEST_F(OrderHistory, CompanyMenuOffersTheListedCompanies)
{
    // Fills the second company list, the one the menu offers. The first list, filled in SetUp,
    // decides which of them may be chosen, and company 12 is in the second list alone.
    auto add2 = [&](int id, const QString& name) {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_strName = name;
        doc->m_arrOurCompany2.push_back(c.get());
        doc->m_mapOurCompany2[id] = std::move(c);
    };
    add2(kCompany, QStringLiteral("본사"));
    add2(kOther, QStringLiteral("지사"));
    add2(kForeign, QStringLiteral("남의회사"));
    QStringList offered;
    int wanted = kOther;
    // Takes the place of the popup menu so that no event loop waits for a user. It notes the
    // captions, with a star for a checked entry, and returns the action whose data is the wanted
    // company id. Both locals are captured by reference, so changing wanted steers the next call;
    // null stands for a dismissed menu.
    dlg->m_fnRunMenu = [&](QMenu& menu, const QPoint&) -> QAction* {
        offered.clear();
        QAction* pick = nullptr;
        for (QAction* a : menu.actions()) {
            offered << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
            if (a->data().toInt() == wanted)
                pick = a;
        }
        return pick;
    };
    dlg->OnBnClickedCompanyDrop();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("본사*"), QStringLiteral("지사"), QStringLiteral("남의회사")}));
    EXPECT_EQ(dlg->m_nCompanyId, kOther);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(782)->text(), QStringLiteral("지사"));

    // a listed company that is not one of the own companies is refused
    wanted = kForeign;
    dlg->OnBnClickedCompanyDrop();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("접수 회사로 선택할 수 없는 회사입니다.")});
    EXPECT_EQ(dlg->m_nCompanyId, kOther);
    // nothing chosen changes nothing
    sink.clear();
    wanted = -1;
    dlg->OnBnClickedCompanyDrop();
    EXPECT_EQ(dlg->m_nCompanyId, kOther);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(OrderHistory, CopyOpensAnotherWindowOfThePool)
{
    COrderWindowPool pool(App(), nullptr);
    CDlgOrderNew* first = pool.Take();
    ASSERT_TRUE(first);
    // A company other than the one logged in, so the copies show that the window's own choice is
    // carried over and not the login's.
    first->SetReceiveCompany(kOther, false);
    first->m_nCustomerId = kCustomer;
    first->m_nPayKind = 2;
    first->m_nCarKind = 3;
    first->m_strPhone = QStringLiteral("01011112222");
    first->m_strStartName = QStringLiteral("출발 상호");
    first->m_strStartDong = QStringLiteral("역삼동");
    first->m_nStartX = 100;
    first->m_nStartCustomerId = 55;
    first->m_strDestName = QStringLiteral("도착 상호");
    first->m_nDestX = 200;
    first->m_strFareBasic = QStringLiteral("15,000");
    first->m_bReserve = true;
    first->DoDataExchange(false);
    const QDateTime reserve(QDate::currentDate().addDays(1), QTime(9, 30));
    // The times are typed straight into the controls, after the exchange has written the members
    // out.
    first->Ctl<QDateTimeEdit>(2065)->setDateTime(reserve);
    first->Ctl<QDateTimeEdit>(719)->setDateTime(reserve);
    first->setGeometry(100, 100, 800, 600);

    struct Case {
        int mode;
        const char* start;
        int startX;
        const char* dest;
        int destX;
    };
    // Mode 0 copies both ends, mode 1 leaves out the start, and mode 2 leaves out the destination.
    // A left-out end must lose its position as well as its name, hence the zeros.
    const Case cases[] = {
        {0, "출발 상호", 100, "도착 상호", 200},
        {1, "", 0, "도착 상호", 200},
        {2, "출발 상호", 100, "", 0},
    };
    // Each copy stays in use, so every pass needs a further window: the first one and three copies
    // make the four that Created reports below.
    for (const Case& c : cases) {
        first->m_nCopyMode = c.mode;
        CDlgOrderNew* copy = first->OnBnClickedCopyOrder();
        ASSERT_TRUE(copy) << c.mode;
        EXPECT_NE(copy, first);
        EXPECT_TRUE(copy->m_bInUse);
        EXPECT_EQ(copy->m_nOrderId, 0) << "a copy is a new order";
        EXPECT_EQ(copy->m_nCompanyId, kOther);
        EXPECT_EQ(copy->Ctl<QLineEdit>(782)->text(), QStringLiteral("지사"));
        EXPECT_EQ(copy->m_nCustomerId, kCustomer);
        EXPECT_EQ(copy->m_nPayKind, 2);
        EXPECT_EQ(copy->m_nCarKind, 3) << "the vehicle is kept";
        EXPECT_EQ(Text(*copy, 761), QStringLiteral("01011112222"));
        EXPECT_EQ(Text(*copy, 920), QString::fromUtf8(c.start)) << c.mode;
        EXPECT_EQ(copy->m_nStartX, c.startX) << c.mode;
        EXPECT_EQ(copy->m_nStartCustomerId, c.mode == 1 ? 0 : 55) << c.mode;
        EXPECT_EQ(Text(*copy, 817), QString::fromUtf8(c.dest)) << c.mode;
        EXPECT_EQ(copy->m_nDestX, c.destX) << c.mode;
        EXPECT_EQ(Text(*copy, 733), QStringLiteral("15,000"));
        // a reservation keeps its time, enabled
        EXPECT_TRUE(copy->Control(2065)->isEnabled());
        EXPECT_TRUE(copy->Control(2067)->isEnabled());
        EXPECT_EQ(copy->Ctl<QDateTimeEdit>(2065)->date(), reserve.date());
        EXPECT_EQ(copy->Ctl<QDateTimeEdit>(719)->time(), reserve.time());
        EXPECT_TRUE(copy->isVisible());
    }
    // each copy sits below and right of the window of the slot before it (its
    // size follows the form's own limits)
    CDlgOrderNew* second = pool.Window(1);
    ASSERT_TRUE(second);
    // With the first window at (100, 100) the copy in slot 1 belongs at (120, 115).
    EXPECT_EQ(second->geometry().topLeft(), first->geometry().topLeft() + QPoint(20, 15));
    EXPECT_EQ(pool.Created(), 4);

    // the drop-down chooses the mode, then copies; the caption comes back
    first->m_nCopyMode = 0;
    first->m_fnRunMenu = [](QMenu& menu, const QPoint&) -> QAction* {
        EXPECT_EQ(menu.actions().size(), 3);
        return menu.actions().at(1); // 출발지없는 복사
    };
    const QString caption = first->Ctl<QPushButton>(464)->text();
    first->OnCopyDropDown();
    EXPECT_EQ(first->m_nCopyMode, 1);
    EXPECT_EQ(first->Ctl<QPushButton>(464)->text(), caption);
    // Slots count from 0 and four were taken before, so the copy made through the drop-down is in
    // slot 4. Its start name is empty because the menu chose mode 1.
    ASSERT_TRUE(pool.Window(4));
    EXPECT_EQ(Text(*pool.Window(4), 920), QString());

    // a full pool: the message, no window
    for (int i = pool.Created(); i < COrderWindowPool::kMaxWindows; ++i)
        ASSERT_TRUE(pool.Take());
    sink.clear();
    EXPECT_EQ(first->OnBnClickedCopyOrder(), nullptr);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("최대창수 초과 입니다.창을 닫아 주세요.")});
}

TEST_F(OrderHistory, ResetEmptiesThePastOrders)
{
    AddPastOrder(900001, kCompany, kCustomer, 0, "지난 상호");
    dlg->m_nCustomerId = kCustomer;
    dlg->FillPastOrdersPage();
    ASSERT_EQ(dlg->m_mapPastOrders.size(), 1u);
    // Both halves must be emptied together: the grid rows and the map of orders that a click reads
    // from.
    dlg->ResetForm();
    EXPECT_TRUE(dlg->m_mapPastOrders.empty());
    EXPECT_EQ(Grid(997)->GetModel()->GetRecordCount(), 0);
    // the SMS page has its columns and no rows
    dlg->FillSmsPage();
    EXPECT_EQ(Grid(1005)->GetModel()->GetColumnCount(), 3);
    EXPECT_EQ(Grid(1005)->GetModel()->GetRecordCount(), 0);
}

} // namespace
