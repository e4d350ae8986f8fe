/*
 * Loads a centre's groups: the bound columns fill one reused row, which goes to FetchObjects with
 * the sink.
 */
#include "core/CObjBaechaGroup.h"

#include "core/ObjectLoader.h"

bool CObjBaechaGroup::Load(CPloverApp& app, int centerCode, const ObjectSink<CObjBaechaGroup>& sink)
{
    CObjBaechaGroup row;
    CDbStmt st(app);
    st.BindInt(&row.m_nCol1).BindInt(&row.m_nGroupID).BindText(&row.m_strName, 80);
    return FetchObjects(app, st, CDbCall("ca_GetBaechaGroup1 (%d)", centerCode), row, sink);
}
