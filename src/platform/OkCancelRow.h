#pragma once
// The 확인/취소 row at the foot of a small dialog.
class QHBoxLayout;
class QPushButton;
class QWidget;

struct COkCancelRow {
    QHBoxLayout* row = nullptr;
    QPushButton* ok = nullptr;     // "확인", object name "1", the default button
    QPushButton* cancel = nullptr; // "취소", object name "2", never the default
};

// Both buttons at the right of a new row; the caller places the row and
// connects the buttons.
COkCancelRow MakeOkCancelRow(QWidget* parent);
