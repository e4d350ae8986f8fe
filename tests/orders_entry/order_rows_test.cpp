// The order window's today and past-order rows: times by state, vehicle
// texts, colours; the rider's current orders beside the rider.
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/CRecordNear.h"
#include "orders/entry/CRecordToday.h"
#include "platform/CReportControl.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Builds orders in memory, wraps them in the two row types and reads back the captions, tooltips
// and draw metrics a grid would use. Both row types take the same order, so the tests can set
// today's rules beside those for past orders. The last test goes through the database instead: it
// stores orders, loads the rider's grid in the dialog and compares its rows with what the server
// holds, not with the document's own copies.
QDateTime At(int h, int m, int s = 0) { return QDateTime(QDate(2026, 3, 2), QTime(h, m, s)); }

// Every time is filled in whatever the state, so a "-" in a row comes from the state rule and not
// from a missing time.
CObjOrder Order(int state)
{
    CObjOrder o;
    o.m_nOrderID = 5;
    o.m_nState = short(state);
    o.m_dtRegister = At(8, 0);
    o.m_dtReceive = At(8, 1);
    o.m_dtReserve = At(15, 30);
    o.m_dtBaecha = At(9, 10, 11);
    o.m_dtPickup = At(9, 40, 12);
    o.m_dtComplete = At(10, 5, 13);
    return o;
}

// Asks for the caption without draw arguments. The item is not checked for null, so the index must
// be a column the row has.
QString Cell(const CReportRecord& r, int item) { return r.GetItem(item)->GetCaption(nullptr); }

TEST(OrderRows, TimesByState)
{
    using T = CRecordToday;
    // The reservation shows in state 1 only. Dispatch shows in states 4 to 6, pickup from 5 and
    // completion at 6; states 2 and 7 show none of the four.
    struct { int state; const char *reserve, *dispatch, *pickup, *complete; } today[] = {
        {1, "15:30", "-", "-", "-"},
        {2, "-", "-", "-", "-"},
        {4, "-", "09:10", "-", "-"},
        {5, "-", "09:10", "09:40", "-"},
        {6, "-", "09:10", "09:40", "10:05"},
        {7, "-", "-", "-", "-"},
    };
    for (const auto& c : today) {
        const CRecordToday row(Order(c.state), nullptr);
        EXPECT_EQ(Cell(row, T::kReserve), QString::fromUtf8(c.reserve)) << c.state;
        EXPECT_EQ(Cell(row, T::kDispatch), QString::fromUtf8(c.dispatch)) << c.state;
        EXPECT_EQ(Cell(row, T::kPickup), QString::fromUtf8(c.pickup)) << c.state;
        EXPECT_EQ(Cell(row, T::kComplete), QString::fromUtf8(c.complete)) << c.state;
    }
    const CRecordToday progress(Order(4), nullptr);
    // The tooltip gives the full date and the seconds that the cell's 09:10 drops, but it follows
    // the same state rule: pickup stays "-" in state 4 although the order has a time for it.
    EXPECT_EQ(progress.GetItem(T::kDispatch)->GetTooltip(), QStringLiteral("2026년03월02일 09시10분11초"));
    EXPECT_EQ(progress.GetItem(T::kPickup)->GetTooltip(), QStringLiteral("-"));
    EXPECT_EQ(Cell(progress, T::kDate), QStringLiteral("03/02"));

    // A past order shows the three times with seconds whatever its state.
    const CRecordNear past(Order(4), nullptr, 3);
    EXPECT_EQ(Cell(past, T::kDispatch), QStringLiteral("09:10:11"));
    EXPECT_EQ(Cell(past, T::kPickup), QStringLiteral("09:40:12"));
    EXPECT_EQ(Cell(past, T::kComplete), QStringLiteral("10:05:13"));
    EXPECT_EQ(Cell(past, CRecordNear::kNumber), QStringLiteral("3"));
    // The reservation is the exception among a past order's times: it still depends on the state,
    // so state 1 shows it and state 4 does not.
    EXPECT_EQ(Cell(CRecordNear(Order(1), nullptr, 1), T::kReserve), QStringLiteral("15:30"));
    EXPECT_EQ(Cell(past, T::kReserve), QStringLiteral("-"));
}

TEST(OrderRows, VehicleAndPaymentTexts)
{
    // The goods kinds 6-11 of the order window show their names, in today's
    // and in the past orders' rows alike.
    struct { int kind; const char* text; } cases[] = {
        {0, "오토"}, {3, "밴"},   {5, "트럭"}, {6, "서류"}, {7, "박스"},  {8, "꽃"},
        {9, "케익"}, {10, "기타"}, {11, "대리"}, {12, "-"},  {-1, "-"},
    };
    for (const auto& c : cases) {
        CObjOrder o = Order(2);
        o.m_nCarKind = short(c.kind);
        EXPECT_EQ(Cell(CRecordToday(o, nullptr), CRecordToday::kCar), QString::fromUtf8(c.text)) << c.kind;
        EXPECT_EQ(Cell(CRecordNear(o, nullptr, 1), CRecordToday::kCar), QString::fromUtf8(c.text)) << c.kind;
    }
    CObjOrder o = Order(2);
    o.m_nPayKind = 1;
    EXPECT_EQ(Cell(CRecordToday(o, nullptr), CRecordToday::kPayment), QStringLiteral("착불"));
}

// Asks a record for its colours and font as a grid would when painting row 0. Only the record and
// the row index are filled in, so the other arguments keep their defaults.
CReportItemMetrics Metrics(CReportRecord& r)
{
    CReportDrawArgs args;
    args.pRecord = &r;
    args.nRowIndex = 0;
    CReportItemMetrics m;
    r.GetItemMetrics(&args, &m);
    return m;
}

