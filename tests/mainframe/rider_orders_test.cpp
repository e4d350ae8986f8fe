/*
 * Checks how a changed order travels to the rider lists, the dispatch windows and the board. The
 * fixture wires a frame, a board and a document together, and Put stores orders straight into the
 * document's map. The tests then enter at one of three points: UpdateRiderOrders on the frame,
 * MergeOrder on the document, or ApplyOrderChange on the board. RecordingWindow objects placed in
 * the frame's slots keep the messages sent to them, so a test can tell both what changed and who
 * was told.
 */
#include "core/CObjCompany.h"
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "platform/CStatusBarEx.h"
#include "platform/WindowMessages.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

// A frame with its board and document, and dispatch windows in some pool slots.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.m_nCompanyCode = 1000;
        frame = std::make_unique<CMainFrame>(app);
        view = new CViewHome(frame.get());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        // Company 1000 is its own parent and is the one entry in m_mapOurCompany. The tests below
        // use 2000 and 3000 for companies outside the own group.
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 1000;
        own->m_nParentCode = 1000;
        doc->m_mapOurCompany[1000] = std::move(own);
    }
    // The application's pointer is cleared before the document dies. Resetting the frame here also
    // matters: the members after it, windows included, would otherwise be destroyed first, while
    // the frame's slots still point at them.
    void TearDown() override
    {
        app.m_pDoc = nullptr;
        doc.reset();
        frame.reset();
    }

    RecordingWindow* OpenDispatchWindow(int slot)
    {
        windows.push_back(std::make_unique<RecordingWindow>());
        RecordingWindow* w = windows.back().get();
        // All windows append to the same vector, which records the sequence across windows; their
        // separate message lists could not show it.
        w->onMessage = [this, w](const RecordingWindow::Message&) { order.push_back(w); };
        frame->m_arrBaechaDlg[size_t(slot)] = w;
        return w;
    }

    // Publishes no notice, so the board learns of the order only if the test passes it on. The
    // returned pointer stays valid while the map holds the order; a second Put with the same id
    // replaces it.
    CObjOrder* Put(int id, int company, int state, int rider)
    {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = company;
        o->m_nState = short(state);
        o->m_nRiderID = rider;
        o->m_nTotalFare = 10000;
        CObjOrder* p = o.get();
        doc->m_mapOrder[id] = std::move(o);
        return p;
    }

    CPloverApp app;
    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr;
    std::unique_ptr<CPloverDoc> doc;
    std::vector<std::unique_ptr<RecordingWindow>> windows;
    std::vector<RecordingWindow*> order;
};

using RiderOrders = FrameFixture;

TEST_F(RiderOrders, CancelledOrderWithoutListOrEntrySendsNothing)
{
    RecordingWindow* w = OpenDispatchWindow(0);
    CObjOrder* o = Put(1, 1000, 7, 7);
    frame->UpdateRiderOrders(o, 7); // no list
    CObjOrder* other = Put(2, 1000, 3, 7);
    // The list is built from order 2 and so holds one entry. Removing order 1 from it must find
    // nothing and leave the size at 1.
    doc->m_mapRiderOrder[7] = std::make_unique<CObjRiderOrder>(*other);
    w->messages.clear();
    frame->UpdateRiderOrders(o, 7); // list without the order
    EXPECT_TRUE(w->messages.isEmpty());
    EXPECT_EQ(doc->m_mapRiderOrder[7]->m_arrOrder.size(), 1);
}

