#pragma once
// What the two lists of shared orders have in common besides their reads
// (CSharingService): their three radios.
#include <QStringList>

class QBoxLayout;
class QButtonGroup;
class QWidget;

// The radios 1113, 1122 and 1123 with the given captions, ids 0 to 2 in the
// group, added to the layout; the first is checked.
QButtonGroup* AddShareRadios(QWidget* owner, QBoxLayout* layout, const QStringList& captions);
