#pragma once
// Customers and business clients (server/functions/customer, contacts).
#include "core/CObjCustomer.h"
#include "services/CService.h"

#include <QString>
#include <vector>

// A customer of the quick search by day (ca_CustomerAutoFind).
struct tagCustomerFindRow {
    int nCustomerID = 0;
    QString strName;
    QString strPhone;
    QString strAddress;
    bool bBusiness = false;
    int nDoneCount = 0;
};

// A business client by name (ca_BizNameFind).
struct tagBizNameRow {
    int nBizID = 0;
    QString strName;
    QString strManager;
    QString strTel;
    int nPayKind = 0;
};

// A department of a business client (ca_GetPlace3).
struct tagPlaceRow {
    int nDeptID = 0;
    QString strName;
};

// A customer group (ca_GetCustomerGroupName1).
struct tagCustomerGroupRow {
    QString strName;
    int nGroupID = 0;
};

// An entry of the office's address book (ca_AddrList).
struct tagAddressRow {
    int nID = 0;
    QString strName;
    QString strPhone;
    QString strMemo;
    int nKind = 1;
};

class CCustomerService : public CService {
public:
    using CService::CService;

    // The autocomplete search; with a refining text the narrower one.
    // LastCallText() is the call that ran.
    CResult<std::vector<CObjCustomer>> SearchCustomers(int company, int kind, const QString& text,
                                                       const QString& refine);
    // The quick search of the day (yyyymmdd).
    CResult<std::vector<tagCustomerFindRow>> FindCustomers(int day, int company, int kind, const QString& text);
    CResult<std::vector<tagBizNameRow>> FindBizNames(int company, const QString& text);
    CResult<std::vector<tagPlaceRow>> FindPlaces(int company, int bizID, const QString& text);
    CResult<std::vector<tagCustomerGroupRow>> FindGroups(int company, const QString& text);

    // The address book: the entries of one kind; an entry saved (id 0 adds
    // one), the procedure's value; an entry deleted, with the text to show
    // either way.
    CResult<std::vector<tagAddressRow>> Addresses(int kind, int company);
    CResult<int> SaveAddress(int id, int kind, int company, int group, const QString& name, const QString& phone,
                             const QString& memo);
    CResult<int> DeleteAddress(int id);
};
