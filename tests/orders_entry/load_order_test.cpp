/*
 * Runs the order entry dialog against a real test database and an in-memory document, then
 * compares what its members, controls and messages show. New orders go from the form through the
 * save into the table and the document, and are read back by a second window; other orders are
 * placed straight into the document or the archive table. The fixture clears the tables, sets the
 * session values, and builds the document before the dialog, because both work on the same
 * application object. The remaining tests cover caller and company lookup, remarks, distances,
 * copying of places, and how the shown order follows the document's cache.
 */
#include "controls/CAutoCustomer.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Orders are mostly taken by kCompany, the operator's own company; kOther is a second company in
// the same group, so a result of 11 instead of 10 shows which company a rule picked.
constexpr int kCompany = 10;
constexpr int kOther = 11;
constexpr int kGroup = 7;

// Every test gets its own document and dialog from this fixture. The dialog looks things up in the
// document, so the document must be in place first and go away last.
class LoadOrder : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so without this check
        // the statements below would run with no usable database.
        if (HasFatalFailure())
            return;
        // The order, remark, customer and rider tables are emptied completely, since later checks
        // count rows or take the highest order id. Only the two test companies are removed from
        // the companies table.
        Sql(QStringLiteral(
            "DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign; DELETE FROM tbOrder;"
            "DELETE FROM tbOrderOld; DELETE FROM tbRemark; DELETE FROM customers; DELETE FROM riders;"
            "DELETE FROM companies WHERE company_id IN (%1, %2);")
                .arg(kCompany).arg(kOther));
        PutCompanies({{kCompany, "본사", kGroup, 3}, {kOther, "지사", kGroup, 3}});
        // Expands to the pairs (10, 10) and (10, 11). The delete above does not touch this table,
        // so the conflict clause accepts pairs that an earlier test left behind.
        Sql(QStringLiteral("INSERT INTO tbOrderOwnCompany VALUES (%1, %1), (%1, %2) ON CONFLICT DO NOTHING;")
                .arg(kCompany).arg(kOther));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_strUserName = QStringLiteral("상담원");
        // The tests for past orders and incoming calls change some of these session values, so
        // each test starts by setting them to a known state. A basic company of -1 means none is
        // set.
        app.m_nShareDefault = 0;
        app.m_nBasicCoID = -1;
        app.m_bRightEditPastOrder = false;
        doc = std::make_unique<CPloverDoc>(app);
        // The application gets only a plain pointer; the fixture keeps ownership, which is why
        // TearDown has to clear it.
        app.m_pDoc = doc.get();
        // Number lists are comma separated, with or without a space after the comma and with
        // dashes inside the numbers. The phone lookup test depends on both spellings.
        AddCompany(kCompany, QStringLiteral("본사"), QStringLiteral("02-555-1234, 1588-0000"));
        AddCompany(kOther, QStringLiteral("지사"), QStringLiteral("031-700-0001,010-1234-56789"));
        // the day's orders are read first, as at start-up: the session then knows its own companies
        doc->LoadAllOrders();
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->show();
    }
    // Order matters: the dialog goes while its document still exists, then the application's
    // pointer is cleared, and only then is the document freed, so nothing points at a destroyed
    // one.
    void TearDown() override
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    // The map owns the company and the array holds a plain pointer to the same object. The pointer
    // is taken before the move, as c is empty afterwards. Use each id once: replacing a map entry
    // frees the old company while the array still refers to it.
    void AddCompany(int id, const QString& name, const QString& numbers)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nGroupCode = kGroup;
        c->m_nCenterCode = 3;
        c->m_strName = name;
        c->m_strNumberList = numbers;
        doc->m_arrOurCompany.push_back(c.get());
        doc->m_mapOurCompany[id] = std::move(c);
    }
    // Reads a control of the fixture's dialog, not of a window local to a test. A line edit is
    // tried first and anything else is taken as a plain text edit without a null check, so the id
    // must belong to one of these two kinds.
    QString Text(int id) const
    {
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            return e->text();
        return dlg->Ctl<QPlainTextEdit>(id)->toPlainText();
    }

    // Collects the messages shown during a test. They add up until clear() is called, so a test
    // that compares the whole list also proves that no other message appeared.
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

