// Rider tracking after an order changed: the order's short form, the lists
// of the followed riders that point at it and the rider status pane's
// entries follow the order's new rider and state without asking the server
// (only a rider not followed yet is read). The data changes under
// m_csSimpleOrder; the steps for the windows go out afterwards, in order, as
// CRiderTrackChange notices.
#include "document/CPloverDoc.h"

#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"

#include <QDateTime>
#include <mutex>
#include <vector>

namespace {

bool Current(int state) { return state >= 3 && state <= 5; }
bool Held(int state) { return state >= 3 && state <= 6; }

CObjRider* Find(const COwnMap<CObjRider>& map, int riderID)
{
    if (riderID <= 0)
        return nullptr;
    auto it = map.find(riderID);
    return it == map.end() ? nullptr : it->second.get();
}

bool Listed(const CObjRider& rider, int orderID)
{
    for (const CObjSmplOrder* o : rider.m_listOrder)
        if (o && o->m_nOrderID == orderID)
            return true;
    return false;
}

// The first entry of the order, if any.
void RemoveFromList(CObjRider& rider, int orderID)
{
    for (qsizetype i = 0; i < rider.m_listOrder.size(); ++i)
        if (rider.m_listOrder[i] && rider.m_listOrder[i]->m_nOrderID == orderID) {
            rider.m_listOrder.removeAt(i);
            return;
        }
}

// The rider's current orders as its list shows them (states 3 to 5), the
// same count as the day's load of short orders makes.
void Recount(CObjRider& rider)
{
    int count = 0;
    for (const CObjSmplOrder* o : rider.m_listOrder)
        if (o && Current(o->m_nState))
            ++count;
    rider.m_nOrderCount = count;
}

QString Route(const CObjOrder& o) { return QStringLiteral("%1 -> %2").arg(o.m_strStartPlace, o.m_strDestPlace); }

} // namespace

void CPloverDoc::UpdateRiderTracking(const CObjOrder& o)
{
    const int id = o.m_nOrderID;
    const int r = o.m_nRiderID;
    const int s = o.m_nState;
    std::vector<CRiderTrackChange> steps;
    auto display = [&](int riderID, int state, bool newOrder = false) {
        steps.push_back({CRiderTrackChange::Display, riderID, state, newOrder});
    };
    auto controlMap = [&](int riderID) { steps.push_back({CRiderTrackChange::ControlMap, riderID, s, false}); };
    auto riderChanged = [&](int riderID) { steps.push_back({CRiderTrackChange::RiderChanged, riderID, s, false}); };
    // A rider met for the first time is read and gets the order while it
    // holds it.
    auto loadRider = [&](CObjSmplOrder* order) {
        LoadActiveRiderInfo(r);
        if (CObjRider* A = Find(m_mapActiveRider, r); A && Held(s) && !Listed(*A, id))
            A->m_listOrder.append(order);
    };

    {
        std::lock_guard<std::recursive_mutex> lock(m_csSimpleOrder);
        auto it = m_mapSimpleOrder.find(id);
        if (it != m_mapSimpleOrder.end() && it->second) {
            CObjSmplOrder* S = it->second.get();
            const int r0 = S->m_nRiderID;
            const int s0 = S->m_nState;
            S->SetFromOrder(o);

            // The rider who held the order before: it leaves that rider's list
            // when the order has no rider now or went straight to another one.
            if (r0 != r && (r <= 0 || r0 > 0)) {
                if (CObjRider* A = Find(m_mapActiveRider, r0)) {
                    RemoveFromList(*A, id);
                    Recount(*A);
                    if (CObjRider* P = Find(m_mapPaneRider, r0)) {
                        if (r <= 0 && Current(s0)) {
                            P->m_nOrderCount = A->m_nOrderCount;
                            A->m_dtTime1 = QDateTime::currentDateTime();
                            display(r0, s);
                        } else if (r > 0) {
                            // Handed to another rider: the board works the
                            // former rider's route out from its list.
                            P->m_nOrderCount = A->m_nOrderCount;
                            display(r0, 0);
                        }
                    }
                }
                controlMap(r0);
                riderChanged(r0);
            } else if (r <= 0) {
                // No rider before nor now: nothing to take off.
                controlMap(r0);
                riderChanged(r0);
            }

            if (r > 0) {
                if (CObjRider* A = Find(m_mapActiveRider, r)) {
                    CObjRider* P = Find(m_mapPaneRider, r);
                    if (Held(s)) {
                        if (!Listed(*A, id)) {
                            A->m_listOrder.append(S);
                        } else if (s == 6 && Current(s0)) {
                            A->m_dtTime1 = S->m_dtComplete;
                            Recount(*A);
                            if (P) {
                                P->m_nOrderCount = A->m_nOrderCount;
                                P->m_strOrderText = Route(o);
                                P->m_dtTime1 = QDateTime::currentDateTime();
                                P->m_strDong = o.m_strDestPlace;
                                display(r, s);
                            }
                        }
                    } else {
                        RemoveFromList(*A, id);
                    }
                    Recount(*A);
                    if (P) {
                        P->m_nOrderCount = A->m_nOrderCount;
                        P->m_strOrderText = Route(o);
                        P->m_dtTime1 = QDateTime::currentDateTime();
                        if (s == 3)
                            P->m_strDong = o.m_strStartPlace;
                        else if (s == 5)
                            P->m_strDong = o.m_strDestPlace;
                        display(r, s);
                    }
                } else {
                    loadRider(S);
                }
                controlMap(r);
                riderChanged(r);
            }
        } else {
            auto fresh = std::make_unique<CObjSmplOrder>(o);
            CObjSmplOrder* N = fresh.get();
            m_mapSimpleOrder[id] = std::move(fresh);
            if (r > 0) {
                if (CObjRider* A = Find(m_mapActiveRider, r)) {
                    if (Current(s)) {
                        if (!Listed(*A, id))
                            A->m_listOrder.append(N);
                    } else {
                        RemoveFromList(*A, id);
                    }
                    Recount(*A);
                    if (CObjRider* P = Find(m_mapPaneRider, r)) {
                        P->m_nOrderCount = A->m_nOrderCount;
                        display(r, s, true);
                    }
                } else {
                    loadRider(N);
                }
                controlMap(r);
                // A new short order tells no dispatch window.
            }
        }
    }
    if (m_bClosing)
        return;
    for (const CRiderTrackChange& step : steps)
        m_changes.Publish(step);
}
