/*
 * Turns a payment or cancellation request into the address of the company's ready.aspx page and
 * opens it in an embedded browser. Preset must come before OnInitDialog, because PageUrl builds
 * the query from the members it fills. OnInitDialog then goes through address, server check, view
 * and navigation in that order, and stops with a message at the first refusal.
 */
#include "web/CDlgCardPayment.h"

#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"
#include "web/CHtmlRequest.h"
#include "web/CHtmlView.h"
#include "web/CSecurePageCheck.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

QString Setting(const char* key)
{
    return CProfile::GetProfileString(QStringLiteral("SETTING"), QLatin1String(key), QString()).trimmed();
}

const QString kCannotOpen = QStringLiteral("카드결제 페이지를 열 수 없습니다.\n\n");

} // namespace

CDlgCardPayment::CDlgCardPayment(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("카드결제"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(855, 561); // 570 x 345 dialog units
}

void CDlgCardPayment::Preset(const CCardPaymentRequest& r)
{
    m_nCommand = r.nCommand;
    m_strTID = r.strTID;
    m_nOrderID = r.nOrderID;
    m_nUserID = r.nUserID;
    m_strUserName = r.strUserName;
    m_strUserPhone = r.strUserPhone;
    m_nAmount = r.nAmount;
}

QString CDlgCardPayment::BaseUrl() const
{
    QString base = Setting("CARD_PAY_URL");
    if (base.isEmpty())
        base = QStringLiteral("https://") + m_app.m_webServer.Address();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl CDlgCardPayment::PageUrl(QString* error) const
{
    const QUrl base(BaseUrl(), QUrl::StrictMode);
    // Only a bare https host and port is accepted, since the path and query are built here; a
    // setting with its own page path or "?" is refused, not cut down.
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty()
        || !(base.path().isEmpty() || base.path() == QLatin1String("/")) || base.hasQuery()) {
        if (error)
            *error = QStringLiteral("결제 페이지 주소(SETTING/CARD_PAY_URL)는 https://호스트[:포트] 형식이어야 합니다.");
        return QUrl();
    }
    QList<QByteArray> items;
    auto add = [&items](const char* key, const QString& value) {
        // Encoding each value on its own keeps its "&" and "=" from splitting the query: the name
        // "A&B" goes out as "A%26B".
        items << QByteArray(key) + '=' + QUrl::toPercentEncoding(value);
    };
    auto number = [&add](const char* key, int value) { add(key, QString::number(value)); };
    if (m_nCommand == kPay) {
        number("COMMAND", kPay);
        number("USERID", m_nUserID);
        // The page gets a general word for "customer" when the order names no payer.
        add("USERNAME", m_strUserName.isEmpty() ? QStringLiteral("고객") : m_strUserName);
        add("USERPHONE", m_strUserPhone);
        number("ORDERID", m_nOrderID);
        number("AMOUNT", m_nAmount);
    } else {
        // The command is written as kCancel whatever m_nCommand holds, as anything but kPay leads
        // here. The payment to cancel is named by its TID, not by the order.
        number("COMMAND", kCancel);
        number("AMOUNT", m_nAmount);
        add("TID", m_strTID);
        add("CANCELTYPE", QStringLiteral("C"));
        add("CANCELREQUESTER", m_app.m_strLoginName);
    }
    // The company code picks the directory: code 12 gives "/danal/12/ready.aspx".
    const QByteArray path = "/danal/" + QByteArray::number(m_app.m_nCompanyCode) + "/ready.aspx";
    // The items are encoded already, so the address is put together as bytes and parsed with
    // fromEncoded, which keeps a "%26" from becoming a separator.
    return QUrl::fromEncoded(base.toEncoded(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment) + path + '?' +
                                 items.join('&'),
                             QUrl::StrictMode);
}

bool CDlgCardPayment::OnInitDialog()
{
    QString error;
    const QUrl url = PageUrl(&error);
    if (!url.isValid()) {
        AfxMessageBox(kCannotOpen + error);
        return false;
    }
    int timeout_ms = CProfile::GetProfileInt(QStringLiteral("SETTING"), QStringLiteral("CARD_TIMEOUT_MS"),
                                             kDefaultTimeout_ms, 1, 120000);
    // Runs before the view is created, so after a refusal the dialog has no browser and
    // m_pRequestView stays null.
    const CSecurePageCheck::Result checked = CSecurePageCheck::Check(url, Setting("CARD_CAFILE"), timeout_ms);
    if (!checked.bOk) {
        AfxMessageBox(kCannotOpen + checked.strError);
        return false;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pRequestView = new CHtmlRequest(this);
    column->addWidget(m_pRequestView);
    // The result of the check belongs to this one page object, so it is handed over after the view
    // exists and before the first load.
    CSecurePageCheck::TrustVerified(m_pRequestView->View()->Browser()->page(), checked);
    // toEncoded yields plain ASCII, so the Latin-1 conversion loses nothing, and names in Korean
    // stay percent-encoded.
    m_pRequestView->Navigate(QString::fromLatin1(url.toEncoded()));
    return true;
}
