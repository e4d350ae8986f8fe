#pragma once
// One rider's current orders, newest at index 0. The array does not own its
// entries: whoever removes an entry deletes it.
#include "core/CObjDetectRiderOrder.h"
#include "platform/CObject.h"

#include <QVector>

class CObjRiderOrder : public CObject {
public:
    template <class Order>
    explicit CObjRiderOrder(const Order& order)
    {
        m_arrOrder.append(new CObjDetectRiderOrder(order));
    }
    CObjRiderOrder(const CObjRiderOrder&) = delete;
    CObjRiderOrder& operator=(const CObjRiderOrder&) = delete;
    ~CObjRiderOrder() override { m_arrOrder.clear(); }

    QVector<CObjDetectRiderOrder*> m_arrOrder;
};