// Round trip: one window fills and saves the form, another loads the saved order, and every value
// must come back in the form in which it was entered.
TEST_F(LoadOrder, SavedOrderLoadsBackAsSaved)
{
    // The name is used in failure messages and also becomes part of the remark, so each saved
    // order carries its own text.
    struct Case {
        const char* name;
        int payKind, carKind, truckTon, state, tripKind, shareKind;
        bool express;
    };
    // Only the last row has state 1, a reservation, and only that row has car kind 5, which brings
    // a truck tonnage, a load method and load days with it.
    const Case cases[] = {
        {"선불 오토", 0, 0, 0, 2, 0, 0, false},
        {"신용 왕복 급송", 2, 1, 0, 2, 1, 0, true},
        {"착불카드 밴", 9, 3, 0, 2, 0, 0, false},
        {"트럭 예약", 1, 5, 2, 1, 0, 0, false},
    };
    // Tomorrow at 14:30 lies in the future at whatever hour the test runs.
    const QDateTime reserve(QDate::currentDate().addDays(1), QTime(14, 30));
    for (const Case& c : cases) {
        // The same dialog saves all four orders, so it is reset first; otherwise a value from the
        // previous row could pass for one of this row.
        dlg->ResetForm();
        dlg->m_bInUse = true;
        dlg->m_nCompanyId = kCompany;
        dlg->m_nState = c.state;
        dlg->m_nPayKind = c.payKind;
        dlg->m_nCarKind = c.carKind;
        dlg->m_nTruckTon = c.truckTon;
        dlg->m_nTripKind = c.tripKind;
        dlg->m_nShareKind = c.shareKind;
        dlg->m_bExpress = c.express;
        // The flag is derived from the state so that the two agree: true for state 1, false for
        // state 2.
        dlg->m_bReserve = c.state == 1;
        dlg->m_strPhone = QStringLiteral("01022223333");
        dlg->m_strCustName = QStringLiteral("홍길동");
        // The apostrophes here and in the map text below must survive the trip through the
        // database unchanged.
        dlg->m_strStartName = QStringLiteral("O'Neil 상사");
        dlg->m_strStartDong = QStringLiteral("역삼동");
        dlg->m_strStartTel = QStringLiteral("0212345678");
        dlg->m_strStartMap = QStringLiteral("2층 '안쪽'");
        // Only the first start code is filled in. The second must load back as an empty string,
        // not as "0".
        dlg->m_strStartCode1 = QStringLiteral("12");
        dlg->m_strDestName = QStringLiteral("도착지");
        dlg->m_strDestDong = QStringLiteral("서초동");
        dlg->m_strDestContact = QStringLiteral("김담당");
        dlg->m_strRemark = QStringLiteral("[%1] 조심히").arg(QString::fromUtf8(c.name));
        // Amounts are entered with thousands separators and must come back with them; 12,000 plus
        // 3,000 gives the customer fare of 15,000.
        dlg->m_strFareBasic = QStringLiteral("12,000");
        dlg->m_strFareExtra = QStringLiteral("3,000");
        dlg->m_strFareCustomer = QStringLiteral("15,000");
        dlg->m_strReleaseMinutes = QStringLiteral("30");
        dlg->m_strVia = QStringLiteral("경유1");
        // The points lie 3000 and 4000 units apart, so the straight line is 5000 units, which
        // agrees with the distance of 5 set below.
        dlg->m_nStartX = 1000;
        dlg->m_nStartY = 2000;
        dlg->m_nDestX = 4000;
        dlg->m_nDestY = 6000;
        dlg->m_strDistance = QStringLiteral("5");
        dlg->m_nLoadMethod = c.carKind == 5 ? 2 : 0;
        dlg->m_strLoadDays = c.carKind == 5 ? QStringLiteral("3") : QString();
        // With false the values go from the members to the controls. Without this call the widgets
        // would still show the reset form when the order is saved.
        dlg->DoDataExchange(false);
        // The pickers are set directly on the widgets, after the exchange, so the exchange cannot
        // replace the chosen time.
        dlg->Ctl<QDateTimeEdit>(2065)->setDateTime(reserve);
        dlg->Ctl<QDateTimeEdit>(719)->setDateTime(reserve);
        // On failure the collected message texts are printed, which tells why the save was
        // refused.
        ASSERT_TRUE(dlg->SaveNewOrder(COrderNewRequest::Action::Wait)) << c.name << qPrintable(sink.texts().join('|'));
        // The save reports only success, so the new order is found as the highest id. This holds
        // because the table was emptied in SetUp and nothing else inserts here.
        const int id = Scalar("SELECT max(order_id) FROM tbOrder").toInt();
        // A save must also enter the order in the document, without the day's orders being read
        // again.
        ASSERT_TRUE(doc->FindOrder(id)) << c.name;

        // A new window has none of the entered values, so whatever it shows below can only come
        // from loading.
        CDlgOrderNew w(App());
        w.m_bInUse = true;
        w.m_nOrderId = id;
        ASSERT_TRUE(w.LoadOrder()) << c.name;
        EXPECT_EQ(w.m_nCompanyId, kCompany) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(782)->text(), QStringLiteral("본사")) << c.name;
        EXPECT_EQ(w.m_nState, c.state) << c.name;
        EXPECT_EQ(w.m_nStateSeen, c.state) << c.name;
        EXPECT_EQ(w.m_nPayKind, c.payKind) << c.name;
        EXPECT_EQ(w.m_nCarKind, c.carKind) << c.name;
        EXPECT_EQ(w.m_nTruckTon, c.truckTon) << c.name;
        EXPECT_EQ(w.m_nTripKind, c.tripKind) << c.name;
        EXPECT_EQ(w.m_nShareKind, c.shareKind) << c.name;
        EXPECT_EQ(w.m_bExpress, c.express) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(761)->text(), QStringLiteral("01022223333")) << c.name;
        EXPECT_EQ(Text(920).isEmpty(), true) << "the saving window was reset";
        EXPECT_EQ(w.Ctl<QLineEdit>(920)->text(), QStringLiteral("O'Neil 상사")) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(927)->text(), QStringLiteral("역삼동")) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(931)->text(), QStringLiteral("0212345678")) << c.name;
        EXPECT_EQ(w.Ctl<QPlainTextEdit>(925)->toPlainText(), QStringLiteral("2층 '안쪽'")) << c.name;
        EXPECT_EQ(w.m_strStartCode1, QStringLiteral("12")) << c.name;
        EXPECT_EQ(w.m_strStartCode2, QString()) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(817)->text(), QStringLiteral("도착지")) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(826)->text(), QStringLiteral("서초동")) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(815)->text(), QStringLiteral("김담당")) << c.name;
        EXPECT_EQ(w.Ctl<QPlainTextEdit>(880)->toPlainText(), QStringLiteral("[%1] 조심히").arg(QString::fromUtf8(c.name))) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(733)->text(), QStringLiteral("12,000")) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(722)->text(), QStringLiteral("3,000")) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(802)->text(), QStringLiteral("15,000")) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(2066)->text(), QStringLiteral("30")) << c.name;
        EXPECT_EQ(w.m_strVia, QStringLiteral("경유1")) << c.name;
        EXPECT_EQ(w.Ctl<QLineEdit>(2083)->text(), QStringLiteral("5")) << c.name;
        EXPECT_EQ(w.m_nStartX, 1000) << c.name;
        EXPECT_EQ(w.m_nDestY, 6000) << c.name;
        // reservations enable their pickers, other states disable them
        EXPECT_EQ(w.Control(2065)->isEnabled(), c.state == 1) << c.name;
        EXPECT_EQ(w.Control(2067)->isEnabled(), c.state == 1) << c.name;
        // The reservation is spread over two controls, one compared by its date and the other by
        // its time. For other states the values are not compared.
        if (c.state == 1) {
            EXPECT_EQ(w.Ctl<QDateTimeEdit>(2065)->date(), reserve.date()) << c.name;
            EXPECT_EQ(w.Ctl<QDateTimeEdit>(719)->time(), reserve.time()) << c.name;
        }
        EXPECT_EQ(w.m_nLoadMethod, c.carKind == 5 ? 2 : 0) << c.name;
        // Without a load time the text is empty rather than "0".
        EXPECT_EQ(w.m_strLoadDays, c.carKind == 5 ? QStringLiteral("3") : QString()) << c.name;
        // a card order (착불카드) without a card result keeps the card button hidden
        EXPECT_FALSE(w.Control(2221)->isVisibleTo(&w)) << c.name;
        EXPECT_FALSE(w.Control(429)->isEnabled()) << c.name; // 완료 needs a dispatched order
    }
}

