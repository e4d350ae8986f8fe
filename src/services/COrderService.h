#pragma once
// Orders: taking, editing and reading one order (server/functions/orders, entry).
#include "services/CService.h"
#include "document/SendLogRow.h"

#include <QDateTime>
#include <QString>
#include <vector>

class COrderService : public CService {
public:
    using CService::CService;

    // board
    // The board's order commands (the state changes of dispatch are
    // CDispatchService's). -10000: the order moved since the operator saw it.
    // Reservation (state 1) at `when`, the wait flag as the order window's.
    // Ok with 1; refused with the server's code and no message (-10000
    // stale, 0 not possible).
    CResult<int> Reserve(int company, int orderID, int seenState, const QDateTime& when, bool wait);
    // Cancellation with one of the office's reasons (index 0-8), or with a
    // free text (the reason index 9). Ok with the server's result; a result
    // <= 0 fails with it and the stale message; kNoRow (kCallFailed) without
    // a message when the server would not (the call failed).
    CResult<int> CancelWithReason(int orderID, int seenState, int rider, int index, const QString& reason);
    CResult<int> CancelWithText(int orderID, int seenState, int rider, const QString& reason);
    // A copy as a new order, waiting (0) or received (2): Ok with the new
    // order's id; the server's -100 and no answer fail with their messages.
    static constexpr int kCopyRefused = -100;
    CResult<int> CopyOrder(int orderID, int copyState);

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
