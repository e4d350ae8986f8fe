/*
 * Builds the six text cells of one bad outside rider row and keeps the record id beside them in
 * m_nID.
 */
#include "riders/CRecordBadOutsideRider.h"

#include "platform/CReportRecordItemText.h"

CRecordBadOutsideRider::CRecordBadOutsideRider(int id, const QString& company, const QString& name,
                                               const QString& phone, const QString& memo,
                                               const QString& registeredBy, const QDateTime& registered)
    : m_nID(id)
{
    for (const QString& text : {company, name, phone, memo})
        AddItem(new CReportRecordItemText(text));
    // The time becomes item 4 and the operator item 5, the reverse of the parameter order; an
    // invalid time gives an empty text.
    AddItem(new CReportRecordItemText(registered.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    AddItem(new CReportRecordItemText(registeredBy));
}
