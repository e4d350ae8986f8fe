/*
 * Loads one stored procedure's rows by binding a local row's members and handing it to
 * FetchObjects with the sink; bind calls follow the result's column order, so m_strSigungu comes
 * last.
 */
#include "core/CObjUserData.h"

#include "core/ObjectLoader.h"

bool CObjUserData::Load(CPloverApp& app, int companyCode, int region, const ObjectSink<CObjUserData>& sink)
{
    CObjUserData row;
    CDbStmt st(app);
    st.BindInt(&row.m_nDataID).BindText(&row.m_strSido, 80).BindText(&row.m_strPlaceName, 80);
    st.BindText(&row.m_strDong, 80);
    st.BindInt(&row.m_nCol5).BindInt(&row.m_nCol6).BindInt(&row.m_nCol7).BindInt(&row.m_nCol8);
    st.BindInt(&row.m_nValue1).BindInt(&row.m_nValue2).BindText(&row.m_strSigungu, 80);
    return FetchObjects(app, st, CDbCall("ca_UserDataObj5 (%d, %d, %d)", companyCode, region, 0), row, sink);
}
