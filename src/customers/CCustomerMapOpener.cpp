#include "customers/CCustomerMapOpener.h"

std::function<ICustomerMapView*(QWidget*)> CCustomerMapOpener::create;
