#pragma once
// The window that owns the important-places panel (the order window): it
// takes a place into its start or destination block.
#include "services/CCustomerService.h"

class IImportantPlaceOwner {
public:
    virtual ~IImportantPlaceOwner() = default;
    virtual void OnImportantPlaceMoved(const CCustomerService::tagImportantPlaceRow& place, bool start) = 0;
};
