// The order window's 출발 and 도착 buttons: the block's customer in the
// customer record dialog, the presets, the payment kind mapped there and
// back, and what the block takes after 수정 and 등록.
#include "core/CPloverApp.h"
#include "customers/CDlgCustomerInfo2.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// The company everything here runs under: the logged-in member, the order's receiving company and
// the customers that are stored.
constexpr int kHead = 1000;

using Dlg = CDlgCustomerInfo2;

// Runs each order payment through both mappings. An order has a payment kind plus a credit kind,
// while a customer has a single number, so credit orders (2,0), (2,1) and (2,2) become 1, 2 and 3.
// Kinds 1, 10 and 12 share customer kind 0 with kind 0 itself, so they can't be recovered and come
// back as 0.
TEST(OrderPayKinds, MapToTheCustomersKindsAndBack)
{
    struct Case {
        int orderPay, credit, customer;
        int backPay, backCredit; // -1: the same as the order's
    };
    const Case cases[] = {
        {0, 0, 0, -1, -1}, {1, 0, 0, 0, 0},   // 착불 comes back as 선불
        {2, 0, 1, -1, -1}, {2, 1, 2, -1, -1}, {2, 2, 3, -1, -1},
        {3, 0, 4, -1, -1}, {5, 0, 5, -1, -1}, {10, 0, 0, 0, 0}, {12, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Puts both inputs into the failure message: payment 2 with credit 1 shows as 21.
        SCOPED_TRACE(c.orderPay * 10 + c.credit);
        EXPECT_EQ(CDlgOrderNew::CustomerPayKind(c.orderPay, c.credit), c.customer);
        // -9 is expected by no case, so an output that OrderPayKind leaves unset fails the checks.
        int pay = -9, credit = -9;
        CDlgOrderNew::OrderPayKind(c.customer, pay, credit);
        EXPECT_EQ(pay, c.backPay < 0 ? c.orderPay : c.backPay);
        EXPECT_EQ(credit, c.backCredit < 0 ? c.credit : c.backCredit);
    }
}

// Gives each test a logged-in operator, a loaded document and a shown order window on the seeded
// database.
class OrderWindowRecord : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it must be asked
        // about here before the database is used.
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        doc = std::make_unique<CPloverDoc>(app);
        // The application gets a plain pointer; the fixture remains the owner and has to clear it
        // in TearDown.
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->show();
        dlg->SetReceiveCompany(kHead, false);
    }
    void TearDown() override
    {
        // The order matters: the window goes first while its document still exists, then the
        // application's pointer is cleared, and only then is the document freed, so no one is left
        // with a dangling pointer.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    // The start block of a 신용 order of credit kind 1.
    void FillStart(int customerId)
    {
        // 0 stands for a block without a customer, which leads to registering. The name set next
        // contains an apostrophe, so it also shows that the text reaches the database intact.
        dlg->m_nStartCustomerId = customerId;
        dlg->m_strStartName = QStringLiteral("출발'상회");
        dlg->m_strStartTel = QStringLiteral("0255501234");
        dlg->m_strStartDong = QStringLiteral("역삼동");
        dlg->m_strStartDept = QStringLiteral("총무부");
        dlg->m_strStartContact = QStringLiteral("김과장");
        dlg->m_strStartMap = QStringLiteral("{서울 강남구 역삼동 1}정문");
        dlg->m_strStartTel2 = QStringLiteral("0311112222");
        dlg->m_strStartCode1 = QStringLiteral("12");
        dlg->m_strStartCode2 = QStringLiteral("3");
        dlg->m_nStartDongId = 1168064000;
        dlg->m_nStartX = 310000;
        dlg->m_nStartY = 546000;
        dlg->m_nPayKind = 2;
        dlg->m_nCreditKind = 1;
        // Comes last, since it carries the members set above into the window's controls.
        dlg->DoDataExchange(false);
    }

    // Collects the messages raised during a test; the save checks print them to explain a failure.
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(OrderWindowRecord, StartOfACreditOrderRegistersAndTakesTheNewCustomer)
{
    EXPECT_TRUE(dlg->Control(528)->isEnabled());
    EXPECT_TRUE(dlg->Control(530)->isEnabled());
    FillStart(0);
    // These starting values differ from all the expected ones, so the test also fails if the hook
    // below never runs.
    int presetPay = -1;
    QString presetName, presetLot;
    int presetX = 0, presetCompany = 0;
    // Replaces running the record dialog: it receives the prepared dialog, plays the operator and
    // returns the dialog's result. Checks in it are EXPECT, because ASSERT needs a function
    // returning void.
    dlg->m_pfnRunCustomerRecord = [&](Dlg& d) {
        presetPay = d.m_nPayKind;
        presetName = d.Ctl<QLineEdit>(Dlg::IDC_NAME)->text();
        presetLot = d.m_strLotMain;
        presetX = d.m_nPosX;
        presetCompany = d.m_nCompanyID;
        // There is no stored customer yet, so only registering is possible.
        EXPECT_FALSE(d.Control(Dlg::IDC_UPDATE)->isEnabled());
        // The operator picks 신용 kind 2 and registers.
        d.Ctl<QAbstractButton>(Dlg::IDC_PAY_ONLINE)->setChecked(true);
        // Replaces the preset contact 김과장; the new name must turn up both in the database and in
        // the order block.
        d.Ctl<QLineEdit>(Dlg::IDC_MANAGER)->setText(QStringLiteral("이대리"));
        EXPECT_TRUE(d.RegisterCustomer()) << sink.texts().join('\n').toStdString();
        return d.result();
    };
    dlg->Ctl<QAbstractButton>(528)->click();
    EXPECT_EQ(presetPay, 2); // 신용 of credit kind 1
    EXPECT_EQ(presetName, QStringLiteral("출발'상회"));
    EXPECT_EQ(presetLot, QStringLiteral("12"));
    EXPECT_EQ(presetX, 310000);
    EXPECT_EQ(presetCompany, kHead);

    const int id = dlg->m_nStartCustomerId;
    // Fatal, as the query below needs a real id.
    ASSERT_GT(id, 0);
    // Joins the stored columns into one string, so a single comparison covers them:
    // 1000|출발'상회|이대리|2|12|310000.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', company_id, name, manager, pay_kind, place_no1, pos_x) "
                                    "FROM customers WHERE customer_id = %1")
                         .arg(id)),
              QStringLiteral("%1|출발'상회|이대리|2|12|310000").arg(kHead));
    // The payment mapped back: 신용 of credit kind 1 (customer kind 2).
    EXPECT_EQ(dlg->m_nPayKind, 2);
    EXPECT_EQ(dlg->m_nCreditKind, 1);
    EXPECT_EQ(dlg->m_strStartContact, QStringLiteral("이대리"));
    EXPECT_EQ(dlg->m_nStartX, 310000);
}

