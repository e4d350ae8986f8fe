// The call-money procedures against the test database, through the office
// service: transfers and their refusals, two transfers at once, virtual
// charges, refund decisions, withdrawal requests and the centre save.
#include "core/CObjCompany.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Runs a statement on the connection as it is (in its open transaction).
bool Direct(CPloverApp& app, const QString& sql)
{
    // The statement is made on the caller's own connection, so a lock taken through it lasts until
    // that connection's transaction ends.
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, app.m_hDbc, &st)))
        return false;
    const SQLRETURN rc = SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS);
    // Freed on failure too; the outcome is already held in rc.
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return SQL_SUCCEEDED(rc);
}

// Head office 700 is call centre 700, with branch 701 and a second centre
// 702 in group 7; head office 800 of another office. Head office 516
// approves refunds; 517 is its branch, 518 a company of another group.
class CallMoneyDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without an application object there is no connection to insert the companies through.
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (700, 700, 700, 7, '칠백본사'), (701, 700, 700, 7, '칠백지사'), (702, 700, 702, 7, '칠백센터'),
  (800, 800, 800, 8, '팔백본사'),
  (516, 516, 516, 5, '승인본사'), (517, 516, 516, 5, '승인지사'), (518, 516, 516, 6, '다른그룹');
)SQL"));
    }

protected:
    // Logs in as an operator of the company, as the client knows it.
    static void LogIn(int company, int parent)
    {
        App().m_nUserID = LogInToCompany(company);
        // With the settlement right given to every login, the refusals tested below come from how
        // the companies are related and not from a missing operator right.
        Sql(QStringLiteral("UPDATE operators SET right_settlement = true WHERE user_id = %1").arg(App().m_nUserID));
        // This is the client's own picture of the session, kept apart from what the server knows.
        // The centre save test changes it on purpose to make the two disagree.
        App().m_nCompanyCode = company;
        App().m_company.m_nParentCode = parent;
        App().m_company.m_nCenterCode =
            Scalar(QStringLiteral("SELECT center_code FROM companies WHERE company_id = %1").arg(company)).toInt();
    }
    static void Charge(int company, int amount)
    {
        // Inserts straight into the ledger, past the service. The tests expect exact balances, so
        // they rely on a ledger without earlier entries for their companies.
        Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) VALUES (%1, %2)").arg(company).arg(amount));
    }
    static int Balance(int company)
    {
        // The balance is the sum of the ledger entries. A sum over no rows is NULL, which COALESCE
        // turns into 0.
        return Scalar(QStringLiteral("SELECT COALESCE(sum(amount), 0) FROM tbCallMoney WHERE company_id = %1")
                          .arg(company))
            .toInt();
    }
    static int LedgerRows()
    {
        return Scalar(QStringLiteral("SELECT count(*) FROM tbCallMoney")).toInt();
    }
    // The pointer leads into the caller's vector and is valid only as long as that vector; null
    // means the company is not listed.
    static const COfficeService::tagGroupCallMoneyRow* Row(
        const std::vector<COfficeService::tagGroupCallMoneyRow>& rows, int company)
    {
        for (const auto& r : rows)
            if (r.nCompanyID == company)
                return &r;
        return nullptr;
    }
};

