#pragma once
// A window that takes the pick of the department search (CDlgFindPlace): it
// sets its department text (and, where it keeps one, its department id).
#include <QString>

class IDeptPickTarget {
public:
    virtual ~IDeptPickTarget() = default;
    virtual void OnDeptPicked(int deptID, const QString& name) = 0;
};
