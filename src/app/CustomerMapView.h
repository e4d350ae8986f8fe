#pragma once
// The customer record dialog's map: the web layer's map view behind the
// dialog's map seam.
class CPloverApp;

void RegisterCustomerMapView(CPloverApp& app);
void UnregisterCustomerMapView();
