#include "controls/CCardSiteOpener.h"

std::function<QWidget*(QWidget*)> CCardSiteOpener::create;
