#pragma once
// Replaces how the rider list opens the rider record (a test sets it to see
// what would open); null opens the record dialog. The windows the list opens
// from other folders are reached here too, set by the application at
// start-up: null keeps their commands disabled.
#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CRiderOpeners {
    // The rider record of a rider (0: a new rider of companyCode).
    static std::function<void(QWidget* parent, int riderID, int companyCode)> riderRecord;
    // The truck-driver record in truck mode (0: a new driver); null opens
    // CDlgRiderInfoTruck.
    static std::function<void(QWidget* parent, int riderID)> riderTruck;
    // The rider deposit dialog for a rider, modal; null opens CDlgRiderCoin.
    static std::function<void(QWidget* parent, int riderID)> riderCoin;
    // The bulk rider dialog, modal: the settings, or the charge (chargeMode).
    static COpener<void(QWidget* parent, bool chargeMode)> bulkRider;
};
