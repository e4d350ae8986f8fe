// The order cache: the day's full load, the incremental load, the reload of
// one order and the merge that keeps the riders' lists in step; every change
// ends in one notice on the document's change hub.
#include "document/CPloverDoc.h"

#include "core/CDbStmt.h"
#include "core/CObjBaechaGroup.h"
#include "core/CObjCompany.h"
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/COrderRowBinding.h"
#include "core/CPloverApp.h"
#include "platform/CSound.h"

#include <exception>
#include <optional>
#include <utility>

namespace {
const QString kNewOrderSound = QStringLiteral("ding.wav");

bool Succeeded(short rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }
bool HeldByRider(int state) { return state >= 3 && state <= 6; }
bool ValidState(int state) { return state >= 0 && state < 10; }



// Counted in the state panes: an own company that is the operator's company
// or one whose head office it is.
bool Counted(const CPloverDoc& doc, const CPloverApp& app, const CObjOrder& order)
{
    auto it = doc.m_mapOurCompany.find(order.m_nCompanyID);
    if (it == doc.m_mapOurCompany.end() || !it->second)
        return false;
    return order.m_nCompanyID == app.m_nCompanyCode || it->second->m_nParentCode == app.m_nCompanyCode;
}

void MarkCompany(const CPloverDoc& doc, CObjOrder& order)
{
    if (doc.IsOwnCompany(order.m_nCompanyID)) {
        order.m_bOtherCompany = false;
    } else {
        order.m_bOtherCompany = true;
        order.MaskOtherCompany();
    }
}

// What a re-read changed, from the values the cached order had before.
struct Before {
    int state = -1;
    int rider = 0;
    int totalFare = 0;
    int basicFare = 0;
    QString startPlace;
    QString destPlace;

    explicit Before(const CObjOrder& o)
        : state(o.m_nState), rider(o.m_nRiderID), totalFare(o.m_nTotalFare), basicFare(o.m_nBasicFare),
          startPlace(o.m_strStartPlace), destPlace(o.m_strDestPlace)
    {
    }
    unsigned Compare(const CObjOrder& o) const
    {
        unsigned flags = OrderContent;
        if (o.m_nState != state)
            flags |= OrderState;
        if (o.m_nRiderID != rider)
            flags |= OrderRider;
        if (o.m_nTotalFare != totalFare || o.m_nBasicFare != basicFare)
            flags |= OrderFare;
        if (o.m_strStartPlace != startPlace || o.m_strDestPlace != destPlace)
            flags |= OrderPlaces;
        return flags;
    }
};

// Takes the order's entry off a list; true when there was one.
bool RemoveEntry(CObjRiderOrder& list, int orderID)
{
    for (int i = 0; i < list.m_arrOrder.size(); ++i) {
        if (list.m_arrOrder[i]->m_nOrderID == orderID) {
            delete list.m_arrOrder[i];
            list.m_arrOrder.remove(i);
            return true;
        }
    }
    return false;
}
} // namespace

// Rider lists touched by one store operation; the outermost scope publishes
// one notice per touched list, in the order they were first touched.
class CPloverDoc::RiderBatch {
public:
    explicit RiderBatch(CPloverDoc& doc) : m_doc(doc) { ++m_doc.m_nRiderBatchDepth; }
    ~RiderBatch()
    {
        if (--m_doc.m_nRiderBatchDepth > 0)
            return;
        const QVector<int> riders = std::exchange(m_doc.m_arrTouchedRiders, {});
        for (int riderID : riders) {
            auto it = m_doc.m_mapRiderOrder.find(riderID);
            if (it != m_doc.m_mapRiderOrder.end() && it->second)
                m_doc.m_changes.Publish(CRiderOrdersChange{riderID, it->second.get()});
        }
    }

private:
    CPloverDoc& m_doc;
};

void CPloverDoc::TouchRider(int riderID)
{
    if (!m_arrTouchedRiders.contains(riderID))
        m_arrTouchedRiders.append(riderID);
}

void CPloverDoc::PublishMerge(const CObjOrder& order, unsigned flags, int oldState, int oldRider)
{
    if (m_bClosing)
        return;
    UpdateRiderTracking(order); // the short order and the followed riders first
    COrderChange change;
    change.nOrderID = order.m_nOrderID;
    change.flags = flags;
    change.nOldState = oldState;
    change.nState = order.m_nState;
    change.nOldRiderID = oldRider;
    change.nRiderID = order.m_nRiderID;
    m_changes.Publish(change);
}

