#pragma once
// What the two lists of shared orders have in common: their reads, each row
// the first 60 columns of the day's order row (the directions and the
// customer memo in 40-character buffers), in the list of other centres'
// orders followed by the company of the cut-off test; and their three radios.
#include <QStringList>
#include <functional>

class CDbCall;
class QBoxLayout;
class QButtonGroup;
class QWidget;
class CObjOrder;
class CPloverApp;

// Runs the call and hands every row to `row`, the seven times converted;
// with `withCutoff` column 61 fills m_nRef62. False when the call failed (the
// executor reported it); no row is handed out then.
bool LoadShareRows(CPloverApp& app, const CDbCall& call, bool withCutoff,
                   const std::function<void(const CObjOrder& order)>& row);

// The radios 1113, 1122 and 1123 with the given captions, ids 0 to 2 in the
// group, added to the layout; the first is checked.
QButtonGroup* AddShareRadios(QWidget* owner, QBoxLayout* layout, const QStringList& captions);
