#pragma once
// Ids of the program's own window messages. A message sent to a window on the
// same thread is a direct call; these ids name which one.

constexpr int WM_USER = 0x0400;

constexpr int UM_POPUP_PICKED = WM_USER + 102;
constexpr int UM_CELL_SELECTED = WM_USER + 110;
constexpr int UM_CHAR_PICKED = WM_USER + 111;
constexpr int UM_CELL_DBLCLK = WM_USER + 112;
constexpr int UM_RIDER_ORDERS_CHANGED = WM_USER + 120;
constexpr int UM_ACEDIT_NOTIFY = WM_USER + 1200; // autocomplete field -> its parent
constexpr int UM_ORDER_MERGED = WM_USER + 1705;
