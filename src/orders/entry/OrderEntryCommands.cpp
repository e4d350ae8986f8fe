/*
 * Fills three function slots with lambdas that create a dialog on the stack, hand it their
 * arguments and run it modally; unregistering empties the slots. The lambdas hold the application
 * by reference, so they must be taken back before it is destroyed.
 */
#include "orders/entry/OrderEntryCommands.h"

#include "controls/CLookupOpeners.h"
#include "core/CPloverApp.h"
#include "customers/CDlgCuTel.h"
#include "orders/entry/CIncomingNumberOpener.h"
#include "orders/entry/CDlgPlaceInfo.h"
#include "orders/entry/CDlgPriceType.h"

void RegisterOrderEntryOpeners(CPloverApp& app)
{
    CLookupOpeners::placeInfo = [&app](QWidget* parent, int companyID, int bizID, const QString& deptName) {
        CDlgPlaceInfo dlg(app, parent);
        dlg.m_nCompanyID = companyID;
        dlg.m_nBizID = bizID;
        dlg.m_strDeptName = deptName;
        app.RunModal(dlg);
    };
    CLookupOpeners::priceType = [&app](QWidget* parent, int companyID) {
        CDlgPriceType dlg(app, parent);
        dlg.m_nCompanyID = companyID;
        app.RunModal(dlg);
    };
    CIncomingNumberOpener::open = [&app](QWidget* parent, const QRect& at, int companyID, const QString& tel) {
        CDlgCuTel dlg(app, parent);
        dlg.m_rcWindow = at;
        dlg.m_nCompanyID = companyID;
        dlg.m_strTel = tel;
        // The position, company and number are assigned first, so that OnInitDialog finds them
        // set. The customer id is read after the modal run, while the dialog still exists.
        dlg.OnInitDialog();
        app.RunModal(dlg);
        return dlg.m_nCustomerID;
    };
}

void UnregisterOrderEntryOpeners()
{
    CLookupOpeners::placeInfo = nullptr;
    CLookupOpeners::priceType = nullptr;
    CIncomingNumberOpener::open = nullptr;
}
