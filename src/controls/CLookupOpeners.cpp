#include "controls/CLookupOpeners.h"

std::function<void(QWidget*, int, int, int)> CLookupOpeners::customerManager;
std::function<void(QWidget*, int, int, const QString&)> CLookupOpeners::placeInfo;
std::function<void(QWidget*, int)> CLookupOpeners::priceType;
std::function<void(QWidget*, int, const QString&)> CLookupOpeners::bizCostTable;
