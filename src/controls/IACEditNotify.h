#pragma once
// UM_ACEDIT_NOTIFY: what an autocomplete field tells the window it serves.
// The call is synchronous; nCode is the wParam, nCtrlId the lParam.
#include "platform/WindowMessages.h"

enum : int {
    ACN_ENTER = 0x0D,  // Enter or Tab in the field, or a row clicked; nonzero answer = key consumed
    ACN_SELECT = 0x100, // a navigation key put another row's text into the field
    ACN_CHANGE = 0x400, // the text changed and the list was refiltered
};

class IACEditNotify
{
public:
    static constexpr int kMessage = UM_ACEDIT_NOTIFY;

    virtual ~IACEditNotify() = default;
    virtual long OnACEditNotify(int nCode, int nCtrlId) = 0;
};
