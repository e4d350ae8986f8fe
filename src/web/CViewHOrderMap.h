#pragma once
// The order map of the order window and of the rider position window: start
// and destination markers and the route between them.
//
// Use: create it as a child of the host, call OnInitialUpdate(), wait for
// UM_MAP_LOADED on the host, then AddMarker()/SearchRoute(); OpenMapPage()
// reloads the region's page (the host waits for UM_MAP_LOADED again).
// Coordinates are map grid points; with the map-type flag
// (CPloverApp::m_nOrderMapType) set, the scripts carry longitude/latitude.
#include "web/CMapScript.h"
#include "web/CMapViewBase.h"

class CPloverApp;

class CViewHOrderMap : public CMapViewBase {
    Q_OBJECT
public:
    static constexpr int kControlId = 32881;

    CViewHOrderMap(CPloverApp& app, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void OpenMapPage();
    void SetCenter(int x, int y);
    void AddMarker(const MapMarker& marker);
    // The route and then the page's distance call; for the map-type flag 0.
    void SearchRoute(int x1, int y1, int x2, int y2);
    // With the flag set the page removes its markers whatever group and id.
    void DeleteShape(const QString& group, const QString& id);
    void RemoveAllShapes();

private:
    CPloverApp& m_app;
};