// These orders are put straight into the document, with no rows in the database, so each one sets
// just the fields its rule depends on.
TEST_F(LoadOrder, LoadedValuesFollowTheOrderRules)
{
    // Fills in what every order needs, lets the caller change the rest, then hands the order to
    // the document's map, which owns it from there on.
    auto add = [&](int id, auto fill) {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = kCompany;
        fill(*o);
        doc->m_mapOrder[id] = std::move(o);
    };
    // This rider belongs to the other company, so order 2 must show that company's name beside the
    // rider.
    auto rider = std::make_unique<CObjRider>();
    rider->m_nRiderID = 501;
    rider->m_nCompanyID = kOther;
    rider->m_nRiderNo = 11;
    rider->m_strName = QStringLiteral("김기사");
    doc->m_mapRider[501] = std::move(rider);
    // No rider 999 exists, so the window shows the text for a deleted rider and leaves the rider's
    // company empty.
    add(1, [](CObjOrder& o) { o.m_nRiderID = 999; o.m_nState = 3; });
    add(2, [](CObjOrder& o) { o.m_nRiderID = 501; o.m_nState = 4; });
    // Orders 3 and 4 differ only in the card result: 100 shows the card button with its cancel
    // caption, while 3 keeps it hidden with the normal caption.
    add(3, [](CObjOrder& o) { o.m_nPayKind = 8; o.m_nCardResult = 100; });
    add(4, [](CObjOrder& o) { o.m_nPayKind = 8; o.m_nCardResult = 3; });
    // Differences of 3000 and 4000 give a straight line of 5000, shown as "5".
    add(5, [](CObjOrder& o) { o.m_nStartX = 1000; o.m_nStartY = 1000; o.m_nDestX = 4000; o.m_nDestY = 5000; });
    // The destination stays at 0, 0, which counts as no position: the distance is "0", although
    // the line to that point would be about 1.4 km.
    add(6, [](CObjOrder& o) { o.m_nStartX = 1000; o.m_nStartY = 1000; });
    // Share kind 3 is the one case here in which the receive group of buttons is disabled.
    add(7, [](CObjOrder& o) { o.m_nShareKind = 3; });

    struct Case {
        int id;
        const char* rider;
        const char* riderCompany;
        bool cardShown;
        const char* cardCaption;
        const char* distance;
        bool receiveEnabled;
    };
    const Case cases[] = {
        {1, "(삭제된 기사)", "", false, "카드결제", "0", true},
        {2, "(11/11)김기사", "지사", false, "카드결제", "0", true},
        {3, "", "", true, "카드결제취소", "0", true},
        {4, "", "", false, "카드결제", "0", true},
        {5, "", "", false, "카드결제", "5", true},
        {6, "", "", false, "카드결제", "0", true},
        {7, "", "", false, "카드결제", "0", false},
    };
    for (const Case& c : cases) {
        CDlgOrderNew w(App());
        w.m_nOrderId = c.id;
        ASSERT_TRUE(w.LoadOrder()) << c.id;
        EXPECT_EQ(w.Ctl<QLineEdit>(901)->text(), QString::fromUtf8(c.rider)) << c.id;
        EXPECT_EQ(w.Ctl<QLineEdit>(891)->text(), QString::fromUtf8(c.riderCompany)) << c.id;
        EXPECT_EQ(w.Control(2221)->isVisibleTo(&w), c.cardShown) << c.id;
        EXPECT_EQ(w.Ctl<QPushButton>(2221)->text(), QString::fromUtf8(c.cardCaption)) << c.id;
        EXPECT_EQ(w.Ctl<QLineEdit>(2083)->text(), QString::fromUtf8(c.distance)) << c.id;
        for (int id : {462, 2079, 388, 377})
            EXPECT_EQ(w.Control(id)->isEnabled(), c.receiveEnabled) << c.id << " control " << id;
        // Orders 1 and 2 are the dispatched ones, with states 3 and 4, so this check depends on
        // the ids in the table above.
        EXPECT_EQ(w.Control(429)->isEnabled(), c.id <= 2) << c.id; // 완료 for a dispatched order
        EXPECT_FALSE(w.Control(2086)->isEnabled()) << c.id; // 문의 only for a reservation
        EXPECT_TRUE(w.Control(394)->isEnabled()) << c.id; // 수정 for every loaded order of the day
        // 서명확인 only for a picked-up or finished order
        EXPECT_FALSE(w.Control(491)->isEnabled()) << c.id;
    }
    // The window also keeps the rider and state it found while loading, apart from the values that
    // can be edited.
    CDlgOrderNew w(App());
    w.m_nOrderId = 2;
    ASSERT_TRUE(w.LoadOrder());
    EXPECT_EQ(w.m_nRiderSeen, 501);
    EXPECT_EQ(w.m_nStateSeen, 4);
}

