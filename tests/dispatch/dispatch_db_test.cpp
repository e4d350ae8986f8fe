// The rider search and the dispatch against the real database: the server
// functions on their tables, and the dispatch dialog driving them.
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgRiderFind.h"
#include "dispatch/CRecordRiderFind.h"
#include "dispatch/DispatchText.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/GridCuts.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Start point of the orders NewOrder makes. Place puts riders at offsets from it, so a rider's
// distance from the order is the length of its offset: (300, -300) is about 424.
constexpr int kX = 300000;
constexpr int kY = 550000;
// Must equal the server's refusal character for character, since the stale-order test compares the
// whole text of the box.
const char* kStale = "수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요";

// Orders handed to the dialog as a board would.
class Source : public CDlgRiderFind::ISourceGrid {
public:
    QVector<CObjOrder> checked;
    CObjOrder selected;
    // While this is false SelectedOrder returns null, so a test must set it together with
    // selected.
    bool hasSelected = false;
    QVector<const CObjOrder*> CheckedOrders() const override
    {
        // The pointers lead into the checked member and hold until that vector is assigned again,
        // as Open does. The loop has to run by reference: the address of a copied element would
        // dangle once the loop moves on.
        QVector<const CObjOrder*> out;
        for (const CObjOrder& o : checked)
            out.push_back(&o);
        return out;
    }
    const CObjOrder* SelectedOrder() const override { return hasSelected ? &selected : nullptr; }
};

// Fixture for a dispatcher of company 1000 in centre 10. Tests place the riders they need, open
// the dialog on orders that also exist as rows, and then compare the dialog, the recorded message
// boxes and the tables.
class Dispatch : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so it has to be asked for
        // here before the database is used any further.
        if (HasFatalFailure())
            return;
        Reset();
        // The user, company, centre and group are set before the document is made from the same
        // application object. The group is read from the seeded row, so it agrees with the tables.
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_strUserName = QStringLiteral("배차원");
        App().m_company.m_nCenterCode = 10;
        App().m_company.m_nGroupCode =
            Scalar(QStringLiteral("SELECT group_code FROM companies WHERE company_id = 1000")).toInt();
        doc = std::make_unique<CPloverDoc>(App());
    }

    // Every rider on duty, without a position, unblocked; a test places the ones it needs.
    static void Reset()
    {
        // Also called between the cases of the refusal test, so it undoes the flags and limits
        // such a case sets. It leaves orders alone.
        Sql("UPDATE rider_status SET pos_x = 0, pos_y = 0, on_duty = true");
        Sql("UPDATE riders SET retired = false, limited = false, pda_block = false, share_block = false, "
            "own_order_limit = 0, share_order_limit = 0");
        Sql("DELETE FROM company_cutoffs");
    }
    static int Rider(int company, int no)
    {
        // Riders are named by company and number because their ids are given by the database. When
        // no number comes back, toInt yields 0.
        return Scalar(QStringLiteral("SELECT rider_id FROM riders WHERE company_id = %1 AND rider_no = %2")
                          .arg(company).arg(no)).toInt();
    }
    static void Place(int rider, int dx, int dy)
    {
        // An UPDATE, so the rider must already have a status row; otherwise nothing is placed and
        // no error is raised here.
        Sql(QStringLiteral("UPDATE rider_status SET pos_x = %1, pos_y = %2 WHERE rider_id = %3")
                .arg(kX + dx).arg(kY + dy).arg(rider));
    }
    // A new waiting order of company 1000 starting at (kX, kY).
    static CObjOrder NewOrder(int payKind = 0)
    {
        // The row and the object must describe the same order: the dialog works from the object
        // while the server functions work on the row. A field changed in one has to be changed in
        // the other.
        CObjOrder o;
        o.m_nOrderID = Scalar(QStringLiteral(
            "INSERT INTO tbOrder (company_id, state, cutoff_company_id, start_place, dest_place, start_x, start_y, pay_kind, "
            "total_fare, customer_name) VALUES (1000, 2, 10, '역삼동', '서교동', %1, %2, %3, 12000, '고객') "
            "RETURNING order_id").arg(kX).arg(kY).arg(payKind)).toInt();
        o.m_nCompanyID = 1000;
        o.m_nState = 2;
        // The same 10 as the row's cutoff_company_id and the centre code from SetUp. The masking
        // test sets it to 20 to get another centre's order.
        o.m_nRef62 = 10;
        o.m_nStartX = kX;
        o.m_nStartY = kY;
        o.m_nPayKind = short(payKind);
        o.m_nTotalFare = 12000;
        o.m_strStartPlace = QStringLiteral("역삼동");
        o.m_strDestPlace = QStringLiteral("서교동");
        o.m_strCustomerName = QStringLiteral("고객");
        return o;
    }
    std::unique_ptr<CDlgRiderFind> Open(const QVector<CObjOrder>& orders)
    {
        // The dialog keeps a pointer to the fixture's source, which outlives a dialog held in the
        // test body. The source is filled and attached before OnInitDialog so that the orders are
        // there when the dialog sets itself up.
        source.checked = orders;
        auto dlg = std::make_unique<CDlgRiderFind>(*doc);
        dlg->m_pSourceGrid = &source;
        dlg->OnInitDialog();
        return dlg;
    }
    static QVector<int> GridRiders(CDlgRiderFind& dlg)
    {
        // Reads the records in the model's own order, nearest first, and not the rows of the view,
        // which are shown by rider number. The cast relies on this grid holding
        // CRecordRiderDistance records alone.
        QVector<int> ids;
        CReportModel* m = dlg.RiderGrid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            ids.push_back(static_cast<CRecordRiderDistance*>(m->GetRecord(i))->RiderID());
        return ids;
    }
    static QString OrderRow(int orderID)
    {
        // Gives state and rider in one text: "2/0" is a waiting order without a rider, "3/57" one
        // dispatched to rider 57. One comparison thus shows that neither changed.
        return Scalar(QStringLiteral("SELECT state || '/' || rider_id FROM tbOrder WHERE order_id = %1").arg(orderID));
    }
    static int SendLogRows(int orderID)
    {
        // Counts the log rows of type 16 for this order. Inserting or updating an order may write
        // such rows too, so tests empty tbSendLog just before the step they measure.
        return Scalar(QStringLiteral("SELECT count(*) FROM tbSendLog WHERE value2 = %1 AND log_type = 16").arg(orderID))
            .toInt();
    }

    std::unique_ptr<CPloverDoc> doc;
    Source source;
    // Collects the message boxes, so an empty list after a click means the dialog raised no
    // objection.
    RecordingMessageSink sink;
};

