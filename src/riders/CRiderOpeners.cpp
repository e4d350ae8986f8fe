#include "riders/CRiderOpeners.h"

std::function<void(QWidget* parent, int riderID, int companyCode)> CRiderOpeners::riderRecord;
