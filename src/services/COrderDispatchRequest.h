#pragma once
// The dispatch requests of the order window: the order, new or stored, is
// saved and handed to a rider in one server call. The 기사배차 button sends
// "ca_SOrderBaecha208_1"/"207_1" with what the dispatch window chose; 외부 and
// the rider field send "ca_SOrderBaecha208"/"207". 208 once the consignment
// window was opened. Every value goes as a bound parameter, texts as typed.
#include "core/CDbCall.h"
#include "core/CObjOrder.h"
#include "services/COrderFormState.h"
#include "services/COrderNewRequest.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class CPloverApp;
class CServiceDb;

class COrderDispatchRequest {
public:
    enum class Path { RiderWindow, External, Keyboard };

    // What the path adds to the form.
    struct tagPath {
        Path path = Path::Keyboard;
        int nOldState = 0;         // the state the window held when the path started
        int nNewState = 3;
        QDateTime dtReserve;       // the reservation time sent (the current time without one)
        int nReleaseMinutes = 0;
        int nSmsWay = 0;           // 1: the rider is told by SMS, 0: by terminal
        QStringList parts;         // the four SMS parts (empty off the SMS way)
        QString strCallback;       // sent by the dispatch window's path only
    };

    // What the request takes from outside the form: the new-order context
    // (its centre code is the receiving company's), the logged-in company's
    // group code and the operator's company code.
    struct tagContext {
        COrderNewRequest::tagContext base;
        int nLoginGroupCode = 0;
        int nCompanyCode = 0;
    };

    // One answer row; row false when none came (or the call failed).
    struct tagResult {
        bool bRow = false;
        int nCol[4] = {0, 0, 0, 0};
        QString strReason; // the server's reason for a refusal it has no code for
    };

    enum class Outcome { Dispatched, Refused, Failed };
    struct tagVerdict {
        Outcome outcome = Outcome::Failed;
        QString strMessage;   // the refusal's message
        bool bReload = false; // the board row is re-read first
        bool bChangedElsewhere = false; // -400: the window may load the order again
        int nOrderId = 0;     // the dispatched order
    };

    static constexpr int kBadCustomer = -10000;
    static constexpr int kCardRider = -100;
    static constexpr int kRiderDeposit = -200;
    static constexpr int kCallMoney = -300;
    static constexpr int kStateChanged = -400;

    static QString ProcName(Path path, bool consignmentShown);
    // The values in the procedure's order: 119, 110, 116 or 107.
    static std::vector<CDbCall::Arg> Args(const COrderFormState& f, const tagContext& c, const tagPath& p);
    // The call as sent: the values as one array text, then the row version
    // the window loaded (0 for a new order).
    static CDbCall Call(const COrderFormState& f, const tagContext& c, const tagPath& p);
    static tagResult Run(CPloverApp& app, const CDbCall& call);
    static tagResult Run(CServiceDb& db, const CDbCall& call);
    // What an answer means on the path.
    static tagVerdict Judge(const tagResult& r, Path path);

    // The order as the form holds it, for the dispatch window's templates
    // and callback numbers (order id 0).
    static CObjOrder Record(const COrderFormState& f, int centerCode);
    // A receipt date of today or later is no past order.
    static bool ReceiptDateNotPast(const QDate& receipt, const QDate& today);
};
