#pragma once
// The map of the web address search: shows the page the dialog built and
// reads back the position the user picked there.
//
// Use: InitialNavigate(url); later GetPagePosition(callback). The callback
// runs once, later on the UI thread, with the numbers in the page's elements
// "lng" and "lat"; 0 for an element that is missing or not a number, and
// (0, 0) when no page is loaded. Hosts treat (0, 0) as nothing picked.
#include "web/CMapViewBase.h"

#include <functional>

class CHtmlMapView : public CMapViewBase {
    Q_OBJECT
public:
    static constexpr int kControlId = 32881;
    using PositionCallback = std::function<void(double lng, double lat)>;

    explicit CHtmlMapView(QWidget* parent = nullptr);

    void InitialNavigate(const QString& url);
    void GetPagePosition(PositionCallback done);
    // The number a text of the page stands for; 0 when it is none.
    static double PositionValue(const QVariant& text);
};
