/*
 * Loads a company's weekday rules and tests whether one applies to a date.
 */
#include "core/CObjCostByDay.h"

#include "core/ObjectLoader.h"

#include <QDate>

bool CObjCostByDay::Load(CPloverApp& app, int companyCode, const ObjectSink<CObjCostByDay>& sink)
{
    CObjCostByDay row;
    CDbStmt st(app);
    st.BindInt(&row.m_nCostID).BindInt(&row.m_nWeekDay).BindInt(&row.m_nAmount).BindInt(&row.m_bPercent);
    return FetchObjects(app, st, CDbCall("ca_GetCostByDay (%d)", companyCode), row, sink);
}

bool CObjCostByDay::AppliesOn(const QDate& date) const
{
    // An invalid date has day of week 0, which the formula below would turn into 1, Sunday. Valid
    // days map as Sunday 7 to 1 and Saturday 6 to 7.
    if (!date.isValid())
        return false;
    // Qt counts Monday 1 ... Sunday 7.
    return date.dayOfWeek() % 7 + 1 == m_nWeekDay;
}
