#pragma once
// A place registered by the company's users ("ca_UserDataObj5").
#include "core/ObjectSink.h"
#include "platform/CObject.h"

#include <QString>

class CObjUserData : public CObject {
public:
    CObjUserData() = default;
    CObjUserData(const CObjUserData&) = default;
    ~CObjUserData() override = default;

    // Rows of "ca_UserDataObj5 (%d, %d, %d)" (company code, region, 0).
    static bool Load(CPloverApp& app, int companyCode, int region, const ObjectSink<CObjUserData>& sink);

    int m_nDataID = 0;
    int m_nCol5 = 0;
    int m_nCol6 = 0;
    int m_nCol7 = 0;
    int m_nCol8 = 0;
    QString m_strSido;
    QString m_strSigungu;
    QString m_strPlaceName;
    QString m_strDong;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
};
