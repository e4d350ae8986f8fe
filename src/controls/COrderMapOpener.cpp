/*
 * Defines the single shared opener through which map pages are made.
 */
#include "controls/COrderMapOpener.h"

COpener<IOrderMapPage*(QWidget*)> COrderMapOpener::create{"COrderMapOpener::create"};
