/*
 * Feeds orders to CPloverDoc::UpdateRiderTracking and checks the notices it publishes and the
 * riders and short orders it leaves behind. The fixture fills the followed and pane maps by hand,
 * so no database is needed, and a subscription turns each rider-track notice into a Step. Track
 * clears those steps, rewrites the rider and state of one order and hands it to the document.
 * Results depend on what earlier calls left in the document, so the order of Track calls within a
 * test matters. ExpectConsistent then checks the links between riders and short orders.
 */
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <map>
#include <memory>
#include <vector>

namespace {

using Kind = CRiderTrackChange::Kind;

// A notice reduced to comparable values. The defaulted equality covers all four fields, so a wrong
// new-order mark fails a test as surely as a wrong rider.
struct Step {
    Kind kind;
    int rider;
    int state;
    bool newOrder = false;
    bool operator==(const Step&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Step.
// A first-seen order prints as "Display(7, 3, new)".
void PrintTo(const Step& s, std::ostream* os)
{
    // Indexed by the enum value, so the texts must keep the order in which Kind declares its
    // values.
    static const char* names[] = {"Display", "ControlMap", "RiderChanged"};
    *os << names[s.kind] << "(" << s.rider << ", " << s.state << (s.newOrder ? ", new" : "") << ")";
}

Step Display(int rider, int state, bool newOrder = false) { return {CRiderTrackChange::Display, rider, state, newOrder}; }
Step Map(int rider, int state) { return {CRiderTrackChange::ControlMap, rider, state}; }
Step Changed(int rider, int state) { return {CRiderTrackChange::RiderChanged, rider, state}; }

// A document without a connection, with followed riders 7 and 8 (both on
// the rider status pane) and rider 9 followed but not on the pane.
class RiderTracking : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CPloverDoc>(app);
        for (int id : {7, 8, 9}) {
            auto a = std::make_unique<CObjRider>();
            a->m_nRiderID = id;
            doc->m_mapActiveRider[id] = std::move(a);
        }
        // Pane riders are objects separate from the followed ones with the same ids, so a test can
        // tell which of the two was updated.
        for (int id : {7, 8}) {
            auto p = std::make_unique<CObjRider>();
            p->m_nRiderID = id;
            // A marker that matches neither place of the test orders: if it is still there, the
            // tracking did not write the place.
            p->m_strDong = QStringLiteral("처음");
            doc->m_mapPaneRider[id] = std::move(p);
        }
        sub = doc->Changes().OnRiderTrack([this](const CRiderTrackChange& c) {
            steps.push_back({c.kind, c.nRiderID, c.nState, c.bNewOrder});
        });
    }

    // Returns the same object for an id on later calls and overwrites just the rider and state.
    // Whatever a test sets in between, such as a completion time, is therefore still there at the
    // next Track.
    CObjOrder& Order(int id, int rider, int state)
    {
        auto& slot = orders[id];
        if (!slot) {
            slot = std::make_unique<CObjOrder>();
            slot->m_nOrderID = id;
            slot->m_strStartPlace = QStringLiteral("역삼동");
            slot->m_strDestPlace = QStringLiteral("성수동");
        }
        slot->m_nRiderID = rider;
        slot->m_nState = short(state);
        return *slot;
    }
    void Track(int id, int rider, int state)
    {
        // Expected steps thus cover the latest call alone, not the ones that set the scene.
        steps.clear();
        doc->UpdateRiderTracking(Order(id, rider, state));
    }

    // at() throws for a rider that is not in the map, where operator[] would add a null entry and
    // disturb the test.
    CObjRider& Active(int id) { return *doc->m_mapActiveRider.at(id); }
    CObjRider& Pane(int id) { return *doc->m_mapPaneRider.at(id); }
    std::vector<int> ListOf(int rider)
    {
        std::vector<int> ids;
        for (const CObjSmplOrder* o : Active(rider).m_listOrder)
            ids.push_back(o->m_nOrderID);
        return ids;
    }

