#pragma once
// The requests that save a new order: the customer save, the customer
// position save, the new-order request and the spending-limit check. Every
// value goes to the server as a bound parameter, texts exactly as typed.
#include "core/CDbCall.h"
#include "services/COrderFormState.h"

#include <QDateTime>
#include <QString>
#include <vector>

class CPloverApp;
class CServiceDb;

class COrderNewRequest {
public:
    enum class Action { Receive, Wait, CardSave, Inquiry }; // 접수 (209), 대기, card save, 문의 (208)

    // What the requests take from outside the form.
    struct tagContext {
        int nCenterCode = 0, nGroupCode = 0, nLinkCode = 0; // the receiving company's record
        int nHeadOffice = 0;                                // the logged-in company's head office
        int nUserID = 0;
        QString strUserName;
        QDateTime dtReceipt;                                // pickers 2063 + 2064
        QDateTime dtReserve;                                // pickers 2065 + 719 (used when reserving)
        int nDispatchGroup = -1;                            // item data of combo 2022, -1 without a selection
        int nTruckKind = -1, nWeight = -1, nVolume = -1;    // combo indexes, -1 without a selection
        int nLoadAmPm = -1, nUnloadAmPm = -1, nLoadHour = -1, nUnloadHour = -1, nLoadMinute = -1, nUnloadMinute = -1;
    };

    // One answer row of the new-order request; row false when none came.
    struct tagResult {
        bool bRow = false;
        int nCol[5] = {0, 0, 0, 0, 0};
    };

    // The spending-limit answer; row false when none came.
    struct tagLimit {
        bool bRow = false;
        int nResult = 0, nLimit = 0, nUsed = 0;
    };

    static constexpr int kSharedCallMoney = -300;
    static constexpr int kBadCustomer = -10000;
    static constexpr int kCardRider = -100;
    static constexpr int kRiderDeposit = -200;
    static constexpr int kLimitPassed = -150;  // the limit was passed after the check

    // The name a customer saved with the order is registered under (empty
    // for a caller nobody named).
    static QString CustomerName(const COrderFormState& f, Action action);
    // The stand-in name the order window and the customer panel offer a
    // caller they do not know (selected, to be typed over): no name of the
    // caller's.
    static QString NewCallerName() { return QStringLiteral("고객"); }
    // "ca_SetCustomerInfo10": 23 arguments for 접수 and the card save, 24 for 대기 and 문의.
    static CDbCall CustomerCall(const COrderFormState& f, Action action);
    static CDbCall CustomerPosCall(const COrderFormState& f, int userID);
    // Which phones of the order's values go as digits (the others as typed).
    struct tagPhones {
        bool bPhone = false;    // the orderer's phone
        bool bTel2 = false;     // the second phones of both ends
        bool bTel = true;       // the phones of both ends
        bool bHappyCall = true; // the happy-call number
    };
    static tagPhones Phones(Action action);
    // The values every order request sends first, the same for the new and
    // the edit requests: ids, orderer, both ends, times, options, fares and
    // the place codes (61 values), the reservation time as given.
    static std::vector<CDbCall::Arg> HeadArgs(const COrderFormState& f, const tagContext& c, const tagPhones& p,
                                              const QDateTime& reserve);
    // The values every order request sends last: truck, loading and the
    // address words, commission and invoice (26 values).
    static void AppendCargoArgs(std::vector<CDbCall::Arg>& a, const COrderFormState& f, const tagContext& c);
    // The arguments of "ca_SOrderNew209" (112) or "ca_SOrderNew208" (111), typed.
    static std::vector<CDbCall::Arg> OrderArgs(const COrderFormState& f, const tagContext& c, Action action);
    // The call as sent: the arguments as one array text ({"1","a\"b",...}),
    // since a server function takes at most 100 arguments.
    static CDbCall OrderCall(const COrderFormState& f, const tagContext& c, Action action);
    static CDbCall LimitCall(const COrderFormState& f);

    // The Part's time text; the zero time for no time.
    static QString TimeText(const QDateTime& t);
    // Argument 10 of the customer save: the third "}" part of a "{" text.
    static QString DestHint(const QString& destMap);
    // The customer's payment code for the order's payment.
    static int CustomerPayKind(int payKind, int creditKind);

    // Runs the customer save; the customer id (0 after a failure).
    static int SaveCustomer(CPloverApp& app, COrderFormState& f, Action action);
    static tagResult RunOrder(CPloverApp& app, const CDbCall& call);
    static tagResult RunOrder(CServiceDb& db, const CDbCall& call);
    static tagLimit RunLimit(CPloverApp& app, const CDbCall& call);
    static tagLimit RunLimit(CServiceDb& db, const CDbCall& call);
    // The refusal message of an answer; empty for a saved order.
    static QString RefusalMessage(const tagResult& r);
};
