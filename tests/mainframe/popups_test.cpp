// The frame's popups: where they stack, what they say, closing and dragging,
// and the notice popup against its server function.
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "document/SendLogRow.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPopupControl.h"
#include "mainframe/CPopupStack.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingWindow.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The two heights drive the numbers below: an order popup takes 90 pixels of a column and an alert
// 100.
const QSize kOrder(329, 90);
const QSize kAlert(329, 100);

// The anchor is the bottom right corner of a popup, not its top left: anchor (329, 90) with kOrder
// covers the area from (0, 0).
QRect At(QPoint anchor, QSize size) { return CPopupStack::RectAt(anchor, size); }

// ---- geometry ------------------------------------------------------------------

TEST(PopupStack, EachNewPopupGoesDirectlyAboveTheOpenOnes)
{
    // Each anchor is the top edge of the popup below it: 800, then 800 - 90 = 710, then 710 - 90 =
    // 620.
    const QPoint corner(1000, 800);
    QVector<QRect> open;
    std::vector<QPoint> anchors;
    for (int i = 0; i < 3; ++i) {
        anchors.push_back(CPopupStack::Place(corner, kOrder, open));
        open.append(At(anchors.back(), kOrder));
    }
    EXPECT_EQ(anchors, (std::vector<QPoint>{{1000, 800}, {1000, 710}, {1000, 620}}));
    // Alerts are taller; the rectangles touch without overlapping.
    const QPoint alert = CPopupStack::Place(corner, kAlert, open);
    // The third popup reaches from 620 up to 530, so the alert stands on 530. Only the height of
    // the popups underneath counts here, not the alert's own 100.
    EXPECT_EQ(alert, QPoint(1000, 530));
    EXPECT_FALSE(At(alert, kAlert).intersects(open.back()));
}

TEST(PopupStack, ClosedPlaceIsFilledWhenTheNewPopupFits)
{
    const QPoint corner(1000, 800);
    // The middle one of three has closed.
    const QVector<QRect> open{At({1000, 800}, kOrder), At({1000, 620}, kOrder)};
    // The gap runs from 710 up to 620, exactly 90 pixels. An order popup fills it, while an alert
    // of 100 would overlap the upper one and so starts at 530.
    EXPECT_EQ(CPopupStack::Place(corner, kOrder, open), QPoint(1000, 710));
    // A taller one does not fit there and goes above the top one.
    EXPECT_EQ(CPopupStack::Place(corner, kAlert, open), QPoint(1000, 530));
    // A popup somewhere else is no obstacle.
    EXPECT_EQ(CPopupStack::Place(corner, kOrder, {At({400, 800}, kOrder)}), corner);
}

TEST(PopupStack, StaysWithinTheWorkArea)
{
    // Three popups use 270 of the 300 pixels and the 30 left over hold no fourth. An anchor must
    // be at least 329 from the left and 90 from the top, which is where the dragged start (100,
    // 20) is moved to. A full column continues one popup width to the left, at 1000 - 329 = 671,
    // from the bottom again.
    const QRect area(0, 0, 1000, 300); // room for three popups in a column
    struct Case {
        const char* what;
        QPoint start;
        QVector<QRect> open;
        QPoint expected;
    } cases[] = {
        {"corner", {1000, 300}, {}, {1000, 300}},
        {"dragged past the right and bottom edges", {1200, 500}, {}, {1000, 300}},
        {"dragged past the left and top edges", {100, 20}, {}, {329, 90}},
        {"full column goes on to the left",
         {1000, 300},
         {At({1000, 300}, kOrder), At({1000, 210}, kOrder), At({1000, 120}, kOrder)},
         {671, 300}},
        {"no room anywhere: over the others at the start",
         {329, 90},
         {At({329, 90}, kOrder)},
         {329, 90}},
    };
    for (const Case& c : cases) {
        const QPoint got = CPopupStack::Place(c.start, kOrder, c.open, area);
        EXPECT_EQ(got, c.expected) << c.what;
        // The check is left out when the start was kept although popups are open, which is the
        // last case only.
        if (got != c.start || c.open.isEmpty()) {
            EXPECT_TRUE(area.contains(At(got, kOrder))) << c.what;
        }
    }
}

// ---- the frame's order and alert popups ------------------------------------------------------

