// A salesman's orders and customers on the real database: two salesmen of
// the head office with customers of the same companies and orders over
// several days, live and archived; what each salesman's pages list, a
// one-day period, the customers' password column, the other head office
// refused; then the two pages in a main frame, their columns and the
// layouts they remember from one run to the next.
#include "SalesmenFixture.h"
#include "controls/CRecordBusiness.h"
#include "controls/CRecordCustomer.h"
#include "controls/CRecordReportOldOlderList.h"
#include "core/CObjCustomer.h"
#include "core/CObjOrder.h"
#include "customers/CTabBusinessForm.h"
#include "customers/CViewBusiness.h"
#include "customers/SalesmanCommands.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"

#include <QDateTimeEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace salesmen;

// Orders are numbered upwards from this id. The fixture clears the thousand ids 7710001 to 7711000
// before it places its own, so a case that placed more than a thousand would leave rows that the
// next run does not delete.
constexpr int kFirstOrder = 7710001;

// Fixture with two salesmen, their customers and a fixed set of orders. SetUp writes it all
// through SQL, and the cases read it back through CSalesmanService with Totals and Names, which
// reduce a listing to one value a row. An order is recognised by its total fare, so each Place
// call has a total of its own.
class SalesmanPagesDb : public SalesmenDb {
protected:
    void SetUp() override
    {
        SalesmenDb::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // asked for here; otherwise the inserts below would run on a half-built office.
        if (HasFatalFailure())
            return;
        // Every case numbers its orders from the same first id, so what an earlier case or a
        // broken-off run left in either table has to go before the same ids are inserted again.
        // Both bounds are included.
        Sql(QStringLiteral("DELETE FROM tbOrder WHERE order_id BETWEEN %1 AND %2;"
                           "DELETE FROM tbOrderOld WHERE order_id BETWEEN %1 AND %2")
                .arg(kFirstOrder)
                .arg(kFirstOrder + 999));
        kim = NewSalesman(QStringLiteral("김영업"));
        park = NewSalesman(QStringLiteral("박영업"));
        // kim: a (branch) and c (head office); park: b (branch).
        Assign(a, kim, "김영업");
        Assign(c, kim, "김영업");
        Assign(b, park, "박영업");
        Sql(QStringLiteral("UPDATE customers SET web_id = 'kimweb', web_pwd_hash = crypt('secret-pw', gen_salt('bf')), "
                           "mobile = '01098765432', memo = '단골' WHERE customer_id = %1")
                .arg(a));
        // Orders over 1 to 4 March; some archived, one in both tables with
        // the archive's copy the one to show.
        order = kFirstOrder;
        // This order has to stay the first one placed: it gets the id kFirstOrder, and the column
        // test both expects that id and updates the row by it.
        Place(a, kBranch, "2026-03-01 09:10", Live, 11000);
        Place(a, kBranch, "2026-03-02 10:20", Archived, 12000);
        // One id in both tables, one minute before midnight. It checks two rules at once: the last
        // minute belongs to the day, and an order found twice is listed once, from the archive.
        Place(c, kHead, "2026-03-02 23:59", Both, 13000);
        Place(c, kHead, "2026-03-04 08:00", Archived, 14000);
        Place(b, kBranch, "2026-03-02 11:00", Live, 21000);
        Place(b, kBranch, "2026-03-03 12:00", Archived, 22000);
        // Outside the period, an unassigned customer and the other office's customer.
        Place(a, kBranch, "2026-02-28 23:59", Archived, 10000);
        // Midnight of the 5th is the first moment after a period that ends on the 4th. An end
        // bound that let the next midnight in would add 15000 to kim's list.
        Place(a, kBranch, "2026-03-05 00:00", Live, 15000);
        Place(NewCustomer(kBranch, "영업고객 무소속"), kBranch, "2026-03-02 12:00", Live, 31000);
        Place(foreignCustomer, kForeign, "2026-03-02 12:00", Live, 41000);
        // Messages raised while the data was built are dropped, so the cases can expect an empty
        // list of boxes, or an exact number of them, for their own calls.
        sink.clear();
    }

