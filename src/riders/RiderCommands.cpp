/*
 * Hooks the riders section into the main frame. RegisterRiderCommands adds two commands and the
 * hook for a rider's truck-driver record, then, given the rider-administration right, the main
 * view. That view receives the factories of RiderPageClasses, which create a page by class name
 * and run its initial update before returning it.
 */
#include "riders/RiderCommands.h"

#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "riders/CDlgRiderGroup.h"
#include "riders/CDlgRiderInfoTruck.h"
#include "riders/CDlgStopRider.h"
#include "riders/CRiderOpeners.h"
#include "riders/CTabRider.h"
#include "riders/CTabRiderReport.h"
#include "riders/CViewRider.h"

CSectionView::PageClasses RiderPageClasses(CPloverApp& app, CMainFrame* frame)
{
    CSectionView::PageClasses classes;
    // The factories keep a reference to the app and the frame's pointer, so both must outlive
    // every copy of this table.
    classes.insert(QStringLiteral("CTabRider"), [&app, frame](int pageId, QWidget* parent) -> QWidget* {
        auto* page = new CTabRider(app, frame, pageId, parent);
        page->OnInitialUpdate();
        return page;
    });
    classes.insert(QStringLiteral("CTabRiderReport"), [&app, frame](int, QWidget* parent) -> QWidget* {
        auto* page = new CTabRiderReport(app, frame, parent);
        page->OnInitialUpdate();
        return page;
    });
    return classes;
}

void RegisterRiderCommands(CPloverApp& app, CMainFrame* frame)
{
    frame->Commands()->Add(246, QStringLiteral("차단 기사"), [&app, frame] { CDlgStopRider::Open(app, frame); });
    frame->Commands()->Add(32875, QStringLiteral("기사 그룹"), [&app, frame] { CDlgRiderGroup::Open(app, frame); });
    // An incoming call of a known rider in "QUICK_MODE" opens his truck-driver
    // record, for any operator.
    frame->m_fnRiderInfoTruck = [&app, frame](int riderID) { CDlgRiderInfoTruck::Open(app, frame, riderID); };
    // The commands and the hook above are set before this check, so operators without the right
    // have them too; only the section itself depends on it.
    if (!app.m_bRightRiderAdmin)
        return;
    const CSectionView::PageClasses classes = RiderPageClasses(app, frame);
    frame->RegisterMainView(CMainFrame::TabRider,
                            {[&app, frame, classes](QWidget* parent) -> QWidget* {
                                 // The callback is set before OnInitialUpdate, so a page activated
                                 // during that call already reaches the frame.
                                 auto* view = new CViewRider(app, frame, classes, parent);
                                 view->onActivatePage = [frame](QWidget* page) { frame->SetActivePage(page); };
                                 view->OnInitialUpdate();
                                 return view;
                             },
                             [](QWidget* view) {
                                 if (auto* section = qobject_cast<CViewRider*>(view))
                                     section->ActivateSection();
                             }});
}
