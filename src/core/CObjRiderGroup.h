#pragma once
// A rider group ("ca_GetRiderGroup").
#include "core/ObjectSink.h"
#include "platform/CObject.h"

#include <QString>

class CObjRiderGroup : public CObject {
public:
    CObjRiderGroup() = default;
    ~CObjRiderGroup() override = default;
    CObjRiderGroup(const CObjRiderGroup&) = delete;
    CObjRiderGroup& operator=(const CObjRiderGroup&) = delete;

    // Rows of "ca_GetRiderGroup (%d)" (company code): id and name.
    static bool Load(CPloverApp& app, int companyCode, const ObjectSink<CObjRiderGroup>& sink);

    int m_nGroupID = 0;
    QString m_strName;
};