class FramePopups : public ::testing::Test {
protected:
    // Frame and document are joined from both sides: the application points to the document and
    // the frame is given it too. Company 1000 is entered with name and phone because the order
    // popups print both, and its id matches the application's company code.
    void SetUp() override
    {
        app.m_nCompanyCode = 1000;
        frame = std::make_unique<CMainFrame>(app);
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 1000;
        own->m_strName = QStringLiteral("한빛퀵");
        own->m_strTel = QStringLiteral("02-555-1234");
        doc->m_mapOurCompany[1000] = std::move(own);
        corner = CPopupControl::DefaultAnchor();
    }
    // The application's pointer is cleared first, then the frame goes while the document it was
    // given still exists. Destroying the document first would leave the frame with a dangling
    // pointer during its own destruction.
    void TearDown() override
    {
        app.m_pDoc = nullptr;
        frame.reset();
        doc.reset();
    }

    // The document's map owns the order and the returned pointer is only borrowed, so it is valid
    // as long as the map keeps that entry. Tests change fields through it before or between
    // popups. Using the same id again replaces the order and ends the earlier pointer.
    CObjOrder* Put(int id, int company)
    {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = company;
        o->m_strStartPlace = QStringLiteral("역삼동");
        o->m_strDestPlace = QStringLiteral("성수동");
        o->m_nExpress = 1;
        o->m_nCarKind = 3;
        o->m_nTotalFare = 15000;
        o->m_nConsignFare = 2500;
        o->m_strOutCarNo = QStringLiteral("번개퀵");
        o->m_strOutRiderName = QStringLiteral("김기사");
        o->m_strOutRiderPhone = QStringLiteral("01012345678");
        CObjOrder* p = o.get();
        doc->m_mapOrder[id] = std::move(o);
        return p;
    }
    // Items with an icon are skipped, so an index into this list counts text items only and can
    // differ from the index in Items().
    static QStringList Texts(const CPopupControl* popup)
    {
        QStringList texts;
        for (const auto& item : popup->Items())
            if (!item->icon)
                texts << item->text;
        return texts;
    }
    // A closed popup is deleted through a posted event. No event loop runs in these tests, so the
    // pending deletions must be sent by hand before a QPointer can be seen to turn null.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Frame and document are built with this object, so it is declared before them and destroyed
    // after them.
    CPloverApp app;
    RecordingMessageSink sink;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CPloverDoc> doc;
    QPoint corner;
};

TEST_F(FramePopups, RequestAndWithdrawalPopupsSayWhatTheOrderIs)
{
    CObjOrder* o = Put(501, 1000);
    frame->ShowOrderPopup(o, true);
    CPopupControl* p = frame->CurrentPopup();
    ASSERT_NE(p, nullptr);
    // The second text joins the receiving company, the route, the speed and the vehicle:
    // m_nExpress 1 gives the urgent word and m_nCarKind 3 the van. The fares 15000 and 2500 get
    // thousands separators.
    EXPECT_EQ(Texts(p), (QStringList{QStringLiteral("* 배차요청 (501) *"),
                                     QStringLiteral("접수회사:한빛퀵(02-555-1234)\n역삼동->성수동/급송/밴"),
                                     QStringLiteral("금액:15,000/탁송료:2,500")}));
    EXPECT_EQ(p->PopupSize(), kOrder);
    EXPECT_EQ(p->Theme(), 2);
    EXPECT_EQ(p->AnimationStyle(), CPopupControl::AnimationFade);
    EXPECT_EQ(p->ShowDelay(), 6000);
    EXPECT_EQ(p->AnimateDelay(), 600);
    EXPECT_EQ(p->Transparency(), 200);
    EXPECT_TRUE(p->IsOnScreen());
    // The three texts come first in Items(), so index 2 is the fare line and index 3 the icon that
    // tells a request from a withdrawal.
    EXPECT_EQ(p->Items()[2]->color, QColor(0, 61, 178));
    ASSERT_NE(p->FindItem(CPopupControl::kCloseID), nullptr);
    EXPECT_TRUE(p->FindItem(CPopupControl::kCloseID)->button);
    EXPECT_EQ(p->Items()[3]->icon, CMainFrame::kIconRequest);

    // Another company's order, normal speed, an unknown vehicle: empty texts.
    CObjOrder* other = Put(502, 2000);
    // Only company 1000 is in the document's map, so for 2000 the name and phone are empty while
    // the brackets around the phone remain. Vehicle 11 leaves nothing after the last slash.
    other->m_nExpress = 0;
    other->m_nCarKind = 11;
    frame->ShowOrderPopup(other, false);
    CPopupControl* w = frame->CurrentPopup();
    EXPECT_EQ(Texts(w).mid(0, 2), (QStringList{QStringLiteral("[배차요청 취소(502)]"),
                                               QStringLiteral("접수회사:()\n역삼동->성수동/보통/")}));
    EXPECT_EQ(w->Items()[3]->icon, CMainFrame::kIconWithdrawal);
    // A withdrawal does not close or replace the request popup; both stay in the list.
    EXPECT_EQ(frame->Popups().size(), 2);
}

