#include "core/CObjGroup.h"

#include "core/ObjectLoader.h"

bool CObjGroup::Load(CPloverApp& app, int groupCode, const ObjectSink<CObjGroup>& sink)
{
    CObjGroup row;
    CDbStmt st(app);
    st.BindInt(&row.m_nGroupID).BindText(&row.m_strName, 80);
    return FetchObjects(app, st, CDbCall("ca_InitInGrName (%d,%d)", groupCode, 0), row, [](CObjGroup&) {},
                        [](const CObjGroup& r) {
                            auto g = std::make_unique<CObjGroup>();
                            g->m_nGroupID = r.m_nGroupID;
                            g->m_strName = r.m_strName;
                            return g;
                        },
                        sink);
}