    // Live rows go to tbOrder, Archived rows to tbOrderOld, and Both writes the same id to each.
    enum Where { Live, Archived, Both };
    // The link between salesman and customer is kept on the customer's row, as id and name
    // together. Orders are not touched, so reassigning a customer changes whose list its existing
    // orders appear in.
    static void Assign(int customer, int salesman, const char* name)
    {
        Sql(QStringLiteral("UPDATE customers SET salesman_id = %1, salesman_name = '%2' WHERE customer_id = %3")
                .arg(salesman)
                .arg(QString::fromUtf8(name))
                .arg(customer));
    }
    // An order of the customer; its total fare names it in the checks.
    void Place(int customer, int company, const char* when, Where where, int total)
    {
        const QString columns = QStringLiteral(
            "(order_id, company_id, customer_id, state, state_detail, share_kind, rider_id, car_kind, pay_kind, "
            "dt_register, dt_receive, customer_name, customer_dept, customer_person, customer_phone, start_place, "
            "dest_place, remark, receiver, start_person, dest_person, start_dept, dest_dept, consign_fare, "
            "customer_charge, basic_fare, add_fare, discount, total_fare)");
        // Only the id, company, customer, time and total vary. The receive time is always five
        // minutes after the register time, so an order placed at 10:20 is received at 10:25. The
        // total is also written into the customer name, which makes the row of total 12000 read
        // "의뢰 12000". The id counter moves once per call, even when two tables are filled.
        const QString values = QStringLiteral(
                                   "(%1, %2, %3, 6, 2, 0, 0, 3, 2, '%4', '%4'::timestamp + interval '5 minutes', "
                                   "'의뢰 %5', 'dept', 'person', '0255512345', '출발', '도착', 'memo', '접수자', "
                                   "'sp', 'dp', 'sd', 'dd', 100, 1400, 1000, 500, 200, %5)")
                                   .arg(order++)
                                   .arg(company)
                                   .arg(customer)
                                   .arg(QString::fromLatin1(when))
                                   .arg(total);
        // The two conditions overlap on purpose: Both passes this one and the next, while Live and
        // Archived pass one each.
        if (where != Archived)
            Sql(QStringLiteral("INSERT INTO tbOrder %1 VALUES %2").arg(columns, values));
        if (where != Live) {
            QString archived = values;
            // the archive's copy of an order in both tables differs
            if (where == Both)
                archived.replace(QStringLiteral("'접수자'"), QStringLiteral("'보관본'"));
            Sql(QStringLiteral("INSERT INTO tbOrderOld %1 VALUES %2").arg(columns, archived));
        }
    }

    // The total fares of what ca_FindBusinessOrder returned, in its order.
    QList<int> Totals(int from, int to, int salesman, bool* failed = nullptr)
    {
        QList<int> totals;
        // One object serves the whole listing: the service fills it for a row and then calls back
        // without arguments, so whatever is needed from a row must be taken inside the callback.
        CObjOrder o;
        const CResult<int> r = CSalesmanService(App()).BusinessOrders(from, to, salesman, o, [&] {
            totals << o.m_nTotalFare;
            if (o.m_nTotalFare == 13000) {
                EXPECT_EQ(o.m_strReceiver, QStringLiteral("보관본"));
            }
        });
        // A caller that expects a refusal passes the flag and judges it itself. Without the flag,
        // a failed call fails the test and prints the messages collected so far.
        if (failed) {
            *failed = !r;
        } else {
            EXPECT_TRUE(r) << qPrintable(sink.texts().join('\n'));
        }
        // On success the returned number has to equal the number of callbacks made, so a row that
        // is counted but not delivered shows up here.
        if (r) {
            EXPECT_EQ(r.Value(), totals.size());
        }
        return totals;
    }
    // Names of the salesman's customers in the order the service delivers them. A refused call
    // fails the test here, so this helper suits only salesmen the operator may read.
    QList<QString> Names(int salesman)
    {
        QList<QString> names;
        const CResult<int> r = CSalesmanService(App()).BusinessCustomers(
            salesman, [&](const CObjCustomer& cu) { names << cu.m_strName; });
        EXPECT_TRUE(r) << qPrintable(sink.texts().join('\n'));
        return names;
    }

    int kim = 0, park = 0, order = kFirstOrder;
};

