/*
 * Prepares a known set of customers before each test and offers helpers that insert more rows and
 * return their new ids. SetUp logs in first, then empties memos and places, replaces the business
 * client and adds five customers whose ids the tests read from the members. Places are not added
 * by SetUp; a test makes those it needs with NewPlace, passing one of these ids.
 */
#pragma once
// Customers of the demo office for the memo and important-places tests: a
// business client with two departments, customers in them, one without a
// client, and another head office's customer, each with places of its own.
#include "core/CPloverApp.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

namespace memos {

constexpr int kHead = 1000;
constexpr int kBranch = 1001;
constexpr int kForeignOffice = 2000;
// A fixed id, so that SetUp can delete the client of an earlier test and insert it again.
constexpr int kBiz = 880301;

class MemoFixture : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        app.m_strLoginName = QStringLiteral("demo");
        LogInAs(app.m_nUserID);
        // The client is deleted before it is inserted under the same id. %1 stands twice in the
        // text, and a single arg fills both.
        Sql(QStringLiteral("DELETE FROM customer_memos; DELETE FROM customer_important_places;"
                           "DELETE FROM biz_clients WHERE biz_id = %1;"
                           "INSERT INTO biz_clients (biz_id, company_id, name) VALUES (%1, %2, '메모물산')")
                .arg(kBiz)
                .arg(kBranch));
        // Client and department vary one at a time: the first two share client and department 11,
        // the third has the same client but department 12, and the last two have 0 for both.
        own = NewCustomer(kBranch, "메모상회", kBiz, 11);
        sameDept = NewCustomer(kBranch, "같은부서", kBiz, 11);
        otherDept = NewCustomer(kBranch, "다른부서", kBiz, 12);
        alone = NewCustomer(kBranch, "혼자상회", 0, 0);
        foreign = NewCustomer(kForeignOffice, "누리고객", 0, 0);
    }

    static int NewCustomer(int company, const char* name, int biz, int dept)
    {
        return Scalar(QStringLiteral("INSERT INTO customers (company_id, name, col24, dept_id) VALUES (%1, '%2', %3, %4)"
                                     " RETURNING customer_id")
                          .arg(company)
                          .arg(QString::fromUtf8(name))
                          .arg(biz)
                          .arg(dept))
            .toInt();
    }
    // A place of the customer with a stored position and two further texts.
    static int NewPlace(int customer, const char* name, const char* dong = "역삼동", int x = 310000, int y = 546000)
    {
        // The two-text arg fills %2 and %3 together, which leaves %4 and %5 for the position.
        return Scalar(QStringLiteral("INSERT INTO customer_important_places (customer_id, name, contact, dept, dong,"
                                     " phone, phone2, address, pos_x, pos_y, code1, code2) VALUES (%1, '%2', '김담당',"
                                     " '총무', '%3', '0212340000', '01099998888', '역삼동 1-1', %4, %5, 'T10', 'T11')"
                                     " RETURNING place_id")
                          .arg(customer)
                          .arg(QString::fromUtf8(name), QString::fromUtf8(dong))
                          .arg(x)
                          .arg(y))
            .toInt();
    }

    RecordingMessageSink sink;
    int own = 0, sameDept = 0, otherDept = 0, alone = 0, foreign = 0;
};

} // namespace memos