TEST_F(FramePopups, VehicleCaptions)
{
    // The codes -1 and 11 lie just outside the known range of 0 to 10 and give an empty caption.
    const std::pair<int, const char*> cases[] = {{-1, ""}, {0, "오토"}, {4, "지하철"}, {6, "지하철(서류)"},
                                                 {10, "지하철(기타)"}, {11, ""}};
    for (const auto& [code, caption] : cases)
        EXPECT_EQ(CMainFrame::VehicleCaption(code), QString::fromUtf8(caption)) << code;
}

TEST_F(FramePopups, BadRiderAlertNamesTheOutsideRider)
{
    Put(601, 1000);
    // The alert takes an order id and finds the order in the document itself. The outside rider's
    // phone is stored as plain digits and gets its dashes here.
    frame->ShowBadRiderAlert(601);
    CPopupControl* p = frame->CurrentPopup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Texts(p), (QStringList{QStringLiteral("* 불량기사 배차알림(601) *"),
                                     QStringLiteral("소속사:[번개퀵]\n기사명:김기사"),
                                     QStringLiteral("연락처:010-1234-5678\n역삼동->성수동")}));
    EXPECT_EQ(p->PopupSize(), kAlert);
    EXPECT_EQ(p->Items()[3]->icon, CMainFrame::kIconWithdrawal);
    // An order the client does not hold shows nothing.
    frame->ShowBadRiderAlert(999);
    EXPECT_EQ(frame->Popups().size(), 1);
}

TEST_F(FramePopups, RequestsStackAndAClosedPlaceIsTakenAgain)
{
    for (int id : {1, 2, 3})
        frame->ShowOrderPopup(Put(id, 1000), true);
    ASSERT_EQ(frame->Popups().size(), 3);
    // This is a copy of the list, so its indexes keep their meaning when the frame's list shrinks.
    // The pointers in it are not kept alive: once a popup is closed and the deletes are flushed,
    // its entry must not be used.
    const QList<CPopupControl*> popups = frame->Popups();
    EXPECT_EQ(popups[0]->Anchor(), corner);
    EXPECT_EQ(popups[1]->Anchor(), corner - QPoint(0, 90));
    EXPECT_EQ(popups[2]->Anchor(), corner - QPoint(0, 180));

    // The middle one is closed with its button: it leaves the list and goes.
    QPointer<CPopupControl> middle = popups[1];
    middle->ClickItem(middle->FindItem(CPopupControl::kCloseID));
    // The popup leaves the list at once, but the object lives on until the deferred delete is
    // delivered. That is why its pointer may still be compared here and is null only after the
    // flush.
    EXPECT_EQ(frame->Popups().size(), 2);
    EXPECT_FALSE(frame->Popups().contains(middle.data()));
    FlushDeletes();
    EXPECT_TRUE(middle.isNull());

    frame->ShowOrderPopup(Put(4, 1000), true);
    // The new popup fills the gap of the second one at 90 above the corner, instead of going on
    // top of the third at 270.
    EXPECT_EQ(frame->CurrentPopup()->Anchor(), corner - QPoint(0, 90));

    // A time-out closes the same way (the fade-out ends in the close).
    QPointer<CPopupControl> first = popups[0];
    // Expire only starts the closing, and the popup reports StateClosing until Close ends it. The
    // test calls Close itself in place of the finished fade. Three popups were open before it, so
    // two remain.
    first->Expire();
    EXPECT_EQ(first->GetState(), CPopupControl::StateClosing);
    first->Close();
    FlushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(frame->Popups().size(), 2);
}

