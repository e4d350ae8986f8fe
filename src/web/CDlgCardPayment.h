#pragma once
// The card payment dialog: the company web server's card-payment page in a
// browser view that fills the dialog. The order, the payer and the amount go
// to the page in its address (every value percent-encoded, UTF-8); nothing
// is read back. The page is opened only over https, after its server's
// certificate was checked. The operator closes the dialog with its close box.
#include "controls/CCardPaymentOpener.h"

#include <QDialog>
#include <QString>
#include <QUrl>

class CPloverApp;
class CHtmlRequest;

class CDlgCardPayment : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1465;
    static constexpr int kPay = CCardPaymentRequest::kPay;
    static constexpr int kCancel = CCardPaymentRequest::kCancel;
    static constexpr int kDefaultTimeout_ms = 10000;

    explicit CDlgCardPayment(CPloverApp& app, QWidget* parent = nullptr);

    int m_nCommand = kPay; // 100 pay; any other value cancels the payment m_strTID
    int m_nOrderID = 0;
    int m_nUserID = 0;
    QString m_strUserName;
    QString m_strUserPhone;
    int m_nAmount = 0;
    QString m_strTID;
    CHtmlRequest* m_pRequestView = nullptr;

    // The opener's presets.
    void Preset(const CCardPaymentRequest& r);

    // Creates the view and opens the page; false, after a message, when the
    // page's address or its server's certificate is refused.
    bool OnInitDialog();
    // The page's address; invalid, with the reason, when the setting is not
    // an https address.
    QUrl PageUrl(QString* error = nullptr) const;
    // "scheme://host[:port]" of the payment pages: SETTING/CARD_PAY_URL, or
    // https on the directory's web server.
    QString BaseUrl() const;

    void accept() override {} // the key-in form and its 결제 button are not offered

private:
    CPloverApp& m_app;
};
