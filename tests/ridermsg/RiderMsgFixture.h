/*
 * Seeds one fixed set of companies, riders and one operator for a whole suite, then starts each
 * test with empty message tables and the same operator. SetUpTestSuite inserts the rows once and
 * logs in; SetUp does not insert them again, so a test that alters a seeded rider has to have it
 * put back. Orders are not seeded: a test makes its own through Order and works with the returned
 * id.
 */
#pragma once
// The offices, operator, riders and orders of the rider message tests.
#include "core/CPloverApp.h"
#include "support/TestDatabase.h"

// Head office 1000 (branch 1002), head office 3000, the partner program's
// company 1573. Rider 501 (mobile, terminal connected), 502 (no mobile,
// terminal off), 601 of the other office, 701 of the partner.
class RiderMsgDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // The two UPDATEs only take effect if inserting a rider has already made its rider_status
        // row. Rider 501 gets map coordinates, rider 701 a longitude and latitude in millionths of
        // a degree: 127027610 is 127.02761.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name, tel) VALUES
  (1000, 1000, 7, 10, '본사', '02-111-2222'), (1002, 1000, 7, 10, '지사', '031-333-4444'),
  (3000, 3000, 9, 30, '다른본사', '051-555-6666'), (1573, 1573, 99, 0, '제휴', '1588-0000');
INSERT INTO tbOrderOwnCompany VALUES (1000, 1000) ON CONFLICT DO NOTHING;
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, right_send_sms) VALUES
  (9001, 1000, 'msgop', corv_password_hash('pw1234'), '상담원', true);
INSERT INTO riders (rider_id, company_id, rider_no, name, pda_phone, mobile, balance, car_type, hire_date) VALUES
  (501, 1000, 11, '김기사', '0170001111', '010-5555-6666', 32000, 1, '2025-04-01 09:00'),
  (502, 1002, 12, '이기사', '', '', 0, 0, '2025-05-01 09:00'),
  (601, 3000, 21, '남기사', '', '010-7777-8888', 0, 0, '2025-05-01 09:00'),
  (701, 1573, 31, '제휴기사', '', '010-1212-3434', 0, 3, '2025-06-01 09:00');
UPDATE rider_status SET connected = true, pos_x = 310000, pos_y = 546000 WHERE rider_id = 501;
UPDATE rider_status SET lon_micro = 127027610, lat_micro = 37497950 WHERE rider_id = 701;
)SQL"));
        LogInAs(9001);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        Sql("DELETE FROM rider_messages; DELETE FROM tbOrderMsg");
        App().m_nCompanyCode = 1000;
        App().m_nUserID = 9001;
        App().m_strUserName = QStringLiteral("상담원");
    }
    // The order is always in state 4 with the remark '처음', which tests later compare against to
    // see whether a remark was changed.
    static int Order(int company, int rider, int riderCompany, int partnerShare)
    {
        return Scalar(QStringLiteral("INSERT INTO tbOrder (company_id, rider_id, rider_company_id, partner_share,"
                                     " state, start_place, dest_place, remark, dt_register, dt_receive)"
                                     " VALUES (%1, %2, %3, %4, 4, '역삼동', '서초동', '처음', localtimestamp(0),"
                                     " localtimestamp(0)) RETURNING order_id")
                          .arg(company)
                          .arg(rider)
                          .arg(riderCompany)
                          .arg(partnerShare))
            .toInt();
    }
};
