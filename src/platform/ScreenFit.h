#pragma once
// Window sizes within the screen: a window made for a large screen opens
// on a small one with its frame, title bar and buttons on the screen.
#include <QSize>

class QWidget;

// The size asked for, bounded by the free area of the screen the window
// shows on less its frame (the parent window's frame while it has none).
QSize SizeWithinScreen(const QWidget& window, const QSize& wanted);
