// The rows of the dispatch dialog and of a rider's order list: cells from
// orders, short orders and list entries, the total row and the colours.
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjOrder.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CRecordRiderFind.h"
#include "document/CPloverDoc.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItem.h"

#include <gtest/gtest.h>

namespace {

// A fixed day keeps the expected dates and tooltips literal.
const QDate kDay(2026, 3, 2);
QDateTime At(int h, int m) { return QDateTime(kDay, QTime(h, m)); }

// Flattens a row into its cell texts in column order, so that a test can compare a whole row or
// pick a cell by index.
QStringList Captions(const CReportRecord& r)
{
    QStringList out;
    for (int i = 0; i < r.GetItemCount(); ++i)
        out << r.GetItem(i)->GetCaption(nullptr);
    return out;
}

// Asks the row for its colours and font as the report control would when drawing. The row index is
// passed separately from the record, so one record can be tested at several positions.
CReportItemMetrics Metrics(CReportRecord& r, int rowIndex)
{
    CReportDrawArgs args;
    args.pRecord = &r;
    args.nRowIndex = rowIndex;
    CReportItemMetrics m;
    r.GetItemMetrics(&args, &m);
    return m;
}

// Registration at 08:50 and dispatch at 09:10 are fixed, while the caller sets the times whose
// display depends on state or order. Tests receive at 09:00, which leaves a gap after registration
// where a pickup counts for one kind of row and not for another.
CObjOrder Order(int state, const QDateTime& receive, const QDateTime& pickup, const QDateTime& complete)
{
    CObjOrder o;
    o.m_nOrderID = 77;
    o.m_nState = short(state);
    o.m_dtRegister = At(8, 50);
    o.m_dtReceive = receive;
    o.m_dtBaecha = At(9, 10);
    o.m_dtPickup = pickup;
    o.m_dtComplete = complete;
    o.m_strStartPlace = QStringLiteral("역삼동");
    o.m_strDestPlace = QStringLiteral("서초동");
    o.m_nTotalFare = 12000;
    return o;
}

TEST(RiderOrderRow, PickupAndCompletionShowOnlyOnceReached)
{
    // Both times are filled in each case, so a "-" comes from the rule and not from a missing
    // value. State 5 reveals the pickup and state 6 the completion as well, but a pickup at 08:40,
    // before receipt at 09:00, stays hidden.
    struct Case {
        int state;
        QDateTime pickup, complete;
        const char *pickupText, *completeText;
    } cases[] = {
        {4, At(9, 40), At(10, 0), "-", "-"},
        {5, At(9, 40), At(10, 0), "09:40", "-"},
        {5, At(8, 40), At(10, 0), "-", "-"},  // pickup earlier than received
        {6, At(9, 40), At(10, 5), "09:40", "10:05"},
    };
    for (const Case& c : cases) {
        const CObjOrder o = Order(c.state, At(9, 0), c.pickup, c.complete);
        const CObjDetectRiderOrder entry(o);
        // The same order is fed in directly and as a list entry; both constructors must yield the
        // same seven cells.
        for (const CRecordRiderBaecha& row : {CRecordRiderBaecha(o), CRecordRiderBaecha(entry)}) {
            const QStringList cells = Captions(row);
            ASSERT_EQ(cells.size(), 7);
            EXPECT_EQ(cells[1], QStringLiteral("09:10"));
            EXPECT_EQ(cells[2], QString::fromUtf8(c.pickupText)) << c.state;
            EXPECT_EQ(cells[3], QString::fromUtf8(c.completeText)) << c.state;
            EXPECT_EQ(cells[6], QStringLiteral("12,000"));
            EXPECT_EQ(row.m_nOrderID, 77);
        }
    }
    const CRecordRiderBaecha done(Order(6, At(9, 0), At(9, 40), At(10, 5)));
    EXPECT_EQ(done.GetItem(3)->GetTooltip(), QStringLiteral("2026년03월02일 10시05분00초"));
    EXPECT_EQ(done.GetItem(2)->GetTooltip(), QStringLiteral("2026년03월02일 09시40분00초"));
}

TEST(RiderOrderRow, ShortOrdersCountThePickupFromRegistration)
{
    // The pickup at 08:55 lies before receipt at 09:00, which would hide it in a row made from a
    // full order. Here it is measured against registration at 08:50 and therefore shows.
    CObjSmplOrder s(Order(5, At(9, 0), At(8, 55), QDateTime()));
    s.m_dtRun = At(9, 20);
    const QStringList cells = Captions(CRecordRiderBaecha(s));
    EXPECT_EQ(cells[1], QStringLiteral("09:10")) << "배차 is the dispatch time, not the progress time";
    EXPECT_EQ(cells[2], QStringLiteral("08:55")) << "registered 08:50";
    // The constructor with a leading number builds a four-cell row; its first cell is left out of
    // the comparison.
    const QStringList shortRow = Captions(CRecordRiderBaecha(3, s));
    EXPECT_EQ(shortRow.mid(1), (QStringList{"역삼동", "서초동", "12,000"}));
}

TEST(RiderOrderRow, TotalRowOfAListAndOfAnEmptyOne)
{
    int count = 0, total = 0;
    // The order with fare 0 still counts, hence three orders and a total of 15,000.
    for (int fare : {10000, 0, 5000}) {
        ++count;
        total += fare;
    }
    EXPECT_EQ(Captions(CRecordRiderBaecha(count, total)),
              (QStringList{"합 계", "", "3건", "", "", "", "15,000"}));
    CRecordRiderBaecha empty(0, 0);
    EXPECT_EQ(Captions(empty), (QStringList{"합 계", "", "0건", "", "", "", "-"}));
    EXPECT_EQ(empty.m_nOrderID, 0);
    // SetTotal rewrites the cells of an existing row. A total of zero or below shows as "-",
    // whereas the count is printed even when it is 0.
    empty.SetTotal(1234, -5);
    EXPECT_EQ(Captions(empty)[2], QStringLiteral("1,234건"));
    EXPECT_EQ(Captions(empty)[6], QStringLiteral("-"));
    EXPECT_EQ(Metrics(empty, 1).clrBackground, QColor(245, 245, 245));
    // An invalid colour means the row sets no background of its own; the grey band falls on the
    // odd row index.
    EXPECT_FALSE(Metrics(empty, 2).clrBackground.isValid());
}

TEST(BaechaOrderRow, CellsReservationAndStateColours)
{
    CPloverApp app;
    CPloverDoc doc(app);
    // Each palette entry gets its own red value, so a background tells which entry was used: red
    // 10 is entry 1, red 20 entry 2.
    for (int i = 0; i < 11; ++i)
        app.m_clrRecord[size_t(i)] = QColor(10 * i, 100, 200);
    CObjOrder o = Order(1, At(9, 0), QDateTime(), QDateTime());
    o.m_dtReserve = At(14, 30);
    o.m_strReceiver = QStringLiteral("접수자A");
    CRecordBaechaOrder reserved(o, doc);
    const QStringList cells = Captions(reserved);
    ASSERT_EQ(cells.size(), 10);
    EXPECT_EQ(cells[0], QStringLiteral("03/02"));
    EXPECT_EQ(reserved.GetItem(0)->GetTooltip(), QStringLiteral("2026년03월02일 08시50분00초"));
    EXPECT_EQ(cells[1], QStringLiteral("77"));
    EXPECT_EQ(cells[8], QStringLiteral("14:30"));
    EXPECT_EQ(cells[9], QStringLiteral("접수자A"));
    EXPECT_EQ(reserved.OrderID(), 77);
    EXPECT_EQ(Metrics(reserved, 0).clrBackground, QColor(10, 100, 200));
    EXPECT_FALSE(Metrics(reserved, 0).bBold);

    // The reservation time is still set in the order, so the "-" in cell 8 and its tooltip results
    // from state 2 alone.
    o.m_nState = 2;
    CRecordBaechaOrder received(o, doc);
    EXPECT_EQ(received.GetItem(8)->GetCaption(nullptr), QStringLiteral("-"));
    EXPECT_EQ(received.GetItem(8)->GetTooltip(), QStringLiteral("-"));
    EXPECT_TRUE(Metrics(received, 0).bBold);
    // The state colour also applies on an odd row, where the other row types show their grey band.
    EXPECT_EQ(Metrics(received, 1).clrBackground, QColor(20, 100, 200));
}

TEST(RiderDistanceRow, KilometresAndBanding)
{
    // The distance 1234 appears in kilometres with one decimal, and the leading 5 comes back as
    // the rider's ID.
    CRecordRiderDistance row(5, 1000, QStringLiteral("본사"), QStringLiteral("IG홍길동"), 12, QStringLiteral("01012345678"),
                             1234, 0, 1);
    EXPECT_EQ(row.GetItem(5)->GetCaption(nullptr), QStringLiteral("1.2"));
    EXPECT_EQ(row.GetItem(1)->GetCaption(nullptr), QStringLiteral("IG홍길동"));
    EXPECT_EQ(row.RiderID(), 5);
    EXPECT_EQ(Metrics(row, 3).clrBackground, QColor(245, 245, 245));
    EXPECT_FALSE(Metrics(row, 0).clrBackground.isValid());
}

} // namespace
