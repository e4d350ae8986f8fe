// The shared-dispatch list and the share status list: their server reads on
// real tables (which orders each company gets, masked how), the windows
// over them, and the rows.
#include "core/CDbCall.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgRiderFind.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CDlgGonguOrder.h"
#include "orders/board/CDlgGongUExOrder.h"
#include "orders/board/CRecordExGongU.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "services/CSharingService.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/ColorRef.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <map>
#include <set>

namespace {

using Ids = std::set<int>;

// Two head offices share with each other: 1000 (with 1001; centre 10, group
// 1, share group 1, internal circle 1, coalition 1) and 2000 (with 2001;
// centre 20, group 2, share group 1, no internal circle, coalition 1). A
// third, 3000 (centre 30), is in share group 2, internal circle 1 and no
// coalition. Orders are made for each test.
class ShareListsDb : public SeededDbTest {
protected:
    // Base set-up runs first because the SQL below needs its database. A fatal assertion in the
    // base only leaves that one function, so HasFatalFailure() is asked here; otherwise the
    // remaining lines would run against a database that never came up.
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Window layouts are stored through CProfile, so the file is redirected into this test's
        // temporary directory. Without it, a column state saved by one test would be restored in
        // the next.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // Orders start empty because the tests compare whole sets of ids and exact row counts.
        // Company 3000 is its own parent, which makes it a head office, and ON CONFLICT lets the
        // insert run again when the row is already there.
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbCoaliOrder; DELETE FROM tbOrder;"
            "DELETE FROM tbOrderOwnCompany;"
            "INSERT INTO companies (company_id, center_code, parent_code, group_code, name, share_group_id,"
            " inner_share_id, coalition_id) VALUES (3000, 30, 3000, 3, '삼다퀵', 2, 1, NULL)"
            " ON CONFLICT (company_id) DO NOTHING");
        // Tests begin as head office 1000; those that need the other side call LogInTo again.
        LogInTo(1000, 10, 1);
    }
    // The application's document pointer is cleared here because the fixture's members, doc among
    // them, are destroyed after TearDown. Leaving it set would give the application a dangling
    // pointer.
    void TearDown() override
    {
        App().m_pDoc = nullptr;
        CProfile::SetFileOverride(QString());
        SeededDbTest::TearDown();
    }
    // Two things change together: the ids the client passes to the reads (company, centre, group)
    // and the session the server knows. A test that wants a refusal sets the first three by hand
    // and leaves the session alone.
    static void LogInTo(int company, int center, int group)
    {
        App().m_nCompanyCode = company;
        App().m_company.m_nCenterCode = center;
        App().m_company.m_nGroupCode = group;
        App().m_nUserID = LogInToCompany(company);
    }
    // An order of the day with customer details everywhere.
    static int NewOrder(int company, int shareKind, const QString& more = QString())
    {
        // The texts are non-empty and differ from field to field, so a blank after a read can only
        // come from masking and a mixed-up column shows. The charge (17000) differs from the fare
        // (15000) for the same reason. Columns not named here take the table's defaults.
        const int id = Scalar(QStringLiteral(
                                  "INSERT INTO tbOrder (company_id, state, share_kind, start_place, dest_place,"
                                  " total_fare, customer_charge, customer_name, customer_phone, customer_dept,"
                                  " customer_person, start_name, start_dept, start_person, start_guide, dest_name,"
                                  " dest_dept, dest_person, dest_guide, remark, start_phone)"
                                  " VALUES (%1, 2, %2, '역삼동', '서교동', 15000, 17000, '주문고객', '0212345678',"
                                  " '총무팀', '김담당', '출발고객', '출발부서', '출발담당', '출발안내', '도착고객',"
                                  " '도착부서', '도착담당', '도착안내', '적요글', '0299998888')"
                                  " RETURNING order_id")
                                  .arg(company)
                                  .arg(shareKind))
                           .toInt();
        // The extra text is the SET part of an UPDATE run after the insert, so it can also
        // overrule values given above, such as "state = 4" over the inserted 2.
        if (!more.isEmpty())
            Sql(QStringLiteral("UPDATE tbOrder SET %1 WHERE order_id = %2").arg(more).arg(id));
        return id;
    }
    // The rows of a read through the service, by order id.
    static std::map<int, CObjOrder> Shared(int which, int car, bool* ok = nullptr)
    {
        // Rows are copied out of the callback, so they outlive the read. emplace keeps the first
        // row of an id, which means that a row delivered twice would not show in the map's size. A
        // failed read looks like an empty one unless the caller passes ok.
        std::map<int, CObjOrder> rows;
        const CResult<int> r = CSharingService(App()).SharedOrders(
            which, car, [&](const CObjOrder& o) { rows.emplace(o.m_nOrderID, o); });
        if (ok)
            *ok = r.Ok();
        return rows;
    }
    // Same collecting as Shared, for the read that has no vehicle argument.
    static std::map<int, CObjOrder> Status(int which, bool* ok = nullptr)
    {
        std::map<int, CObjOrder> rows;
        const CResult<int> r =
            CSharingService(App()).ShareStatus(which, [&](const CObjOrder& o) { rows.emplace(o.m_nOrderID, o); });
        if (ok)
            *ok = r.Ok();
        return rows;
    }
    static Ids Keys(const std::map<int, CObjOrder>& rows)
    {
        Ids ids;
        for (const auto& [id, o] : rows)
            ids.insert(id);
        return ids;
    }
    // A document that knows the own companies, as the loaders leave it.
    void MakeDocument(std::initializer_list<int> own)
    {
        // The application gets the same document the windows are built on. Calling this again
        // destroys the previous document.
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        for (int id : own) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            // The first id in the list is the head office of them all, itself included: {1000,
            // 1001} gives both companies the parent 1000.
            c->m_nParentCode = own.begin()[0];
            doc->m_mapOurCompany[id] = std::move(c);
        }
    }

    // The directory and the profile in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    // Collects message boxes, so a test can tell a reported failure from a silent one by looking
    // at boxes.
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
};

