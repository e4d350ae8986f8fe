// 카드결제 of the order window: the merchant check, the save of a new order
// before the payment, and what the payment dialog is given.
#include "core/CDbStmt.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kCompany = 10;
constexpr int kGroup = 7;

// Gives a test a logged-in operator of company 10, a document that holds this company as its own,
// and a visible order window whose payment dialog is replaced by a recorder. Pressing the payment
// button therefore ends in `opened`, and texts for the operator end in `sink`.
class CardPayment : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure inside DbTest::SetUp only returns from that function. Without this check
        // the code below would go on to run SQL on a database that was not prepared.
        if (HasFatalFailure())
            return;
        PutCompanies({{kCompany, "본사", kGroup, 3}, {20, "남의회사", 8, 4}});
        // The tests count the whole of tbOrder and read its row without a WHERE clause, so rows
        // left by another test would break them. The own-company row is not deleted here, hence ON
        // CONFLICT DO NOTHING.
        Sql(QStringLiteral("DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrder; DELETE FROM customers;"
                           "DELETE FROM tbCardPayment; DELETE FROM tbCallMoney;"
                           "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;")
                .arg(kCompany));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_strUserName = QStringLiteral("상담원");
        app.m_nShareDefault = 0;
        app.m_nTakeMode = 0;
        app.m_strCardMerchantID = QStringLiteral("MID-10");
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = kCompany;
        own->m_nGroupCode = kGroup;
        own->m_nCenterCode = 3;
        own->m_strName = QStringLiteral("본사");
        // The list stores a plain pointer and the map takes over the object. The pointer has to be
        // stored first, because the move on the next line leaves `own` empty.
        doc->m_arrOurCompany.push_back(own.get());
        doc->m_mapOurCompany[kCompany] = std::move(own);
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->show();
        // Appends a copy of the request, so a test can count the openings and still compare an
        // earlier request after a later one.
        dlg->SetCardPaymentDialog([this](const CCardPaymentRequest& r) { opened << r; });
        dlg->m_pfnFindDong = [](QString&, int&, int&, int&) { return false; }; // no district picked
    }
    void TearDown() override
    {
        // The window works with the application and its document, so it is destroyed first, then
        // the application's pointer is cleared, and the document is freed last. The merchant id is
        // cleared because the application object is reached through App() and not owned by the
        // fixture.
        dlg.reset();
        App().m_pDoc = nullptr;
        App().m_strCardMerchantID.clear();
        doc.reset();
    }
    void Fill()
    {
        dlg->SetReceiveCompany(kCompany, false);
        dlg->Ctl<QLineEdit>(776)->setText(QStringLiteral("홍길동"));
        dlg->Ctl<QLineEdit>(775)->setText(QStringLiteral("02-555-1234"));
        dlg->Ctl<QLineEdit>(761)->setText(QStringLiteral("010-2222-3333"));
        dlg->Ctl<QLineEdit>(920)->setText(QStringLiteral("출발 상사"));
        dlg->Ctl<QLineEdit>(927)->setText(QStringLiteral("역삼동"));
        dlg->Ctl<QLineEdit>(817)->setText(QStringLiteral("도착지"));
        dlg->Ctl<QLineEdit>(826)->setText(QStringLiteral("삼성동"));
        // The fare is typed with a thousands separator and must reach the payment request as the
        // number 20000, so the path from this field to nAmount also covers reading the comma.
        dlg->Ctl<QLineEdit>(802)->setText(QStringLiteral("20,000"));
    }
    // Setting a button from code does not emit Qt's clicked signal, so the member and the two
    // buttons are put in step by hand. Changing just one of them would leave the window half in
    // cash and half in card payment.
    void PayByCard()
    {
        dlg->m_nPayKind = 5;
        dlg->Ctl<QPushButton>(389)->setText(QStringLiteral("카드"));
        dlg->Ctl<QPushButton>(389)->setChecked(true);
        dlg->Ctl<QPushButton>(431)->setChecked(false);
    }
    // Counts orders of any company, which works as a check for "nothing saved" because SetUp
    // empties the table.
    int Orders() { return Scalar(QStringLiteral("SELECT count(*) FROM tbOrder")).toInt(); }

    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
    QList<CCardPaymentRequest> opened;
};