void CPloverDoc::StoreShortForm(const CObjOrder& order)
{
    // Riders' lists point into the map: a short form already there is updated in place.
    std::lock_guard<std::recursive_mutex> lock(m_csSimpleOrder);
    std::unique_ptr<CObjSmplOrder>& slot = m_mapSimpleOrder[order.m_nOrderID];
    if (slot)
        slot->SetFromOrder(order);
    else
        slot = std::make_unique<CObjSmplOrder>(order);
}

CObjOrder* CPloverDoc::FindOrder(int orderID) const
{
    auto it = m_mapOrder.find(orderID);
    return it == m_mapOrder.end() ? nullptr : it->second.get();
}

int CPloverDoc::LoadAllOrders()
{
    if (!m_app.m_bConnected) {
        m_app.DisconnectDatabase();
        m_app.m_bConnected = m_app.ConnectDatabase();
        return 0;
    }
    CDbStmt st(m_app);
    CObjOrder target(false);
    COrderRowBinding row(target, COrderRowBinding::Full);
    row.Bind(st);

    int sendLogID = 0;
    const short rc = m_app.ExecDirect(st, CDbCall("ca_SGetAllOrder11 (%d, %d)", m_app.m_nCompanyCode,
                                                  m_app.m_nUserID));
    if (!Succeeded(rc)) {
        // The cache and the counters keep what they had.
        st.Close();
        target.ReleaseBuffers();
        m_app.DisconnectDatabase();
        m_app.m_bConnected = m_app.ConnectDatabase();
        return 0;
    }
    m_mapOrder.clear();
    m_app.m_nStateCount.fill(0);
    while (row.Fetch(st)) {
        if (!IsCompanyAllowed(target.m_nRef62))
            continue;
        m_app.m_dtLastRefresh = row.RefreshTime();
        auto copy = std::make_unique<CObjOrder>(target);
        if (IsOwnCompany(copy->m_nCompanyID)) {
            if (Counted(*this, m_app, *copy) && ValidState(copy->m_nState))
                ++m_app.m_nStateCount[size_t(copy->m_nState)];
            copy->m_bOtherCompany = false;
        } else {
            copy->m_bOtherCompany = true;
            copy->MaskOtherCompany();
        }
        const int id = copy->m_nOrderID;
        m_mapOrder[id] = std::move(copy);
    }
    st.Close();
    sendLogID = m_app.ReadReturnValue();
    target.ReleaseBuffers();
    if (!m_bClosing)
        m_changes.Publish(COrderChange{0, OrdersReloaded});
    return sendLogID;
}

void CPloverDoc::LoadChangedOrders(bool flag)
{
    m_arrChangedOrder.clear();
    if (!m_app.m_bConnected) {
        m_app.DisconnectDatabase();
        m_app.m_bConnected = m_app.ConnectDatabase();
        return;
    }
    CDbStmt st(m_app);
    CObjOrder target(false);
    COrderRowBinding row(target, COrderRowBinding::Changed);
    row.Bind(st);

    const QString since = m_app.m_dtLastRefresh.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const short rc = m_app.Exec(st, CDbCall("ca_SGetAutoAllOrder2 (%d ,%d, '%s')", m_app.m_nCompanyCode,
                                            flag ? 1 : 0, since));
    if (Succeeded(rc)) {
        while (row.Fetch(st)) {
            m_app.m_dtLastRefresh = row.RefreshTime();
            auto rider = m_mapRider.find(target.m_nRiderID);
            target.m_nRiderNo = rider != m_mapRider.end() && rider->second ? rider->second->m_nRiderNo : 0;
            auto group = m_mapBaechaGroup.find(target.m_nBaechaGroupID);
            target.m_strBaechaGroupName =
                group != m_mapBaechaGroup.end() && group->second ? group->second->m_strName : QString();

            CObjOrder* cached = FindOrder(target.m_nOrderID);
            unsigned flags = OrderAdded;
            int oldState = -1;
            int oldRider = 0;
            if (cached) {
                const Before before(*cached);
                oldState = before.state;
                oldRider = before.rider;
                *cached = target; // same object: pointers to it stay valid
                flags = before.Compare(*cached);
                if (IsOwnCompany(cached->m_nCompanyID) && m_app.m_nSound && cached->m_nState == 4
                    && oldState != 4)
                    CSound::PlayAsync(kNewOrderSound);
            } else {
                if (!IsCompanyAllowed(target.m_nRef62))
                    continue;
                auto copy = std::make_unique<CObjOrder>(target);
                cached = copy.get();
                m_mapOrder[cached->m_nOrderID] = std::move(copy);
                StoreShortForm(target);
            }
            MarkCompany(*this, *cached);
            m_arrChangedOrder.append(cached->m_nOrderID);
            MergeChanged(cached, flags, oldState, oldRider); // may be dropped: not used after this
        }
    }
    st.Close();
    target.ReleaseBuffers();
}