// What another company's order keeps: customer texts go; start and
// destination texts stay only for a handed-over order (kinds 3 and 4).
void ExpectMasked(const CObjOrder& o, bool keepsPlaces)
{
    // Names the order in a failure message, since the same checks run for several orders of one
    // test.
    SCOPED_TRACE(o.m_nOrderID);
    EXPECT_EQ(o.m_strCustomerName, QString());
    EXPECT_EQ(o.m_strCustomerPhone, QString());
    EXPECT_EQ(o.m_strCustomerDept, QString());
    EXPECT_EQ(o.m_strCustomerPerson, QString());
    EXPECT_EQ(o.m_nCustomerCharge, 0);
    // Comparing isEmpty() with !keepsPlaces tests both directions: the text must be gone for an
    // ordinary share and must still be there for a hand-over. This works because NewOrder fills
    // these fields. The remark goes with the places, not with the customer.
    EXPECT_EQ(o.m_strStartName.isEmpty(), !keepsPlaces);
    EXPECT_EQ(o.m_strStartDept.isEmpty(), !keepsPlaces);
    EXPECT_EQ(o.m_strStartPerson.isEmpty(), !keepsPlaces);
    EXPECT_EQ(o.m_strStartGuide.isEmpty(), !keepsPlaces);
    EXPECT_EQ(o.m_strDestName.isEmpty(), !keepsPlaces);
    EXPECT_EQ(o.m_strDestDept.isEmpty(), !keepsPlaces);
    EXPECT_EQ(o.m_strDestPerson.isEmpty(), !keepsPlaces);
    EXPECT_EQ(o.m_strDestGuide.isEmpty(), !keepsPlaces);
    EXPECT_EQ(o.m_strRemark.isEmpty(), !keepsPlaces);
    // What the lists show stays.
    EXPECT_EQ(o.m_strStartPlace, QStringLiteral("역삼동"));
    EXPECT_EQ(o.m_strDestPlace, QStringLiteral("서교동"));
    EXPECT_EQ(o.m_strStartPhone, QStringLiteral("0299998888"));
    EXPECT_EQ(o.m_nTotalFare, 15000);
}

// ---- the shared-order read -------------------------------------------------------

