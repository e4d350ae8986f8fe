#pragma once
// What the customer panel writes into the window that owns it (the order
// window): the saved customer, the mileage balance, the orderer's dong and
// customer name, and the phone text a new customer starts with.
#include <QString>

class ICustomerPanelOwner {
public:
    virtual ~ICustomerPanelOwner() = default;
    // A save stored the customer: the orderer block takes it and is refilled.
    virtual void OnPanelCustomerSaved(int customerId) = 0;
    // The mileage balance after the mileage dialog or a move.
    virtual void OnPanelMileage(int balance) = 0;
    // A base dong picked from the autocomplete.
    virtual void OnPanelDongPicked(const QString& dong) = 0;
    // Enter in the panel's name field.
    virtual void OnPanelNameEntered(const QString& name) = 0;
    // The owner's phone text (empty while it shows its cue text).
    virtual QString PanelCallerPhone() const = 0;
};
