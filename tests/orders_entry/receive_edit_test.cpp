/*
 * Tests how the order window saves a new, loaded or archived order, from the typed form to the
 * stored row. The first tests need no database: they check the argument lists built by
 * COrderEditRequest and how it judges the server's answer. The ReceiveEdit tests fill or load the
 * window, call a button handler directly and then compare the message boxes, the window, the
 * order, log and send-log rows and the document's copy. The last tests send requests without the
 * buttons, to show that the server itself checks the operator, the head office and the state last
 * seen.
 */
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "services/COrderEditRequest.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

namespace {

using E = COrderEditRequest::Action;
using P = COrderEditRequest::Proc;
// The change list in OrderChangedElsewhereIsRefusedAndTheFormKept writes this company as a literal
// 10 in its SQL, so the two have to be changed together.
constexpr int kCompany = 10;
constexpr int kGroup = 7;
constexpr int kCustomer = 301;

// Turns either kind of argument into text, so that one comparison serves numbers and strings. An
// argument holding anything but an int or a QString makes std::get throw and fails the test.
QString ArgText(const CDbCall::Arg& a)
{
    if (const int* v = std::get_if<int>(&a))
        return QString::number(*v);
    return std::get<QString>(a);
}

TEST(EditArguments, ArrangementsAndPhonesFollowTheAction)
{
    // Each field gets a value that can be recognised at its position. The phones carry dashes,
    // because some actions strip them and others send them as typed.
    COrderFormState f;
    f.m_nOrderId = 100123;
    f.m_nState = 8;
    f.m_nStateSeen = 2;
    f.m_nRiderSeen = 44;
    f.m_strPhone = QStringLiteral("010-1234-5678");
    f.m_strStartTel2 = QStringLiteral("02-1");
    f.m_strHappyCall = QStringLiteral("010-9");
    f.m_nFareType = 3;
    f.m_nPartnerShare = 1;
    f.m_strExtRiderName = QStringLiteral("외부");
    f.m_nInvoiceKind = 2;
    f.m_bPastOrder = true;
    COrderNewRequest::tagContext c;
    c.nUserID = 77;
    c.dtReserve = QDateTime(QDate(2030, 1, 2), QTime(3, 4));
    // Positions are counted from 1 here, while the argument vector counts from 0, so the checks
    // below subtract one: a happy-call number at 82 is read from a[81].
    struct Case {
        E action;
        P proc;
        size_t count;
        const char* phone;    // 8
        const char* tel2;     // 16
        int happyAt;          // 0: not sent
        int fareTypeAt, partnerAt, extNameAt;
    };
    // Under Edit115 the waiting and inquiry actions use another layout: the happy-call number is
    // left out, so the fare type moves from 83 to 82 and the outside rider's name from 84 to 83,
    // and the program-company flag appears at 88. Under the 114 forms the positions are the same
    // for each action. Only Edit and Cancel strip the first phone, while Receive alone leaves the
    // dashes in the second start phone.
    const Case cases[] = {
        {E::Edit, P::Edit115, 114, "01012345678", "021", 82, 83, 0, 84},
        {E::Edit, P::Edit114, 106, "010-1234-5678", "021", 73, 74, 80, 75},
        {E::Receive, P::Edit115, 114, "010-1234-5678", "02-1", 82, 83, 0, 84},
        {E::Receive, P::Edit114Penalty, 106, "010-1234-5678", "02-1", 73, 74, 80, 75},
        {E::Wait, P::Edit115, 114, "010-1234-5678", "021", 0, 82, 88, 83},
        {E::Inquiry, P::Edit115, 114, "010-1234-5678", "021", 0, 82, 88, 83},
        {E::Inquiry, P::Edit114, 106, "010-1234-5678", "021", 73, 74, 80, 75},
        {E::Cancel, P::Edit114, 106, "01012345678", "021", 73, 74, 80, 75},
    };
    for (const Case& k : cases) {
        COrderEditRequest::tagPath path;
        const auto a = COrderEditRequest::Args(f, c, k.action, k.proc, path);
        // The index of the case, from its address in the array, which is why the loop has to take
        // the cases by reference. It names the failing row in the messages.
        const int n = int(&k - cases);
        // A fatal check, because the fixed positions read below would lie outside a shorter list.
        ASSERT_EQ(a.size(), k.count) << n;
        EXPECT_EQ(ArgText(a[0]), "100123") << n;
        EXPECT_EQ(ArgText(a[7]), QString::fromUtf8(k.phone)) << n;
        EXPECT_EQ(ArgText(a[15]), QString::fromUtf8(k.tel2)) << n;
        EXPECT_EQ(ArgText(a[30]), "8") << n;
        // Without a reservation the time argument is the epoch. It is formatted in local time, so
        // the expected text is computed and not written out as midnight.
        EXPECT_EQ(ArgText(a[32]), QDateTime::fromSecsSinceEpoch(0).toString("yyyy-MM-dd HH:mm")) << n;
        EXPECT_EQ(ArgText(a[62]), "1") << n;  // an order of an earlier day
        EXPECT_EQ(ArgText(a[63]), "2") << n;  // the state and rider the window loaded
        EXPECT_EQ(ArgText(a[64]), "44") << n;
        if (k.happyAt) {
            EXPECT_EQ(ArgText(a[k.happyAt - 1]), "0109") << n;
        }
        EXPECT_EQ(ArgText(a[k.fareTypeAt - 1]), "3") << n;
        EXPECT_EQ(ArgText(a[k.extNameAt - 1]), QStringLiteral("외부")) << n;
        if (k.partnerAt) {
            EXPECT_EQ(ArgText(a[k.partnerAt - 1]), "1") << n;
        }
        EXPECT_EQ(ArgText(a.back()), "2") << n;   // the invoice kind ends every form
        if (k.proc == P::Edit115) {
            EXPECT_EQ(ArgText(a[75]), "77") << n; // the operator in the consignment block
        }
        // the call as sent: 115 in nine parameters whose types tell the arrangements apart
        const CDbCall call = COrderEditRequest::Call(f, c, k.action, k.proc, path);
        ASSERT_TRUE(call.IsValid()) << qPrintable(call.Error());
        // The 115 form is grouped into nine parameters, the 114 forms into one. In the 115 form
        // the second parameter is an int only for the waiting arrangement, so its type has to
        // agree with WaitArrangement for the action.
        EXPECT_EQ(call.Args().size(), k.proc == P::Edit115 ? 9u : 1u) << n;
        if (k.proc == P::Edit115) {
            EXPECT_EQ(std::holds_alternative<int>(call.Args()[1]), COrderEditRequest::WaitArrangement(k.action)) << n;
        }
    }
    // With the reserve flag set, the same argument carries the context's reservation time in place
    // of the epoch.
    COrderEditRequest::tagPath reserve;
    reserve.bReserve = true;
    EXPECT_EQ(ArgText(COrderEditRequest::Args(f, c, E::Edit, P::Edit114, reserve)[32]), "2030-01-02 03:04");
    // The first argument outranks the second: true gives Edit115 even with a 2, which otherwise
    // selects the penalty form.
    EXPECT_EQ(COrderEditRequest::Choose(true, 2), P::Edit115);
    EXPECT_EQ(COrderEditRequest::Choose(false, 2), P::Edit114Penalty);
    EXPECT_EQ(COrderEditRequest::Choose(false, 1), P::Edit114);
}

TEST(EditArguments, EveryRefusalIsKnownAndOtherAnswersAreNoSuccess)
{
    using O = COrderEditRequest::Outcome;
    // Judge has three outcomes. A positive number in a returned row means saved, a known negative
    // code is a refusal, and the rest is a failure, including 0, the unknown -150 and an answer
    // without a row.
    struct Case {
        bool row;
        int value;
        O outcome;
        bool reload;
    };
    // Reloading is asked for with -100 and with -400 to -800, but not with -200, -300 or -900. A
    // new refusal code needs a row here with its own reload choice.
    const Case cases[] = {
        {true, 100200, O::Saved, false},  {true, -100, O::Refused, true}, {true, -200, O::Refused, false},
        {true, -300, O::Refused, false},  {true, -400, O::Refused, true}, {true, -500, O::Refused, true},
        {true, -600, O::Refused, true},   {true, -700, O::Refused, true}, {true, -800, O::Refused, true},
        {true, -900, O::Refused, false},  {true, -150, O::Failed, false}, {true, 0, O::Failed, false},
        {false, 0, O::Failed, false},
    };
    for (const Case& k : cases) {
        COrderEditRequest::tagResult r;
        r.bRow = k.row;
        r.nResult = k.value;
        const auto v = COrderEditRequest::Judge(r);
        EXPECT_EQ(v.outcome, k.outcome) << k.value;
        EXPECT_EQ(v.bReload, k.reload) << k.value;
        // Only a refusal brings its own message; for a success or a failure the text stays empty.
        EXPECT_EQ(v.strMessage.isEmpty(), k.outcome != O::Refused) << k.value;
    }
}

// Gives each test a logged-in operator of one company, a document with no orders yet and an open
// order window. Orders are put into the tables by SQL and then loaded through the window, so a
// test can also change a row behind the window's back.
class ReceiveEdit : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before the database is used.
        if (HasFatalFailure())
            return;
        // The order and log tables are emptied so that tests can count rows without a filter. The
        // company may already exist, so it is updated on conflict instead of inserted twice.
        Sql(QStringLiteral(
            "DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign; DELETE FROM tbOrder;"
            "DELETE FROM tbOrderOld; DELETE FROM customers; DELETE FROM biz_departments; DELETE FROM riders;"
            "DELETE FROM tbCallMoney;"
            "INSERT INTO companies (company_id, name, group_code, center_code) VALUES (%1, '본사', %2, 3)"
            " ON CONFLICT (company_id) DO UPDATE SET name = EXCLUDED.name, group_code = EXCLUDED.group_code,"
            " center_code = EXCLUDED.center_code, member_state = 1;"
            "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;"
            "INSERT INTO customers (customer_id, company_id, name, tel) VALUES (%3, %1, '단골', '01022223333');"
            "INSERT INTO riders (rider_id, company_id, rider_no, name, balance, base_charge)"
            " VALUES (501, %1, 11, '기사', 50000, 30000);")
                .arg(kCompany).arg(kGroup).arg(kCustomer));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        // The server's right to edit past orders is kept apart from the client's flag set below.
        // Both start as false, and the past-order test turns them on one at a time.
        Sql(QStringLiteral("UPDATE operators SET right_edit_past_order = false WHERE user_id = %1").arg(app.m_nUserID));
        app.m_strUserName = QStringLiteral("상담원");
        app.m_nShareDefault = 0;
        app.m_bRightEditPastOrder = false;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = kCompany;
        own->m_nGroupCode = kGroup;
        own->m_nCenterCode = 3;
        own->m_strName = QStringLiteral("본사");
        // The array keeps a plain pointer and the map owns the object. The pointer has to be taken
        // first, because the move leaves own empty.
        doc->m_arrOurCompany.push_back(own.get());
        doc->m_mapOurCompany[kCompany] = std::move(own);
        doc->LoadAllOrders();
        dlg = std::make_unique<CDlgOrderNew>(app);
        Open();
    }
    void TearDown() override
    {
        // The window goes before the document, and the application's plain pointer is cleared
        // before the document it points to is destroyed.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    void Open()
    {
        dlg->m_bInUse = true;
        dlg->show();
        dlg->SetReceiveCompany(kCompany, false);
    }
    // A new order typed into the window: orderer, start and destination.
    void Fill()
    {
        // Members are set first, then exchanged with the controls, and the text is typed last, so
        // that nothing here overwrites it. The start gets a position but the destination none,
        // which the case of a shared order without a destination position relies on. The fare of
        // 20,000 stays below the amounts that raise a question or a refusal.
        dlg->ResetForm();
        Open();
        dlg->m_nCustomerId = kCustomer;
        dlg->m_nStartX = 100;
        dlg->m_nStartY = 200;
        dlg->DoDataExchange(false);
        Type(761, QStringLiteral("010-2222-3333"));
        Type(776, QStringLiteral("홍길동"));
        Type(927, QStringLiteral("역삼동"));
        Type(826, QStringLiteral("서초동"));
        Type(2081, QStringLiteral("20,000"));
    }
    void Type(int id, const QString& text)
    {
        // Tests name a field only by its id, so the kind of edit is found here. The id has to
        // belong to one of the two kinds.
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            e->setText(text);
        else
            dlg->Ctl<QPlainTextEdit>(id)->setPlainText(text);
    }
    void Press(int id, bool on = true) { dlg->Ctl<QPushButton>(id)->setChecked(on); }
    // A stored order of today in the document, loaded into the window. Its
    // times are cut to the second, never rounded up past the client's clock.
    int Stored(int state, int rider = 0, int share = 0, const char* table = "tbOrder", int daysBack = 0)
    {
        // The rider's company follows from the rider: with rider 501 it is the own company, with 0
        // it is 0 too. The same number of days is taken off both the registration and the receipt
        // time, so an archived order looks old by either.
        const int id = Scalar(QStringLiteral(
            "INSERT INTO %1 (company_id, customer_id, rider_id, rider_company_id, state, share_kind, customer_phone,"
            " customer_name, start_place, dest_place, happy_call_phone, total_fare, dt_register, dt_receive)"
            " VALUES (%2, %3, %4, %5, %6, %7, '01022223333', '홍길동', '역삼동', '서초동', '0101111', 20000,"
            " date_trunc('second', localtimestamp) - interval '%8 days',"
            " date_trunc('second', localtimestamp) - interval '%8 days') RETURNING order_id")
                                  .arg(QLatin1String(table)).arg(kCompany).arg(kCustomer).arg(rider)
                                  .arg(rider ? kCompany : 0).arg(state).arg(share).arg(daysBack)).toInt();
        // Cleared after the insert, so that a later count holds only what came after the order was
        // stored.
        Sql("DELETE FROM tbSendLog");
        return id;
    }
    bool Load(int id)
    {
        dlg->ResetForm();
        Open();
        dlg->m_nOrderId = id;
        // An archived order is read by LoadPastOrder. A current one was inserted after the
        // document loaded its orders in SetUp, so it has to be fetched into the document before
        // LoadOrder can find it there.
        if (Scalar(QStringLiteral("SELECT count(*) FROM tbOrderOld WHERE order_id = %1").arg(id)) == "1")
            return dlg->LoadPastOrder();
        doc->ReloadOrder(quint32(id));
        return dlg->LoadOrder();
    }
    QString Row(int id, const char* cols, const char* table = "tbOrder")
    {
        // Joins the columns with a bar. concat_ws leaves out null columns together with their bar,
        // so "2|" means state 2 with an empty remark, not a missing one. Booleans come out as t or
        // f.
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM %2 WHERE order_id = %3")
                          .arg(QLatin1String(cols), QLatin1String(table)).arg(id));
    }
    int Count(const QString& sql) { return Scalar(sql).toInt(); }

    // Records the message boxes and replies from its answers in order. Where no answer is prepared
    // the question counts as agreed, which lets several tests below run past one without setting a
    // reply.
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(ReceiveEdit, ChecksRefuseBeforeAnythingIsSaved)
{
    using H = bool (CDlgOrderNew::*)();
    const H receive = &CDlgOrderNew::OnBnClickedReceipt;
    const H wait = &CDlgOrderNew::OnBnClickedWait;
    const H inquiry = &CDlgOrderNew::OnBnClickedInquiry;
    const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
    // The boxes have to match in number, order and exact wording. A focus of 0 means that the
    // focus is not checked for that case.
    struct Case {
        const char* name;
        H handler;
        std::function<void()> prepare;
        QStringList texts;  // every box shown, in order
        QString caption;    // of the last box
        int focus = 0;
        QList<int> answers = {};
    };
    const QString card = QStringLiteral("카드건은 프로그램사 공유할 수 없습니다.");
    const QString ask100k = QStringLiteral("요금합계가 십만원이 넘습니다.\n\n요금이 맞습니까?");
    // Sharing with the program companies takes both the pressed button and the member, so the
    // cases set the two together.
    auto partner = [&] { Press(387); dlg->m_nPartnerShare = 1; };
    // Cases that break two rules at once fix which check comes first: a shared card order of 0 won
    // is refused for the card, and a missing phone is reported before a missing start or company.
    // The question about the total comes up at exactly 100,000, and at 1,000,000 it is followed by
    // the refusal, except for company 634, which sees only the refusal. The million texts of 접수
    // and 대기 differ by one space.
    const Case cases[] = {
        {"접수 in receipt-time mode", receive, [&] { dlg->m_bReceiptTime = true; },
         {QStringLiteral("접수시간이 선택되어있을 경우는 접수하실수 없습니다.")}, QString()},
        {"0-won card order shared: the card first", receive,
         [&] { Type(2081, "0"); Press(389); partner(); }, {card}, QStringLiteral("경고")},
        {"0-won order shared", receive, [&] { Type(2081, "0"); partner(); },
         {QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다.")}, QStringLiteral("경고")},
        {"100,000 asks, No ends", receive, [&] { Type(2081, "100,000"); }, {ask100k}, QString(), 0, {IDNO}},
        {"1,000,000 is refused after the question", receive, [&] { Type(2081, "1,000,000"); },
         {ask100k, QStringLiteral("백만원 이상은 접수할 수 없습니다.")}, QString()},
        {"company 634 is not asked", receive, [&] { App().m_nCompanyCode = 634; Type(2081, "1,000,000"); },
         {QStringLiteral("백만원 이상은 접수할 수 없습니다.")}, QString()},
        {"mileage below the total, No ends", receive, [&] { Press(431, false); Press(2139); dlg->m_nPayKind = 10; },
         {QStringLiteral("적립금이 합계금액보다 적은 금액입니다. 요금 타입이 맞습니까?")}, QString(), 0, {IDNO}},
        {"shared without a destination position", receive, [&] { partner(); },
         {QStringLiteral("도착지 위치좌표 없이는 프로그램사 공유할 수 없습니다.")}, QString()},
        {"phone and start missing: the phone only", receive, [&] { Type(761, ""); Type(927, ""); },
         {QStringLiteral("전화번호를 입력해 주세요.")}, QString(), 761},
        {"no company chosen", receive, [&] { Type(782, QStringLiteral("다른회사")); },
         {QStringLiteral("회사를 선택해 주세요.")}, QString(), 782},
        {"no destination", receive, [&] { Type(826, ""); },
         {QStringLiteral("도착동을 입력해 주세요.")}, QString(), 761},
        {"reservation a minute back", receive,
         [&] { dlg->Ctl<QAbstractButton>(576)->setChecked(true);
               // The reservation is held in two edits, so both get the same moment. It was taken
               // once at the start of the test and can only fall further behind while the cases
               // run.
               dlg->Ctl<QDateTimeEdit>(2065)->setDateTime(past); dlg->Ctl<QDateTimeEdit>(719)->setDateTime(past); },
         {QStringLiteral("예약 시간이 현재보다 예전입니다.\n\n이후 시간을 입력 하세요")}, QString()},
        {"대기 of a shared order before the receipt time", wait,
         [&] { partner(); dlg->m_bReceiptTime = true; },
         {QStringLiteral("프로그램사 공유건은 대기상태로 변경할 수 없습니다.")}, QStringLiteral("경고")},
        {"대기 of 1,000,000", wait, [&] { Type(2081, "1,000,000"); },
         {ask100k, QStringLiteral("백만원이상은 접수할 수 없습니다.")}, QString()},
        {"대기 without a start", wait, [&] { Type(927, ""); },
         {QStringLiteral("출발동을 입력해 주세요.")}, QString(), 761},
        {"문의 of a shared order in receipt-time mode", inquiry, [&] { partner(); dlg->m_bReceiptTime = true; },
         {QStringLiteral("프로그램사 공유건은 문의상태로 변경할 수 없습니다.")}, QStringLiteral("경고")},
        {"문의 of a dispatched order", inquiry, [&] { dlg->m_nState = 4; },
         {QStringLiteral("배차된 오더는 문의상태로 변경할 수 없습니다.")}, QString()},
        {"문의 without a company", inquiry, [&] { Type(782, ""); },
         {QStringLiteral("회사를 선택해 주세요.")}, QString(), 782},
        {"문의 without phone and company: the phone", inquiry, [&] { Type(782, ""); Type(761, ""); },
         {QStringLiteral("전화번호를 입력해 주세요.")}, QString(), 761},
    };
    for (const Case& c : cases) {
        // One case switches to company 634, so the own company is put back before each form is
        // filled.
        App().m_nCompanyCode = kCompany;
        Fill();
        c.prepare();
        // Cleared after the preparation, so that only boxes raised by the handler are compared.
        sink.clear();
        sink.answers = c.answers;
        EXPECT_FALSE((dlg.get()->*c.handler)()) << c.name;
        EXPECT_EQ(sink.texts(), c.texts) << c.name;
        if (!sink.boxes.isEmpty()) {
            EXPECT_EQ(sink.boxes.back().caption, c.caption) << c.name;
        }
        if (c.focus) {
            // focusWidget tells which child last took the focus within the window, so this works
            // even when the window is not the active one.
            EXPECT_EQ(dlg->focusWidget(), dlg->Control(c.focus)) << c.name;
        }
        // A refusal has to leave no order behind, keep the window open and keep the typed text.
        EXPECT_EQ(Count("SELECT count(*) FROM tbOrder"), 0) << c.name;
        EXPECT_TRUE(dlg->isVisible()) << c.name;
        EXPECT_EQ(dlg->Ctl<QLineEdit>(776)->text(), QStringLiteral("홍길동")) << c.name;
    }
    App().m_nCompanyCode = kCompany;
}

TEST_F(ReceiveEdit, NewOrdersGetTheStateOfTheirButton)
{
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    struct Case {
        const char* name;
        bool (CDlgOrderNew::*handler)();
        bool reserve;
        int rider;
        const char* expected; // state|rider|reserved
    };
    // A reservation turns both 접수 and 대기 into state 1. 문의 stays at 8 even with the reservation
    // checked, and stores no reservation time. Of the three buttons only 접수 keeps the rider: 501
    // stays with it but becomes 0 with the other two.
    const Case cases[] = {
        {"접수 keeps a rider chosen before", &CDlgOrderNew::OnBnClickedReceipt, false, 501, "2|501|f"},
        {"접수 reserved", &CDlgOrderNew::OnBnClickedReceipt, true, 0, "1|0|t"},
        {"대기 drops the rider", &CDlgOrderNew::OnBnClickedWait, false, 501, "0|0|f"},
        {"대기 reserved", &CDlgOrderNew::OnBnClickedWait, true, 0, "1|0|t"},
        {"문의 is never a reservation", &CDlgOrderNew::OnBnClickedInquiry, true, 501, "8|0|f"},
    };
    for (const Case& c : cases) {
        // The queries below have no filter, so each case has to start with an empty order table.
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrder");
        Fill();
        dlg->m_nRiderId = c.rider;
        if (c.reserve) {
            dlg->Ctl<QAbstractButton>(576)->setChecked(true);
            // An hour ahead, so that the check against a reservation in the past lets it through.
            dlg->Ctl<QDateTimeEdit>(2065)->setDateTime(later);
            dlg->Ctl<QDateTimeEdit>(719)->setDateTime(later);
        }
        sink.clear();
        EXPECT_TRUE((dlg.get()->*c.handler)()) << c.name << qPrintable(sink.texts().join('|'));
        EXPECT_TRUE(sink.boxes.isEmpty()) << c.name;
        EXPECT_FALSE(dlg->isVisible()) << c.name;
        EXPECT_EQ(Scalar("SELECT concat_ws('|', state, rider_id, dt_reserve IS NOT NULL) FROM tbOrder"),
                  QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(ReceiveEdit, InquiryOfANewCustomerCreatesTheCustomerFirst)
{
    Fill();
    // Customer number 0 together with a new name makes the handler create the customer. The order
    // then has to carry the new number, which is why the row is looked up by name first.
    dlg->m_nCustomerId = 0;
    Type(920, QStringLiteral("새고객"));
    ASSERT_TRUE(dlg->OnBnClickedInquiry()) << qPrintable(sink.texts().join('|'));
    const int customer = Scalar("SELECT customer_id FROM customers WHERE name = '새고객'").toInt();
    // A missing row reads as 0, so this also catches a customer that was not created, before its
    // number is used in the expected text.
    ASSERT_GT(customer, 0);
    EXPECT_EQ(Scalar("SELECT concat_ws('|', state, rider_id, customer_id) FROM tbOrder"),
              QStringLiteral("8|0|%1").arg(customer));
}

TEST_F(ReceiveEdit, StartWithoutPositionTakesThePickedDistrict)
{
    Fill();
    // Position 0, 0 stands for no position and is what makes the handler start the district
    // search.
    dlg->m_nStartX = dlg->m_nStartY = 0;
    dlg->m_nStartCustomerId = kCustomer; // the orderer is the start's customer and has no position
    QString preset;
    // Stands in for the search window. The handler passes the typed start place in and takes the
    // district, its number and the position back through the same references; returning true means
    // that one was picked.
    dlg->m_pfnFindDong = [&](QString& dong, int& dongId, int& x, int& y) {
        preset = dong;
        dong = QStringLiteral("역삼1동");
        dongId = 55;
        x = 1234;
        y = 5678;
        return true;
    };
    // Agrees to store the picked position for the customer as well, so the order and the customer
    // both end up with 1234 and 5678.
    sink.answers = {IDYES};
    ASSERT_TRUE(dlg->OnBnClickedWait()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(preset, QStringLiteral("역삼동"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객의 위치정보가 없습니다.\n출발지의 위치값으로 변경하시겠습니까?")});
    EXPECT_EQ(Scalar("SELECT concat_ws('|', start_place, start_x, start_y, start_dong_id) FROM tbOrder"),
              QStringLiteral("역삼1동|1234|5678|55"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', pos_x, pos_y, base_dong) FROM customers WHERE customer_id = %1")
                         .arg(kCustomer)),
              QStringLiteral("1234|5678|역삼1동"));

    // a cancelled search leaves the start without a position and saves
    Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrder");
    Fill();
    dlg->m_nStartX = dlg->m_nStartY = 0;
    // Returning false is a cancelled search. The order is still saved, with the typed place and an
    // x of 0, and no question about the customer follows.
    dlg->m_pfnFindDong = [](QString&, int&, int&, int&) { return false; };
    sink.clear();
    ASSERT_TRUE(dlg->OnBnClickedWait());
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Scalar("SELECT concat_ws('|', start_place, start_x) FROM tbOrder"), QStringLiteral("역삼동|0"));
}

TEST_F(ReceiveEdit, LoadedOrderMovesAfterTheQuestionWithItsLogs)
{
    // A loaded order is confirmed in one of two ways: by an OK/Cancel box, or by the choice of who
    // answers for the change. An empty question marks the cases that expect the choice.
    struct Case {
        const char* name;
        bool (CDlgOrderNew::*handler)();
        int state, rider, share;
        int choice;           // answer of the re-receive / re-wait choice, 0 when not offered
        int mode;             // its mode
        QString question;     // the OK/Cancel question, empty when the choice is offered
        const char* expected; // state|rider|log description
    };
    const QString shared = QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n역삼동 => 서초동 : %1상태로 변경하시겠습니까?");
    // The choice depends on the button and the share kind. 접수 of a dispatched order with share 2
    // offers it in mode 0, while 대기 of the same order only asks, and 대기 with share 1 offers it in
    // mode 1. Answer 1 puts the matter on the company and logs rider 0; answer 2 puts it on the
    // rider, so the log keeps 501 and adds the note to its description.
    const Case cases[] = {
        {"접수 of a waiting order", &CDlgOrderNew::OnBnClickedReceipt, 0, 0, 0, 0, 0,
         QStringLiteral("역삼동 => 서초동 : 접수상태로 변경하시겠습니까?"), "2|0|접수"},
        {"접수 of a dispatched own order", &CDlgOrderNew::OnBnClickedReceipt, 3, 501, 0, 0, 0,
         QStringLiteral("배차된 오더입니다.\n\n상태를 접수로 변경하시겠습니까?"), "2|0|접수"},
        {"접수 of a dispatched group order, the company answers", &CDlgOrderNew::OnBnClickedReceipt, 3, 501, 2, 1, 0,
         QString(), "2|0|접수"},
        {"대기 of a dispatched group order is asked", &CDlgOrderNew::OnBnClickedWait, 3, 501, 2, 0, 0,
         shared.arg(QStringLiteral("대기")), "0|0|대기"},
        {"대기 of a dispatched order shared to all, the rider answers", &CDlgOrderNew::OnBnClickedWait, 3, 501, 1, 2,
         1, QString(), "0|501|대기 (기사 책임)"},
        {"문의 of a received order", &CDlgOrderNew::OnBnClickedInquiry, 2, 0, 0, 0, 0,
         QStringLiteral("역삼동 => 서초동 : 문의상태로 변경하시겠습니까?"), "8|0|문의"},
    };
    for (const Case& c : cases) {
        Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) VALUES (%1, 50000)").arg(kCompany));
        const int id = Stored(c.state, c.rider, c.share);
        ASSERT_TRUE(Load(id)) << c.name;
        QString asked;
        // Stays at -1 when the choice is not called, which the question cases check.
        int mode = -1;
        dlg->m_pfnOrderCancelChoice = [&](const QString& text, int m) {
            asked = text;
            mode = m;
            return c.choice;
        };
        sink.clear();
        EXPECT_TRUE((dlg.get()->*c.handler)()) << c.name << qPrintable(sink.texts().join('|'));
        if (c.question.isEmpty()) {
            EXPECT_TRUE(sink.boxes.isEmpty()) << c.name;
            EXPECT_EQ(mode, c.mode) << c.name;
            EXPECT_EQ(asked, shared.arg(c.mode ? QStringLiteral("대기") : QStringLiteral("접수"))) << c.name;
        } else {
            EXPECT_EQ(sink.texts(), QStringList{c.question}) << c.name;
            // The mask removes the icon and default-button bits, so only the set of buttons is
            // compared.
            EXPECT_EQ(sink.boxes.value(0).type & MB_TYPEMASK, unsigned(MB_OKCANCEL)) << c.name;
            EXPECT_EQ(mode, -1) << c.name;
        }
        EXPECT_FALSE(dlg->isVisible()) << c.name;
        // State comes from the order, rider and text from its log. If no log row was written the
        // join finds nothing and the comparison fails.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', o.state, l.rider_id, l.description) FROM tbOrder o"
                                        " JOIN tbOrderLog l USING (order_id) WHERE o.order_id = %1").arg(id)),
                  QString::fromUtf8(c.expected)) << c.name;
        // The rider is taken off the order in each case, even where the log holds the rider
        // responsible.
        EXPECT_EQ(Row(id, "rider_id, rider_company_id"), "0|0") << c.name;
        // the send-log row that tells the other clients, and this client's document
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSendLog WHERE log_type = 16 AND value2 = %1").arg(id)), 1)
            << c.name;
        ASSERT_TRUE(doc->FindOrder(id)) << c.name;
        // The document has to show the new state at once. The first part of the expected text is
        // that state, for example 0 from "0|501|대기 (기사 책임)".
        EXPECT_EQ(doc->FindOrder(id)->m_nState, QString::fromUtf8(c.expected).section('|', 0, 0).toInt()) << c.name;
    }
}

TEST_F(ReceiveEdit, CancelledQuestionChangesNothing)
{
    const int id = Stored(0);
    ASSERT_TRUE(Load(id));
    // With Cancel the window's own state has already moved to 2 while the stored one stays at 0,
    // so the member alone does not tell whether anything was saved.
    sink.answers = {IDCANCEL};
    EXPECT_FALSE(dlg->OnBnClickedReceipt());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nState, 2); // set before the question
    EXPECT_EQ(Row(id, "state"), "0");
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderLog"), 0);
}

TEST_F(ReceiveEdit, EditSavesTheFormAndKeepsOrReservesTheState)
{
    const int id = Stored(2);
    ASSERT_TRUE(Load(id));
    Type(880, QStringLiteral("[급송] 새 적요"));
    // The apostrophe and the brackets in the remark have to arrive unchanged, and the happy-call
    // number that was not touched has to survive the edit.
    Type(920, QStringLiteral("O'Neil 상사"));
    ASSERT_TRUE(dlg->OnBnClickedEdit()) << qPrintable(sink.texts().join('|'));
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(Row(id, "state, remark, start_name, dt_reserve IS NULL, happy_call_phone"),
              QStringLiteral("2|[급송] 새 적요|O'Neil 상사|t|0101111"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT description FROM tbOrderLog WHERE order_id = %1").arg(id)), "수정");

    // with the 예약 check: a reservation an hour on
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    // The successful edit closed the window, so the order is loaded again, now with the state 2
    // that the first edit kept. The reservation check then moves it to 1.
    ASSERT_TRUE(Load(id));
    dlg->Ctl<QAbstractButton>(576)->setChecked(true);
    dlg->Ctl<QDateTimeEdit>(2065)->setDateTime(later);
    dlg->Ctl<QDateTimeEdit>(719)->setDateTime(later);
    ASSERT_TRUE(dlg->OnBnClickedEdit()) << qPrintable(sink.texts().join('|'));
    // Compared to the minute only, because the moment also carries seconds and milliseconds.
    EXPECT_EQ(Row(id, "state, to_char(dt_reserve, 'YYYY-MM-DD HH24:MI')"),
              QStringLiteral("1|%1").arg(later.toString("yyyy-MM-dd HH:mm")));
}

TEST_F(ReceiveEdit, BothArrangementsReachTheServerOnceTheConsignmentWasShown)
{
    const int id = Stored(2);
    // 수정 in the table arrangement: the happy-call number goes, the program-company flag stays
    Sql(QStringLiteral("UPDATE tbOrder SET partner_share = 0 WHERE order_id = %1").arg(id));
    ASSERT_TRUE(Load(id));
    // Once the consignment has been shown the edit goes out in the 115 form, whose layout differs
    // between 수정 and 대기. Each half of this test changes fields that its layout carries and checks
    // one that it does not.
    dlg->m_bConsignmentShown = true;
    dlg->m_bConsignment = true;
    Press(413);
    dlg->m_strConsign[0] = QStringLiteral("송장1");
    Type(777, QStringLiteral("010-7777-8888"));
    ASSERT_TRUE(dlg->OnBnClickedEdit()) << qPrintable(sink.texts().join('|'));
    // The typed dashes are gone in the stored number.
    EXPECT_EQ(Row(id, "happy_call_phone, consign_info"), "01077778888|1");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT invoice_no FROM tbOrderConsign WHERE order_id = %1").arg(id)),
              QStringLiteral("송장1"));

    // 대기 in its own arrangement: the fare type and the flag go, the happy-call number stays
    ASSERT_TRUE(Load(id));
    dlg->m_bConsignmentShown = true;
    dlg->m_nFareType = 4;
    // This number must not arrive: the waiting layout has no place for it, so the one saved by the
    // edit above has to remain. Fare type 4 does arrive.
    Type(777, QStringLiteral("010-0000-0000"));
    ASSERT_TRUE(dlg->OnBnClickedWait()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Row(id, "state, fare_type, happy_call_phone"), "0|4|01077778888");
}

TEST_F(ReceiveEdit, OrderChangedElsewhereIsRefusedAndTheFormKept)
{
    const QString changed = QStringLiteral("수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요");
    const QString offer = QStringLiteral("다른 곳에서 바뀐 오더를 지금 다시 불러오시겠습니까?\n\n이 창에서 고친 내용은 사라집니다.");
    struct Case {
        const char* name;
        const char* change;
        QStringList boxes;
        const char* remark; // the order's remark after the refusal
    };
    // Each change is made while the window still holds the older order. A rider dispatched
    // meanwhile is told in one box with no offer to reload; the other changes bring the refusal
    // and then the offer. The last two leave state and rider alone, so only the row version can
    // reveal them.
    const Case cases[] = {
        {"state", "state = 0", {changed, offer}, ""},
        {"rider", "state = 3, rider_id = 501, rider_company_id = 10", {QStringLiteral("수정중 다른기사가 배차되었습니다")}, ""},
        // another window saved an edit of the same state: the row version tells
        {"a field", "remark = '다른 창의 적요'", {changed, offer}, "다른 창의 적요"},
        {"the fare", "total_fare = 35000", {changed, offer}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Stored(2);
        ASSERT_TRUE(Load(id));
        Type(880, QStringLiteral("바꾼 적요"));
        // another operator changes the order meanwhile
        Sql(QStringLiteral("UPDATE tbOrder SET %1 WHERE order_id = %2").arg(QString::fromUtf8(c.change)).arg(id));
        sink.clear();
        // The first answer closes the refusal and the second declines the reload. The rider case
        // uses only the first.
        sink.answers = {IDOK, IDNO}; // the form is kept to compare
        EXPECT_FALSE(dlg->OnBnClickedEdit());
        EXPECT_EQ(sink.texts(), c.boxes);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->Ctl<QPlainTextEdit>(880)->toPlainText(), QStringLiteral("바꾼 적요"));
        // The refused remark must not reach the row, and the remark from the other window must not
        // be lost.
        EXPECT_EQ(Row(id, "remark"), QString::fromUtf8(c.remark));
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1").arg(id)), 0);
        // the board's copy was re-read
        ASSERT_TRUE(doc->FindOrder(id));
        // Declining the reload keeps the form, but the document's copy is renewed all the same, up
        // to the current row version.
        EXPECT_EQ(doc->FindOrder(id)->m_nRowVersion, Row(id, "row_version").toInt());
        EXPECT_EQ(doc->FindOrder(id)->m_strRemark, QString::fromUtf8(c.remark));
    }
}

TEST_F(ReceiveEdit, AfterAChangeElsewhereTheWindowLoadsTheOrderAgainAndSavesOverIt)
{
    const int id = Stored(2);
    ASSERT_TRUE(Load(id));
    // The version read with the order is the one the server compares when the edit is sent.
    const int loaded = dlg->m_nVersionSeen;
    EXPECT_EQ(loaded, Row(id, "row_version").toInt());
    Type(880, QStringLiteral("내 적요"));
    // Two columns in one statement raise the row version by one, not two, which the comparison
    // with loaded + 1 below counts on.
    Sql(QStringLiteral("UPDATE tbOrder SET dest_place = '다른 곳', total_fare = 35000 WHERE order_id = %1").arg(id));
    sink.clear();
    // Yes to the second box loads the order again into the same window. This handler call still
    // returns false, since nothing was saved.
    sink.answers = {IDOK, IDYES};
    EXPECT_FALSE(dlg->OnBnClickedEdit());
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[1].type & 0xF, unsigned(MB_YESNO));
    // the window holds the order as it now stands, still as its own window
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->m_bInUse);
    EXPECT_EQ(dlg->m_nOrderId, id);
    EXPECT_EQ(dlg->m_nVersionSeen, loaded + 1);
    // The field may show thousands separators, so the text is parsed before it is compared.
    EXPECT_EQ(ParseMoney(dlg->Ctl<QLineEdit>(2081)->text()), 35000);
    // Reloading drops the remark that was typed but not saved, so it has to be typed again.
    EXPECT_TRUE(dlg->Ctl<QPlainTextEdit>(880)->toPlainText().isEmpty());
    // the edit typed again goes through and keeps the other change
    Type(880, QStringLiteral("내 적요"));
    sink.clear();
    ASSERT_TRUE(dlg->OnBnClickedEdit()) << qPrintable(sink.texts().join('|'));
    // The fare of the other change survives because the form took it over with the reload and
    // sends it back.
    EXPECT_EQ(Row(id, "remark, total_fare"), QStringLiteral("내 적요|35000"));
}

TEST_F(ReceiveEdit, PastOrdersNeedTheRightOnTheServer)
{
    const int id = Stored(2, 0, 0, "tbOrderOld", 3);
    // the client believes in the right, the server's record says no
    App().m_bRightEditPastOrder = true;
    ASSERT_TRUE(Load(id));
    ASSERT_TRUE(dlg->Control(394)->isEnabled());
    Type(880, QStringLiteral("지난 적요"));
    EXPECT_FALSE(dlg->OnBnClickedEdit());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("지난오더수정 권한이 없어 지난 오더를 수정할 수 없습니다.")});
    EXPECT_TRUE(dlg->isVisible());
    // The archive row keeps its empty remark; a null QString compares equal to an empty one.
    EXPECT_EQ(Row(id, "remark", "tbOrderOld"), QString());

    // with the right the archive row changes, and no client is told
    Sql(QStringLiteral("UPDATE operators SET right_edit_past_order = true WHERE user_id = %1").arg(App().m_nUserID));
    sink.clear();
    ASSERT_TRUE(dlg->OnBnClickedEdit()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Row(id, "remark", "tbOrderOld"), QStringLiteral("지난 적요"));
    EXPECT_EQ(Count("SELECT count(*) FROM tbSendLog"), 0);
    // Counts the whole log table, so it also shows that the refused attempt before it wrote
    // nothing.
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderLog"), 1);

    // a past order shared to all and received 45 days back is frozen
    const int old = Stored(2, 0, 1, "tbOrderOld", 45);
    Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) VALUES (%1, 50000)").arg(kCompany));
    ASSERT_TRUE(Load(old));
    EXPECT_FALSE(dlg->Control(394)->isEnabled());
    sink.clear();
    // Calling the handler directly gets past the disabled button, which puts the server's own
    // check to the test.
    EXPECT_FALSE(dlg->OnBnClickedEdit()); // the server refuses what the window would not offer
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("45일 지난 오더는 수정하실 수 없습니다.")});
}