TEST_F(CardPayment, ButtonWaitsForTheDialog)
{
    EXPECT_TRUE(dlg->Control(2221)->isEnabled());
    dlg->SetCardPaymentDialog(nullptr);
    EXPECT_FALSE(dlg->Control(2221)->isEnabled());
    CDlgOrderNew plain(App());
    EXPECT_FALSE(plain.Control(2221)->isEnabled()) << "no dialog is set up outside the application";

    // The application's opener: the button runs it for the window's order.
    QList<QWidget*> parents;
    // The static opener has to be set before `wired` is constructed: the `plain` window above was
    // built without one and its button is disabled.
    CCardPaymentOpener::open = [&](QWidget* parent, const CCardPaymentRequest& r) {
        parents << parent;
        opened << r;
    };
    CDlgOrderNew wired(App());
    ASSERT_TRUE(wired.Control(2221)->isEnabled());
    wired.m_nOrderId = 4321;
    wired.Ctl<QPushButton>(2221)->click();
    // The opener is static while its lambda refers to locals of this test, so it is cleared as
    // soon as the click has been made.
    CCardPaymentOpener::open = nullptr;
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(parents, QList<QWidget*>{&wired});
    EXPECT_EQ(opened[0].nOrderID, 4321);
    EXPECT_FALSE(wired.Ctl<QPushButton>(2221)->isChecked());
}

// The merchant check has to come before the save. The form is filled completely, so if the order
// of the two were swapped an order row and an order id would appear here.
TEST_F(CardPayment, WithoutMerchantIdNothingIsSavedOrOpened)
{
    App().m_strCardMerchantID.clear();
    Fill();
    dlg->OnBnClickedCardPayment();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("카드 가맹점으로 등록되어 있지 않습니다. 가맹점 등록 후 사용하세요")});
    EXPECT_EQ(Orders(), 0);
    EXPECT_EQ(dlg->m_nOrderId, 0);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CardPayment, NewOrderIsSavedFirstAndTheWindowKeepsIt)
{
    Fill();
    dlg->OnBnClickedCardPayment();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    ASSERT_EQ(Orders(), 1);
    const int id = Scalar(QStringLiteral("SELECT order_id FROM tbOrder")).toInt();
    EXPECT_EQ(dlg->m_nOrderId, id);
    // State 2 follows from m_nTakeMode being 0 in SetUp. With m_nTakeMode 1 the same save gives
    // state 0, as WaitFirstCompanySavesAsWaiting shows.
    EXPECT_EQ(dlg->m_nState, 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT state FROM tbOrder")), "2");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Ctl<QLineEdit>(776)->text(), QStringLiteral("홍길동"));
    ASSERT_TRUE(doc->m_mapOrder.count(id)) << "the board's copy is there";

    ASSERT_EQ(opened.size(), 1);
    const CCardPaymentRequest& r = opened[0];
    EXPECT_EQ(r.nCommand, CCardPaymentRequest::kPay);
    EXPECT_EQ(r.strTID, "0");
    EXPECT_EQ(r.nOrderID, id);
    EXPECT_GT(r.nUserID, 0) << "the new customer was saved with the order";
    EXPECT_EQ(r.nUserID, dlg->m_nCustomerId);
    EXPECT_EQ(r.strUserName, QStringLiteral("홍길동"));
    EXPECT_EQ(r.strUserPhone, QStringLiteral("02-555-1234"));
    EXPECT_EQ(r.nAmount, 20000);

    // A second payment for the same order saves nothing more.
    dlg->OnBnClickedCardPayment();
    // The window kept the order id from the first press, so the second press skips the insert and
    // goes straight to the dialog: still one order, but two requests with the same id.
    EXPECT_EQ(Orders(), 1);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].nOrderID, id);
}

