// Orders opened from 지난 오더 one after another, as the demo office's
// operator opens them: 지난오더 조회, a period, 검색, a double click on a row,
// Escape, the next double click. Every window shows its own order whole, and
// an order already open comes to the front instead of opening twice.
#include "controls/COrderMapOpener.h"
#include "controls/CRecordReportOldOlderList.h"
#include "controls/IOrderMapPage.h"
#include "core/CObjRider.h"
#include "dispatch/CRecordRiderFind.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "orders/past/CDlgOldOrderList.h"
#include "orders/past/PastOrderCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The order window's map page as the window sees it: what each drawing shows.
class MapPageDouble : public QWidget, public IOrderMapPage {
public:
    explicit MapPageDouble(QWidget* parent) : QWidget(parent) {}
    QWidget* Widget() override { return this; }
    void OpenMapPage() override {}
    bool IsLoaded() const override { return true; }
    void SetCenter(int, int) override {}
    void OnPageShown() override {}
    void Draw(const tagOrderMapContent& order) override { drawn.push_back(order); }
    static inline std::vector<tagOrderMapContent> drawn;
};

class PastListOpen : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        MapPageDouble::drawn.clear();
        COrderMapOpener::create = [](QWidget* parent) { return new MapPageDouble(parent); };
        CPloverApp& app = App();
        app.m_nUserID = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = 'demo'")).toInt();
        ASSERT_GT(app.m_nUserID, 0);
        app.m_nCompanyCode =
            Scalar(QStringLiteral("SELECT company_id FROM operators WHERE user_id = %1").arg(app.m_nUserID)).toInt();
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        app.m_nBasicCoID = -1;
        app.m_strUserName = QStringLiteral("demo");
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        doc->LoadAllOrders();
        frame = std::make_unique<CMainFrame>(app);
        frame->SetDocument(doc.get());
        pool = std::make_unique<COrderWindowPool>(app, frame.get());
        frame->SetOrderWindows(pool.get());
        RegisterPastOrderCommands(app, frame.get(), pool.get());
    }
    void TearDown() override
    {
        if (frame)
            frame->SetOrderWindows(nullptr);
        pool.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        COrderMapOpener::create = nullptr;
        CProfile::SetFileOverride(QString());
    }

    // 지난오더 조회, the period from `days` ago to today, 검색.
    CDlgOldOrderList* SearchPast(int days)
    {
        QAction* open = frame->Commands()->Find(219);
        if (!open || !open->isEnabled())
            return nullptr;
        open->trigger();
        const auto windows = frame->findChildren<CDlgOldOrderList*>();
        if (windows.size() != 1)
            return nullptr;
        CDlgOldOrderList* list = windows[0];
        list->m_dtStart = QDate::currentDate().addDays(-days);
        list->m_dtEnd = QDate::currentDate();
        list->DoDataExchange(false);
        for (QPushButton* b : list->findChildren<QPushButton*>())
            if (b->objectName() == QStringLiteral("432"))
                QTest::mouseClick(b, Qt::LeftButton);
        return list;
    }
    // The list's copy of an order that passes `match`.
    static const CObjOrder* Find(CDlgOldOrderList* list, const std::function<bool(const CObjOrder&)>& match)
    {
        for (const auto& [id, o] : list->m_mapOrder)
            if (o && match(*o))
                return o.get();
        return nullptr;
    }
    // Double click on the order's row, on its first visible cell.
    static bool DoubleClick(CDlgOldOrderList* list, int orderID)
    {
        CReportControl* grid = list->Grid();
        CReportModel* model = grid->GetModel();
        QTreeView* view = grid->GetView();
        int column = 0;
        while (column < model->columnCount() && view->isColumnHidden(column))
            ++column;
        for (int i = 0; i < model->GetRowCount(); ++i) {
            auto* row = dynamic_cast<CRecordReportOldOlderList*>(model->GetRow(i)->GetRecord());
            if (!row || !row->m_pOrder || row->m_pOrder->m_nOrderID != orderID)
                continue;
            const QModelIndex index = model->index(i, column);
            view->scrollTo(index);
            const QPoint at = view->visualRect(index).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            return true;
        }
        return false;
    }
    // The shown order window of the pool that holds the order, or null.
    CDlgOrderNew* Shown(int orderID) const
    {
        for (int i = 0; i < COrderWindowPool::kMaxWindows; ++i)
            if (CDlgOrderNew* w = pool->Window(i); w && w->isVisible() && w->m_nOrderId == orderID)
                return w;
        return nullptr;
    }
    int ShownCount() const
    {
        int n = 0;
        for (int i = 0; i < COrderWindowPool::kMaxWindows; ++i)
            if (CDlgOrderNew* w = pool->Window(i); w && w->isVisible())
                ++n;
        return n;
    }
    static QString Edit(CDlgOrderNew* w, int id) { return w->Ctl<QLineEdit>(id)->text(); }
    // What the window shows of the order matches what the list read.
    static void ExpectShows(CDlgOrderNew* w, const CObjOrder& o)
    {
        SCOPED_TRACE(o.m_nOrderID);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("오더 %1").arg(o.m_nOrderID));
        EXPECT_EQ(Edit(w, 776), o.m_strCustomerName);
        EXPECT_EQ(StripPhone(Edit(w, 761)), StripPhone(o.m_strCustomerPhone));
        EXPECT_EQ(Edit(w, 927), o.m_strStartPlace);
        EXPECT_EQ(Edit(w, 826), o.m_strDestPlace);
        EXPECT_EQ(Edit(w, 920), o.m_strStartName);
        EXPECT_EQ(Edit(w, 2081), FormatMoney(o.m_nTotalFare));
        EXPECT_EQ(w->Ctl<QDateTimeEdit>(2063)->date(), o.m_dtReceive.date());
        EXPECT_EQ(w->Ctl<QDateTimeEdit>(2064)->time().toString(QStringLiteral("HH:mm")),
                  o.m_dtReceive.time().toString(QStringLiteral("HH:mm")));
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<COrderWindowPool> pool;
};

