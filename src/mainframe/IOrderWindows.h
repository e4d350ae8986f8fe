#pragma once
// The main frame's way to the pool of order windows, which lives in a higher
// layer; the application connects it at start-up.
class IOrderWindows {
public:
    virtual ~IOrderWindows() = default;
    // A window for a new order; false when every window is taken.
    virtual bool OpenNewOrder() = 0;
    // A window for a stored order; false when every window is taken.
    virtual bool OpenOrder(int orderID) = 0;
};
