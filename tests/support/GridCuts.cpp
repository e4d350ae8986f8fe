/*
 * Compares the width each visible heading and cell has with the width the header or view asks for,
 * and describes those that fall short. Headings are checked first, then the cells row by row. It
 * only reads the grid, so the result holds for its present size and scroll position.
 */
#include "support/GridCuts.h"

#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"

#include <QHeaderView>
#include <QTreeView>

QStringList CutInGrid(CReportControl* grid)
{
    QStringList cut;
    QTreeView* view = grid->GetView();
    QHeaderView* header = view->header();
    CReportModel* model = grid->GetModel();
    const auto heading = [model](int c) { return model->headerData(c, Qt::Horizontal).toString(); };
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        if (header->sectionSize(c) < header->sectionSizeHint(c))
            cut << QStringLiteral("heading \"%1\": %2 < %3")
                       .arg(heading(c))
                       .arg(header->sectionSize(c))
                       .arg(header->sectionSizeHint(c));
    }
    const int height = view->viewport()->height();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex first = model->index(r, 0);
        const CReportRow* row = model->RowOf(first);
        const QRect at = view->visualRect(first);
        // visualRect() uses viewport coordinates, so a row starting at or below the viewport's
        // height is out of view.
        const bool inView = at.isValid() && at.top() < height;
        // Only Record rows are measured; pinned ones count even when their rectangle lies outside
        // the view.
        if (!row || row->kind != CReportRow::Record || (!inView && !row->bPinned))
            continue;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) >= kLongestFittedColumn)
                continue;
            const QModelIndex cell = model->index(r, c);
            const QString text = cell.data().toString();
            const int need = view->sizeHintForIndex(cell).width();
            const int has = view->visualRect(cell).width();
            // A value needing 120 in a cell 95 wide is reported as "95 < 120".
            if (need > has && !text.isEmpty())
                cut << QStringLiteral("\"%1\" of \"%2\": %3 < %4").arg(text, heading(c)).arg(has).arg(need);
        }
    }
    return cut;
}
