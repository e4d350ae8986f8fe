#pragma once
// Windows of other folders that the rider list opens; null until the folder
// that builds them sets them (the commands stay disabled until then).
#include <functional>

class QWidget;

struct CRiderOpeners {
    // The rider record of a rider (0: a new rider).
    static std::function<void(QWidget* parent, int riderID)> riderRecord;
};
