// The rider reads of the dispatch board and the rider phone-in window.
#include "services/CRiderService.h"

#include "core/CObjRider.h"
#include "core/CObjRiderDetail.h"
#include "core/DateHelpers.h"
#include "core/ObjectLoader.h"

namespace {

const CRowColumns<CRiderService::tagRiderGroup> kRiderGroupRow = {
    Col(&CRiderService::tagRiderGroup::nGroupID),
    Col(&CRiderService::tagRiderGroup::strName, 160),
};

} // namespace

// Fetches through one reused CObjRider and hands out a separate heap copy for each record, so
// later fetches do not overwrite riders already in the list.
CResult<std::vector<std::unique_ptr<CObjRider>>> CRiderService::BaechaRiders(int sort)
{
    std::vector<std::unique_ptr<CObjRider>> riders;
    CObjRider row;
    // The timestamp is received in its ODBC form and converted for each record, so it cannot be
    // bound straight to the rider's own field.
    SQL_TIMESTAMP_STRUCT time1{};
    const CResult<int> r = m_db.FetchEach(
        CDbCall("ca_RiderBaechaObj2 (%d, %d)", m_app.m_nCompanyCode, sort), OnFailure::Show,
        [&](CDbStmt& st) {
            st.BindInt(&row.m_nRiderID)
                .BindShort(&row.m_nCompanyID)
                .BindShort(&row.m_nRiderNo)
                .BindInt(&row.m_nState)
                .BindText(&row.m_strName, 80)
                .BindText(&row.m_strPhone, 80)
                .BindText(&row.m_strPdaPhone, 80);
            // The low-bit flag is bound by a free function, which splits the chain; it must stay
            // between the PDA phone and the first count, as bind order is column order.
            BindBitLow(st, &row.m_bConnected);
            st.BindShort(&row.m_nCount1)
                .BindShort(&row.m_nCount2)
                .BindTimestamp(&time1)
                .BindText(&row.m_strOrderText, 1024)
                .BindInt(&row.m_nCarType)
                .BindInt(&row.m_nCol14)
                .BindInt(&row.m_nPosX)
                .BindInt(&row.m_nPosY);
        },
        [&] {
            // The conversion has to precede the copy, or the stored rider would carry the previous
            // record's time.
            row.m_dtTime1 = ToOleDateTime(time1);
            riders.push_back(std::make_unique<CObjRider>(row));
        });
    if (!r)
        return CResult<std::vector<std::unique_ptr<CObjRider>>>::Fail(r.Code());
    // The list owns its riders through unique_ptr and cannot be copied, so it is moved into the
    // result.
    return CResult<std::vector<std::unique_ptr<CObjRider>>>(std::move(riders));
}

CResult<std::vector<CRiderService::tagRiderGroup>> CRiderService::RiderGroups()
{
    return m_db.FetchAll(CDbCall("ca_GetRiderGroup (%d)", m_app.m_nCompanyCode), kRiderGroupRow, OnFailure::Show);
}

// The detail object loads itself and reports success as a bool; this passes it the application
// state and returns its answer.
bool CRiderService::LoadRiderDetail(CObjRiderDetail& detail)
{
    return detail.Load(m_app);
}
