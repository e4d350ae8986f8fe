/*
 * Defines the two static opener objects, each constructed with its qualified name.
 */
#include "controls/CAnnounceOpener.h"

COpener<void(QWidget*)> CAnnounceOpener::settings{"CAnnounceOpener::settings"};
COpener<bool(QWidget*, const QString&)> CAnnounceOpener::showPage{"CAnnounceOpener::showPage"};
