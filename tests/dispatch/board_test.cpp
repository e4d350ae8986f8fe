// The rider dispatch board over fixture caches: grid layout, the cell's
// totals and frame, the order list's lines, scrolling, hit test and double
// click, and one cell's picture against a reference. No database.
//
// The reference picture is data/rider_cell.png; after a deliberate change of
// the drawing write it again with
//   CORVANTIS_WRITE_REFERENCE=1 QT_QPA_PLATFORM=offscreen build/tests/test_dispatch --gtest_filter='RiderCellPicture.*'
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CRCellList.h"
#include "dispatch/CRCellWnd.h"
#include "dispatch/CViewBaecha.h"
#include "document/CPloverDoc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <memory>
#include <vector>

namespace {

const QDate kDay(2026, 3, 2);
QDateTime At(int h, int m) { return QDateTime(kDay, QTime(h, m)); }

// An order of a rider: company 1000 is an own company, others are not.
CObjOrder Order(int id, int riderID, int state, const QDateTime& baecha, int company = 1000,
                const char* start = "역삼동", const char* dest = "서초동")
{
    CObjOrder o;
    o.m_nOrderID = id;
    o.m_nRiderID = riderID;
    o.m_nState = short(state);
    o.m_nCompanyID = company;
    o.m_dtBaecha = baecha;
    o.m_strStartPlace = QString::fromUtf8(start);
    o.m_strDestPlace = QString::fromUtf8(dest);
    return o;
}

// A rider's list of entries built from orders, first order first.
std::unique_ptr<CObjRiderOrder> List(const std::vector<CObjOrder>& orders)
{
    auto list = std::make_unique<CObjRiderOrder>(orders.front());
    for (size_t i = 1; i < orders.size(); ++i)
        list->m_arrOrder.append(new CObjDetectRiderOrder(orders[i]));
    return list;
}

class Board : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CPloverDoc>(app);
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 1000;
        doc->m_mapOurCompany[1000] = std::move(own);
    }
    CObjRider MakeRider(int id, int no, const char* name, int carType)
    {
        CObjRider r;
        r.m_nRiderID = id;
        r.m_nRiderNo = no;
        r.m_strName = QString::fromUtf8(name);
        r.m_nCarType = carType;
        return r;
    }
    // A short order on the followed rider's list.
    void Short(int riderID, int listRider, int state, int fare)
    {
        auto& holder = doc->m_mapActiveRider[listRider];
        if (!holder) {
            holder = std::make_unique<CObjRider>();
            holder->m_nRiderID = listRider;
        }
        auto o = std::make_unique<CObjSmplOrder>();
        o->m_nOrderID = int(shorts.size()) + 1;
        o->m_nRiderID = riderID;
        o->m_nState = state;
        o->m_nTotalFare = fare;
        holder->m_listOrder.append(o.get());
        shorts.push_back(std::move(o));
    }
    // Double click at a y position of a list.
    static void DoubleClick(CRCellList& list, int y)
    {
        const QPointF p(10, y);
        QMouseEvent press(QEvent::MouseButtonPress, p, list.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&list, &press);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, list.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(&list, &dbl);
    }

    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    std::vector<std::unique_ptr<CObjSmplOrder>> shorts;
};

TEST(BoardGrid, ColumnsCellHeightAndPositions)
{
    struct { int width, columns; } widths[] = {{302, 2}, {301, 1}, {100, 1}, {0, 1}, {463, 3}, {1267, 7}, {1268, 8}};
    for (const auto& w : widths)
        EXPECT_EQ(CViewBaecha::Columns(w.width), w.columns) << w.width;

    EXPECT_EQ(CViewBaecha::CellHeight(5), 160);
    EXPECT_EQ(CViewBaecha::CellHeight(0), 50);
    // The seventh cell of a two-column grid: column 0, row 3.
    EXPECT_EQ(CViewBaecha::CellPos(6, 2, 160), QPoint(0, 480));
    EXPECT_EQ(CViewBaecha::CellPos(5, 2, 160), QPoint(161, 320));
    EXPECT_EQ(CViewBaecha::TotalHeight(7, 2, 160), 640);
    EXPECT_EQ(CViewBaecha::TotalHeight(6, 2, 160), 480);
    EXPECT_EQ(CViewBaecha::TotalHeight(0, 2, 160), 0);
}