TEST_F(ShareListsDb, EachHeadOfficeSeesTheOthersSharedOrdersMasked)
{
    // One order for each way of being visible: the reader's own, one shared by the other head
    // office, and one handed to 1001, a company under 1000.
    const int ours = NewOrder(1000, 1, QStringLiteral("cutoff_company_id = 1000"));
    const int theirs = NewOrder(2000, 1, QStringLiteral("cutoff_company_id = 2000"));
    const int handed = NewOrder(2000, 3, QStringLiteral("pass_company_id = 1001"));

    // Which = 0 takes own and foreign orders together, and car = -1 sets no vehicle limit.
    auto rows = Shared(0, -1);
    // This has to be fatal: rows[id] on a missing id would insert a blank order, and a blank order
    // passes many of the masking checks.
    ASSERT_EQ(Keys(rows), (Ids{ours, theirs, handed}));
    // The own order is whole; the other's go out masked, the hand-over
    // keeping its places.
    EXPECT_EQ(rows[ours].m_strCustomerName, QStringLiteral("주문고객"));
    EXPECT_EQ(rows[ours].m_strRemark, QStringLiteral("적요글"));
    EXPECT_EQ(rows[ours].m_nCustomerCharge, 17000);
    ExpectMasked(rows[theirs], false);
    ExpectMasked(rows[handed], true);
    // Column 61 is the cut-off test's company.
    EXPECT_EQ(rows[ours].m_nRef62, 1000);
    EXPECT_EQ(rows[theirs].m_nRef62, 2000);

    // The other head office sees it the other way round; the hand-over to
    // 1001 does not reach it.
    LogInTo(2000, 20, 2);
    rows = Shared(0, -1);
    // The hand-over is in this set as an order of 2000's own, not as one received.
    ASSERT_EQ(Keys(rows), (Ids{ours, theirs, handed}));
    ExpectMasked(rows[ours], false);
    EXPECT_EQ(rows[theirs].m_strCustomerName, QStringLiteral("주문고객"));
    EXPECT_EQ(rows[handed].m_strStartName, QStringLiteral("출발고객"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
}

// Thirteen orders, one per sharing rule, each named by a letter so that the expected rows of a
// case read as a short string.
TEST_F(ShareListsDb, RadiosVehiclesAndShareKindsDecideTheRows)
{
    std::map<char, int> o;
    o['A'] = NewOrder(1000, 1);                                                // own, shared
    o['B'] = NewOrder(1000, 0);                                                // own, not shared
    o['C'] = NewOrder(2000, 1, QStringLiteral("car_kind = 5"));                // 전체, truck
    o['D'] = NewOrder(2000, 2);                                                // 그룹, same share group
    o['E'] = NewOrder(3000, 2);                                                // 그룹, another share group
    o['F'] = NewOrder(2000, 6);                                                // 내부, 2000 has no circle
    o['G'] = NewOrder(3000, 6);                                                // 내부, the same circle
    o['H'] = NewOrder(2000, 3, QStringLiteral("pass_company_id = 1001"));      // 패스 to an own company
    o['I'] = NewOrder(2000, 3, QStringLiteral("pass_company_id = 3000"));      // 패스 elsewhere
    o['J'] = NewOrder(3000, 5);                                                // 연합, no coalition
    o['K'] = NewOrder(2000, 5, QStringLiteral("car_kind = 1"));                // 연합, the same coalition
    o['L'] = NewOrder(2000, 1, QStringLiteral("dt_register = localtimestamp - interval '1 day'")); // yesterday
    o['M'] = NewOrder(2000, 4);                                                // ⓢ패스
    // at() throws for a letter without an order, so a typing slip in the table cannot pass as a
    // smaller set.
    auto ids = [&](const char* letters) {
        Ids s;
        for (const char* p = letters; *p; ++p)
            s.insert(o.at(*p));
        return s;
    };
    // Which: 1 gives own shared orders, 2 those of others, 0 both, 3 nothing. B, E, F, I, J and L
    // fit no case: not shared, wrong share group, no circle, passed elsewhere, no coalition,
    // yesterday's. With car 0 the set ACDGHKM loses C (kind 5) and K (kind 1) and leaves ADGHM, so
    // an order made without a vehicle kind counts as 0. Own orders have no truck, hence the empty
    // {1, 5}.
    struct Case {
        int which, car;
        const char* expected;
    } cases[] = {
        {0, -1, "ACDGHKM"}, {1, -1, "A"}, {2, -1, "CDGHKM"}, {2, 5, "C"},
        {2, 1, "K"}, {0, 0, "ADGHM"}, {1, 5, ""}, {3, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys(Shared(c.which, c.car)), ids(c.expected)) << c.which << "/" << c.car;
}

TEST_F(ShareListsDb, ReadsRefuseAnotherHeadOfficesCompanyCentreOrGroup)
{
    NewOrder(2000, 1);
    // Each case departs from the session's 1000/10/1 in a single value, so each of the three
    // checks has to refuse by itself.
    struct Case {
        int company, center, group;
    } cases[] = {{2000, 10, 1}, {1000, 20, 1}, {1000, 10, 2}};
    for (const Case& c : cases) {
        // The session stays the one of 1000; the reads name another.
        App().m_nCompanyCode = c.company;
        App().m_company.m_nCenterCode = c.center;
        App().m_company.m_nGroupCode = c.group;
        // A refusal must be a failed call. An empty success would look to the operator like a day
        // without shared orders, so ok is tested as well as the rows.
        bool ok = true;
        const auto rows = Shared(0, -1, &ok);
        EXPECT_FALSE(ok) << c.company << "/" << c.center << "/" << c.group;
        EXPECT_TRUE(rows.empty());
        ok = true;
        Status(1, &ok);
        EXPECT_FALSE(ok);
    }
    // The executor reported each failure.
    EXPECT_GE(sink.boxes.size(), 6);
    // The control: with matching ids again, the one order of 2000 is delivered, so the refusals
    // above were not caused by an empty table.
    LogInTo(1000, 10, 1);
    EXPECT_EQ(Shared(0, -1).size(), 1u);
}

TEST_F(ShareListsDb, LongTextsComeCutToTheListsWidth)
{
    // Sixty Hangul letters are 60 QChars but 180 bytes in UTF-8, so a cut at 39 shows that the
    // limit counts characters and not bytes.
    const QString longText = QString(60, QChar(u'가'));
    // A single arg() fills all four places, because QString::arg replaces every occurrence of the
    // lowest-numbered marker.
    const int id = NewOrder(1000, 1, QStringLiteral("start_guide = '%1', dest_guide = '%1', customer_memo = '%1',"
                                                    " remark = '%1'").arg(longText));
    // Read as an own order, since masking would blank the guides and hide whether they were cut.
    const CObjOrder o = Shared(1, -1).at(id);
    EXPECT_EQ(o.m_strStartGuide, longText.left(39));
    EXPECT_EQ(o.m_strDestGuide, longText.left(39));
    EXPECT_EQ(o.m_strCustomerMemo, longText.left(39));
    EXPECT_EQ(o.m_strRemark, longText);
}

// ---- the share status read -------------------------------------------------------

TEST_F(ShareListsDb, StatusListsPostedAndProcessedOrdersMasked)
{
    // The named orders are those some case should list. The unnamed ones must stay out: one not
    // shared, one of 3000 with its own rider, and one that 1000 rode but that is two days old.
    const int posted = NewOrder(1000, 1);
    NewOrder(1000, 0);                                                              // not shared
    const int handedOut = NewOrder(1000, 3, QStringLiteral("pass_company_id = 2000"));
    const int ridden = NewOrder(2000, 1, QStringLiteral("rider_company_id = 1001, state = 4"));
    const int handedIn = NewOrder(2000, 3, QStringLiteral("pass_company_id = 1001"));
    const int lonely = NewOrder(2000, 1);                                           // nobody of ours on it
    NewOrder(3000, 0, QStringLiteral("rider_company_id = 3000"));
    NewOrder(2000, 1, QStringLiteral("rider_company_id = 1000, dt_register = localtimestamp - interval '2 days'"));

    // Which = 1 is what we posted: own orders that are shared or handed out. Which = 2 is what we
    // processed for others: ridden by one of our companies, or passed to one. 0 joins both, and 5,
    // a value with no meaning to the read, gives no rows instead of everything.
    struct Case {
        int which;
        Ids expected;
    } cases[] = {{0, {posted, handedOut, ridden, handedIn}}, {1, {posted, handedOut}}, {2, {ridden, handedIn}},
                 {5, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(Keys(Status(c.which)), c.expected) << c.which;

    // Own orders stay whole even when handed out. Foreign ones follow the share kind: ridden is
    // kind 1 and loses its places, handedIn is kind 3 and keeps them.
    auto rows = Status(0);
    EXPECT_EQ(rows[posted].m_strCustomerName, QStringLiteral("주문고객"));
    EXPECT_EQ(rows[handedOut].m_strDestName, QStringLiteral("도착고객"));
    ExpectMasked(rows[ridden], false);
    ExpectMasked(rows[handedIn], true);

    // The other head office: 2000's orders are its own now.
    LogInTo(2000, 20, 2);
    rows = Status(1);
    // lonely appears here though nobody processed it: for its owner, being shared is enough.
    EXPECT_EQ(Keys(rows), (Ids{ridden, handedIn, lonely}));
    EXPECT_EQ(rows[ridden].m_strCustomerName, QStringLiteral("주문고객"));
    // From this side the direction turns round, and 1000's hand-over to 2000 becomes an order that
    // 2000 processes.
    EXPECT_EQ(Keys(Status(2)), Ids{handedOut});
    ExpectMasked(Status(2).at(handedOut), true);
}

// ---- the shared-dispatch window ---------------------------------------------------

TEST_F(ShareListsDb, ReloadCountsByStateAndLeavesOutCutOffCompanies)
{
    MakeDocument({1000, 1001});
    // Six orders in six states: five land in the four counters (two of them in received) and state
    // 9 lands in none, though it still has a row.
    const int states[] = {0, 2, 4, 6, 7, 9};
    for (int s : states)
        NewOrder(2000, 1, QStringLiteral("state = %1, cutoff_company_id = 2000").arg(s));
    // The read would deliver this order like the others. It is the document's cut-off list that
    // keeps it out, so seven orders make six rows.
    const int cut = NewOrder(2001, 1, QStringLiteral("state = 2, cutoff_company_id = 2001"));
    doc->m_arrCutOffCompany = {2001};

    CDlgGongUExOrder dlg(*doc);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 0); // the opener loads
    // The timer is stopped whenever the grid is rebuilt during a reload.
    QList<bool> timerActive;
    // The model signals populated in the middle of a reload, which is the moment to look at the
    // timer. A timer still running there could start a second reload inside the first.
    QObject::connect(dlg.Grid()->GetModel(), &CReportModel::populated,
                     [&] { timerActive << dlg.ReloadTimer()->isActive(); });
    dlg.LoadSharedOrders();
    // Without this check, a signal that never came would make the next one pass on an empty list.
    EXPECT_FALSE(timerActive.isEmpty());
    EXPECT_FALSE(timerActive.contains(true));
    EXPECT_TRUE(dlg.ReloadTimer()->isActive());
    EXPECT_EQ(dlg.ReloadTimer()->interval(), 10000);

    CReportModel* model = dlg.Grid()->GetModel();
    ASSERT_EQ(model->GetRecordCount(), 6);
    for (int i = 0; i < model->GetRecordCount(); ++i)
        EXPECT_NE(static_cast<CRecordExGongU*>(model->GetRecord(i))->Order().m_nOrderID, cut);
    const CDlgGongUExOrder::Counts& n = dlg.GetCounts();
    EXPECT_EQ(n.received, 2);
    EXPECT_EQ(n.running, 1);
    EXPECT_EQ(n.completed, 1);
    EXPECT_EQ(n.cancelled, 1);
    // The total is received + running + completed: 2 + 1 + 1 = 4.
    EXPECT_EQ(n.Total(), 4); // cancelled and state 9 not in it
    const QStringList labels{QStringLiteral("접수: 2 건"), QStringLiteral("운행: 1 건"), QStringLiteral("완료: 1 건"),
                             QStringLiteral("취소: 1 건"), QStringLiteral("합계: 4 건")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dlg.CountLabel(i)->text(), labels[i]);

    // A failed read leaves an empty list and zero counts until the next one.
    App().m_nCompanyCode = 2000;
    // The session still belongs to 1000, so naming company 2000 makes the server refuse. The six
    // old rows must go, since the operator could otherwise act on orders that are out of date, and
    // the timer must run again so that the next tick retries.
    dlg.LoadSharedOrders();
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(model->GetRecordCount(), 0);
    EXPECT_EQ(dlg.CountLabel(4)->text(), QStringLiteral("합계: 0 건"));
    EXPECT_TRUE(dlg.ReloadTimer()->isActive());
    LogInTo(1000, 10, 1);
    // The same window recovers with the next good read; nothing has to be reopened.
    dlg.LoadSharedOrders();
    EXPECT_EQ(model->GetRecordCount(), 6);
}

TEST_F(ShareListsDb, ControlsGiveTheReadsArguments)
{
    MakeDocument({1000});
    CDlgGongUExOrder dlg(*doc);
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.CarCombo()->count(), 7);
    EXPECT_EQ(dlg.CarCombo()->itemText(6), QStringLiteral("트럭"));
    dlg.LoadSharedOrders();
    // The arguments are radio, company, centre, group and vehicle. An untouched combo sends -1, no
    // limit, so the value is not the index: entry 6 further down sends 5.
    EXPECT_EQ(dlg.Sharing().LastCallText(), QStringLiteral("ca_GonguExOrderGet5 (0,1000,10,1,-1)"));
    // The combo's change reloads at once.
    NewOrder(2000, 1, QStringLiteral("car_kind = 5"));
    NewOrder(2000, 1, QStringLiteral("car_kind = 0"));
    // No load is called here: the click itself brings the two new orders into the grid.
    dlg.Radios()->button(2)->click();
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 2);
    dlg.CarCombo()->setCurrentIndex(6);
    EXPECT_EQ(dlg.Sharing().LastCallText(), QStringLiteral("ca_GonguExOrderGet5 (2,1000,10,1,5)"));
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 1);
    // The vehicle choice survives the change of radio; both orders are 2000's, so the own list is
    // empty either way.
    dlg.Radios()->button(1)->click();
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 0);

    MakeDocument({1000});
    CDlgGonguOrder status(*doc);
    status.OnInitDialog();
    // Unlike the shared-dispatch window, this one reads during OnInitDialog, and it starts on
    // radio 1.
    EXPECT_EQ(status.Sharing().LastCallText(), QStringLiteral("ca_GonguOrderGet (1,1000,10,1)"));
}

