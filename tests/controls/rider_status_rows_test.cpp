// The rider status row over a document whose caches the test fills: the
// cells by duty and orders, the current order chosen from the rider's list,
// the times, the colours, and the row after the rider left the cache. Then
// the rider message and notice rows.
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordPaneRiderInfo.h"
#include "controls/CRecordRiderGongji.h"
#include "controls/CRecordRiderGongjiDetail.h"
#include "controls/CRecordRiderGongjiList.h"
#include "controls/CRecordRiderMsgList.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds status rows over riders and short orders that the tests place in a document's maps, then
// checks captions, row fields, colours and what the rows write back into the rider. Rows reach the
// document through the cell sources that the fixture installs as current, so those must be set
// before a row is built and cleared before the document dies. Building a row can already change
// its rider, and a refresh looks the rider up again and exchanges state and time with it. The
// later tests build message and notice rows straight from their arguments, without a document.
const QDate kDay(2021, 4, 20);
QDateTime At(int h, int m) { return QDateTime(kDay, QTime(h, m)); }

const QColor kLightBlue(207, 226, 245);
const QColor kStrongBlue(2, 131, 214);

using Cell = CRecordPaneRiderInfo::Cell;

// A document with status riders and their short orders, read by the rows
// through the installed cell sources.
class RiderStatusRow : public ::testing::Test {
protected:
    // The order follows the dependencies: the sources take the document by reference, and the
    // installed pointer needs the finished sources.
    void SetUp() override
    {
        doc = std::make_unique<CPloverDoc>(app);
        sources = std::make_unique<CDocCellSources>(app, *doc);
        CCellSources::SetCurrent(sources.get());
    }
    void TearDown() override
    {
        // Uninstalled first, because the current pointer would otherwise outlive the object. The
        // sources then go before the document they refer to.
        CCellSources::SetCurrent(nullptr);
        sources.reset();
        doc.reset();
    }
    // On duty since 08:00 unless onDuty is false; no orders, no last event.
    CObjRider& Rider(int id, bool onDuty)
    {
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = id;
        r->m_nRiderNo = id + 100;
        r->m_strName = QStringLiteral("기사%1").arg(id);
        r->m_nOnDuty = onDuty ? 1 : 0;
        // Set for off-duty riders too, so a test can put a rider on duty later without touching
        // the time.
        r->m_dtTime2 = At(8, 0);
        r->m_strRegPlace = QStringLiteral("등록지");
        r->m_strOrderText = QStringLiteral("역삼->서초");
        // The reference is taken before the move empties the local pointer. It stays good until
        // the map entry is erased or a second call with the same id replaces the rider.
        CObjRider& ref = *r;
        doc->m_mapPaneRider[id] = std::move(r);
        return ref;
    }
    // A short order on the rider's list in the followed riders' map.
    void Order(int riderID, int state, const QDateTime& pickup, const QDateTime& complete = QDateTime())
    {
        // Indexing creates an empty slot for a rider not seen yet; the check below fills it once,
        // and further orders for that rider join the same list. This holder is a separate object
        // from the one in m_mapPaneRider.
        auto& holder = doc->m_mapActiveRider[riderID];
        if (!holder) {
            holder = std::make_unique<CObjRider>();
            holder->m_nRiderID = riderID;
        }
        auto o = std::make_unique<CObjSmplOrder>();
        // Ids run 1, 2, 3 from the map's size, which keeps them unique as long as no test removes
        // an order.
        o->m_nOrderID = int(doc->m_mapSimpleOrder.size()) + 1;
        o->m_nRiderID = riderID;
        o->m_nState = state;
        o->m_dtPickup = pickup;
        o->m_dtComplete = complete;
        // The list gets a raw pointer while the map entry below takes ownership, so the order has
        // to stay in m_mapSimpleOrder as long as the list is walked.
        holder->m_listOrder.append(o.get());
        // Reading the id here is fine, since std::move is a mere cast and the pointer is emptied
        // by the assignment itself.
        doc->m_mapSimpleOrder[o->m_nOrderID] = std::move(o);
    }
    // The five neighbouring cells from CellRegPlace on: registered place, place, progress, busy
    // and time. Expected lists in the tests follow this order.
    static QStringList Cells(const CReportRecord& row) { return Captions(row).mid(Cell::CellRegPlace, 5); }

    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
};

