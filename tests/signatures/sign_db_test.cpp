// Signatures against the demo database: what the server hands out (the
// rider's rows of an order of the session's head office, the last of each
// kind, cut where the reader asks), the two views that read them, and the
// order window's 서명확인, whose views keep what they showed when the send
// log replaces the order.
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgSign.h"
#include "dispatch/CDlgSignPrint.h"
#include "document/CPloverDoc.h"
#include "document/SendLogRow.h"
#include "orders/entry/CDlgOrderNew.h"
#include "services/CDispatchService.h"
#include "signatures/SignData.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QPainter>
#include <array>
#include <QPushButton>
#include <climits>

namespace {

// Two points take 2 + 2 * 4 = 10 bytes, far below the limits the readers pass, so this signature
// must come back uncut.
const QByteArray kShort = Stroke({{10, 20}, {30, 40}});

// Fixture on the seeded database with an operator of head office 1000 logged in. It picks one
// finished order of that office with its rider, and one of head office 2000, for the tests to
// sign.
class Signatures : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
        // checked here before any SQL runs.
        if (HasFatalFailure())
            return;
        // Starts from an empty table, so that each signature a test reads is one it inserted
        // itself.
        Sql(QStringLiteral("DELETE FROM order_signatures"));
        CPloverApp& app = App();
        app.m_nCompanyCode = 1000;
        app.m_nUserID = LogInToCompany(1000);
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadOurCompanies()); // the own orders then go unmasked
        doc->LoadAllOrders();
        // a finished order of the head office and one of the other head office, with their riders
        order = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrder WHERE company_id = 1000 AND state = 6"
                                      " AND rider_id > 0")).toInt();
        rider = RiderOf(order);
        otherOrder = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrder WHERE company_id = 2000 AND state = 6"
                                           " AND rider_id > 0")).toInt();
        ASSERT_GT(order, 0);
        ASSERT_GT(rider, 0);
        ASSERT_GT(otherOrder, 0);
        ASSERT_NE(doc->FindOrder(order), nullptr);
    }
    void TearDown() override
    {
        // The app must let go of the document before it is destroyed, or it would keep a dangling
        // pointer. The document goes before the base class tears down.
        App().m_pDoc = nullptr;
        doc.reset();
        SeededDbTest::TearDown();
    }

    // Looks in the current table and in the archive, so the same helper serves orders of today and
    // of past days.
    static int RiderOf(int orderID)
    {
        return Scalar(QStringLiteral("SELECT rider_id FROM tbOrder WHERE order_id = %1 UNION ALL"
                                     " SELECT rider_id FROM tbOrderOld WHERE order_id = %1 LIMIT 1").arg(orderID))
            .toInt();
    }
    // Inserts one signature row; `which` is 0 for the start and 1 for the destination. The strokes
    // travel as hex text that the server decodes, because raw bytes, zeros among them, would not
    // survive inside an SQL string.
    static void Sign(int orderID, int riderID, int which, int info, const QByteArray& strokes)
    {
        Sql(QStringLiteral("INSERT INTO order_signatures (order_id, rider_id, which, info, strokes)"
                           " VALUES (%1, %2, %3, %4, decode('%5', 'hex'))")
                .arg(orderID).arg(riderID).arg(which).arg(info).arg(QString::fromLatin1(strokes.toHex())));
    }

    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    int order = 0, rider = 0, otherOrder = 0;
};

