/*
 * Runs the customer, business client and group searches and the office's address book through
 * stored procedures. Each method formats its arguments into a CDbCall and hands it to m_db. Most
 * reads pass one of the column lists below to FetchAll, while SearchCustomers binds its rows by
 * hand. Failed reads are shown to the operator; failed address book changes are just logged, so
 * their callers have to look at the result.
 */
#include "services/CCustomerService.h"

namespace {

// The lists name no columns, so their order has to match the procedure's result; the text columns
// also carry a size.
const CRowColumns<tagCustomerFindRow> kFindRow = {
    Col(&tagCustomerFindRow::nCustomerID),      Col(&tagCustomerFindRow::strName, 80),
    Col(&tagCustomerFindRow::strPhone, 80),     Col(&tagCustomerFindRow::strAddress, 1024),
    Col(&tagCustomerFindRow::bBusiness),        Col(&tagCustomerFindRow::nDoneCount),
};

const CRowColumns<tagBizNameRow> kBizNameRow = {
    Col(&tagBizNameRow::nBizID), Col(&tagBizNameRow::strName, 82), Col(&tagBizNameRow::strManager, 82),
    Col(&tagBizNameRow::strTel, 82), Col(&tagBizNameRow::nPayKind),
};

const CRowColumns<tagPlaceRow> kPlaceRow = {Col(&tagPlaceRow::nDeptID), Col(&tagPlaceRow::strName, 82)};

// The name comes before the id in this result, unlike in the other lists.
const CRowColumns<tagCustomerGroupRow> kGroupRow = {Col(&tagCustomerGroupRow::strName, 82),
                                                    Col(&tagCustomerGroupRow::nGroupID)};

const CRowColumns<tagAddressRow> kAddressRow = {
    Col(&tagAddressRow::nID),         Col(&tagAddressRow::strName, 80), Col(&tagAddressRow::strPhone, 80),
    Col(&tagAddressRow::strMemo, 1024), Col(&tagAddressRow::nKind),
};

} // namespace

CResult<std::vector<CObjCustomer>> CCustomerService::SearchCustomers(int company, int kind, const QString& text,
                                                                     const QString& refine)
{
    // The texts go to the server as bound values; the call text (diagnostics)
    // shows their apostrophes doubled.
    const CDbCall call = refine.isEmpty() ? CDbCall("ca_CustomerSelect6 (%d,%d,'%s')", company, kind, text)
                                          : CDbCall("ca_CustomerSelect7 (%d,%d,'%s','%s')", company, kind, text, refine);
    std::vector<CObjCustomer> rows;
    // One customer object and one set of times serve all rows of the fetch. The lambdas hold them
    // by reference, so both must live until FetchEach returns.
    CObjCustomer bound(true);
    CObjCustomer::RowTimes times;
    const CResult<int> r = m_db.FetchEach(
        call, OnFailure::Show, [&](CDbStmt& st) { bound.BindSearchRow(st, times); },
        [&] {
            // The row's times are bound apart from the customer and have to be taken over before
            // the copy is stored; otherwise the stored customer would lack the times of its own
            // row.
            bound.TakeRowTimes(times);
            rows.push_back(bound);
        });
    // Rows collected before a failure are dropped; the caller gets the code alone, not a partial
    // list.
    if (!r)
        return CResult<std::vector<CObjCustomer>>::Fail(r.Code());
    return CResult<std::vector<CObjCustomer>>(std::move(rows));
}

CResult<std::vector<tagCustomerFindRow>> CCustomerService::FindCustomers(int day, int company, int kind,
                                                                         const QString& text)
{
    return m_db.FetchAll(CDbCall("ca_CustomerAutoFind (%d,%d,%d,'%s')", day, company, kind, text), kFindRow,
                         OnFailure::Show);
}

CResult<std::vector<tagBizNameRow>> CCustomerService::FindBizNames(int company, const QString& text)
{
    return m_db.FetchAll(CDbCall("ca_BizNameFind (%d, '%s')", company, text), kBizNameRow, OnFailure::Show);
}

CResult<std::vector<tagPlaceRow>> CCustomerService::FindPlaces(int company, int bizID, const QString& text)
{
    return m_db.FetchAll(CDbCall("ca_GetPlace3 (%d, %d, '%s')", company, bizID, text), kPlaceRow, OnFailure::Show);
}

CResult<std::vector<tagCustomerGroupRow>> CCustomerService::FindGroups(int company, const QString& text)
{
    // The second argument is fixed at 0, so callers cannot choose it.
    return m_db.FetchAll(CDbCall("ca_GetCustomerGroupName1 (%d, %d, '%s')", company, 0, text), kGroupRow,
                         OnFailure::Show);
}

CResult<std::vector<tagAddressRow>> CCustomerService::Addresses(int kind, int company)
{
    // The kind goes before the company here, the reverse of SaveAddress's neighbours in the
    // searches; both are integers, so a swap would still compile.
    return m_db.FetchAll(CDbCall("ca_AddrList (%d,%d)", kind, company), kAddressRow, OnFailure::Show);
}

CResult<int> CCustomerService::SaveAddress(int id, int kind, int company, int group, const QString& name,
                                           const QString& phone, const QString& memo)
{
    // The procedure's value is passed on as it is, without a text, whereas DeleteAddress below
    // interprets its own.
    return m_db.Exec(
        CDbCall("ca_SaveAddr(%d,%d,%d,%d,'%s','%s','%s')", id, kind, company, group, name, phone, memo),
        OnFailure::Log);
}

CResult<int> CCustomerService::DeleteAddress(int id)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_DelAddr(%d)", id), OnFailure::Log);
    if (r.Value() == 1)
        return CResult<int>(1, QStringLiteral("삭제 되었습니다."));
    // The code tells the two failures apart: a failed call keeps its own code, while a refusal
    // uses the procedure's value. An answer of 0 thus fails with code 0 and value 0, and the same
    // text is given in both cases.
    return CResult<int>::Fail(r.CallFailed() ? r.Code() : r.Value(), QStringLiteral("삭제하지 못했습니다."), r.Value());
}