TEST_F(FramePopups, DraggedPopupGivesThePlaceOfLaterOnes)
{
    frame->ShowOrderPopup(Put(1, 1000), true);
    CPopupControl* p = frame->CurrentPopup();
    const QPoint dropped = corner - QPoint(200, 300);
    // The drop reaches the frame, which keeps the point in m_ptPopup and starts the search for
    // later popups there instead of at the corner.
    p->MovedTo(dropped);
    EXPECT_EQ(frame->m_ptPopup, dropped);
    frame->ShowOrderPopup(Put(2, 1000), true);
    EXPECT_EQ(frame->CurrentPopup()->Anchor(), dropped - QPoint(0, 90)); // above the dragged one
    p->Close();
    frame->ShowOrderPopup(Put(3, 1000), true);
    // The second popup is still open above, but the dropped place itself is free again, and the
    // search begins at that place.
    EXPECT_EQ(frame->CurrentPopup()->Anchor(), dropped);
}

// The document's request notices reach the frame's handlers; the withdrawal
// popup still shows the order as it was before its marks were cleared.
TEST_F(FramePopups, DispatchRequestNoticesOpenPopupsForHeldOrdersOnly)
{
    // The mark is set to a value other than 0, so that the withdrawal below can be seen both
    // before and after it is cleared.
    Put(7, 1000)->m_nShareKind = 2;
    doc->Changes().Publish(CDispatchRequestChange{7, true});
    // Order 8 is not in the document, so its notice opens nothing and the count stays at one.
    doc->Changes().Publish(CDispatchRequestChange{8, true});
    ASSERT_EQ(frame->Popups().size(), 1);
    EXPECT_EQ(Texts(frame->CurrentPopup()).first(), QStringLiteral("* 배차요청 (7) *"));
    int shareKindSeen = -1;
    // The handler reads the order while the notice is being delivered. It sees 2, and the order
    // holds 0 after ApplySendLog returns, so the notice must go out before the marks are cleared;
    // the other way round, handlers would see an order without them.
    CSubscription seen = doc->Changes().On<CDispatchRequestChange>(
        [&](const CDispatchRequestChange& c) { shareKindSeen = doc->FindOrder(c.nOrderID)->m_nShareKind; });
    doc->ApplySendLog(SENDLOG{0, 0, 7, SENDLOG::TypeDispatchCancel});
    ASSERT_EQ(frame->Popups().size(), 2);
    EXPECT_EQ(Texts(frame->CurrentPopup()).first(), QStringLiteral("[배차요청 취소(7)]"));
    EXPECT_EQ(shareKindSeen, 2);
    EXPECT_EQ(doc->FindOrder(7)->m_nShareKind, 0);
}

// Plain icons do nothing when clicked; the small buttons have no action.
TEST_F(FramePopups, ClicksWithoutActionChangeNothing)
{
    // Each item except the close button is clicked, texts included. The popup must stay open and
    // in the list.
    frame->ShowOrderPopup(Put(1, 1000), true);
    CPopupControl* p = frame->CurrentPopup();
    for (const auto& item : p->Items())
        if (item->id != CPopupControl::kCloseID)
            p->ClickItem(item.get());
    EXPECT_TRUE(p->IsOnScreen());
    EXPECT_EQ(frame->Popups().size(), 1);
    EXPECT_EQ(frame->OnPopupNotify(CPopupControl::NotifyClicked, 0), 0);
}

// ---- rider tracking reaches the dispatch windows -----------------------------------------------

