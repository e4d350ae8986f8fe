#pragma once
// COLORREF values (0x00BBGGRR) and the system colours they may name.
#include <QColor>
#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }

// System colour indexes in use.
enum : int {
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
};

// The system colour of an index; the window colour for an unknown one.
QColor GetSysColor(int index);

// A COLORREF as a QColor. A value of 2^24 or more names the system colour
// whose index is the value minus 2^24.
QColor ColorFromColorref(COLORREF c);

// A QColor as a COLORREF (for the profile).
inline COLORREF ColorToColorref(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}
