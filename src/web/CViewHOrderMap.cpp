/*
 * Sends the order map's markers, routes and removals to the page as scripts, through the loaded
 * check in CMapViewBase. The map type is read from the app at each call.
 */
#include "web/CViewHOrderMap.h"

#include "core/CPloverApp.h"
#include "web/CMapPageServer.h"

CViewHOrderMap::CViewHOrderMap(CPloverApp& app, QWidget* parent)
    : CMapViewBase(kControlId, true, parent), m_app(app)
{
}

void CViewHOrderMap::OnInitialUpdate()
{
    // The last argument tells this first opening (true) from a reload by OpenMapPage() (false).
    Navigate(CMapScript::OrderMapUrl(CMapPageServer::Hosts(), m_app.m_nOrderMapType, m_app.m_nServer, true));
}

void CViewHOrderMap::OpenMapPage()
{
    Navigate(CMapScript::OrderMapUrl(CMapPageServer::Hosts(), m_app.m_nOrderMapType, m_app.m_nServer, false));
}

void CViewHOrderMap::SetCenter(int x, int y) { ExecScript(CMapScript::SetCenter(m_app.m_nOrderMapType, x, y)); }

void CViewHOrderMap::AddMarker(const MapMarker& marker)
{
    ExecScript(CMapScript::AddMarkerOrderMap(m_app.m_nOrderMapType, CMapPageServer::Hosts().strImageHost, marker));
}

void CViewHOrderMap::SearchRoute(int x1, int y1, int x2, int y2)
{
    // Neither script is told the map type, so the caller has to check for 0 first, as
    // COrderMapPage does.
    ExecScript(CMapScript::SearchRoute(x1, y1, x2, y2));
    ExecScript(CMapScript::RouteDistance(x1, y1, x2, y2));
}

void CViewHOrderMap::DeleteShape(const QString& group, const QString& id)
{
    ExecScript(CMapScript::DeleteShape(m_app.m_nOrderMapType, group, id));
}

void CViewHOrderMap::RemoveAllShapes() { ExecScript(CMapScript::RemoveAllShapes()); }