TEST_F(ReceiveEdit, FailedEditKeepsTheWindowOpen)
{
    const int id = Stored(2);
    ASSERT_TRUE(Load(id));
    // a start name the table refuses: the server fails the statement (the
    // field itself no longer holds a name longer than its column)
    Sql("ALTER TABLE tbOrder ADD CONSTRAINT refused_start CHECK (start_name <> '거부될 상호')");
    Type(920, QStringLiteral("거부될 상호"));
    Type(880, QStringLiteral("남을 적요"));
    EXPECT_FALSE(dlg->OnBnClickedEdit());
    // Fatal, because back() needs at least one box. Only the last one is compared, so other boxes
    // may come before it.
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes.back().text, QStringLiteral("접수 실패 하였습니다."));
    EXPECT_EQ(sink.boxes.back().caption, QStringLiteral("결과"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Ctl<QPlainTextEdit>(880)->toPlainText(), QStringLiteral("남을 적요"));
    // The failed statement must leave state and remark as they were stored.
    EXPECT_EQ(Row(id, "state, remark"), "2|");
    // the connection came back: the next edit goes through
    Type(920, QStringLiteral("상호"));
    // The constraint still stands, so the second edit passes only because the start name was
    // changed. The remark was not typed again; it is the one kept in the window.
    sink.clear();
    EXPECT_TRUE(dlg->OnBnClickedEdit()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Row(id, "remark"), QStringLiteral("남을 적요"));
}