TEST_F(ShareListsDb, BoardCommandTogglesOneKeptWindow)
{
    MakeDocument({1000});
    CMainFrame frame(App());
    auto* view = new CViewHome(&frame);
    frame.SetDocument(doc.get());
    NewOrder(2000, 1);
    ASSERT_TRUE(view->IsCommandEnabled(CViewHome::ID_SHARED_DISPATCH));
    ASSERT_TRUE(view->IsCommandEnabled(CViewHome::ID_SHARE_STATUS));

    // The frame's command runs the board's.
    CCommandTable* commands = frame.Commands();
    ASSERT_TRUE(commands->IsEnabled(CViewHome::ID_SHARED_DISPATCH));
    EXPECT_TRUE(commands->IsEnabled(CViewHome::ID_SHARE_STATUS));
    // Run through the frame's table and not on the view, to prove that the two are connected.
    EXPECT_TRUE(commands->Execute(CViewHome::ID_SHARED_DISPATCH));
    CDlgGongUExOrder* dlg = view->m_pSharedDispatchDlg;
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(view->IsCommandChecked(CViewHome::ID_SHARED_DISPATCH));
    // One row right after opening: the command loads the list, which OnInitDialog alone does not
    // do.
    EXPECT_EQ(dlg->Grid()->GetModel()->GetRecordCount(), 1);

    // The second run hides the window. Its timer has to stop too, or a list nobody sees would go
    // on querying the server every ten seconds.
    view->OnCommand(CViewHome::ID_SHARED_DISPATCH);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(view->IsCommandChecked(CViewHome::ID_SHARED_DISPATCH));
    EXPECT_FALSE(dlg->ReloadTimer()->isActive());

    // Shown again, reloaded; closed by the window itself, the check follows.
    NewOrder(2000, 1);
    view->OnCommand(CViewHome::ID_SHARED_DISPATCH);
    // Same pointer and a single child: the hidden window is used again, not replaced by a second
    // one. The row count of 2 shows that it was read afresh on being shown.
    EXPECT_EQ(view->m_pSharedDispatchDlg, dlg);
    EXPECT_EQ(view->findChildren<CDlgGongUExOrder*>().size(), 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Grid()->GetModel()->GetRecordCount(), 2);
    // reject() is what Escape and the close button of a QDialog lead to. The board's check mark
    // must follow the window's visibility, not a count of how often the command ran.
    dlg->reject();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(view->IsCommandChecked(CViewHome::ID_SHARED_DISPATCH));
    // After such a close the command has to show the window, not take it for open and hide it.
    view->OnCommand(CViewHome::ID_SHARED_DISPATCH);
    EXPECT_TRUE(dlg->isVisible());
}