TEST(OrderRows, StateColoursBoundsAndBoldReceived)
{
    // The rows are not handed this object, yet their background comes from its colour table, so it
    // has to exist while they are measured.
    CPloverApp app;
    // The red part tells the states apart: state 2 gives 40 and state 9 gives 180. The highest
    // index, 10, gives 200, still within a colour's range.
    for (int i = 0; i < 11; ++i)
        app.m_clrRecord[size_t(i)] = QColor(20 * i, 50, 50);
    struct { int state; bool todayColoured; } cases[] = {{0, true}, {2, true}, {7, true}, {8, false}, {9, false}};
    for (const auto& c : cases) {
        CObjOrder o;
        o.m_nOrderID = 1;
        o.m_nState = short(c.state);
        CRecordToday today(o, nullptr);
        CRecordNear near(o, nullptr, 1);
        const CReportItemMetrics t = Metrics(today), n = Metrics(near);
        // An invalid colour means that the row sets no background. Today's rows do so for states 8
        // and 9, where a past order still takes its colour from the table.
        EXPECT_EQ(t.clrBackground.isValid(), c.todayColoured) << c.state;
        if (c.todayColoured) {
            EXPECT_EQ(t.clrBackground, QColor(20 * c.state, 50, 50));
        }
        EXPECT_EQ(n.clrBackground, QColor(20 * c.state, 50, 50)) << c.state;
        EXPECT_EQ(t.bBold, c.state == 2);
        EXPECT_EQ(n.bBold, c.state == 2);
    }
}

class RiderOrders : public DbTest {};

// Grid 1002 lists the orders the server says the rider holds now (states 3
// to 5), not what the day's short orders said when they were read.
TEST_F(RiderOrders, TheOrderWindowListsTheOrdersTheRiderHoldsNow)
{
    constexpr int kCompany = 10;
    constexpr int kRider = 7;
    // Leaves no orders but those inserted below, so the grid can be compared as a whole, and
    // removes the rider so its id can be inserted again.
    Sql(QStringLiteral("DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrder;"
                       "DELETE FROM riders WHERE rider_id = %1;").arg(kRider));
    PutCompanies({{kCompany, "본사", 7, 3}});
    // Orders 3 and 4 are in states 3 and 4 and count as held; 6 and 8 are in state 6 and do not.
    // Order 8 alone starts at 논현동, so it would stand out if it were listed.
    Sql(QStringLiteral("INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (%1, %2, 77, '김기사');"
                       "INSERT INTO tbOrder (order_id, company_id, rider_id, rider_no, rider_company_id, state,"
                       " start_place, dest_place, total_fare, dt_register, dt_receive) VALUES"
                       " (3, %2, %1, 77, %2, 3, '역삼동', '서초동', 3000, localtimestamp(0), localtimestamp(0)),"
                       " (4, %2, %1, 77, %2, 4, '역삼동', '서초동', 4000, localtimestamp(0), localtimestamp(0)),"
                       " (6, %2, %1, 77, %2, 6, '역삼동', '서초동', 6000, localtimestamp(0), localtimestamp(0)),"
                       " (8, %2, %1, 77, %2, 6, '논현동', '서초동', 8000, localtimestamp(0), localtimestamp(0))")
            .arg(kRider)
            .arg(kCompany));
    App().m_nCompanyCode = kCompany;
    App().m_nUserID = LogInToCompany(kCompany);
    CPloverDoc doc(App());
    // The application gets a plain pointer to a local document, so it is cleared at the end, after
    // the dialog has gone.
    App().m_pDoc = &doc;
    doc.LoadAllOrders(); // the session knows its companies
    // A reference into the map: it ends when the rider is erased further down and must not be used
    // after that.
    auto& rider = doc.m_mapActiveRider[kRider];
    rider = std::make_unique<CObjRider>();
    rider->m_nRiderID = kRider;
    // the day's short orders still hold order 8 as picked up
    CObjOrder stale = Order(5);
    stale.m_nOrderID = 8;
    stale.m_nRiderID = kRider;
    auto& kept = doc.m_mapSimpleOrder[8];
    kept = std::make_unique<CObjSmplOrder>(stale);
    // The document's map owns the short order, and the rider's list only points to it.
    rider->m_listOrder.append(kept.get());
    {
        CDlgOrderNew dlg(App());
        dlg.LoadRiderOrders(kRider);
        CReportModel* m = dlg.Ctl<CReportControl>(1002)->GetModel();
        QStringList rows;
        for (int i = 0; i < m->GetRecordCount(); ++i)
            rows << QStringLiteral("%1|%2|%3").arg(Cell(*m->GetRecord(i), 1), Cell(*m->GetRecord(i), 2),
                                                  Cell(*m->GetRecord(i), 3));
        // Sorted so that the comparison does not depend on the order in which the records arrive.
        rows.sort();
        EXPECT_EQ(rows, (QStringList{"역삼동|서초동|3,000", "역삼동|서초동|4,000"}));
        // a rider that is not followed lists nothing
        doc.m_mapActiveRider.erase(kRider);
        // The server still has orders 3 and 4 for this rider, so the empty grid comes from the
        // missing entry in the document, and the earlier rows must be removed too.
        dlg.LoadRiderOrders(kRider);
        EXPECT_EQ(m->GetRecordCount(), 0);
    }
    App().m_pDoc = nullptr;
}

} // namespace
