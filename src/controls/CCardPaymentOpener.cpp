#include "controls/CCardPaymentOpener.h"

std::function<void(QWidget*, const CCardPaymentRequest&)> CCardPaymentOpener::open;