TEST_F(FramePopups, RiderChangesReachEveryDispatchWindowInSlotOrder)
{
    std::vector<std::unique_ptr<RecordingWindow>> windows;
    std::vector<int> order;
    // The slots in use have gaps between them, so the frame has to pass over empty ones. The
    // handler takes slot by value, since each window needs its own number, and order by reference,
    // so that all of them write into one list.
    for (int slot : {2, 5, 9}) {
        windows.push_back(std::make_unique<RecordingWindow>());
        windows.back()->onMessage = [&order, slot](const RecordingWindow::Message& m) {
            if (m.id == UM_RIDER_CHANGED)
                order.push_back(slot);
        };
        frame->m_arrBaechaDlg[size_t(slot)] = windows.back().get();
    }
    windows[1]->hide(); // kept for reuse, still told
    frame->NotifyRiderChanged(7);
    EXPECT_EQ(order, (std::vector<int>{2, 5, 9}));
    // The rider id travels in wParam and lParam stays 0.
    EXPECT_EQ(windows[0]->messages.back().wParam, 7u);
    EXPECT_EQ(windows[0]->messages.back().lParam, 0);

    // A hand-over through the document tells both riders.
    for (int id : {7, 8}) {
        auto a = std::make_unique<CObjRider>();
        a->m_nRiderID = id;
        doc->m_mapActiveRider[id] = std::move(a);
    }
    CObjOrder* o = Put(1, 1000);
    // The first call makes rider 7 the one followed for this order. After the change to 8 the
    // second call tells the windows about the rider who lost the order first, then about the one
    // who got it.
    o->m_nRiderID = 7;
    o->m_nState = 4;
    doc->UpdateRiderTracking(*o);
    o->m_nRiderID = 8;
    order.clear();
    windows[0]->messages.clear();
    doc->UpdateRiderTracking(*o);
    ASSERT_EQ(windows[0]->messages.size(), 2);
    EXPECT_EQ(windows[0]->messages[0].wParam, 7u);
    EXPECT_EQ(windows[0]->messages[1].wParam, 8u);
    // Two riders told to three windows make six messages.
    EXPECT_EQ(order.size(), 6u);
}

// ---- the notice popup ----------------------------------------------------------------------

// Head office 700 (group 7) with branch 701; 800 is another group.
class NoticePopup : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // For company 700 the notices 10, 12 and 13 are readable: 10 comes from its own group, 12
        // has audience 0 and 13 is its own. Notice 11 belongs to group 8 with audience 1. Notice
        // 14 has in_use 0 and the highest id, so it would be the newer neighbour of 13 if
        // withdrawn notices counted.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO tbNotice (id, company_id, audience, writer, title, content, written) VALUES
    (10, 701, 1, '관리자', '첫 공지', '첫 내용', '2026-03-01 09:00'),
    (11, 800, 1, '남의관리자', '남의 공지', '보이면 안 됨', '2026-03-02 09:00'),
    (12, 800, 0, '본사', '전체 공지', '모두에게', '2026-03-03 09:00'),
    (13, 700, 3, '관리자', '기사 공지', '소속 기사에게', '2026-03-04 10:30');