TEST_F(Dispatch, NearestRidersComeFirstWithinTheRadius)
{
    struct Spot {
        int rider, dx, dy;
    };
    // The distances are about 781, 98, 450, 424, 2100 and 0. Within 1000 the expected order is
    // therefore rider 4, 2 and 3 of company 1000, rider 1 of company 1001, then rider 1 of company
    // 1000; the one at 2100 drops out.
    const Spot spots[] = {{Rider(1000, 1), 600, 500}, {Rider(1000, 2), -90, 40}, {Rider(1001, 1), 0, 450},
                          {Rider(1000, 3), 300, -300}, {Rider(1001, 2), 2100, 0}, {Rider(1000, 4), 0, 0}};
    for (const Spot& s : spots)
        Place(s.rider, s.dx, s.dy);
    Place(Rider(2000, 1), 10, 10); // another office: not listed without 타기사

    // Expected: by distance computed here, within 1 km.
    std::vector<std::pair<double, int>> near;
    for (const Spot& s : spots) {
        const double d = std::sqrt(double(s.dx) * s.dx + double(s.dy) * s.dy);
        if (d <= 1000)
            near.emplace_back(d, s.rider);
    }
    // Pairs sort by distance first and by rider id on a tie; no two distances are equal here.
    std::sort(near.begin(), near.end());
    QVector<int> expected;
    for (const auto& n : near)
        expected.push_back(n.second);

    // The fourth argument, 1, asks for the 1 km radius. string_agg has no ORDER BY, so the ids
    // come in the order the function returns its rows and the comparison covers the sorting as
    // well.
    const QString server = AppScalar(QStringLiteral(
        "SELECT string_agg(rider_id::text, ',') FROM ca_SearchRiderDistance5(1000, '', 0, 1, 0, %1, %2)").arg(kX).arg(kY));
    QStringList want;
    for (int id : expected)
        want << QString::number(id);
    EXPECT_EQ(server, want.join(QLatin1Char(',')));

    // The dialog measures from the order's start and shows the distances.
    // The dialog ("전체") measures from the board order's start, nearest first.
    auto dlg = Open({NewOrder()});
    const QVector<int> all = GridRiders(*dlg);
    // The dialog opens without a radius, so its list goes on beyond 1 km; just the leading part
    // can be compared with the expected riders.
    EXPECT_EQ(all.mid(0, expected.size()), expected);
    // The rider 2100 away, outside the 1 km list, is present here.
    EXPECT_TRUE(all.contains(Rider(1001, 2)));
    CReportModel* m = dlg->RiderGrid()->GetModel();
    const auto* first = static_cast<CRecordRiderDistance*>(m->GetRecord(0));
    // The grid's distance is a whole number, so the expected one is cut to int. The nearest rider
    // stands on the start itself, which gives 0.
    EXPECT_EQ(first->Distance(), int(near.front().first));
}

