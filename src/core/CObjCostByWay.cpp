/*
 * Loads a company's trip surcharges; the columns bring the three amounts first and then their
 * three flags, unlike the paired order of the members.
 */
#include "core/CObjCostByWay.h"

#include "core/ObjectLoader.h"

bool CObjCostByWay::Load(CPloverApp& app, int companyCode, const ObjectSink<CObjCostByWay>& sink)
{
    CObjCostByWay row;
    CDbStmt st(app);
    st.BindInt(&row.m_nRoundTrip).BindInt(&row.m_nVia).BindInt(&row.m_nExpress);
    st.BindInt(&row.m_bRoundTripPercent).BindInt(&row.m_bViaPercent).BindInt(&row.m_bExpressPercent);
    return FetchObjects(app, st, CDbCall("ca_GetCostByWay (%d)", companyCode), row, sink);
}
