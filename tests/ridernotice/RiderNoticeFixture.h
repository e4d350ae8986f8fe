/*
 * Seeds the test database once per suite, then before each test clears the notice, phrase and
 * kind-mark tables, resets the application's identity fields and builds a document in memory.
 * Offices and riders exist twice, as rows the server reads and as objects the windows read from
 * the document, so a changed rider must be changed in both. Tests may alter App() and the document
 * freely, since SetUp writes them again. The application holds only a plain pointer to the
 * document; the fixture owns it and detaches it before destroying it.
 */
#pragma once
// The offices, operator and riders of the rider notice and kind rider tests.
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <memory>

// Head office 1000 (branch 1002; companies 516 and 2015 of its group 7,
// centre 10) and head office 3000 (group 9). Operator 9101 of 1000. Riders
// 501 of 1000 (connected), 502 of 1002, 503 of 516, 601 of the other office.
class RiderNoticeDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Companies 599 and 2015 have no riders, so group 7 holds exactly three: 501, 502 and 503.
        // The group layout test counts on that number.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name, tel) VALUES
  (1000, 1000, 7, 10, '본사', '02-111-2222'), (1002, 1000, 7, 10, '지사', '031-333-4444'),
  (516, 1000, 7, 10, '오일육', '02-516-0000'), (2015, 1000, 7, 10, '이공일오', '02-2015-0000'), (599, 1000, 7, 10, '오구구', ''),
  (3000, 3000, 9, 30, '다른본사', '051-555-6666');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, right_send_sms) VALUES
  (9101, 1000, 'noticeop', corv_password_hash('pw1234'), '공지담당', true);
INSERT INTO riders (rider_id, company_id, rider_no, name, pda_phone, mobile, hire_date) VALUES
  (501, 1000, 11, '김기사', '0170001111', '010-5555-6666', '2025-04-01 09:00'),
  (502, 1002, 12, '이기사', '', '', '2025-05-01 09:00'),
  (503, 516, 13, '박기사', '', '', '2025-05-01 09:00'),
  (601, 3000, 21, '남기사', '', '010-7777-8888', '2025-05-01 09:00');
UPDATE rider_status SET connected = true WHERE rider_id = 501;
)SQL"));
        LogInAs(9101);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        // Marks or notices left by the previous test would upset the exact counts and trigger the
        // 10-day rule.
        Sql("DELETE FROM rider_notices; DELETE FROM rider_notice_phrases; DELETE FROM rider_kind_marks");
        App().m_nCompanyCode = 1000;
        App().m_nUserID = 9101;
        App().m_strUserName = QStringLiteral("공지담당");
        App().m_company = CObjCompany();
        App().m_company.m_nCompanyID = 1000;
        App().m_company.m_nGroupCode = 7;
        App().m_company.m_nCenterCode = 10;
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        // Only 1000 and 1002 are loaded. Company 516 and its rider 503 stay database-only, so a
        // window that shows 503 must have asked the server.
        for (const auto& [id, company, name] :
             {std::tuple{1000, 1000, "본사"}, std::tuple{1002, 1002, "지사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = company;
            c->m_strName = QString::fromUtf8(name);
            // The raw pointer is taken before the move below, which leaves c empty; the map keeps
            // the object alive.
            doc->m_arrOurCompany.push_back(c.get());
            doc->m_mapOurCompany[id] = std::move(c);
            auto all = std::make_unique<CObjCompany>();
            all->m_nCompanyID = company;
            all->m_strName = QString::fromUtf8(name);
            doc->m_mapAllCompany[id] = std::move(all);
        }
        for (const auto& [id, company, no, name, phone] :
             {std::tuple{501, 1000, 11, "김기사", "01055556666"}, std::tuple{502, 1002, 12, "이기사", ""}}) {
            // Each map owns its own copy of the rider, so a change made through one is not seen
            // through the other.
            for (auto* map : {&doc->m_mapPaneRider, &doc->m_mapActiveRider}) {
                auto r = std::make_unique<CObjRider>();
                r->m_nRiderID = id;
                r->m_nCompanyID = company;
                r->m_nRiderNo = no;
                r->m_strName = QString::fromUtf8(name);
                r->m_strPhone = QString::fromUtf8(phone);
                r->m_bConnected = id == 501;
                (*map)[id] = std::move(r);
            }
        }
    }
    void TearDown() override
    {
        // Cleared first, so the application never points at a destroyed document.
        App().m_pDoc = nullptr;
        doc.reset();
    }

    static int Count(const QString& sql) { return Scalar(sql).toInt(); }

    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
};
