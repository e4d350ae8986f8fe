#pragma once
// What a report grid cuts, as its header and its view measure it: headings
// narrower than the header would make them, and values of the rows in view
// (pinned rows included) that the view shortens.
#include <QStringList>

class CReportControl;

// A column as wide as this may cut a long remark (the grid widens no
// column past it).
constexpr int kLongestFittedColumn = 900;

// One line per heading or value cut; empty when everything shows whole.
QStringList CutInGrid(CReportControl* grid);
