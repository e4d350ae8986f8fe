/*
 * Builds order-board rows straight from in-memory orders and checks the captions, tooltips,
 * colours and bold flag their cells report, with no window or database. The fixture fills a
 * document with two companies, two riders and a dispatch group, plus a baseline order that the
 * tests alter directly or copy. A row is built on the order's address, and its cells look names up
 * through the current CCellSources, so that must be registered before rows are read. Changes made
 * to the order after construction are followed by RefreshCells before the cells are checked again.
 */
#include "controls/CCellSources.h"
#include "controls/CMessageRecordItemState.h"
#include "core/CObjBaechaGroup.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/board/CRecordHome.h"
#include "platform/ColorRef.h"
#include "platform/CReportColumn.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using R = CRecordHome;

// Fixed days of May 2024 keep the expected captions literal and independent of the clock: At(3,
// 10, 5) is 3 May, 10:05.
QDateTime At(int day, int h, int m)
{
    return QDateTime(QDate(2024, 5, day), QTime(h, m, 0));
}

// The cells read the document's company and rider maps.
class DocSources : public CCellSources {
public:
    CPloverDoc* GetDocument() const override { return doc; }
    // Borrowed from the fixture, which owns the document.
    CPloverDoc* doc = nullptr;
};

// Company 1000 is the operator's own and 2000 the foreign one; rider 7 belongs to the first and
// rider 8 to the second. Tests rely on these ids, so changing one here changes expected texts and
// colours further down.
class RecordHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CPloverDoc>(app);
        sources.doc = doc.get();
        CCellSources::SetCurrent(&sources);
        app.m_pDoc = doc.get();
        app.m_nCompanyCode = 1000;
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 1000;
        own->m_strName = QStringLiteral("본사");
        // The own company sits in both maps as two separate objects. The copy has to come first,
        // because the next line moves `own` away and leaves it null.
        doc->m_mapOurCompany[1000] = std::make_unique<CObjCompany>(*own);
        doc->m_mapAllCompany[1000] = std::move(own);
        auto other = std::make_unique<CObjCompany>();
        other->m_nCompanyID = 2000;
        other->m_strName = QStringLiteral("타사");
        doc->m_mapAllCompany[2000] = std::move(other);
        for (int id : {7, 8}) {
            auto r = std::make_unique<CObjRider>();
            r->m_nRiderID = id;
            r->m_nCompanyID = id == 7 ? 1000 : 2000;
            doc->m_mapRider[id] = std::move(r);
        }
        auto g = std::make_unique<CObjBaechaGroup>();
        g->m_strName = QStringLiteral("강남팀");
        doc->m_mapBaechaGroup[3] = std::move(g);
        order.m_nOrderID = 501;
        order.m_nCompanyID = 1000;
        order.m_dtRegister = At(3, 10, 0);
        order.m_dtReceive = At(3, 10, 0);
        // Non-zero coordinates keep the baseline neutral: a start or destination at 0,0 turns its
        // cell's text blue, which ColourRules tests on purpose.
        order.m_nStartX = order.m_nStartY = order.m_nDestX = order.m_nDestY = 1;
    }
    // Both registrations are raw pointers to things that die with the fixture, so they are cleared
    // before its members are destroyed.
    void TearDown() override
    {
        CCellSources::SetCurrent(nullptr);
        app.m_pDoc = nullptr;
    }

    static QString Caption(const CRecordHome& rec, int column)
    {
        const int index = rec.ItemIndex(column);
        CReportColumn col(index, QString());
        const CReportRecordItem* item = rec.GetItem(index);
        return item ? item->GetCaption(&col) : QStringLiteral("<none>");
    }
    // Needs a column the row really has; unlike Caption there is no fallback for a missing item.
    static QString Tip(const CRecordHome& rec, int column) { return rec.GetItem(rec.ItemIndex(column))->GetTooltip(); }

    // Asks the row for one cell's colours and weight the way a drawing pass would, through filled
    // draw arguments. The column number serves directly as the item index, without ItemIndex, so
    // on a share-status row a column after the fare would reach its neighbour.
    CReportItemMetrics Metrics(CRecordHome& rec, int column)
    {
        CReportColumn col(column, QString());
        CReportItemMetrics m;
        CReportDrawArgs args;
        args.pRecord = &rec;
        args.pColumn = &col;
        args.pItem = rec.GetItem(column);
        rec.GetItemMetrics(&args, &m);
        return m;
    }

    // Declared before the document, which is constructed with a reference to it; members are
    // destroyed in reverse, so the document goes first.
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    CObjOrder order;
    DocSources sources;
};

