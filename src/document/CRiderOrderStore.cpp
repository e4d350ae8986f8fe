/*
 * Rebuilds the riders' lists in three passes: note and empty what is there, refill from the cached
 * orders, then compare and publish. The snapshots of the first pass decide which riders are
 * announced in the last. Publishing waits until the refill is over, so a listener finds the
 * finished lists.
 */
#include "document/CRiderOrderStore.h"

#include "core/CObjDetectRiderOrder.h"
#include "core/CObjOrder.h"
#include "core/CObjRiderOrder.h"
#include "document/CPloverDoc.h"

#include <QVector>

#include <QHash>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// What a rider's cell shows of an entry.
using Shown = std::tuple<int, int, int, QString, QString, QDateTime, QDateTime, QDateTime>;

QVector<Shown> Snapshot(const CObjRiderOrder& list)
{
    // Values are copied, not pointers, because Rebuild deletes the entries before it compares.
    QVector<Shown> out;
    out.reserve(list.m_arrOrder.size());
    for (const CObjDetectRiderOrder* o : list.m_arrOrder)
        if (o)
            out.append({o->m_nOrderID, o->m_nState, o->m_nTotalFare, o->m_strStartPlace, o->m_strDestPlace,
                        o->m_dtBaecha, o->m_dtPickup, o->m_dtComplete});
    return out;
}

} // namespace

void CRiderOrderStore::Rebuild(CPloverDoc& doc)
{
    // Lists that come out as they were are not told again.
    QHash<int, QVector<Shown>> before;
    QVector<int> touched;
    for (auto& [riderID, list] : doc.m_mapRiderOrder) {
        if (!list)
            continue;
        before.insert(riderID, Snapshot(*list));
        qDeleteAll(list->m_arrOrder);
        list->m_arrOrder.clear();
        touched.append(riderID);
    }
    std::vector<const CObjOrder*> orders;
    orders.reserve(doc.m_mapOrder.size());
    for (const auto& [orderID, order] : doc.m_mapOrder)
        if (order && order->m_nRiderID != 0 && doc.IsCompanyAllowed(order->m_nRef62))
            orders.push_back(order.get());
    // Oldest first, each in front of the last: the newest ends at index 0.
    std::sort(orders.begin(), orders.end(),
              [](const CObjOrder* a, const CObjOrder* b) { return a->m_nOrderID < b->m_nOrderID; });
    // For a rider who already has a list, orders 5, 9 and 12 end up as 12, 9, 5.
    for (const CObjOrder* order : orders) {
        auto& list = doc.m_mapRiderOrder[order->m_nRiderID];
        if (list) {
            list->m_arrOrder.insert(0, new CObjDetectRiderOrder(*order));
        } else {
            list = std::make_unique<CObjRiderOrder>(*order);
            // Only riders the first pass skipped or did not find get here, so no rider is noted
            // twice.
            touched.append(order->m_nRiderID);
        }
    }
    for (int riderID : touched) {
        const auto it = doc.m_mapRiderOrder.find(riderID);
        if (it == doc.m_mapRiderOrder.end() || !it->second)
            continue;
        const auto old = before.constFind(riderID);
        // A rider without a snapshot is published in any case; a list that lost its last order
        // differs from its snapshot and goes out empty.
        if (old != before.constEnd() && *old == Snapshot(*it->second))
            continue;
        doc.Changes().Publish(CRiderOrdersChange{riderID, it->second.get()});
    }
}
