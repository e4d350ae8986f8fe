#pragma once
// The customer record dialog's map view, as the dialog sees it. The view is
// built by a higher layer, which sets the opener at start-up; while it is
// unset the dialog shows no map and its position button marks nothing.
#include <QString>
#include "platform/COpener.h"
#include <functional>

class QWidget;

class ICustomerMapView {
public:
    virtual ~ICustomerMapView() = default;
    // The view's widget, a child of the parent it was made for (which owns it).
    virtual QWidget* Widget() = 0;
    // Loads the map page; when it has loaded, UM_MAP_LOADED reaches the parent.
    virtual void OnInitialUpdate() = 0;
    // Marks a grid position; the label is shown as it stands.
    virtual void AddMarker(int x, int y, const QString& label, const QString& kind) = 0;
    virtual void SetCenter(int x, int y) = 0;
};

struct CCustomerMapOpener {
    static COpener<ICustomerMapView*(QWidget* parent)> create;
};
