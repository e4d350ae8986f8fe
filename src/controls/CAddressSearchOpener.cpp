/*
 * Defines the static opener object, constructed with its qualified name as text.
 */
#include "controls/CAddressSearchOpener.h"

COpener<bool(QWidget*, CAddressSearch&)> CAddressSearchOpener::open{"CAddressSearchOpener::open"};
