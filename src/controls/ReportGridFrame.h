#pragma once
// What every page grid of the sections shares, whatever its window class:
// the set-up, the kept layout, the Excel export and the print preview.
#include <QString>

#include <span>

class CPloverApp;
class CReportControl;
class QWidget;

// Fixed column widths that scroll sideways, the shared column-header menu,
// and the row height of the settings (at least the font's height + 4).
// Returns the row height used.
int SetUpReportGrid(CReportControl* grid, const CPloverApp& app);
// The grid's layout (columns, widths, order, visibility, sort, groups) in a
// profile value; a missing or unreadable value leaves the layout as it is.
bool LoadGridLayout(CReportControl* grid, const QString& section, const QString& entry);
void SaveGridLayout(const CReportControl* grid, const QString& section, const QString& entry);
// The Excel command: nothing (0) without the Excel right, otherwise the rows
// written (-1 when no workbook could be handed over).
int ExportGridToExcel(const CPloverApp& app, CReportControl* grid, std::span<const unsigned char> textFlags);
// The print preview of the grid: only with the Excel right.
bool PreviewGrid(const CPloverApp& app, CReportControl* grid, QWidget* parent, const QString& title = QString());
