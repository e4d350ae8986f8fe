/*
 * Registers the customer section and the factories for its pages. The frame gets two functions:
 * one builds a CViewCustomer from the factory map, the other activates the section's current page.
 * Without the customer-administration right nothing is registered, neither the view nor the
 * placeholder commands. The functions hold the app by reference and the frame by pointer, so both
 * must outlive them.
 */
#include "customers/CustomerCommands.h"

#include "core/CPloverApp.h"
#include "customers/CTabCustomer.h"
#include "customers/CTabCustomerReport.h"
#include "customers/CViewCustomer.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"

CSectionView::PageClasses CustomerPageClasses(CPloverApp& app, CMainFrame* frame)
{
    CSectionView::PageClasses classes;
    // Each factory runs OnInitialUpdate itself, so a page is handed over already initialised.
    classes.insert(QStringLiteral("CTabCustomer"), [&app, frame](int pageId, QWidget* parent) -> QWidget* {
        auto* page = new CTabCustomer(app, frame, pageId, parent);
        page->OnInitialUpdate();
        return page;
    });
    classes.insert(QStringLiteral("CTabCustomerReport"), [&app, frame](int pageId, QWidget* parent) -> QWidget* {
        auto* page = new CTabCustomerReport(app, frame, pageId, parent);
        page->OnInitialUpdate();
        return page;
    });
    return classes;
}

void RegisterCustomerCommands(CPloverApp& app, CMainFrame* frame)
{
    if (!app.m_bRightCustomerAdmin)
        return;
    const CSectionView::PageClasses classes = CustomerPageClasses(app, frame);
    frame->RegisterMainView(CMainFrame::TabCustomer,
                            {[&app, frame, classes](QWidget* parent) -> QWidget* {
                                 auto* view = new CViewCustomer(app, frame, classes, parent);
                                 // Set before OnInitialUpdate, which selects the first page, so
                                 // the callback is in place by then.
                                 view->onActivatePage = [frame](QWidget* page) { frame->SetActivePage(page); };
                                 view->OnInitialUpdate();
                                 return view;
                             },
                             [](QWidget* view) {
                                 if (auto* section = qobject_cast<CViewCustomer*>(view))
                                     section->ActivateCurrentPage();
                             }});
    // The customer pages' commands: those pages take them, elsewhere (the
    // report pages) they stay greyed.
    CCommandTable* commands = frame->Commands();
    commands->Placeholder(CTabCustomer::ID_CUSTOMER_ADD, QStringLiteral("고객 등록"));
    commands->Placeholder(CTabCustomer::ID_BULK_HAPPYCALL, QStringLiteral("해피콜 일괄적용"));
}
