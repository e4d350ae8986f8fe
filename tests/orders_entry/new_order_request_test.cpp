/*
 * Checks how a filled order form becomes database call arguments and how those calls end up as
 * stored rows or as a refusal. The plain tests build COrderFormState by hand and compare single
 * arguments by index, so they need no database. The NewOrder fixture drives a real dialog against
 * the test database: Fill types the form, a test changes what it is about, SaveNewOrder runs, and
 * the result is read back by SQL and from the message sink. App(), the document and the dialog
 * point at one another, so they are set up in that order and taken down in reverse.
 */
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "services/COrderNewRequest.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <latch>
#include <thread>

namespace {

using A = COrderNewRequest::Action;
constexpr int kCompany = 10;
constexpr int kGroup = 7;

// Turns an argument into text so that numbers and strings compare the same way. An argument
// holding anything other than an int or a QString makes std::get throw, which fails the test.
QString ArgText(const CDbCall::Arg& a)
{
    if (const int* v = std::get_if<int>(&a))
        return QString::number(*v);
    return std::get<QString>(a);
}

TEST(NewOrderArguments, CustomerSaveFollowsTheCaller)
{
    // The start's business name is left empty, so the name argument can only come from the
    // caller's name, and only Receive passes that on.
    COrderFormState f;
    f.m_strCustName = QStringLiteral("주문자");
    f.m_strPhone = QStringLiteral("010-1-2");
    f.m_strStartTel2 = QStringLiteral("02-3-4");
    f.m_nPayKind = 2;
    f.m_nCreditKind = 1;
    struct Case { A action; size_t count; const char* name; const char* phone; const char* tel2; };
    // Each action drops hyphens from different phones: Wait and Inquiry send 010-1-2 as 01012 but
    // keep 02-3-4, CardSave does the reverse, and Receive keeps both. Wait and Inquiry also carry
    // one argument more.
    const Case cases[] = {{A::Receive, 23, "주문자", "010-1-2", "02-3-4"},
                          {A::Wait, 24, "", "01012", "02-3-4"},
                          {A::CardSave, 23, "", "010-1-2", "0234"},
                          {A::Inquiry, 24, "", "01012", "02-3-4"}};
    for (const Case& c : cases) {
        const CDbCall call = COrderNewRequest::CustomerCall(f, c.action);
        ASSERT_TRUE(call.IsValid()) << qPrintable(call.Error());
        ASSERT_EQ(call.Args().size(), c.count);
        EXPECT_EQ(ArgText(call.Args()[2]), QString::fromUtf8(c.name));
        EXPECT_EQ(ArgText(call.Args()[4]), QString::fromUtf8(c.phone));
        EXPECT_EQ(ArgText(call.Args()[5]), QString::fromUtf8(c.tel2));
        EXPECT_EQ(ArgText(call.Args()[15]), "2"); // 신용 with credit kind 1: 전자
    }
    struct Hint { const char* map; const char* hint; };
    // The hint is what follows the second closing brace, and the text must have its opening brace
    // too: {x}y}z gives z, {x}y has one closing brace only, and x}y}z lacks the opening one.
    for (const Hint& h : {Hint{"{x}y}z", "z"}, Hint{"{x}y", ""}, Hint{"x}y}z", ""}})
        EXPECT_EQ(COrderNewRequest::DestHint(QString::fromUtf8(h.map)), QString::fromUtf8(h.hint)) << h.map;
}

// The name a new customer is registered under: the start's business name,
// except where the place pick put it there (the dong, or a landmark's own
// name): then the caller's, or none. "고객", the window's stand-in for a
// caller nobody named, is no name, in 고객명 or in the start's 상호.
TEST(NewOrderArguments, CustomerNameIsNeverThePickedPlacesName)
{
    struct Case { const char* start; const char* dong; const char* place; const char* cust; A action; const char* saved; };
    // A start equal to the dong gives way to the caller's name but is still used when there is
    // none. A start equal to the picked place is not used even then. That is why the fourth and
    // fifth rows, which differ only in the place, save 역삼동 and nothing.
    const Case cases[] = {
        {"역삼동", "역삼동", "역삼동", "홍길동", A::Receive, "홍길동"}, // the pick's dong: the caller's name
        {"역삼동", "역삼동", "", "홍길동", A::Wait, "홍길동"},
        {"여의도역", "여의도동", "여의도역", "홍길동", A::Receive, "홍길동"}, // the pick's landmark
        {"역삼동", "역삼동", "", "", A::Receive, "역삼동"},             // no name given: the start's
        {"역삼동", "역삼동", "역삼동", "", A::Receive, ""},             // the pick's, and no caller's name
        {"서울시청", "태평로1가", "서울시청", "", A::Wait, ""},
        {"한빛상사", "역삼동", "역삼역", "홍길동", A::Receive, "한빛상사"}, // a business name typed
        {"", "역삼동", "", "홍길동", A::Receive, "홍길동"},
        {"", "역삼동", "", "홍길동", A::Inquiry, ""},
        {"", "역삼동", "", "고객", A::Receive, ""},                   // the stand-in: no name
        {"고객", "역삼동", "", "고객", A::Wait, ""},
        {"고객", "역삼동", "", "김철수", A::Receive, "김철수"},          // the start's stand-in gives way
    };
    for (const Case& c : cases) {
        COrderFormState f;
        f.m_strStartName = QString::fromUtf8(c.start);
        f.m_strStartDong = QString::fromUtf8(c.dong);
        f.m_strStartPlaceName = QString::fromUtf8(c.place);
        f.m_strCustName = QString::fromUtf8(c.cust);
        EXPECT_EQ(COrderNewRequest::CustomerName(f, c.action), QString::fromUtf8(c.saved)) << c.start << c.cust;
        // The same name must reach argument 2 of the call, so a rule changed in CustomerName alone
        // cannot drift away from what is sent.
        EXPECT_EQ(ArgText(COrderNewRequest::CustomerCall(f, c.action).Args()[2]), QString::fromUtf8(c.saved));
    }
}

TEST(NewOrderArguments, OrderRequestsCarryTheirValues)
{
    COrderFormState f;
    f.m_strStartTel2 = QStringLiteral("02-1");
    f.m_strDestTel2 = QStringLiteral("02-2");
    f.m_strHappyCall = QStringLiteral("010-9");
    f.m_strStartName = QStringLiteral("O'Neil 상사");
    f.m_fDistance = 3.9f;
    f.m_nUseCount = 4;
    COrderNewRequest::tagContext c;
    c.dtReceipt = QDateTime(QDate(2024, 3, 9), QTime(7, 5));
    struct Case { A action; size_t count; const char* tel2; const char* happy; };
    // Receive alone has a 112th argument, the use count. Inquiry strips the second phones here,
    // although its customer save leaves them as typed, and CardSave is the one action that keeps
    // the hyphen in the happy-call number.
    const Case cases[] = {{A::Receive, 112, "02-1", "0109"}, {A::Wait, 111, "02-1", "0109"},
                          {A::CardSave, 111, "021", "010-9"}, {A::Inquiry, 111, "021", "0109"}};
    for (const Case& k : cases) {
        const auto a = COrderNewRequest::OrderArgs(f, c, k.action);
        ASSERT_EQ(a.size(), k.count);
        EXPECT_EQ(ArgText(a[15]), QString::fromUtf8(k.tel2));
        // Comparing with a QByteArray compares the characters; two plain char pointers would
        // compare addresses. An action that strips the start's second phone strips the
        // destination's as well, 02-2 to 022.
        EXPECT_EQ(ArgText(a[25]), QString::fromUtf8(k.tel2 == QByteArray("021") ? "022" : "02-2"));
        EXPECT_EQ(ArgText(a[77]), QString::fromUtf8(k.happy));
        EXPECT_EQ(ArgText(a[10]), QStringLiteral("O'Neil 상사")); // the quote goes as typed
        EXPECT_EQ(ArgText(a[31]), "2024-03-09 07:05");
        // Nothing here supplies this date, and the argument is then the epoch, not an empty text.
        // The expected value is computed because the epoch in local time depends on the machine's
        // time zone.
        EXPECT_EQ(ArgText(a[32]), QDateTime::fromSecsSinceEpoch(0).toString("yyyy-MM-dd HH:mm"));
        // The distance is cut to whole units, not rounded: 3.9 goes as 3.
        EXPECT_EQ(ArgText(a[56]), "3");
        EXPECT_EQ(ArgText(a[57]), "-1");
        EXPECT_EQ(ArgText(a[86]), "-1");
    }
    // Index 111 exists for Receive only, so this check stays outside the loop.
    EXPECT_EQ(ArgText(COrderNewRequest::OrderArgs(f, c, A::Receive)[111]), "4");
}

// One company, two riders and an open dialog, with the order and customer tables emptied, so a
// test may take the newest or only row as its own.
class NewOrder : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the setup would go on with no usable database.
        if (HasFatalFailure())
            return;
        PutCompanies({{kCompany, "본사", kGroup, 3}});
        // Rider 501 holds 12,000 against a base of 30,000 and fails the deposit rule. Rider 502
        // holds 50,000 and passes it, so only his not being on android can stop a card order.
        Sql(QStringLiteral(
            "DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign; DELETE FROM tbOrder;"
            "DELETE FROM customers; DELETE FROM biz_departments; DELETE FROM riders; DELETE FROM tbCallMoney;"
            "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;"
            "INSERT INTO riders (rider_id, company_id, rider_no, name, balance, base_charge, android)"
            " VALUES (501, %1, 11, '기사', 12000, 30000, false), (502, %1, 12, '기사2', 50000, 30000, false);")
                .arg(kCompany));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany); // the operator the order is saved for
        app.m_strUserName = QStringLiteral("상담원");
        app.m_nShareDefault = 0;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        // The document is not loaded from the database here, so its own company is entered by hand
        // with the group and center codes stored above. The map takes ownership.
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = kCompany;
        own->m_nGroupCode = kGroup;
        own->m_nCenterCode = 3;
        doc->m_mapOurCompany[kCompany] = std::move(own);
        dlg = std::make_unique<CDlgOrderNew>(app);
        // No window pool opens this dialog, so the test marks it in use itself; a finished save
        // must clear the mark again.
        dlg->m_bInUse = true;
        dlg->show();
    }
    // The dialog goes first because it works on the application and its document. The
    // application's pointer is cleared before the document is destroyed, so it does not point at a
    // dead object.
    void TearDown() override
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    // Types an order that would be received as it stands. The apostrophes in the start and
    // destination show that quotes survive the way into the database, and the fare has its
    // thousands comma as on screen. It sets the company and state too, so a test must make its own
    // changes after calling it.
    void Fill(const QString& name = QStringLiteral("홍길동"))
    {
        dlg->m_nCompanyId = kCompany;
        dlg->Ctl<QLineEdit>(776)->setText(name);
        dlg->Ctl<QLineEdit>(761)->setText(QStringLiteral("010-2222-3333"));
        dlg->Ctl<QLineEdit>(920)->setText(QStringLiteral("O'Neil 상사"));
        dlg->Ctl<QLineEdit>(927)->setText(QStringLiteral("역삼동"));
        dlg->Ctl<QLineEdit>(817)->setText(QStringLiteral("도착'지"));
        dlg->Ctl<QLineEdit>(802)->setText(QStringLiteral("20,000"));
        dlg->m_nState = 2;
    }
    int Count(const char* table) { return Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(); }

    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(NewOrder, ReceiveSavesOrderLogsAndReachesASecondClient)
{
    Fill();
    ASSERT_TRUE(dlg->SaveNewOrder(A::Receive)) << qPrintable(sink.texts().join('|'));
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->m_bInUse);
    EXPECT_TRUE(dlg->Ctl<QLineEdit>(776)->text().isEmpty());

    // SetUp emptied tbOrder, so the highest id is the order just saved.
    const int id = Scalar("SELECT max(order_id) FROM tbOrder").toInt();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT start_name || '|' || dest_name || '|' || customer_name || '|' || "
                                    "customer_phone || '|' || state || '|' || receiver FROM tbOrder WHERE order_id = %1").arg(id)),
              QStringLiteral("O'Neil 상사|도착'지|홍길동|010-2222-3333|2|상담원"));
    // the orderer became a customer, named after the start place
    EXPECT_EQ(Scalar("SELECT name FROM customers"), QStringLiteral("O'Neil 상사"));
    // The send-log row carries the group, the order id and type 16; the second client below finds
    // the order through that id.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_id || ':' || value2 || ':' || log_type FROM tbSendLog")),
              QStringLiteral("%1:%2:16").arg(kGroup).arg(id));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1").arg(id)), "1");
    // this client's document re-read it
    ASSERT_TRUE(doc->FindOrder(id));

    // a second client on its own connection picks it up from the send-log row
    CPloverApp other;
    other.m_dbConfig = App().m_dbConfig; // the login of the same head office
    // The copied settings give the same login, but the second connection gets a session token of
    // its own.
    other.m_dbConfig.sessionToken = TestDatabase::IssueSessionToken(DbName(), App().m_nUserID);
    ASSERT_FALSE(other.m_dbConfig.sessionToken.isEmpty());
    ASSERT_TRUE(other.ConnectDatabase());
    other.m_nCompanyCode = kCompany;
    CPloverDoc otherDoc(other);
    other.m_pDoc = &otherDoc;
    const int logged = Scalar(QStringLiteral("SELECT value2 FROM tbSendLog WHERE log_type = 16")).toInt();
    EXPECT_EQ(logged, id);
    EXPECT_EQ(otherDoc.FindOrder(logged), nullptr);
    // The last refresh is moved back a minute so that the order saved a moment ago counts as
    // changed since then.
    other.m_dtLastRefresh = QDateTime::currentDateTime().addSecs(-60);
    otherDoc.LoadChangedOrders(false);
    ASSERT_TRUE(otherDoc.FindOrder(logged));
    EXPECT_EQ(otherDoc.FindOrder(logged)->m_nState, 2);
    // otherDoc is destroyed before other, so the pointer is cleared while the document still
    // exists.
    other.m_pDoc = nullptr;
}

