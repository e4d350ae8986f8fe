#pragma once
// The 16 × 16 check-box image of the grids' check columns: a white box,
// with a green tick when checked.
#include <QIcon>

QIcon CheckIcon(bool checked);
