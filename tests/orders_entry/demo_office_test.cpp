// The demo office (server/seed) as a trainee meets it, through the client's
// own procedures and the order window: every order's customer is on the
// books, a rider can be dispatched, and starts and destinations typed among
// the demo's places resolve and price without any outside service.
#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindRider.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CProfile.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DemoOffice : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CAddressSearchOpener::open = nullptr; // no address service at all
    }
    void TearDown() override
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    // The client as the operator `login` of its head office sees it.
    void LogIn(const char* login)
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CPloverApp& app = App();
        app.m_nUserID = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = '%1'")
                                   .arg(QLatin1String(login)))
                            .toInt();
        ASSERT_GT(app.m_nUserID, 0) << login;
        app.m_nCompanyCode = Scalar(QStringLiteral("SELECT company_id FROM operators WHERE user_id = %1")
                                        .arg(app.m_nUserID))
                                 .toInt();
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember()) << login;
        app.m_nServer = 1;
        app.m_strUserName = QString::fromLatin1(login);
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll()) << login;
        doc->LoadAllOrders();
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_pfnRunModal = [](QDialog& d) {
            // the rider search with several riders of that number: the first one
            if (auto* search = dynamic_cast<CDlgFindRider*>(&d)) {
                search->OnListClick(0);
                search->OnOK();
                return search->result();
            }
            return int(QDialog::Rejected);
        };
    }
    void Open()
    {
        dlg->ResetForm();
        dlg->m_bInUse = true;
        dlg->show();
        dlg->SetReceiveCompany(App().m_nCompanyCode, false);
    }
    void Type(int id, const QString& text)
    {
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            e->setText(text);
        else
            dlg->Ctl<QPlainTextEdit>(id)->setPlainText(text);
    }
    QString Text(int id) const
    {
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            return e->text();
        return dlg->Ctl<QPlainTextEdit>(id)->toPlainText();
    }
    void Enter(int id) { QTest::keyClick(dlg->Control(id), Qt::Key_Return); }
    // Hangul as an input method hands it over: one committed string.
    void Commit(int id, const QString& text)
    {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(dlg->Control(id), &e);
    }
    int Count(const QString& sql) { return Scalar(sql).toInt(); }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(DemoOffice, EveryOrderIsPlacedByACustomerOnTheBooks)
{
    // the day's orders and the archive, each by a customer of its company,
    // with the name and phone the customer's record holds
    EXPECT_GE(Count("SELECT count(*) FROM tbOrder"), 300);
    EXPECT_GE(Count("SELECT count(*) FROM tbOrderOld"), 1000);
    EXPECT_EQ(Count("SELECT count(*) FROM past_orders o WHERE NOT EXISTS (SELECT 1 FROM customers c"
                    " WHERE c.customer_id = o.customer_id AND c.company_id = o.company_id"
                    " AND c.name = o.customer_name AND left(c.tel, 19) = o.customer_phone)"),
              0);
    // a few thousand customers have a history of orders, and their records tell of it
    EXPECT_GE(Count("SELECT count(DISTINCT customer_id) FROM tbOrderOld"), 1000);
    EXPECT_EQ(Count("SELECT count(*) FROM customers c WHERE c.done_count <> (SELECT count(*) FROM past_orders o"
                    " WHERE o.customer_id = c.customer_id AND o.state = 6)"
                    " AND EXISTS (SELECT 1 FROM past_orders o WHERE o.customer_id = c.customer_id)"),
              0);

    // as the board reads them: every own order shows its customer, and no
    // waiting order lacks its receipt time (once shown as "01/01 00:00")
    LogIn("demo");
    ASSERT_GE(doc->m_mapOrder.size(), 300u);
    int own = 0, waiting = 0;
    for (const auto& [id, o] : doc->m_mapOrder) {
        if (o->m_nCompanyID != 1000 && o->m_nCompanyID != 1001)
            continue;
        ++own;
        EXPECT_FALSE(o->m_strCustomerName.isEmpty()) << id;
        EXPECT_FALSE(o->m_strCustomerPhone.isEmpty()) << id;
        if (o->m_nState == 0) {
            ++waiting;
            EXPECT_EQ(o->m_dtReceive.date(), QDate::currentDate()) << id;
        }
    }
    EXPECT_GT(own, 200);
    EXPECT_GT(waiting, 0);
}

