#pragma once
// The order window's map page as the order window sees it; the page itself
// lives in the web layer and is made by COrderMapOpener.
#include <QString>

class QWidget;

// What one drawing shows. Positions are map grid points, x 0: no position.
struct tagOrderMapContent {
    int nStartX = 0, nStartY = 0;
    int nDestX = 0, nDestY = 0;
    QString strStartDong, strDestDong;
    int nState = 0; // the order state
    // The rider is drawn only when set: a rider on duty whose position is known.
    bool bRider = false;
    int nRiderX = 0, nRiderY = 0;
    int nRiderNo = 0;
    QString strRiderName;
    int nCarKind = 0;        // the rider's vehicle kind
    int nOrdersInHand = 0;   // the rider's orders in states 3, 4 and 5
};

class IOrderMapPage {
public:
    virtual ~IOrderMapPage() = default;
    // The page's widget (a child of the parent it was made for).
    virtual QWidget* Widget() = 0;
    // Loads the region's page again, which drops every shape.
    virtual void OpenMapPage() = 0;
    // Whether the page has loaded (scripts sent before are not run).
    virtual bool IsLoaded() const = 0;
    virtual void SetCenter(int x, int y) = 0;
    // Each time the page becomes the selected tab page, before the drawing.
    virtual void OnPageShown() = 0;
    // Markers, rider, route and centring of one showing.
    virtual void Draw(const tagOrderMapContent& order) = 0;
};
