/*
 * Gathers an order's signature rows into one start and one destination signature, through
 * variables bound once and read again for each row.
 */
#include "services/CDispatchService.h"

CResult<CDispatchService::tagSignatures> CDispatchService::LoadSignatures(int orderID, int kind, int riderID,
                                                                          int maxBytes, int maxRows)
{
    tagSignatures out;
    int info = 0, which = 0, rows = 0;
    QByteArray bytes;
    const CResult<int> r = m_db.FetchEach(
        CDbCall("ca_GetSign2 (%d,%d,%d)", orderID, kind, riderID), OnFailure::Log,
        [&](CDbStmt& st) { st.BindInt(&info).BindInt(&which).BindBinary(&bytes, qMax(1, maxBytes)); },
        [&] {
            // The count rises before the test, so with maxRows 2 the third row is the first one
            // ignored.
            if (++rows > maxRows)
                return;
            out.nSignInfo = info;
            (which == 0 ? out.start : out.dest) = bytes;
        });
    if (!r)
        return CResult<tagSignatures>::Fail(r.Code());
    return CResult<tagSignatures>(std::move(out));
}
