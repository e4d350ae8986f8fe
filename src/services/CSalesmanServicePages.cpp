// The orders and the customers of one salesman.
#include "services/CCustomerService.h"
#include "services/COfficeService.h"
#include "services/CSalesmanService.h"

CDbCall CSalesmanService::BusinessOrderCall(int firstDay, int lastDay, int salesmanId)
{
    return CDbCall("ca_FindBusinessOrder ( %d, %d ,%d)", firstDay, lastDay, salesmanId);
}

// Each row is written into the caller's order, which is why onRow takes no argument: it reads that
// object. The order must outlive the call and holds the last row afterwards.
CResult<int> CSalesmanService::BusinessOrders(int firstDay, int lastDay, int salesmanId, COrderFields& order,
                                              const std::function<void()>& onRow)
{
    // Shared by the binding step and the step after each fetch, so it has to live outside both
    // lambdas.
    CRowColumns<COrderFields>::Bound bound;
    return m_db.FetchEach(
        BusinessOrderCall(firstDay, lastDay, salesmanId), OnFailure::Show,
        [&](CDbStmt& st) { COfficeService::OldOrderListColumns().Bind(st, order, bound); },
        [&] {
            // Finishes the row's values in the order, and therefore runs before the callback.
            bound.AfterFetch();
            if (onRow)
                onRow();
        });
}

CDbCall CSalesmanService::BusinessCustomerCall(int salesmanId)
{
    return CDbCall("ca_FindBusinessCustomer (%d)", salesmanId);
}

CResult<int> CSalesmanService::BusinessCustomers(int salesmanId,
                                                 const std::function<void(const CObjCustomer&)>& onRow)
{
    // Uses the customer service's row reader, so this procedure's result must keep the column
    // layout that reader expects.
    return CCustomerService::FetchCustomerRows(m_db, BusinessCustomerCall(salesmanId), onRow);
}