TEST_F(OrderWindowRecord, UpdateKeepsTheBlocksCustomerAndCancelReadsNothing)
{
    // A stored customer whose name and payment kind differ from what the block is given below, so
    // it is visible which side won.
    const int existing = Scalar(QStringLiteral("INSERT INTO customers (company_id, name, tel, base_dong, pay_kind) "
                                               "VALUES (%1, '도착고객', '0277778888', '서교동', 4) RETURNING customer_id")
                                    .arg(kHead))
                             .toInt();
    dlg->m_nDestCustomerId = existing;
    dlg->m_strDestName = QStringLiteral("다른 이름");
    dlg->m_nPayKind = 0;
    dlg->DoDataExchange(false);

    // 닫기: nothing read back.
    dlg->m_pfnRunCustomerRecord = [](Dlg& d) {
        // Leaves without saving, so the block must keep both its name and its payment kind 0.
        d.reject();
        return d.result();
    };
    dlg->OnBnClickedDestCustomer();
    EXPECT_EQ(dlg->m_strDestName, QStringLiteral("다른 이름"));
    EXPECT_EQ(dlg->m_nPayKind, 0);

    // 수정: the loaded record replaces the presets; the block keeps its id.
    dlg->m_pfnRunCustomerRecord = [&](Dlg& d) {
        // The dialog shows the stored name although the block still says 다른 이름.
        EXPECT_EQ(d.Ctl<QLineEdit>(Dlg::IDC_NAME)->text(), QStringLiteral("도착고객"));
        EXPECT_TRUE(d.UpdateCustomer()) << sink.texts().join('\n').toStdString();
        EXPECT_TRUE(d.m_bSaved);
        return d.result();
    };
    // The same window and block are used again, which also shows that the cancelled run left them
    // usable.
    dlg->OnBnClickedDestCustomer();
    EXPECT_EQ(dlg->m_nDestCustomerId, existing);
    EXPECT_EQ(dlg->m_strDestName, QStringLiteral("도착고객"));
    EXPECT_EQ(dlg->m_strDestDong, QStringLiteral("서교동"));
    // Customer kind 4 maps back to order payment 3, replacing the 0 set at the start.
    EXPECT_EQ(dlg->m_nPayKind, 3); // the customer's 송금
}

} // namespace
