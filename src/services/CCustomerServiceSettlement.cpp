// The customer section's settlement reports: the business-client list, the
// departments, the credit-account report and the individual customers'.
#include "services/CCustomerService.h"

namespace {

// Columns are matched by position, so this order must stay that of the result of ca_BizNameFind.
const CRowColumns<tagBizNameRow> kSettlementBizRow = {
    Col(&tagBizNameRow::nBizID), Col(&tagBizNameRow::strName, 80), Col(&tagBizNameRow::strManager, 80),
    Col(&tagBizNameRow::strTel, 80), Col(&tagBizNameRow::nPayKind),
};

// A row of one column for FetchAll; BizDepartmentNames turns it into plain strings.
struct tagDeptName {
    QString strName;
};
const CRowColumns<tagDeptName> kDeptNameRow = {Col(&tagDeptName::strName, 80)};

using S = CCustomerService::tagBizSettlementRow;
// Column 29 (the rider's terminal) is read into 80 bytes from one client's
// report and into 40 from a company's.
CRowColumns<S> SettlementColumns(int terminalBytes)
{
    // Both settlement reports return these 31 columns in this order, so one list serves both and
    // only the size of column 29 is a parameter. A column added to just one of the procedures
    // would shift the fields after it, and the two could no longer share the list.
    return {
        Col(&S::nKey),              Col(&S::dtOrder),              Col(&S::strCustomer, 80),
        Col(&S::strDept, 80),       Col(&S::strManager, 80),       Col(&S::nPayKind),
        Col(&S::nAmount),           Col(&S::nCharge),              Col(&S::strStart, 80),
        Col(&S::strDest, 80),       Col(&S::strRiderName, 80),     Col(&S::strRemark, 80),
        Col(&S::strStartManager, 80), Col(&S::strStartPhone, 80),  Col(&S::strDestManager, 80),
        Col(&S::strDestPhone, 80),  Col(&S::nCarKind),             Col(&S::strStartCustomer, 80),
        Col(&S::strDestCustomer, 80), Col(&S::strStartDept, 80),   Col(&S::strDestDept, 80),
        Col(&S::nRoundTrip),        Col(&S::nCustomerID),          Col(&S::nTimeBand),
        Col(&S::nRiderNo),          Col(&S::strRiderCompany, 80),  Col(&S::dtReceive),
        Col(&S::nConsignFee),       Col(&S::strRiderPhone, terminalBytes), Col(&S::strCarNo, 80),
        Col(&S::strBizName, 80),
    };
}

using C = CCustomerService::tagSimpleCustomerRow;
// Columns of ca_CustomerSimpleFind, matched by position.
const CRowColumns<C> kSimpleCustomerRow = {Col(&C::nCustomerID), Col(&C::strName, 80), Col(&C::strTel, 80),
                                           Col(&C::nCredit)};

using K = CCustomerService::tagCustomerCoinRow;
// strRemark gets 4096 bytes here, while the settlement rows above read their remark into 80, so a
// long remark can come out longer in this list than in those reports.
const CRowColumns<K> kCoinRow = {
    Col(&K::dtOrder), Col(&K::strStart, 80),     Col(&K::strDest, 80),    Col(&K::nRiderID), Col(&K::nCarKind),
    Col(&K::nAmount), Col(&K::nConsignFee), Col(&K::strRemark, 4096), Col(&K::nPayKind),
};

} // namespace

// Lists a company's business clients narrowed by payFilter. The text argument of the procedure
// always goes out empty, as this method offers no search by name.
CResult<std::vector<tagBizNameRow>> CCustomerService::SettlementBizList(int company, int payFilter)
{
    return m_db.FetchAll(CDbCall("ca_BizNameFind (%d, '%s',%d)", company, QString(), payFilter), kSettlementBizRow,
                         OnFailure::Show);
}

CResult<std::vector<QString>> CCustomerService::BizDepartmentNames(int bizId)
{
    const auto rows = m_db.FetchAll(CDbCall("ca_GetFindPlace (%d)", bizId), kDeptNameRow, OnFailure::Show);
    // Only the code is passed on; the message of the failed fetch is not.
    if (!rows)
        return CResult<std::vector<QString>>::Fail(rows.Code());
    // Unwraps the rows in the order the procedure returned them, duplicates included.
    std::vector<QString> names;
    names.reserve(rows->size());
    for (const tagDeptName& d : *rows)
        names.push_back(d.strName);
    return CResult<std::vector<QString>>(std::move(names));
}

// Builds the report's call without running it; BizSettlement sends exactly this, so whoever needs
// the text of the call gets the same arguments in the same order.
CDbCall CCustomerService::BizSettlementCall(int bizId, int fromDay, int toDay, const QString& dept, bool cash,
                                            bool credit)
{
    return CDbCall("ca_ReportCustomerGroupDtail6 (%d,%d,%d,'%s',%d,%d)", bizId, fromDay, toDay, dept, cash, credit);
}

// The company-wide counterpart of BizSettlementCall. It calls another procedure, which takes a
// company in place of the client and has no department argument.
CDbCall CCustomerService::CompanySettlementCall(int company, int fromDay, int toDay, bool cash, bool credit)
{
    return CDbCall("ca_ReportCustomerGroupDtail7 (%d,%d,%d,%d,%d)", company, fromDay, toDay, cash, credit);
}

CResult<std::vector<CCustomerService::tagBizSettlementRow>>
CCustomerService::BizSettlement(int bizId, int fromDay, int toDay, const QString& dept, bool cash, bool credit)
{
    // Built once, on the first call, and kept for later ones. The list is separate from the one in
    // CompanySettlement because column 29 is read into 80 bytes here, room for 39 characters.
    static const CRowColumns<S> kColumns = SettlementColumns(80);
    return m_db.FetchAll(BizSettlementCall(bizId, fromDay, toDay, dept, cash, credit), kColumns, OnFailure::Show);
}

CResult<std::vector<CCustomerService::tagBizSettlementRow>>
CCustomerService::CompanySettlement(int company, int fromDay, int toDay, bool cash, bool credit)
{
    // Column 29 gets 40 bytes here, room for 40 / 2 - 1 = 19 characters. The two lists can't be
    // merged without changing how one report reads that column.
    static const CRowColumns<S> kColumns = SettlementColumns(40);
    return m_db.FetchAll(CompanySettlementCall(company, fromDay, toDay, cash, credit), kColumns, OnFailure::Show);
}

// Builds the search call without running it; SimpleFindCustomers sends exactly this. mode and pay
// go through as given, with no check of their range.
CDbCall CCustomerService::SimpleFindCall(int company, int mode, int pay, const QString& text)
{
    return CDbCall("ca_CustomerSimpleFind (%d,%d,%d,'%s')", company, mode, pay, text);
}

CResult<std::vector<CCustomerService::tagSimpleCustomerRow>>
CCustomerService::SimpleFindCustomers(int company, int mode, int pay, const QString& text)
{
    return m_db.FetchAll(SimpleFindCall(company, mode, pay, text), kSimpleCustomerRow, OnFailure::Show);
}

// Fetches one customer's rows between two days. The days are passed on as the caller's integers,
// unlike SearchMileage, which formats dates and moves the upper bound by a day.
CResult<std::vector<CCustomerService::tagCustomerCoinRow>> CCustomerService::CustomerCoins(int customerId,
                                                                                          int fromDay, int toDay)
{
    return m_db.FetchAll(CDbCall("ca_GetCustomerCoinFind (%d,%d,%d)", customerId, fromDay, toDay), kCoinRow,
                         OnFailure::Show);
}