TEST_F(PastListOpen, OrdersOpenedOneAfterAnotherShowTheirOwnCustomerPlacesAndTimes)
{
    CDlgOldOrderList* list = SearchPast(20);
    ASSERT_NE(list, nullptr);
    const QDate today = QDate::currentDate();
    const int todayKey = today.year() * 10000 + today.month() * 100 + today.day();
    auto own = [](const CObjOrder& o) { return !o.m_bOtherCompany && o.m_nCompanyID == 1000; };
    // two orders of earlier days with customers of their own, and one of today
    const CObjOrder* first = Find(list, [&](const CObjOrder& o) {
        return own(o) && CDlgOldOrderList::BusinessDay(o.m_dtReceive) < todayKey && o.m_nRiderID > 0;
    });
    ASSERT_NE(first, nullptr);
    const CObjOrder* second = Find(list, [&](const CObjOrder& o) {
        return own(o) && CDlgOldOrderList::BusinessDay(o.m_dtReceive) < todayKey
               && o.m_nCustomerID != first->m_nCustomerID && o.m_strStartPlace != first->m_strStartPlace
               && o.m_dtReceive.date() != first->m_dtReceive.date();
    });
    ASSERT_NE(second, nullptr);
    const CObjOrder* current = Find(list, [&](const CObjOrder& o) {
        return own(o) && CDlgOldOrderList::BusinessDay(o.m_dtReceive) == todayKey && doc->FindOrder(o.m_nOrderID)
               && o.m_nCustomerID != first->m_nCustomerID && o.m_nCustomerID != second->m_nCustomerID
               && o.m_strStartPlace != first->m_strStartPlace;
    });
    ASSERT_NE(current, nullptr);

    for (const CObjOrder* o : {first, current, second, current, first}) {
        sink.clear();
        ASSERT_TRUE(DoubleClick(list, o->m_nOrderID));
        CDlgOrderNew* w = Shown(o->m_nOrderID);
        ExpectShows(w, *o);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ShownCount(), 1);
        QTest::keyClick(w, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(w->isVisible());
    }
}

// A double click on an order that a window shows already, in the list or on
// the board, brings that window to the front; no second window opens.
TEST_F(PastListOpen, AnOpenOrderComesToTheFrontInsteadOfOpeningTwice)
{
    CDlgOldOrderList* list = SearchPast(10);
    ASSERT_NE(list, nullptr);
    const QDate today = QDate::currentDate();
    const int todayKey = today.year() * 10000 + today.month() * 100 + today.day();
    const CObjOrder* current = Find(list, [&](const CObjOrder& o) {
        return !o.m_bOtherCompany && o.m_nCompanyID == 1000 && doc->FindOrder(o.m_nOrderID)
               && CDlgOldOrderList::BusinessDay(o.m_dtReceive) == todayKey;
    });
    ASSERT_NE(current, nullptr);
    const CObjOrder* earlier = Find(list, [&](const CObjOrder& o) {
        return !o.m_bOtherCompany && o.m_nCompanyID == 1000 && CDlgOldOrderList::BusinessDay(o.m_dtReceive) < todayKey;
    });
    ASSERT_NE(earlier, nullptr);

    ASSERT_TRUE(DoubleClick(list, current->m_nOrderID));
    CDlgOrderNew* w = Shown(current->m_nOrderID);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(DoubleClick(list, earlier->m_nOrderID));
    ASSERT_EQ(ShownCount(), 2);
    // again from the list, then as the board opens it
    ASSERT_TRUE(DoubleClick(list, current->m_nOrderID));
    EXPECT_EQ(ShownCount(), 2);
    EXPECT_EQ(Shown(current->m_nOrderID), w);
    EXPECT_TRUE(pool->OpenOrder(current->m_nOrderID));
    EXPECT_EQ(ShownCount(), 2);
    EXPECT_EQ(pool->Created(), 2);
    ExpectShows(w, *current);
    // closed, it opens again
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(ShownCount(), 1);
    EXPECT_TRUE(pool->OpenOrder(current->m_nOrderID));
    EXPECT_EQ(ShownCount(), 2);
}

