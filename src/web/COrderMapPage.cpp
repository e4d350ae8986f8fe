/*
 * Draws one order on the map by sending scripts built from its positions. Draw() places the start
 * and destination markers, then either leaves the rest to DrawRider() or centres on the start and,
 * for map type 0, asks for the route. DrawRider() gets its target and state word from Leg().
 */
#include "web/COrderMapPage.h"

#include "core/CPloverApp.h"
#include "web/CMapPageServer.h"

COrderMapPage* COrderMapPage::Create(CPloverApp& app, QWidget* parent)
{
    auto* page = new COrderMapPage(app, parent);
    page->OnInitialUpdate();
    return page;
}

COrderMapPage::COrderMapPage(CPloverApp& app, QWidget* parent) : CViewHOrderMap(app, parent), m_app(app) {}

// The method of this name in CViewHOrderMap is not virtual and cannot implement the one in
// IOrderMapPage, so this override forwards to it; SetCenter() does the same.
void COrderMapPage::OpenMapPage() { CViewHOrderMap::OpenMapPage(); }

void COrderMapPage::SetCenter(int x, int y) { CViewHOrderMap::SetCenter(x, y); }

void COrderMapPage::OnPageShown()
{
    if (m_app.m_nOrderMapType != 0)
        RemoveAllShapes();
}

COrderMapPage::tagLeg COrderMapPage::Leg(const tagOrderMapContent& o)
{
    tagLeg leg;
    leg.strWord = QStringLiteral("도");
    if (o.nState == 3 || o.nState == 4) {
        leg.strWord = QStringLiteral("출");
        // The word is set before the position is checked: state 3 with nStartX 0 gives "출" and no
        // route.
        if (o.nStartX > 0)
            leg = {true, o.nStartX, o.nStartY, leg.strWord};
    } else if ((o.nState == 5 || o.nState == 6) && o.nDestX > 0) {
        leg = {true, o.nDestX, o.nDestY, leg.strWord};
    }
    return leg;
}

void COrderMapPage::Draw(const tagOrderMapContent& o)
{
    if (o.nStartX != 0)
        AddMarker(MapMarker{o.nStartX, o.nStartY, QStringLiteral("출발동:") + o.strStartDong, QStringLiteral("start")});
    if (o.nDestX != 0)
        AddMarker(MapMarker{o.nDestX, o.nDestY, QStringLiteral("도착동:") + o.strDestDong, QStringLiteral("dest")});
    if (o.bRider && o.nRiderX > 0) {
        DrawRider(o);
    } else if (o.nStartX != 0) {
        CViewHOrderMap::SetCenter(o.nStartX, o.nStartY);
        if (m_app.m_nOrderMapType == 0 && o.nDestX != 0)
            SearchRoute(o.nStartX, o.nStartY, o.nDestX, o.nDestY);
    }
    if (o.nStartX == 0 && o.nDestX != 0)
        CViewHOrderMap::SetCenter(o.nDestX, o.nDestY);
}

void COrderMapPage::DrawRider(const tagOrderMapContent& o)
{
    const bool grid = m_app.m_nOrderMapType == 0;
    if (!grid)
        DeleteShape(QStringLiteral("기사"), QStringLiteral("riderpos"));
    CViewHOrderMap::SetCenter(o.nRiderX, o.nRiderY);
    // In state 4 with the start at (100, 200) and the rider at (150, 260), the route runs from
    // (150, 260) to (100, 200).
    const tagLeg leg = Leg(o);
    if (grid && leg.bRoute)
        SearchRoute(o.nRiderX, o.nRiderY, leg.x, leg.y);
    // Stays 0 when there is no leg. The route is for map type 0 only, the distance for either
    // type.
    double km = 0.0;
    if (leg.bRoute)
        km = m_app.TripDistance(leg.x, leg.y, o.nRiderX, o.nRiderY);
    MapRider rider;
    rider.x = o.nRiderX;
    rider.y = o.nRiderY;
    rider.strImage = CMapScript::RiderImage(o.nCarKind, o.nOrdersInHand > 0);
    rider.nRiderNo = o.nRiderNo;
    rider.strName = o.strRiderName;
    rider.strStateWord = leg.strWord;
    rider.fDistance_km = km;
    ExecScript(CMapScript::AddRiderOrderMap(m_app.m_nOrderMapType, CMapPageServer::Hosts().strImageHost, rider));
}
