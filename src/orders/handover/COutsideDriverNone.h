#pragma once
// The driver of a desktop without the outside dispatch programs (they are
// programs of another system): none of their windows is ever found.
#include "orders/handover/IOutsideDispatchDriver.h"

class COutsideDriverNone : public IOutsideDispatchDriver {
public:
    bool HasInsungWindow(const QString&) override { return false; }
    bool OpenInsungNewOrder() override { return false; }
    bool CloseInsungCustomerWindow() override { return false; }
    bool HasQuickBeMain() override { return false; }
    bool OpenQuickBeNewOrder() override { return false; }
    void Run(const COutsidePlan&) override {}
};