bool CPloverDoc::ReloadOrder(quint32 orderID)
{
    // The read runs on the main connection; no connection is opened for it
    // (a server out of reach fails the call, and nothing changes).
    std::lock_guard<std::recursive_mutex> lock(m_csConnection);
    bool added = false;
    try {
        CDbStmt st(m_app);
        std::unique_ptr<CObjOrder> fresh;
        CObjOrder* target = FindOrder(int(orderID));
        std::optional<Before> before;
        bool oldCounted = false;
        if (target) {
            before.emplace(*target);
            oldCounted = IsOwnCompany(target->m_nCompanyID) && ValidState(before->state);
        } else {
            fresh = std::make_unique<CObjOrder>(false);
            target = fresh.get();
        }
        const int oldState = before ? before->state : -1;
        const int oldRider = before ? before->rider : 0;
        // Straight into the target: a cached order is overwritten in place and
        // keeps what the single row does not carry.
        COrderRowBinding row(*target, COrderRowBinding::Single);
        row.Bind(st);
        const CDbCall call("ca_GetSOrderByID3 (%d)", int(orderID));
        ++m_nOrderReads;
        // A main connection lost meanwhile is made again here, without a
        // word, so that the board follows other clients whatever box is open.
        if (!m_app.m_bConnected)
            m_app.Reconnect();
        short rc = m_app.ExecDirect(st, call);
        if (!Succeeded(rc) && st.Handle() != SQL_NULL_HSTMT
            && (CPloverApp::IsConnectionFailure(CPloverApp::Diagnostics(SQL_HANDLE_STMT, st.Handle(), 4))
                || m_app.ConnectionDead())) {
            m_app.Reconnect();
            rc = m_app.ExecDirect(st, call);
        }
        if (!Succeeded(rc)) {
            if (st.Handle() != SQL_NULL_HSTMT) {
                const QStringList diag = CPloverApp::Diagnostics(SQL_HANDLE_STMT, st.Handle(), 1);
                const QString text = diag.value(0) + QStringLiteral(",\r\n") + call.Text();
                Q_UNUSED(text); // built for a debugger, not shown
            }
            return false;
        }
        if (!IsCompanyAllowed(target->m_nRef62))
            return false;
        if (!row.Fetch(st))
            return false; // gone on the server: nothing added, a cached order unchanged

        // The old state comes off its counter only now that the new row is here.
        if (oldCounted)
            --m_app.m_nStateCount[size_t(oldState)];
        if (fresh) {
            m_mapOrder[target->m_nOrderID] = std::move(fresh);
            added = true;
        }
        if (IsOwnCompany(target->m_nCompanyID)) {
            if (ValidState(target->m_nState))
                ++m_app.m_nStateCount[size_t(target->m_nState)];
            if (m_app.m_nSound && target->m_nState == 4 && oldState != 4)
                CSound::PlayAsync(kNewOrderSound);
            target->m_bOtherCompany = false;
        } else {
            target->m_bOtherCompany = true;
            target->MaskOtherCompany();
        }
        st.Close();
        target->ReleaseBuffers();
        if (target->m_bOtherCompany)
            target->MaskOtherCompany();
        // The order's notice goes out inside the rider batch, so what the
        // board does to the lists on it is told to the dispatch windows with
        // the rest, once per list.
        RiderBatch batch(*this);
        if (target->m_nRiderID != 0)
            UpdateRiderOrderList(*target);
        if (oldRider > 0 && oldRider != target->m_nRiderID) {
            auto old = m_mapRiderOrder.find(oldRider);
            if (old != m_mapRiderOrder.end() && old->second && RemoveEntry(*old->second, target->m_nOrderID))
                TouchRider(oldRider);
        }
        PublishMerge(*target, added ? OrderAdded : before->Compare(*target), oldState, oldRider);
        return added;
    } catch (const std::exception&) {
        return added;
    }
}

