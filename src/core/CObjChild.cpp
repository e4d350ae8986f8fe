/*
 * Loads the child records of one parent code; the binding order must match the procedure's
 * columns, with the flag last.
 */
#include "core/CObjChild.h"

#include "core/ObjectLoader.h"

bool CObjChild::Load(CPloverApp& app, int parentCode, const ObjectSink<CObjChild>& sink)
{
    CObjChild row;
    CDbStmt st(app);
    st.BindInt(&row.m_nChildID).BindInt(&row.m_nCol2).BindText(&row.m_strName, 80).BindText(&row.m_strText, 4096);
    BindBitLow(st, &row.m_bFlag);
    return FetchObjects(app, st, CDbCall("ca_ChildObj (%d)", parentCode), row, sink);
}
