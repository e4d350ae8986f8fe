// The refund procedures against the real server, through the office
// service: a request and its lists, its approval, the refusals of amounts,
// rights and other head offices, the bank relay's result, and the lists'
// periods and targets.
#include "rebate/RebateFixture.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"

namespace {

using Office = COfficeService;

// Runs refund requests from entry to approval, through COfficeService and against the database,
// and checks each outcome in the service's lists, in the tables or in both. App() holds the login,
// so LogIn changes whose rights the next call has, even for an office built earlier. SetUp empties
// the money tables before each test, but companies and riders are put in once for the suite, so a
// test that alters a company must restore it. Find returns null for a missing number; its pointer
// leads into the given vector and dies with it.
const Office::tagSendMoneyRow* Find(const std::vector<Office::tagSendMoneyRow>& rows, int id)
{
    for (const auto& r : rows)
        if (r.nID == id)
            return &r;
    return nullptr;
}

TEST_F(RebateDb, ARequestIsListedAndApprovedByAnApprovingCompany)
{
    RecordingMessageSink sink;
    Charge(517, 50000);
    LogIn(517);
    Office office(App());
    const CResult<int> r = office.RequestRebate(517, 20000);
    ASSERT_TRUE(r) << r.Message().toStdString();
    EXPECT_EQ(r.Value(), 1);

    // the dialog's list: the account as it stood, the amount as digits
    const auto requests = office.RebateRequests(517);
    ASSERT_TRUE(requests);
    ASSERT_EQ(requests->size(), 1u);
    const Office::tagRebateRequestRow& q = requests->front();
    // toInt gives 0 for text that is not a number, so the check for a positive value also proves
    // that the list shows a usable number.
    const int number = q.strRequestNo.toInt();
    EXPECT_GT(number, 0);
    EXPECT_EQ(q.strAmount, QStringLiteral("20000"));
    EXPECT_EQ(q.strBank, QStringLiteral("국민은행"));
    EXPECT_EQ(q.strAccount, QStringLiteral("123-45-678901"));
    EXPECT_EQ(q.strHolder, QStringLiteral("(주)승인지사"));
    EXPECT_EQ(q.strResult, QStringLiteral("승인대기"));
    EXPECT_EQ(q.strResultCode, QString());
    EXPECT_EQ(q.dtRequest.date(), QDate::currentDate());

    // the centre's page 177: the company and the pending flag of the request
    LogIn(516);
    const QDate today = QDate::currentDate();
    // The 0 names no single company, so the requests of the whole centre are listed; the 1 selects
    // company refunds, where 0 would select rider withdrawals.
    auto list = office.SendMoneyList(516, 0, 1, today, today);
    ASSERT_TRUE(list);
    const Office::tagSendMoneyRow* row = Find(list.Value(), number);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->strCompany, QStringLiteral("승인지사"));
    EXPECT_EQ(row->nAmount, 20000);
    EXPECT_EQ(row->nCompanyID, 517);
    EXPECT_EQ(row->nPending, 1);
    EXPECT_EQ(row->strText, QStringLiteral("승인대기"));