// A failed load shows exactly one message and leaves the text already in the controls alone.
TEST_F(LoadOrder, MissingOrderKeepsTheForm)
{
    dlg->m_strStartName = QStringLiteral("그대로");
    dlg->DoDataExchange(false);
    dlg->m_nOrderId = 424242;
    EXPECT_FALSE(dlg->LoadOrder());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("데이터를 불러오는데 실패했습니다.")});
    EXPECT_EQ(Text(920), QStringLiteral("그대로"));
}

// Past orders come from the archive table through LoadPastOrder, and the buttons offered depend on
// the order's age and on the user's right to edit past orders.
TEST_F(LoadOrder, PastOrderLoadsFromTheArchive)
{
    // The arguments become company 11, share kind 1 and an age of 60 days; %3 stands in two places
    // and both are replaced. All coordinates are 0 while the distance is 7, so the 7 expected
    // later must be the stored value and not a calculated one.
    Sql(QStringLiteral(
            "INSERT INTO tbOrderOld (order_id, company_id, customer_phone, start_name, start_place, dest_name,"
            " remark, pay_kind, car_kind, state, share_kind, basic_fare, total_fare, partner_share, charge_memo,"
            " out_rider_name, dt_register, dt_receive, start_x, start_y, dest_x, dest_y, distance, load_when)"
            " VALUES (900001, %1, '0215881234', '옛 상사', '삼성동', '옛 도착', '지난 오더', 2, 3, 6, %2, 20000, 22000,"
            " 1, '본사 청구', '외부기사', localtimestamp - interval '%3 days', localtimestamp - interval '%3 days',"
            " 0, 0, 0, 0, 7, 2)")
            .arg(kOther).arg(1).arg(60));
    // At 10 days this order is below the 45-day limit. The columns not named here take their table
    // defaults.
    Sql(QStringLiteral("INSERT INTO tbOrderOld (order_id, company_id, start_name, state, share_kind, dt_receive)"
                       " VALUES (900002, %1, '최근 상사', 6, 1, localtimestamp - interval '10 days')")
            .arg(kCompany));
    // an order of an earlier day is not in the document
    ASSERT_EQ(doc->FindOrder(900001), nullptr);

    // What the window offers for an order of an earlier day (both are
    // completed and shared 전체): 접수, 수정, 취소, 완료, 기사배차 and 문의.
    struct Case {
        int id;
        bool right;
        const char* start;
        bool receive, edit, cancel, complete, dispatch, inquiry;
    };
    // With the right, the 60-day order can be received and dispatched but not edited, cancelled or
    // completed, while the 10-day order allows all of these. Without the right all six buttons are
    // off.
    const Case cases[] = {
        // 45 days or more, shared: nothing that changes it, even with the right
        {900001, true, "옛 상사", true, false, false, false, true, false},
        {900002, true, "최근 상사", true, true, true, true, true, false},
        // without the right: nothing that changes it
        {900002, false, "최근 상사", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The right is set before the window is built and loaded, because loading decides which
        // buttons are enabled.
        App().m_bRightEditPastOrder = c.right;
        CDlgOrderNew w(App());
        w.m_nOrderId = c.id;
        w.m_bPastOrder = true;
        ASSERT_TRUE(w.LoadPastOrder()) << c.id;
        EXPECT_EQ(w.Ctl<QLineEdit>(920)->text(), QString::fromUtf8(c.start)) << c.id;
        const std::pair<int, bool> buttons[] = {{462, c.receive}, {394, c.edit},     {388, c.cancel},
                                                {429, c.complete}, {377, c.dispatch}, {2086, c.inquiry}};
        for (const auto& [id, enabled] : buttons)
            EXPECT_EQ(w.Control(id)->isEnabled(), enabled) << c.id << (c.right ? " right " : " no right ") << id;
        EXPECT_TRUE(w.Control(491)->isEnabled()) << c.id; // 서명확인 of a completed order
        // The document has no entry for this order, yet the window must still offer a record,
        // filled from the archive.
        ASSERT_TRUE(w.m_pOrder);
        EXPECT_EQ(w.m_pOrder->m_nOrderID, c.id);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("오더 %1").arg(c.id));
    }

    // The last row of the loop left the right switched off, so these checks also show that the
    // values load in full for a user who may not edit.
    CDlgOrderNew w(App());
    w.m_nOrderId = 900001;
    w.m_bPastOrder = true;
    ASSERT_TRUE(w.LoadPastOrder());
    EXPECT_EQ(w.m_nCompanyId, kOther);
    EXPECT_EQ(w.Ctl<QLineEdit>(761)->text(), QStringLiteral("0215881234"));
    EXPECT_EQ(w.Ctl<QLineEdit>(927)->text(), QStringLiteral("삼성동"));
    EXPECT_EQ(w.Ctl<QLineEdit>(817)->text(), QStringLiteral("옛 도착"));
    EXPECT_EQ(w.Ctl<QPlainTextEdit>(880)->toPlainText(), QStringLiteral("지난 오더"));
    EXPECT_EQ(w.m_nPayKind, 2);
    EXPECT_EQ(w.m_nCarKind, 3);
    EXPECT_EQ(w.m_nState, 6);
    EXPECT_EQ(w.Ctl<QLineEdit>(733)->text(), QStringLiteral("20,000"));
    EXPECT_EQ(w.Ctl<QLineEdit>(2081)->text(), QStringLiteral("22,000"));
    EXPECT_EQ(w.m_nPartnerShare, 1);
    EXPECT_EQ(w.m_strChargeMemo, QStringLiteral("본사 청구"));
    EXPECT_EQ(w.m_strExtRiderName, QStringLiteral("외부기사"));
    EXPECT_EQ(w.Ctl<QLineEdit>(2083)->text(), QStringLiteral("7"));
    EXPECT_EQ(w.m_strLoadDays, QStringLiteral("2"));
    // The interval is in whole days, so the time of day stays the same and the date is exactly 60
    // days back.
    EXPECT_EQ(w.m_pOrder->m_dtReceive.date(), QDate::currentDate().addDays(-60));

    // an id the archive does not hold shows nothing of the previous order
    sink.clear();
    // The window that just showed order 900001 is used again, so an empty m_pOrder proves that the
    // earlier record was dropped.
    w.m_nOrderId = 900099;
    EXPECT_FALSE(w.LoadPastOrder());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("데이터를 불러오는데 실패했습니다.")});
    EXPECT_EQ(w.m_pOrder, nullptr);
}

