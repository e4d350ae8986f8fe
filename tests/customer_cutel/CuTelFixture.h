#pragma once
// The incoming-number dialog's fixture: the demo office's database, logged
// in as its operator, with a few customers of the branch whose names, numbers
// and texts the searches tell apart.
#include "core/CPloverApp.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

namespace cutel {

constexpr int kHead = 1000;
constexpr int kBranch = 1001;
constexpr int kForeign = 2000; // a company of the other head office

// Hangul as an input method hands it over: one committed string.
inline void Commit(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

class CuTelDb : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        LogInAs(app.m_nUserID);
        // the suite shares its database: the customers of an earlier case go
        Sql(QStringLiteral("DELETE FROM customer_phones; DELETE FROM customers WHERE name LIKE '수신%'"));
        a = NewCustomer(kBranch, "수신상회 가", "02-555-0101", "수신총무팀", "김담당", "약도 가");
        b = NewCustomer(kBranch, "수신상회 나", "010-3939-0202", "영업부", "박과장", "");
        quote = NewCustomer(kBranch, "수신's 100%_상회", "02-555-0303", "", "", "");
        headOnly = NewCustomer(kHead, "수신상회 본사", "02-555-0404", "", "", "");
        foreign = NewCustomer(kForeign, "수신상회 외부", "02-555-0505", "", "", "");
    }

    static int NewCustomer(int company, const char* name, const char* tel, const char* dept, const char* manager,
                           const char* map)
    {
        auto q = [](const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''")); };
        return Scalar(QStringLiteral("INSERT INTO customers (company_id, name, tel, dept, manager, col21, base_dong)"
                                     " VALUES (%1, '%2', '%3', '%4', '%5', '%6', '역삼동') RETURNING customer_id")
                          .arg(company)
                          .arg(q(name), q(tel), q(dept), q(manager), q(map)))
            .toInt();
    }
    static int CustomerCount() { return Scalar(QStringLiteral("SELECT count(*) FROM customers")).toInt(); }
    // The customers that hold the number as a further phone, "id@company" each.
    static QString PhoneOwners(const QString& tel)
    {
        return Scalar(QStringLiteral("SELECT coalesce(string_agg(customer_id || '@' || company_id, ',' ORDER BY"
                                     " phone_id), '') FROM customer_phones WHERE tel = '%1'")
                          .arg(tel));
    }

    RecordingMessageSink sink;
    int a = 0, b = 0, quote = 0, headOnly = 0, foreign = 0;
};

} // namespace cutel
