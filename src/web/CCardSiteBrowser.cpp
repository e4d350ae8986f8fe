/*
 * Builds an https address from the configured host, checks the server, and only then sends a
 * browser view there. Create returns a view on every path: a bad setting or a failed check is
 * written into the view as text instead of a page.
 */
#include "web/CCardSiteBrowser.h"

#include "platform/CProfile.h"
#include "web/CHtmlRequest.h"
#include "web/CHtmlView.h"
#include "web/CSecurePageCheck.h"

#include <QWebEngineView>

namespace {

QString Setting(const char* key)
{
    return CProfile::GetProfileString(QStringLiteral("SETTING"), QLatin1String(key), QString()).trimmed();
}

// The text is escaped because it can carry wording from the check, where a "<" or "&" would
// otherwise be read as markup.
void ShowText(CHtmlRequest* view, const QString& text)
{
    view->View()->Browser()->setHtml(QStringLiteral("<html><body><p>%1</p></body></html>").arg(text.toHtmlEscaped()));
}

} // namespace

QUrl CCardSiteBrowser::HomeUrl(const QString& host, QString* error)
{
    const QString h = host.trimmed();
    const QUrl url(QStringLiteral("https://") + h, QUrl::StrictMode);
    if (h.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty()
        || url.hasQuery() || url.hasFragment()) {
        if (error)
            *error = h.isEmpty() ? QStringLiteral("카드결제 사이트 주소(SETTING/CARD_SITE_HOST)가 설정되지 않았습니다.")
                                 : QStringLiteral("카드결제 사이트 주소(SETTING/CARD_SITE_HOST)는 호스트[:포트] 형식이어야 합니다.");
        return QUrl();
    }
    return url;
}

CHtmlRequest* CCardSiteBrowser::Create(QWidget* parent)
{
    auto* view = new CHtmlRequest(parent);
    view->show();
    QString error;
    const QUrl url = HomeUrl(Setting("CARD_SITE_HOST"), &error);
    if (!url.isValid()) {
        ShowText(view, error);
        return view;
    }
    const int timeout_ms =
        CProfile::GetProfileInt(QStringLiteral("SETTING"), QStringLiteral("CARD_TIMEOUT_MS"), kDefaultTimeout_ms, 1,
                                120000);
    const CSecurePageCheck::Result checked = CSecurePageCheck::Check(url, Setting("CARD_CAFILE"), timeout_ms);
    if (!checked.bOk) {
        ShowText(view, QStringLiteral("카드결제 사이트를 열 수 없습니다. ") + checked.strError);
        return view;
    }
    // Must come before Navigate, so that the page has the result of the check when its first
    // request goes out.
    CSecurePageCheck::TrustVerified(view->View()->Browser()->page(), checked);
    view->Navigate(QString::fromLatin1(url.toEncoded()));
    return view;
}
