// Main view switching: each view is made on first use and kept.
#include "mainframe/CMainFrame.h"

#include "mainframe/CPaneSms.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CMessageBar.h"
#include "platform/CRibbonHost.h"

#include <QStackedWidget>

namespace {
// The class name is handed to the ribbon as the text for a tab that has no view to open.
struct ViewSpec {
    int id;
    const char* className;
};
const ViewSpec kViews[] = {
    {CMainFrame::TabWeb, "CViewWeb"},           {CMainFrame::TabBank, "CViewBank"},
    {CMainFrame::TabCustomer, "CViewCustomer"}, {CMainFrame::TabNotice, "CViewNotice"},
    {CMainFrame::TabHome, "CViewHome"},         {CMainFrame::TabReport, "CViewReport"},
    {CMainFrame::TabRider, "CViewRider"},       {CMainFrame::TabSms, "CViewSms"},
    {CMainFrame::TabBusiness, "CViewBusiness"},
};
} // namespace

// Only stores how to make the view; the widget itself is created by the first SwitchView to this
// id.
void CMainFrame::RegisterMainView(int id, CFrameParts::View view)
{
    m_parts.views.insert(id, std::move(view));
    UpdateViewTabs();
}

void CMainFrame::UpdateViewTabs()
{
    if (!m_pRibbon)
        return;
    for (const ViewSpec& v : kViews) {
        // Home counts as available even without a registered factory.
        const bool available = v.id == TabHome || m_parts.views.value(v.id).create;
        m_pRibbon->SetTabEnabled(v.id, available, available ? QString() : QString::fromLatin1(v.className));
    }
}

void CMainFrame::OnRibbonTabChanged(int id)
{
    // SwitchView selects the tab itself, and that may lead back here. The current id is already
    // set by then, so the comparison ends the loop.
    if (id > 0 && id != m_nCurViewID)
        SwitchView(id);
}

// Returns 0 in either case; a caller that needs the outcome compares m_nCurViewID, which changes
// only on success.
int CMainFrame::SwitchView(int id)
{
    QWidget* view = FindMainView(id);
    if (!view) {
        const CFrameParts::View spec = m_parts.views.value(id);
        if (spec.create)
            view = spec.create(m_pViewStack);
        // A tab without a registered view: the current view stays.
        if (!view) {
            // The ribbon may already show the refused tab, so it is moved back to the view still
            // on screen.
            if (m_pRibbon)
                m_pRibbon->SelectTab(m_nCurViewID);
            return 0;
        }
        view->setObjectName(QString::number(id));
        m_pViewStack->addWidget(view);
        m_mapViews.insert(id, view);
    }

    // Closed on every switch; the SMS pane alone is reopened below, when its flag is set or the
    // SMS view is opened.
    m_pPaneManager->ClosePane(PaneSmsId);
    m_pPaneManager->ClosePane(PaneRiderCoin);
    m_pPaneManager->ClosePane(PaneRiderCallCnt);
    m_pMessageBar->hide();
    m_nLastViewID = id;

    ShowViewWidget(view);
    m_pCurView = view;
    m_nCurViewID = id;
    if (m_pRibbon)
        m_pRibbon->SelectTab(id);

    // Has to come before ActivateView, which shows the bar again for the home view.
    m_pMessageBar->hide();
    SetActivePage(nullptr);
    ActivateView(id, view);
    if (m_bSmsPane || id == TabSms)
        m_pPaneManager->ShowPane(PaneSmsId, true);
    return 0;
}

void CMainFrame::ShowViewWidget(QWidget* view)
{
    m_pViewStack->setCurrentWidget(view);
    view->show();
}

void CMainFrame::ActivateView(int id, QWidget* view)
{
    if (id == TabHome) {
        m_pMessageBar->show();
        return;
    }
    // The reference binds to a member of the temporary returned by value(), which keeps that
    // temporary alive through the call.
    if (const auto& activate = m_parts.views.value(id).activate)
        activate(view);
}