// Three riders separate the rules for the place cell: off duty gives "퇴근", on duty without a
// district gives "출근", and on duty with m_strDong gives the district.
TEST_F(RiderStatusRow, CellsByDutyWithoutOrders)
{
    CObjRider& off = Rider(1, false);
    off.m_dtTime1 = At(9, 30); // known, but an off-duty rider shows no time
    CObjRider& on = Rider(2, true);
    CObjRider& placed = Rider(3, true);
    placed.m_strDong = QStringLiteral("역삼동");

    const CRecordPaneRiderInfo offRow(&off), onRow(&on), placedRow(&placed);
    EXPECT_EQ(Cells(offRow), (QStringList{"등록지", "퇴근", "-", "대기", "-"}));
    EXPECT_EQ(Cells(onRow), (QStringList{"등록지", "출근", "-", "대기", "08:00"}));
    EXPECT_EQ(Cells(placedRow), (QStringList{"등록지", "역삼동", "-", "대기", "08:00"}));
    // The on-duty time became the rider's last event.
    EXPECT_EQ(on.m_dtTime1, At(8, 0));
    // The row keeps the time even where the cell hides it: the off-duty row below holds 09:30
    // while its time cell shows "-".
    EXPECT_EQ(onRow.m_dtLast, At(8, 0));
    EXPECT_EQ(offRow.m_dtLast, At(9, 30));
    EXPECT_EQ(onRow.m_nOrderState, 0);
    EXPECT_FALSE(onRow.m_bChecked);
    EXPECT_EQ(onRow.m_nRiderKey, 2);
    auto* tick = dynamic_cast<CMessageRecordItemBOOL*>(onRow.GetItem(Cell::CellCheck));
    ASSERT_NE(tick, nullptr);
    // Icon 7 is the unticked box of this row; the refresh test gets 8 once m_bChecked is set.
    EXPECT_EQ(tick->GetIconIndex(), 7);
}

// Every case puts its orders on a new rider's list and compares the state and time that the
// constructor picks. States 3, 4 and 5 compete by pickup time, 6 contributes its completion time
// but no state, and 2 and 7 count for nothing.
TEST_F(RiderStatusRow, TheCurrentOrderFromTheRidersList)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<int, QDateTime, QDateTime>> orders; // state, pickup, complete
        // Both the expected row state and the value given to the rider beforehand, since the
        // progress cell depends on the latter.
        int state;
        QDateTime time;
        const char* progress;
    };
    // List order matters for the time. With a pickup at 10:00 and then a completion at 10:30, the
    // time moves to 10:30 and state 3 stays. With a completion at 12:00 first and then a pickup at
    // 10:00, the active order sets the time back to 10:00. With no usable order the 08:00 on-duty
    // time remains.
    const Case cases[] = {
        {"the later pickup wins", {{3, At(10, 0), {}}, {4, At(11, 0), {}}}, 4, At(11, 0), "(진)역삼->서초"},
        {"the later pickup wins whatever the order", {{5, At(11, 0), {}}, {3, At(10, 0), {}}}, 5, At(11, 0),
         "(픽)역삼->서초"},
        {"equal pickups: the first stays", {{5, At(10, 0), {}}, {3, At(10, 0), {}}}, 5, At(10, 0), "(픽)역삼->서초"},
        {"a later completion moves only the time", {{3, At(10, 0), {}}, {6, At(9, 0), At(10, 30)}}, 3, At(10, 30),
         "(배)역삼->서초"},
        {"an earlier completion moves nothing", {{4, At(10, 0), {}}, {6, At(9, 0), At(9, 30)}}, 4, At(10, 0),
         "(진)역삼->서초"},
        {"an active order after a completion sets the time again", {{6, At(9, 0), At(12, 0)}, {3, At(10, 0), {}}}, 3,
         At(10, 0), "(배)역삼->서초"},
        {"only a completed order", {{6, At(9, 0), At(9, 40)}}, 0, At(9, 40), "-"},
        {"other states are passed over", {{2, At(11, 0), {}}, {7, At(12, 0), At(12, 0)}}, 0, At(8, 0), "-"},
    };
    // A new id per case, starting at 11, keeps the orders of one case out of the next one's list.
    int id = 10;
    for (const Case& c : cases) {
        CObjRider& r = Rider(++id, true);
        // The busy cell follows this count and not the list, so "진행" is expected even in the cases
        // whose progress is "-".
        r.m_nOrderCount = 1;
        // The progress cell reads the rider's own state as it stands at construction.
        r.m_nOrderState = c.state;
        for (const auto& [state, pickup, complete] : c.orders)
            Order(id, state, pickup, complete);
        const CRecordPaneRiderInfo row(&r);
        EXPECT_EQ(row.m_nOrderState, c.state) << c.what;
        EXPECT_EQ(row.m_dtLast, c.time) << c.what;
        // The chosen time is also written back to the rider, so building a row is not a pure read.
        EXPECT_EQ(r.m_dtTime1, c.time) << c.what;
        EXPECT_EQ(Caption(row, Cell::CellTime), c.time.toString(QStringLiteral("HH:mm"))) << c.what;
        EXPECT_EQ(Caption(row, Cell::CellProgress), QString::fromUtf8(c.progress)) << c.what;
        EXPECT_EQ(Caption(row, Cell::CellBusy), QStringLiteral("진행")) << c.what;
    }
}

