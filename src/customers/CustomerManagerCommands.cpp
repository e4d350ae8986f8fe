/*
 * Opens the business-client editor as a modal dialog, from command 166 and from a shared opener
 * function that other windows can call. In both, the fields are filled before OnInitDialog runs,
 * so the dialog can start from them.
 */
#include "customers/CustomerManagerCommands.h"

#include "controls/CLookupOpeners.h"
#include "core/CPloverApp.h"
#include "customers/CDlgCustomerManager.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CRibbonHost.h"

#include <QComboBox>

void RegisterCustomerManagerCommands(CPloverApp& app, CMainFrame* frame)
{
    frame->Commands()->Add(166, QStringLiteral("거래처 추가"), [&app, frame] {
        // A new client of the company chosen on the customer tab.
        CRibbonHost* ribbon = frame->RibbonBar();
        const QComboBox* combo =
            ribbon ? ribbon->ControlAs<QComboBox>(CMainFrame::TabCustomer, CMainFrame::ComboCustomerCompany) : nullptr;
        CDlgCustomerManager dlg(app, frame);
        // Company 0 is passed when the ribbon, the combo or a choice in it is missing.
        dlg.m_nCompanyID = combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
    CLookupOpeners::customerManager = [&app](QWidget* parent, int bizID, int companyID, int sourceCustomerID) {
        CDlgCustomerManager dlg(app, parent);
        dlg.m_nCompanyID = companyID;
        dlg.m_nBizID = bizID;
        dlg.m_nSourceCustomerID = sourceCustomerID;
        dlg.OnInitDialog();
        app.RunModal(dlg);
    };
}

// The customerManager opener is shared state that refers to the app, so it must be cleared before
// the app is destroyed.
void UnregisterCustomerManagerOpeners()
{
    CLookupOpeners::customerManager = nullptr;
    CLookupOpeners::bizCostTable = nullptr; // set with the fare commands
}
