/*
 * Defines the static openers, each constructed with its own qualified name as text.
 */
#include "customers/CCustomerOpeners.h"

COpener<void(QWidget* parent, int customerNo, int companyCode)> CCustomerOpeners::customerRecord{"CCustomerOpeners::customerRecord"};
COpener<void(QWidget* parent)> CCustomerOpeners::bulkHappyCall{"CCustomerOpeners::bulkHappyCall"};