    // Every list points into the short-order map, no order is on two lists,
    // and a current order (states 3 to 5) is on its followed rider's list (a
    // completed one stays there but is not added when first seen).
    void ExpectConsistent()
    {
        // Counts the lists on which an order id is found, for both checks below.
        std::map<int, int> holders;
        for (auto& [riderID, rider] : doc->m_mapActiveRider)
            for (const CObjSmplOrder* o : rider->m_listOrder) {
                // Has to stop the method here, since at() on the next line would throw for an id
                // that is not in the map.
                ASSERT_TRUE(doc->m_mapSimpleOrder.count(o->m_nOrderID));
                // Compares addresses, not ids: an entry with the right id could still point to an
                // object the map no longer owns.
                EXPECT_EQ(doc->m_mapSimpleOrder.at(o->m_nOrderID).get(), o);
                EXPECT_EQ(o->m_nRiderID, riderID) << "order " << o->m_nOrderID << " on rider " << riderID;
                EXPECT_EQ(++holders[o->m_nOrderID], 1) << "order " << o->m_nOrderID << " on two lists";
            }
        for (auto& [id, o] : doc->m_mapSimpleOrder)
            if (o->m_nState >= 3 && o->m_nState <= 5 && doc->m_mapActiveRider.count(o->m_nRiderID)) {
                // operator[] yields 0 for an order found on no list, which is how a lost order
                // shows up.
                EXPECT_EQ(holders[id], 1) << "order " << id << " lost";
            }
    }

