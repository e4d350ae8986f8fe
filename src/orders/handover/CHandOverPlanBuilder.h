#pragma once
// Turns an order into the steps that copy it into the new-order window of one
// of the two outside dispatch programs. Pure: no window is looked at; the
// driver runs the steps (IOutsideDispatchDriver).
#include "orders/handover/COutsideStep.h"

class CObjOrder;

class CHandOverPlanBuilder {
public:
    // The customer's phone for the first program: stripped of "(", ")", "-"
    // and ","; with stripAreaCode, the region's area code is dropped in front
    // (region 1 "02", 2 "031", 3 "032").
    static QString InsungPhone(const QString& phone, int region, bool stripAreaCode);

    // First program, up to the customer look-up: a click into the new-order
    // window, the phone pasted into the phone box with Enter, and the pause
    // while that program looks the customer up.
    static COutsidePlan InsungPhoneSteps(const CObjOrder& order, int region, bool stripAreaCode);
    // First program, the rest of the form: start and destination, remark,
    // options, payment (skipped when choosePayment is false), vehicle, return
    // trip, urgency and the four amounts.
    static COutsidePlan InsungFormSteps(const CObjOrder& order, bool choosePayment);

    // Second program, its new-order form from the orderer block to the amounts.
    static COutsidePlan QuickBeFormSteps(const CObjOrder& order);

    // Right presses in the first program's payment list (K1) and vehicle list (K0).
    static int InsungPaymentPresses(int payKind);
    static int InsungVehiclePresses(int carKind);
    // Item of the second program's vehicle combo for a vehicle kind (1, 2, 3, 5)
    // and truck tonnage code; -1 for the kinds that use no combo.
    static int QuickBeVehicleItem(int carKind, int truckTon);
    // Payment button caption of the second program; empty when none is clicked.
    static QString QuickBePaymentButton(int payKind);
};
