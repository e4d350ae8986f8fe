// The report sections' page grids open the shared column-header menu too.
#include "MenuProbe.h"
#include "reports/ReportFrameFixture.h"

#include "platform/CReportControl.h"

#include <QHeaderView>
#include <QTreeView>

namespace {

using ReportSections = ReportFrame;

TEST_F(ReportSections, EveryPageGridOpensTheHeaderMenu)
{
    frame->resize(1000, 700);
    frame->show();
    for (int tab : {CMainFrame::TabBank, CMainFrame::TabReport, CMainFrame::TabSms}) {
        CSectionView* view = Section(tab);
        ASSERT_TRUE(view) << tab;
        for (int pageId : view->PageIds()) {
            auto* page = qobject_cast<CReportView*>(view->FindPage(pageId));
            // Pages of another type have no grid reachable through CReportView and are passed
            // over.
            if (!page)
                continue;
            SCOPED_TRACE(pageId);
            view->SelectPage(pageId);
            QApplication::processEvents();
            QHeaderView* header = page->GetReportCtrl()->GetView()->header();
            MenuProbe probe;
            // Must come before the emit: the menu blocks inside it until the probe's timer fires,
            // reads the items and closes the menu.
            probe.Arm();
            // Five pixels into section 1, at half the header's height.
            emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
            EXPECT_TRUE(probe.opened);
            EXPECT_EQ(probe.top.value(0), QStringLiteral("항목 보기"));
            // If no menu opened, the timer is still waiting and must fire while probe exists,
            // since its lambda holds a pointer to it.
            QApplication::processEvents();
        }
    }
    frame->hide();
}

} // namespace