TEST_F(RiderOrders, RemovingTheOnlyOrderLeavesAnEmptyListAndTellsEveryWindowInSlotOrder)
{
    RecordingWindow* a = OpenDispatchWindow(0);
    RecordingWindow* hidden = OpenDispatchWindow(4);
    RecordingWindow* b = OpenDispatchWindow(9);
    hidden->hide(); // kept for reuse, still told
    CObjOrder* o = Put(1, 1000, 4, 7);
    doc->m_mapRiderOrder[7] = std::make_unique<CObjRiderOrder>(*o);
    CObjRiderOrder* list = doc->m_mapRiderOrder[7].get();

    // Each pass appends a second entry for the order and the call removes one, so the size goes 1,
    // 2, 1. The list object therefore survives from kind to kind.
    for (int kind : {0, 1, 2, 7}) {
        order.clear();
        list->m_arrOrder.append(new CObjDetectRiderOrder(*o));
        ASSERT_EQ(list->m_arrOrder.size(), 2);
        frame->UpdateRiderOrders(o, kind);
        EXPECT_EQ(list->m_arrOrder.size(), 1) << kind;
        EXPECT_EQ(order, (std::vector<RecordingWindow*>{a, hidden, b})) << kind;
    }
    // Takes out the last entry. The map entry must remain, and lParam is compared with the pointer
    // fetched before the loop, so the emptied list has to be the same object.
    frame->UpdateRiderOrders(o, 7);
    ASSERT_EQ(doc->m_mapRiderOrder.count(7), 1u);
    EXPECT_TRUE(doc->m_mapRiderOrder[7]->m_arrOrder.isEmpty());
    const RecordingWindow::Message& m = b->messages.back();
    EXPECT_EQ(m.id, UM_RIDER_ORDERS_CHANGED);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(m.lParam, qintptr(reinterpret_cast<quintptr>(list)));
}

TEST_F(RiderOrders, OtherKindsAddOrUpdateWhileTheRiderHoldsTheOrder)
{
    RecordingWindow* w = OpenDispatchWindow(0);
    CObjOrder* o = Put(1, 1000, 5, 7);
    frame->UpdateRiderOrders(o, 5);
    ASSERT_TRUE(doc->m_mapRiderOrder.count(7));
    EXPECT_EQ(doc->m_mapRiderOrder[7]->m_arrOrder.size(), 1);
    // The order is already in the list, so this call must not append it again. The two calls
    // together produce one message.
    o->m_nState = 8;
    frame->UpdateRiderOrders(o, 8);
    EXPECT_EQ(doc->m_mapRiderOrder[7]->m_arrOrder.size(), 1);
    EXPECT_EQ(w->messages.size(), 1);
}

using BoardSync = FrameFixture;

// The board follows the document's notice itself; an order the document
// does not hold adds no row.
TEST_F(BoardSync, AMergedOrderReachesTheBoardThroughItsNotice)
{
    CObjOrder* o = Put(1, 1000, 2, 0);
    doc->MergeOrder(o);
    EXPECT_GE(view->FindRow(1), 0);
    // Both panes follow from the one order on the board: a count of 1 and the fare of 10000 that
    // Put gives.
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount), "검색건수:1");
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchSum), "검색합계:10,000원");
    doc->Changes().Publish(COrderChange{99, OrderAdded});
    EXPECT_EQ(view->Rows().size(), 1);
    // Without a document followed, nothing reaches it.
    view->FollowDocument(nullptr);
    doc->MergeOrder(Put(2, 1000, 2, 0));
    EXPECT_EQ(view->FindRow(2), -1);
}

