#pragma once
// Opens the card payment dialog (built by the web layer) from lower layers.
// The caller fills the request; the opener runs the dialog modally. Nothing
// comes back: the payment's outcome reaches the client through the order's
// record on the server. While no opener is set, 카드결제 stays disabled.
#include <QString>
#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CCardPaymentRequest {
    static constexpr int kPay = 100;
    static constexpr int kCancel = 200;
    int nCommand = kPay;
    QString strTID;       // the payment to cancel
    int nOrderID = 0;
    int nUserID = 0;      // the paying customer
    QString strUserName;
    QString strUserPhone;
    int nAmount = 0;      // won
};

struct CCardPaymentOpener {
    static COpener<void(QWidget* parent, const CCardPaymentRequest& request)> open;
};