// No call to Order here, so m_mapActiveRider has no entry for rider 5 and the constructor falls
// back to the list of the rider it was given.
TEST_F(RiderStatusRow, WithoutAFollowedEntryTheRidersOwnListIsWalked)
{
    CObjRider& r = Rider(5, true);
    CObjSmplOrder own;
    own.m_nState = 4;
    own.m_dtPickup = At(13, 15);
    r.m_listOrder.append(&own);
    const CRecordPaneRiderInfo row(&r);
    EXPECT_EQ(row.m_nOrderState, 4);
    EXPECT_EQ(Caption(row, Cell::CellTime), QStringLiteral("13:15"));
    // The order lives on this function's stack while the rider lives in the document until
    // TearDown, so the pointer must leave the list before the function ends.
    r.m_listOrder.clear();
}

// These constructors take the state from the caller instead of choosing it from a list, and the
// time from the rider's loaded m_dtTime1.
TEST_F(RiderStatusRow, TheGivenStateAndTheLoadedTime)
{
    CObjRider& r = Rider(6, true);
    r.m_dtTime1 = At(9, 41);
    r.m_nOrderCount = 1;
    // The arguments are the state, the completed flag and the rider. State 5 gives the "(픽)"
    // prefix although the rider's own m_nOrderState was never set.
    CRecordPaneRiderInfo row(5, 1, &r);
    EXPECT_EQ(Cells(row), (QStringList{"등록지", "출근", "(픽)역삼->서초", "진행", "09:41"}));
    EXPECT_EQ(row.m_nOrderState, 5);
    EXPECT_EQ(row.m_bCompleted, 1);
    // No loaded time: the on-duty time.
    CObjRider& fresh = Rider(7, true);
    EXPECT_EQ(Caption(CRecordPaneRiderInfo(3, &fresh), Cell::CellTime), QStringLiteral("08:00"));
}

// Also shows the grouping of the digits: ten digits starting with 02 split 2-4-4, and an
// eleven-digit mobile number splits 3-4-4.
TEST_F(RiderStatusRow, ThePhoneIsTheTerminalsElseTheContacts)
{
    CObjRider& r = Rider(8, true);
    r.m_strPhone = QStringLiteral("0212345678");
    EXPECT_EQ(Caption(CRecordPaneRiderInfo(&r), Cell::CellPhone), QStringLiteral("02-1234-5678"));
    // The contact number is still set, so the next row proves that m_strPdaPhone takes precedence
    // and is not just a fallback.
    r.m_strPdaPhone = QStringLiteral("01098765432");
    CRecordPaneRiderInfo row(&r);
    EXPECT_EQ(Caption(row, Cell::CellPhone), QStringLiteral("010-9876-5432"));
    // Refresh leaves the phone as it was built.
    r.m_strPdaPhone.clear();
    row.Refresh();
    EXPECT_EQ(Caption(row, Cell::CellPhone), QStringLiteral("010-9876-5432"));
}

