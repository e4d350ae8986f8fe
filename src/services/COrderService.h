#pragma once
// Orders: taking, editing and reading one order (server/functions/orders, entry).
#include "services/CService.h"
#include "document/SendLogRow.h"

class COrderService : public CService {
public:
    using CService::CService;

    // frame
    // The orders the riders' devices are on (ca_GetAllCallLocate3): the
    // company, start, destination, up to four place texts and the time.
    struct tagCallLocationRow {
        int nCompanyID = 0;
        QString strStart;
        QString strDest;
        QString strText1, strText2, strText3, strText4;
        QDateTime dtWhen;
    };
    CResult<std::vector<tagCallLocationRow>> CallLocations(int group, int company);
    // The send log after `afterLogID`, on the reader's own connection;
    // a failure says nothing (kCallFailed).
    static CResult<std::vector<SENDLOG>> ReadSendLog(SQLHDBC connection, int company, int group, int afterLogID);
};
