#include "core/CObjRiderGroup.h"

#include "core/ObjectLoader.h"

bool CObjRiderGroup::Load(CPloverApp& app, int companyCode, const ObjectSink<CObjRiderGroup>& sink)
{
    CObjRiderGroup row;
    CDbStmt st(app);
    st.BindInt(&row.m_nGroupID).BindText(&row.m_strName, 80);
    return FetchObjects(app, st, CDbCall("ca_GetRiderGroup (%d)", companyCode), row, [](CObjRiderGroup&) {},
                        [](const CObjRiderGroup& r) {
                            auto g = std::make_unique<CObjRiderGroup>();
                            g->m_nGroupID = r.m_nGroupID;
                            g->m_strName = r.m_strName;
                            return g;
                        },
                        sink);
}
