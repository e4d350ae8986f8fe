#pragma once
// A dispatch group of a call centre ("ca_GetBaechaGroup1").
#include "core/ObjectSink.h"
#include "platform/CObject.h"

#include <QString>

class CObjBaechaGroup : public CObject {
public:
    CObjBaechaGroup() = default;
    CObjBaechaGroup(const CObjBaechaGroup&) = default;
    ~CObjBaechaGroup() override = default;

    // Rows of "ca_GetBaechaGroup1 (%d)" (centre code).
    static bool Load(CPloverApp& app, int centerCode, const ObjectSink<CObjBaechaGroup>& sink);

    int m_nCol1 = 0;
    int m_nGroupID = 0;
    QString m_strName;
};
