#pragma once
// UM_POPUP_PICKED: a search popup tells the window it serves what came of a
// search or which row the operator took. The call is synchronous.
//   wParam -1, lParam -1: the search found nothing
//   wParam  0, lParam  0: exactly one hit, taken at once (customer popup)
//   wParam row, lParam 0: the operator picked this row
#include "platform/WindowMessages.h"

class IPopupPickedNotify
{
public:
    static constexpr int kMessage = UM_POPUP_PICKED;

    virtual ~IPopupPickedNotify() = default;
    virtual long OnPopupPicked(int wParam, int lParam) = 0;
};