// Rows are read in the order they were inserted, and a later one replaces an earlier one of the
// same kind. The sign info is taken from the last row read: 3 with all rows, 1 when only the first
// is allowed. The stray rows carry 9 and 8, which no case expects, so a missing rider or order
// filter would show.
TEST_F(Signatures, ServerHandsOutTheRidersLastRowOfEachKindCutWhereAsked)
{
    const QByteArray long1500 = Signature1500();
    Sign(order, rider, 0, 1, long1500);
    Sign(order, rider, 0, 2, kShort);   // a later, shorter start signature wins whole
    Sign(order, rider, 1, 3, long1500);
    Sign(order, rider + 1, 1, 9, kShort); // another rider's
    Sign(order + 1, rider, 1, 8, kShort); // another order's
    struct Case {
        const char* name;
        int kind, riderID, maxBytes, maxRows;
        QByteArray start, dest;
        int info;
    };
    // The receipt's limit cuts at byte 1000, inside the third stroke. That stroke starts at 804,
    // so 196 of its bytes remain: the count, 48 whole points and the x of the next.
    const Case cases[] = {
        {"the view", 1, rider, CDlgSign::kMaxSignBytes, CDlgSign::kMaxRows, kShort, long1500, 3},
        {"the receipt", 1, rider, CDlgSignPrint::kMaxSignBytes, INT_MAX, kShort, long1500.left(1000), 3},
        {"the first row only", 1, rider, CDlgSign::kMaxSignBytes, 1, long1500, QByteArray(), 1},
        {"another kind", 2, rider, CDlgSign::kMaxSignBytes, CDlgSign::kMaxRows, {}, {}, 0},
        {"a rider without rows", 1, rider + 2, CDlgSign::kMaxSignBytes, CDlgSign::kMaxRows, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const auto r = CDispatchService(App()).LoadSignatures(order, c.kind, c.riderID, c.maxBytes, c.maxRows);
        // Fatal, because the lines below dereference the result, which only holds a value if the
        // call succeeded.
        ASSERT_TRUE(r.Ok()) << c.name;
        EXPECT_EQ(r->start, c.start) << c.name;
        EXPECT_EQ(r->dest, c.dest) << c.name;
        EXPECT_EQ(r->nSignInfo, c.info) << c.name;
    }
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// Asking for another head office's order is not an error: the call succeeds and both signatures
// are empty. An order of branch 1001 found only in the archive is still readable from head office
// 1000.
TEST_F(Signatures, AnotherHeadOfficesOrderHasNoSignatures)
{
    const int otherRider = RiderOf(otherOrder);
    Sign(otherOrder, otherRider, 0, 1, kShort);
    Sign(otherOrder, otherRider, 1, 1, kShort);
    const auto other = CDispatchService(App()).LoadSignatures(otherOrder, 1, otherRider, 2048, 2049);
    ASSERT_TRUE(other.Ok());
    EXPECT_TRUE(other->start.isEmpty());
    EXPECT_TRUE(other->dest.isEmpty());
    // the archive's orders of the own head office are read
    const int past = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrderOld WHERE company_id = 1001 AND state = 6"
                                           " AND rider_id > 0")).toInt();
    ASSERT_GT(past, 0);
    Sign(past, RiderOf(past), 1, 4, kShort);
    const auto own = CDispatchService(App()).LoadSignatures(past, 1, RiderOf(past), 2048, 2049);
    EXPECT_EQ(own->dest, kShort);
    EXPECT_EQ(own->nSignInfo, 4);
}

