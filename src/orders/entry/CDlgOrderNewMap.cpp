// The order window's map page (tab page 7): made through the map-page opener
// when it is first needed (the page shown, a position button), drawn once
// 500 ms after each showing (timer 10070) once the page has loaded.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/COrderMapOpener.h"
#include "orders/entry/CChildRiderInfo.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

void CDlgOrderNew::ShowMapPage()
{
    if (m_bMapPageOffered || !COrderMapOpener::create)
        return;
    m_bMapPageOffered = true;
    // the page and its buttons are there; the web view comes with the first use
    m_tab->setTabEnabled(PageMap, true);
    m_pMapTimer = new QTimer(this);
    m_pMapTimer->setObjectName(QString::number(kMapTimerId));
    m_pMapTimer->setSingleShot(true);
    m_pMapTimer->setInterval(kMapDelay_ms);
    connect(m_pMapTimer, &QTimer::timeout, this, [this] { OnMapTimer(); });

    SetMapCentre([this](int x, int y) {
        if (MakeMapPage())
            m_pMapView->SetCenter(x, y);
    });
    m_fnCenterMap = [this](int x, int y) {
        if (MakeMapPage())
            m_pMapView->SetCenter(x, y);
    };
    Control(2082)->setEnabled(true);
}

bool CDlgOrderNew::MakeMapPage()
{
    if (m_pMapView)
        return true;
    if (!m_bMapPageOffered || !COrderMapOpener::create)
        return false;
    m_pMapView = COrderMapOpener::create(m_tab);
    if (!m_pMapView)
        return false;
    QWidget* page = m_pMapView->Widget();
    // the page takes the place of the placeholder; the selected page stays,
    // and the exchange itself shows no page
    const QSignalBlocker quiet(m_tab);
    const int current = m_tab->currentIndex();
    QWidget* placeholder = m_tab->widget(PageMap);
    m_tab->removeTab(PageMap);
    delete placeholder;
    m_tab->insertTab(PageMap, page, QStringLiteral("지도위치"));
    m_tab->setCurrentIndex(current);
    return true;
}

void CDlgOrderNew::OnMapPageShown()
{
    if (!MakeMapPage())
        return;
    m_pMapView->OnPageShown();
    m_pMapTimer->start();
}

void CDlgOrderNew::OnMapTimer()
{
    if (!m_pMapView)
        return;
    m_pMapTimer->stop();
    // a page made for this showing draws once it has loaded
    if (!m_pMapView->IsLoaded()) {
        if (isVisible() && m_tab->currentIndex() == PageMap)
            m_pMapTimer->start();
        return;
    }
    m_pMapView->Draw(MapPageContent());
}

void CDlgOrderNew::ResetMapPage()
{
    if (!m_pMapView)
        return;
    m_pMapTimer->stop();
    m_pMapView->OpenMapPage();
}

void CDlgOrderNew::ReloadMapPage()
{
    if (m_pMapView)
        m_pMapView->OpenMapPage();
}

const CObjRider* CDlgOrderNew::PositionedRider() const
{
    const CPloverDoc* doc = m_app.Document();
    if (m_nRiderId <= 0 || !doc)
        return nullptr;
    auto it = doc->m_mapActiveRider.find(m_nRiderId);
    if (it == doc->m_mapActiveRider.end() || !it->second || it->second->m_nPosX <= 0)
        return nullptr;
    return it->second.get();
}

bool CDlgOrderNew::RiderCardKnowsPosition() const
{
    return m_nRiderId > 0 && m_pRiderCard && m_pRiderCard->m_nRiderID == m_nRiderId && m_pRiderCard->m_nPosX > 0;
}

tagOrderMapContent CDlgOrderNew::MapPageContent() const
{
    tagOrderMapContent c;
    c.nStartX = m_nStartX;
    c.nStartY = m_nStartY;
    c.nDestX = m_nDestX;
    c.nDestY = m_nDestY;
    c.strStartDong = m_strStartDong;
    c.strDestDong = m_strDestDong;
    c.nState = m_nState;
    // The rider at the position its card holds, only while it is among the
    // riders on duty: another rider gets no marker.
    const CPloverDoc* doc = m_app.Document();
    if (!doc || !RiderCardKnowsPosition())
        return c;
    auto it = doc->m_mapActiveRider.find(m_nRiderId);
    if (it == doc->m_mapActiveRider.end() || !it->second)
        return c;
    c.bRider = true;
    c.nRiderX = m_pRiderCard->m_nPosX;
    c.nRiderY = m_pRiderCard->m_nPosY;
    c.nRiderNo = m_pRiderCard->m_nRiderNo;
    c.strRiderName = m_pRiderCard->m_strRiderName;
    c.nCarKind = it->second->m_nCarType;
    c.nOrdersInHand = it->second->m_nOrderCount;
    return c;
}

void CDlgOrderNew::SelectPageAfterLoad()
{
    // page 7 when there is a rider and the rider card knows its position
    if (!m_bMapPageOffered || !RiderCardKnowsPosition()) {
        m_tab->setCurrentIndex(PageToday);
        return;
    }
    // shown already: the reloaded page is drawn again all the same
    if (m_tab->currentIndex() == PageMap)
        ShowCurrentPage();
    else
        m_tab->setCurrentIndex(PageMap);
}
