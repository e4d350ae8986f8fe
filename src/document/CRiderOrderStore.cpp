#include "document/CRiderOrderStore.h"

#include "core/CObjDetectRiderOrder.h"
#include "core/CObjOrder.h"
#include "core/CObjRiderOrder.h"
#include "document/CPloverDoc.h"

#include <QVector>

#include <algorithm>
#include <vector>

void CRiderOrderStore::Rebuild(CPloverDoc& doc)
{
    QVector<int> touched;
    for (auto& [riderID, list] : doc.m_mapRiderOrder) {
        if (!list)
            continue;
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
    for (const CObjOrder* order : orders) {
        auto& list = doc.m_mapRiderOrder[order->m_nRiderID];
        if (list) {
            list->m_arrOrder.insert(0, new CObjDetectRiderOrder(*order));
        } else {
            list = std::make_unique<CObjRiderOrder>(*order);
            touched.append(order->m_nRiderID);
        }
    }
    for (int riderID : touched) {
        const auto it = doc.m_mapRiderOrder.find(riderID);
        if (it != doc.m_mapRiderOrder.end() && it->second)
            doc.Changes().Publish(CRiderOrdersChange{riderID, it->second.get()});
    }
}
