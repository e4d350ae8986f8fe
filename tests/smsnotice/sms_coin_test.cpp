// SMS credit top-up: the server's move from call money to SMS credit, and
// the dialog's choices, checks and keys.
#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgSmsCoin.h"
#include "services/CMessagingService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// Head office 1100 with its branch 1102; another head office 3100.
const char kOffice[] = R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name, tel) VALUES
  (1100, 1100, 7, 11, '충전본사', '02-111-2222'), (1102, 1100, 7, 11, '충전지사', '031-333-4444'),
  (3100, 3100, 9, 31, '다른본사', '051-555-6666');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, right_settlement) VALUES
  (9101, 1100, 'coinop', corv_password_hash('pw1234'), '충전', true),
  (9102, 1102, 'coinop2', corv_password_hash('pw1234'), '지사충전', true);
)SQL";

// Runs the top-up against the test database and through its dialog. Each test starts with 10000
// call money for company 1100, 500 for 1102 and no SMS credit. The document built in SetUp gives
// the dialog the companies it can offer.
class SmsCoin : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (s_app)
            Sql(QString::fromUtf8(kOffice));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Both tables are ledgers whose balance is the sum of a company's rows, so clearing them
        // and adding one row per company sets the starting balances.
        Sql("DELETE FROM tbSmsCredit; DELETE FROM tbCallMoney;"
            "INSERT INTO tbCallMoney (company_id, amount) VALUES (1100, 10000), (1102, 500)");
        App().m_nCompanyCode = 1100;
        App().m_nUserID = 9101;
        App().m_company.m_strName = QStringLiteral("충전본사");
        LogInAs(9101);
        m_doc = std::make_unique<CPloverDoc>(App());
        // Only the two companies of this office are entered. Their names are what the dialog's
        // menu lists and what its company field matches against.
        for (const auto& [id, name] : {std::pair{1100, "충전본사"}, std::pair{1102, "충전지사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            m_doc->m_mapOurCompany.emplace(id, std::move(c));
        }
        App().m_pDoc = m_doc.get();
    }
    // App() keeps only a raw pointer to the document. It is cleared here because m_doc is
    // destroyed with the fixture right afterwards.
    void TearDown() override { App().m_pDoc = nullptr; }

    // A company without rows counts as 0, which lets the checks ask for companies that never had
    // an entry.
    static int CallMoney(int company)
    {
        return Scalar(QStringLiteral("SELECT coalesce(sum(amount), 0) FROM tbCallMoney WHERE company_id = %1")
                          .arg(company))
            .toInt();
    }
    static int Credit(int company)
    {
        return Scalar(QStringLiteral("SELECT coalesce(sum(amount), 0) FROM tbSmsCredit WHERE company_id = %1")
                          .arg(company))
            .toInt();
    }
    // The id has to belong to a line edit, since the cast gives null for any other control and is
    // used unchecked.
    static QString Text(CDlgSmsCoin& dlg, int id) { return qobject_cast<QLineEdit*>(dlg.Control(id))->text(); }

    std::unique_ptr<CPloverDoc> m_doc;
    RecordingMessageSink boxes;
};

