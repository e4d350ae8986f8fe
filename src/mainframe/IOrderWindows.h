#pragma once
// The main frame's way to the pool of order windows, which lives in a higher
// layer; the application connects it at start-up.
class QString;

class IOrderWindows {
public:
    virtual ~IOrderWindows() = default;
    // A window for a new order; false when every window is taken.
    virtual bool OpenNewOrder() = 0;
    // A window for a new order entered with its own receipt time (a past
    // order); false when every window is taken.
    virtual bool OpenPastOrderEntry() { return false; }
    // A window for a stored order; false when every window is taken.
    virtual bool OpenOrder(int orderID) = 0;
    // A window for a received call, without a message when every window is
    // taken (false then): the receiving company, the call record (0 for
    // none), then preset with the called line and the caller's number.
    virtual bool OpenIncomingCall(int companyCode, int callRecordID, const QString& line, const QString& caller)
    {
        return false;
    }
    // A window for a new order of a company, preset with a customer's phone
    // (its customer search run); false when every window is taken, after the
    // message.
    virtual bool OpenOrderForCustomer(int companyCode, const QString& phone) { return false; }
};
