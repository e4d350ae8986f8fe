// The customer record dialog's map against the client's own map page in a
// real browser, the view made through the application's opener.
#include "web/MapPageProbe.h"

#include "app/CustomerMapView.h"
#include "controls/CAddressSearchOpener.h"
#include "customers/CCustomerMapOpener.h"
#include "customers/CDlgCustomerInfo2.h"
#include "support/RecordingMessageSink.h"
#include "web/CMapViewBase.h"

#include <QAbstractButton>

namespace {

using Dlg = CDlgCustomerInfo2;

// Shows the dialog with a map view whose page runs in a browser, and reads the result back out of
// the page. The page works asynchronously, so its contents are awaited with qWaitFor rather than
// read straight after a call.
class RecordDialogMap : public mapprobe::MapPageTest {
protected:
    void SetUp() override
    {
        mapprobe::MapPageTest::SetUp();
        app.m_nOrderMapType = 0;
        // Must come before a dialog is created, since OnInitDialog gets its map view through the
        // registered opener.
        RegisterCustomerMapView(app);
    }
    void TearDown() override
    {
        // Reverse order of the set-up: the dialog with its view goes first, then the opener, then
        // what the base provides.
        dlg.reset();
        UnregisterCustomerMapView();
        mapprobe::MapPageTest::TearDown();
    }
    // Opened for a new customer preset with a position, as the order window
    // opens it; true once the page has loaded and been told so.
    void Open(int x, int y, const QString& dong)
    {
        dlg = std::make_unique<Dlg>(app);
        // The preset has to be in place before OnInitDialog, which creates the view and starts the
        // page.
        dlg->m_nPosX = x;
        dlg->m_nPosY = y;
        dlg->m_strLotDong = dong;
        dlg->resize(1000, 760);
        dlg->show();
        dlg->OnInitDialog();
        ASSERT_NE(dlg->m_pMapView, nullptr);
        map = dynamic_cast<CMapViewBase*>(dlg->m_pMapView->Widget());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->objectName(), QStringLiteral("32881"));
        // As a child widget the view is deleted together with the dialog.
        EXPECT_EQ(map->parentWidget(), dlg.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return map->IsPageLoaded(); }, mapprobe::kWait_ms));
    }
    // The page's start marker once it is there.
    QJsonObject StartMarker()
    {
        QJsonObject shape;
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // timeout the object is empty, so callers assert on that first.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shape = mapprobe::Shapes(*map).value(QStringLiteral("Order/start"));
                return !shape.isEmpty();
            },
            mapprobe::kWait_ms));
        return shape;
    }
    static void ExpectAt(const QJsonObject& shape, int x, int y)
    {
        const QPointF want = CPloverApp::MapToLonLat(x, y);
        EXPECT_NEAR(shape.value("lng").toDouble(), want.x(), 1e-9);
        EXPECT_NEAR(shape.value("lat").toDouble(), want.y(), 1e-9);
    }

    RecordingMessageSink sink;
    std::unique_ptr<Dlg> dlg;
    // Not owned: it points to the dialog's child and is valid only as long as dlg.
    CMapViewBase* map = nullptr;
};

TEST_F(RecordDialogMap, LoadedPageMarksTheCustomersPosition)
{
    Open(380000, 290000, QStringLiteral("역삼동"));
    const QJsonObject start = StartMarker();
    ASSERT_FALSE(start.isEmpty());
    ExpectAt(start, 380000, 290000);
    EXPECT_EQ(start.value("text").toString(), QStringLiteral("출발동:역삼동"));
    // The centre is an array of longitude, then latitude.
    const QJsonArray centre = mapprobe::State(*map).value("centre").toArray();
    const QPointF want = CPloverApp::MapToLonLat(380000, 290000);
    EXPECT_NEAR(centre.at(0).toDouble(), want.x(), 1e-6);
    EXPECT_NEAR(centre.at(1).toDouble(), want.y(), 1e-6);
}

TEST_F(RecordDialogMap, NoPositionMarksNothing)
{
    Open(0, 0, QStringLiteral("역삼동"));
    EXPECT_EQ(dlg->PositionBitmap(), Dlg::IDB_NO_POSITION);
    // Something that must not happen cannot be waited for, so the page gets a fixed time in which
    // a late marker would appear.
    QTest::qWait(500);
    EXPECT_FALSE(mapprobe::CallNames(mapprobe::Calls(*map)).join(',').contains(QStringLiteral("Shape")));
    EXPECT_TRUE(mapprobe::Shapes(*map).isEmpty());
}

TEST_F(RecordDialogMap, AnAddressWithQuotesReachesTheMarkerLabelIntact)
{
    Open(0, 0, QStringLiteral("역삼동"));
    // Both kinds of quote, the backslash and the closing tag would each end or alter a string
    // pasted unescaped into script or HTML.
    const QString address = QStringLiteral("서울 강남구 역삼동 1 '한빛' \"빌딩\" \\ </script>");
    dlg->m_pfnAddressSearch = [&](CAddressSearch& a) {
        a.strAddress = address;
        a.strSubAddress = QStringLiteral("한빛");
        a.strDong = QStringLiteral("역삼동");
        a.nX = 381000;
        a.nY = 291000;
        return true;
    };
    dlg->OnAddressSearch(Dlg::IDC_PLACE_SEARCH);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(dlg->PositionBitmap(), Dlg::IDB_POSITION);
    const QJsonObject start = StartMarker();
    ASSERT_FALSE(start.isEmpty());
    ExpectAt(start, 381000, 291000);
    EXPECT_EQ(start.value("text").toString(), QStringLiteral("출발동:") + address);

    // The position button marks it again with the base dong.
    dlg->Ctl<QAbstractButton>(Dlg::IDC_POSITION)->click();
    // The marker already exists, so waiting for its presence would return at once with the old
    // label; the wait is for the new text.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return mapprobe::Shapes(*map).value(QStringLiteral("Order/start")).value("text").toString()
                   == QStringLiteral("출발동:역삼동");
        },
        mapprobe::kWait_ms));
}

} // namespace