// The list reloads every 10 seconds (and on 조회): the operator's row stays
// selected and the list stays where he scrolled it.
TEST_F(ShareListsDb, ReloadKeepsTheSelectedRowAndTheScrollPosition)
{
    MakeDocument({1000});
    CMainFrame frame(App());
    auto* view = new CViewHome(&frame);
    frame.SetDocument(doc.get());
    // Sixty rows are more than the view can hold, which gives the scroll bar a range to keep.
    for (int i = 0; i < 60; ++i)
        NewOrder(2000, 1);
    ASSERT_TRUE(frame.Commands()->Execute(CViewHome::ID_SHARED_DISPATCH));
    CDlgGongUExOrder* dlg = view->m_pSharedDispatchDlg;
    ASSERT_NE(dlg, nullptr);
    QTreeView* list = dlg->Grid()->GetView();
    ASSERT_EQ(list->model()->rowCount(), 60);
    const QModelIndex row = list->model()->index(40, 0);
    // The row must be scrolled into view before its rectangle is asked for, or the click would
    // land outside the viewport and select nothing.
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    const auto* picked = dynamic_cast<const CRecordExGongU*>(dlg->Grid()->GetFocusedRecord());
    ASSERT_NE(picked, nullptr);
    // The row is remembered by order id because a reload rebuilds the grid, so the record pointer
    // says nothing about the row afterwards.
    const int order = picked->Order().m_nOrderID;
    const int scrolled = list->verticalScrollBar()->value();
    // At zero, the comparison after the reload would hold even if the list jumped to the top.
    ASSERT_GT(scrolled, 0);

    // The extra order turns 60 rows into 61, which proves below that a reload really took place.
    NewOrder(2000, 1); // shared meanwhile
    for (int reload = 0; reload < 2; ++reload) {
        // Both ways into a reload are tried: first the query button, found by its id as object
        // name, then the direct call.
        if (reload == 0)
            QTest::mouseClick(dlg->findChild<QPushButton*>(QString::number(CDlgGongUExOrder::IDC_QUERY)),
                              Qt::LeftButton);
        else
            dlg->LoadSharedOrders(); // what the reload timer runs
        ASSERT_EQ(list->model()->rowCount(), 61) << reload;
        const auto* focused = dynamic_cast<const CRecordExGongU*>(dlg->Grid()->GetFocusedRecord());
        ASSERT_NE(focused, nullptr) << reload;
        EXPECT_EQ(focused->Order().m_nOrderID, order) << reload;
        // Focus and selection are kept separately by the view, so both are checked, and they must
        // meet on one record.
        const std::vector<CReportRecord*> selected = dlg->Grid()->GetSelectedRecords();
        ASSERT_EQ(selected.size(), 1u) << reload;
        EXPECT_EQ(selected[0], dlg->Grid()->GetFocusedRecord()) << reload;
        EXPECT_EQ(list->verticalScrollBar()->value(), scrolled) << reload;
    }
}

