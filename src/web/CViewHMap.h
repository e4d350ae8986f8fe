#pragma once
// The general map and page view that dialogs embed (customer record, rider
// control map, announcements, notices, the subway page).
//
// Use: create it as a child of the host, call OnInitialUpdate() (or
// NavigateTo()), wait for UM_MAP_LOADED on the host, then place markers.
// Coordinates are map grid points; with the map-type flag
// (CPloverApp::m_nOrderMapType) set, the scripts carry longitude/latitude.
#include "web/CMapScript.h"
#include "web/CMapViewBase.h"

class CPloverApp;

class CViewHMap : public CMapViewBase {
    Q_OBJECT
public:
    static constexpr int kControlId = 32881;

    CViewHMap(CPloverApp& app, QWidget* parent = nullptr);

    // The web host's map page of the region (CPloverApp::m_nServer).
    void OnInitialUpdate();
    void NavigateTo(const QString& url);
    void SetCenter(int x, int y);
    void AddMarker(const MapMarker& marker);
    // 0: the map server's page, 1 and any other kind: the web host's pages
    // sized to this view.
    void OpenMapPage(int kind);
    int PageKind() const { return m_nPageKind; }

private:
    CPloverApp& m_app;
    int m_nPageKind = 0;
};