// The time cells by state: what each shows and its tooltip.
TEST_F(RecordHomeTest, TimeCellsFollowTheState)
{
    const QString reserveLong = QStringLiteral("2024년05월04일 14시30분00초");
    const QString receiveLong = QStringLiteral("2024년05월03일 10시00분00초");
    struct Case {
        const char* what;
        int state;
        std::function<void(CObjOrder&)> setup;
        QString date, received, receivedTip, reservation, reservationTip;
        QString dispatch, progress, pickup, complete;
    };
    auto reserved = [](CObjOrder& o) { o.m_dtReserve = At(4, 14, 30); };
    // Fills in every later stage's time whatever the state, so a dash in the expected values comes
    // from the state and not from a missing time. State 3, for instance, shows 10:05 for dispatch
    // and still dashes for the rest.
    auto allTimes = [](CObjOrder& o) {
        o.m_dtBaecha = At(3, 10, 5);
        o.m_dtRun = At(3, 10, 10);
        o.m_dtPickup = At(3, 10, 20);
        o.m_dtComplete = At(3, 11, 0);
    };
    // A state 1 order shows its reservation, 05/04 14:30, in the date and received cells. Once
    // received, the received cell shows the real 14:25 while its tooltip keeps the reservation. A
    // pickup at 10:00 equals the receipt at 10:00 and so counts as none: the cell needs a strictly
    // later time.
    const Case cases[] = {
        {"reserved order", 1, reserved, "05/04", "14:30", "-", "14:30", reserveLong, "-", "-", "-", "-"},
        {"received after a reservation", 2,
         [&](CObjOrder& o) { reserved(o); o.m_dtReceive = At(4, 14, 25); },
         "05/04", "14:25", reserveLong, "14:30", reserveLong, "-", "-", "-", "-"},
        {"plain received order", 2, {}, "05/03", "10:00", receiveLong, "-", "-", "-", "-", "-", "-"},
        {"dispatched", 3, allTimes, "05/03", "10:00", receiveLong, "-", "-", "10:05", "-", "-", "-"},
        {"in progress", 4, allTimes, "05/03", "10:00", receiveLong, "-", "-", "10:05", "10:10", "-", "-"},
        {"picked up", 5, allTimes, "05/03", "10:00", receiveLong, "-", "-", "10:05", "10:10", "10:20", "-"},
        {"pickup not after receipt", 5,
         [&](CObjOrder& o) { allTimes(o); o.m_dtPickup = At(3, 10, 0); },
         "05/03", "10:00", receiveLong, "-", "-", "10:05", "10:10", "-", "-"},
        {"completed", 6, allTimes, "05/03", "10:00", receiveLong, "-", "-", "10:05", "10:10", "10:20", "11:00"},
        {"cancelled keeps dashes", 7, allTimes, "05/03", "10:00", receiveLong, "-", "-", "-", "-", "-", "-"},
        {"inquiry keeps dashes", 8, allTimes, "05/03", "10:00", receiveLong, "-", "-", "-", "-", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on its own copy, so times set by one setup do not leak into the next.
        CObjOrder o = order;
        o.m_nState = short(c.state);
        if (c.setup)
            c.setup(o);
        for (bool refreshed : {false, true}) {
            CRecordHome rec(&o, false, doc.get());
            if (refreshed)
                rec.RefreshCells(); // a refreshed row looks like a new one
            EXPECT_EQ(Caption(rec, R::kDate), c.date);
            EXPECT_EQ(Caption(rec, R::kReceived), c.received);
            EXPECT_EQ(Tip(rec, R::kReceived), c.receivedTip);
            EXPECT_EQ(Caption(rec, R::kReservation), c.reservation);
            EXPECT_EQ(Tip(rec, R::kReservation), c.reservationTip);
            EXPECT_EQ(Caption(rec, R::kDispatch), c.dispatch);
            EXPECT_EQ(Caption(rec, R::kProgress), c.progress);
            EXPECT_EQ(Caption(rec, R::kPickup), c.pickup);
            EXPECT_EQ(Caption(rec, R::kComplete), c.complete);
            // The date tooltip follows the receive time even where the caption follows the
            // reservation: the first case shows 05/04 but its tooltip says 3 May, 10:00.
            EXPECT_EQ(Tip(rec, R::kDate), o.m_dtReceive.toString(QStringLiteral("yyyy년MM월dd일 HH시mm분ss초")));
            EXPECT_EQ(Caption(rec, R::kRegistered), "10:00");
        }
    }
}

TEST_F(RecordHomeTest, TextCellsOfOneOrder)
{
    order.m_nExpress = 1;
    order.m_nTripKind = 1;
    order.m_bFetchBack = true;
    order.m_strViaRoute = QStringLiteral("서초");
    order.m_nBaechaGroupID = 3;
    order.m_nIntakeKind = 2;
    order.m_strCustomerName = QStringLiteral("홍길동");
    order.m_strCustomerPhone = QStringLiteral("01012345678");
    order.m_nCustomerCharge = 12000;
    order.m_nTotalFare = 1234567;
    order.m_nPayKind = 2;
    order.m_nCreditKind = 1;
    order.m_bNoCommission = true;
    order.m_nRiderID = 8;
    order.m_nSurchargeKind = 1;
    order.m_nUseCount = 17;
    order.m_strStartPlace = QStringLiteral("역삼동");
    CRecordHome rec(&order, false, doc.get());
    EXPECT_EQ(rec.GetItemCount(), 46);
    EXPECT_EQ(Caption(rec, R::kMethod), "[급송][찾][왕복][경유]");
    // The "강" matches the first letter of 강남팀, the group SetUp stores under id 3.
    EXPECT_EQ(Caption(rec, R::kCustomer), "(강)(앱)홍길동");
    EXPECT_EQ(Caption(rec, R::kPhone), "010-1234-5678");
    EXPECT_EQ(Caption(rec, R::kFare), "12,000");
    EXPECT_EQ(Caption(rec, R::kTotalFare), "1,234,567");
    EXPECT_EQ(Caption(rec, R::kPayment), "전자(수무)");
    EXPECT_EQ(Caption(rec, R::kNumber), "501");
    EXPECT_EQ(Caption(rec, R::kStart), "역삼동");
    // The rider's company from the rider map, by its name.
    EXPECT_EQ(Caption(rec, R::kRiderCompany), "타사");
    EXPECT_EQ(Caption(rec, R::kUseCount), "17");
    // Surcharge codes are 0 "일반" to 5 "휴일".
    EXPECT_EQ(Caption(rec, R::kSurcharge), "조조");
    // Codes outside 0 to 5 give an empty text on either side, as 6 and -1 show.
    const struct {
        int kind;
        const char* text;
    } surcharges[] = {{0, "일반"}, {5, "휴일"}, {6, ""}, {-1, ""}};
    for (const auto& c : surcharges)
        EXPECT_EQ(CRecordHome::SurchargeText(c.kind), QString::fromUtf8(c.text)) << c.kind;

    // The same cells after the order changed and the row was refreshed.
    order.m_nRiderID = 0;
    order.m_nExpress = 0;
    order.m_nPayKind = 0;
    order.m_bNoCommission = true;
    // The row still points at the same order, so this call is what brings the edits above into its
    // cells.
    rec.RefreshCells();
    EXPECT_EQ(rec.m_nRefreshCount, 1);
    EXPECT_EQ(Caption(rec, R::kRiderCompany), "");
    EXPECT_EQ(Caption(rec, R::kMethod), "[찾][왕복][경유]");
    EXPECT_EQ(Caption(rec, R::kPayment), "(수무)"); // the flag stays for every payment kind
}

// The share-status list leaves out the customer fare: the cell after
// "카드결과" is the total fare and every later cell moves one place left.
TEST_F(RecordHomeTest, SharingModeHas45Cells)
{
    // The two amounts differ so that the caption at position 18 tells which of the fares sits
    // there.
    order.m_nCustomerCharge = 5000;
    order.m_nTotalFare = 9000;
    order.m_strOutCarNo = QStringLiteral("서울12가3456");
    CRecordHome shared(&order, true, doc.get());
    CRecordHome board(&order, false, doc.get());
    ASSERT_EQ(shared.GetItemCount(), 45);
    CReportColumn col(0, QString());
    EXPECT_EQ(shared.GetItem(18)->GetCaption(&col), "9,000");
    EXPECT_EQ(board.GetItem(18)->GetCaption(&col), "5,000");
    EXPECT_EQ(shared.GetItem(43)->GetCaption(&col), "서울12가3456");
    // -1 means the row has no such cell, which is why the loop below skips the fare.
    EXPECT_EQ(shared.ItemIndex(R::kFare), -1);
    for (int c = 0; c < R::kColumnCount; ++c) {
        if (c != R::kFare) {
            EXPECT_EQ(Caption(shared, c), Caption(board, c)) << c;
        }
    }
}

// Another company's order as the document holds it: customer data blanked.
TEST_F(RecordHomeTest, OtherCompanysCustomerStaysMasked)
{
    order.m_nCompanyID = 2000;
    order.m_bOtherCompany = true;
    order.m_strCustomerName = QStringLiteral("홍길동");
    order.m_strCustomerPhone = QStringLiteral("0212345678");
    order.m_strRemark = QStringLiteral("비밀");
    order.m_strStartPlace = QStringLiteral("역삼동");
    order.m_nCustomerCharge = 7000;
    // Masking alters the order itself, so it has to run before the row reads it.
    order.MaskOtherCompany();
    CRecordHome rec(&order, false, doc.get());
    EXPECT_EQ(Caption(rec, R::kCustomer), "");
    EXPECT_EQ(Caption(rec, R::kPhone), "");
    EXPECT_EQ(Caption(rec, R::kRemark), "");
    // Checks only that the real amount is hidden, not what stands in its place.
    EXPECT_NE(Caption(rec, R::kFare), "7,000");
    EXPECT_EQ(Caption(rec, R::kCompany), "타사");
    // A COLORREF holds blue, green, red from the high byte down. This one reads the same both
    // ways, but 0x0000FF in ColourRules is red and 0xFF0000 blue.
    const QColor foreign = ColorFromColorref(0x80FF80);
    EXPECT_EQ(Metrics(rec, R::kCompany).clrBackground, foreign);
    EXPECT_EQ(Metrics(rec, R::kState).clrBackground, foreign);
    EXPECT_NE(Metrics(rec, R::kCustomer).clrBackground, foreign);
}

TEST_F(RecordHomeTest, ColourRules)
{
    struct Case {
        const char* what;
        std::function<void(CObjOrder&, CRecordHome&)> setup;
        int column;
        bool shared;
        COLORREF background; // 0xFFFFFFFF: the state's colour
        COLORREF text;       // 0xFFFFFFFF: none
        bool bold;
    };
    // Markers that no 24-bit colour can equal. This local kState is not the column R::kState.
    constexpr COLORREF kState = 0xFFFFFFFF, kNone = 0xFFFFFFFF;
    const Case cases[] = {
        {"received order is bold", {}, R::kCustomer, false, kState, kNone, true},
        {"dispatched order is not", [](CObjOrder& o, CRecordHome&) { o.m_nState = 3; }, R::kCustomer, false, kState,
         kNone, false},
        {"urgent order paints every cell", [](CObjOrder& o, CRecordHome&) { o.m_nExpress = 1; }, R::kRemark, false,
         0xFFE6C4, kNone, true},
        {"urgent on the share list: state colour", [](CObjOrder& o, CRecordHome&) { o.m_nExpress = 1; },
         R::kRemark, true, kState, kNone, true},
        {"other company's rider marks the date", [](CObjOrder& o, CRecordHome&) { o.m_nRiderID = 8; }, R::kDate,
         false, 0xFFC080, kNone, true},
        {"own rider does not", [](CObjOrder& o, CRecordHome&) { o.m_nRiderID = 7; }, R::kDate, false, kState,
         kNone, true},
        {"handed over marks the rider company", [](CObjOrder& o, CRecordHome&) { o.m_nShareKind = 4; },
         R::kRiderCompany, false, 0xD7A564, kNone, true},
        {"card order: customer in red", [](CObjOrder& o, CRecordHome&) { o.m_nPayKind = 5; }, R::kCustomer, false,
         kState, 0x0000FF, true},
        {"cash order: no colour", [](CObjOrder& o, CRecordHome&) { o.m_nPayKind = 1; }, R::kCustomer, false,
         kState, kNone, true},
        {"round trip: green number", [](CObjOrder& o, CRecordHome&) { o.m_nTripKind = 1; }, R::kNumber, false,
         0x00FF00, kNone, true},
        {"no start coordinates: blue start",
         [](CObjOrder& o, CRecordHome&) { o.m_nStartX = 0; o.m_nStartY = 0; }, R::kStart, false, kState,
         0xFF0000, true},
        {"no destination coordinates: blue destination",
         [](CObjOrder& o, CRecordHome&) { o.m_nDestX = 0; o.m_nDestY = 0; }, R::kDest, false, kState, 0xFF0000,
         true},
        {"share notice: rider bold red",
         [](CObjOrder& o, CRecordHome& r) { o.m_nState = 3; r.m_bShareNoticed = true; }, R::kRider, false,
         kState, 0x0000FF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObjOrder o = order;
        // State 2 is the default and makes rows bold, hence the many true values. The share-notice
        // case moves to state 3, where bold can only come from the notice.
        o.m_nState = 2;
        // The row exists before the setup runs because a setup may set a flag on the row as well
        // as on the order; the refresh afterwards applies both.
        CRecordHome rec(&o, c.shared, doc.get());
        if (c.setup)
            c.setup(o, rec);
        rec.RefreshCells();
        const CReportItemMetrics m = Metrics(rec, c.column);
        // Indexed by the state after the setup, so a case that moves to state 3 is compared with
        // that state's colour.
        const QColor bg = c.background == kState ? app.m_clrRecord[size_t(o.m_nState)]
                                                 : ColorFromColorref(c.background);
        EXPECT_EQ(m.clrBackground, bg);
        // A default QColor is invalid and stands for no text colour being set.
        EXPECT_EQ(m.clrForeground, c.text == kNone ? QColor() : ColorFromColorref(c.text));
        EXPECT_EQ(m.bBold, c.bold);
    }
    // State 8 rows take the (white) colour of state 8.
    CObjOrder inquiry = order;
    inquiry.m_nState = 8;
    CRecordHome rec(&inquiry, false, doc.get());
    EXPECT_EQ(Metrics(rec, R::kRemark).clrBackground, app.m_clrRecord[8]);
}

// A row never owns its order, and a rider's company set on the order wins over the rider map.
TEST_F(RecordHomeTest, RiderCompanyTextSources)
{
    struct Case {
        int rider, riderCompany;
        const char* text;
    };
    // Rider 8 belongs to 2000, yet 1000 on the order gives "본사". A company on the order works
    // without a rider, and an unknown one, 3000, gives an empty text rather than falling back to
    // rider 7's company. Unknown rider 99 is empty too.
    const Case cases[] = {{0, 0, ""}, {7, 0, "본사"}, {8, 1000, "본사"}, {99, 0, ""}, {0, 2000, "타사"}, {7, 3000, ""}};
    for (const Case& c : cases) {
        CObjOrder o = order;
        o.m_nRiderID = c.rider;
        o.m_nRiderCompanyID = c.riderCompany;
        CRecordHome rec(&o, false, doc.get());
        EXPECT_EQ(rec.RiderCompanyText(), QString::fromUtf8(c.text)) << c.rider << "/" << c.riderCompany;
    }
}

} // namespace