// ---- the share status window -------------------------------------------------------

TEST_F(ShareListsDb, StatusWindowMasksSearchesAndCounts)
{
    MakeDocument({1000, 1001});
    const int own = NewOrder(1000, 1);
    const int pass = NewOrder(1000, 3, QStringLiteral("pass_company_id = 2000"));
    // The different start place is there for the search further down: it is the one row that
    // contains the searched word.
    const int ridden = NewOrder(2000, 1, QStringLiteral("rider_company_id = 1000, start_place = '합정동'"));
    const int handedIn = NewOrder(2000, 3, QStringLiteral("pass_company_id = 1000"));

    CDlgGonguOrder dlg(*doc);
    dlg.OnInitDialog();
    // The read knows a value 0 for both lists, but the window does not offer it and starts on the
    // posted orders, here own and pass.
    EXPECT_TRUE(dlg.Radios()->button(0)->isHidden());
    EXPECT_TRUE(dlg.Radios()->button(1)->isChecked());
    EXPECT_EQ(dlg.CountLabel()->text(), QStringLiteral("2 건"));
    CReportModel* model = dlg.Grid()->GetModel();
    // Columns are addressed by item index, and hidden ones still count among the 40.
    EXPECT_EQ(model->GetColumnCount(), 40);
    EXPECT_FALSE(model->FindColumn(0)->IsVisible());
    EXPECT_FALSE(model->FindColumn(29)->IsVisible());
    EXPECT_TRUE(model->FindColumn(28)->IsVisible());
    EXPECT_EQ(model->FindColumn(18)->GetCaption(), QStringLiteral("요금합계"));

    dlg.Radios()->button(2)->click();
    EXPECT_EQ(dlg.m_nWhich, 2);
    ASSERT_EQ(model->GetRecordCount(), 2);
    EXPECT_EQ(dlg.CountLabel()->text(), QStringLiteral("2 건"));
    std::map<int, CRecordHome*> rows;
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        // The cast relies on this grid being filled with CRecordHome rows, the board's row type,
        // switched to sharing mode by the flag checked below.
        auto* r = static_cast<CRecordHome*>(model->GetRecord(i));
        rows[r->m_nOrderID] = r;
        EXPECT_TRUE(r->m_bForSharedList);
        EXPECT_TRUE(r->m_pOrder->m_bOtherCompany);
    }
    auto caption = [&](int id, int item) { return rows.at(id)->GetItem(item)->GetCaption(nullptr); };
    // Sharing-mode cells: 8 주문 고객, 13 출발지담당자, 18 요금합계.
    EXPECT_EQ(caption(ridden, 8), QString());
    EXPECT_EQ(caption(ridden, 13), QString());
    EXPECT_EQ(caption(handedIn, 8), QString());
    EXPECT_EQ(caption(handedIn, 13), QStringLiteral("출발담당"));
    EXPECT_EQ(caption(ridden, 18), QStringLiteral("15,000"));

    // Search: in place, the count keeps the rows loaded. Enter in the edit
    // searches and does not close the window; nor does OK.
    dlg.show();
    dlg.SearchEdit()->setText(QStringLiteral("합정"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once, so the search has run by the next line.
    QCoreApplication::sendEvent(dlg.SearchEdit(), &enter);
    // The search narrows the shown records and leaves the loaded ones in the model, so an emptied
    // edit brings both rows back without a new read.
    ASSERT_EQ(model->GetShownRecords().size(), 1u);
    EXPECT_EQ(static_cast<CRecordHome*>(model->GetShownRecords()[0])->m_nOrderID, ridden);
    // A plain QDialog would hide here. Enter can reach the default button, so accepting must leave
    // the window open.
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    dlg.SearchEdit()->setText(QStringLiteral("없는말"));
    dlg.ApplySearch();
    EXPECT_EQ(model->GetShownRecords().size(), 0u);
    dlg.SearchEdit()->clear();
    dlg.ApplySearch();
    EXPECT_EQ(model->GetShownRecords().size(), 2u);
    EXPECT_EQ(dlg.CountLabel()->text(), QStringLiteral("2 건"));

    // Switching the radio reads again and replaces both the rows and Orders(), which now holds own
    // orders, unflagged and with the customer's name.
    dlg.Radios()->button(1)->click();
    std::set<int> ownIds;
    for (int i = 0; i < model->GetRecordCount(); ++i)
        ownIds.insert(static_cast<CRecordHome*>(model->GetRecord(i))->m_nOrderID);
    EXPECT_EQ(ownIds, (Ids{own, pass}));
    EXPECT_EQ(dlg.Orders().size(), 2u);
    EXPECT_FALSE(dlg.Orders()[0]->m_bOtherCompany);
    EXPECT_EQ(dlg.Orders()[0]->m_strCustomerName, QStringLiteral("주문고객"));
}

TEST_F(ShareListsDb, StatusWindowKeepsItsColumnLayout)
{
    MakeDocument({1000});
    NewOrder(1000, 1);
    NewOrder(1000, 2);
    {
        // The inner scope destroys the window, so the profile entry checked after it has been
        // written by then.
        CDlgGonguOrder dlg(*doc);
        dlg.OnInitDialog();
        CReportModel* model = dlg.Grid()->GetModel();
        // Both columns are set against their initial state: 35 starts hidden and 10 starts
        // visible, as the last lines of this test confirm. A restore that did nothing would
        // therefore fail.
        model->FindColumn(35)->SetVisible(true);
        model->FindColumn(10)->SetVisible(false);
        // The header menu: "현재열로 묶기" twice groups once.
        CReportHeaderMenu menu(dlg.Grid(), model->FindColumn(23));
        menu.Execute(CReportHeaderMenu::ID_GROUP_BY_THIS);
        menu.Execute(CReportHeaderMenu::ID_GROUP_BY_THIS);
        EXPECT_EQ(model->GetGroupColumnCount(), 1);
    }
    EXPECT_TRUE(CProfile::HasEntry(QStringLiteral("CDlgGonguOrder"), QStringLiteral("State")));
    CDlgGonguOrder again(*doc);
    again.OnInitDialog();
    CReportModel* model = again.Grid()->GetModel();
    EXPECT_TRUE(model->FindColumn(35)->IsVisible());
    EXPECT_FALSE(model->FindColumn(10)->IsVisible());
    // Fatal, because GetGroupColumn(0) below needs a group column to exist.
    ASSERT_EQ(model->GetGroupColumnCount(), 1);
    EXPECT_EQ(model->GetGroupColumn(0)->GetItemIndex(), 23);
    // The restored grouping applies to the loaded rows.
    EXPECT_EQ(model->GetRecordCount(), 2);
    // Two rows are loaded, and they must lie under group rows: restoring the columns alone,
    // without regrouping the data, would leave them flat.
    EXPECT_TRUE(model->HasNestedRows());

    // A damaged value leaves the columns as initialised.
    CProfile::WriteProfileBinary(QStringLiteral("CDlgGonguOrder"), QStringLiteral("State"), QByteArray("xx"));
    // Two bytes cannot hold a saved layout. The window must still open, and with its initial
    // columns, not with half of a state applied.
    CDlgGonguOrder damaged(*doc);
    damaged.OnInitDialog();
    EXPECT_FALSE(damaged.Grid()->GetModel()->FindColumn(35)->IsVisible());
    EXPECT_TRUE(damaged.Grid()->GetModel()->FindColumn(10)->IsVisible());
}

// ---- rows and the dispatch menu, without the database ------------------------------

// Modal windows are looked at instead of run.
class DispatchRecorder : public CPloverApp {
public:
    // Running the dialog for real would block the test in its event loop. What the caller handed
    // over is noted instead, and Rejected makes the caller go on as if the operator had cancelled.
    // A checked value of -1 means no source grid; an orderID of 0 means no selected order.
    int RunModal(QDialog& dlg) override
    {
        auto* find = qobject_cast<CDlgRiderFind*>(&dlg);
        ++opened;
        if (find) {
            sourceKind = find->m_nSourceKind;
            checked = find->m_pSourceGrid ? int(find->m_pSourceGrid->CheckedOrders().size()) : -1;
            const CObjOrder* o = find->m_pSourceGrid ? find->m_pSourceGrid->SelectedOrder() : nullptr;
            orderID = o ? o->m_nOrderID : 0;
        }
        return QDialog::Rejected;
    }
    int opened = 0, sourceKind = -1, checked = -1, orderID = 0;
};

class ShareListRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_pDoc = &doc;
        // One colour for every state, so a test that sets a single entry can recognise it in the
        // result.
        app.m_clrRecord.fill(QColor(Qt::white));
        auto company = [&](int id, int parent, const char* name) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = parent;
            c->m_strName = QString::fromUtf8(name);
            doc.m_mapAllCompany[id] = std::move(c);
        };
        company(1000, 1000, "한빛퀵서비스");
        company(1001, 1000, "한빛퀵 강남지사");
        company(2001, 2000, "누리 마포지사"); // its head office is not in the map
        auto rider = [&](int id, int companyID) {
            auto r = std::make_unique<CObjRider>();
            r->m_nRiderID = id;
            r->m_nCompanyID = companyID;
            doc.m_mapRider[id] = std::move(r);
        };
        // Each rider breaks the chain at a different link: 7 goes through 1001 to 1000 and finds a
        // name, 8 reaches 2001 whose parent 2000 is unknown, and 9 belongs to a company that is
        // not in the map.
        rider(7, 1001);
        rider(8, 2001);
        rider(9, 4444);
    }
    void TearDown() override
    {
        app.m_pDoc = nullptr;
        CProfile::SetFileOverride(QString());
    }
    // Registered and received now, so an order is not late unless a test moves its time back.
    static CObjOrder Order(int id, int state = 2, int shareKind = 1)
    {
        CObjOrder o;
        o.m_nOrderID = id;
        o.m_nState = short(state);
        o.m_nShareKind = short(shareKind);
        o.m_nTotalFare = 23000;
        o.m_dtRegister = o.m_dtReceive = QDateTime::currentDateTime();
        return o;
    }
    // Asks a row how one of its cells would be drawn, without a grid: the row needs a column and
    // itself in the draw arguments, and the result is returned by value.
    CReportItemMetrics Metrics(CRecordExGongU& row, int column)
    {
        CReportColumn col(column, QString());
        CReportDrawArgs args;
        args.pColumn = &col;
        args.pRecord = &row;
        CReportItemMetrics m;
        row.GetItemMetrics(&args, &m);
        return m;
    }

    QTemporaryDir dir;
    // app must be declared before doc, which is constructed with it; the reverse order of
    // destruction then also ends the document first.
    DispatchRecorder app;
    CPloverDoc doc{app};
    RecordingMessageSink sink;
};

