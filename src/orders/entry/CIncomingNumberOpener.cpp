/*
 * Defines the single shared slot through which the incoming-number dialog is opened.
 */
#include "orders/entry/CIncomingNumberOpener.h"

COpener<int(QWidget* parent, const QRect& at, int companyID, const QString& tel)> CIncomingNumberOpener::open{"CIncomingNumberOpener::open"};