// The rider list shows the riders by 사번; a picked rider's orders are listed
// by their dispatch time, the latest first.
TEST_F(Dispatch, GridsStartSortedByRiderNumberAndDispatchTime)
{
    auto dlg = Open({NewOrder()});
    dlg->show();
    QApplication::processEvents();
    // The view's model has the rows as the operator sees them, after sorting; the report model
    // keeps its records in another order.
    const QAbstractItemModel* shown = dlg->RiderGrid()->GetView()->model();
    // Fatal, because front and back below need a filled list and a sort check on a row or two
    // would say little.
    ASSERT_GT(shown->rowCount(), 3);
    QVector<int> numbers;
    for (int r = 0; r < shown->rowCount(); ++r)
        numbers << shown->index(r, 2).data().toString().toInt();
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << numbers.size();
    // A column of equal values also counts as sorted, for instance if no text were a number and
    // each became 0. A smaller first value rules that out.
    EXPECT_LT(numbers.front(), numbers.back());
    const CReportModel* orders = dlg->RiderOrderGrid()->GetModel();
    // No rider is picked yet, so the order grid's sorting is read from its settings and not from
    // rows.
    ASSERT_EQ(orders->GetSortColumnCount(), 1);
    EXPECT_EQ(orders->GetSortColumn(0)->GetCaption(), QStringLiteral("배차"));
    EXPECT_FALSE(orders->IsSortAscending(0));
}

