// The order window's map page (tab page 7) through the opener the
// application sets, on the client's own map page in a real browser.
#include "MapPageProbe.h"

#include "controls/COrderMapOpener.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CProfile.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "web/COrderMapPage.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <functional>

namespace {

using namespace mapprobe;

constexpr int kHead = 1000;
constexpr int kRider = 9501;
constexpr int kStartX = 380000, kStartY = 290000;
constexpr int kDestX = 383000, kDestY = 294000;
constexpr int kRiderX = 381000, kRiderY = 291000;

class OrderMapWindow : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        app.m_nServer = 1;
        app.m_nOrderMapType = 0;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        // the rider on the server, where its card reads its last position
        Sql(QStringLiteral("DELETE FROM riders WHERE rider_id = %1;"
                           "INSERT INTO riders (rider_id, company_id, rider_no, name, car_type)"
                           " VALUES (%1, %2, 12, '이''기사', 1);"
                           "UPDATE rider_status SET pos_x = %3, pos_y = %4, on_duty = true WHERE rider_id = %1")
                .arg(kRider).arg(kHead).arg(kRiderX).arg(kRiderY));
        ASSERT_TRUE(doc->LoadAll());
        auto rider = std::make_unique<CObjRider>();
        rider->m_nRiderID = kRider;
        rider->m_nRiderNo = 12;
        rider->m_strName = QStringLiteral("이'기사");
        rider->m_nCarType = 1;
        rider->m_nPosX = kRiderX;
        rider->m_nPosY = kRiderY;
        doc->m_mapActiveRider[kRider] = std::move(rider);
        // as the application sets it at start-up
        COrderMapOpener::create = [&app](QWidget* parent) { return COrderMapPage::Create(app, parent); };
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->show();
        // the web view comes with the page's first use (OrderMapWindow.PageIsMadeWhenFirstNeeded)
        ASSERT_EQ(dlg->m_pMapView, nullptr);
        ASSERT_TRUE(dlg->MakeMapPage());
        page = dynamic_cast<COrderMapPage*>(dlg->m_pMapView);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->IsPageLoaded(); }, kWait_ms));
    }
    void TearDown() override
    {
        COrderMapOpener::create = nullptr;
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    void FillOrder(int state)
    {
        dlg->m_nStartX = kStartX;
        dlg->m_nStartY = kStartY;
        dlg->m_nDestX = kDestX;
        dlg->m_nDestY = kDestY;
        dlg->m_strStartDong = QStringLiteral("역삼동");
        dlg->m_strDestDong = QStringLiteral("삼성동");
        dlg->m_nRiderId = kRider;
        dlg->m_nState = state;
        dlg->ShowRiderPage(false); // the rider card with the rider
    }
    // Waits for the drawing and gives the page's calls.
    QStringList DrawnCalls()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->MapTimer()->isActive(); }, kWait_ms));
        return CallNames(Calls(*page));
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
    COrderMapPage* page = nullptr;
};

TEST_F(OrderMapWindow, MapPageIsTabSevenAndItsButtonsWork)
{
    QTabWidget* tab = dlg->Tab();
    EXPECT_EQ(tab->widget(CDlgOrderNew::PageMap), page);
    EXPECT_EQ(tab->tabText(CDlgOrderNew::PageMap), QStringLiteral("지도위치"));
    EXPECT_TRUE(tab->isTabEnabled(CDlgOrderNew::PageMap));
    EXPECT_EQ(page->objectName(), "32881");
    EXPECT_EQ(tab->currentIndex(), int(CDlgOrderNew::PageToday));
    for (int id : {2068, 2073, 2082})
        EXPECT_TRUE(dlg->Control(id)->isEnabled()) << id;
    EXPECT_EQ(dlg->MapTimer()->objectName(), "10070");

    // a window made without the opener keeps the page and its buttons off
    COrderMapOpener::create = nullptr;
    CDlgOrderNew plain(App());
    EXPECT_EQ(plain.m_pMapView, nullptr);
    EXPECT_FALSE(plain.Tab()->isTabEnabled(CDlgOrderNew::PageMap));
    for (int id : {2068, 2073, 2082})
        EXPECT_FALSE(plain.Control(id)->isEnabled()) << id;
}