TEST_F(Board, CellsAreLaidOutScrolledAndRemoved)
{
    std::vector<CObjRider> riders;
    for (int i = 0; i < 7; ++i)
        riders.push_back(MakeRider(10 + i, 100 + i, "기사", 0));
    CViewBaecha view(doc.get());
    view.SetCellLines(5);
    for (const CObjRider& r : riders)
        view.AddRiderCell(&r, nullptr, 0);
    view.show();
    // A viewport 302 wide beside the vertical scroll bar: two columns.
    view.resize(302 + view.verticalScrollBar()->sizeHint().width() + view.frameWidth() * 2,
                300 + view.frameWidth() * 2);
    view.LayoutCells();
    ASSERT_EQ(view.viewport()->width(), 302);
    ASSERT_EQ(view.GetCellCount(), 7);
    EXPECT_EQ(view.Cell(6)->geometry(), QRect(0, 480, 161, 160));
    EXPECT_EQ(view.Cell(1)->geometry(), QRect(161, 0, 161, 160));
    EXPECT_EQ(view.Cell(6)->objectName(), QStringLiteral("7"));
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 640 - view.viewport()->height());

    view.verticalScrollBar()->setValue(100);
    EXPECT_EQ(view.Cell(6)->geometry().topLeft(), QPoint(0, 380));

    view.RemoveAllCells();
    EXPECT_EQ(view.GetCellCount(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

TEST_F(Board, TitleTotalsAndFrameOfARider)
{
    CObjRider rider = MakeRider(7, 12, "홍길동", 5);
    Short(7, 7, 3, 10000);
    Short(7, 7, 6, 5000);
    Short(7, 7, 2, 9000);  // received: not held
    Short(8, 7, 4, 7000);  // another rider's order on the list
    Short(7, 7, 7, 3000);  // cancelled
    CRCellWnd cell(nullptr, doc.get());
    cell.resize(161, CViewBaecha::CellHeight(3));
    cell.SetRider(&rider, nullptr, 0);
    EXPECT_EQ(cell.Title(), QStringLiteral("12/홍길동[트럭]"));
    EXPECT_EQ(cell.Totals(), QStringLiteral("2건/15000원"));
    EXPECT_EQ(cell.Total(), 15000);
    EXPECT_EQ(cell.List()->geometry(), QRect(3, 26, 155, 66));
    EXPECT_EQ(cell.List()->VisibleLines(), 3);

    // A rider who is not followed keeps the old text and counts 0.
    CObjRider other = MakeRider(99, 1, "임꺽정", 0);
    cell.SetRider(&other, nullptr, 0);
    EXPECT_EQ(cell.Totals(), QStringLiteral("2건/15000원"));
    EXPECT_EQ(cell.UpdateTotals(), 0);

    // Kind 5 takes kind 4's frame; kinds outside 0 to 5 have none.
    struct { int car, frame; } kinds[] = {{0, 0}, {3, 3}, {4, 4}, {5, 4}, {6, -1}, {-1, -1}};
    for (const auto& k : kinds)
        EXPECT_EQ(CRCellWnd::FrameKind(k.car), k.frame) << k.car;
}

TEST_F(Board, SetOrdersTakesTheRiderOfTheFirstEntry)
{
    CObjRider rider = MakeRider(7, 12, "홍길동", 0);
    Short(9, 9, 4, 4000);
    CRCellWnd cell(nullptr, doc.get());
    cell.SetRider(&rider, nullptr, 0);
    EXPECT_TRUE(cell.Totals().isEmpty());
    auto list = List({Order(1, 9, 4, At(9, 0))});
    cell.SetOrders(list.get(), 0);
    EXPECT_EQ(cell.RiderID(), 9);
    EXPECT_EQ(cell.Totals(), QStringLiteral("1건/4000원"));
}

TEST_F(Board, ListShowsNewestFirstWithoutReorderingTheSharedArray)
{
    auto list = List({Order(1, 7, 3, At(9, 0)), Order(2, 7, 4, At(11, 30)), Order(3, 7, 5, At(10, 15))});
    CRCellList cells(nullptr, doc.get());
    cells.resize(155, 66);
    cells.SetOrders(list.get(), 0);
    ASSERT_EQ(cells.Count(), 3);
    EXPECT_EQ(cells.OrderAt(0)->m_nOrderID, 2);
    EXPECT_EQ(cells.OrderAt(1)->m_nOrderID, 3);
    EXPECT_EQ(cells.OrderAt(2)->m_nOrderID, 1);
    EXPECT_EQ(cells.OrderAt(3), nullptr);
    EXPECT_EQ(list->m_arrOrder[0]->m_nOrderID, 1);
    EXPECT_EQ(list->m_arrOrder[1]->m_nOrderID, 2);
    EXPECT_FALSE(cells.HasScrollBar());

    // The list follows the document's array as it changes.
    delete list->m_arrOrder.takeAt(1);
    EXPECT_EQ(cells.Count(), 2);
    EXPECT_EQ(cells.OrderAt(0)->m_nOrderID, 3);

    cells.SetOrders(nullptr, 0);
    EXPECT_EQ(cells.Count(), 0);
}

TEST_F(Board, ThreeOrdersInAFiftyPixelListScrollOneStep)
{
    auto list = List({Order(1, 7, 3, At(9, 0)), Order(2, 7, 4, At(10, 0)), Order(3, 7, 5, At(11, 0))});
    CRCellList cells(nullptr, doc.get());
    cells.resize(155, 50);
    cells.SetOrders(list.get(), 0);
    EXPECT_EQ(cells.VisibleLines(), 2);
    EXPECT_TRUE(cells.HasScrollBar());
    cells.Scroll(CRCellList::LineDown);
    EXPECT_EQ(cells.TopLine(), 1);
    cells.Scroll(CRCellList::LineDown);
    EXPECT_EQ(cells.TopLine(), 1);
    cells.Scroll(CRCellList::LineUp);
    cells.Scroll(CRCellList::LineUp);
    EXPECT_EQ(cells.TopLine(), 0);

    // The hit test counts from the top line.
    cells.Scroll(CRCellList::LineDown);
    EXPECT_EQ(cells.HitTest(0), 1);
    EXPECT_EQ(cells.HitTest(23), 2);
    EXPECT_EQ(cells.HitTest(44), -1);
}

TEST(ListScroll, ActionsStayInsideTheList)
{
    using L = CRCellList;
    struct { int top; L::ScrollAction action; int thumb, count, visible, expected; } cases[] = {
        {0, L::LineUp, 0, 10, 4, 0},      {3, L::LineUp, 0, 10, 4, 2},      {5, L::LineDown, 0, 10, 4, 6},
        {6, L::LineDown, 0, 10, 4, 6},    {2, L::PageUp, 0, 10, 4, 0},      {5, L::PageUp, 0, 10, 4, 1},
        {1, L::PageDown, 0, 10, 4, 5},    {4, L::PageDown, 0, 10, 4, 6},    {0, L::ThumbTrack, 3, 10, 4, 3},
        {0, L::ThumbTrack, 9, 10, 4, 6},  {0, L::LineDown, 0, 2, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L::ScrolledTop(c.top, c.action, c.thumb, c.count, c.visible), c.expected)
            << c.top << " " << c.action << " " << c.count;
}

TEST_F(Board, ClickSelectsALineAndAnEmptyLineSelectsNothing)
{
    auto list = List({Order(1, 7, 3, At(9, 0)), Order(2, 7, 4, At(10, 0))});
    CRCellList cells(nullptr, doc.get());
    cells.resize(155, 88);
    cells.SetOrders(list.get(), 0);
    cells.SelectAt(30);
    EXPECT_EQ(cells.SelectedLine(), 1);
    cells.SelectAt(60);
    EXPECT_EQ(cells.SelectedLine(), -1);
}

TEST_F(Board, DoubleClickOpensOwnOrdersAndMarksOthers)
{
    CObjRider rider = MakeRider(7, 12, "홍길동", 0);
    auto list = List({Order(1, 7, 3, At(9, 0)), Order(2, 7, 4, At(10, 0), 2000)});
    CViewBaecha view(doc.get());
    std::vector<int> opened, riderOrders;
    view.m_fnOpenOrder = [&](int id) { opened.push_back(id); };
    view.m_fnOpenRiderOrders = [&](int id) { riderOrders.push_back(id); };
    view.SetCellLines(4);
    view.AddRiderCell(&rider, list.get(), 0);
    CRCellList& cells = *view.Cell(0)->List();

    DoubleClick(cells, 5);  // order 2 (newest), company 2000
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(cells.SelectedLine(), 0);
    EXPECT_TRUE(cells.IsOtherCompany(*cells.OrderAt(0)));
    EXPECT_EQ(cells.Picture().pixelColor(100, 21), QColor(182, 182, 252));

    DoubleClick(cells, 27);  // order 1, own company
    EXPECT_EQ(opened, std::vector<int>{1});
    EXPECT_FALSE(cells.IsOtherCompany(*cells.OrderAt(1)));
    // The marked line keeps its background when another is selected.
    EXPECT_EQ(cells.Picture().pixelColor(100, 21), QColor(226, 226, 254));

    DoubleClick(cells, 70);  // no order there
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(cells.SelectedLine(), -1);

    // Outside the list: the rider's current orders.
    CRCellWnd& cell = *view.Cell(0);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(80, 10), cell.mapToGlobal(QPointF(80, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &dbl);
    EXPECT_EQ(riderOrders, std::vector<int>{7});
}

// A search hands the cells of the last one to its riders: each starts as a
// new cell, nothing of the rider it showed before stays.
TEST_F(Board, ACellOfTheLastSearchStartsAfreshForTheNextRider)
{
    CObjRider first = MakeRider(7, 12, "홍길동", 3);
    CObjRider second = MakeRider(8, 13, "임꺽정", 0);
    Short(7, 7, 3, 10000);
    auto list = List({Order(1, 7, 3, At(9, 0)), Order(2, 7, 4, At(10, 0), 2000), Order(3, 7, 4, At(11, 0))});
    auto other = List({Order(2, 8, 4, At(10, 0), 2000)});
    CViewBaecha view(doc.get());
    view.SetCellLines(2);
    view.AddRiderCell(&first, list.get(), 0);
    CRCellWnd* cell = view.Cell(0);
    DoubleClick(*cell->List(), 27); // order 2 of company 2000: selected and marked as another company's
    ASSERT_EQ(cell->List()->SelectedLine(), 1);
    ASSERT_TRUE(cell->List()->IsOtherCompany(*cell->List()->OrderAt(1)));
    cell->List()->Scroll(CRCellList::LineDown);
    ASSERT_EQ(cell->List()->TopLine(), 1);
    ASSERT_EQ(cell->Totals(), QStringLiteral("1건/10000원"));

    view.RemoveAllCells();
    EXPECT_TRUE(cell->isHidden());
    view.AddRiderCell(&second, other.get(), 0);
    ASSERT_EQ(view.Cell(0), cell); // the same window, not a new one
    EXPECT_EQ(cell->Title(), QStringLiteral("13/임꺽정[오토]"));
    EXPECT_TRUE(cell->Totals().isEmpty());
    EXPECT_EQ(cell->CarType(), 0);
    EXPECT_EQ(cell->RiderID(), 8);
    EXPECT_EQ(cell->List()->SelectedLine(), -1);
    EXPECT_EQ(cell->List()->TopLine(), 0);
    EXPECT_EQ(cell->List()->Count(), 1);
    // Order 2 was marked in the last search; the new list shows the entry's own mark.
    ASSERT_EQ(cell->List()->OrderAt(0)->m_bOtherCompany, 0);
    EXPECT_FALSE(cell->List()->IsOtherCompany(*cell->List()->OrderAt(0)));
    // A second cell is made when the last search had fewer.
    view.AddRiderCell(&first, list.get(), 0);
    EXPECT_EQ(view.GetCellCount(), 2);
    EXPECT_NE(view.Cell(1), cell);
}

// Compares two pictures allowing for small differences of text rendering:
// at most 0.5% of the pixels may differ by more than 48 in a channel.
::testing::AssertionResult LooksAlike(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height();
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = e.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48
                || std::abs(qBlue(p) - qBlue(q)) > 48)
                ++differing;
        }
    if (differing * 200 > a.width() * a.height())
        return ::testing::AssertionFailure() << differing << " pixels differ";
    return ::testing::AssertionSuccess();
}

TEST_F(Board, RiderCellPicture)
{
    CObjRider rider = MakeRider(7, 12, "홍길동", 1);
    Short(7, 7, 3, 10000);
    Short(7, 7, 4, 5500);
    auto list = List({Order(1, 7, 3, At(9, 5)), Order(2, 7, 4, At(10, 40), 2000, "잠실동", "합정동"),
                      Order(3, 7, 5, At(8, 20), 1000, "관철동", "여의도동")});
    CRCellWnd cell(nullptr, doc.get());
    cell.resize(161, CViewBaecha::CellHeight(3));
    cell.SetRider(&rider, list.get(), 0);
    cell.List()->SelectAt(30);
    // The list's picture where the cell shows it.
    QImage picture = cell.Picture();
    {
        QPainter p(&picture);
        p.drawImage(cell.List()->pos(), cell.List()->grab().toImage());
    }
    const QString path = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/dispatch/data/rider_cell.png");
    if (qEnvironmentVariableIsSet("CORVANTIS_WRITE_REFERENCE")) {
        ASSERT_TRUE(picture.save(path));
    }
    const QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << path.toStdString();
    EXPECT_TRUE(LooksAlike(picture, reference));
    // The frame is the vehicle's, the selected line is marked.
    EXPECT_EQ(picture.pixelColor(0, 60), QColor(78, 154, 6));
    EXPECT_EQ(picture.pixelColor(160, 60), QColor(78, 154, 6));
    EXPECT_EQ(picture.pixelColor(60, 26 + 22 + 21), QColor(182, 182, 252));
}

} // namespace