TEST_F(CallMoneyDb, TransferMovesTheAmountAndAShortBalanceGivesMinus100)
{
    RecordingMessageSink sink;
    LogIn(701, 700);
    Charge(701, 10000);
    COfficeService office(App());
    const CResult<int> moved = office.TransferCallMoney(701, 702, 3000, QStringLiteral("이전 'a'"));
    ASSERT_TRUE(moved) << moved.Message().toStdString();
    EXPECT_EQ(Balance(701), 7000);
    EXPECT_EQ(Balance(702), 3000);
    // One transfer writes two entries, each naming the other side: minus the amount with kind 1
    // for the sender, plus the amount with kind 2 for the receiver. The filter on kind leaves out
    // the row made by Charge(). The quotes in the memo must survive.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(concat_ws(':', company_id, amount, kind, counterpart, memo), ','"
                                    " ORDER BY entry_id) FROM tbCallMoney WHERE kind IN (1, 2)")),
              QStringLiteral("701:-3000:1:702:이전 'a',702:3000:2:701:이전 'a'"));
    // the balance the dialog reads
    EXPECT_EQ(office.ChargeBalance(701).Value(), 7000);

    // 7001 against a balance of 7000 is the smallest amount that must be refused.
    const CResult<int> shortOf = office.TransferCallMoney(701, 702, 7001, QString());
    EXPECT_FALSE(shortOf);
    EXPECT_EQ(shortOf.Code(), COfficeService::kShortCallMoney);
    EXPECT_EQ(shortOf.Message(), QStringLiteral("출금 금액이 모자랍니다.\n\n현재 콜비를 확인하세요."));
    EXPECT_EQ(Balance(701), 7000);
    EXPECT_EQ(Balance(702), 3000);
    // the whole balance may go
    EXPECT_TRUE(office.TransferCallMoney(701, 702, 7000, QString()));
    EXPECT_EQ(Balance(701), 0);
    // The refusal comes back in the result only; the service itself shows no message box.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CallMoneyDb, TransferRefusalsMoveNothing)
{
    RecordingMessageSink sink;
    LogIn(701, 700);
    Charge(701, 10000);
    const int rows = LedgerRows();
    struct Case {
        int sender, receiver, amount, code;
        const char* why;
    };
    // Code -1 stands for the amount, -2 for the receiver and -3 for the sender. The balance of
    // 10000 covers every amount here, so a short balance cannot be the reason for a refusal.
    const Case cases[] = {
        {701, 702, 0, -1, "zero amount"},
        {701, 702, -500, -1, "negative amount"},
        {701, 800, 1000, -2, "a company of another head office"},
        {701, 701, 1000, -2, "the sender itself"},
        {701, -1, 1000, -2, "no receiver taken"},
        {701, 9999, 1000, -2, "no such company"},
        {700, 702, 1000, -3, "a sender that is not the session's company"},
    };
    COfficeService office(App());
    for (const Case& c : cases) {
        const CResult<int> r = office.TransferCallMoney(c.sender, c.receiver, c.amount, QString());
        EXPECT_FALSE(r) << c.why;
        EXPECT_EQ(r.Code(), c.code) << c.why;
        EXPECT_TRUE(r.Message().startsWith(QStringLiteral("충전금을 이전하지 못했습니다."))) << c.why;
    }
    // The row count also catches entries booked for companies other than 701, as in the last case,
    // which the balance of 701 alone would not show.
    EXPECT_EQ(LedgerRows(), rows);
    EXPECT_EQ(Balance(701), 10000);
}