TEST_F(SmsCoin, TheServerMovesCallMoneyToTheTargetsCredit)
{
    CMessagingService sms(App());
    EXPECT_EQ(sms.CompanyCallMoney(1100).Value(), 10000);
    // The arguments are target, amount and payer. The refusals below count on the 7000 that this
    // leaves, so a failure here ends the test.
    ASSERT_TRUE(sms.ChargeSmsCredit(1102, 3000, 1100));
    EXPECT_EQ(CallMoney(1100), 7000);
    EXPECT_EQ(CallMoney(1102), 500);
    EXPECT_EQ(sms.SmsCredit(1102).Value(), 3000);
    EXPECT_EQ(sms.SmsCredit(1100).Value(), 0);
    // Company code 1100 gives that company's own balance. The centre code 11, asked for next,
    // gives the sum of both its companies, 7000 + 500 = 7500.
    EXPECT_EQ(sms.CompanyCallMoney(1100).Value(), 7000);
    // The centre's balance is still answered for a centre code.
    EXPECT_EQ(sms.CompanyCallMoney(11).Value(), 7500);

    struct Case {
        const char* name;
        int target, amount, payer;
        int code;
        QString message;
    } cases[] = {
        {"nothing", 1102, 0, 1100, CMessagingService::kChargeBadAmount, "충전 금액을 확인해 주세요."},
        {"negative", 1102, -500, 1100, CMessagingService::kChargeBadAmount, "충전 금액을 확인해 주세요."},
        {"above the call money", 1100, 7001, 1100, CMessagingService::kChargeShort, "콜비 잔액이 부족합니다!!"},
        {"another company of the office pays", 1100, 100, 1102, CMessagingService::kChargeNotPayer,
         "로그인한 회사의 콜비로만 충전할 수 있습니다."},
        {"a target of another head office", 3100, 100, 1100, CResultCode::kCallFailed, "문자 충전을 하지 못했습니다."},
    };
    // No case may move money, so each one meets the same 7000. That is why 7001 is exactly one too
    // many in the third case.
    for (const Case& c : cases) {
        const CResult<int> r = sms.ChargeSmsCredit(c.target, c.amount, c.payer);
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.Code(), c.code) << c.name;
        EXPECT_EQ(r.Message(), c.message) << c.name;
    }
    EXPECT_EQ(CallMoney(1100), 7000);
    EXPECT_EQ(CallMoney(1102), 500);
    // The credit of all three companies is added up, so an amount booked to the wrong one would
    // show as well. Only the first top-up of 3000 may be in it.
    EXPECT_EQ(Credit(1100) + Credit(1102) + Credit(3100), 3000);
    // The other office's credit is not read either.
    EXPECT_FALSE(sms.SmsCredit(3100));
}

TEST_F(SmsCoin, TwoTopUpsAtOnceFromMoneyForOnePassOnce)
{
    // Each client gets its own session for the same operator, so the two top-ups run on separate
    // connections and really compete in the server.
    const QString tokens[2] = {TestDatabase::IssueSessionToken(DbName(), 9101),
                               TestDatabase::IssueSessionToken(DbName(), 9101)};
    ASSERT_FALSE(tokens[0].isEmpty() || tokens[1].isEmpty());
    CPloverApp apps[2];
    for (int i = 0; i < 2; ++i) {
        apps[i].m_dbConfig = App().m_dbConfig;
        apps[i].m_dbConfig.sessionToken = tokens[i];
        ASSERT_TRUE(apps[i].ConnectDatabase());
        apps[i].m_nUserID = 9101;
        apps[i].m_nCompanyCode = 1100;
    }
    CPloverApp admin;
    admin.m_dbConfig = TestDatabase::Config(DbName());
    ASSERT_TRUE(admin.ConnectDatabase());
    // A table lock lasts until its transaction ends. With autocommit on, it could not be held
    // across the statements that follow.
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetConnectAttr(admin.m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)));
    SQLHSTMT st = SQL_NULL_HSTMT;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, admin.m_hDbc, &st)));
    // SHARE mode still lets others read the ledger but blocks writing to it, so a top-up can get
    // as far as its booking and then has to wait.
    const QString lock = QStringLiteral("LOCK TABLE tbCallMoney IN SHARE MODE");
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirectW(st, (SQLWCHAR*)lock.utf16(), SQL_NTS)));
    std::atomic<int> passed{0}, shortOf{0};
    // Each top-up of 6000 fits into 10000 alone, but both together need 12000. A client that fails
    // for another reason raises neither counter, so the totals at the end would expose it.
    auto run = [&](int client) {
        const CResult<int> r = CMessagingService(apps[client]).ChargeSmsCredit(1102, 6000, 1100);
        if (r)
            ++passed;
        else if (r.Code() == CMessagingService::kChargeShort)
            ++shortOf;
    };
    std::thread t1(run, 0), t2(run, 1);
    // Both wait: one for the ledger, the other for the payer's lock.
    QString waiting;
    // Polls every 50 ms for up to 10 seconds until two lock requests are waiting. Releasing the
    // ledger earlier could let one client finish before the other starts, and nothing would be
    // tested.
    for (int i = 0; i < 200 && waiting != QLatin1String("2"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        waiting = Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted"));
    }
    // This must not be an ASSERT: returning while t1 and t2 are still joinable would end the whole
    // program, and the lock would still be held.
    EXPECT_EQ(waiting, "2");
    // The commit lets the first client book its 6000. The second then finds 4000 left and is
    // refused as short.
    SQLEndTran(SQL_HANDLE_DBC, admin.m_hDbc, SQL_COMMIT);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    t1.join();
    t2.join();
    EXPECT_EQ(passed.load(), 1);
    EXPECT_EQ(shortOf.load(), 1);
    EXPECT_EQ(CallMoney(1100), 4000);
    EXPECT_EQ(Credit(1102), 6000);
}

