/*
 * Shows the three place names as cells in the order city, district, dong, and keeps them with the
 * id and both values as members.
 */
#include "controls/CRecordDongData.h"

#include "platform/CReportRecordItemText.h"

CRecordDongData::CRecordDongData(int id, int value2, int value3, const QString& city, const QString& district,
                                 const QString& dong)
    : m_nID(id), m_nValue2(value2), m_nValue3(value3), m_strCity(city), m_strDistrict(district), m_strDong(dong)
{
    AddItem(new CReportRecordItemText(city));
    AddItem(new CReportRecordItemText(district));
    AddItem(new CReportRecordItemText(dong));
}
