#pragma once
// What the hand-over to the outside dispatch programs needs from the desktop:
// finding those programs' windows, opening their new-order windows and
// running a plan of steps into them.
#include "orders/handover/COutsideStep.h"

class IOutsideDispatchDriver {
public:
    virtual ~IOutsideDispatchDriver() = default;

    // First program: a top-level window with exactly this title is open.
    virtual bool HasInsungWindow(const QString& title) = 0;
    // First program: opens a fresh new-order window through "신규(F4)" of its
    // "접수현황" window; true when the new-order window "오더접수(신규) " is
    // then there.
    virtual bool OpenInsungNewOrder() = 0;
    // First program: closes its customer window "고객관리" when it is open;
    // true when it closed one.
    virtual bool CloseInsungCustomerWindow() = 0;

    // Second program: its main window and the main window's MDI client.
    virtual bool HasQuickBeMain() = 0;
    // Second program: "신규접수" in its "오더 접수" window, then its new-order
    // form with every panel the plan fills; false when any is missing.
    virtual bool OpenQuickBeNewOrder() = 0;

    // Runs the steps in order into the window opened last.
    virtual void Run(const COutsidePlan& plan) = 0;
};