// The handler is called directly, so no modal loop runs. Order, rider and kind must be set first
// because the reading happens in it. Kind 0 only changes the caption and reads nothing, although
// rows exist.
TEST_F(Signatures, ViewsReadOnOpening)
{
    Sign(order, rider, 0, 6, Signature1500());
    Sign(order, rider, 1, 7, kShort);
    struct Case {
        int kind;
        const char* caption;
        bool read;
    };
    for (const Case& c : {Case{1, "서명 확인", true}, Case{0, "픽업확인", false}}) {
        CDlgSign view(App());
        view.m_nOrderID = order;
        view.m_nRiderID = rider;
        view.m_nKind = c.kind;
        view.OnInitDialog();
        EXPECT_EQ(view.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(view.m_abStartSign, c.read ? Signature1500() : QByteArray()) << c.kind;
        EXPECT_EQ(view.m_abDestSign, c.read ? kShort : QByteArray()) << c.kind;
        // 7 belongs to the destination row, which is read after the start row with 6.
        EXPECT_EQ(view.m_nSignInfo, c.read ? 7 : 0) << c.kind;
    }
    CDlgSignPrint receipt(App());
    receipt.m_nOrderID = order;
    receipt.m_nRiderID = rider;
    receipt.m_nKind = 1;
    receipt.OnInitDialog();
    EXPECT_EQ(receipt.m_abStartSign, Signature1500().left(1000));
    EXPECT_EQ(receipt.m_abDestSign, kShort);
    EXPECT_EQ(receipt.windowTitle(), QStringLiteral("서명 인쇄"));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// Fills the receipt from a hand-made order, so each cell can be traced to one field. Fields left
// unset, such as the start department, must print as empty cells.
TEST_F(Signatures, ReceiptValuesFromTheOrderAndTheRider)
{
    CObjOrder o;
    o.m_strCustomerName = QStringLiteral("홍길동");
    o.m_strCustomerDept = QStringLiteral("총무부");
    o.m_strCustomerPerson = QStringLiteral("김담당");
    o.m_strCustomerPhone = QStringLiteral("010-1234-5678");
    o.m_strStartName = QStringLiteral("출발상사");
    // Nine characters, one more than the receipt prints: the cell keeps the first eight and drops
    // the last.
    o.m_strStartPlace = QStringLiteral("역삼동테헤란로골목");
    o.m_strStartPhone = QStringLiteral("02-555-0000");
    o.m_strDestName = QStringLiteral("도착상사");
    o.m_strDestPerson = QStringLiteral("이과장");
    o.m_strDestPlace = QStringLiteral("서초동");
    o.m_dtReceive = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    o.m_nTotalFare = 15000;
    auto paneRider = std::make_unique<CObjRider>();
    paneRider->m_nRiderID = rider;
    paneRider->m_strName = QStringLiteral("박기사");
    // The rider's name is looked up in this map by ID, so -1 in the second case finds nobody and
    // leaves the name empty.
    doc->m_mapPaneRider[rider] = std::move(paneRider);

    struct Case {
        const char* name;
        const CObjOrder* order;
        int riderID;
        // Listed in the order of the cell indexes. An entry left off the end would be a null
        // pointer, which fromUtf8 turns into an empty string, so a new cell needs its value added
        // here.
        std::array<const char*, CDlgSignPrint::CellCount> cells;
    };
    // The date prints without leading zeros or time, and the fare with a space in front. Without
    // an order the fare cell is empty rather than zero.
    const Case cases[] = {
        {"order and rider", &o, rider,
         {"홍길동", "총무부", "김담당", "010-1234-5678", "대치동 은마아파트 상가",
          "출발상사", "", "", "02-555-0000", "역삼동테헤란로골",
          "도착상사", "", "이과장", "", "서초동",
          "2024-3-5", " 15,000 원", "박기사"}},
        {"no order, a rider not in the pane", nullptr, -1,
         {"", "", "", "", "대치동 은마아파트 상가", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        CDlgSignPrint receipt(App());
        receipt.SetOrder(c.order);
        receipt.m_nRiderID = c.riderID;
        receipt.m_nKind = 1;
        // The district is handed in from outside, not taken from the order. LoadReceipt must leave
        // it alone, also without an order, and must not shorten its twelve characters.
        receipt.m_strCell[CDlgSignPrint::CellOrderDistrict] = QStringLiteral("대치동 은마아파트 상가");
        receipt.LoadReceipt();
        for (int i = 0; i < CDlgSignPrint::CellCount; ++i)
            EXPECT_EQ(receipt.m_strCell[size_t(i)], QString::fromUtf8(c.cells[size_t(i)])) << c.name << " cell " << i;
    }
}

TEST_F(Signatures, FailedCallShowsEmptyBoxesWithoutAWord)
{
    // With a row in place, empty boxes can only come from the refused call, not from missing data.
    Sign(order, rider, 0, 1, kShort);
    UseOfficeLogin(1000); // a connection bound to no operator: the server refuses the call
    CDlgSign view(App());
    view.m_nOrderID = order;
    view.m_nRiderID = rider;
    view.m_nKind = 1;
    view.OnInitDialog();
    EXPECT_TRUE(view.m_abStartSign.isEmpty());
    EXPECT_TRUE(view.m_abDestSign.isEmpty());
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
}

// Control 491 is the 서명확인 button. State 3 keeps it disabled, states 5 and 6 enable it.
TEST_F(Signatures, OrderWindowOpensTheViewForAPickedUpOrFinishedOrder)
{
    const int dispatched = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrder WHERE company_id = 1000"
                                                 " AND state = 3")).toInt();
    const int pickedUp = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrder WHERE company_id = 1000"
                                               " AND state = 5")).toInt();
    struct Case {
        int id;
        bool enabled;
    };
    for (const Case& c : {Case{dispatched, false}, Case{pickedUp, true}, Case{order, true}}) {
        CDlgOrderNew w(App());
        w.m_nOrderId = c.id;
        ASSERT_TRUE(w.LoadOrder()) << c.id;
        EXPECT_EQ(w.Control(491)->isEnabled(), c.enabled) << c.id;
        // Resetting the same window must also switch off a button that the loaded order had just
        // enabled.
        w.ResetForm();
        EXPECT_FALSE(w.Control(491)->isEnabled()) << c.id; // a new order has none
    }
}

