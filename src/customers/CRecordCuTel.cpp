/*
 * Fills a customer row with six text cells in parameter order and keeps the customer id outside
 * the cells, unformatted number included.
 */
#include "customers/CRecordCuTel.h"

#include "platform/CReportRecordItemText.h"

CRecordCuTel::CRecordCuTel(int customerID, const QString& name, const QString& tel, const QString& dong,
                           const QString& map, const QString& dept, const QString& manager)
    : m_nCustomerID(customerID)
{
    for (const QString* text : {&name, &tel, &dong, &map, &dept, &manager})
        AddItem(new CReportRecordItemText(*text));
}
