#include "orders/board/ShareListRows.h"

#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CObjOrder.h"
#include "core/COrderRowBinding.h"
#include "core/CPloverApp.h"

bool LoadShareRows(CPloverApp& app, const CDbCall& call, bool withCutoff,
                   const std::function<void(const CObjOrder& order)>& row)
{
    CDbStmt st(app);
    CObjOrder target(true);
    COrderRowBinding binding(target, COrderRowBinding::Full);
    binding.BindFirst(st, 60, {11, 17, 18}, 80);
    if (withCutoff)
        st.BindInt(&target.m_nRef62);
    const short rc = app.Exec(st, call);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        return false;
    while (binding.Fetch(st)) {
        target.ReleaseBuffers();
        row(target);
    }
    st.Close();
    return true;
}
