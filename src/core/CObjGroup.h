#pragma once
// A named group of the company group ("ca_InitInGrName").
#include "core/ObjectSink.h"
#include "platform/CObject.h"

#include <QString>

class CObjGroup : public CObject {
public:
    CObjGroup() = default;
    ~CObjGroup() override = default;
    CObjGroup(const CObjGroup&) = delete;
    CObjGroup& operator=(const CObjGroup&) = delete;

    // Rows of "ca_InitInGrName (%d,%d)" (group code, 0): id and name.
    static bool Load(CPloverApp& app, int groupCode, const ObjectSink<CObjGroup>& sink);

    int m_nValue = 0;   // never filled
    int m_nGroupID = 0;
    QString m_strText;  // never filled
    QString m_strName;
};