// The picked rider's orders show their amounts whole, the 합 계 row's sum too.
TEST_F(Dispatch, PickedRidersOrdersShowTheirAmountsWhole)
{
    const int rider = Rider(1000, 1);
    Place(rider, 100, 100);
    ASSERT_TRUE(doc->LoadRiders());
    auto followed = std::make_unique<CObjRider>();
    followed->m_nRiderID = rider;
    followed->m_nCompanyID = 1000;
    // The sum is 2,252,500, the text expected in the footer. Amounts of seven digits with
    // separators are what test the column's width.
    const int fares[] = {915000, 1250000, 87500};
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_unique<CObjSmplOrder>();
        o->m_nOrderID = 900001 + i;
        o->m_nRiderID = rider;
        o->m_nCompanyID = 1000;
        o->m_nState = 3 + i;
        o->m_nTotalFare = fares[i];
        o->m_strStartPlace = QStringLiteral("역삼동");
        o->m_strDestPlace = QStringLiteral("서교동");
        o->m_dtRegister = o->m_dtBaecha = QDateTime::currentDateTime().addSecs(-600 * (i + 1));
        // The followed rider's list holds a plain pointer while the document's map takes ownership
        // in the next line. The pointer has to be taken before the move, and stays good because
        // the order itself does not move in memory.
        followed->m_listOrder.push_back(o.get());
        doc->m_mapSimpleOrder[o->m_nOrderID] = std::move(o);
    }
    doc->m_mapActiveRider[rider] = std::move(followed);

    auto dlg = Open({NewOrder()});
    dlg->show();
    // The click and the cell rectangles below need a window that is really laid out, so the test
    // waits until it is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    // The operator clicks the rider's row.
    QTreeView* riders = dlg->RiderGrid()->GetView();
    QModelIndex at;
    // Finds the row by the end of the text in column 1, as the name there may have something
    // before it. The first match ends the loop.
    for (int r = 0; r < riders->model()->rowCount() && !at.isValid(); ++r)
        if (riders->model()->index(r, 1).data().toString().endsWith(
                Scalar(QStringLiteral("SELECT name FROM riders WHERE rider_id = %1").arg(rider))))
            at = riders->model()->index(r, 1);
    ASSERT_TRUE(at.isValid());
    // A row scrolled out of sight has its rectangle outside the viewport, and the click would miss
    // it.
    riders->scrollTo(at);
    QTest::mouseClick(riders->viewport(), Qt::LeftButton, {}, riders->visualRect(at).center());
    QApplication::processEvents();

    CReportControl* orders = dlg->RiderOrderGrid();
    ASSERT_EQ(orders->GetModel()->GetRecordCount(), 3);
    ASSERT_EQ(orders->GetModel()->GetFooterRecordCount(), 1);
    EXPECT_EQ(orders->GetModel()->GetFooterRecord(0)->GetItem(6)->GetCaption(nullptr), QStringLiteral("2,252,500"));
    const QStringList cut = CutInGrid(orders);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QStringLiteral("; ")));
    // Every amount, the 합 계 row's too, lies within the grid as it opened:
    // nothing to scroll to, nothing cut at the grid's edge.
    QTreeView* view = orders->GetView();
    const QRect shown = view->viewport()->rect();
    const QAbstractItemModel* model = view->model();
    // Three orders and the sum row, which the view shows as an ordinary last row; the loop below
    // therefore checks it too.
    ASSERT_EQ(model->rowCount(), 4);
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex amount = model->index(r, 6);
        const QRect cell = view->visualRect(amount);
        EXPECT_TRUE(shown.contains(cell)) << qPrintable(amount.data().toString()) << " at " << cell.x() << ","
                                          << cell.y() << " " << cell.width() << "x" << cell.height() << " in "
                                          << shown.width() << "x" << shown.height();
        // A cell can lie inside the grid and still be too narrow for its text, so its width is
        // also compared with what the text asks for.
        EXPECT_GE(cell.width(), view->sizeHintForIndex(amount).width()) << qPrintable(amount.data().toString());
    }
}

TEST_F(Dispatch, RadiusButtonsFilterFromTheBoardOrdersStart)
{
    // The riders stand 400, 1500 and 2900 from the start, so 500m and 1km give the same single
    // rider and each wider radius adds one.
    Place(Rider(1000, 1), 400, 0);
    Place(Rider(1000, 2), 1500, 0);
    Place(Rider(1000, 3), 2900, 0);
    auto dlg = Open({NewOrder()});
    struct Case {
        int radius;
        QVector<int> riders;
    };
    const Case cases[] = {{0, {Rider(1000, 1)}}, {1, {Rider(1000, 1)}}, {2, {Rider(1000, 1), Rider(1000, 2)}},
                          {3, {Rider(1000, 1), Rider(1000, 2), Rider(1000, 3)}}};
    for (const Case& c : cases) {
        // The buttons are found by their caption, with the radius as index into the list: 2 is
        // "2km". The captions in the dialog and here must stay the same.
        for (QRadioButton* b : dlg->findChildren<QRadioButton*>())
            if (b->text() == QStringList{QStringLiteral("500m"), QStringLiteral("1km"), QStringLiteral("2km"),
                                         QStringLiteral("3km")}.value(c.radius))
                b->setChecked(true);
        dlg->SearchRiders();
        EXPECT_EQ(GridRiders(*dlg), c.riders) << c.radius;
    }
}

