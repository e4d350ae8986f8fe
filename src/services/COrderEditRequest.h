#pragma once
// The edit request of a stored order: "ca_SOrderEdit115" (two arrangements),
// "ca_SOrderEdit114" and "ca_SOrderEdit114_Penalty". The request carries the
// whole form, the new state and rider the action set, and the state and rider
// the window loaded, and the order's row version as loaded, so that the
// server refuses a change of a stale copy.
// Every value goes as a bound parameter, texts as typed.
#include "core/CDbCall.h"
#include "services/COrderFormState.h"
#include "services/COrderNewRequest.h"

#include <QString>
#include <vector>

class CPloverApp;
class CServiceDb;

class COrderEditRequest {
public:
    // The actions that send it. CancelMenu is the cancel reason menu.
    enum class Action { Edit, Receive, Wait, Complete, Cancel, CancelMenu, Inquiry };
    enum class Proc { Edit115, Edit114, Edit114Penalty };

    // What the action adds to the form.
    struct tagPath {
        int nReasonCode = 0;        // cancel reason, 0 for the other actions
        QString strReason;
        bool bReserve = false;      // the action honours the 예약 check: send the reservation time
    };

    // One answer; row false when none came (or the call failed).
    struct tagResult {
        bool bRow = false;
        int nResult = 0;
    };

    // How the window takes an answer.
    enum class Outcome { Saved, Refused, Failed };
    struct tagVerdict {
        Outcome outcome = Outcome::Failed;
        QString strMessage;   // the refusal's message, empty when saved or failed
        bool bReload = false; // the board row is re-read (refusals about a changed order)
        bool bChangedElsewhere = false; // -400: the window may load the order again
        int nOrderId = 0;     // the changed order, when saved
    };

    static constexpr int kRiderChanged = -100;
    static constexpr int kBadCustomer = -200;
    static constexpr int kSharedCallMoney = -300;
    static constexpr int kStateChanged = -400;
    static constexpr int kPastPartnerShare = -500;
    static constexpr int kCompanyLocked = -600;
    static constexpr int kCompanyCharge = -700;
    static constexpr int kTooOld = -800;
    static constexpr int kNoPastRight = -900;

    // "ca_SOrderEdit115" once the consignment window was opened on the
    // window; else the penalty form when the rider answers (choice 2).
    static Proc Choose(bool consignmentShown, int choice);
    // The values in the procedure's order: 114 for Edit115 (the 대기 and 문의
    // arrangement for those actions), 106 for the others.
    static std::vector<CDbCall::Arg> Args(const COrderFormState& f, const COrderNewRequest::tagContext& c,
                                          Action action, Proc proc, const tagPath& path);
    // The call as sent: Edit115 as the values 1-81 and 89-114 in two array
    // texts with 82-88 one by one (their types tell the arrangements apart),
    // the 114 forms as one array text; the last array ends with the row
    // version the window loaded (m_nVersionSeen).
    static CDbCall Call(const COrderFormState& f, const COrderNewRequest::tagContext& c, Action action, Proc proc,
                        const tagPath& path);
    static tagResult Run(CPloverApp& app, const CDbCall& call);
    static tagResult Run(CServiceDb& db, const CDbCall& call);
    // What an answer means. Every action knows every refusal; any other
    // value above 0 is the order's id; no row, 0 and unknown codes failed.
    static tagVerdict Judge(const tagResult& r);
    // Values as one array text ({"1","a\"b",...}): a server function takes
    // at most 100 arguments. (Shared with the dispatch requests.)
    static QString ArrayText(std::vector<CDbCall::Arg>::const_iterator begin,
                             std::vector<CDbCall::Arg>::const_iterator end);
    // The arrangement the action sends "ca_SOrderEdit115" in.
    static bool WaitArrangement(Action action) { return action == Action::Wait || action == Action::Inquiry; }
};
