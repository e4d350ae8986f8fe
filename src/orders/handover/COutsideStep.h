#pragma once
// One step of filling another dispatch program's new-order window: a window
// message to one of its fields, a pause, or a district pick. Fields are named
// by where they sit in that program's window ("A5", "K1", "start.edit7").
#include <QPoint>
#include <QString>
#include <QVector>

struct COutsideStep {
    enum Kind {
        Wait,       // pause of `ms`
        Clipboard,  // put `text` on the clipboard
        Focus,      // WM_SETFOCUS
        Paste,      // WM_PASTE
        SetText,    // WM_SETTEXT with `text` (sent)
        KeyDown,    // WM_KEYDOWN `key`, lParam 1
        KeyUp,      // WM_KEYUP `key`, lParam 1
        MouseDown,  // WM_LBUTTONDOWN with `wParam` at `point`
        MouseUp,    // WM_LBUTTONUP with `wParam` at `point`
        Foreground, // bring the window to the front and update it
        ComboSelect, // CB_SETCURSEL `item`, lParam 655370
        // The district pick list after Enter in a block's district edit: Enter
        // in its grid when the list is there; then an empty edit 1 gets `text`
        // again, and with `click` the list's first button is pressed.
        PickDistrict,
    };
    enum Key : int { Tab = 9, Enter = 13, Space = 32, Right = 39, Down = 40, F4 = 115 };

    Kind kind = Wait;
    QString field;
    QString text;
    int ms = 0;
    int key = 0;
    int wParam = 0;
    QPoint point;
    int item = 0;
    bool click = false;

    // A short readable form: "wait 50", "paste A5", "key K1 Right", ...
    QString ToText() const;
};

using COutsidePlan = QVector<COutsideStep>;

// The plan as one text, one step per line.
QString PlanText(const COutsidePlan& plan);