// One row goes through several refreshes and each step builds on the state left by the one before,
// so the blocks cannot be reordered.
TEST_F(RiderStatusRow, RefreshFollowsTheRiderWithOnePlaceRule)
{
    CObjRider& r = Rider(9, true);
    r.m_nOrderCount = 2;
    r.m_dtTime1 = At(10, 0);
    CRecordPaneRiderInfo row(4, &r);
    EXPECT_EQ(Caption(row, Cell::CellPlace), QStringLiteral("출근"));

    // Off duty with a map position: still "퇴근", as when the row was built.
    r.m_nOnDuty = 0;
    r.m_nPosX = 300100;
    r.m_strDong = QStringLiteral("역삼동");
    // Turns the busy cell from "진행" to "대기". The row still has state 4, so the "-" in the progress
    // cell comes from being off duty.
    r.m_nOrderCount = 0;
    // The tick is drawn from this member on refresh, which is why it is set before the call and
    // the icon is 8 afterwards.
    row.m_bChecked = true;
    row.Refresh();
    EXPECT_EQ(Cells(row), (QStringList{"등록지", "퇴근", "-", "대기", "-"}));
    EXPECT_EQ(row.GetItem(Cell::CellCheck)->GetIconIndex(), 8);
    EXPECT_EQ(r.m_nOrderState, 4); // the row's state went into the rider

    // On duty again later than the row's time: the on-duty time shows.
    r.m_nOnDuty = 1;
    // 11:05 is later than the 10:00 the row was built with, so the refresh moves both the cell and
    // the rider's m_dtTime1 forward.
    r.m_dtTime2 = At(11, 5);
    r.m_strRegPlace = QStringLiteral("새등록지");
    row.Refresh();
    // The progress text is back while the busy cell stays at "대기": progress follows the state,
    // here 4, and busy follows the count, here 0.
    EXPECT_EQ(Cells(row), (QStringList{"새등록지", "역삼동", "(진)역삼->서초", "대기", "11:05"}));
    EXPECT_EQ(r.m_dtTime1, At(11, 5));

    // A row state of 0 keeps the rider's; a rider without a state keeps the progress cell.
    row.m_nOrderState = 0;
    // Both states have to be 0 for this step. A row state other than 0 would be copied into the
    // rider and the progress cell would be rewritten with the new text.
    r.m_nOrderState = 0;
    r.m_strOrderText = QStringLiteral("딴곳");
    row.Refresh();
    EXPECT_EQ(Caption(row, Cell::CellProgress), QStringLiteral("(진)역삼->서초"));
    // State 6 puts its mark behind the text, while states 3, 4 and 5 put theirs in front.
    r.m_nOrderState = 6;
    row.Refresh();
    EXPECT_EQ(Caption(row, Cell::CellProgress), QStringLiteral("딴곳(완)"));
}

// The text colour depends on the state alone: 3 is blue, 4 red, 5 orange, and 0 and 6 leave it
// unset. The background depends on duty first and then on the number of active orders; off duty,
// one order gives none and two give the strong blue.
TEST_F(RiderStatusRow, ColoursByOrderStateAndDuty)
{
    struct Case { bool onDuty; int active; int state; QColor text; QColor back; } cases[] = {
        {false, 0, 0, {}, {}},
        {false, 0, 3, QColor(0, 0, 255), {}},
        {false, 1, 4, QColor(255, 0, 0), {}},
        {false, 2, 5, QColor(253, 100, 30), kStrongBlue},  // two active orders, off duty
        {true, 2, 5, QColor(253, 100, 30), kLightBlue},    // on duty wins
        {true, 0, 6, {}, kLightBlue},
    };
    int id = 40;
    for (const Case& c : cases) {
        CObjRider& r = Rider(++id, c.onDuty);
        r.m_nOrderCount = c.active;
        CRecordPaneRiderInfo row(c.state, &r);
        for (int rowIndex : {0, 1}) { // no stripes on this row
            const CReportItemMetrics m = Metrics(row, rowIndex, Cell::CellRegPlace);
            EXPECT_EQ(m.clrForeground, c.text) << id;
            EXPECT_EQ(m.clrBackground, c.back) << id;
        }
    }
    CObjRider& r = Rider(60, false);
    CRecordPaneRiderInfo row(3, &r);
    // The state's colour beats the red for "Undeliverable": state 3 stays blue, and the red
    // appears on the row with state 0, which sets no colour of its own.
    EXPECT_EQ(Metrics(row, 0, 0, QStringLiteral("Undeliverable")).clrForeground, QColor(0, 0, 255));
    CRecordPaneRiderInfo plain(0, &r);
    EXPECT_EQ(Metrics(plain, 0, 0, QStringLiteral("Undeliverable")).clrForeground, QColor(255, 0, 0));
}

