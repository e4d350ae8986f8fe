#pragma once
// Opens the announcement windows (built by the web layer) from lower
// layers. While an opener is not set, its command stays disabled.
#include <QString>
#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CAnnounceOpener {
    // The announcement settings, modal; nothing comes back.
    static COpener<void(QWidget* parent)> settings;
    // Shows a page in the first of the frame's announcement windows that is
    // not shown (making it when its slot is empty); false when all are shown.
    static COpener<bool(QWidget* frame, const QString& url)> showPage;
};
