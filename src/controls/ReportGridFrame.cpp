/*
 * Gives a report grid its common set-up and its layout, export and preview commands, working on
 * the grid it is handed and keeping no state. The layout passes between the grid's model and one
 * profile value, named by the same section and entry for saving and loading. Export and preview
 * first ask the application for the Excel right.
 */
#include "controls/ReportGridFrame.h"

#include "controls/ExportReportToExcel.h"
#include "core/CPloverApp.h"
#include "platform/CReportControl.h"
#include "platform/CReportGridPainter.h"
#include "platform/CReportModel.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

int SetUpReportGrid(CReportControl* grid, const CPloverApp& app)
{
    grid->SetHeaderMenuEnabled(true);
    QTreeView* view = grid->GetView();
    view->header()->setStretchLastSection(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A setting of 0 or less counts as 22. With a setting of 18 and a font 17 high, 17 + 4 = 21
    // wins.
    const int height = std::max(app.m_nColHeight > 0 ? app.m_nColHeight : 22, grid->fontMetrics().height() + 4);
    view->setUniformRowHeights(true);
    view->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(height));
    return height;
}

bool LoadGridLayout(CReportControl* grid, const QString& section, const QString& entry)
{
    if (!grid->GetModel()->LoadStateFromProfile(section, entry))
        return false;
    // Reached only after a successful load, so a failed one does not repopulate the grid.
    grid->Populate();
    return true;
}

void SaveGridLayout(const CReportControl* grid, const QString& section, const QString& entry)
{
    grid->GetModel()->SaveStateToProfile(section, entry);
}

int ExportGridToExcel(const CPloverApp& app, CReportControl* grid, std::span<const unsigned char> textFlags)
{
    if (!app.m_bRightExcel)
        return 0;
    return ExportReportToExcel(grid, textFlags, 1);
}

bool PreviewGrid(const CPloverApp& app, CReportControl* grid, QWidget* parent, const QString& title)
{
    if (!app.m_bRightExcel)
        return false;
    CReportGridPainter::PrintPreview(*grid->GetModel(), parent, title);
    return true;
}