// The row must find its rider by key on every refresh. Were it to hold on to the object, it would
// read freed memory after the erase below.
TEST_F(RiderStatusRow, ARiderGoneFromTheCacheShowsAsGone)
{
    CObjRider& r = Rider(70, true);
    r.m_nOrderCount = 3;
    CRecordPaneRiderInfo row(4, &r);
    ASSERT_EQ(row.FindRider(), &r);
    // From here on r dangles and must not be used, so the checks go through the row.
    doc->m_mapPaneRider.erase(70); // the rider object is freed
    row.Refresh();
    EXPECT_TRUE(row.IsRiderGone());
    EXPECT_EQ(row.FindRider(), nullptr);
    EXPECT_EQ(Cells(row), (QStringList{"-", "(삭제)", "-", "-", "-"}));
    EXPECT_FALSE(Metrics(row, 0, Cell::CellPlace).clrBackground.isValid());

    // Back in a reloaded cache, as a new object.
    CObjRider& back = Rider(70, false);
    // The same id is enough for the row to pick up the new object; nothing has to be rebuilt.
    row.Refresh();
    EXPECT_FALSE(row.IsRiderGone());
    EXPECT_EQ(row.FindRider(), &back);
    EXPECT_EQ(Caption(row, Cell::CellPlace), QStringLiteral("퇴근"));
}

TEST_F(RiderStatusRow, TimesOfTheRowAreComparedWithZeroAsTheEarliest)
{
    // Midnight of 30 December 1899 is day zero of OLE Automation dates. It counts as "no time",
    // just like an invalid QDateTime.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    EXPECT_TRUE(CRecordPaneRiderInfo::IsZeroTime(QDateTime()));
    EXPECT_TRUE(CRecordPaneRiderInfo::IsZeroTime(zero));
    EXPECT_FALSE(CRecordPaneRiderInfo::IsZeroTime(At(0, 0)));
    EXPECT_TRUE(CRecordPaneRiderInfo::Earlier(QDateTime(), At(0, 0)));
    EXPECT_TRUE(CRecordPaneRiderInfo::Earlier(zero, At(0, 0)));
    EXPECT_FALSE(CRecordPaneRiderInfo::Earlier(At(0, 0), QDateTime()));
    // The two forms of zero are equal, so neither is earlier than the other. The comparison is
    // strict, as the pair of equal 09:00 times also shows.
    EXPECT_FALSE(CRecordPaneRiderInfo::Earlier(QDateTime(), zero));
    EXPECT_FALSE(CRecordPaneRiderInfo::Earlier(At(9, 0), At(9, 0)));
}

// Kind 0 reads "문자", while 1 and 2 both read "메시지".
TEST(RiderMessageRows, SentTimeTextAndKind)
{
    const QDateTime sent(QDate(2021, 4, 20), QTime(9, 5));
    EXPECT_EQ(Captions(CRecordRiderMsgList(sent, QStringLiteral("배차 확인"), 1)),
              (QStringList{"2021/04/20 09:05", "배차 확인", "메시지"}));
    EXPECT_EQ(Caption(CRecordRiderMsgList(sent, {}, 2), 2), QStringLiteral("메시지"));
    EXPECT_EQ(Caption(CRecordRiderMsgList(sent, {}, 0), 2), QStringLiteral("문자"));
}

// The constructors differ in the cells they build: from a rider there are four, with a branch name
// five, and with a bare number in last place four ending in a formatted amount.
TEST(RiderNoticeRows, RecipientRowsByWhereTheyComeFrom)
{
    CObjRider r;
    r.m_nRiderID = 71;
    r.m_nRiderNo = 1234;
    r.m_strName = QStringLiteral("김하나");
    r.m_strPhone = QStringLiteral("0211112222");
    r.m_strPdaPhone = QStringLiteral("01011110001");
    // Just the value 1 counts as connected; 2 and -1 show "-" like 0, so the field is not tested
    // for being non-zero.
    struct Case { int connected; const char* text; } cases[] = {{1, "접속"}, {0, "-"}, {2, "-"}, {-1, "-"}};
    for (const Case& c : cases) {
        r.m_bConnected = c.connected;
        const CRecordRiderGongji fromRider(&r);
        EXPECT_EQ(Captions(fromRider), (QStringList{"", "1234", "김하나", QString::fromUtf8(c.text)})) << c.connected;
        // The fifth argument selects the branch form. Without it the fourth number would be taken
        // as an amount and not as the connected flag.
        const CRecordRiderGongji fromRow(72, QStringLiteral("이두리"), 12, c.connected, QStringLiteral("한빛지사"));
        EXPECT_EQ(Captions(fromRow), (QStringList{"", "한빛지사", "12", "이두리", QString::fromUtf8(c.text)}));
    }
    const CRecordRiderGongji fromRider(&r);
    EXPECT_EQ(fromRider.m_nRiderKey, 71);
    // The terminal's number wins over the contact number here too, but it is kept as plain digits.
    EXPECT_EQ(fromRider.m_strPhone, QStringLiteral("01011110001"));
    EXPECT_FALSE(fromRider.m_bChecked);
    EXPECT_EQ(fromRider.GetItem(0)->GetIconIndex(), 0);

    // The amount is grouped by thousands and keeps its sign, so -1500 becomes "-1,500". This form
    // has no source for a phone number and leaves it empty.
    const CRecordRiderGongji withFee(73, QStringLiteral("박세나"), 14, -1500);
    EXPECT_EQ(Captions(withFee), (QStringList{"", "14", "박세나", "-1,500"}));
    EXPECT_EQ(withFee.m_nRiderKey, 73);
    EXPECT_TRUE(withFee.m_strPhone.isEmpty());
    EXPECT_EQ(Caption(CRecordRiderGongji(73, {}, 14, 1234567), 3), QStringLiteral("1,234,567"));
}

