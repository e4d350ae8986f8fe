#pragma once
// Puts text on the system clipboard.
#include <QString>

class QClipboard;

// True when the clipboard now holds text; otherwise shows a message and
// returns false.
bool SetClipboardText(const QString& text);
// The same on a given clipboard; nullptr stands for an unreachable one.
bool SetClipboardText(const QString& text, QClipboard* clipboard);
