#include "controls/CAnnounceOpener.h"

std::function<void(QWidget*)> CAnnounceOpener::settings;
std::function<bool(QWidget*, const QString&)> CAnnounceOpener::showPage;