TEST_F(NewOrder, RefusalsShowTheirMessageAndSaveNothing)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString message;
    };
    // Each case breaks one rule on an otherwise valid form, so the expected message can come from
    // that rule alone. Customer 999 does not exist, since SetUp emptied the table.
    const Case cases[] = {
        {"no customer", [&] { dlg->m_nCustomerId = 999; },
         QStringLiteral("고객 정보가 올바르지 않습니다.")},
        {"shared without call money", [&] { dlg->m_nShareKind = 1; },
         QStringLiteral("회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다.")},
        {"card rider not android", [&] { dlg->m_nRiderId = 502; dlg->Ctl<QPushButton>(389)->setText(QStringLiteral("선불카드")); dlg->Ctl<QPushButton>(389)->setChecked(true); },
         QStringLiteral("결재방법이 출발지/도착지카드 오더는 안드로이드 기사에게만 배차 가능합니다.\n확인 후 다시 시도하세요")},
        {"rider deposit", [&] { dlg->m_nRiderId = 501; },
         QStringLiteral("기사충전금이 부족합니다. 기사충전금:12,000원, 기본충전금: 30,000")},
    };
    for (const Case& c : cases) {
        Sql("DELETE FROM tbOrder; DELETE FROM tbSendLog; DELETE FROM tbOrderLog");
        // The reset removes what the previous case left, such as a rider or the card button. It
        // has to come before Fill, and prepare has to come last, or the case's own change would be
        // overwritten.
        dlg->ResetForm();
        dlg->m_bInUse = true;
        dlg->show();
        Fill();
        c.prepare();
        sink.clear();
        EXPECT_FALSE(dlg->SaveNewOrder(A::Receive)) << c.name;
        // Comparing the whole list also proves that no second message follows the refusal.
        EXPECT_EQ(sink.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(Count("tbOrder") + Count("tbSendLog") + Count("tbOrderLog"), 0) << c.name;
        // the window keeps the form
        EXPECT_TRUE(dlg->isVisible()) << c.name;
        EXPECT_EQ(dlg->Ctl<QLineEdit>(776)->text(), QStringLiteral("홍길동")) << c.name;
    }
}