TEST_F(ReceiveEdit, EditActsOnlyForTheSessionsOperator)
{
    const int id = Stored(2);
    ASSERT_TRUE(Load(id));
    // Brings the window's fields into its members before the request is built from them, as no
    // handler runs here to do it.
    dlg->DoDataExchange(true);
    COrderNewRequest::tagContext c = dlg->RequestContext();
    c.nUserID = App().m_nUserID + 1000; // someone else's id in the consignment block
    // Sent in the 115 form, because that one carries the operator's number, at a[75] in the
    // argument test. A number that is not the session's gives no row at all instead of a refusal
    // code.
    const auto r = COrderEditRequest::Run(
        App(), COrderEditRequest::Call(*dlg, c, E::Edit, P::Edit115, COrderEditRequest::tagPath()));
    EXPECT_FALSE(r.bRow);
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderLog"), 0);
    // an order of another head office is refused by the session as well
    Sql("INSERT INTO companies (company_id, name, parent_code) VALUES (900, '타본사', 900) ON CONFLICT DO NOTHING");
    Sql(QStringLiteral("UPDATE tbOrder SET company_id = 900 WHERE order_id = %1").arg(id));
    // Back to the right operator, so that the order's company is the only thing left to refuse.
    c.nUserID = App().m_nUserID;
    const auto other = COrderEditRequest::Run(
        App(), COrderEditRequest::Call(*dlg, c, E::Edit, P::Edit114, COrderEditRequest::tagPath()));
    EXPECT_FALSE(other.bRow);
    EXPECT_EQ(Row(id, "company_id"), "900");
}

