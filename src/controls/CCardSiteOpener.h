#pragma once
// The browser of the card-transaction site beside the card approvals (built
// by the web layer). While it is not set, the page shows the approvals alone.
#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CCardSiteOpener {
    // Makes the browser as a child of `parent` and opens the site's home
    // page; the page owns it.
    static COpener<QWidget*(QWidget* parent)> create;
};
