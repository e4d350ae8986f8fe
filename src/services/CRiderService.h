#pragma once
// Riders: finding them, their duty and state (server/functions/rider).
#include "services/CService.h"

#include <QString>
#include <QDateTime>
#include <memory>
#include <vector>

class CObjRider;
class CObjRiderDetail;

// A rider found by name, number or phone (ca_RiderAutoFind).
struct tagRiderFindRow {
    int nRiderID = 0;
    QString strCompany;
    QString strName;
    QString strNumber;
    bool bLeft = false; // no longer working
};

// A rider's name and number (ca_FindRiderInfo).
struct tagRiderName {
    QString strName;
    int nNumber = 0;
};

// One day of a rider's call counts (ca_FindCallCount2).
struct tagRiderCallCountRow {
    int nDay = 0; // yyyymmdd
    QString strText;
    int nValue = 0;
    int nCount = 0;
    int nFee = 0;
    int nAmount = 0;
};

// One line of a rider's deposit ledger (ca_FindCoinList2).
struct tagRiderCoinRow {
    QDateTime dtWhen;
    int nKind = 0;
    int nAmount = 0;
    int nBalance = 0;
    QString strMemo;
    QString strCompany;
    QString strStart;
    QString strDest;
    int nDay = 0;
};

struct tagRiderCoinLedger {
    std::vector<tagRiderCoinRow> rows;
    int nBalance = 0; // the rider's balance the call left
};

// Which kinds of ledger lines to list (1 lists them).
struct tagRiderCoinKinds {
    int nOut = 1;
    int nIn = 1;
    int nOrder = 1;
    int nReorder = 1;
    int nDaily = 1;
};

class CRiderService : public CService {
public:
    using CService::CService;

    // board
    // A number to send a rider a text (kind 0: the mobile, else the PDA
    // number), digits only; empty when the rider has none.
    CResult<QString> PhoneNumber(int riderID, int kind);
    // Whether the company may mark the rider kind (or unkind) again: refused
    // with the count and the message when it did within ten days.
    CResult<int> CheckKindMark(int riderID, bool kind);

    // Riders matching `text` (mode: what it is matched against), or rider
    // number `riderNo`.
    CResult<std::vector<tagRiderFindRow>> FindRiders(int companyId, int mode, const QString& text, int riderNo);
    // The rider's name and number; kNoRow without the rider.
    CResult<tagRiderName> RiderInfo(int riderKey);
    // Call counts per day of the days from .. to (yyyymmdd).
    CResult<std::vector<tagRiderCallCountRow>> CallCounts(int fromDay, int toDay, int riderKey);

    // The ledger from .. to ("yyyy-MM-dd HH:mm"). A failed call shows the
    // statement's records (up to eleven) and keeps the connection.
    CResult<tagRiderCoinLedger> CoinLedger(const QString& from, const QString& to, int riderKey,
                                           const tagRiderCoinKinds& kinds);
    // A deposit to the rider: the procedure's value, or a refusal with its
    // text (DepositRefusal). A failed call is logged and says nothing.
    CResult<int> Deposit(int riderKey, int kind, int amount, int companyCode, const QString& userName,
                         const QString& memo);
    // The text of a deposit refusal code; empty for the others.
    static QString DepositRefusal(int code);

    // On or off duty from the rider list (the server's timestamps follow).
    // Fails with kStateFailed unless the value is positive.
    CResult<int> SetDuty(int riderKey, bool onDuty);
    // The state and place of the state dialog; fails with kStateFailed
    // unless the value is 1.
    CResult<int> SetState(int riderKey, int state, const QString& place);
    static QString StateFailedText();

    // order window (CRiderServiceEntry.cpp)
    // "ca_FindRiderInfo": the rider's company, name and number (the last
    // row when several came); kNoRow without one.
    struct tagRiderInfo {
        QString strCompany, strName;
        int nNumber = 0;
    };
    CResult<tagRiderInfo> FindRiderInfo(int riderId);

    // rider card (CRiderServiceCard.cpp)
    // "ca_RiderInfo" (map grid position) and "ca_OtherRiderInfo" by order
    // id (position as millionths of a degree); the last row when several
    // came, kNoRow without one.
    struct tagRiderCard {
        QString strCompany, strName;
        int nRiderNo = 0;
        QString strPda, strMobile;
        int nBalance = 0;
        QDateTime dtRegistered;
        QString strCompanyTel, strCarKind;
        int nPosX = 0, nPosY = 0;
    };
    CResult<tagRiderCard> RiderCard(int riderId);
    CResult<tagRiderCard> OtherRiderCard(int orderId);

    // --- dispatch board and rider phone-in (CRiderServiceRiderBoard.cpp) ---
    // "ca_RiderBaechaObj2": the working riders of the logged-in head office,
    // each a new rider, in the server's order (sort 0 by number, 1 most
    // orders held first, 2 largest amount first). A failed call (its boxes
    // shown) fails with kCallFailed and no riders.
    CResult<std::vector<std::unique_ptr<CObjRider>>> BaechaRiders(int sort);
    // "ca_GetRiderGroup": the rider groups of the logged-in company's head
    // office, in the server's order.
    struct tagRiderGroup {
        int nGroupID = 0;
        QString strName;
    };
    CResult<std::vector<tagRiderGroup>> RiderGroups();
    // "ca_RiderObj5" into `detail` for its m_nRiderID; false on a failed
    // call or without a row, the fields as they were.
    bool LoadRiderDetail(CObjRiderDetail& detail);
    // --- end of dispatch board and rider phone-in ---
};
