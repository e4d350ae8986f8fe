#pragma once
// Line edits wide enough for the longest text they show.
class QLineEdit;
class QString;

// The width `edit` needs to show `text` whole, with its frame and margins.
int EditWidthFor(const QLineEdit* edit, const QString& text);
// Makes `edit` at least that wide for `longest`.
void FitEditTo(QLineEdit* edit, const QString& longest);
