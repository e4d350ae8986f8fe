#include "controls/COrderMapOpener.h"

std::function<IOrderMapPage*(QWidget*)> COrderMapOpener::create;