TEST_F(SalesmanPagesDb, EachSalesmanListsWhatItsCustomersPlacedInThePeriod)
{
    EXPECT_EQ(CSalesmanService::BusinessOrderCall(20260301, 20260304, kim).Text(),
              QStringLiteral("ca_FindBusinessOrder ( 20260301, 20260304 ,%1)").arg(kim));
    struct Case {
        int from, to;
        QList<int> kimTotals, parkTotals; // newest first
    } cases[] = {
        {20260301, 20260304, {14000, 13000, 12000, 11000}, {22000, 21000}},
        {20260302, 20260302, {13000, 12000}, {21000}}, // one day, its last minute included
        {20260303, 20260303, {}, {22000}},
        {20260228, 20260228, {10000}, {}},
        {20260306, 20260310, {}, {}},
        {20260304, 20260301, {}, {}}, // reversed
    };
    // For 2 March alone, kim gets 13000 from 23:59 and 12000 from 10:20: one came from both tables
    // and one from the archive, yet they form a single list, newest first. 11000 of the 1st and
    // 14000 of the 4th fall outside. The reversed period is an empty success, not a failure.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from);
        EXPECT_EQ(Totals(k.from, k.to, kim), k.kimTotals);
        EXPECT_EQ(Totals(k.from, k.to, park), k.parkTotals);
    }
    // A customer moved to the other salesman takes its orders along.
    Assign(a, park, "박영업");
    EXPECT_EQ(Totals(20260301, 20260304, kim), (QList<int>{14000, 13000}));
    // The rows of both customers are merged by time, not grouped by customer: 22000 on the 3rd,
    // 21000 on the 2nd at 11:00, 12000 on the 2nd at 10:20, then 11000 on the 1st.
    EXPECT_EQ(Totals(20260301, 20260304, park), (QList<int>{22000, 21000, 12000, 11000}));
    // An unknown salesman and a date that does not read give nothing.
    EXPECT_EQ(Totals(20260301, 20260304, 999999), QList<int>{});
    // Month 13 and day 99 make no date. Totals is called without the flag, so the call must
    // succeed with no rows rather than report an error.
    EXPECT_EQ(Totals(20261399, 20260304, kim), QList<int>{});
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

TEST_F(SalesmanPagesDb, OrdersCarryThe28ColumnsAndLeaveMaskedForAnotherCompany)
{
    CObjOrder o;
    // The expectations sit inside the callback and would pass unnoticed if no row came, so the
    // rows are counted and the count is checked after each listing.
    int rows = 0;
    ASSERT_TRUE(CSalesmanService(App()).BusinessOrders(20260301, 20260301, kim, o, [&] {
        ++rows;
        EXPECT_EQ(o.m_dtRegister, QDateTime(QDate(2026, 3, 1), QTime(9, 10)));
        EXPECT_EQ(o.m_dtReceive, QDateTime(QDate(2026, 3, 1), QTime(9, 15)));
        EXPECT_EQ(o.m_nState, 6);
        EXPECT_EQ(o.m_nStateDetail, 2);
        EXPECT_EQ(o.m_nCompanyID, kBranch);
        EXPECT_EQ(o.m_nOrderID, kFirstOrder);
        EXPECT_EQ(o.m_nCarKind, 3);
        EXPECT_EQ(o.m_nPayKind, 2);
        // The member names do not match the columns one to one: customer_dept and customer_person
        // arrive in m_strReportText1 and m_strReportText2, while m_strCustomerPerson holds
        // start_person, here "sp". Swapping them would go unseen without a different text in each
        // column.
        EXPECT_EQ((QStringList{o.m_strCustomerName, o.m_strReportText1, o.m_strReportText2, o.m_strCustomerPhone,
                               o.m_strStartPlace, o.m_strDestPlace, o.m_strRemark, o.m_strReceiver,
                               o.m_strCustomerPerson, o.m_strDestPerson, o.m_strStartDept, o.m_strDestDept}),
                  (QStringList{"의뢰 11000", "dept", "person", "0255512345", "출발", "도착", "memo", "접수자", "sp",
                               "dp", "sd", "dd"}));
        EXPECT_EQ((std::array{o.m_nConsignFare, o.m_nCustomerCharge, o.m_nBasicFare, o.m_nAddFare, o.m_nDiscount,
                              o.m_nTotalFare}),
                  (std::array{100, 1400, 1000, 500, 200, 11000}));
    }));
    EXPECT_EQ(rows, 1);

    // The customer's order taken by a company that is not the operator's own.
    Sql(QStringLiteral("UPDATE tbOrder SET company_id = %1 WHERE order_id = %2").arg(kForeign).arg(kFirstOrder));
    rows = 0;
    // The order is still listed, because its customer is still kim's, but the customer's name,
    // phone, remark and person come back empty and the charge is 0, while the total fare stays.
    // The object still holds the first listing's values, so the blanks must have been written by
    // this call.
    ASSERT_TRUE(CSalesmanService(App()).BusinessOrders(20260301, 20260301, kim, o, [&] {
        ++rows;
        EXPECT_EQ(o.m_nCompanyID, kForeign);
        EXPECT_EQ((QStringList{o.m_strCustomerName, o.m_strCustomerPhone, o.m_strRemark, o.m_strCustomerPerson}),
                  (QStringList{"", "", "", ""}));
        EXPECT_EQ(o.m_nCustomerCharge, 0);
        EXPECT_EQ(o.m_nTotalFare, 11000);
    }));
    EXPECT_EQ(rows, 1);
}

