#pragma once
// Ids of the program's own window messages. A message sent to a window on the
// same thread is a direct call; these ids name which one.

constexpr int WM_USER = 0x0400;

constexpr int UM_ACEDIT_NOTIFY = WM_USER + 1200; // autocomplete field -> its parent
