// The order window's rider page (tab page 3): the rider card, made on its
// first showing and loaded on every showing.
#include "orders/entry/CDlgOrderNew.h"

#include "core/CObjOrder.h"
#include "orders/entry/CChildRiderInfo.h"

#include <QSignalBlocker>
#include <QTabWidget>

void CDlgOrderNew::ShowRiderPage(bool focus)
{
    if (!m_pRiderCard) {
        m_pRiderCard = new CChildRiderInfo(m_app, m_tab);
        m_pRiderCard->setWindowTitle(QStringLiteral("기사정보"));
        m_pRiderCard->OnInitDialog();
        // the card takes the place of the placeholder; the exchange shows no page
        const QSignalBlocker quiet(m_tab);
        const int current = m_tab->currentIndex();
        QWidget* placeholder = m_tab->widget(PageRider);
        m_tab->removeTab(PageRider);
        delete placeholder;
        m_tab->insertTab(PageRider, m_pRiderCard, QStringLiteral("기사정보"));
        m_tab->setCurrentIndex(current);
    }
    m_pRiderCard->m_pOrder = m_nOrderId > 0 ? m_pOrder : nullptr;
    const CObjOrder* o = m_pRiderCard->m_pOrder;
    if (o && o->m_bPartnerShare && o->m_nRiderCompanyID == CChildRiderInfo::kPartnerCompany)
        m_pRiderCard->LoadOtherRider(o->m_nRiderID);
    else
        m_pRiderCard->LoadRider(o ? o->m_nRiderID : m_nRiderId);
    if (focus)
        m_pRiderCard->setFocus();
}