TEST_F(CardPayment, WaitFirstCompanySavesAsWaiting)
{
    App().m_nTakeMode = 1;
    Fill();
    dlg->OnBnClickedCardPayment();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT state FROM tbOrder")), "0");
    EXPECT_EQ(dlg->m_nState, 0);
}

TEST_F(CardPayment, RefusedSaveOpensNothingAndLeavesNoOrderId)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString message;
    };
    // Each prepare step spoils one thing in a form that is otherwise complete, so the message can
    // be tied to that cause. The amount 1,000,000 is the lowest one refused, since the limit
    // itself is included.
    const Case cases[] = {
        {"no phone", [&] { dlg->Ctl<QLineEdit>(761)->clear(); }, QStringLiteral("전화번호를 입력해 주세요.")},
        {"shared without call money", [&] { dlg->m_nShareKind = 1; },
         QStringLiteral("회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다.")},
        {"a million won", [&] { dlg->Ctl<QLineEdit>(2081)->setText(QStringLiteral("1,000,000")); },
         QStringLiteral("백만원이상은 접수할 수 없습니다.")},
    };
    for (const Case& c : cases) {
        // The three cases share one window, so the form is reset and then put in use and shown
        // again as in SetUp. Fill must run before c.prepare(), or it would overwrite the spoiled
        // field.
        dlg->ResetForm();
        dlg->m_bInUse = true;
        dlg->show();
        Fill();
        c.prepare();
        sink.clear();
        dlg->OnBnClickedCardPayment();
        ASSERT_FALSE(sink.texts().isEmpty()) << c.name;
        EXPECT_EQ(sink.texts().last(), c.message) << c.name;
        EXPECT_TRUE(opened.isEmpty()) << c.name;
        EXPECT_EQ(Orders(), 0) << c.name;
        EXPECT_EQ(dlg->m_nOrderId, 0) << c.name;
        EXPECT_TRUE(dlg->isVisible()) << c.name;
    }
    // After a refusal with a code 접수 saves the order as a new one, not as
    // an edit of an order with the code for its id.
    dlg->ResetForm();
    dlg->m_bInUse = true;
    dlg->show();
    Fill();
    dlg->m_nShareKind = 1;
    // The save reports a refusal as a negative code in the place where it otherwise returns the
    // order id. The code must not land in m_nOrderId: with the id still 0, the receipt below
    // inserts a new row and the count becomes 1.
    EXPECT_EQ(dlg->SaveBeforeCardPayment(), -300);
    EXPECT_EQ(dlg->m_nOrderId, 0);
    dlg->m_nShareKind = 0;
    sink.clear();
    EXPECT_TRUE(dlg->OnBnClickedReceipt()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Orders(), 1);
}