INSERT INTO tbNotice (id, company_id, audience, in_use, title) VALUES (14, 700, 0, 0, '내린 공지');
)SQL"));
        // The login is done once for the suite; its user id is kept in a static so that SetUp can
        // give it to the application before each test.
        s_operator = LogInToCompany(700);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        frame = std::make_unique<CMainFrame>(App());
    }
    void TearDown() override { frame.reset(); }

    CPopupControl::Item* Item(int id) { return frame->NoticePopup()->FindItem(id); }
    // A missing item gives a marker text, so a comparison fails with a readable message instead of
    // reading through a null pointer.
    QString Text(int id) { return Item(id) ? Item(id)->text : QStringLiteral("<none>"); }
    void Click(int id) { frame->NoticePopup()->ClickItem(Item(id)); }

    static inline int s_operator = 0;
    RecordingMessageSink sink;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(NoticePopup, ShowsTheNoticeAndMovesBetweenReadableNeighbours)
{
    CPloverDoc doc(App());
    frame->SetDocument(&doc);
    // The third field of the row carries the notice id and the fourth its type. The document is a
    // local object, so it is detached from the frame right after use. The clicks below need no
    // document: the frame goes on from the neighbour ids it holds.
    doc.ApplySendLog(SENDLOG{0, 0, 12, SENDLOG::TypeNotice});
    frame->SetDocument(nullptr);
    CPopupControl* popup = frame->NoticePopup();
    ASSERT_TRUE(popup->IsOnScreen());
    EXPECT_EQ(frame->m_nNoticeID, 12);
    EXPECT_EQ(frame->m_nNoticeOlderID, 10); // 11 belongs to another group
    EXPECT_EQ(frame->m_nNoticeNewerID, 13); // 14 is withdrawn
    EXPECT_EQ(Text(5), QStringLiteral("전체회사"));
    EXPECT_EQ(Text(1), QStringLiteral("2026년 03월 03일"));
    EXPECT_EQ(Text(2), QStringLiteral("본사"));
    EXPECT_EQ(Text(3), QStringLiteral("전체 공지"));
    EXPECT_EQ(Text(4), QStringLiteral("모두에게"));
    EXPECT_TRUE(Item(4)->wordBreak);
    EXPECT_TRUE(Item(CMainFrame::kNoticeOlder)->button);
    EXPECT_TRUE(Item(CMainFrame::kNoticeNewer)->button);
    EXPECT_EQ(popup->Theme(), 4);
    EXPECT_EQ(popup->AnimationStyle(), CPopupControl::AnimationSlide);
    EXPECT_EQ(popup->ShowDelay(), 15000);
    EXPECT_EQ(popup->PopupSize().width(), 450);
    EXPECT_TRUE(popup->MoveAllowed());

    Click(CMainFrame::kNoticeNewer);
    // A click loads the neighbour into the same popup and works out both neighbour ids again, so
    // the texts and the buttons change together.
    EXPECT_EQ(frame->m_nNoticeID, 13);
    EXPECT_EQ(Text(5), QStringLiteral("소속기사"));
    EXPECT_EQ(Text(3), QStringLiteral("기사 공지"));
    EXPECT_EQ(Text(1), QStringLiteral("2026년 03월 04일"));
    EXPECT_FALSE(Item(CMainFrame::kNoticeNewer)->button); // the newest: a plain icon
    Click(CMainFrame::kNoticeNewer);                      // does nothing
    EXPECT_EQ(frame->m_nNoticeID, 13);

    // Two steps lead from 13 to 12 and then to 10, passing over 11. At 10 the older arrow is no
    // longer a button, and the newer one is a button again.
    Click(CMainFrame::kNoticeOlder);
    Click(CMainFrame::kNoticeOlder);
    EXPECT_EQ(frame->m_nNoticeID, 10);
    EXPECT_EQ(Text(4), QStringLiteral("첫 내용"));
    EXPECT_FALSE(Item(CMainFrame::kNoticeOlder)->button);
    EXPECT_TRUE(Item(CMainFrame::kNoticeNewer)->button);

    // The close button still works and clears the ids.
    Click(CMainFrame::kNoticeClose);
    EXPECT_FALSE(popup->IsOnScreen());
    EXPECT_EQ(frame->m_nNoticeID, 0);
    EXPECT_EQ(frame->m_nNoticeOlderID, 0);
    EXPECT_EQ(frame->m_nNoticeNewerID, 0);
    EXPECT_EQ(frame->NoticePopup(), popup); // the frame's own: kept
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(NoticePopup, UnreadableNoticeShowsNothingNotTheOneHeldBefore)
{
    frame->ShowNoticePopup(0, 10);
    ASSERT_TRUE(frame->NoticePopup()->IsOnScreen());
    frame->NoticePopup()->Close();
    // Four different reasons end the same way: another group's notice, a withdrawn one, an id
    // without a row, and 0. The held id stays 10 because Close called from code does not clear it,
    // unlike a click on the close button, which sets the three ids to 0.
    for (int id : {11, 14, 999, 0}) {
        frame->ShowNoticePopup(0, id);
        EXPECT_FALSE(frame->NoticePopup()->IsOnScreen()) << id;
        EXPECT_EQ(frame->m_nNoticeID, 10) << id; // what it had stays
    }
    // A notice arriving while one is shown replaces the items in place.
    frame->ShowNoticePopup(0, 10);
    frame->ShowNoticePopup(0, 13);
    EXPECT_EQ(Text(3), QStringLiteral("기사 공지"));
    // The count would grow with the second notice if the items of the first were not removed
    // before the new ones are added.
    EXPECT_EQ(frame->NoticePopup()->Items().size(), 12u);
    // Only a row of type 11 is a notice.
    CPloverDoc doc(App());
    frame->SetDocument(&doc);
    // The 11 stands in the second field and the type is 12, so a handler that read the wrong field
    // would take this for notice 12. The held id must stay 13.
    doc.ApplySendLog(SENDLOG{0, 11, 12, 12});
    frame->SetDocument(nullptr);
    EXPECT_EQ(frame->m_nNoticeID, 13);
}

TEST_F(NoticePopup, TheServerGivesOnlyNoticesTheCompanyMayRead)
{
    // The same rule is asked of the database function directly. Branch 701 may read notice 12
    // because its audience is 0, and head office 700 gets no row for 11. Counts come back as text.
    EXPECT_EQ(AppScalar("SELECT count(*) FROM ca_GetNoticeData(12, 701)"), "1");
    EXPECT_EQ(AppScalar("SELECT count(*) FROM ca_GetNoticeData(11, 700)"), "0");
}

} // namespace
