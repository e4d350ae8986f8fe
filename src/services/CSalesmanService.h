#pragma once
// Salesmen: the company's list, a salesman's record, its deletion and its
// settlement over a period (server/functions/salesman). Assigning a
// salesman to a customer is the customers service's (SetSalesman).
#include "services/CService.h"

#include <QString>
#include <functional>
#include <vector>

class CObjCustomer;
class COrderFields;

// A salesman as "ca_SearchSalesman" lists it. The server never sends a
// password: strPassword arrives empty.
struct tagSalesmanRow {
    int nSalesmanID = 0;
    int nCompanyID = 0;
    QString strName;
    QString strPhone;
    QString strMemo;
    int nFee = 0;
    int nFeeKind = 0; // 0 percent of the commission, 1 won per order
    QString strLoginID;
    QString strPassword;
};

// A salesman as the record dialog saves it: id 0 registers a new one. An
// empty password keeps the stored one on a change.
struct tagSalesmanSave {
    int nSalesmanID = 0;
    QString strName;
    QString strPhone;
    QString strMemo;
    QString strLoginID;
    QString strPassword;
    int nFee = 0;
    int nFeeKind = 0;
};

// A salesman's settlement for a period ("ca_GetSalesData").
struct tagSalesData {
    int nCashCalls = 0;
    int nCreditCalls = 0;
    int nCalls = 0;
    int nCashAmount = 0;
    int nCreditAmount = 0;
    int nAmount = 0;
    int nCashCommission = 0;
    int nCreditCommission = 0;
};

class CSalesmanService : public CService {
public:
    using CService::CService;

    // "ca_SearchSalesman": the company's salesmen in the server's order; a
    // failed call has been shown and fails.
    CResult<std::vector<tagSalesmanRow>> Salesmen(int companyCode);

    // "ca_AddSalesman" (nSalesmanID 0) or "ca_EditSalesman"; the phone is
    // sent without "(", ")", "-" and ",".
    static CDbCall AddSalesmanCall(int companyCode, const tagSalesmanSave& s, int userId);
    static CDbCall EditSalesmanCall(const tagSalesmanSave& s);
    // Ok with the salesman's id; a refusal or a failed call fails with the
    // text to show.
    CResult<int> SaveSalesman(int companyCode, const tagSalesmanSave& s, int userId);

    // "ca_DelSalesman": ok when the server deleted it (1) and released its
    // customers; else failed, its code the server's value.
    CResult<int> DeleteSalesman(int salesmanId);

    // "ca_GetSalesData": the rows (normally one) for the days first to last
    // (yyyymmdd); a failed call has been shown and fails.
    CResult<std::vector<tagSalesData>> SalesData(int salesmanId, int firstDay, int lastDay);

    // a salesman's orders and customers (CSalesmanServicePages.cpp)
    // "ca_FindBusinessOrder": the orders the salesman's customers placed
    // from the first day to the last (yyyymmdd), bound row by row into one
    // order through the past-order list's 28 columns; onRow after each row.
    // The value is the number of rows; a failed call has been shown and fails.
    static CDbCall BusinessOrderCall(int firstDay, int lastDay, int salesmanId);
    CResult<int> BusinessOrders(int firstDay, int lastDay, int salesmanId, COrderFields& order,
                                const std::function<void()>& onRow);
    // "ca_FindBusinessCustomer": the salesman's customers, each bound into
    // one customer object as the customer search binds its rows.
    static CDbCall BusinessCustomerCall(int salesmanId);
    CResult<int> BusinessCustomers(int salesmanId, const std::function<void(const CObjCustomer&)>& onRow);
};