TEST_F(BoardSync, WhoseOrdersTheBoardShows)
{
    auto otherRider = std::make_unique<CObjRider>();
    otherRider->m_nRiderID = 50;
    otherRider->m_nCompanyID = 2000;
    doc->m_mapRider[50] = std::move(otherRider);
    auto ownRider = std::make_unique<CObjRider>();
    ownRider->m_nRiderID = 51;
    ownRider->m_nCompanyID = 1000;
    doc->m_mapRider[51] = std::move(ownRider);

    // share and passCompany are copied to the order's m_nShareKind and m_nPassCompanyID. The pass
    // company 1000 makes the order visible with share 3 but not with share 1.
    struct Case {
        const char* what;
        int company;
        int rider;
        int share;
        int passCompany;
        bool shown;
    };
    const Case cases[] = {
        {"own order", 1000, 0, 0, 0, true},
        {"handed over to us", 2000, 0, 3, 1000, true},
        {"handed over elsewhere", 2000, 0, 4, 3000, false},
        {"pass company without hand-over", 2000, 0, 1, 1000, false},
        {"another company's, our rider", 2000, 51, 1, 0, true},
        {"another company's, their rider", 2000, 50, 1, 0, false},
    };
    int id = 0;
    for (const Case& c : cases) {
        CObjOrder* o = Put(++id, c.company, 3, c.rider);
        o->m_nShareKind = short(c.share);
        o->m_nPassCompanyID = c.passCompany;
        view->ApplyOrderChange(true, quint32(id));
        EXPECT_EQ(view->FindRow(id) >= 0, c.shown) << c.what;
        view->ApplyOrderChange(false, quint32(id)); // again: no second row
        EXPECT_EQ(view->FindRow(id) >= 0, c.shown) << c.what;
        EXPECT_TRUE(doc->m_mapOrder.count(id)) << c.what; // never on the board: stays cached
    }
    // Six orders were applied twice each; the three cases marked true leave three rows.
    EXPECT_EQ(view->Rows().size(), 3);
}

TEST_F(BoardSync, OrderThatLeavesTheOwnGroupIsDroppedFromBoardAndDocument)
{
    CObjOrder* o = Put(1, 1000, 3, 50);
    Put(2, 1000, 2, 0);
    view->ApplyOrderChange(true, 1);
    view->ApplyOrderChange(true, 2);
    view->m_pSelOrder = o;
    // Now another company's, dispatched to another company's rider.
    o->m_nCompanyID = 2000;
    o->m_nRiderCompanyID = 2000;
    // The document drops the order here, so o must not be used afterwards. For the same reason the
    // board has to clear m_pSelOrder, which pointed at it.
    view->ApplyOrderChange(false, 1);
    EXPECT_EQ(doc->m_mapOrder.count(1), 0u);
    EXPECT_EQ(view->FindRow(1), -1);
    EXPECT_EQ(view->m_pSelOrder, nullptr);
    EXPECT_EQ(view->m_nShownCount, 1);
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount), "검색건수:1");
}

// The document keeps the rider lists while it merges; the board's handling
// of the same change leaves them alone, so each list change is told once.
// (A merge may tell the windows about the rider as well: those messages are
// not list changes.)
TEST_F(BoardSync, RiderListsChangeOnceInTheDocumentNotAgainOnTheBoard)
{
    RecordingWindow* w = OpenDispatchWindow(0);
    const auto listChanges = [w] {
        return std::count_if(w->messages.begin(), w->messages.end(),
                             [](const RecordingWindow::Message& m) { return m.id == UM_RIDER_ORDERS_CHANGED; });
    };
    CObjOrder* o = Put(1, 1000, 6, 7);
    doc->MergeOrder(o);
    ASSERT_TRUE(doc->m_mapRiderOrder.count(7));
    EXPECT_EQ(doc->m_mapRiderOrder[7]->m_arrOrder.size(), 1);
    EXPECT_GE(view->FindRow(1), 0);
    EXPECT_EQ(listChanges(), 1);
    o->m_nState = 7;
    doc->MergeOrder(o);
    EXPECT_TRUE(doc->m_mapRiderOrder[7]->m_arrOrder.isEmpty());
    EXPECT_EQ(listChanges(), 2);
    // The board on its own changes no list and tells no window.
    const auto before = w->messages.size();
    // State 5 would put the order back into the list if it went through UpdateRiderOrders, so a
    // list that stays empty shows that the board did not touch it.
    o->m_nState = 5;
    view->ApplyOrderChange(false, 1);
    EXPECT_TRUE(doc->m_mapRiderOrder[7]->m_arrOrder.isEmpty());
    EXPECT_EQ(w->messages.size(), before);
}

} // namespace
