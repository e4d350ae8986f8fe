/*
 * Installs and clears the opener that runs the bulk happy-call dialog; it refers to the app, so
 * clear it before the app is destroyed.
 */
#include "customers/HappyCallOpener.h"

#include "core/CPloverApp.h"
#include "customers/CCustomerOpeners.h"
#include "customers/CDlgSetTogetherHappyCall.h"

void RegisterBulkHappyCallOpener(CPloverApp& app)
{
    CCustomerOpeners::bulkHappyCall = [&app](QWidget* parent) {
        CDlgSetTogetherHappyCall dlg(app, parent);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    };
}

void UnregisterBulkHappyCallOpener()
{
    CCustomerOpeners::bulkHappyCall = nullptr;
}
