/*
 * Turns COLORREF values and system colour indexes into QColor, reading the system colours from the
 * application's palette at each call.
 */
#include "platform/ColorRef.h"

#include <QGuiApplication>
#include <QPalette>

QColor GetSysColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case COLOR_WINDOWTEXT: return palette.color(QPalette::Active, QPalette::Text);
    case COLOR_BTNFACE: return palette.color(QPalette::Active, QPalette::Button);
    case COLOR_BTNSHADOW: return palette.color(QPalette::Active, QPalette::Dark);
    case COLOR_WINDOW:
    default: return palette.color(QPalette::Active, QPalette::Base);
    }
}

QColor ColorFromColorref(COLORREF c)
{
    // 0x1000008 becomes index 8, the window text colour; 0x0000FF stays below the limit and is
    // plain red.
    if (c >= 0x1000000u)
        return GetSysColor(int(c - 0x1000000u));
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