    // Declared before doc, which is built on it, so it is destroyed after the document.
    CPloverApp app;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::map<int, std::unique_ptr<CObjOrder>> orders;
    // Declared after doc, so the subscription ends while the document still exists.
    CSubscription sub;
    std::vector<Step> steps;
};

TEST_F(RiderTracking, FirstSightWithoutRiderOnlyAddsTheShortOrder)
{
    Track(1, 0, 2);
    ASSERT_TRUE(doc->m_mapSimpleOrder.count(1));
    EXPECT_EQ(doc->m_mapSimpleOrder.at(1)->m_nState, 2);
    EXPECT_TRUE(steps.empty());
    for (int r : {7, 8, 9})
        EXPECT_TRUE(ListOf(r).empty());
}

// The order is known and had no rider before or after. The notices carry rider 0, and without a
// pane rider to show there is no Display.
TEST_F(RiderTracking, StillNoRiderRecountsAndTellsRiderZero)
{
    Track(1, 0, 2);
    Track(1, 0, 1);
    EXPECT_EQ(steps, (std::vector<Step>{Map(0, 1), Changed(0, 1)}));
    EXPECT_EQ(Pane(7).m_strDong, QStringLiteral("처음"));
}

TEST_F(RiderTracking, NewOrderOfAFollowedRiderIsListedWhileCurrent)
{
    Active(7).m_nOrderCount = 5; // stale: the list decides
    Track(1, 7, 3);
    EXPECT_EQ(ListOf(7), std::vector<int>{1});
    EXPECT_EQ(Active(7).m_nOrderCount, 1);
    EXPECT_EQ(Pane(7).m_nOrderCount, 1);
    // The docked board works the route out; no dispatch window is told.
    EXPECT_EQ(steps, (std::vector<Step>{Display(7, 3, true), Map(7, 3)}));

    Track(2, 7, 6); // completed when first seen: not a current order
    EXPECT_EQ(ListOf(7), std::vector<int>{1});
    Track(3, 9, 4); // followed, not on the pane
    EXPECT_EQ(ListOf(9), std::vector<int>{3});
    // Rider 9 is followed but has no pane entry, so the Display step that rider 7 got is missing
    // here.
    EXPECT_EQ(steps, (std::vector<Step>{Map(9, 4)}));
    ExpectConsistent();
}

// The order is known before it gets a rider, so Display lacks the new mark and RiderChanged
// follows, unlike an order first seen with its rider. The pane's place is the start at state 3 and
// the destination at state 5.
TEST_F(RiderTracking, DispatchThenProgressListsTheOrderOnceAndMovesThePlace)
{
    Track(1, 0, 2);
    Track(1, 7, 3);
    EXPECT_EQ(ListOf(7), std::vector<int>{1});
    EXPECT_EQ(Pane(7).m_strDong, QStringLiteral("역삼동"));
    EXPECT_EQ(Pane(7).m_strOrderText, QStringLiteral("역삼동 -> 성수동"));
    EXPECT_EQ(Pane(7).m_nOrderCount, 1);
    EXPECT_EQ(steps, (std::vector<Step>{Display(7, 3), Map(7, 3), Changed(7, 3)}));

    Track(1, 7, 4);
    EXPECT_EQ(ListOf(7), std::vector<int>{1});
    EXPECT_EQ(Pane(7).m_strDong, QStringLiteral("역삼동")); // state 4 keeps it
    Track(1, 7, 5);
    EXPECT_EQ(ListOf(7), std::vector<int>{1});
    EXPECT_EQ(Pane(7).m_strDong, QStringLiteral("성수동"));
    ExpectConsistent();
}

TEST_F(RiderTracking, CompletionAfterPickupTakesTheCompletionTimeAndShowsTwice)
{
    Track(1, 7, 5);
    const QDateTime done(QDate(2026, 3, 2), QTime(14, 5, 0));
    // Set on the fixture's own order, which the next Track reuses with a new state.
    orders[1]->m_dtComplete = done;
    const QDateTime before = QDateTime::currentDateTime();
    Track(1, 7, 6);
    EXPECT_EQ(Active(7).m_dtTime1, done);
    EXPECT_EQ(ListOf(7), std::vector<int>{1}); // kept while completed
    // The count takes in states 3 to 5, so it drops to 0 although the completed order stays on the
    // list.
    EXPECT_EQ(Active(7).m_nOrderCount, 0);
    EXPECT_EQ(Pane(7).m_nOrderCount, 0);
    EXPECT_EQ(Pane(7).m_strOrderText, QStringLiteral("역삼동 -> 성수동"));
    EXPECT_EQ(Pane(7).m_strDong, QStringLiteral("성수동"));
    // The pane rider gets the time of the call, while the followed rider above took the order's
    // completion time.
    EXPECT_GE(Pane(7).m_dtTime1, before);
    EXPECT_EQ(steps, (std::vector<Step>{Display(7, 6), Display(7, 6), Map(7, 6), Changed(7, 6)}));
    ExpectConsistent();
}

TEST_F(RiderTracking, CancellationNamingTheRiderLeavesItsListAndKeepsThePlace)
{
    Track(1, 7, 4);
    Track(2, 7, 4);
    // Differs from both places of the orders, so any write by the cancellation would show.
    Pane(7).m_strDong = QStringLiteral("그자리");
    const QDateTime before = QDateTime::currentDateTime();
    Track(1, 7, 7);
    EXPECT_EQ(ListOf(7), std::vector<int>{2});
    EXPECT_EQ(Pane(7).m_nOrderCount, 1);
    EXPECT_EQ(Pane(7).m_strDong, QStringLiteral("그자리"));
    EXPECT_EQ(Pane(7).m_strOrderText, QStringLiteral("역삼동 -> 성수동"));
    EXPECT_GE(Pane(7).m_dtTime1, before);
    EXPECT_EQ(steps, (std::vector<Step>{Display(7, 7), Map(7, 7), Changed(7, 7)}));
    ExpectConsistent();
}

TEST_F(RiderTracking, RiderReleasedFromACurrentOrderIsUpdatedAndTold)
{
    Track(1, 7, 4);
    Track(2, 7, 3);
    const QDateTime before = QDateTime::currentDateTime();
    Track(1, 0, 2);
    EXPECT_EQ(ListOf(7), std::vector<int>{2});
    EXPECT_EQ(Pane(7).m_nOrderCount, 1);
    EXPECT_GE(Active(7).m_dtTime1, before);
    EXPECT_EQ(doc->m_mapSimpleOrder.at(1)->m_nRiderID, 0);
    // The order now names rider 0, but the notices go to rider 7, who had it before, with the
    // order's new state 2.
    EXPECT_EQ(steps, (std::vector<Step>{Display(7, 2), Map(7, 2), Changed(7, 2)}));
    ExpectConsistent();
}

// An order handed straight from one rider to another leaves the first
// rider's list; both riders' displays and dispatch windows follow.
TEST_F(RiderTracking, HandOverBetweenRidersMovesTheOrder)
{
    Track(1, 7, 4);
    Track(2, 7, 5);
    Track(1, 8, 3);
    EXPECT_EQ(ListOf(7), std::vector<int>{2});
    EXPECT_EQ(ListOf(8), std::vector<int>{1});
    EXPECT_EQ(Pane(7).m_nOrderCount, 1);
    EXPECT_EQ(Pane(8).m_nOrderCount, 1);
    // Rider 7 is told first. His Display carries state 0, while his other two notices carry the
    // order's new state 3.
    EXPECT_EQ(steps, (std::vector<Step>{Display(7, 0), Map(7, 3), Changed(7, 3), Display(8, 3), Map(8, 3),
                                        Changed(8, 3)}));
    ExpectConsistent();

    // On to a rider who is followed but not on the pane, then released.
    Track(1, 9, 4);
    EXPECT_TRUE(ListOf(8).empty());
    EXPECT_EQ(ListOf(9), std::vector<int>{1});
    ExpectConsistent();
    Track(1, 0, 2);
    EXPECT_TRUE(ListOf(9).empty());
    ExpectConsistent();
}

// A sequence of every kind of change keeps every list consistent.
TEST_F(RiderTracking, ListsStayConsistentThroughADay)
{
    struct Change {
        int order, rider, state;
    };
    // Order 1 is completed and then cancelled on rider 7, order 2 passes from 8 to 7, is released
    // and is completed on 8, order 3 is cancelled on 8, and order 4 goes from 7 to 9 and is then
    // released. That leaves order 2 alone, on rider 8.
    const Change day[] = {{1, 0, 2}, {2, 0, 2}, {1, 7, 3}, {2, 8, 3}, {3, 9, 4}, {1, 7, 4}, {2, 7, 4},
                          {3, 8, 5}, {1, 7, 5}, {1, 7, 6}, {2, 0, 2}, {3, 8, 7}, {4, 7, 3}, {4, 9, 5},
                          {2, 8, 4}, {4, 0, 8}, {2, 8, 6}, {1, 7, 7}};
    for (const Change& c : day) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " rider " << c.rider << " state " << c.state);
        Track(c.order, c.rider, c.state);
        ExpectConsistent();
    }
    EXPECT_TRUE(ListOf(7).empty());
    EXPECT_EQ(ListOf(8), std::vector<int>{2});
    EXPECT_TRUE(ListOf(9).empty());
}

