#pragma once
// The owner of the customer-group list (CDlgGroupFind): told the group picked
// with a double click, or id 0 and an empty name when a search found none.
#include <QString>

class IGroupFindOwner {
public:
    virtual ~IGroupFindOwner() = default;
    virtual void OnGroupSelected(int groupID, const QString& name) = 0;
};