// A customer save that yields no customer ends like an unknown customer id: the same message, no
// order, and the window still open.
TEST_F(NewOrder, FailedRequestKeepsTheForm)
{
    Fill();
    dlg->m_nCustomerId = 0;
    dlg->m_nCompanyId = 77; // no such company: the customer save answers 0, the order is refused
    EXPECT_FALSE(dlg->SaveNewOrder(A::Wait));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객 정보가 올바르지 않습니다.")});
    EXPECT_EQ(Count("tbOrder"), 0);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(NewOrder, SpendingLimitAsksAndTwoSavesCannotBothPassIt)
{
    // The limit belongs to the department, and customer 77 falls under it through dept_id.
    Sql(QStringLiteral("INSERT INTO biz_departments (dept_id, company_id, name, limit_amount) VALUES (1, %1, '총무', 30000);"
                       "INSERT INTO customers (customer_id, company_id, name, dept_id) VALUES (77, %1, '부서고객', 1);")
            .arg(kCompany));
    Fill();
    dlg->m_nCustomerId = 77;
    // Copies the typed fields into the form members; the limit check and the LimitCall below read
    // the members, not the controls.
    dlg->DoDataExchange(true);
    EXPECT_TRUE(dlg->CheckSpendingLimit()); // 20,000 of 30,000
    EXPECT_TRUE(sink.boxes.isEmpty());

    // two clients check, then save at once: only one fits
    std::atomic<int> saved{0}, refused{0};
    // Holds both clients until each has run its limit check, so both see nothing spent yet and
    // both go on to save. Without it one could save before the other checks, and the refusal
    // inside the save would not be tested.
    std::latch checked(2);
    // each client logged in as this operator on its own connection
    const QString tokens[2] = {TestDatabase::IssueSessionToken(DbName(), App().m_nUserID),
                               TestDatabase::IssueSessionToken(DbName(), App().m_nUserID)};
    ASSERT_FALSE(tokens[0].isEmpty() || tokens[1].isEmpty());
    auto run = [&](int client) {
        CPloverApp app;
        app.m_dbConfig = App().m_dbConfig; // the login of the same head office
        app.m_dbConfig.sessionToken = tokens[client];
        const bool connected = app.ConnectDatabase();
        COrderNewRequest::tagLimit limit;
        if (connected)
            limit = COrderNewRequest::RunLimit(app, COrderNewRequest::LimitCall(*dlg));
        // A client that failed to connect must arrive here too, or the other would wait forever;
        // it leaves only afterwards.
        checked.arrive_and_wait();
        if (!connected)
            return;
        // Copies just the form part of the dialog, so each thread works on its own data and only
        // reads the shared window.
        COrderFormState f = *dlg;
        COrderNewRequest::tagContext c;
        c.nGroupCode = kGroup;
        c.nUserID = App().m_nUserID;
        c.dtReceipt = QDateTime::currentDateTime();
        if (!limit.bRow || limit.nResult != 0)
            return;
        const auto r = COrderNewRequest::RunOrder(app, COrderNewRequest::OrderCall(f, c, A::Receive));
        // A positive first column is the new order's id. kLimitPassed reports that the save itself
        // found the limit exceeded: 20,000 from the first client and 20,000 more make 40,000
        // against 30,000.
        if (r.bRow && r.nCol[0] > 0)
            ++saved;
        else if (r.bRow && r.nCol[0] == COrderNewRequest::kLimitPassed)
            ++refused;
    };
    std::thread t1(run, 0), t2(run, 1);
    t1.join();
    t2.join();
    // Exact counts also catch a client that never connected or failed for another reason, since it
    // adds to neither.
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(Count("tbOrder"), 1);

    // now over the limit: No ends the save, Yes lets it through
    sink.answers = {IDNO};
    EXPECT_FALSE(dlg->CheckSpendingLimit());
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("이용합계금액 20,000원이어서 제한금액 30,000원을 넘었습니다.\n그래도 진행하시겠습니까?"));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("경고"));
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)); // Enter passes no limit
    sink.clear();
    sink.answers = {IDYES};
    EXPECT_TRUE(dlg->CheckSpendingLimit());
    // After Yes, the same kind of order that one racing client was refused is stored, taking the
    // department to 40,000.
    EXPECT_TRUE(dlg->SaveNewOrder(A::Receive)) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Count("tbOrder"), 2);
}

TEST_F(NewOrder, CardSaveKeepsTheWindowWithItsIdAndState)
{
    Fill();
    // Fill sets state 2, so the state has to be put back to 0 after it. The card save must store
    // and keep that 0 and not turn the order into a received one.
    dlg->m_nState = 0;
    ASSERT_TRUE(dlg->SaveNewOrder(A::CardSave));
    EXPECT_TRUE(dlg->isVisible());
    // The id of the stored row comes back into the open dialog, whose form is kept, unlike after
    // Receive, which hides and clears it.
    EXPECT_GT(dlg->m_nOrderId, 100000);
    EXPECT_EQ(dlg->m_nState, 0);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(776)->text(), QStringLiteral("홍길동"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbOrder WHERE state = 0"), "1");
}

} // namespace
