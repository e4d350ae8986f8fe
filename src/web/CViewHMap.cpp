/*
 * Turns map calls into page addresses and scripts made by CMapScript, reading the map type and
 * server from the app at each call.
 */
#include "web/CViewHMap.h"

#include "core/CPloverApp.h"
#include "web/CMapPageServer.h"

CViewHMap::CViewHMap(CPloverApp& app, QWidget* parent) : CMapViewBase(kControlId, true, parent), m_app(app) {}

void CViewHMap::OnInitialUpdate() { Navigate(CMapScript::HMapInitialUrl(CMapPageServer::Hosts(), m_app.m_nServer)); }

void CViewHMap::NavigateTo(const QString& url) { Navigate(url); }

void CViewHMap::SetCenter(int x, int y) { ExecScript(CMapScript::SetCenter(m_app.m_nOrderMapType, x, y)); }

void CViewHMap::AddMarker(const MapMarker& marker)
{
    ExecScript(CMapScript::AddMarkerHMap(m_app.m_nOrderMapType, CMapPageServer::Hosts().strImageHost, marker));
}

void CViewHMap::OpenMapPage(int kind)
{
    m_nPageKind = kind;
    // The size is read at this moment, so lay the view out first; a later resize does not change
    // the address.
    Navigate(CMapScript::HMapPageUrl(CMapPageServer::Hosts(), kind, m_app.m_nServer, width(), height()));
}
