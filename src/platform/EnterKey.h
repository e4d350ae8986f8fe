#pragma once
// Enter (or keypad Enter) in `field` runs `run` and goes no further, so the
// window's default button does not see it.
#include <functional>

class QWidget;

void RunOnEnter(QWidget* field, std::function<void()> run);