// Both the stored and the searched numbers are compared by their digits: "(02) 555-1234" becomes
// 025551234, the same as the listed "02-555-1234". A number that no company lists gives 0.
TEST_F(LoadOrder, CompanyIsFoundByItsPhoneDigits)
{
    struct Case { const char* number; int company; };
    // Numbers have to be compared as text or in a wide type: 010123456789 as a value is
    // 10,123,456,789, above the 32-bit limit of 4,294,967,295, and any numeric type would lose the
    // leading zero.
    const Case cases[] = {
        {"02-555-1234", kCompany}, {"025551234", kCompany}, {"(02) 555-1234", kCompany}, {"15880000", kCompany},
        {"2-555-1234", 0},  // a leading zero counts
        {"0317000001", kOther}, {"010123456789", kOther},  // longer than a 32-bit number
        {"", 0}, {"999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg->FindCompanyByPhone(QString::fromUtf8(c.number)), c.company) << c.number;
}

TEST_F(LoadOrder, IncomingCallPresetsTheCustomerFoundByNumber)
{
    // Both companies have a customer with the same number, so the customer found shows which
    // company was searched: 301 for the other one, 302 for the operator's own.
    Sql(QStringLiteral("INSERT INTO customers (customer_id, company_id, name, tel) VALUES"
                       " (301, %1, '단골상회', '010-7777-8888'), (302, %2, '본사고객', '010-7777-8888')")
            .arg(kOther).arg(kCompany));
    // The first number is the line that was called and selects the company; the second is the
    // caller and selects the customer within that company.
    dlg->PresetIncomingCall(QStringLiteral("031-700-0001"), QStringLiteral("01077778888"));
    EXPECT_EQ(dlg->m_nCompanyId, kOther);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(782)->text(), QStringLiteral("지사"));
    EXPECT_EQ(dlg->Ctl<QLineEdit>(761)->text(), QStringLiteral("01077778888"));
    ASSERT_TRUE(dlg->CustomerPopup());
    // The single match is picked without a click. The customer's own phone field then shows the
    // stored spelling with dashes, while the caller field keeps the digits as they arrived.
    EXPECT_EQ(dlg->CustomerPopup()->GetItemCount(), 1);
    EXPECT_EQ(dlg->m_nCustomerId, 301);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(776)->text(), QStringLiteral("단골상회"));
    EXPECT_EQ(dlg->Ctl<QLineEdit>(775)->text(), QStringLiteral("010-7777-8888"));
    EXPECT_TRUE(dlg->Ctl<QLineEdit>(920)->text().isEmpty()) << "the pick fills the orderer only";
    EXPECT_TRUE(sink.boxes.isEmpty());

    // an unknown caller on a line no company lists: the operator's company, a "고객" placeholder
    dlg->ResetForm();
    dlg->PresetIncomingCall(QStringLiteral("070-0000-0000"), QStringLiteral("0109999000"));
    EXPECT_EQ(dlg->m_nCompanyId, kCompany);
    EXPECT_EQ(dlg->m_nCustomerId, 0);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(776)->text(), QStringLiteral("고객"));
    // Unlike a customer who was found, an unknown caller is also entered as the start of the
    // order, with the placeholder name and the calling number.
    EXPECT_EQ(dlg->Ctl<QLineEdit>(920)->text(), QStringLiteral("고객"));
    EXPECT_EQ(dlg->Ctl<QLineEdit>(931)->text(), QStringLiteral("0109999000"));
    EXPECT_EQ(dlg->Ctl<QLineEdit>(775)->text(), QStringLiteral("0109999000"));
    EXPECT_EQ(dlg->Tab()->currentIndex(), int(CDlgOrderNew::PageCustomer));

    // a set "BasicCoID" wins over the called line
    dlg->ResetForm();
    App().m_nBasicCoID = kCompany;
    // The called line belongs to the other company, but the set company wins, so the search finds
    // customer 302 instead of 301.
    dlg->PresetIncomingCall(QStringLiteral("031-700-0001"), QStringLiteral("01077778888"));
    EXPECT_EQ(dlg->m_nCompanyId, kCompany);
    EXPECT_EQ(dlg->m_nCustomerId, 302);
    App().m_nBasicCoID = -1;
}

