/*
 * Paints a report grid as a table onto a paged device, for printing and for the preview. Paint
 * works out the column widths once, then walks the model's current row list, starting a new page
 * with a repeated heading whenever the next line would not fit. Print passes its printer to Paint,
 * and the preview calls Print each time it needs its pages, so screen and paper share one path.
 * The model is only read: the rows are those of its last populate.
 */
#include "platform/CReportGridPainter.h"

#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <vector>

namespace {
// Returns one text per column in column order, with an empty text for a missing item so that later
// cells don't slip to the left. A group row gives a single text, its caption.
QStringList RowCells(const CReportRow* row, const std::vector<CReportColumn*>& columns)
{
    QStringList cells;
    if (row->IsGroupRow()) {
        cells << row->strGroupCaption;
        return cells;
    }
    const CReportRecord* record = row->GetRecord();
    for (const CReportColumn* c : columns) {
        const CReportRecordItem* item = record ? record->GetItem(c->GetItemIndex()) : nullptr;
        cells << (item ? item->GetCaption(c) : QString());
    }
    return cells;
}

Qt::Alignment CellAlignment(const CReportColumn* c)
{
    switch (c->GetAlignment() & CReportColumn::TextAlignMask) {
    case CReportColumn::AlignCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CReportColumn::AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

int CReportGridPainter::Paint(const CReportModel& model, QPagedPaintDevice* device, const QString& title)
{
    if (!device)
        return 0;
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    const std::vector<CReportColumn*>& columns = model.GetVisibleColumns();
    const QRect page = painter.viewport();
    // Measured after begin, so the height is in the device's own resolution.
    const int lineHeight = painter.fontMetrics().height() + 6;
    // The columns keep their proportions and fill the page's width.
    int total = 0;
    for (const CReportColumn* c : columns)
        total += qMax(1, c->GetWidth());
    std::vector<int> widths;
    // Whole-number shares, rounded down: widths 100, 50 and 150 on a page 1000 wide give 333, 166
    // and 500. The 64-bit product keeps a wide page times a wide column from overflowing.
    for (const CReportColumn* c : columns)
        widths.push_back(total > 0 ? int(qint64(page.width()) * qMax(1, c->GetWidth()) / total) : 0);

    int pages = 1;
    int y = 0;
    // Starts at the top of the page and leaves y on the first line below the heading, so it has to
    // run after each page change and before a row is drawn.
    auto header = [&] {
        y = page.top();
        if (!title.isEmpty()) {
            painter.drawText(QRect(page.left(), y, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
            y += lineHeight;
        }
        int x = page.left();
        QFont bold = painter.font();
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        for (size_t i = 0; i < columns.size(); ++i) {
            const QRect cell(x, y, widths[i], lineHeight);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignCenter, columns[i]->GetCaption());
            x += widths[i];
        }
        painter.restore();
        y += lineHeight;
    };
    header();
    for (int r = 0; r < model.GetRowCount(); ++r) {
        const CReportRow* row = model.GetRow(r);
        if (!row || row->IsPreviewRow())
            continue;
        if (y + lineHeight > page.bottom()) {
            // If the device refuses another page, the loop ends and the count covers the pages
            // begun so far.
            if (!device->newPage())
                break;
            ++pages;
            header();
        }
        const QStringList cells = RowCells(row, columns);
        int x = page.left();
        if (row->IsGroupRow()) {
            painter.drawText(QRect(x + 2, y, page.width() - 4, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             cells.value(0));
        } else {
            for (size_t i = 0; i < columns.size(); ++i) {
                const QRect cell(x, y, widths[i], lineHeight);
                painter.drawLine(cell.bottomLeft(), cell.bottomRight());
                painter.drawText(cell.adjusted(2, 0, -2, 0), CellAlignment(columns[i]), cells.value(int(i)));
                x += widths[i];
            }
        }
        y += lineHeight;
    }
    painter.end();
    return pages;
}

int CReportGridPainter::Print(const CReportModel& model, QPrinter* printer, const QString& title)
{
    return Paint(model, printer, title);
}

void CReportGridPainter::PrintPreview(const CReportModel& model, QWidget* parent, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    // The dialog can ask for its pages again, for instance after a change of paper, and each
    // request repaints them all. The model is captured by reference, which holds because exec
    // blocks until the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&model, title](QPrinter* p) { Print(model, p, title); });
    preview.exec();
}