TEST_F(SmsCoin, TheDialogShowsBothBalancesAndChargesTheChosenCompany)
{
    Sql("INSERT INTO tbSmsCredit (company_id, amount) VALUES (1102, 2500)");
    CDlgSmsCoin dlg(App());
    dlg.OnInitDialog();
    EXPECT_EQ(Text(dlg, CDlgSmsCoin::IDC_CALL_MONEY), "10,000");
    // The dialog starts with the logged-in company as its target. That company has no credit rows,
    // so its credit shows as 0.
    EXPECT_EQ(dlg.m_nTargetID, 1100);
    EXPECT_EQ(dlg.CompanyEdit()->text(), "충전본사");
    EXPECT_EQ(Text(dlg, CDlgSmsCoin::IDC_SMS_MONEY), "0");

    // "▼" lists the group, the target checked; a choice loads its credit.
    QStringList items;
    // This replaces the popup. It notes each entry, with a star for the checked one, and returns
    // the action whose data holds company 1102, as if the user had clicked it.
    dlg.m_fnRunMenu = [&items](QMenu& menu) {
        QAction* pick = nullptr;
        for (QAction* a : menu.actions()) {
            items << QStringLiteral("%1%2").arg(a->text(), a->isChecked() ? "*" : "");
            if (a->data().toInt() == 1102)
                pick = a;
        }
        return pick;
    };
    dlg.OnCompanyMenu();
    EXPECT_EQ(items, QStringList({"충전본사*", "충전지사"}));
    EXPECT_EQ(dlg.m_nTargetID, 1102);
    EXPECT_EQ(dlg.CompanyEdit()->text(), "충전지사");
    EXPECT_EQ(Text(dlg, CDlgSmsCoin::IDC_SMS_MONEY), "2,500");

    // The whole call money may go; the question shows it with separators.
    qobject_cast<QLineEdit*>(dlg.Control(CDlgSmsCoin::IDC_AMOUNT))->setText(QStringLiteral("10000"));
    dlg.OnCharge();
    EXPECT_EQ(boxes.texts(), QStringList({"금액:   10,000 원\r\n입금 하시겠습니까?"}));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(CallMoney(1100), 0);
    // The new credit is added to what was there, 2500 + 10000 = 12500, and the target's own call
    // money stays as it was.
    EXPECT_EQ(Credit(1102), 12500);
    EXPECT_EQ(CallMoney(1102), 500);
}

