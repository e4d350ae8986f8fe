#pragma once
// Private window message ids.
constexpr int WM_USER = 0x0400;

constexpr int UM_CELL_SELECTED = WM_USER + 110;
constexpr int UM_CHAR_PICKED = WM_USER + 111;
constexpr int UM_CELL_DBLCLK = WM_USER + 112;
