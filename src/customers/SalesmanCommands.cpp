/*
 * Registers the salesman section with the frame, with no check of the operator's rights. One
 * factory, filed under the class name that the view's page list gives, serves all three page ids.
 * The frame receives one function that builds the view and one that activates its selected page.
 */
#include "customers/SalesmanCommands.h"

#include "customers/CTabBusinessForm.h"
#include "customers/CViewBusiness.h"
#include "mainframe/CMainFrame.h"

CSectionView::PageClasses SalesmanPageClasses(CPloverApp& app, CMainFrame* frame)
{
    CSectionView::PageClasses classes;
    classes.insert(QStringLiteral("CTabBusinessForm"), [&app, frame](int pageId, QWidget* parent) -> QWidget* {
        // Any other page id gets null instead of a page, so a caller of the factory must allow for
        // null.
        if (pageId != CTabBusinessForm::PageSettlement && pageId != CTabBusinessForm::PageOrders
            && pageId != CTabBusinessForm::PageCustomers)
            return nullptr;
        auto* page = new CTabBusinessForm(app, frame, pageId, parent);
        page->OnInitialUpdate();
        return page;
    });
    return classes;
}

void RegisterSalesmanCommands(CPloverApp& app, CMainFrame* frame)
{
    const CSectionView::PageClasses classes = SalesmanPageClasses(app, frame);
    frame->RegisterMainView(CMainFrame::TabBusiness,
                            {[&app, frame, classes](QWidget* parent) -> QWidget* {
                                 auto* view = new CViewBusiness(app, frame, classes, parent);
                                 view->onActivatePage = [frame](QWidget* page) { frame->SetActivePage(page); };
                                 view->OnInitialUpdate();
                                 return view;
                             },
                             [](QWidget* view) {
                                 // A cast to the base class is enough, as ActivateSelectedPage is
                                 // all that is needed here.
                                 if (auto* section = qobject_cast<CSectionView*>(view))
                                     section->ActivateSelectedPage();
                             }});
}
