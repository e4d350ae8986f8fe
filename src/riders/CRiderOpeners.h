#pragma once
// Replaces how the rider list opens the rider record (a test sets it to see
// what would open); null opens the record dialog.
#include <functional>

class QWidget;

struct CRiderOpeners {
    // The rider record of a rider (0: a new rider of companyCode).
    static std::function<void(QWidget* parent, int riderID, int companyCode)> riderRecord;
};