// A today's order with its rider, opened as the board opens it: the rider card is
// loaded with the order, so the map page comes up when the card knows where
// the rider is; the rider's current orders are read from the server, other
// companies' and the ones the day's cache does not know included; a rider
// that is not among the riders on duty gets no marker.
TEST_F(PastListOpen, LoadingAnOrderShowsItsRidersCardAndCurrentOrders)
{
    const QStringList pick = Scalar(QStringLiteral(
        "SELECT concat_ws('|', o.order_id, o.rider_id, s.pos_x) FROM tbOrder o JOIN rider_status s USING (rider_id)"
        " JOIN riders r USING (rider_id) WHERE o.company_id = 1000 AND r.company_id = 1000 AND o.state BETWEEN 3 AND 5"
        " AND s.pos_x > 0 AND s.on_duty ORDER BY o.order_id LIMIT 1")).split(u'|');
    ASSERT_EQ(pick.size(), 3);
    const int orderID = pick[0].toInt(), riderID = pick[1].toInt(), posX = pick[2].toInt();
    ASSERT_TRUE(doc->m_mapActiveRider.count(riderID));
    // the day's cache has lost the rider's position
    doc->m_mapActiveRider.at(riderID)->m_nPosX = 0;
    // the rider took another order since the day's short orders were read
    const int taken = Scalar(QStringLiteral("SELECT min(order_id) FROM tbOrder WHERE company_id = 1000 AND state = 2"
                                            " AND rider_id = 0")).toInt();
    ASSERT_GT(taken, 0);
    Sql(QStringLiteral("UPDATE tbOrder SET state = 4, rider_id = %1, rider_company_id = 1000 WHERE order_id = %2")
            .arg(riderID)
            .arg(taken));
    const QString held = Scalar(QStringLiteral("SELECT string_agg(order_id::text, ',' ORDER BY order_id) FROM tbOrder"
                                               " WHERE rider_id = %1 AND state BETWEEN 3 AND 5")
                                    .arg(riderID));

    ASSERT_TRUE(pool->OpenOrder(orderID));
    CDlgOrderNew* w = Shown(orderID);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tab()->currentIndex(), int(CDlgOrderNew::PageMap));
    auto rows = [w] {
        QStringList ids;
        CReportModel* model = w->Ctl<CReportControl>(1002)->GetModel();
        std::vector<int> sorted;
        for (int i = 0; i < model->GetRecordCount(); ++i)
            sorted.push_back(static_cast<CRecordRiderBaecha*>(model->GetRecord(i))->m_nOrderID);
        std::sort(sorted.begin(), sorted.end());
        for (int id : sorted)
            ids << QString::number(id);
        return ids.join(u',');
    };
    EXPECT_EQ(rows(), held);
    EXPECT_TRUE(held.split(u',').contains(QString::number(taken)));
    ASSERT_TRUE(QTest::qWaitFor([] { return !MapPageDouble::drawn.empty(); }, 2000));
    EXPECT_TRUE(MapPageDouble::drawn.back().bRider);
    EXPECT_EQ(MapPageDouble::drawn.back().nRiderX, posX);
    QTest::keyClick(w, Qt::Key_Escape);

    // no longer among the riders on duty: the card's position shows the map, without the rider
    doc->m_mapActiveRider.erase(riderID);
    MapPageDouble::drawn.clear();
    ASSERT_TRUE(pool->OpenOrder(orderID));
    w = Shown(orderID);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tab()->currentIndex(), int(CDlgOrderNew::PageMap));
    EXPECT_EQ(rows(), QString());
    ASSERT_TRUE(QTest::qWaitFor([] { return !MapPageDouble::drawn.empty(); }, 2000));
    EXPECT_FALSE(MapPageDouble::drawn.back().bRider);
    QTest::keyClick(w, Qt::Key_Escape);
}

} // namespace
