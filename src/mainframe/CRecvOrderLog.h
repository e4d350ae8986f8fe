#pragma once
// The main frame's log of the order changes this client received: per order
// id, the records in the order they were added.
#include <QHash>
#include <QList>
#include <QString>

struct tagRECVORDER {
    int nKind = 0;          // 0 a new order, otherwise a change
    quint32 nOrderID = 0;
    int nCompanyID = 0;
    int nRiderID = 0;
    int nState = 0;
    QString strTime;        // "%m:%d %H:%M:%S" when recorded
};

class CRecvOrderLog {
public:
    // True with the order's records, oldest first, when the log holds any.
    bool Lookup(quint32 orderID, QList<tagRECVORDER>& list) const;
    void Add(const tagRECVORDER& record);
    void RemoveAll();

private:
    QHash<quint32, QList<tagRECVORDER>> m_map;
};