TEST_F(SalesmanPagesDb, CustomersIgnoreTheDatesAndNeverCarryAPassword)
{
    EXPECT_EQ(CSalesmanService::BusinessCustomerCall(kim).Text(), QStringLiteral("ca_FindBusinessCustomer (%1)").arg(kim));
    EXPECT_EQ(Names(kim), (QStringList{"영업고객 가", "영업고객 다"}));
    EXPECT_EQ(Names(park), QStringList{"영업고객 나"});
    EXPECT_EQ(Names(999999), QStringList{});

    // The objects are copied out of the callback, so they can be examined together once the call
    // has returned.
    std::vector<CObjCustomer> got;
    ASSERT_TRUE(CSalesmanService(App()).BusinessCustomers(kim, [&](const CObjCustomer& cu) { got.push_back(cu); }));
    // Fatal, because the elements 0 and 1 are read below.
    ASSERT_EQ(got.size(), 2u);
    const CObjCustomer& cu = got[0];
    EXPECT_EQ(cu.m_nCustomerID, a);
    EXPECT_EQ(cu.m_strTel, QStringLiteral("02-555-0000"));
    EXPECT_EQ(cu.m_strWebID, QStringLiteral("kimweb"));
    EXPECT_TRUE(cu.m_strWebPW.isEmpty());
    EXPECT_TRUE(got[1].m_strWebPW.isEmpty());
    EXPECT_EQ(cu.m_strMobile, QStringLiteral("01098765432"));
    EXPECT_EQ(cu.m_strMemo, QStringLiteral("단골"));
    EXPECT_EQ(cu.m_strSalesman, QStringLiteral("김영업"));
    // Column 31 leaves the server empty although the customer holds a password.
    EXPECT_NE(Scalar(QStringLiteral("SELECT web_pwd_hash FROM customers WHERE customer_id = %1").arg(a)), QString());
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

TEST_F(SalesmanPagesDb, AnotherHeadOfficesSalesmanIsRefused)
{
    // The foreign customer has an order on 2 March, within the period asked for. With the salesman
    // assigned to it there is something to find, so the empty list comes from the refusal and not
    // from missing data.
    Assign(foreignCustomer, foreignSalesman, "남의영업");
    bool failed = false;
    EXPECT_EQ(Totals(20260301, 20260304, foreignSalesman, &failed), QList<int>{});
    EXPECT_TRUE(failed);
    int rows = 0;
    EXPECT_FALSE(CSalesmanService(App()).BusinessCustomers(foreignSalesman, [&](const CObjCustomer&) { ++rows; }));
    EXPECT_EQ(rows, 0);
    // One box for each of the two refused calls.
    EXPECT_EQ(sink.boxes.size(), 2);
}

// The two pages in a main frame.
class SalesmanPages : public SalesmanPagesDb {
protected:
    void SetUp() override
    {
        SalesmanPagesDb::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Has to precede the frame, so that the layouts its pages read and save go to the
        // temporary directory, which starts empty for every case, and not to the user's own
        // profile.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        MakeFrame();
    }
    // The frame goes first, while the document and the profile file its pages use are still there.
    // The application's plain pointer is cleared before the document it points to is destroyed,
    // and the profile override is lifted only when nothing is left to save. It also runs after a
    // SetUp that stopped early, where resetting the empty pointers does nothing.
    void TearDown() override
    {
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        SalesmanPagesDb::TearDown();
    }
    void MakeFrame()
    {
        // Assigning alone would build the new frame first and destroy the old one afterwards. The
        // old one has to be gone beforehand, so that its layouts are saved before the new frame's
        // pages look for them, as after a real restart.
        frame.reset();
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        RegisterSalesmanCommands(App(), frame.get());
    }
    // Gives null when the section's view is not there, the page cannot be selected or the active
    // page is of another class. Callers assert on the result before using it.
    CTabBusinessForm* Show(int pageId)
    {
        frame->SwitchView(CMainFrame::TabBusiness);
        auto* view = qobject_cast<CViewBusiness*>(frame->FindMainView(CMainFrame::TabBusiness));
        if (!view || !view->SelectPage(pageId))
            return nullptr;
        return qobject_cast<CTabBusinessForm*>(frame->ActivePage());
    }
    // Clicks the salesman's record without loading anything; the load command follows separately.
    // An id that is not in the list clicks nothing and reports nothing, so a mistake shows only in
    // the rows loaded later.
    static void Choose(CTabBusinessForm* page, int salesman)
    {
        CReportModel* m = page->SalesmanGrid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordBusiness*>(m->GetRecord(i)); r && r->m_nSalesmanID == salesman)
                page->OnSalesmanClick(r);
    }
    // Captions by current position, hidden columns included, so a moved column changes the result
    // and a hidden one does not.
    static QStringList Captions(const CReportModel* m)
    {
        QStringList out;
        for (int i = 0; i < m->GetColumnCount(); ++i)
            out << m->GetColumn(i)->GetCaption();
        return out;
    }
    // The second number picks an item of the record, not a position on screen. The two agree only
    // while no column has been moved. The row has to exist, so the cases assert the record count
    // first.
    static QString Cell(const CReportModel* m, int row, int item)
    {
        return m->GetRecord(row)->GetItem(item)->GetCaption(nullptr);
    }

    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(SalesmanPages, OrdersPageListsTheChosenSalesmansOrdersOfTheRibbonsPeriod)
{
    CTabBusinessForm* page = Show(CTabBusinessForm::PageOrders);
    ASSERT_NE(page, nullptr);
    auto* view = qobject_cast<CViewBusiness*>(frame->FindMainView(CMainFrame::TabBusiness));
    EXPECT_EQ(view->PageIds(), (QList<int>{248, 257, 258}));
    EXPECT_EQ(view->Captions(), (QStringList{"영업기사별 정산", "영업기사별 접수내역", "영업기사별 고객"}));
    CReportModel* m = page->DataGrid()->GetModel();
    EXPECT_EQ(Captions(m),
              (QStringList{"날짜", "접수시간", "상태", "공유", "접수회사", "요금구분", "기사명", "차종", "의뢰지",
                           "의뢰지부서", "의뢰지담당자", "출발지담당자", "도착지담당자", "연락처", "출발동", "도착동",
                           "적요", "접수자", "출발지부서", "도착지부서", "탁송료", "고객청구요금", "기본료",
                           "추가요금", "할인요금", "합계"}));
    for (int i = 0; i < m->GetColumnCount(); ++i) {
        // Column 13 is "연락처", the only one that keeps its own width setting instead of sharing the
        // grid's width.
        EXPECT_EQ(m->GetColumn(i)->IsAutoSize(), i != 13) << i;
        EXPECT_TRUE(m->GetColumn(i)->IsVisible()) << i;
    }
    // The alignment value can carry other flags, so only the bits of the text alignment are
    // compared.
    EXPECT_EQ(m->GetColumn(13)->GetAlignment() & CReportColumn::TextAlignMask, CReportColumn::AlignLeft);
    EXPECT_EQ(m->GetColumn(2)->GetAlignment() & CReportColumn::TextAlignMask, CReportColumn::AlignCenter);

    page->RibbonDate(700)->setDate(QDate(2026, 3, 2));
    page->RibbonDate(701)->setDate(QDate(2026, 3, 2));
    Choose(page, kim);
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_LOAD));
    ASSERT_EQ(m->GetRecordCount(), 2);
    EXPECT_EQ(Cell(m, 0, 25), QStringLiteral("13,000"));
    EXPECT_EQ(Cell(m, 1, 25), QStringLiteral("12,000"));
    EXPECT_EQ(Cell(m, 1, 0), QStringLiteral("03/02"));
    // The time column shows when the order was received, not registered: 10:20 plus five minutes.
    EXPECT_EQ(Cell(m, 1, 1), QStringLiteral("10:25"));
    EXPECT_EQ(Cell(m, 1, 8), QStringLiteral("의뢰 12000"));
    EXPECT_EQ(Cell(m, 1, 13), QStringLiteral("02-5551-2345"));
    EXPECT_EQ(Cell(m, 1, 16), QStringLiteral("memo"));
    EXPECT_EQ(Cell(m, 0, 17), QStringLiteral("보관본"));
    for (int r = 0; r < m->GetRecordCount(); ++r)
        EXPECT_NE(dynamic_cast<CRecordReportOldOlderList*>(m->GetRecord(r)), nullptr);

    // The other salesman by a double click, the whole period.
    page->RibbonDate(700)->setDate(QDate(2026, 3, 1));
    page->RibbonDate(701)->setDate(QDate(2026, 3, 4));
    CReportModel* list = page->SalesmanGrid()->GetModel();
    for (int i = 0; i < list->GetRecordCount(); ++i)
        if (auto* r = dynamic_cast<CRecordBusiness*>(list->GetRecord(i)); r && r->m_nSalesmanID == park)
            page->OnSalesmanDblClick(r);
    // No load command was given, so the double click has both chosen park and loaded his orders.
    // The count alone would not prove it, as kim's earlier listing also had two rows; the totals
    // below do.
    ASSERT_EQ(m->GetRecordCount(), 2);
    EXPECT_EQ(Cell(m, 0, 25), QStringLiteral("22,000"));
    EXPECT_EQ(Cell(m, 1, 25), QStringLiteral("21,000"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

TEST_F(SalesmanPages, CustomersPageShowsTheSalesmansCustomersWhateverTheDates)
{
    CTabBusinessForm* page = Show(CTabBusinessForm::PageCustomers);
    ASSERT_NE(page, nullptr);
    CReportModel* m = page->DataGrid()->GetModel();
    EXPECT_EQ(Captions(m), (QStringList{"ID", "거래처", "부서명", "고객명", "전화번호", "담당자", "결제", "회사",
                                        "기준동", "주소", "완료건", "적립금", "배차해피콜X", "완료해피콜X", "최초이용",
                                        "최근이용", "메모", "휴대폰", "인터넷ID/PW", "영업"}));
    // Columns 8 and 9, "기준동" and "주소", start hidden but stay in the model, which is why their
    // captions are in the list above.
    for (int i = 0; i < m->GetColumnCount(); ++i)
        EXPECT_EQ(m->GetColumn(i)->IsVisible(), i != 8 && i != 9) << i;

    // Dates with no order at all: the customers are listed all the same.
    page->RibbonDate(700)->setDate(QDate(2001, 1, 1));
    page->RibbonDate(701)->setDate(QDate(2001, 1, 1));
    Choose(page, kim);
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_LOAD));
    ASSERT_EQ(m->GetRecordCount(), 2);
    auto* row = dynamic_cast<CRecordCustomer*>(m->GetRecord(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_nCustomerID, a);
    EXPECT_EQ(Cell(m, 0, CRecordCustomer::CellName), QStringLiteral("영업고객 가"));
    // The column joins login and password with a slash. Nothing follows the slash although this
    // customer has a password, because the service delivers that field empty.
    EXPECT_EQ(Cell(m, 0, CRecordCustomer::CellLogin), QStringLiteral("kimweb/"));
    EXPECT_EQ(Cell(m, 0, CRecordCustomer::CellMobile), QStringLiteral("010-9876-5432"));
    EXPECT_EQ(Cell(m, 0, CRecordCustomer::CellSalesman), QStringLiteral("김영업"));
    EXPECT_EQ(Cell(m, 1, CRecordCustomer::CellName), QStringLiteral("영업고객 다"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

// What the operator changes on each page, then the program closed and started again.
TEST_F(SalesmanPages, LayoutsComeBackAfterARestartAndPage248StartsAsBuilt)
{
    CTabBusinessForm* orders = Show(CTabBusinessForm::PageOrders);
    ASSERT_NE(orders, nullptr);
    orders->DataGrid()->GetModel()->MoveColumn(16, 0); // "적요" first
    // Moving "적요" from 16 to 0 pushes the columns before it one place to the right, so "날짜" is now
    // at 1.
    orders->DataGrid()->GetModel()->GetColumn(1)->SetWidth(91); // "날짜", now second
    CTabBusinessForm* customers = Show(CTabBusinessForm::PageCustomers);
    ASSERT_NE(customers, nullptr);
    CReportControl* grid = customers->DataGrid();
    // "기준동" and "주소" shown through "항목 보기", "메모" narrower.
    CReportHeaderMenu(grid, grid->GetModel()->GetColumn(0)).Execute(CReportHeaderMenu::ID_SHOW_COLUMN_BASE + 8);
    CReportHeaderMenu(grid, grid->GetModel()->GetColumn(0)).Execute(CReportHeaderMenu::ID_SHOW_COLUMN_BASE + 9);
    grid->GetModel()->MoveColumn(3, 1); // "고객명" second
    // The move above shifts only positions 1 to 3, so 8, 9 and 16 still mean "기준동", "주소" and "메모".
    grid->GetModel()->FindColumn(16)->SetWidth(55);
    CTabBusinessForm* settlement = Show(CTabBusinessForm::PageSettlement);
    ASSERT_NE(settlement, nullptr);
    // The same kind of change on the settlement page, as a counter-check: this one must not come
    // back.
    settlement->DataGrid()->GetModel()->MoveColumn(5, 0);
    settlement->DataGrid()->GetModel()->GetColumn(1)->SetWidth(33);

    MakeFrame(); // the old frame, its section and its pages are gone
    // Checked before the new frame opens a page, so the saved state found here can only come from
    // the old one.
    for (const char* section : {"TabBusinessOrder", "TabBusinessCustomer"})
        EXPECT_FALSE(CProfile::GetProfileBinary(QString::fromLatin1(section), QStringLiteral("State")).isEmpty())
            << section;

    orders = Show(CTabBusinessForm::PageOrders);
    ASSERT_NE(orders, nullptr);
    CReportModel* m = orders->DataGrid()->GetModel();
    EXPECT_EQ(m->GetColumn(0)->GetCaption(), QStringLiteral("적요"));
    EXPECT_EQ(m->GetColumn(1)->GetCaption(), QStringLiteral("날짜"));
    EXPECT_EQ(m->GetColumn(1)->GetWidth(), 91);

    customers = Show(CTabBusinessForm::PageCustomers);
    ASSERT_NE(customers, nullptr);
    m = customers->DataGrid()->GetModel();
    EXPECT_TRUE(m->FindColumn(8)->IsVisible());
    EXPECT_TRUE(m->FindColumn(9)->IsVisible());
    EXPECT_EQ(m->GetColumn(1)->GetCaption(), QStringLiteral("고객명"));
    EXPECT_EQ(m->FindColumn(16)->GetWidth(), 55);

    settlement = Show(CTabBusinessForm::PageSettlement);
    ASSERT_NE(settlement, nullptr);
    m = settlement->DataGrid()->GetModel();
    // Neither the move nor the width of 33 has survived: "현금콜" is first again and the second
    // column has a width of 60.
    EXPECT_EQ(m->GetColumn(0)->GetCaption(), QStringLiteral("현금콜"));
    EXPECT_EQ(m->GetColumn(1)->GetWidth(), 60);
}

TEST_F(SalesmanPages, AnUnreadableLayoutLeavesTheColumnsAsBuilt)
{
    // Stored before the page is first shown, so that the bad bytes are already there when the page
    // sets up its columns. They must be passed over silently: all 20 columns remain, the two
    // hidden ones stay hidden and no box appears.
    CProfile::WriteProfileBinary(QStringLiteral("TabBusinessCustomer"), QStringLiteral("State"),
                                 QByteArray("not a layout"));
    CTabBusinessForm* page = Show(CTabBusinessForm::PageCustomers);
    ASSERT_NE(page, nullptr);
    CReportModel* m = page->DataGrid()->GetModel();
    ASSERT_EQ(m->GetColumnCount(), 20);
    EXPECT_EQ(m->GetColumn(0)->GetCaption(), QStringLiteral("ID"));
    EXPECT_FALSE(m->FindColumn(8)->IsVisible());
    EXPECT_FALSE(m->FindColumn(9)->IsVisible());
    EXPECT_TRUE(sink.boxes.isEmpty());
}

} // namespace