TEST_F(SmsCoin, AmountChecksAndARefusalKeepTheDialogOpen)
{
    const QString shortText = QStringLiteral("콜비 잔액이 부족합니다!!");
    // Empty, zero, unreadable and negative amounts get the same text as 10001, which is one above
    // the balance. The single box shows that the dialog refuses them before it asks for
    // confirmation.
    for (const char* amount : {"", "0", "abc", "-5", "10001"}) {
        boxes.clear();
        CDlgSmsCoin dlg(App());
        dlg.OnInitDialog();
        qobject_cast<QLineEdit*>(dlg.Control(CDlgSmsCoin::IDC_AMOUNT))->setText(QString::fromUtf8(amount));
        dlg.OnCharge();
        EXPECT_EQ(boxes.texts(), QStringList({shortText})) << amount;
        EXPECT_NE(dlg.result(), QDialog::Accepted) << amount;
    }
    // The call money went down after the dialog read it: the server refuses,
    // the dialog stays with the reason and the balance as it is now.
    boxes.clear();
    CDlgSmsCoin dlg(App());
    dlg.OnInitDialog();
    Sql("INSERT INTO tbCallMoney (company_id, amount) VALUES (1100, -9000)");
    // The dialog still holds the 10000 it read at the start, so 5,000 passes its own check and the
    // question is asked. The thousands separator is accepted in the input.
    qobject_cast<QLineEdit*>(dlg.Control(CDlgSmsCoin::IDC_AMOUNT))->setText(QStringLiteral("5,000"));
    dlg.OnCharge();
    EXPECT_EQ(boxes.texts(), QStringList({"금액:   5,000 원\r\n입금 하시겠습니까?", shortText}));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The field is read again after the refusal and shows 10000 - 9000 = 1000, so the next attempt
    // is checked against the real balance.
    EXPECT_EQ(Text(dlg, CDlgSmsCoin::IDC_CALL_MONEY), "1,000");
    EXPECT_EQ(Credit(1100), 0);
}

TEST_F(SmsCoin, EnterInTheAmountChargesOnlyWithTheFlag)
{
    CDlgSmsCoin dlg(App());
    dlg.OnInitDialog();
    auto* amount = qobject_cast<QLineEdit*>(dlg.Control(CDlgSmsCoin::IDC_AMOUNT));
    amount->setText(QStringLiteral("1000"));
    // No: nothing charged, the flag cleared.
    boxes.answers = {IDNO};
    // The first Enter already asks, so the flag is set when the dialog opens. Answering No clears
    // it, which makes the next Enter only set it again.
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(dlg.m_bEnter);
    // One Enter only sets the flag; the next asks again.
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(dlg.m_bEnter);
    // Enter on a button sets the flag and does nothing else.
    dlg.m_bEnter = false;
    QTest::keyClick(dlg.Control(CDlgSmsCoin::IDC_CLOSE), Qt::Key_Return);
    EXPECT_TRUE(dlg.m_bEnter);
    EXPECT_EQ(dlg.result(), 0);
    QTest::keyClick(amount, Qt::Key_Return);
    // One question came from the first Enter and one from this last one. The two presses between
    // them asked nothing.
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Credit(1100), 1000);
}

TEST_F(SmsCoin, EnterInTheCompanyFieldTakesItsCandidate)
{
    Sql("INSERT INTO tbSmsCredit (company_id, amount) VALUES (1102, 700)");
    CDlgSmsCoin dlg(App());
    dlg.show();
    dlg.OnInitDialog();
    CACEdit* edit = dlg.CompanyEdit();
    // The field holds the name of the starting company, so it is cleared before typing. The dialog
    // was shown first because only a visible window can give the field the focus.
    edit->setFocus();
    edit->clear();
    edit->insert(QStringLiteral("충전지"));
    // The typed part 충전지 fits 충전지사 but not 충전본사. Enter here picks the company and loads its
    // credit, and it must not start the charge or close the dialog.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dlg.m_nTargetID, 1102);
    EXPECT_EQ(Text(dlg, CDlgSmsCoin::IDC_SMS_MONEY), "700");
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

} // namespace
