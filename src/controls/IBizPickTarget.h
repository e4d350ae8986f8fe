#pragma once
// A window that takes the pick of the business-client search (CDlgFindBiz):
// it sets its business-client id and name and refreshes its controls.
#include <QString>

class IBizPickTarget {
public:
    virtual ~IBizPickTarget() = default;
    virtual void OnBizPicked(int bizID, const QString& name) = 0;
};