TEST(RiderNoticeRows, SentNoticesAndTheirRecipients)
{
    const QDateTime sent(QDate(2021, 4, 20), QTime(9, 5)), expiry(QDate(2021, 4, 27), QTime(23, 59));
    // Importance 0 to 2 maps to three words; a value on either side of that range falls back to
    // "-".
    struct Case { int importance; const char* text; } cases[] = {{0, "상"}, {1, "중"}, {2, "하"}, {3, "-"}, {-1, "-"}};
    for (const Case& c : cases) {
        const CRecordRiderGongjiList row(501, c.importance, 12, sent, expiry, QStringLiteral("정운영"),
                                         QStringLiteral("우천 주의"));
        EXPECT_EQ(Captions(row), (QStringList{"501", QString::fromUtf8(c.text), "12", "2021/04/20 09:05",
                                              "2021/04/27 23:59", "정운영", "우천 주의"}))
            << c.importance;
        EXPECT_EQ(row.m_nNoticeID, 501);
        EXPECT_EQ(row.m_dtExpiry, expiry);
    }
    // The second recipient below has "%1" in the name. It must come out unchanged, so the name may
    // not be treated as a format when the number and the name are joined.
    EXPECT_EQ(Captions(CRecordRiderGongjiDetail(11, QStringLiteral("김하나"), 1, sent)),
              (QStringList{"11[김하나]", "읽음", "2021/04/20 09:05"}));
    // Not read yet: "-", and still the time it arrived.
    EXPECT_EQ(Captions(CRecordRiderGongjiDetail(12, QStringLiteral("%1이"), 0, sent)),
              (QStringList{"12[%1이]", "-", "2021/04/20 09:05"}));
}

// Unlike the status row, these rows are striped: index 0 has no background and index 1 is light
// grey.
TEST(RiderNoticeRows, StripesAndUndeliverable)
{
    const QDateTime t(QDate(2021, 4, 20), QTime(9, 5));
    CObjRider r;
    std::vector<std::unique_ptr<CReportRecord>> rows;
    rows.emplace_back(new CRecordRiderMsgList(t, {}, 0));
    rows.emplace_back(new CRecordRiderGongji(&r));
    // The empty fifth argument still selects the branch form, so both number-based constructors
    // are covered.
    rows.emplace_back(new CRecordRiderGongji(1, {}, 1, 1, {}));
    rows.emplace_back(new CRecordRiderGongji(1, {}, 1, 0));
    rows.emplace_back(new CRecordRiderGongjiList(1, 0, 0, t, t, {}, {}));
    rows.emplace_back(new CRecordRiderGongjiDetail(1, {}, 0, t));
    for (const auto& row : rows) {
        EXPECT_FALSE(Metrics(*row, 0).clrBackground.isValid());
        EXPECT_EQ(Metrics(*row, 1).clrBackground, QColor(245, 245, 245));
        EXPECT_EQ(Metrics(*row, 0, 0, QStringLiteral("Undeliverable")).clrForeground, QColor(255, 0, 0));
    }
    // Default-built rows hold no cells. Counts cannot be negative, so a sum of 0 proves it for all
    // four types.
    EXPECT_EQ(CRecordRiderGongji().GetItemCount() + CRecordRiderGongjiList().GetItemCount()
                  + CRecordRiderGongjiDetail().GetItemCount() + CRecordRiderMsgList().GetItemCount(),
              0);
}

} // namespace
