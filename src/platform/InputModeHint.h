#pragma once
// Asking the input method for Hangul entry in a field. X11 and Wayland input
// methods (IBus, fcitx) offer no call that sets a field's conversion mode:
// the request does nothing beyond telling the observer, where one is set.
#include <functional>

class QWidget;

namespace InputModeHint {

// The field would take Hangul at once.
void PreferHangul(QWidget* field);
// Told of every request (tests); nullptr removes it.
void SetObserver(std::function<void(QWidget* field)> observer);

} // namespace InputModeHint