void CPloverDoc::MergeOrder(CObjOrder* order)
{
    if (order)
        MergeChanged(order, OrderContent, order->m_nState, order->m_nRiderID);
}

void CPloverDoc::MergeChanged(CObjOrder* order, unsigned flags, int oldState, int oldRider)
{
    // The counters stay: the order's state comes off its counter and goes back on.
    const int state = order->m_nState;
    const int orderID = order->m_nOrderID;
    RiderBatch batch(*this); // the notice too goes out inside it (see ReloadOrder)
    if (state == 7)
        TakeOffRiderList(*order);
    // States 0, 2, 3 and 4 leave every list; in the other states only the
    // lists of riders other than the order's own hold a stale entry.
    const bool everyList = state == 0 || state == 2 || state == 3 || state == 4;
    for (auto& [riderID, list] : m_mapRiderOrder) {
        if (!list || (!everyList && riderID == order->m_nRiderID))
            continue;
        if (RemoveEntry(*list, orderID))
            TouchRider(riderID);
    }
    if (order->m_nRiderID != 0)
        UpdateRiderOrderList(*order);
    MarkCompany(*this, *order);
    PublishMerge(*order, flags, oldState, oldRider);
}

void CPloverDoc::TakeOffRiderList(const CObjOrder& order)
{
    auto it = m_mapRiderOrder.find(order.m_nRiderID);
    if (it == m_mapRiderOrder.end() || !it->second)
        return;
    RiderBatch batch(*this);
    if (RemoveEntry(*it->second, order.m_nOrderID))
        TouchRider(order.m_nRiderID);
}

void CPloverDoc::UpdateRiderOrderList(const CObjOrder& order)
{
    const int riderID = order.m_nRiderID;
    if (riderID == 0)
        return;
    RiderBatch batch(*this);
    auto it = m_mapRiderOrder.find(riderID);
    if (it != m_mapRiderOrder.end() && it->second) {
        CObjRiderOrder* list = it->second.get();
        for (int i = 0; i < list->m_arrOrder.size(); ++i) {
            CObjDetectRiderOrder* entry = list->m_arrOrder[i];
            if (entry->m_nOrderID != order.m_nOrderID)
                continue;
            if (HeldByRider(order.m_nState)) {
                if (entry->m_nState == order.m_nState && entry->m_nTotalFare == order.m_nBasicFare
                    && entry->m_strStartPlace == order.m_strStartPlace
                    && entry->m_strDestPlace == order.m_strDestPlace)
                    return; // already as the order is: nothing to tell
                entry->m_nState = order.m_nState;
                entry->m_nTotalFare = order.m_nBasicFare;
                entry->m_strStartPlace = order.m_strStartPlace;
                entry->m_strDestPlace = order.m_strDestPlace;
            } else {
                delete entry;
                list->m_arrOrder.remove(i);
            }
            TouchRider(riderID);
            return;
        }
        if (HeldByRider(order.m_nState)) {
            list->m_arrOrder.insert(0, new CObjDetectRiderOrder(order));
            TouchRider(riderID);
        }
        return;
    }
    if (HeldByRider(order.m_nState)) {
        m_mapRiderOrder[riderID] = std::make_unique<CObjRiderOrder>(order);
        TouchRider(riderID);
    }
}

void CPloverDoc::ClearDispatchRequest(int orderID)
{
    CObjOrder* order = FindOrder(orderID);
    if (!order)
        return;
    order->m_nShareKind = 0;
    order->m_nRiderCompanyID = 0;
    PublishMerge(*order, OrderContent, order->m_nState, order->m_nRiderID);
}

void CPloverDoc::RemoveOrder(int orderID)
{
    if (!FindOrder(orderID))
        return;
    COrderChange change;
    change.nOrderID = orderID;
    change.flags = OrderRemoved;
    m_changes.Publish(change, [this, orderID] { m_mapOrder.erase(orderID); });
}
