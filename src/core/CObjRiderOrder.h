#pragma once
// One rider's current orders, newest at index 0. The object owns its
// entries: whoever removes one from the array deletes it; the rest go with
// the object.
#include "core/CObjDetectRiderOrder.h"
#include "platform/CObject.h"

#include <QVector>
#include <QtAlgorithms>

class CObjRiderOrder : public CObject {
public:
    template <class Order>
    explicit CObjRiderOrder(const Order& order)
    {
        m_arrOrder.append(new CObjDetectRiderOrder(order));
    }
    CObjRiderOrder(const CObjRiderOrder&) = delete;
    CObjRiderOrder& operator=(const CObjRiderOrder&) = delete;
    ~CObjRiderOrder() override
    {
        qDeleteAll(m_arrOrder);
        m_arrOrder.clear();
    }

    QVector<CObjDetectRiderOrder*> m_arrOrder;
};
