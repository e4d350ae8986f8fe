#pragma once
// Head office 610 with companies 610 and 611; head office 620 of another
// office. SMS rows are put in as the administration role.
#include "support/TestDatabase.h"

#include <QDateTime>

class SmsPagesDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel) VALUES
  (610, 610, 1610, 6, '육일공', '0215880610'), (611, 610, 1610, 6, '육일일', '0215880611'),
  (620, 620, 1620, 6, '육이공', '0215880620');
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        Sql(QStringLiteral("DELETE FROM tbSmsOutbox; DELETE FROM tbSmsDeny; DELETE FROM tbSmsSaveMsg;"
                           " DELETE FROM tbBaechaHappyCall; DELETE FROM tbCallMoney WHERE company_id IN (610, 611, 620);"));
    }
    static void LogIn(int company)
    {
        App().m_nUserID = LogInToCompany(company);
        Sql(QStringLiteral("UPDATE operators SET right_send_sms = true WHERE user_id = %1").arg(App().m_nUserID));
        App().m_nCompanyCode = company;
        App().m_company.m_nCompanyID = company;
        App().m_company.m_nParentCode =
            Scalar(QStringLiteral("SELECT parent_code FROM companies WHERE company_id = %1").arg(company)).toInt();
    }
    static QString Stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    // A message in the outbox; its id.
    static int Outbox(int company, bool scheduled, const QDateTime& sendAt, int price = 20,
                      const char* message = "문자")
    {
        return Scalar(QStringLiteral("INSERT INTO tbSmsOutbox (company_id, center_code, user_id, kind, phone, callback,"
                                     " message, scheduled, send_at, price) VALUES (%1, 1610, 0, 0, '01012345678',"
                                     " '0215880610', '%2', %3, '%4', %5) RETURNING sms_id")
                          .arg(company)
                          .arg(QString::fromUtf8(message))
                          .arg(scheduled ? QStringLiteral("true") : QStringLiteral("false"))
                          .arg(Stamp(sendAt))
                          .arg(price))
            .toInt();
    }
    static int Deny(int company, const char* phone, const QDateTime& at)
    {
        return Scalar(QStringLiteral("INSERT INTO tbSmsDeny (company_code, phone, created) VALUES (%1, '%2', '%3')"
                                     " RETURNING deny_id")
                          .arg(company)
                          .arg(QString::fromLatin1(phone), Stamp(at)))
            .toInt();
    }
    static int Balance(int company)
    {
        return Scalar(QStringLiteral("SELECT coalesce(sum(amount), 0) FROM tbCallMoney WHERE company_id = %1")
                          .arg(company))
            .toInt();
    }
    static int Count(const QString& sql) { return Scalar(sql).toInt(); }
};
