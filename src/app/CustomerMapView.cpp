/*
 * Adapts the web map view to ICustomerMapView and installs the factory that
 * CCustomerMapOpener::create uses.
 */
#include "app/CustomerMapView.h"

#include "customers/CCustomerMapOpener.h"
#include "web/CViewHMap.h"

namespace {

class CCustomerMapView : public CViewHMap, public ICustomerMapView {
public:
    CCustomerMapView(CPloverApp& app, QWidget* parent) : CViewHMap(app, parent) {}
    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override { CViewHMap::OnInitialUpdate(); }
    void AddMarker(int x, int y, const QString& label, const QString& kind) override
    {
        // The qualified name is needed: this class's own AddMarker hides the base's.
        CViewHMap::AddMarker(MapMarker{x, y, label, kind});
    }
    void SetCenter(int x, int y) override { CViewHMap::SetCenter(x, y); }
};

} // namespace

void RegisterCustomerMapView(CPloverApp& app)
{
    // Holds app by reference, so the factory has to be cleared before app is gone.
    CCustomerMapOpener::create = [&app](QWidget* parent) -> ICustomerMapView* {
        return new CCustomerMapView(app, parent);
    };
}

void UnregisterCustomerMapView() { CCustomerMapOpener::create = nullptr; }