// Drives window, view and receipt in one nested run while the document's order is replaced
// underneath. The view and the receipt must go on showing the order as it was when the view
// opened.
TEST_F(Signatures, OrderReplacedByTheSendLogChangesNothingTheViewsShow)
{
    Sign(order, rider, 0, 1, kShort);
    // Copied as a string, since the order object it comes from is about to be replaced. An empty
    // name would make the later comparisons meaningless, hence the check that follows.
    const QString before = doc->FindOrder(order)->m_strStartName;
    ASSERT_FALSE(before.isEmpty());
    CDlgOrderNew w(App());
    w.m_nOrderId = order;
    ASSERT_TRUE(w.LoadOrder());
    // The district typed in the order window is passed to the view and from there to the receipt's
    // district cell.
    w.m_strCustDong = QStringLiteral("대치동");
    int views = 0, receipts = 0;
    // Takes the place of the modal loop, so the dialog is driven by hand. A dialog of another type
    // makes the reference cast throw.
    w.m_pfnRunModal = [&](QDialog& d) -> int {
        auto& view = dynamic_cast<CDlgSign&>(d);
        ++views;
        EXPECT_EQ(view.m_nOrderID, order);
        EXPECT_EQ(view.m_nRiderID, rider);
        EXPECT_EQ(view.m_nKind, 1);
        EXPECT_EQ(view.m_strDistrict, QStringLiteral("대치동"));
        view.OnInitDialog();
        EXPECT_EQ(view.m_abStartSign, kShort);
        // while the view is open another client changes the order: the send
        // log re-reads it, then the whole day is read again
        Sql(QStringLiteral("UPDATE tbOrder SET start_name = '바뀐 상호' WHERE order_id = %1").arg(order));
        SENDLOG row;
        row.nType = SENDLOG::TypeOrderChanged;
        row.nValueB = order;
        doc->ApplySendLog(row);
        // Proves that the document really has the new name; otherwise the old name in the view
        // would show nothing.
        EXPECT_EQ(doc->FindOrder(order)->m_strStartName, QStringLiteral("바뀐 상호"));
        doc->LoadAllOrders();
        // The pixels are not examined. Painting is run here because it uses the view's order after
        // the document has replaced its own.
        QImage img(view.size(), QImage::Format_RGB32);
        QPainter dc(&img);
        view.OnPaint(dc);
        EXPECT_NE(view.Order(), nullptr);
        // EXPECT_NE does not stop the test, and the fatal ASSERT forms cannot be used in a lambda
        // that returns int, so the null case needs its own guard.
        if (view.Order()) {
            EXPECT_EQ(view.Order()->m_strStartName, before);
        }
        view.m_pfnRunModal = [&](QDialog& p) -> int {
            auto& receipt = dynamic_cast<CDlgSignPrint&>(p);
            ++receipts;
            receipt.OnInitDialog();
            EXPECT_EQ(receipt.m_strCell[CDlgSignPrint::CellStartName], before);
            EXPECT_EQ(receipt.m_strCell[CDlgSignPrint::CellOrderDistrict], QStringLiteral("대치동"));
            return int(QDialog::Rejected);
        };
        view.OnBnClickedPrint();
        return int(QDialog::Rejected);
    };
    // click() runs the handler, and with it both lambdas, before it returns. The counters then
    // show that the checks inside were really executed, once each.
    w.Ctl<QPushButton>(491)->click();
    EXPECT_EQ(views, 1);
    EXPECT_EQ(receipts, 1);
}

// A past order is loaded from the archive, so the view must get the window's own order and not
// depend on the day's orders in the document.
TEST_F(Signatures, PastOrderWindowGivesItsOwnCopy)
{
    // Limited to the last 40 days, so the order chosen is a recent one and not merely the lowest
    // number in the archive.
    const int past = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrderOld WHERE company_id = 1000 AND state = 6"
                                           " AND rider_id > 0 AND dt_receive > localtimestamp - interval '40 days'"))
                         .toInt();
    ASSERT_GT(past, 0);
    const int pastRider = RiderOf(past);
    Sign(past, pastRider, 1, 2, kShort);
    CDlgOrderNew w(App());
    w.m_nOrderId = past;
    // Set before loading, so the window treats the order as one of an earlier day.
    w.m_bPastOrder = true;
    ASSERT_TRUE(w.LoadPastOrder());
    EXPECT_TRUE(w.Control(491)->isEnabled());
    // an earlier day's order opens its signatures whatever its state
    const int cancelled = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrderOld WHERE company_id = 1000"
                                                " AND state = 7 AND dt_receive > localtimestamp - interval '40 days'"))
                              .toInt();
    ASSERT_GT(cancelled, 0);
    {
        CDlgOrderNew other(App());
        other.m_nOrderId = cancelled;
        other.m_bPastOrder = true;
        ASSERT_TRUE(other.LoadPastOrder());
        EXPECT_TRUE(other.Control(491)->isEnabled());
    }
    // Read straight from the archive table, so that the view is compared with the stored value and
    // not with what the window loaded.
    const QString startName = Scalar(QStringLiteral("SELECT start_name FROM tbOrderOld WHERE order_id = %1").arg(past));
    int views = 0;
    w.m_pfnRunModal = [&](QDialog& d) -> int {
        auto& view = dynamic_cast<CDlgSign&>(d);
        ++views;
        view.OnInitDialog();
        EXPECT_EQ(view.m_nRiderID, pastRider);
        EXPECT_EQ(view.m_abDestSign, kShort);
        EXPECT_NE(view.Order(), nullptr);
        if (view.Order()) {
            EXPECT_EQ(view.Order()->m_nOrderID, past);
            EXPECT_EQ(view.Order()->m_strStartName, startName);
        }
        return int(QDialog::Rejected);
    };
    w.Ctl<QPushButton>(491)->click();
    EXPECT_EQ(views, 1);
}

} // namespace