    // The state is set by company and centre, without a request number, so the row has to carry
    // the company that asked and not the centre that lists it.
    ASSERT_TRUE(office.SetRebateState(row->nCompanyID, Office::kRebateApprove, App().m_company.m_nCenterCode));
    EXPECT_EQ(Column(number, "state"), "0");
    // Approval takes the refund off the balance: 50000 charged less 20000 leaves 30000.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sum(amount) FROM tbCallMoney WHERE company_id = 517")), "30000");
    // row points into the list that is replaced here and must not be used afterwards, so the
    // request is looked up again. This time company 517 is named instead of 0.
    list = office.SendMoneyList(516, 517, 1, today, today);
    ASSERT_NE(Find(list.Value(), number), nullptr);
    EXPECT_EQ(Find(list.Value(), number)->nPending, 0);
    EXPECT_EQ(Find(list.Value(), number)->strText, QStringLiteral("승인"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RebateDb, AmountsOutsideTheRefundableAreRefused)
{
    RecordingMessageSink sink;
    Charge(517, 30000);
    // The virtual part does not count as refundable: the amounts add up to 35000, but 35000 - 5000
    // leaves 30000, and so 30001 is already refused below.
    Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount, virtual_amount) VALUES (517, 5000, 5000)"));
    LogIn(517);
    Office office(App());
    // Zero and negative amounts give -1, amounts above the refundable -100. The two ends of int
    // show that neither check is upset by an overflow or a change of sign.
    struct Case {
        int amount;
        int code;
    } cases[] = {{-1, -1}, {0, -1}, {30001, -100}, {INT_MIN, -1}, {INT_MAX, -100}};
    for (const Case& c : cases) {
        const CResult<int> r = office.RequestRebate(517, c.amount);
        EXPECT_FALSE(r) << c.amount;
        EXPECT_EQ(r.Code(), c.code) << c.amount;
        EXPECT_FALSE(r.Message().isEmpty()) << c.amount;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate")), 0);
    // what is pending is no longer refundable: the server computes it
    ASSERT_TRUE(office.RequestRebate(517, 20000));
    // Of the 30000, 20000 are now pending, so 10000 are left and 10001 is one too many. The
    // message names what is left, not the whole balance.
    const CResult<int> above = office.RequestRebate(517, 10001);
    EXPECT_EQ(above.Code(), -100);
    EXPECT_EQ(above.Message(), QStringLiteral("환급가능금액(10,000원)보다 많은 금액은 요청할 수 없습니다."));
    // Exactly the remaining amount is accepted, and it becomes a second pending request beside the
    // first instead of replacing it.
    EXPECT_TRUE(office.RequestRebate(517, 10000));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate WHERE state = 1")), 2);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

// A refund is paid to the company's account: without its bank, number or
// holder the server refuses the request, whoever sends it.
TEST_F(RebateDb, ARequestWithoutAnAccountIsRefused)
{
    RecordingMessageSink sink;
    Charge(517, 50000);
    LogIn(517);
    Office office(App());
    struct Case {
        const char* name;
        const char* update; // of company 517's account
    };
    // Each entry is the SET part of an UPDATE and takes away one piece of the account, or all of
    // it. The holder of a single space shows that blanks count as missing.
    const Case cases[] = {
        {"no account at all", "bank_code = 0, bank_name = '', account_no = '', account_holder = ''"},
        {"no number", "account_no = ''"},
        {"no holder", "account_holder = ' '"},
        {"no bank", "bank_code = 0, bank_name = ''"},
    };
    // These must stay the values SetUpTestSuite gives company 517, because other tests of the
    // suite compare the account with them.
    const QString kept = QStringLiteral("bank_code = 4, bank_name = '국민은행', account_no = '123-45-678901', "
                                        "account_holder = '(주)승인지사'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("UPDATE companies SET %1 WHERE company_id = 517").arg(QString::fromUtf8(c.update)));
        const CResult<int> r = office.RequestRebate(517, 10000);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Code(), -4);
        EXPECT_TRUE(r.Message().contains(QStringLiteral("계좌"))) << qPrintable(r.Message());
        // a client that asks the server directly is refused the same way
        EXPECT_EQ(AppScalar(QStringLiteral("SELECT code FROM ca_SendMoneyIn1(1, 517, 10000)")), QStringLiteral("-4"));
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate")), 0);
        // Restoring inside the loop lets each case start from a complete account, so its refusal
        // comes from its own gap. The loop uses only EXPECT: a failed ASSERT would leave the test
        // before this line and later tests would find a changed account.
        Sql(QStringLiteral("UPDATE companies SET %1 WHERE company_id = 517").arg(kept));
    }
    // The same amount passes once the account is whole again, so the refusals above came from the
    // account and not from the balance.
    EXPECT_TRUE(office.RequestRebate(517, 10000));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate")), 1);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RebateDb, RightsOfRequestApprovalAndOtherHeadOffices)
{
    RecordingMessageSink sink;
    Charge(517, 50000);
    Office office(App());

    // a company of another group may not ask for 517's money
    LogIn(518);
    // Company 518 has the same centre as 517, so the call goes through and is answered with the
    // refusal code -2; for head office 700 the call itself fails.
    EXPECT_EQ(office.RequestRebate(517, 1000).Code(), -2);
    // a company of another head office cannot even name it
    LogIn(700);
    EXPECT_TRUE(office.RequestRebate(517, 1000).CallFailed());
    EXPECT_TRUE(office.RebateRequests(517).CallFailed());
    EXPECT_TRUE(office.BankInfo(517).CallFailed());
    EXPECT_TRUE(office.SendMoneyList(516, 0, 1, QDate::currentDate(), QDate::currentDate()).CallFailed());
    // Here the centre is the caller's own and only the company is foreign, while the line before
    // names a foreign centre. Either one is enough to fail the call.
    EXPECT_TRUE(office.SendMoneyList(700, 517, 1, QDate::currentDate(), QDate::currentDate()).CallFailed());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate")), 0);
    sink.clear();

    LogIn(517);
    // The request is inserted directly in state 1, pending, without passing the checks of
    // RequestRebate.
    const int pending = Rebate(517, 10000, QDateTime::currentDateTime());
    // the requester itself does not approve
    EXPECT_EQ(office.SetRebateState(517, Office::kRebateApprove, 516).Code(), Office::kNoRight);
    EXPECT_EQ(Column(pending, "state"), "1");
    // a request cancelled is no longer pending: nothing to approve
    ASSERT_TRUE(office.SetRebateState(517, Office::kRebateCancel, 516));
    LogIn(516);
    const CResult<int> none = office.SetRebateState(517, Office::kRebateApprove, 516);
    // Code 0 means that no request was handled, unlike the negative refusals; the result still
    // carries a message for the operator.
    EXPECT_EQ(none.Code(), 0);
    EXPECT_EQ(none.Message(), QStringLiteral("처리할 환급 요청이 없습니다."));
    EXPECT_EQ(Column(pending, "state"), "2");
    // Neither the cancelling nor the vain approval moved money, so the whole charge is still
    // there.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sum(amount) FROM tbCallMoney WHERE company_id = 517")), "50000");
}

TEST_F(RebateDb, RelayResultIsStoredOnlyInItsForm)
{
    RecordingMessageSink sink;
    LogIn(517);
    const int number = Rebate(517, 10000, QDateTime::currentDateTime());
    Office office(App());
    // Refused as codes are five characters, punctuation, an empty text and a blank between
    // characters; refused as request numbers are zero and negative ones.
    struct Case {
        int number;
        const char* code;
        int refusal; // 0: stored
    } cases[] = {
        {number, "12345", -1}, {number, "'; -", -1}, {number, "", -1},     {number, "9 9", -1},
        {0, "0000", -1},       {-5, "0000", -1},     {number + 1000, "0000", 0 /* no such request */},
    };
    for (const Case& c : cases) {
        const CResult<QString> r = office.SaveRelayResult(c.number, QString::fromUtf8(c.code));
        // The result is false for code 0 too: number + 1000 has a valid form but matches no
        // request, so nothing is stored and the caller gets a message.
        EXPECT_FALSE(r) << c.code;
        EXPECT_EQ(r.Code(), c.refusal) << c.code;
        EXPECT_FALSE(r.Message().isEmpty()) << c.code;
    }
    EXPECT_EQ(Column(number, "result_code"), QString());

    // Blanks around the code are cut off before it is checked and stored, so " A1 " is kept as
    // "A1".
    const CResult<QString> stored = office.SaveRelayResult(number, QStringLiteral(" A1 "));
    ASSERT_TRUE(stored) << stored.Message().toStdString();
    EXPECT_EQ(stored.Value(), QStringLiteral("결과가 저장되었습니다."));
    EXPECT_EQ(Column(number, "result_code"), "A1");
    const auto rows = office.RebateRequests(517);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().strResultCode, QStringLiteral("A1"));
    // Once a code is stored, the list shows it after the word 응답 in place of the 승인대기 of a request
    // without one.
    EXPECT_EQ(rows->front().strResult, QStringLiteral("응답 A1"));

    // another group's company may not write it; another head office cannot name it
    LogIn(518);
    EXPECT_EQ(office.SaveRelayResult(number, QStringLiteral("0000")).Code(), -2);
    LogIn(701);
    EXPECT_TRUE(office.SaveRelayResult(number, QStringLiteral("0000")).CallFailed());
    EXPECT_EQ(Column(number, "result_code"), "A1");
}

TEST_F(RebateDb, ListsFollowPeriodTargetAndCompany)
{
    RecordingMessageSink sink;
    const QDate day(2026, 3, 4);
    const QDateTime start(day, QTime(0, 0));
    const int first = Rebate(517, 1000, start);
    // The list call writes its end as 23:59 without seconds, yet a request at 23:59:30 must still
    // be listed: the last minute counts in full.
    const int last = Rebate(517, 2000, QDateTime(day, QTime(23, 59, 30)));
    const int ownRequest = Rebate(516, 3000, QDateTime(day, QTime(12, 0)));
    // One second before the day and, in the next line, the first moment of the following day: both
    // lie just outside the period and must be missing below.
    Rebate(517, 4000, start.addSecs(-1));
    Rebate(517, 5000, QDateTime(day.addDays(1), QTime(0, 0)));
    // The withdrawal of 8000 belongs to head office 700 and must not reach centre 516. A deposit
    // without a rider counts as the company's own, and the one of 12000 falls on the next day.
    Sql(QStringLiteral("INSERT INTO tbRiderSendMoney (company_id, rider_id, amount, result, requested) VALUES"
                       " (517, 51701, 7000, '완료', '2026-03-04 10:00:00'),"
                       " (701, 70101, 8000, '완료', '2026-03-04 10:00:00');"
                       "INSERT INTO tbVirtualDeposit (company_id, rider_id, amount, memo, deposited) VALUES"
                       " (517, 51701, 9000, '기사입금', '2026-03-04 11:00:00'),"
                       " (517, NULL, 11000, '회사입금', '2026-03-04 11:30:00'),"
                       " (517, NULL, 12000, '다른날', '2026-03-05 11:30:00');"));
    LogIn(516);
    Office office(App());
    // The numbers are kept in list order, so the comparisons below check the sorting as well as
    // the choice of rows.
    auto ids = [](const CResult<std::vector<Office::tagSendMoneyRow>>& rows) {
        QList<int> out;
        for (const auto& r : rows.Value())
            out << r.nID;
        return out;
    };
    // Rows are sorted by time and not by insertion: last was put in before ownRequest, but its
    // 23:59:30 places it after noon.
    EXPECT_EQ(ids(office.SendMoneyList(516, 0, 1, day, day)), (QList<int>{first, ownRequest, last}));
    EXPECT_EQ(ids(office.SendMoneyList(516, 517, 1, day, day)), (QList<int>{first, last}));
    const auto riders = office.SendMoneyList(516, 0, 0, day, day);
    ASSERT_EQ(riders->size(), 1u);
    EXPECT_EQ(riders->front().strRider, QStringLiteral("김기사"));
    EXPECT_EQ(riders->front().strRiderNo, QStringLiteral("17"));
    EXPECT_EQ(riders->front().nAmount, 7000);
    EXPECT_EQ(riders->front().strText, QStringLiteral("완료"));
    EXPECT_EQ(riders->front().nPending, 0);

    const auto riderDeposits = office.VirtualMoneyList(516, 0, 0, day, day);
    ASSERT_EQ(riderDeposits->size(), 1u);
    EXPECT_EQ(riderDeposits->front().nAmount, 9000);
    EXPECT_EQ(riderDeposits->front().strText, QStringLiteral("기사입금"));
    // Two days with target 1 give the 11000 and the 12000, the earlier first; the rider's 9000 is
    // left out although it falls in the period and belongs to the same company.
    const auto companyDeposits = office.VirtualMoneyList(516, 517, 1, day, day.addDays(1));
    ASSERT_EQ(companyDeposits->size(), 2u);
    EXPECT_EQ(companyDeposits->front().strRider, QString());
    EXPECT_EQ(companyDeposits->front().strText, QStringLiteral("회사입금"));
    EXPECT_EQ(companyDeposits->front().dtWhen, QDateTime(day, QTime(11, 30)));

    // the combo's companies: the centre and the companies of its centre
    const auto companies = office.RebateCompanies(516);
    QList<int> codes;
    for (const auto& c : companies.Value())
        codes << c.nCompanyID;
    // The centre decides and not the group, so 518 of group 6 is included, while 700 and 701 of
    // the other head office are not.
    EXPECT_EQ(codes, (QList<int>{516, 517, 518}));
    LogIn(517);
    EXPECT_EQ(office.RebateCompanies(517)->size(), 1u);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RebateDb, BankInfoOfACompanyWithAndWithoutAnAccount)
{
    RecordingMessageSink sink;
    LogIn(516);
    Office office(App());
    const auto info = office.BankInfo(517);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->nBankCode, 4);
    EXPECT_EQ(info->strBank, QStringLiteral("국민은행"));
    EXPECT_EQ(info->strAccount, QStringLiteral("123-45-678901"));
    EXPECT_EQ(info->strHolder, QStringLiteral("(주)승인지사"));
    // Company 518 was created without bank data, and this is reported as kNoRow instead of a row
    // of empty fields.
    EXPECT_EQ(office.BankInfo(518).Code(), CResultCode::kNoRow);
}

TEST_F(RebateDb, ListCallTexts)
{
    const QDate day(2026, 3, 4);
    EXPECT_EQ(Office::SendMoneyListCall(516, 0, 1, day, day).Text(),
              QStringLiteral("ca_SendMoneyList (516,0, 1, '2026-03-04 00:00','2026-03-04 23:59')"));
    // The end is the last minute of the last day, so day + 2 becomes 2026-03-06 23:59. The text is
    // compared whole, uneven blanks included.
    EXPECT_EQ(Office::VirtualMoneyListCall(516, 517, 0, day, day.addDays(2)).Text(),
              QStringLiteral("ca_VirtualMoneyList (516,517, 0, '2026-03-04 00:00','2026-03-06 23:59')"));
}

} // namespace
