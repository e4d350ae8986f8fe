/*
 * Builds the salesman section from three pages of one page class, told apart by page id. The
 * constructor hands the page list to AddViews, and OnInitialUpdate, called after construction,
 * selects the first page if there is one.
 */
#include "customers/CViewBusiness.h"

#include "customers/CTabBusinessForm.h"
#include "mainframe/CMainFrame.h"

#include <QTabWidget>

CViewBusiness::CViewBusiness(CPloverApp& app, CMainFrame*, PageClasses classes, QWidget* parent)
    : CSectionView(CMainFrame::TabBusiness, std::move(classes), parent)
{
    AddViews(PageList(app));
}

QVector<CSectionPageSpec> CViewBusiness::PageList(const CPloverApp&)
{
    const QString page = QStringLiteral("CTabBusinessForm");
    return {{QStringLiteral("영업기사별 정산"), CTabBusinessForm::PageSettlement, page},
            {QStringLiteral("영업기사별 접수내역"), CTabBusinessForm::PageOrders, page},
            {QStringLiteral("영업기사별 고객"), CTabBusinessForm::PageCustomers, page}};
}

void CViewBusiness::OnInitialUpdate()
{
    if (PageCount() > 0)
        TabControl()->setCurrentIndex(0);
}

void CViewBusiness::OnTabChanged(int pageId, QWidget* page)
{
    if (pageId != CTabBusinessForm::PageSettlement)
        return;
    // A null page or one of another class fails the cast, and the reload is skipped.
    if (auto* form = qobject_cast<CTabBusinessForm*>(page))
        form->LoadSalesmen();
}
