#include "orders/entry/CIncomingNumberOpener.h"

std::function<int(QWidget* parent, const QRect& at, int companyID, const QString& tel)> CIncomingNumberOpener::open;
