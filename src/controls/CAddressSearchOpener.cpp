#include "controls/CAddressSearchOpener.h"

std::function<bool(QWidget*, CAddressSearch&)> CAddressSearchOpener::open;
