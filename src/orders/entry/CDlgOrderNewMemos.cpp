// The order window's memo page (tab page 4) and important-places page (tab
// page 8): each panel made on its first showing, then given the order's
// customer and reloaded.
#include "orders/entry/CDlgOrderNew.h"

#include "core/CPloverApp.h"
#include "customers/CChildCMemo.h"
#include "customers/CChildCuInportance.h"
#include "customers/IImportantPlaceOwner.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Hands a place chosen in the places panel to the order dialog: the row is copied field by field
// into the dialog's own struct, with strTel, strTel2 and strMap landing in strPhone, strPhone2 and
// strAddress. It keeps only a reference, so it must not outlive the dialog.
class PlacesOwner : public IImportantPlaceOwner {
public:
    explicit PlacesOwner(CDlgOrderNew& dlg) : m_dlg(dlg) {}
    void OnImportantPlaceMoved(const CCustomerService::tagImportantPlaceRow& p, bool start) override
    {
        CDlgOrderNew::tagImportantPlace place;
        place.strName = p.strName;
        place.strContact = p.strContact;
        place.strDept = p.strDept;
        place.strPhone = p.strTel;
        place.strPhone2 = p.strTel2;
        place.strDong = p.strDong;
        place.strAddress = p.strMap;
        place.strCode1 = p.strCode1;
        place.strCode2 = p.strCode2;
        place.nX = p.nX;
        place.nY = p.nY;
        m_dlg.SetPlaceFromImportantCustomer(place, start);
    }

private:
    CDlgOrderNew& m_dlg;
};

} // namespace

void CDlgOrderNew::PutOnPage(int page, QWidget* panel)
{
    // the exchange shows no page
    const QSignalBlocker quiet(m_tab);
    const int current = m_tab->currentIndex();
    // The caption is read before removeTab, because it goes away with the tab and the new page has
    // to carry it on.
    const QString caption = m_tab->tabText(page);
    QWidget* placeholder = m_tab->widget(page);
    m_tab->removeTab(page);
    // removeTab only takes the page out of the tab widget and does not delete it, so the
    // placeholder is freed here.
    delete placeholder;
    m_tab->insertTab(page, panel, caption);
    m_tab->setCurrentIndex(current);
}

void CDlgOrderNew::ShowMemoPage()
{
    if (!m_pMemoPanel) {
        m_pMemoPanel = new CChildCMemo(m_app, m_tab);
        m_pMemoPanel->OnInitDialog();
        PutOnPage(PageMemo, m_pMemoPanel);
    }
    // The panel is reused between showings, so the customer is set again before each load.
    m_pMemoPanel->m_nCustomerID = m_nCustomerId;
    m_pMemoPanel->LoadMemos();
    m_pMemoPanel->setFocus();
}

void CDlgOrderNew::ShowPlacesPage()
{
    if (!m_pPlacesPanel) {
        // The owner is made before the panel, which is given a raw pointer to it.
        m_pPlacesOwner = std::make_unique<PlacesOwner>(*this);
        m_pPlacesPanel = new CChildCuInportance(m_app, m_pPlacesOwner.get(), m_tab);
        m_pPlacesPanel->OnInitDialog();
        PutOnPage(PagePlaces, m_pPlacesPanel);
    }
    m_pPlacesPanel->m_nCustomerID = m_nCustomerId;
    m_pPlacesPanel->m_nBizID = m_nBizId;
    m_pPlacesPanel->m_strCustomerName = m_strCustName;
    m_pPlacesPanel->LoadPlaces();
    m_pPlacesPanel->setFocus();
}