TEST_F(ReceiveEdit, TwoWindowsMovingOneOrderAtOnceOnlyOneWins)
{
    const int id = Stored(2);
    ASSERT_TRUE(Load(id));
    dlg->DoDataExchange(true);
    // Copies only the form part of the window. The threads work on copies of it and do not touch
    // the window itself.
    const COrderFormState seen = *dlg;
    const COrderNewRequest::tagContext context = dlg->RequestContext();
    // Two separate sessions of the same operator, so that the requests arrive as from two clients.
    const QString tokens[2] = {TestDatabase::IssueSessionToken(DbName(), App().m_nUserID),
                               TestDatabase::IssueSessionToken(DbName(), App().m_nUserID)};
    ASSERT_FALSE(tokens[0].isEmpty() || tokens[1].isEmpty());
    // Both threads may add to these counters, hence the atomics. They are read only after both
    // joins.
    std::atomic<int> saved{0}, stale{0};
    std::latch ready(2);
    // one operator sends the order back to waiting, the other makes it an inquiry
    auto run = [&](int client) {
        // Each thread has its own application object and database connection, set up from the
        // fixture's configuration with its own token.
        CPloverApp app;
        app.m_dbConfig = App().m_dbConfig; // the login of the same head office
        app.m_dbConfig.sessionToken = tokens[client];
        const bool connected = app.ConnectDatabase();
        // Both requests carry the same state and version as last seen; only the new state differs,
        // 0 for one and 8 for the other.
        COrderFormState f = seen;
        f.m_nState = client == 0 ? 0 : 8;
        const CDbCall call = COrderEditRequest::Call(f, context, client == 0 ? E::Wait : E::Inquiry, P::Edit114,
                                                     COrderEditRequest::tagPath());
        // Both threads meet here so that their requests overlap as far as possible. A thread that
        // failed to connect has to arrive too, or the other would wait for good, so the connection
        // is checked only afterwards.
        ready.arrive_and_wait();
        if (!connected)
            return;
        const auto r = COrderEditRequest::Run(app, call);
        // A saved edit answers with the order's number, the late one with kStateChanged. Any other
        // answer raises neither counter, so the sums below fail.
        if (r.bRow && r.nResult == id)
            ++saved;
        else if (r.bRow && r.nResult == COrderEditRequest::kStateChanged)
            ++stale;
    };
    std::thread t1(run, 0), t2(run, 1);
    t1.join();
    t2.join();
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(stale.load(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1").arg(id)), 1);
    // the log tells the state the winner left
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', o.state IN (0, 8), o.state = l.state) FROM tbOrder o"
                                    " JOIN tbOrderLog l USING (order_id) WHERE o.order_id = %1").arg(id)),
              "t|t");
}

} // namespace