// Two PCs of the branch move money at once from a balance that covers one
// of them: exactly one passes. The fixture holds the ledger's inserts back
// until both transfers have started, so that both have read the balance
// (or wait to) before either writes.
TEST_F(CallMoneyDb, TwoTransfersAtOnceCannotOverdraw)
{
    LogIn(701, 700);
    // Two tokens for the same operator, so that each client below connects with a session of its
    // own.
    const QString tokens[2] = {TestDatabase::IssueSessionToken(DbName(), App().m_nUserID),
                               TestDatabase::IssueSessionToken(DbName(), App().m_nUserID)};
    ASSERT_FALSE(tokens[0].isEmpty() || tokens[1].isEmpty());
    CPloverApp apps[2];
    for (int i = 0; i < 2; ++i) {
        apps[i].m_dbConfig = App().m_dbConfig;
        // The token has to be replaced before ConnectDatabase, which logs in with this
        // configuration.
        apps[i].m_dbConfig.sessionToken = tokens[i];
        ASSERT_TRUE(apps[i].ConnectDatabase());
        apps[i].m_nUserID = App().m_nUserID;
        apps[i].m_nCompanyCode = 701;
    }
    CPloverApp admin;
    admin.m_dbConfig = TestDatabase::Config(DbName());
    ASSERT_TRUE(admin.ConnectDatabase());
    // The table lock lasts only as long as its transaction, so the connection must not commit by
    // itself after each statement.
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(admin.m_hDbc, SQL_ATTR_AUTOCOMMIT,
                                                reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Tops the balance up to 5000: by 5000 from an empty ledger, and by 4000 in later rounds,
        // when 1000 was left over. It must come before the lock, which would hold this insert back
        // too.
        Charge(701, 5000 - Balance(701));
        ASSERT_EQ(Balance(701), 5000);
        // SHARE mode lets others read the table but makes their inserts wait until the commit
        // below.
        ASSERT_TRUE(Direct(admin, QStringLiteral("LOCK TABLE tbCallMoney IN SHARE MODE")));
        std::atomic<int> passed{0}, shortOf{0};
        // The threads only count outcomes, and the main thread does the checking. A failure of
        // another kind raises neither counter, so the checks after the joins notice it.
        auto run = [&](int client) {
            const CResult<int> r = COfficeService(apps[client]).TransferCallMoney(701, 702, 4000, QString());
            if (r)
                ++passed;
            else if (r.Code() == COfficeService::kShortCallMoney)
                ++shortOf;
        };
        std::thread t1(run, 0), t2(run, 1);
        // both wait: for the ledger, or for the other's hold of the balance
        QString waiting;
        // Polls for up to 200 times 50 ms, ten seconds, until both transfers are blocked.
        for (int i = 0; i < 200 && waiting != QLatin1String("2"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // pg_locks covers the whole server, so the count of 2 assumes that nobody else is
            // waiting for a lock at the time.
            waiting = Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted"));
        }
        // Not an ASSERT: leaving here would skip the commit and the joins, and destroying a
        // running std::thread ends the program.
        EXPECT_EQ(waiting, "2");
        SQLEndTran(SQL_HANDLE_DBC, admin.m_hDbc, SQL_COMMIT);
        t1.join();
        t2.join();
        ASSERT_EQ(passed.load(), 1);
        ASSERT_EQ(shortOf.load(), 1);
        // 5000 less one transfer of 4000. Had both passed on the balance they first read, it would
        // be -3000.
        ASSERT_EQ(Balance(701), 1000);
    }
}

TEST_F(CallMoneyDb, VirtualChargeRaisesTheBalanceButNotTheRefundable)
{
    RecordingMessageSink sink;
    LogIn(700, 700);
    Charge(701, 10000);
    COfficeService office(App());
    const CResult<int> charged = office.ChargeVirtualCallMoney(701, App().m_nUserID, 5000, 700, QStringLiteral("지원"));
    ASSERT_TRUE(charged) << charged.Message().toStdString();
    const auto rows = office.GroupCallMoney(700);
    ASSERT_TRUE(rows);
    const auto* branch = Row(rows.Value(), 701);
    ASSERT_NE(branch, nullptr);
    // 10000 real and 5000 virtual money. Only the real part can be refunded.
    EXPECT_EQ(branch->nBalance, 15000);
    EXPECT_EQ(branch->nRefundable, 10000);
    EXPECT_EQ(branch->strName, QStringLiteral("칠백지사"));
    // the group is 700, 701 and 702; the other office is not in it
    QList<int> codes;
    for (const auto& r : rows.Value())
        codes << r.nCompanyID;
    // The comparison includes the order, so the rows must come sorted by company.
    EXPECT_EQ(codes, (QList<int>{700, 701, 702}));
    const auto cost = office.CompanyCost(701);
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->strName, QStringLiteral("칠백지사"));
    EXPECT_EQ(cost->nBalance, 15000);

    // A transfer of the branch spends the real money first; what is left
    // virtual stays virtual at the receiver.
    LogIn(701, 700);
    // The 12000 takes all 10000 of real money and 2000 of the virtual. That leaves 701 with 3000
    // virtual, nothing of it refundable, while 702 gets 12000 of which 10000 is refundable.
    ASSERT_TRUE(office.TransferCallMoney(701, 702, 12000, QString()));
    // Back to the centre: the login as 701 was needed only because a transfer must come from the
    // session's own company.
    LogIn(700, 700);
    const auto after = office.GroupCallMoney(700);
    EXPECT_EQ(Row(after.Value(), 701)->nRefundable, 0);
    EXPECT_EQ(Row(after.Value(), 702)->nBalance, 12000);
    EXPECT_EQ(Row(after.Value(), 702)->nRefundable, 10000);

    // refusals: the own centre, another centre, nothing to charge
    struct Case {
        int company, amount, center, code;
    };
    // In order: the centre charging itself, a zero amount, and a centre other than the session's.
    // The message is the same for all three, so only the code tells them apart.
    for (const Case c : {Case{700, 1000, 700, -2}, Case{701, 0, 700, -1}, Case{701, 1000, 702, -3}}) {
        const CResult<int> r = office.ChargeVirtualCallMoney(c.company, App().m_nUserID, c.amount, c.center, QString());
        EXPECT_FALSE(r) << c.company << "/" << c.center;
        EXPECT_EQ(r.Code(), c.code) << c.company << "/" << c.center;
        EXPECT_EQ(r.Message(), QStringLiteral("오류로 인하여 충전이 되지 않았습니다."));
    }
    // a company of another head office is refused before anything is read
    EXPECT_FALSE(office.ChargeVirtualCallMoney(800, App().m_nUserID, 1000, 700, QString()));
    EXPECT_EQ(Balance(800), 0);
}