// A window makes its map page (a browser with a page process of its own) only
// when the page is first needed: shown, or centred by a position button. The
// first drawing waits until the new page has loaded.
TEST_F(OrderMapWindow, PageIsMadeWhenFirstNeeded)
{
    struct Case {
        const char* name;
        std::function<void(CDlgOrderNew&)> use;
        const char* drawn; // the page's calls of the first drawing
    };
    const Case cases[] = {
        {"the page shown", [](CDlgOrderNew& w) { w.Tab()->setCurrentIndex(CDlgOrderNew::PageMap); },
         "AddShape,setCenter"},
        {"the start's position button",
         [](CDlgOrderNew& w) { QTest::mouseClick(w.Ctl<QPushButton>(2068), Qt::LeftButton); }, "AddShape,setCenter"},
    };
    for (const Case& c : cases) {
        CDlgOrderNew w(App());
        w.m_bInUse = true;
        w.show();
        EXPECT_EQ(w.m_pMapView, nullptr) << c.name;
        EXPECT_TRUE(w.findChildren<QWebEngineView*>().isEmpty()) << c.name;
        EXPECT_TRUE(w.Tab()->isTabEnabled(CDlgOrderNew::PageMap)) << c.name;
        for (int id : {2068, 2073, 2082})
            EXPECT_TRUE(w.Control(id)->isEnabled()) << c.name << ' ' << id;
        // other pages make nothing
        w.Tab()->setCurrentIndex(CDlgOrderNew::PagePast);
        w.Tab()->setCurrentIndex(CDlgOrderNew::PageToday);
        EXPECT_EQ(w.m_pMapView, nullptr) << c.name;

        w.m_nStartX = kStartX;
        w.m_nStartY = kStartY;
        w.m_strStartDong = QStringLiteral("역삼동");
        c.use(w);
        auto* made = dynamic_cast<COrderMapPage*>(w.m_pMapView);
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(w.Tab()->widget(CDlgOrderNew::PageMap), made) << c.name;
        EXPECT_EQ(w.Tab()->currentIndex(), int(CDlgOrderNew::PageMap)) << c.name;
        EXPECT_EQ(w.findChildren<QWebEngineView*>().size(), 1) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return made->IsPageLoaded(); }, kWait_ms)) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.MapTimer()->isActive(); }, kWait_ms)) << c.name;
        EXPECT_EQ(CallNames(Calls(*made)).join(','), QString::fromLatin1(c.drawn)) << c.name;
        EXPECT_EQ(Shapes(*made)["Order/start"].value("text").toString(), QStringLiteral("출발동:역삼동")) << c.name;
    }
}

TEST_F(OrderMapWindow, EachShowingDrawsOnceAfterHalfASecond)
{
    FillOrder(3);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageMap);
    ASSERT_TRUE(dlg->MapTimer()->isActive());
    EXPECT_TRUE(dlg->MapTimer()->isSingleShot());
    EXPECT_EQ(dlg->MapTimer()->interval(), 500);
    EXPECT_TRUE(Calls(*page).isEmpty());
    const QStringList once{"AddShape", "AddShape", "setCenter", "SearchRoute", "mapObj.getDistance", "AddShape"};
    EXPECT_EQ(DrawnCalls(), once);
    auto shapes = Shapes(*page);
    ASSERT_EQ(shapes.size(), 4) << qPrintable(shapes.keys().join(','));
    // the rider on duty: number, name, vehicle (다마, no orders in hand), leg to the start
    EXPECT_EQ(shapes["기사/riderpos"].value("text").toString(), QStringLiteral("12-이'기사([출]1.4Km)"));
    EXPECT_TRUE(shapes["기사/riderpos"].value("img").toString().endsWith("/corvan/dama.png"));
    EXPECT_EQ(shapes["Order/start"].value("text").toString(), QStringLiteral("출발동:역삼동"));
    QTest::qWait(700);
    EXPECT_EQ(CallNames(Calls(*page)), once); // nothing more while it stays shown

    // shown again with the rider picked up and holding orders: drawn again
    doc->m_mapActiveRider[kRider]->m_nOrderCount = 1;
    dlg->m_nState = 5;
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageToday);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageMap);
    EXPECT_EQ(DrawnCalls(), once + once);
    shapes = Shapes(*page);
    EXPECT_EQ(shapes["기사/riderpos"].value("text").toString(), QStringLiteral("12-이'기사([도]3.6Km)"));
    EXPECT_TRUE(shapes["기사/riderpos"].value("img").toString().endsWith("/corvan/pickdama.png"));
    EXPECT_EQ(Args(Calls(*page), 9).at(0).toObject().value("EPOINT").toArray(), (QJsonArray{kDestX, kDestY}));

    // a rider no longer on duty is not drawn
    doc->m_mapActiveRider.erase(kRider);
    RunJs(*page, "__calls.length = 0; RemoveAllShape(); __calls.length = 0;");
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageToday);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageMap);
    EXPECT_EQ(DrawnCalls(), (QStringList{"AddShape", "AddShape", "setCenter", "SearchRoute", "mapObj.getDistance"}));
}

TEST_F(OrderMapWindow, ClosingWithinTheDelayDrawsNothingAndLeavesNothingForTheNextOrder)
{
    QStringList sent;
    page->View()->scriptRecorder = [&](const QString& script) { sent << script; };
    FillOrder(3);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageMap);
    ASSERT_TRUE(dlg->MapTimer()->isActive());
    dlg->reject(); // Esc: reset and hide
    EXPECT_FALSE(dlg->MapTimer()->isActive());
    QTest::qWait(800);
    EXPECT_TRUE(sent.isEmpty()) << qPrintable(sent.join('\n'));

    // drawn, then closed: the page is loaded again without the order's shapes
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->IsPageLoaded(); }, kWait_ms));
    FillOrder(3);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageMap);
    EXPECT_EQ(DrawnCalls().size(), 6);
    ASSERT_EQ(Shapes(*page).size(), 4);
    dlg->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->IsPageLoaded(); }, kWait_ms));
    EXPECT_TRUE(Shapes(*page).isEmpty());
    EXPECT_TRUE(Calls(*page).isEmpty());
}

