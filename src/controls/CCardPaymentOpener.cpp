/*
 * Defines the static opener object, constructed with its qualified name as text.
 */
#include "controls/CCardPaymentOpener.h"

COpener<void(QWidget*, const CCardPaymentRequest&)> CCardPaymentOpener::open{"CCardPaymentOpener::open"};