TEST_F(CallMoneyDb, RefundsAreApprovedBySettingAndCancelledByTheGroup)
{
    RecordingMessageSink sink;
    Charge(517, 50000);
    auto request = [](int amount) {
        // No state is given, so the request takes the column's default, which state() shows as 1,
        // pending.
        Sql(QStringLiteral("INSERT INTO tbCallMoneyRebate (company_id, amount) VALUES (517, %1)").arg(amount));
    };
    // Lists the states of all requests in the order they were made: 1 pending, 0 approved, 2
    // cancelled.
    auto state = [] {
        return Scalar(QStringLiteral("SELECT string_agg(state::text, ',' ORDER BY rebate_id) FROM tbCallMoneyRebate"));
    };
    request(20000);
    COfficeService office(App());

    LogIn(517, 516);
    EXPECT_FALSE(office.IsRebateApprover().Value());
    auto rows = office.GroupCallMoney(517);
    ASSERT_NE(Row(rows.Value(), 517), nullptr);
    EXPECT_EQ(Row(rows.Value(), 517)->nRefundRequest, 1);
    // The pending 20000 is already held back from the 50000, so it cannot be asked for a second
    // time.
    EXPECT_EQ(Row(rows.Value(), 517)->nRefundable, 30000);
    const CResult<int> notApprover = office.SetRebateState(517, COfficeService::kRebateApprove, 516);
    EXPECT_EQ(notApprover.Code(), COfficeService::kNoRight);
    EXPECT_EQ(notApprover.Message(), QStringLiteral("환급을 승인할 권한이 없습니다."));
    EXPECT_EQ(state(), "1");

    // a company of another group of the office may not cancel
    LogIn(518, 516);
    // 518 has the same head office as 517 but is in group 6 and not 5, so a shared head office is
    // not enough.
    EXPECT_EQ(office.SetRebateState(517, COfficeService::kRebateCancel, 516).Code(), COfficeService::kNoRight);
    EXPECT_EQ(state(), "1");

    // the approving company
    LogIn(516, 516);
    EXPECT_TRUE(office.IsRebateApprover().Value());
    // Even the approver is refused when the centre passed is not the right one. The request stays
    // pending, and the approval that follows still finds it.
    EXPECT_EQ(office.SetRebateState(517, COfficeService::kRebateApprove, 700).Code(), -3) << "another centre";
    ASSERT_TRUE(office.SetRebateState(517, COfficeService::kRebateApprove, 516));
    EXPECT_EQ(state(), "0");
    EXPECT_EQ(Balance(517), 30000);
    // nothing pending any more
    EXPECT_EQ(office.SetRebateState(517, COfficeService::kRebateApprove, 516).Code(), 0);
    EXPECT_EQ(Balance(517), 30000);

    // the requester cancels its own request
    request(5000);
    LogIn(517, 516);
    ASSERT_TRUE(office.SetRebateState(517, COfficeService::kRebateCancel, 516));
    EXPECT_EQ(state(), "0,2");
    // A cancelled request books nothing, so the 5000 stays in the balance.
    EXPECT_EQ(Balance(517), 30000);

    // another head office cannot even name the company
    LogIn(700, 700);
    // Here the call itself fails, unlike the refusals above, which come back as a result code.
    EXPECT_TRUE(office.SetRebateState(517, COfficeService::kRebateCancel, 700).CallFailed());
}

