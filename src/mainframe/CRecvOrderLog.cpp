/*
 * Groups received records by order id in a hash; a failed lookup leaves the caller's list as it
 * was.
 */
#include "mainframe/CRecvOrderLog.h"

bool CRecvOrderLog::Lookup(quint32 orderID, QList<tagRECVORDER>& list) const
{
    const auto it = m_map.constFind(orderID);
    if (it == m_map.constEnd())
        return false;
    list = it.value();
    return true;
}

void CRecvOrderLog::Add(const tagRECVORDER& record)
{
    m_map[record.nOrderID].append(record);
}

void CRecvOrderLog::RemoveAll()
{
    m_map.clear();
}
