/*
 * Resets the three surcharge tables of one company and then loads the document from them, so that
 * each case starts with server and cache in agreement. The Server methods query the tables and the
 * Doc methods walk the document's maps; both write a rule in the same compact text, so a test
 * checks the cache by comparing two strings. Seeding has to come before the loads, and a test that
 * changes a table by plain SQL must load it again for the cache to follow.
 */
#pragma once
// The fare fixture with the head office's surcharge rules set to a known
// state before each case, the document's cached copies loaded, and the
// rules read back from the server and from the document in one text form.
#include "orders_entry/FareFixture.h"

#include "core/CObjCostByDay.h"
#include "core/CObjCostByTime.h"
#include "core/CObjCostByWay.h"

#include <QStringList>

#include <algorithm>

class SurchargeTest : public FareTest {
protected:
    void SetUp() override
    {
        FareTest::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failed base set-up has to
        // be checked for here before the database and doc are used.
        if (HasFatalFailure())
            return;
        // 조조 07-09 1,000원, 심야 22-24 3,000원; Sunday 2,000원, Saturday 10 %.
        Sql(QStringLiteral(
                "DELETE FROM cost_by_time WHERE company_id = %1; DELETE FROM cost_by_day WHERE company_id = %1;"
                "DELETE FROM cost_by_way WHERE company_id = %1;"
                "INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, percent, kind) VALUES "
                "(%1, 7, 9, 1000, false, 0), (%1, 22, 0, 3000, false, 2);"
                "INSERT INTO cost_by_day (company_id, week_day, amount, percent) VALUES (%1, 1, 2000, false), "
                "(%1, 7, 10, true);"
                "INSERT INTO cost_by_way VALUES (%1, 5000, 3000, 50, false, false, true)")
                .arg(fare::kHead));
        doc->LoadCostByTime();
        doc->LoadCostByDay();
        doc->LoadCostByWay();
    }

    // "start-end:amount:percent:kind" per rule, in id order.
    static QString ServerTimes()
    {
        // string_agg gives NULL for no rows; COALESCE makes that an empty string, which is also
        // what DocTimes joins from an empty map. The cast to int prints a flag as 0 or 1, as
        // QString::arg does with a bool. The seeded bands read "7-9:1000:0:0,22-0:3000:0:2". arg()
        // fills only %1 and leaves each %s to the SQL format().
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(format('%s-%s:%s:%s:%s', start_hour, end_hour, "
                                     "amount, percent::int, kind), ',' ORDER BY cost_id), '') FROM cost_by_time "
                                     "WHERE company_id = %1")
                          .arg(fare::kHead));
    }
    static QString ServerDays()
    {
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(format('%s:%s:%s', week_day, amount, percent::int), "
                                     "',' ORDER BY cost_id), '') FROM cost_by_day WHERE company_id = %1")
                          .arg(fare::kHead));
    }
    static QString ServerWays()
    {
        // No order is given, so the text is fixed only while the company has a single row; the
        // seeded one reads "5000:3000:50:0:0:1".
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(format('%s:%s:%s:%s:%s:%s', round_trip, via, express, "
                                     "round_trip_percent::int, via_percent::int, express_percent::int), ','), '') "
                                     "FROM cost_by_way WHERE company_id = %1")
                          .arg(fare::kHead));
    }
    QString DocTimes() const
    {
        std::vector<const CObjCostByTime*> rules;
        for (const auto& [id, r] : doc->m_mapCostByTime)
            rules.push_back(r.get());
        // The server text is in cost_id order, so the rules are sorted by the same id before they
        // are compared.
        std::sort(rules.begin(), rules.end(), [](auto* a, auto* b) { return a->m_nCostID < b->m_nCostID; });
        QStringList out;
        for (const CObjCostByTime* r : rules)
            out << QStringLiteral("%1-%2:%3:%4:%5").arg(r->m_nStartHour).arg(r->m_nEndHour).arg(r->m_nAmount)
                       .arg(r->m_bPercent).arg(r->m_nKind);
        return out.join(QLatin1Char(','));
    }
    QString DocDays() const
    {
        std::vector<const CObjCostByDay*> rules;
        for (const auto& [id, r] : doc->m_mapCostByDay)
            rules.push_back(r.get());
        std::sort(rules.begin(), rules.end(), [](auto* a, auto* b) { return a->m_nCostID < b->m_nCostID; });
        QStringList out;
        for (const CObjCostByDay* r : rules)
            out << QStringLiteral("%1:%2:%3").arg(r->m_nWeekDay).arg(r->m_nAmount).arg(r->m_bPercent);
        return out.join(QLatin1Char(','));
    }
    QString DocWays() const
    {
        QStringList out;
        for (const auto& [id, r] : doc->m_mapCostByWay)
            out << QStringLiteral("%1:%2:%3:%4:%5:%6").arg(r->m_nRoundTrip).arg(r->m_nVia).arg(r->m_nExpress)
                       .arg(r->m_bRoundTripPercent).arg(r->m_bViaPercent).arg(r->m_bExpressPercent);
        return out.join(QLatin1Char(','));
    }
    static int TimeId(int start, int end, int kind)
    {
        // Gives 0 when no rule has these hours and this kind, and the highest id when several do.
        return Scalar(QStringLiteral("SELECT COALESCE(max(cost_id), 0) FROM cost_by_time WHERE company_id = %1 AND "
                                     "start_hour = %2 AND end_hour = %3 AND kind = %4")
                          .arg(fare::kHead).arg(start).arg(end).arg(kind))
            .toInt();
    }
};
