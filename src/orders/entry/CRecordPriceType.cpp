/*
 * Shows a fare type's name and registration text, and keeps only code and name as members.
 */
#include "orders/entry/CRecordPriceType.h"

#include "platform/CReportRecordItemText.h"

CRecordPriceType::CRecordPriceType(int code, const QString& name, const QString& registered)
    : m_nCode(code), m_strName(name)
{
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(registered));
}
