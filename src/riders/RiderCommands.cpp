#include "riders/RiderCommands.h"

#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "riders/CDlgRiderGroup.h"
#include "riders/CDlgStopRider.h"
#include "riders/CRiderOpeners.h"
#include "riders/CTabRider.h"
#include "riders/CTabRiderReport.h"
#include "riders/CViewRider.h"

CSectionView::PageClasses RiderPageClasses(CPloverApp& app, CMainFrame* frame)
{
    CSectionView::PageClasses classes;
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
    if (!app.m_bRightRiderAdmin)
        return;
    const CSectionView::PageClasses classes = RiderPageClasses(app, frame);
    frame->RegisterMainView(CMainFrame::TabRider,
                            {[&app, frame, classes](QWidget* parent) -> QWidget* {
                                 auto* view = new CViewRider(app, frame, classes, parent);
                                 view->onActivatePage = [frame](QWidget* page) { frame->SetActivePage(page); };
                                 view->OnInitialUpdate();
                                 return view;
                             },
                             [](QWidget* view) {
                                 if (auto* section = qobject_cast<CViewRider*>(view))
                                     section->ActivateSection();
                             }});
    // In truck mode a new rider gets the truck-driver record, not built yet.
    CCommandTable* commands = frame->Commands();
    if (app.m_nQuickRiderInfoMode != 0 && !CRiderOpeners::riderRecord
        && !commands->IsEnabled(CTabRider::ID_RIDER_ADD))
        commands->AddUnbuilt(CTabRider::ID_RIDER_ADD, QStringLiteral("기사 등록"), QStringLiteral("CDlgRiderInfoTruck"));
}
