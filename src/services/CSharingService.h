#pragma once
// Orders shared with and handed over to other offices (server/functions/share).
//
// The calls run for the logged-in company (its code, centre and group, the
// operator's names) as the application holds them. Calls that return a
// value answer a failure by logging it (OnFailure::Log); calls that return
// rows (the pool's change too) by the diagnostic boxes.
#include "services/CService.h"

#include <QString>
#include <functional>
#include <vector>

class CObjOrder;

// A company or region by id and name (the designated hand-over companies,
// the regions of the company tree).
struct tagShareNameRow {
    int nID = 0;
    QString strName;
};

// One company of a region's tree: level 0 head office, 1 branch, 2 a
// branch's company (nParent names its branch).
struct tagRegionCompanyRow {
    int nID = 0;
    QString strName;
    QString strPhone;
    int nLevel = 0;
    int nParent = 0;
    int nShareCode = 0;
};

// A designated hand-over company as it is now.
struct tagHandOverTarget {
    int nOperating = 0; // 1 operating, 0 no longer
    QString strName;
    QString strPhone;
};

class CSharingService : public CService {
public:
    using CService::CService;

    // The least call money a call centre must hold to share or hand over orders.
    static constexpr int kMinCallMoney = 30000;
    enum : int {
        kShortCallMoney = -300, // sharing and hand-over: the centre holds too little call money
        kHandOverRefused = -1,  // hand-over: not waiting, reserved or received, handed over already,
                                // program-shared, or to its own company
        // Withdrawal of a hand-over.
        kPickedUp = 0,       // the order was picked up: the hand-over stays
        kNotHandedOver = -1, // not handed over (any more)
        kWithdrawFailed = -2,
    };

    using OrderRowFn = std::function<void(const CObjOrder& order)>;

    // "공유 배차": the orders shared into the company's network (which: 0 all,
    // 1 own, 2 other companies; carKind -1 every kind). Each row's m_nRef62
    // holds the company of the cut-off test. The value is the row count.
    CResult<int> SharedOrders(int which, int carKind, const OrderRowFn& row);
    // "공유 현황": the shared orders the company posted (which 1) or
    // processed (2).
    CResult<int> ShareStatus(int which, const OrderRowFn& row);

    // The company's designated hand-over companies, the regions and the
    // companies of one region (0: those of no region).
    CResult<std::vector<tagShareNameRow>> HandOverBookmarks();
    CResult<std::vector<tagShareNameRow>> Regions();
    CResult<std::vector<tagRegionCompanyRow>> RegionCompanies(int regionID);
    // Adds or removes a designated company; the message tells either way.
    CResult<> AddHandOverBookmark(int target, const QString& name);
    CResult<> DeleteHandOverBookmark(int target);
    // A designated company that still operates; refused with the message
    // otherwise (an unknown company or a failed read too).
    CResult<tagHandOverTarget> OperatingHandOverTarget(int target);

    // The centre's call money, refused (kShortCallMoney, with the message)
    // under kMinCallMoney; a failed read counts as none.
    CResult<int> CheckCallMoney();

    // How far an order is shared (0 own, 1 all, 2 group, 5 coalition, 6
    // internal; 3 and 4 for a handed-over one). Refusals other than the call
    // money carry no message.
    CResult<> SetShareKind(int orderID, int kind);
    // Hands an order over to a company; a refusal or a failed call carries
    // its message.
    CResult<> HandOver(int orderID, int company);
    // Withdraws a hand-over: the board's command (with the operator's login)
    // and the one after a cancellation. A refusal or a failed call carries
    // its message (kPickedUp, kNotHandedOver, kWithdrawFailed or kCallFailed).
    CResult<int> WithdrawHandOver(int orderID);
    CResult<int> WithdrawHandOverOfCancelled(int orderID);

    // Puts an order into the program company's shared pool (value > 0) or
    // takes it out (0); refused (-1) with the server's reason, or with an
    // empty text when no fresh answer came (kNoRow, kCallFailed).
    CResult<> SetPartnerPool(int orderID, int value);
    // Then the order takes the pool's value.
    CResult<> ConfirmPartnerShare(int orderID, int value);

private:
    CResult<int> ReadOrderRows(const CDbCall& call, bool withCutoff, const OrderRowFn& row);
    CResult<int> Withdrawn(const CResult<int>& r);
};
