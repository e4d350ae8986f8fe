/*
 * Searches a company's customers by a text and registers a new customer from a telephone number.
 */
#include "services/CCustomerService.h"

CResult<std::vector<CCustomerService::tagCuTelRow>> CCustomerService::CuTelCustomers(int companyId,
                                                                                      const QString& text)
{
    using R = tagCuTelRow;
    static const CRowColumns<R> kColumns = {
        Col(&R::nCustomerID), Col(&R::nKind),       Col(&R::strName, 80), Col(&R::strTel, 80),
        Col(&R::strDong, 80), Col(&R::strMap, 4096), Col(&R::strDept, 80), Col(&R::strManager, 80),
    };
    return m_db.FetchAll(CDbCall("ca_CustomerCuTel1 (%d,'%s')", companyId, text), kColumns, OnFailure::Show);
}

CResult<int> CCustomerService::NewCuTelCustomer(const QString& tel, int companyId)
{
    // The executor only logs here, so both a failed call and an answer below 1 carry a text the
    // caller can show. The number precedes the company, the reverse of the search above.
    const CResult<int> r = m_db.Exec(CDbCall("ca_CustomerNewCuTel('%s',%d)", tel, companyId), OnFailure::Log);
    if (!r || r.Value() < 1)
        return CResult<int>::Fail(r ? r.Value() : r.Code(), QStringLiteral("신규고객을 등록하지 못했습니다."));
    return r;
}