TEST_F(LoadOrder, RemarkComboOffersTheCompanysRemarks)
{
    // The third remark belongs to company 99 and must not be offered, which leaves a count of 2.
    Sql(QStringLiteral("INSERT INTO tbRemark (company_id, remark) VALUES (%1, '파손주의'), (%1, '오전 중 배송'), (99, '남의 것')")
            .arg(kCompany));
    dlg->SetReceiveCompany(kCompany, false);
    auto* combo = dlg->Ctl<QComboBox>(654);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("오전 중 배송"));
    dlg->Ctl<QPlainTextEdit>(880)->setPlainText(QStringLiteral("이전 적요"));
    // The index is set in code and the handler is then called directly, as it would be after a
    // choice by the user.
    combo->setCurrentIndex(1);
    dlg->OnCbnSelchangeRemark();
    EXPECT_EQ(dlg->Ctl<QPlainTextEdit>(880)->toPlainText(), QStringLiteral("오전 중 배송")); // replaced, not appended

    // receipt-time mode: new orders only
    dlg->OnBnClickedReceiptTime();
    EXPECT_TRUE(dlg->m_bReceiptTime);
    EXPECT_TRUE(dlg->Control(2063)->isEnabled());
    EXPECT_FALSE(dlg->Control(462)->isEnabled());
    dlg->OnBnClickedReceiptTime();
    EXPECT_FALSE(dlg->m_bReceiptTime);
    EXPECT_TRUE(dlg->Control(462)->isEnabled());
    // Any order id other than 0 marks the form as a stored order. The mode then stays off and the
    // message is shown.
    dlg->m_nOrderId = 5;
    dlg->OnBnClickedReceiptTime();
    EXPECT_FALSE(dlg->m_bReceiptTime);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이미 접수된 오더는 접수시간을 선택할 수 없습니다.")});
}

