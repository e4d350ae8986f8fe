#pragma once
// A child record of the head office ("ca_ChildObj").
#include "core/ObjectSink.h"
#include "platform/CObject.h"

#include <QString>

class CObjChild : public CObject {
public:
    CObjChild() = default;
    CObjChild(const CObjChild&) = default;
    ~CObjChild() override = default;

    // Rows of "ca_ChildObj (%d)" (head-office code).
    static bool Load(CPloverApp& app, int parentCode, const ObjectSink<CObjChild>& sink);

    int m_nChildID = 0;
    int m_nCol2 = 0;
    QString m_strName;
    QString m_strText;
    int m_bFlag = 0;
};
