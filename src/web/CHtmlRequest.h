#pragma once
// A plain page view for the card-payment pages; its hosts navigate it.
#include "web/CMapViewBase.h"

class CHtmlRequest : public CMapViewBase {
    Q_OBJECT
public:
    static constexpr int kControlId = 32900;
    explicit CHtmlRequest(QWidget* parent = nullptr) : CMapViewBase(kControlId, false, parent) {}
    void Navigate(const QString& url) { CMapViewBase::Navigate(url); }
};