// The square root of 3000² + 4000² is 5000 map units, and 1000 units make one kilometre.
TEST_F(LoadOrder, StraightDistanceIsInKilometres)
{
    dlg->m_nStartX = 1000;
    dlg->m_nStartY = 1000;
    dlg->m_nDestX = 4000;
    dlg->m_nDestY = 5000;
    EXPECT_FLOAT_EQ(dlg->CalcStraightDistance(), 5.0f);
}

// Both ends of a stored order reach the form by the same rules: the second
// phones formatted alike, codes of 0 empty; the record the dispatch window
// builds from the form carries them back.
TEST_F(LoadOrder, StartAndDestinationLoadAlike)
{
    auto o = std::make_unique<CObjOrder>();
    o->m_nOrderID = 8;
    o->m_nCompanyID = kCompany;
    o->m_strStartName = QStringLiteral("출발상사");
    o->m_strDestName = QStringLiteral("도착상사");
    o->m_strStartPlace = QStringLiteral("역삼동");
    o->m_strDestPlace = QStringLiteral("서초동");
    o->m_strStartPerson = QStringLiteral("김출발");
    o->m_strDestPerson = QStringLiteral("이도착");
    // Dashes follow the area code: 01012345678 is split 3-4-4, while 0212345678 begins with 02 and
    // is split 2-4-4.
    o->m_strStartPhone2 = QStringLiteral("01012345678");
    o->m_strDestPhone2 = QStringLiteral("0212345678");
    // The start has only a first code and the destination only a second one, so mixed-up ends or
    // positions would show.
    o->m_nStartNo1 = 12;
    o->m_nDestNo1 = 0;
    o->m_nDestNo2 = 34;
    // One coordinate is set at each end, on different axes, so a swap of ends or of x and y would
    // be noticed.
    o->m_nStartX = 1000;
    o->m_nDestY = 5000;
    doc->m_mapOrder[8] = std::move(o);

    dlg->m_nOrderId = 8;
    ASSERT_TRUE(dlg->LoadOrder());
    EXPECT_EQ(dlg->m_strStartTel2, QStringLiteral("010-1234-5678"));
    EXPECT_EQ(dlg->m_strDestTel2, QStringLiteral("02-1234-5678"));
    EXPECT_EQ(dlg->m_strStartCode1, QStringLiteral("12"));
    EXPECT_EQ(dlg->m_strDestCode1, QString());
    EXPECT_EQ(dlg->m_strDestCode2, QStringLiteral("34"));
    EXPECT_EQ(dlg->m_strStartContact, QStringLiteral("김출발"));
    EXPECT_EQ(dlg->m_strDestContact, QStringLiteral("이도착"));
    EXPECT_EQ(dlg->m_nStartX, 1000);
    EXPECT_EQ(dlg->m_nDestY, 5000);

    // Starts from an empty record, so what it holds afterwards was written by PlacesToOrder. The
    // phone returns in its formatted spelling, and the form's code "34" is not written back.
    CObjOrder back;
    dlg->PlacesToOrder(back);
    EXPECT_EQ(back.m_strStartName, QStringLiteral("출발상사"));
    EXPECT_EQ(back.m_strDestPlace, QStringLiteral("서초동"));
    EXPECT_EQ(back.m_strDestPerson, QStringLiteral("이도착"));
    EXPECT_EQ(back.m_strDestPhone2, QStringLiteral("02-1234-5678"));
    EXPECT_EQ(back.m_nStartX, 1000);
    EXPECT_EQ(back.m_nDestY, 5000);
    EXPECT_EQ(back.m_nDestNo2, 0); // the codes stay the record's

    // A form copied into another window's form, one end at a time.
    COrderFormState copy;
    // Only the chosen end is copied; the start of the target stays empty although the source has
    // one.
    copy.CopyPlace(*dlg, COrderFormState::End::Dest);
    EXPECT_EQ(copy.m_strDestName, QStringLiteral("도착상사"));
    EXPECT_EQ(copy.m_strDestCode2, QStringLiteral("34"));
    EXPECT_EQ(copy.m_nDestY, 5000);
    EXPECT_TRUE(copy.m_strStartName.isEmpty());
}