TEST_F(DemoOffice, EveryStateAndEveryRiderOnDutyCanWork)
{
    // the day's orders in every state, the ones under way held by riders on duty
    EXPECT_EQ(Count("SELECT count(DISTINCT state) FROM tbOrder"), 10);
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder o WHERE o.state BETWEEN 3 AND 5 AND NOT EXISTS"
                    " (SELECT 1 FROM rider_status s WHERE s.rider_id = o.rider_id AND s.on_duty)"),
              0);
    // every rider holds more than the base deposit a dispatch asks for, as the ledger says
    EXPECT_EQ(Count("SELECT count(*) FROM riders WHERE balance < base_charge"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM riders r WHERE r.balance <> (SELECT COALESCE(sum(l.amount), 0)"
                    " FROM rider_coin_ledger l WHERE l.rider_id = r.rider_id)"),
              0);
    EXPECT_GE(Count("SELECT count(*) FROM rider_status WHERE on_duty AND pos_x > 0"), 40);
    // business clients with departments, some with a spending limit and members
    EXPECT_GE(Count("SELECT count(*) FROM biz_departments WHERE limit_amount > 0"), 3);
    EXPECT_GE(Count("SELECT count(*) FROM customers WHERE dept_id > 0"), 100);
}

TEST_F(DemoOffice, ARiderIsDispatchedFromTheOrderWindow)
{
    LogIn("demo");
    const int order = Count("SELECT min(order_id) FROM tbOrder WHERE company_id = 1000 AND state = 2");
    ASSERT_GT(order, 0);
    const QString rider = Scalar("SELECT r.rider_id || '/' || r.rider_no FROM riders r JOIN rider_status s"
                                 " USING (rider_id) WHERE r.company_id = 1000 AND s.on_duty AND NOT r.limited"
                                 " AND NOT r.pda_block ORDER BY r.rider_no LIMIT 1");
    ASSERT_FALSE(rider.isEmpty());
    Open();
    dlg->m_nOrderId = order;
    ASSERT_TRUE(dlg->LoadOrder());
    Type(901, rider.section('/', 1));
    ASSERT_TRUE(dlg->DispatchByKeyboard()) << qPrintable(sink.texts().join('|'));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT state || '/' || rider_id FROM tbOrder WHERE order_id = %1").arg(order)),
              QStringLiteral("3/") + rider.section('/', 0, 0));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM rider_messages WHERE order_id = %1").arg(order)), 1);
}

TEST_F(DemoOffice, TypedPlacesResolveAndPriceWithoutAnOutsideService)
{
    struct Case {
        const char* login;
        int field1;          // where the start is typed: the name (customers first) or the dong
        const char* start;   // a registered place of the head office
        const char* dest;
        bool byCode;         // the company's fares are kept by dong codes and fare type
    };
    const Case cases[] = {
        {"demo", 920, "강남구청", "여의도역", false},
        {"demo", 927, "서울시청", "잠실역", false},
        {"nuri", 927, "홍대입구역", "코엑스", true},
    };
    for (const Case& c : cases) {
        LogIn(c.login);
        Open();
        sink.clear();
        Type(c.field1, QString::fromUtf8(c.start));
        Enter(c.field1);
        Type(826, QString::fromUtf8(c.dest));
        Enter(826);
        const QString where = QStringLiteral("company_id = %1 AND region = 1 AND place_name = '%2'");
        const QString start = Scalar(QStringLiteral("SELECT dong || '/' || value2 || '/' || col5 FROM user_places WHERE ")
                                         + where.arg(App().m_company.m_nParentCode).arg(QString::fromUtf8(c.start)));
        const QString dest = Scalar(QStringLiteral("SELECT dong || '/' || value2 || '/' || col5 FROM user_places WHERE ")
                                        + where.arg(App().m_company.m_nParentCode).arg(QString::fromUtf8(c.dest)));
        ASSERT_FALSE(start.isEmpty() || dest.isEmpty()) << c.start << ' ' << c.dest;
        EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(dlg->m_strStartDong).arg(dlg->m_nStartDongId).arg(dlg->m_nStartX), start)
            << c.start;
        EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(dlg->m_strDestDong).arg(dlg->m_nDestDongId).arg(dlg->m_nDestX), dest)
            << c.dest;
        EXPECT_GT(dlg->m_fDistance, 1.0f) << c.start;
        // the section fare of the company's table between the two dongs (오토)
        const QString fare = Scalar(
            c.byCode ? QStringLiteral("SELECT s.fare_auto FROM fare_sections s JOIN companies c ON c.company_id ="
                                      " s.company_id AND s.fare_type = c.default_price_type WHERE s.company_id = %1"
                                      " AND s.by_id AND s.biz_id = 0 AND s.start_dong_id = %2 AND s.dest_dong_id = %3")
                           .arg(App().m_nCompanyCode)
                           .arg(start.section('/', 1, 1), dest.section('/', 1, 1))
                     : QStringLiteral("SELECT fare_auto FROM fare_sections WHERE company_id = %1 AND NOT by_id"
                                      " AND biz_id = 0 AND start_dong = '%2' AND dest_dong = '%3'")
                           .arg(App().m_nCompanyCode)
                           .arg(start.section('/', 0, 0), dest.section('/', 0, 0)));
        ASSERT_FALSE(fare.isEmpty()) << c.start << ' ' << c.dest;
        EXPECT_EQ(Text(733), FormatMoney(fare.toInt())) << c.start << ' ' << c.dest;
        EXPECT_TRUE(sink.boxes.isEmpty()) << c.start << ": " << qPrintable(sink.texts().join('|'));
    }
    // every pair of the district's dongs has a fare in both schemes
    const int dongs = Count("SELECT count(*) FROM user_places WHERE company_id = 1000 AND region = 1"
                            " AND place_name = dong");
    EXPECT_GE(dongs, 100);
    EXPECT_EQ(Count("SELECT count(*) FROM fare_sections WHERE company_id = 1000 AND biz_id = 0"), dongs * dongs);
    EXPECT_EQ(Count("SELECT count(*) FROM fare_sections s JOIN companies c ON c.company_id = 2000"
                    " AND s.fare_type = c.default_price_type WHERE s.company_id = 2000 AND s.biz_id = 0"),
              dongs * dongs);
    // and every region offers the same places
    EXPECT_EQ(Count("SELECT count(DISTINCT n) FROM (SELECT region, count(*) AS n FROM user_places"
                    " WHERE company_id = 1000 GROUP BY region) x"),
              1);
    EXPECT_EQ(Count("SELECT count(DISTINCT region) FROM user_places WHERE company_id = 1000"), 14);
}

} // namespace

