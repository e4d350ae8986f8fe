/*
 * Builds a salesman's row of four cells and keeps the values behind it. The fee, its kind and the
 * login id are kept without a cell, and the phone is kept as received while its cell shows the
 * formatted text.
 */
#include "controls/CRecordBusiness.h"

#include "controls/CMessageRecordItemCompany.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordBusiness::CRecordBusiness(int salesmanID, int companyID, const QString& name, const QString& tel,
                                 const QString& memo, int fee, int feeKind, const QString& loginID, const QString&)
    : m_nSalesmanID(salesmanID), m_nFee(fee), m_nFeeKind(feeKind), m_strName(name), m_strTel(tel), m_strMemo(memo),
      m_strLoginID(loginID)
{
    AddItem(new CMessageRecordItemCompany(companyID, 0));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(FormatPhone(tel)));
    AddItem(new CReportRecordItemText(memo));
}
