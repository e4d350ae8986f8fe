#pragma once
// Printing of a report grid: the header row and the visible columns of the
// rows the grid lists now, page after page, and the print preview over it.
#include <QString>

class CReportModel;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace CReportGridPainter {
// Paints the grid onto the device's pages; returns the number of pages
// (0 when nothing could be painted).
int Paint(const CReportModel& model, QPagedPaintDevice* device, const QString& title = QString());
// Prints on the printer (the preview's print button lands here).
int Print(const CReportModel& model, QPrinter* printer, const QString& title = QString());
// The print preview window of the grid, modal; its print button prints.
void PrintPreview(const CReportModel& model, QWidget* parent, const QString& title = QString());
} // namespace CReportGridPainter
