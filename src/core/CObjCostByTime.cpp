/*
 * Loads a company's hourly rules and tests an hour against one.
 */
#include "core/CObjCostByTime.h"

#include "core/ObjectLoader.h"

bool CObjCostByTime::Load(CPloverApp& app, int companyCode, const ObjectSink<CObjCostByTime>& sink)
{
    CObjCostByTime row;
    CDbStmt st(app);
    st.BindInt(&row.m_nCostID).BindInt(&row.m_nStartHour).BindInt(&row.m_nEndHour).BindInt(&row.m_nAmount);
    st.BindInt(&row.m_bPercent).BindInt(&row.m_nKind);
    return FetchObjects(app, st, CDbCall("ca_GetCostByTime (%d)", companyCode), row, sink);
}

bool CObjCostByTime::Covers(int hour) const
{
    // Must come first: a band from 0 to 0 covers the whole day, whereas equal non-zero hours, such
    // as 9 to 9, fall to the next test and cover nothing.
    if (m_nEndHour == 0)
        return m_nStartHour <= hour;
    if (m_nEndHour >= m_nStartHour)
        return m_nStartHour <= hour && hour < m_nEndHour;
    return hour >= m_nStartHour || hour < m_nEndHour; // past midnight
}
