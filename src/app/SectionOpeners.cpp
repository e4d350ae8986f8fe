/*
 * Fills the static openers of the report, customer and rider sections with lambdas that run
 * dialogs from other folders. Each lambda builds its dialog on the stack, calls OnInitDialog by
 * hand once the input is in place, and runs it through app.RunModal. They hold app by reference,
 * so the openers have to be emptied before app is destroyed. A separate wrapper lets dispatch
 * windows open orders through the order window pool.
 */
#include "app/SectionOpeners.h"

#include "core/CPloverApp.h"
#include "customers/CCustomerOpeners.h"
#include "customers/CDlgCustomerInfo2.h"
#include "dispatch/CDlgApplyAllRider.h"
#include "dispatch/CDlgBaecha.h"
#include "dispatch/CViewBaecha.h"
#include "office/CDlgCallMoney.h"
#include "office/CDlgCenterInfo.h"
#include "office/CDlgComCoin.h"
#include "office/CDlgCompanyInfo.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "reports/CReportOpeners.h"
#include "riders/CRiderOpeners.h"

void RegisterSectionOpeners(CPloverApp& app)
{
    CReportOpeners::companyInfo = [&app](QWidget* parent, int companyCode) {
        CDlgCompanyInfo dlg(app, app.Document(), companyCode, parent);
        dlg.OnInitDialog();
        return app.RunModal(dlg) == QDialog::Accepted;
    };
    CReportOpeners::centerInfo = [&app](QWidget* parent, COfficeService::tagCenterInfo& info) {
        CDlgCenterInfo dlg(parent);
        // The dialog edits a copy. The caller's info is overwritten only after OK, so a cancel
        // leaves it as it was.
        dlg.m_info = info;
        dlg.OnInitDialog();
        if (app.RunModal(dlg) != QDialog::Accepted)
            return false;
        info = dlg.m_info;
        return true;
    };
    CReportOpeners::comCoin = [&app](QWidget* parent, int companyCode) {
        CDlgComCoin dlg(app, parent);
        dlg.m_nCompanyCode = companyCode;
        dlg.OnInitDialog();
        return app.RunModal(dlg) == QDialog::Accepted;
    };
    CReportOpeners::callMoney = [&app](QWidget* parent) {
        CDlgCallMoney dlg(app, parent);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    };
    // 고객 등록: a new customer of the ribbon combo's company.
    CCustomerOpeners::customerRecord = [&app](QWidget* parent, int customerID, int companyCode) {
        CDlgCustomerInfo2 dlg(app, parent);
        dlg.m_nCustomerID = customerID;
        // Company code 0 means that none was given and falls back to the application's current
        // one, read at the moment of opening; a code of 7 is used as it is.
        dlg.m_nCompanyID = companyCode != 0 ? companyCode : app.m_nCompanyCode;
        dlg.OnInitDialog();
        app.RunModal(dlg);
    };
    CRiderOpeners::bulkRider = [&app](QWidget* parent, bool chargeMode) {
        CDlgApplyAllRider dlg(app, parent);
        dlg.m_nMode = chargeMode ? CDlgApplyAllRider::ModeCharge : CDlgApplyAllRider::ModeSettings;
        dlg.OnInitDialog();
        app.RunModal(dlg);
    };
}

// Has to mirror RegisterSectionOpeners: an opener added there and missed here would keep a
// reference to a destroyed app.
void UnregisterSectionOpeners()
{
    CReportOpeners::companyInfo = nullptr;
    CReportOpeners::centerInfo = nullptr;
    CReportOpeners::comCoin = nullptr;
    CReportOpeners::callMoney = nullptr;
    CCustomerOpeners::customerRecord = nullptr;
    CRiderOpeners::bulkRider = nullptr;
}

std::function<QWidget*(QWidget* parent, std::function<void()> closed)>
BaechaWindowsOpeningOrders(std::function<QWidget*(QWidget* parent, std::function<void()> closed)> make,
                           COrderWindowPool* orders)
{
    // The new factory owns make but holds orders as a plain pointer, so the pool must exist for as
    // long as a window can ask for an order.
    return [make = std::move(make), orders](QWidget* parent, std::function<void()> closed) -> QWidget* {
        QWidget* window = make(parent, std::move(closed));
        // A null window, one of another type, one without a view or a missing pool skips the hook,
        // and the window is returned unchanged.
        if (auto* baecha = qobject_cast<CDlgBaecha*>(window); baecha && baecha->View() && orders)
            baecha->View()->m_fnOpenOrder = [orders](int orderID) { orders->OpenOrder(orderID); };
        return window;
    };
}