namespace {

// A caller the office does not know, taken as the operator takes him: his
// number and Enter (a new customer, "고객" in 고객명 until told otherwise),
// the start and destination typed and picked among the places, 접수. The new
// customer is registered under the name the operator typed in 고객명 (none
// when he left the stand-in) or, when he typed one, the start's business
// name: never the picked place's name or dong.
TEST_F(DemoOffice, ANewCallerKeepsTheNameTheOperatorGave)
{
    struct Case {
        const char* phone;
        const char* name;      // typed into 고객명 over the placeholder, or none
        const char* startName; // typed into the start's 상호 after the pick, or none
        const char* saved;
    };
    const Case cases[] = {
        {"01091110001", nullptr, nullptr, ""},
        {"01091110002", "김철수", nullptr, "김철수"},
        {"01091110003", nullptr, "한빛상사", "한빛상사"},
    };
    LogIn("demo");
    for (const Case& c : cases) {
        Open();
        sink.clear();
        QTest::keyClicks(dlg->Control(761), QString::fromLatin1(c.phone));
        Enter(761);
        ASSERT_EQ(Text(776), QStringLiteral("고객")) << c.phone;
        if (c.name) {
            dlg->Ctl<QLineEdit>(776)->selectAll();
            Commit(776, QString::fromUtf8(c.name));
        }
        dlg->Control(927)->setFocus();
        Commit(927, QStringLiteral("서울시청"));
        Enter(927);
        ASSERT_FALSE(dlg->m_strStartDong.isEmpty()) << c.phone;
        if (c.startName) {
            dlg->Ctl<QLineEdit>(920)->selectAll();
            Commit(920, QString::fromUtf8(c.startName));
        }
        Commit(826, QStringLiteral("잠실역"));
        Enter(826);
        QTest::mouseClick(dlg->Ctl<QPushButton>(462), Qt::LeftButton);
        const QString order = Scalar(QStringLiteral("SELECT max(order_id) FROM tbOrder WHERE customer_phone = '%1'")
                                         .arg(QLatin1String(c.phone)));
        ASSERT_FALSE(order.isEmpty()) << c.phone << ": " << qPrintable(sink.texts().join('|'));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT c.name || '/' || o.customer_name FROM tbOrder o JOIN customers c"
                                        " ON c.customer_id = o.customer_id WHERE o.order_id = %1")
                             .arg(order)),
                  QStringLiteral("%1/%2").arg(QString::fromUtf8(c.saved), QString::fromUtf8(c.name ? c.name : "고객")))
            << c.phone;
    }
}

} // namespace
