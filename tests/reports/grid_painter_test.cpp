#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportGridPainter.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemText.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// The preview and print of a report page paint the grid as it lists its
// rows: the more rows, the more pages; an empty grid is one page of header.
TEST(GridPainter, PaintsTheListedRowsPageAfterPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CReportControl grid;
    grid.AddColumn(new CReportColumn(0, QStringLiteral("이름"), 80));
    grid.AddColumn(new CReportColumn(1, QStringLiteral("금액"), 60));
    auto pages = [&](const QString& name) {
        QPdfWriter pdf(dir.filePath(name));
        return CReportGridPainter::Paint(*grid.GetModel(), &pdf, QStringLiteral("회사별 정산"));
    };
    grid.Populate();
    EXPECT_EQ(pages(QStringLiteral("empty.pdf")), 1);
    for (int i = 0; i < 400; ++i) {
        auto* r = new CReportRecord();
        r->AddItem(new CReportRecordItemText(QStringLiteral("행%1").arg(i)));
        r->AddItem(new CReportRecordItemText(QString::number(i)));
        grid.AddRecord(r);
    }
    grid.Populate();
    const int many = pages(QStringLiteral("many.pdf"));
    EXPECT_GT(many, 1);
    // A filter that leaves a few rows prints one page again.
    grid.SetFilterText(QStringLiteral("행39"));
    grid.Populate();
    EXPECT_EQ(pages(QStringLiteral("few.pdf")), 1);
    EXPECT_EQ(CReportGridPainter::Paint(*grid.GetModel(), nullptr), 0);
}

} // namespace
