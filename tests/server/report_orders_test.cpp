// The reports' base: a head office's orders of a period from the day's
// table and the archive, each once.
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ReportOrders : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        Sql(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name) VALUES
    (700, 700, 7, '본사'), (701, 700, 7, '지사'), (800, 800, 8, '남의본사');
-- Live orders: in the period, before it, at its end, another office's.
INSERT INTO tbOrder (order_id, company_id, dt_register, total_fare, state) VALUES
    (9001, 700, '2026-03-01 00:00', 1000, 6),
    (9002, 701, '2026-03-31 23:59', 2000, 6),
    (9003, 700, '2026-02-28 23:59', 4000, 6),
    (9004, 700, '2026-04-01 00:00', 8000, 6),
    (9005, 800, '2026-03-10 10:00', 16000, 6),
    (9006, 701, '2026-03-15 12:00', 32000, 6);
-- The archive: one copy of a live order (it counts once), two of its own.
INSERT INTO tbOrderOld (order_id, company_id, dt_register, total_fare, state) VALUES
    (9006, 701, '2026-03-15 12:00', 32000, 6),
    (9101, 700, '2026-03-02 09:00', 64000, 6),
    (9102, 800, '2026-03-02 09:00', 128000, 6);
)SQL");
    }
};

TEST_F(ReportOrders, APeriodHoldsTheOfficesLiveAndArchivedOrdersOnce)
{
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(order_id || ':' || archived, ',' ORDER BY order_id) "
                                    "FROM corv_office_orders(700, '2026-03-01', '2026-04-01')")),
              QStringLiteral("9001:false,9002:false,9006:true,9101:true"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sum(total_fare) FROM corv_office_orders(800, '2026-03-01', '2026-04-01')")),
              QStringLiteral("144000"));
    // Grouped by company and day, as the report functions do.
    EXPECT_EQ(Scalar(QStringLiteral(
                  "SELECT string_agg(company_id || '/' || day || '/' || n, ',' ORDER BY company_id, day) FROM ("
                  "SELECT company_id, to_char(dt_register, 'DD') AS day, count(*) AS n "
                  "FROM corv_office_orders(700, '2026-03-01', '2026-04-01') GROUP BY 1, 2) g")),
              QStringLiteral("700/01/1,700/02/1,701/15/1,701/31/1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM corv_office_orders(900, '2026-01-01', '2027-01-01')")),
              QStringLiteral("0"));
}

TEST_F(ReportOrders, TheSessionsOfficeIsRefusedOnAConnectionThatIsNotBound)
{
    Sql(QStringLiteral(R"SQL(
DO $$
BEGIN
    PERFORM * FROM corv_report_orders('2026-03-01', '2026-04-01');
    RAISE EXCEPTION 'an unbound connection read the orders';
EXCEPTION WHEN insufficient_privilege THEN
    NULL;
END $$;)SQL"));
}

// The helper is inlined into the query that calls it, so the planner reads
// both tables through their company and day indexes instead of collecting
// the whole period into a function's result first.
TEST_F(ReportOrders, TheHelperIsPlannedInsideItsCaller)
{
    Sql(QStringLiteral(R"SQL(
DO $$
DECLARE
    line text;
    archive boolean := false;
BEGIN
    FOR line IN EXECUTE 'EXPLAIN SELECT company_id, count(*) FROM corv_office_orders(700, ''2026-03-01'', ''2026-04-01'') GROUP BY 1'
    LOOP
        IF line LIKE '%Function Scan%' THEN
            RAISE EXCEPTION 'the helper is not inlined: %', line;
        END IF;
        archive := archive OR line ILIKE '%tborderold%';
    END LOOP;
    IF NOT archive THEN
        RAISE EXCEPTION 'the plan does not read the archive';
    END IF;
END $$;)SQL"));
}

} // namespace
