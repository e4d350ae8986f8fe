// The order window's customer page: the customer panel on tab page 6 and
// what it writes back into the window.
#include "orders/entry/CDlgOrderNew.h"

#include "core/CPloverApp.h"
#include "customers/CChildCustomerInfo2.h"
#include "customers/ICustomerPanelOwner.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// Adapter between the panel and the window: each callback goes straight on to one CDlgOrderNew
// method, so the panel needs to know just the interface. It holds a reference and no state of its
// own, so it must not be used after the window is gone.
class PanelOwner : public ICustomerPanelOwner {
public:
    explicit PanelOwner(CDlgOrderNew& dlg) : m_dlg(dlg) {}
    void OnPanelCustomerSaved(int customerId) override { m_dlg.OnCustomerPanelSaved(customerId); }
    void OnPanelMileage(int balance) override { m_dlg.OnCustomerPanelMileage(balance); }
    void OnPanelDongPicked(const QString& dong) override { m_dlg.OnCustomerPanelDong(dong); }
    void OnPanelNameEntered(const QString& name) override { m_dlg.OnCustomerPanelName(name); }
    QString PanelCallerPhone() const override { return m_dlg.CustomerPanelPhone(); }

private:
    CDlgOrderNew& m_dlg;
};

} // namespace

void CDlgOrderNew::MakeCustomerPanel()
{
    m_pCustomerPanelOwner = std::make_unique<PanelOwner>(*this);
    // The owner is created a line earlier because the constructor takes its raw pointer; the
    // window keeps the ownership through the unique_ptr.
    m_pCustomerPanel = new CChildCustomerInfo2(m_app, m_pCustomerPanelOwner.get(), m_tab);
    // The window's hook is looked up when a search is asked for, not here, so it may be set or
    // replaced after the panel is made. With no hook the search answers false.
    m_pCustomerPanel->m_pfnAddressSearch = [this](CAddressSearch& search) {
        return m_pfnAddressSearch && m_pfnAddressSearch(search);
    };
}

void CDlgOrderNew::ShowCustomerPage()
{
    if (!m_pCustomerPanel)
        return;
    m_pCustomerPanel->Clear();
    m_pCustomerPanel->m_nCompanyID = m_nCompanyId;
    m_pCustomerPanel->LoadCustomer(m_nCustomerId);
}

void CDlgOrderNew::PrepareNewCustomerPanel()
{
    if (!m_pCustomerPanel)
        return;
    m_pCustomerPanel->Clear();
    m_pCustomerPanel->m_nCompanyID = m_nCompanyId;
    m_pCustomerPanel->LoadCustomer(0);
    // Set after LoadCustomer(0), so that the load cannot replace the order's phone number;
    // writeControls then follows the change.
    m_pCustomerPanel->m_strMainTel = m_strPhone;
    m_pCustomerPanel->writeControls();
    m_pCustomerPanel->FocusName();
}

void CDlgOrderNew::OnCustomerPanelSaved(int customerId)
{
    // Reads the controls into the members first. Without it the closing DoDataExchange(false)
    // would write older members over what the operator has typed. The mileage and dong callbacks
    // keep the same order.
    DoDataExchange(true);
    m_nCustomerId = customerId;
    m_nPlaceTarget = 0;
    ReloadCustomerById();
    DoDataExchange(false);
}

void CDlgOrderNew::OnCustomerPanelMileage(int balance)
{
    DoDataExchange(true);
    m_nMileage = balance;
    DoDataExchange(false);
}

void CDlgOrderNew::OnCustomerPanelDong(const QString& dong)
{
    DoDataExchange(true);
    m_strCustDong = dong;
    DoDataExchange(false);
}

void CDlgOrderNew::OnCustomerPanelName(const QString& name)
{
    if (auto* e = Ctl<QLineEdit>(776))
        e->setText(name);
}

// Reads the edit itself and not m_strPhone, so a number typed since the last exchange counts.
// Without edit 761 the answer is an empty string.
QString CDlgOrderNew::CustomerPanelPhone() const
{
    const auto* e = Ctl<QLineEdit>(761);
    return e ? e->text().trimmed() : QString();
}
