#pragma once
// Orders: taking, editing and reading one order (server/functions/orders, entry).
//
//     COrderService orders(app);
//     const CResult<int> saved = orders.NewOrder(form, context, COrderNewRequest::Action::Receive);
//     if (!saved) { show saved.Message(); return; }
//     reload saved.Value();
#include "core/CObjOrder.h"
#include "services/CService.h"
#include "document/SendLogRow.h"
#include "services/COrderDispatchRequest.h"
#include "services/COrderEditRequest.h"
#include "services/COrderFormState.h"
#include "services/COrderNewRequest.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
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

    // --- saving an order ---
    // "ca_SetCustomerInfo10": the customer of the form saved; its id goes
    // into the form too (0 after a failure).
    int SaveCustomer(COrderFormState& f, COrderNewRequest::Action action);
    // "ca_SetCustomerPos": the customer takes the start's position.
    void SaveCustomerPos(const COrderFormState& f, int userID);
    // "ca_CheckLimitCost": the spending-limit answer. Ok with the row when
    // the limit holds; code -100 (kOverLimit) with the row when it is passed;
    // any other failure with "처리 중 오류가 발생했습니다.", or with no
    // message when a lost connection has been told already (FailureTold).
    static constexpr int kOverLimit = -100;
    CResult<COrderNewRequest::tagLimit> CheckLimit(const COrderFormState& f);
    // "ca_SOrderNew209" / "ca_SOrderNew208": the answer row (its column 1 the
    // order id). A refusal fails with its code and message; no row fails
    // with kNoRow and "접수 실패 하였습니다.", or with kCallFailed after a
    // failed call (no message when a lost connection has been told); the
    // row then holds bRow false.
    CResult<COrderNewRequest::tagResult> NewOrder(const COrderFormState& f, const COrderNewRequest::tagContext& c,
                                                  COrderNewRequest::Action action);
    // The edit request: the id of the changed order. A refusal fails with
    // its code and message, and the verdict (reload, changed elsewhere) as
    // the value; no row or an unknown code fails with kNoRow or the code and
    // an empty message.
    CResult<COrderEditRequest::tagVerdict> EditOrder(const COrderFormState& f, const COrderNewRequest::tagContext& c,
                                                     COrderEditRequest::Action action, COrderEditRequest::Proc proc,
                                                     const COrderEditRequest::tagPath& path);
    // The dispatch requests ("ca_SOrderBaecha207"/"208", "_1"): the verdict,
    // ok when dispatched (its order id in the verdict). A refusal fails with
    // its code and message; no row with kNoRow and "접수 실패 하였습니다.".
    CResult<COrderDispatchRequest::tagVerdict> Dispatch(const COrderFormState& f,
                                                        const COrderDispatchRequest::tagContext& c,
                                                        const COrderDispatchRequest::tagPath& path);

    // --- the change log ---
    struct tagLogRow {
        QDateTime dtWhen;
        int nLogId = 0;
        int nState = 0;
        int nRiderId = 0;
        int nRiderShown = 0;
        QString strOperator;
        QString strDescription;
    };
    // "ca_SelectLogOrder1": one order's change log, oldest first; past says
    // the order is an archived one.
    CResult<std::vector<tagLogRow>> ReadChangeLog(int orderId, bool past);

    // --- the order window's other calls (COrderServiceWindow.cpp) ---
    // The refusal of a change made on a stale copy (the consignment and the
    // external rider), with its message.
    static constexpr int kChangedElsewhere = -400;
    static QString ChangedElsewhereMessage();

    // "ca_GetRemark2": the company's stored remarks.
    struct tagRemark {
        int nId = 0;
        QString strText;
    };
    CResult<std::vector<tagRemark>> Remarks(int companyCode);
    // "ca_OrderRemarkAdd", "ca_DelRemark" (nothing shown on a failure).
    void AddRemark(int companyId, const QString& text);
    void DeleteRemark(int remarkId);

    // "ca_GetOldCuOrder4": the earlier orders of a customer or business
    // client, each read whole into an order.
    CResult<std::vector<CObjOrder>> CustomerOrders(int companyId, int customerId, int bizId);
    // "ca_GetOldOrderSelect": one archived order; kNoRow fails with
    // "데이터를 불러오는데 실패했습니다.".
    struct tagPastOrder {
        CObjOrder order{};
        int nPartnerShare = 0;
    };
    CResult<tagPastOrder> PastOrder(int orderId);

    // "ca_GetCardPaymentResult": the approval number of the order's card
    // payment, "0" without one.
    QString CardPaymentTID(int orderId);
    // "ca_SendInvoice": the server's code (0: an error, -2 when the call
    // gave no row) and its text.
    struct tagInvoiceAnswer {
        int nResult = -2;
        QString strMessage;
    };
    tagInvoiceAnswer SendInvoice(int orderId, int userId);

    // "ca_GetConsignment": the six texts and the two times; kNoRow without one.
    struct tagConsignment {
        std::array<QString, 6> strText;
        QDateTime dtDeparts, dtArrives;
    };
    CResult<tagConsignment> ReadConsignment(int orderId);
    // "ca_SetConsignment" with the row version the window loaded (0: none
    // sent): the server's value, or kChangedElsewhere with its message.
    struct tagConsignmentSave {
        int nOrderId = 0, nUserId = 0;
        QString strInvoiceNo, strStart, strDest, strBus, strCarNo, strMemo, strDeparts, strArrives, strLoginName;
        int nDetails = 0;
        int nVersion = 0;
    };
    CResult<int> StoreConsignment(const tagConsignmentSave& c);

    // "ca_SetExtRiderInfo" with the row version the window loaded (0: none
    // sent): ok with the server's value above 0; kChangedElsewhere with its
    // message; any other value with "수정에 실패 했습니다!!".
    CResult<int> SetExtRiderInfo(int orderId, int userId, const QString& name, const QString& phone,
                                 const QString& carNo, int version);

    // The state changes of the window's today list: column 1 of the
    // procedure, kNoRow without a row (a failed call has been shown).
    static constexpr int kStaleOrder = -10000;
    static QString StaleStateMessage();
    // "ca_state0_6_301": a running order to 픽업, 운행 or 완료; kStaleOrder
    // fails with StaleStateMessage().
    CResult<int> ChangeRunningState(int orderId, int oldState, int newState, int riderId, const QString& userName,
                                    bool noCommission);
    // "ca_OrderDup_101": the copy's id; -100 fails with
    // "신규 복사에 실패하였습니다\n\n 다시 시도하여 주십시오.", no row with "접수 실패 하였습니다.".
    CResult<int> DuplicateOrder(int orderId, const QString& userName, int mode);
    // "ca_StateTo7_100": the cancellation with a reason of the menu; a value
    // of 0 and below fails with StaleStateMessage().
    CResult<int> CancelWithReason(int orderId, int oldState, int riderId, int reasonIndex, const QString& reason,
                                  const QString& userName);
    // "ca_OrderPushCancel": a hand-over withdrawn. 0 (picked up), -1
    // (withdrawn before) and a failed call (code -2) fail with their messages.
    CResult<int> WithdrawHandover(int orderId);

private:
    // The code of a request that gave no answer row: kCallFailed after a
    // failed call, else kNoRow.
    int NoRowCode() const;

public:
    // The operator was already told that the last call failed for a lost
    // connection: it was made again and said so, or the notice of a server
    // out of reach stands. A message of the caller's own would be a second
    // box for one failure.
    bool FailureTold() const;

    // order remark (COrderServiceRemark.cpp)
    // "ca_SetOrderRemark": ok with "적요수정이 완료되었습니다.." when changed,
    // else fails with "적요수정이 실패했습니다." (an empty text clears it).
    CResult<QString> SetOrderRemark(int orderId, int userId, const QString& remark);
};
