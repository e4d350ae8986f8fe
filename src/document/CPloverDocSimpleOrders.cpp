// Short orders: the day's short forms in m_mapSimpleOrder and, on every
// followed rider, the list of the ones it currently holds. Both loaders run
// their call directly (no diagnostic boxes) and hold m_csSimpleOrder while
// they change the map and the lists.
#include "document/CPloverDoc.h"

#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"

#include <algorithm>
#include <mutex>

namespace {

bool Succeeded(short rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// The 24 columns of "ca_SGetSimpleAllOrder" and "ca_SGetSimpleOutsideRiderOrder".
struct SimpleOrderRow {
    CObjSmplOrder order;
    SQL_TIMESTAMP_STRUCT dtRegister{};
    SQL_TIMESTAMP_STRUCT dtRun{};
    SQL_TIMESTAMP_STRUCT dtComplete{};
    SQL_TIMESTAMP_STRUCT dtPickup{};
    SQL_TIMESTAMP_STRUCT dtBaecha{};

    explicit SimpleOrderRow(CDbStmt& st)
    {
        CObjSmplOrder& o = order;
        st.BindInt(&o.m_nOrderID)
            .BindInt(&o.m_nCompanyID)
            .BindInt(&o.m_nCustomerID)
            .BindInt(&o.m_nRiderID)
            .BindText(&o.m_strStartPlace, 1024)
            .BindText(&o.m_strStartPhone, 40)
            .BindText(&o.m_strStartGuide, 4096)
            .BindText(&o.m_strDestPlace, 1024)
            .BindText(&o.m_strDestPhone, 40)
            .BindText(&o.m_strDestGuide, 4096)
            .BindInt(&o.m_nTotalFare)
            .BindTimestamp(&dtRegister)
            .BindTimestamp(&dtRun)
            .BindTimestamp(&dtComplete)
            .BindTimestamp(&dtPickup)
            .BindInt(&o.m_nState)
            .BindText(&o.m_strCustomerName, 80)
            .BindInt(&o.m_nCommissionAmount)
            .BindInt(&o.m_nStartX)
            .BindInt(&o.m_nStartY)
            .BindInt(&o.m_nDestX)
            .BindInt(&o.m_nDestY)
            .BindInt(&o.m_nRef62)
            .BindTimestamp(&dtBaecha);
    }

    void ConvertTimes()
    {
        order.m_dtRegister = ToOleDateTime(dtRegister);
        order.m_dtRun = ToOleDateTime(dtRun);
        order.m_dtComplete = ToOleDateTime(dtComplete);
        order.m_dtPickup = ToOleDateTime(dtPickup);
        order.m_dtBaecha = ToOleDateTime(dtBaecha);
    }
};

// Takes the fetched row into the map: the cached short form is updated in
// place (riders' lists keep pointing at it). A new one takes the whole row,
// phones and directions included (the copy constructor would drop them).
CObjSmplOrder* StoreSimpleOrder(COwnMap<CObjSmplOrder>& map, const CObjSmplOrder& row)
{
    auto it = map.find(row.m_nOrderID);
    if (it != map.end() && it->second) {
        it->second->Copy(row);
        return it->second.get();
    }
    auto order = std::make_unique<CObjSmplOrder>();
    order->Copy(row);
    CObjSmplOrder* p = order.get();
    map[row.m_nOrderID] = std::move(order);
    return p;
}

// The cut-off test of the company caches: false for a listed company.

} // namespace

void CPloverDoc::LoadSimpleOrders()
{
    if (!m_app.m_bConnected) {
        m_app.Reconnect();
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_csSimpleOrder);
    for (auto& [id, rider] : m_mapActiveRider) {
        rider->m_nState = 0;
        rider->m_nCount1 = 0;
        rider->m_nCount2 = 0;
        rider->m_nOrderCount = 0;
    }

    CDbStmt st(m_app);
    SimpleOrderRow row(st);
    // The procedure's return value is not used.
    if (!Succeeded(m_app.ExecDirect(st, CDbCall("ca_SGetSimpleAllOrder (%d)", m_app.m_nCompanyCode)))) {
        m_app.Reconnect();
        return;
    }

    for (auto& [id, rider] : m_mapActiveRider)
        rider->m_listOrder.clear();

    while (st.Fetch()) {
        if (!IsCompanyAllowed(row.order.m_nRef62))
            continue;
        row.ConvertTimes();
        CObjSmplOrder* order = StoreSimpleOrder(m_mapSimpleOrder, row.order);
        if (order->m_nRiderID < 1)
            continue;
        auto active = m_mapActiveRider.find(order->m_nRiderID);
        if (active == m_mapActiveRider.end() || !active->second)
            continue;
        CObjRider& rider = *active->second;
        auto pane = m_mapPaneRider.find(order->m_nRiderID);
        CObjRider* paneRider = pane != m_mapPaneRider.end() ? pane->second.get() : nullptr;
        const int state = order->m_nState;
        if (state >= 3 && state <= 5) {
            ++rider.m_nOrderCount;
            if (paneRider)
                paneRider->m_nOrderCount = rider.m_nOrderCount;
        }
        if (state == 6 && paneRider)
            paneRider->m_dtOrderTime = order->m_dtComplete;
        if (state >= 3 && state <= 6)
            rider.m_listOrder.append(order);
    }
    st.Close();
}

void CPloverDoc::LoadOutsideRiderOrders(int riderID)
{
    std::lock_guard<std::recursive_mutex> lock(m_csSimpleOrder);
    auto active = m_mapActiveRider.find(riderID);
    if (active == m_mapActiveRider.end() || !active->second)
        return;
    CObjRider& rider = *active->second;
    rider.m_listOrder.clear();

    CDbStmt st(m_app);
    SimpleOrderRow row(st);
    if (!Succeeded(m_app.ExecDirect(st, CDbCall("ca_SGetSimpleOutsideRiderOrder (%d)", riderID))))
        return;
    while (st.Fetch()) {
        if (!IsCompanyAllowed(row.order.m_nRef62))
            continue;
        row.ConvertTimes();
        CObjSmplOrder* order = StoreSimpleOrder(m_mapSimpleOrder, row.order);
        if (order->m_nRiderID < 1)
            continue;
        const bool listed = std::any_of(rider.m_listOrder.cbegin(), rider.m_listOrder.cend(),
                                        [order](const CObjSmplOrder* o) { return o->m_nOrderID == order->m_nOrderID; });
        if (!listed)
            rider.m_listOrder.append(order);
    }
    st.Close();
}

void CPloverDoc::ClearSimpleOrders()
{
    std::lock_guard<std::recursive_mutex> clear(m_csClear);
    std::lock_guard<std::recursive_mutex> lock(m_csSimpleOrder);
    // No rider keeps a pointer to a short form that goes.
    for (COwnMap<CObjRider>* map : {&m_mapActiveRider, &m_mapPaneRider, &m_mapRider})
        for (auto& [id, rider] : *map)
            if (rider)
                rider->m_listOrder.clear();
    m_mapSimpleOrder.clear();
}
