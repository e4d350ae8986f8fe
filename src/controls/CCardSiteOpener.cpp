/*
 * Defines the static opener object, constructed with its qualified name as text.
 */
#include "controls/CCardSiteOpener.h"

COpener<QWidget*(QWidget*)> CCardSiteOpener::create{"CCardSiteOpener::create"};
