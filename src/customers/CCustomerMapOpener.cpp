/*
 * Defines the shared map-view opener, labelled with its own qualified name.
 */
#include "customers/CCustomerMapOpener.h"

COpener<ICustomerMapView*(QWidget*)> CCustomerMapOpener::create{"CCustomerMapOpener::create"};