TEST_F(ShareListRows, CellsHideTheCentreAndMarkNonGeneralShares)
{
    // Share kind 1 shows the bare fare. The other kinds tried here, even 0, get the mark in front,
    // and the centre is hidden in each case.
    struct Case {
        int shareKind;
        const char* fare;
    } cases[] = {{1, "23,000"}, {0, "ⓖ 23,000"}, {2, "ⓖ 23,000"}, {3, "ⓖ 23,000"}, {5, "ⓖ 23,000"}};
    for (const Case& c : cases) {
        CRecordExGongU row(Order(1, 2, c.shareKind), &doc);
        EXPECT_EQ(row.GetItem(CRecordExGongU::kFare)->GetCaption(nullptr), QString::fromUtf8(c.fare)) << c.shareKind;
        EXPECT_EQ(row.GetItem(CRecordExGongU::kCenter)->GetCaption(nullptr), QStringLiteral("*****"));
    }
    // The processing centre: rider -> company -> head company; any gap empties it.
    struct Centre {
        // Rider 0 is an order without a rider, and 55 is not in the document at all. Both must end
        // in an empty text, like the broken chains of 8 and 9.
        int rider;
        const char* name;
    } centres[] = {{7, "한빛퀵서비스"}, {0, ""}, {8, ""}, {9, ""}, {55, ""}};
    for (const Centre& c : centres) {
        CObjOrder o = Order(1);
        o.m_nRiderID = c.rider;
        EXPECT_EQ(CRecordExGongU(o, &doc).GetItem(CRecordExGongU::kProcessingCenter)->GetCaption(nullptr),
                  QString::fromUtf8(c.name))
            << c.rider;
    }
    // A row may be built without a document, so the lookup has to stand a null one.
    EXPECT_EQ(CRecordExGongU::ProcessingCenter(Order(1), nullptr), QString());
}