TEST_F(CallMoneyDb, WithdrawalAboveTheBalanceIsRefusedByTheServer)
{
    RecordingMessageSink sink;
    LogIn(700, 700);
    Charge(700, 8000);
    Charge(701, 2000); // the centre's balance counts its companies
    COfficeService office(App());
    EXPECT_EQ(office.CenterCallMoney(700).Value(), 10000);
    // One more than the 10000 that the centre and its branch hold together.
    const CResult<int> above = office.CallMoneyRequest(700, 10001, QStringLiteral("칠백본사"), QStringLiteral("0101234"));
    EXPECT_EQ(above.Code(), COfficeService::kShortCallMoney);
    EXPECT_EQ(above.Message(), QStringLiteral("현재 콜비잔액 보다 많은 금액을 입력 하였습니다."));
    EXPECT_EQ(office.CallMoneyRequest(700, 0, QString(), QString()).Code(), -1);
    // Neither refusal has left a request behind.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbCallMoneyWithdraw")), "0");
    // The whole centre balance may be requested, although 700 by itself holds only 8000.
    ASSERT_TRUE(office.CallMoneyRequest(700, 10000, QStringLiteral("칠백본사"), QStringLiteral("0101234")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws(':', company_id, amount, name, contact)"
                                    " FROM tbCallMoneyWithdraw")),
              QStringLiteral("700:10000:칠백본사:0101234"));
}

TEST_F(CallMoneyDb, CentreSaveNeedsTheHeadOfficeRight)
{
    RecordingMessageSink sink;
    COfficeService office(App());
    COfficeService::tagCenterInfo info;
    info.nCompanyCode = 702;
    info.strKeyPhone = QStringLiteral("02-100-'1'");
    info.strMemo = QStringLiteral("센터 메모");
    info.nQuickCashFee = 10;
    info.nQuickCreditFee = 500;
    info.nTruckCashFee = 20;
    info.nTruckCreditFee = 1000;
    info.nRunningCost = 300000;
    // Reads both tables that the save touches in one line. The LEFT JOIN still gives a row when
    // the centre has no fees stored yet, and concat_ws leaves out NULL values.
    auto fees = [] {
        return Scalar(QStringLiteral("SELECT concat_ws(':', c.key_phone, c.memo, f.quick_cash_fee, f.quick_credit_fee,"
                                     " f.truck_cash_fee, f.truck_credit_fee, f.running_cost) FROM companies c"
                                     " LEFT JOIN center_fees f USING (company_id) WHERE c.company_id = 702"));
    };
    const QString before = fees();

    // a branch: refused before the call, and by the server when the client
    // believes otherwise
    LogIn(701, 700);
    // The client knows 701 as a company under 700, so the service refuses before it calls the
    // server.
    const CResult<int> client = office.SaveCenterInfo(info);
    EXPECT_EQ(client.Code(), COfficeService::kNoRight);
    EXPECT_EQ(client.Message(), QStringLiteral("수정 권한이 없습니다!!"));
    // Makes the client take 701 for its own head office. Its check now passes and the server has
    // to refuse, with the same code and text.
    App().m_company.m_nParentCode = 701;
    const CResult<int> server = office.SaveCenterInfo(info);
    EXPECT_EQ(server.Code(), COfficeService::kNoRight);
    EXPECT_EQ(server.Message(), QStringLiteral("수정 권한이 없습니다!!"));
    EXPECT_EQ(fees(), before);

    // LogIn also sets the parent code again, undoing the change made above.
    LogIn(700, 700);
    ASSERT_TRUE(office.SaveCenterInfo(info));
    EXPECT_EQ(fees(), QStringLiteral("02-100-'1':센터 메모:10:500:20:1000:300000"));
    info.nRunningCost = 0;
    // A memo of 128 characters is too long and gives -1. The save after it differs only in the
    // memo, which shows that the running cost of 0 was not the cause.
    info.strMemo = QString(128, QLatin1Char('m'));
    EXPECT_EQ(office.SaveCenterInfo(info).Code(), -1);
    info.strMemo.clear();
    ASSERT_TRUE(office.SaveCenterInfo(info));
    // The two colons in a row show that the memo is stored as an empty string: concat_ws would
    // have skipped a NULL together with its separator.
    EXPECT_EQ(fees(), QStringLiteral("02-100-'1'::10:500:20:1000:0"));
    // a company of another head office
    info.nCompanyCode = 800;
    EXPECT_TRUE(office.SaveCenterInfo(info).CallFailed());
}

} // namespace
