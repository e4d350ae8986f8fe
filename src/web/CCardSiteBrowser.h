#pragma once
// The card-transaction site beside the card approvals: the home page of the
// host that SETTING/CARD_SITE_HOST names, opened over https once its
// server's certificate has been checked (SETTING/CARD_CAFILE adds a CA).
#include <QString>
#include <QUrl>

#include "web/CHtmlRequest.h"
class QWidget;

class CCardSiteBrowser {
public:
    static constexpr int kDefaultTimeout_ms = 10000;
    // The site's home page from a host name ("host" or "host:port"); an
    // invalid URL and the operator's words for anything else.
    static QUrl HomeUrl(const QString& host, QString* error);
    // A browser view (id 32900) child of `parent`, navigated to the home
    // page when its check passes; otherwise it shows why it did not open.
    static CHtmlRequest* Create(QWidget* parent);
};