TEST_F(ShareListRows, LateOrdersAreRedAndReturnTripsGreen)
{
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red, not blue as in an RGB notation.
    const QColor red = ColorFromColorref(0x0000FF);
    const QColor green = ColorFromColorref(0x00FF00);
    CObjOrder recent = Order(1, 2);
    // 60 seconds is not late and 121 seconds is, so the limit lies between the two.
    recent.m_dtRegister = QDateTime::currentDateTime().addSecs(-60);
    CRecordExGongU fresh(recent, &doc);
    EXPECT_NE(Metrics(fresh, CRecordExGongU::kCenter).clrForeground, red);
    // The start cell is red whatever the order's age, so lateness has to be judged on another
    // column, here the centre.
    EXPECT_EQ(Metrics(fresh, CRecordExGongU::kStart).clrForeground, red);
    EXPECT_TRUE(Metrics(fresh, CRecordExGongU::kCenter).bBold); // received
    EXPECT_EQ(Metrics(fresh, CRecordExGongU::kCenter).clrBackground, QColor(Qt::white));

    CObjOrder old = Order(2, 4);
    old.m_dtRegister = QDateTime::currentDateTime().addSecs(-121);
    old.m_nTripKind = 1;
    // The background comes from the colour table at the order's state: entry 4 for this order,
    // while the state 2 order above keeps the white of entry 2.
    app.m_clrRecord[4] = QColor(10, 20, 30);
    CRecordExGongU late(old, &doc);
    EXPECT_EQ(Metrics(late, CRecordExGongU::kCenter).clrForeground, red);
    EXPECT_FALSE(Metrics(late, CRecordExGongU::kCenter).bBold);
    EXPECT_EQ(Metrics(late, CRecordExGongU::kCenter).clrBackground, QColor(10, 20, 30));
    // The return trip colours the received cell over the state's background; the centre cell of
    // the same row keeps (10, 20, 30).
    EXPECT_EQ(Metrics(late, CRecordExGongU::kReceived).clrBackground, green);
    EXPECT_NE(Metrics(fresh, CRecordExGongU::kReceived).clrBackground, green);
}

TEST_F(ShareListRows, IndividualDispatchTakesTheFocusedRowsOrder)
{
    CDlgGongUExOrder dlg(doc);
    dlg.OnInitDialog();
    CReportControl* grid = dlg.Grid();
    auto own = std::make_unique<CObjCompany>();
    own->m_nCompanyID = 1000;
    doc.m_mapOurCompany[1000] = std::move(own);
    // Three orders, with the clicked ones second and third, so a dispatch that fell back on the
    // first row would report 501.
    CObjOrder ours = Order(502), theirs = Order(503);
    ours.m_nCompanyID = 1000;
    theirs.m_nCompanyID = 2000;
    grid->AddRecord(new CRecordExGongU(Order(501), &doc));
    auto* second = grid->AddRecord(new CRecordExGongU(ours, &doc));
    auto* third = grid->AddRecord(new CRecordExGongU(theirs, &doc));
    grid->Populate();
    int menus = 0;
    int answer = 0;
    // Stands in for the popup and returns the chosen command, 0 for a dismissed menu. answer is
    // captured by reference, so changing it later changes what the next menu returns.
    dlg.m_fnTrackMenu = [&](const QPoint&) {
        ++menus;
        return answer;
    };
    // No row hit: no menu. A dismissed menu: no dispatch.
    dlg.OnRowRightClick(nullptr, QPoint());
    EXPECT_EQ(menus, 0);
    dlg.OnRowRightClick(second, QPoint());
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(app.opened, 0);

    answer = CDlgGongUExOrder::ID_INDIVIDUAL_DISPATCH;
    // The right click alone must make the row the current one, because the dispatch window asks
    // its source grid for the selected order. No row is ticked, so checked is 0 and the order
    // arrives through the selection.
    dlg.OnRowRightClick(second, QPoint());
    EXPECT_EQ(app.opened, 1);
    EXPECT_EQ(app.sourceKind, 1);
    EXPECT_EQ(app.checked, 0);
    EXPECT_EQ(app.orderID, 502);
    // Nothing is reloaded afterwards.
    EXPECT_EQ(grid->GetModel()->GetRecordCount(), 3);
    EXPECT_TRUE(sink.boxes.isEmpty());

    // Another head office's order opens it too: taking other centres'
    // orders is what the list is for.
    dlg.OnRowRightClick(third, QPoint());
    EXPECT_EQ(app.opened, 2);
    EXPECT_EQ(app.orderID, 503);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

} // namespace
