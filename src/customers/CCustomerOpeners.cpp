#include "customers/CCustomerOpeners.h"

std::function<void(QWidget* parent, int customerNo, int companyCode)> CCustomerOpeners::customerRecord;
std::function<void(QWidget* parent)> CCustomerOpeners::bulkHappyCall;