TEST_F(Dispatch, OffDutyRetiredCutOffAndBlockedRidersAreLeftOut)
{
    const int offDuty = Rider(1000, 1), retired = Rider(1000, 2), other = Rider(2000, 1), blocked = Rider(2000, 2),
              cut = Rider(2001, 1), plain = Rider(1000, 3);
    // All six stand at the same point, about 141 from the start, so distance cannot be why one of
    // them is left out.
    for (int r : {offDuty, retired, other, blocked, cut, plain})
        Place(r, 100, 100);
    Sql(QStringLiteral("UPDATE rider_status SET on_duty = false WHERE rider_id = %1").arg(offDuty));
    Sql(QStringLiteral("UPDATE riders SET retired = true WHERE rider_id = %1").arg(retired));
    Sql(QStringLiteral("UPDATE riders SET share_block = true WHERE rider_id = %1").arg(blocked));
    Sql("INSERT INTO company_cutoffs (center_code, company_id) VALUES (10, 2001)");
    // The list is wrapped in commas and an id is looked up as ",12,", so rider 12 is not found
    // inside 112.
    auto ids = [](int other, int onDuty) {
        return AppScalar(QStringLiteral("SELECT ','||string_agg(rider_id::text, ',')||',' FROM "
                                     "ca_SearchRiderDistance5(1000, '', %1, 0, %2, %3, %4)")
                          .arg(other).arg(onDuty).arg(kX).arg(kY));
    };
    const QString all = ids(1, 0), onDuty = ids(1, 1), own = ids(0, 0);
    auto has = [](const QString& list, int id) { return list.contains(QStringLiteral(",%1,").arg(id)); };
    EXPECT_TRUE(has(all, offDuty));
    EXPECT_FALSE(has(onDuty, offDuty));
    EXPECT_TRUE(has(onDuty, plain));
    // Retired, blocked and cut-off riders are looked up in the widest list, with other offices and
    // off-duty riders included, so each is absent because of its own flag.
    EXPECT_FALSE(has(all, retired));
    EXPECT_TRUE(has(all, other));
    EXPECT_FALSE(has(own, other));
    EXPECT_FALSE(has(all, blocked));
    EXPECT_FALSE(has(all, cut));
    // Search by number or name part.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT count(*) FROM ca_SearchRiderDistance5(1000, '3', 0, 4, 0) "
                                    "WHERE rider_no <> 3")), QStringLiteral("0"));
}

TEST_F(Dispatch, TerminalDispatchWritesOrderMessageAndSendLogTogether)
{
    const int rider = Rider(1001, 1);
    Place(rider, 50, 50);
    const CObjOrder order = NewOrder();
    auto dlg = Open({order});
    // The dialog remembers the state each order had when it opened; a later change of the row is
    // noticed against this value.
    EXPECT_EQ(dlg->m_arrSeenState, QVector<int>{2});
    Sql("DELETE FROM tbSendLog"); // the rows of the set-up's own writes
    dlg->PickRider(rider);
    dlg->OnBnClickedDispatch();
    // Checked first, with the texts as output, so that a refusal shows its reason before the table
    // checks fail.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(OrderRow(order.m_nOrderID), QStringLiteral("3/%1").arg(rider));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT kind || '/' || rider_id FROM rider_messages WHERE order_id = %1")
                         .arg(order.m_nOrderID)), QStringLiteral("pda/%1").arg(rider));
    EXPECT_EQ(SendLogRows(order.m_nOrderID), 1); // one company group involved
    // The rider belongs to company 1001 and the order to company 1000: the row records the rider's
    // own company.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT rider_company_id FROM tbOrder WHERE order_id = %1").arg(order.m_nOrderID)),
              QStringLiteral("1001"));
}

TEST_F(Dispatch, StaleOrderIsRefusedWithTheMessageAndNothingChanges)
{
    const int rider = Rider(1000, 1);
    const CObjOrder order = NewOrder();
    auto dlg = Open({order});
    // Someone else takes the order meanwhile.
    Sql(QStringLiteral("UPDATE tbOrder SET state = 3, rider_id = %1 WHERE order_id = %2")
            .arg(Rider(1000, 2)).arg(order.m_nOrderID));
    // Emptied after the other dispatcher's UPDATE, so a count of 0 at the end speaks for the
    // refused dispatch alone.
    Sql("DELETE FROM tbSendLog"); // the rows of the set-up's own writes
    dlg->PickRider(rider);
    dlg->OnBnClickedDispatch();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(kStale));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("배차실패"));
    // The type also carries the button bits, so the icon bits are masked out before comparing.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONSTOP));
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(OrderRow(order.m_nOrderID), QStringLiteral("3/%1").arg(Rider(1000, 2)));
    EXPECT_EQ(SendLogRows(order.m_nOrderID), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rider_messages WHERE order_id = %1").arg(order.m_nOrderID)),
              QStringLiteral("0"));
}

