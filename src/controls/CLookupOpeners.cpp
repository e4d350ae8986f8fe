/*
 * Gives the four static openers their single definition, each constructed with its own qualified
 * name; no window is attached here.
 */
#include "controls/CLookupOpeners.h"

COpener<void(QWidget*, int, int, int)> CLookupOpeners::customerManager{"CLookupOpeners::customerManager"};
COpener<void(QWidget*, int, int, const QString&)> CLookupOpeners::placeInfo{"CLookupOpeners::placeInfo"};
COpener<void(QWidget*, int)> CLookupOpeners::priceType{"CLookupOpeners::priceType"};
COpener<void(QWidget*, int, const QString&)> CLookupOpeners::bizCostTable{"CLookupOpeners::bizCostTable"};