TEST_F(CardPayment, PaidOrderOpensTheCancellationWithItsTransaction)
{
    Fill();
    PayByCard();
    ASSERT_EQ(dlg->SaveBeforeCardPayment(), dlg->m_nOrderId);
    const int id = dlg->m_nOrderId;
    ASSERT_GT(id, 0);
    struct Case {
        const char* name;
        int cardResult;
        bool cardKind;
        int command;
        const char* tid;
        const char* caption;
    };
    // A stored card_result of 100 turns the request into a cancellation. The transaction id and
    // the new caption come only when the window is also set to card payment: 100 with card gives
    // T-0002, 100 with cash gives "0" and the old caption.
    const Case cases[] = {
        {"unpaid card order", 0, true, CCardPaymentRequest::kPay, "0", "카드결제"},
        {"paid card order", 100, true, CCardPaymentRequest::kCancel, "T-0002", "카드결제취소"},
        {"paid, now paid in cash", 100, false, CCardPaymentRequest::kCancel, "0", "카드결제"},
    };
    // An older payment was cancelled; the approved one is the latest.
    Sql(QStringLiteral("INSERT INTO tbCardPayment (order_id, tid, result, amount) VALUES"
                       " (%1, 'T-0001', 200, 20000), (%1, 'T-0002', 100, 20000), (%1 + 1, 'T-9999', 100, 1)")
            .arg(id));
    for (const Case& c : cases) {
        Sql(QStringLiteral("UPDATE tbOrder SET card_result = %1 WHERE order_id = %2").arg(c.cardResult).arg(id));
        doc->LoadAllOrders(); // the board's copy follows the payment side's change
        // The second case changes the caption to 카드결제취소. Without putting it back, the third case
        // would see the caption of the case before it.
        dlg->Ctl<QPushButton>(2221)->setText(QStringLiteral("카드결제"));
        if (c.cardKind) {
            PayByCard();
        } else {
            dlg->m_nPayKind = 0;
            dlg->Ctl<QPushButton>(389)->setChecked(false);
            dlg->Ctl<QPushButton>(431)->setChecked(true);
        }
        opened.clear();
        sink.clear();
        dlg->OnBnClickedCardPayment();
        EXPECT_TRUE(sink.boxes.isEmpty()) << c.name << qPrintable(sink.texts().join('|'));
        ASSERT_EQ(opened.size(), 1) << c.name;
        EXPECT_EQ(opened[0].nCommand, c.command) << c.name;
        EXPECT_EQ(opened[0].strTID, QString::fromLatin1(c.tid)) << c.name;
        EXPECT_EQ(opened[0].nOrderID, id) << c.name;
        EXPECT_EQ(opened[0].nAmount, 20000) << c.name;
        EXPECT_EQ(dlg->Ctl<QPushButton>(2221)->text(), QString::fromUtf8(c.caption)) << c.name;
    }
    EXPECT_EQ(Orders(), 1);
}

TEST_F(CardPayment, TransactionIdsStayWithTheOfficesThatHoldTheOrder)
{
    // The text starts as "none" and is overwritten only when a row is fetched, so "none" means no
    // row. `failed` is read right after Exec because it describes the last call, and it tells a
    // refusal from an empty result.
    auto tid = [](int order, bool& failed) {
        QString text = QStringLiteral("none");
        CDbStmt st(App());
        st.BindText(&text, 80);
        const short rc = App().Exec(st, CDbCall("ca_GetCardPaymentResult (%d)", order));
        failed = App().LastCallFailed();
        if (rc == 0 || rc == 1)
            st.Fetch();
        st.Close();
        return text;
    };
    Sql("INSERT INTO companies (company_id, name, parent_code) VALUES (9900, '남의 회사', 9900)"
        " ON CONFLICT (company_id) DO UPDATE SET parent_code = 9900");
    const int foreign = Scalar("INSERT INTO tbOrder (company_id, state, card_result) VALUES (9900, 2, 100)"
                               " RETURNING order_id").toInt();
    // This order belongs to the foreign company but is carried by a rider of company 10. The call
    // is accepted for it and gives no row, unlike the purely foreign order, where the call itself
    // fails.
    const int carried = Scalar(QStringLiteral("INSERT INTO tbOrder (company_id, rider_company_id, state, card_result)"
                                              " VALUES (9900, %1, 4, 100) RETURNING order_id").arg(kCompany)).toInt();
    const int own = Scalar(QStringLiteral("INSERT INTO tbOrder (company_id, state, card_result) VALUES (%1, 2, 100)"
                                          " RETURNING order_id").arg(kCompany)).toInt();
    Sql(QStringLiteral("INSERT INTO tbCardPayment (order_id, tid) VALUES (%1, 'T-F'), (%2, 'T-C'), (%3, 'T-OWN')")
            .arg(foreign).arg(carried).arg(own));
    bool failed = false;
    EXPECT_EQ(tid(own, failed), "T-OWN");
    EXPECT_FALSE(failed);
    EXPECT_EQ(tid(carried, failed), "none") << "the rider's office gets no row";
    EXPECT_FALSE(failed);
    EXPECT_EQ(tid(foreign, failed), "none");
    EXPECT_TRUE(failed) << "another head office's order is refused";
    EXPECT_EQ(tid(424242, failed), "none");
    EXPECT_FALSE(failed);
    sink.clear();
}

} // namespace