TEST_F(OrderMapWindow, PositionButtonsCentreAtOnceAndTheDrawingCentresAgain)
{
    FillOrder(3);
    QTest::mouseClick(dlg->Ctl<QPushButton>(2068), Qt::LeftButton);
    EXPECT_EQ(dlg->Tab()->currentIndex(), int(CDlgOrderNew::PageMap));
    QJsonArray calls = Calls(*page);
    ASSERT_EQ(CallNames(calls), QStringList{"setCenter"});
    EXPECT_EQ(Args(calls, 0), (QJsonArray{kStartX, kStartY}));
    // 500 ms later the drawing centres on the rider
    EXPECT_EQ(DrawnCalls().count("setCenter"), 2);
    calls = Calls(*page);
    EXPECT_EQ(Args(calls, 3), (QJsonArray{kRiderX, kRiderY}));

    // the destination button on the shown page, and the rider-position button
    QTest::mouseClick(dlg->Ctl<QPushButton>(2073), Qt::LeftButton);
    QTest::mouseClick(dlg->Ctl<QPushButton>(2082), Qt::LeftButton);
    calls = Calls(*page);
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(Args(calls, calls.size() - 2), (QJsonArray{kDestX, kDestY}));
    EXPECT_EQ(Args(calls, calls.size() - 1), (QJsonArray{kRiderX, kRiderY}));
}

TEST_F(OrderMapWindow, LoadingAnOrderWithAPositionedRiderShowsTheMap)
{
    auto order = std::make_unique<CObjOrder>();
    order->m_nOrderID = 987001;
    order->m_nCompanyID = kHead;
    order->m_nState = 4;
    order->m_nRiderID = kRider;
    order->m_nStartX = kStartX;
    order->m_nStartY = kStartY;
    order->m_strStartDong = QStringLiteral("역삼동");
    doc->m_mapOrder[order->m_nOrderID] = std::move(order);
    RunJs(*page, "RemoveAllShape(); __calls.length = 0; window.__before = 1;");

    dlg->m_nOrderId = 987001;
    ASSERT_TRUE(dlg->LoadOrder());
    EXPECT_EQ(dlg->Tab()->currentIndex(), int(CDlgOrderNew::PageMap));
    EXPECT_TRUE(dlg->MapTimer()->isActive());
    // the page was loaded again (a drawing before it finished loading is lost)
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->IsPageLoaded(); }, kWait_ms));
    EXPECT_EQ(RunJs(*page, "typeof window.__before").toString(), "undefined");

    // shown again on the loaded page: the order's start and its rider heading there
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->MapTimer()->isActive(); }, kWait_ms));
    RunJs(*page, "RemoveAllShape(); __calls.length = 0;");
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageToday);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageMap);
    EXPECT_EQ(DrawnCalls(), (QStringList{"AddShape", "setCenter", "SearchRoute", "mapObj.getDistance", "AddShape"}));
    EXPECT_EQ(Shapes(*page)["기사/riderpos"].value("text").toString(), QStringLiteral("12-이'기사([출]1.4Km)"));

    // loaded again while shown: the page-shown step runs again
    ASSERT_TRUE(dlg->LoadOrder());
    EXPECT_EQ(dlg->Tab()->currentIndex(), int(CDlgOrderNew::PageMap));
    EXPECT_TRUE(dlg->MapTimer()->isActive());
    // the rider's card decides the page: a rider no longer on duty whose
    // card knows the position still shows the map, without its marker
    doc->m_mapActiveRider.erase(kRider);
    ASSERT_TRUE(dlg->LoadOrder());
    EXPECT_EQ(dlg->Tab()->currentIndex(), int(CDlgOrderNew::PageMap));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->IsPageLoaded(); }, kWait_ms));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->MapTimer()->isActive(); }, kWait_ms));
    RunJs(*page, "RemoveAllShape(); __calls.length = 0;");
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageToday);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageMap);
    EXPECT_EQ(DrawnCalls(), (QStringList{"AddShape", "setCenter"}));
    EXPECT_FALSE(Shapes(*page).contains(QStringLiteral("기사/riderpos")));
    // a rider whose card knows no position: page 0
    Sql(QStringLiteral("UPDATE rider_status SET pos_x = 0, pos_y = 0 WHERE rider_id = %1").arg(kRider));
    ASSERT_TRUE(dlg->LoadOrder());
    EXPECT_EQ(dlg->Tab()->currentIndex(), int(CDlgOrderNew::PageToday));
}

} // namespace