// The window's order is the document's entry: after the day's orders were
// read again it is the new entry, after the order left the cache it is none.
TEST_F(LoadOrder, TheShownOrderFollowsTheDocument)
{
    Sql(QStringLiteral("INSERT INTO tbOrder (order_id, company_id, state, customer_name)"
                       " VALUES (900001, %1, 2, '고객')")
            .arg(kCompany));
    // The row was inserted behind the document's back, so the document has to read the orders
    // before the window can load this one.
    doc->LoadAllOrders();
    dlg->m_nOrderId = 900001;
    ASSERT_TRUE(dlg->LoadOrder());
    // This compares the pointers themselves: the window must refer to the document's own entry and
    // not to a copy.
    ASSERT_EQ(dlg->m_pOrder, doc->FindOrder(900001));
    doc->LoadAllOrders(); // every entry is made anew
    ASSERT_NE(doc->FindOrder(900001), nullptr);
    // The old entry was freed by the reload, so a pointer kept from before would dangle; the
    // window has to find the entry again.
    EXPECT_EQ(dlg->m_pOrder, doc->FindOrder(900001));
    EXPECT_NE(dlg->m_pOrder, nullptr);
    // The window is not told separately; dropping the entry from the document is enough to leave
    // it without an order.
    doc->RemoveOrder(900001);
    EXPECT_EQ(dlg->m_pOrder, nullptr);
    // A window reset follows nothing any more.
    doc->LoadAllOrders();
    dlg->ResetForm();
    doc->LoadAllOrders();
    EXPECT_EQ(dlg->m_pOrder, nullptr);
}

} // namespace