// A rider that cannot be read (no connection here) gets nothing and the
// short order is kept.
TEST_F(RiderTracking, UnknownRiderThatCannotBeReadIsLeftOut)
{
    Track(1, 0, 2);
    Track(1, 42, 3);
    EXPECT_FALSE(doc->m_mapActiveRider.count(42));
    EXPECT_EQ(doc->m_mapSimpleOrder.at(1)->m_nRiderID, 42);
    // Rider 42 has no pane entry, so there is no Display, but the two other notices still name
    // him.
    EXPECT_EQ(steps, (std::vector<Step>{Map(42, 3), Changed(42, 3)}));
    ExpectConsistent();
}

// Every merge of an order runs the tracking before the order's notice.
TEST_F(RiderTracking, MergeRunsTheTrackingBeforeTheOrderNotice)
{
    std::vector<std::string> seen;
    CSubscription orderSub = doc->Changes().OnOrder([&](const COrderChange&) { seen.push_back("order"); });
    CSubscription trackSub = doc->Changes().OnRiderTrack([&](const CRiderTrackChange&) { seen.push_back("track"); });
    CObjOrder& o = Order(5, 7, 3);
    auto copy = std::make_unique<CObjOrder>(o);
    // Taken before the move below, which leaves copy null; the object itself stays where it is and
    // now belongs to the map.
    CObjOrder* cached = copy.get();
    doc->m_mapOrder[5] = std::move(copy);
    doc->MergeOrder(cached);
    EXPECT_EQ(ListOf(7), std::vector<int>{5});
    ASSERT_FALSE(seen.empty());
    // Checks the two ends, so the number of track notices in between is left open.
    EXPECT_EQ(seen.back(), "order");
    EXPECT_EQ(seen.front(), "track");
}

} // namespace