TEST_F(Dispatch, RiderOffDutyBlockedOrAtLimitIsRefused)
{
    struct Case {
        const char* setup; // %1 = rider
        const char* message;
    };
    // In the limit case the rider's old orders are first released, then one order in state 4 is
    // added against a limit of 1. The rider holds exactly the one allowed, and the next dispatch
    // is refused.
    const Case cases[] = {
        {"UPDATE rider_status SET on_duty = false WHERE rider_id = %1", "출근하지 않은 기사입니다."},
        {"UPDATE riders SET limited = true WHERE rider_id = %1", "배차가 제한된 기사입니다."},
        {"UPDATE riders SET pda_block = true WHERE rider_id = %1", "배차가 제한된 기사입니다."},
        {"UPDATE riders SET own_order_limit = 1 WHERE rider_id = %1; "
         "UPDATE tbOrder SET rider_id = 0, state = 6 WHERE rider_id = %1; "
         "INSERT INTO tbOrder (company_id, state, rider_id) VALUES (1000, 4, %1)",
         "배차 제한 건수(1건)를 넘었습니다."},
        {"UPDATE riders SET retired = true WHERE rider_id = %1", "등록되지 않은 기사입니다."},
    };
    const int rider = Rider(1000, 5);
    for (const Case& c : cases) {
        // Clears the flags of the case before; otherwise an earlier reason could answer for the
        // present one.
        Reset();
        // arg replaces every %1 in the text, so the set-up with three of them needs a single call.
        Sql(QString::fromUtf8(c.setup).arg(rider));
        const CObjOrder order = NewOrder();
        Sql("DELETE FROM tbSendLog"); // the rows of the set-up's own writes
        // Calls the server function directly with the seen state 2 and the new state 3. The
        // refusal must come from the server itself, whatever the dialog checks.
        const QString message = AppScalar(QStringLiteral(
            "SELECT result || '|' || message FROM ca_state0_6_209(%1, 2, 3, 0, %2, '배차원', 0, '', 0, 0, '')")
                                           .arg(order.m_nOrderID).arg(rider));
        EXPECT_EQ(message, QStringLiteral("-1|") + QString::fromUtf8(c.message)) << c.setup;
        EXPECT_EQ(OrderRow(order.m_nOrderID), QStringLiteral("2/0")) << c.setup;
        EXPECT_EQ(SendLogRows(order.m_nOrderID), 0) << c.setup;
    }
}

TEST_F(Dispatch, SmsDispatchSendsTheSplitTextFromARegisteredCallback)
{
    const int rider = Rider(1000, 1);
    const CObjOrder order = NewOrder();
    auto dlg = Open({order});
    // The own company's numbers come first.
    ASSERT_GT(dlg->CallbackCombo()->count(), 0);
    // Each entry carries its company's id as item data; the first must be the operator's own.
    EXPECT_EQ(dlg->CallbackCombo()->itemData(0).toInt(), 1000);
    dlg->PickRider(rider);
    const QString text = QString(100, QLatin1Char('x'));
    dlg->SmsEdit()->setPlainText(text);
    dlg->OnBnClickedSmsDispatch();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // Dispatch by SMS leads to state 4, dispatch to the terminal to state 3.
    EXPECT_EQ(OrderRow(order.m_nOrderID), QStringLiteral("4/%1").arg(rider));
    // The parts are marked with the order number's last three digits without leading zeros: 41567
    // gives 567, 41005 gives 5. The 100 letters are split into 73 and 27, so none is lost.
    const int n = order.m_nOrderID % 1000;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(body, '|' ORDER BY part_no) FROM rider_messages "
                                    "WHERE order_id = %1 AND kind = 'sms'").arg(order.m_nOrderID)),
              QStringLiteral("[") + QString::number(n) + QStringLiteral("①]") + QString(73, QLatin1Char('x')) +
                  QStringLiteral("|[") + QString::number(n) + QStringLiteral("②]") + QString(27, QLatin1Char('x')));
    EXPECT_TRUE(dlg->m_bDispatched);

    // A number that is not the office's is refused by the server.
    const CObjOrder second = NewOrder();
    const QString refused = AppScalar(QStringLiteral(
        "SELECT message FROM ca_Baecha_Sms109(%1, 2, 4, 0, %2, '배차원', 0, 'x', '', '', '', 1000, '01099998888')")
                                       .arg(second.m_nOrderID).arg(rider));
    EXPECT_EQ(refused, QStringLiteral("등록되지 않은 회신번호입니다."));
    EXPECT_EQ(OrderRow(second.m_nOrderID), QStringLiteral("2/0"));
}

TEST_F(Dispatch, DialogChecksBeforeAnyCall)
{
    const CObjOrder order = NewOrder();
    auto dlg = Open({order});
    dlg->OnBnClickedDispatch();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("기사를 선택해 주세요!!"));

    // Cleared before each step, so that a size of 1 means one box from this click.
    sink.clear();
    dlg->PickRider(Rider(1000, 1));
    dlg->ReserveCheck()->setChecked(true);
    // A whole day back is in the past whatever time the time field holds.
    dlg->ReserveDate()->setDate(QDate::currentDate().addDays(-1));
    dlg->OnBnClickedDispatch();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("예약 시간이 현재보다 예전입니다.\n\n이후 시간을 입력 하세요"));
    EXPECT_EQ(OrderRow(order.m_nOrderID), QStringLiteral("2/0"));

    sink.clear();
    dlg->CallbackCombo()->setEditText(QStringLiteral("0212"));
    // The reservation in the past is still ticked, yet the single box is about the callback
    // number.
    dlg->OnBnClickedSmsDispatch();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("회신번호를 확인하세요!"));
    EXPECT_EQ(dlg->m_nMode, int(CDlgRiderFind::ModeSms));

    // A reservation: the order goes to state 1 with the time and release minutes.
    sink.clear();
    // The refused SMS click left the dialog in ModeSms, as checked above, so the mode is set back
    // by hand before the terminal dispatch.
    dlg->m_nMode = CDlgRiderFind::ModeTerminal;
    dlg->CallbackCombo()->setCurrentIndex(0);
    // Tomorrow at 9:30 lies ahead at any hour the test runs.
    dlg->ReserveDate()->setDate(QDate::currentDate().addDays(1));
    dlg->ReserveTime()->setTime(QTime(9, 30));
    dlg->ReleaseMinEdit()->setText(QStringLiteral("30"));
    dlg->OnBnClickedDispatch();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->m_bReserved);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT state || ' ' || to_char(dt_reserve, 'HH24:MI') || ' ' || reserve_release_min "
                                    "FROM tbOrder WHERE order_id = %1").arg(order.m_nOrderID)),
              QStringLiteral("1 09:30 30"));
}

TEST_F(Dispatch, PickOnlyCallsNothingAndReturnsTheChoice)
{
    const CObjOrder order = NewOrder();
    source.checked.clear();
    source.selected = order;
    source.hasSelected = true;
    // Built by hand and not through Open, because the pick-only flag and the text must be set
    // before OnInitDialog.
    CDlgRiderFind dlg(*doc);
    dlg.m_pSourceGrid = &source;
    dlg.m_bPickOnly = true;
    dlg.m_strSmsText = QStringLiteral("주문창 문자");
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Orders().size(), 0); // no fallback to the selected row when picking only
    EXPECT_EQ(dlg.SmsEdit()->toPlainText(), QStringLiteral("주문창 문자"));
    dlg.PickRider(Rider(1000, 1));
    dlg.OnBnClickedDispatch();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // After acceptance the caller takes the choice from m_nRiderID and m_strSmsText; the order's
    // row stays as it was.
    EXPECT_EQ(dlg.m_nRiderID, Rider(1000, 1));
    EXPECT_EQ(dlg.m_strSmsText, QStringLiteral("주문창 문자"));
    EXPECT_EQ(OrderRow(order.m_nOrderID), QStringLiteral("2/0"));
}

TEST_F(Dispatch, DefaultTextIsMaskedForAnotherCentreButCountsTheRealBytes)
{
    CObjOrder order = NewOrder();
    order.m_nRef62 = 20;
    auto dlg = Open({order});
    const QString text = dlg->SmsEdit()->toPlainText();
    EXPECT_FALSE(text.isEmpty());
    // The text must consist of asterisks throughout; a single readable character would break the
    // comparison.
    EXPECT_EQ(text, QString(text.size(), QLatin1Char('*')));
    EXPECT_TRUE(dlg->SmsEdit()->isReadOnly());
    EXPECT_EQ(dlg->ByteLabel()->text(), QStringLiteral("%1 Byte").arg(SmsByteLength(MakeOrderSummaryText(order))));
    // Makes sure the label check above means something: were both lengths equal, counting the
    // asterisks would give the same label.
    EXPECT_NE(SmsByteLength(MakeOrderSummaryText(order)), text.size());
}

} // namespace
