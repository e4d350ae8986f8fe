/*
 * Serves order entry: finding customers, loading the one picked for a call, and reading or saving
 * the orderer, unpaid amount, important places and client departments. Both full customer reads
 * share one binder, which ties result columns to a row object, a pair of timestamps and a company
 * number. Each fetch overwrites those buffers, so a row has to be copied before the next one
 * arrives, and its times are moved into the object by a separate step. The smaller methods differ
 * in how much of a failure they pass on: some return a full CResult, some a bare number, one
 * nothing.
 */
#include "services/CCustomerService.h"

namespace {

// The 39 columns both customer reads of the order window start with; the
// customer's company goes to `company`.
void BindCustomerRow(CDbStmt& st, CObjCustomer& r, CObjCustomer::RowTimes& times, int& company)
{
    // No bind call names a column number, so the sequence of calls is the column order. Inserting
    // or dropping one shifts every field after it, for both reads.
    st.BindInt(&r.m_nCustomerID).BindText(&r.m_strName, 80).BindText(&r.m_strTel, 80).BindText(&r.m_strCol4, 80)
        .BindText(&r.m_strBaseDong, 80).BindText(&r.m_strCol6, 80).BindText(&r.m_strAddress, 4096)
        .BindShort(&r.m_nCorporate).BindShort(&r.m_nDoneCount).BindInt(&r.m_nCol10).BindInt(&r.m_nMileage)
        .BindBool(&r.m_bCol12).BindTimestamp(&times.firstUse).BindTimestamp(&times.lastUse)
        .BindText(&r.m_strOrderMemo, 4096).BindText(&r.m_strCol16, 80).BindShort(&r.m_nCol17);
    st.BindInt(&company); // all 32 bits
    st.BindShort(&r.m_nCol19).BindBool(&r.m_bCol20).BindText(&r.m_strCol21, 4096).BindText(&r.m_strMemo, 4096)
        .BindText(&r.m_strBizName, 80).BindInt(&r.m_nCol24).BindInt(&r.m_nPosX).BindInt(&r.m_nPosY)
        .BindBool(&r.m_bNoBaechaHappyCall).BindText(&r.m_strDept, 80).BindText(&r.m_strManager, 80)
        .BindText(&r.m_strCol30, 80).BindInt(&r.m_nPayKind).BindInt(&r.m_nPlaceNo1).BindInt(&r.m_nPlaceNo2)
        .BindInt(&r.m_nCol34).BindInt(&r.m_nCol35).BindInt(&r.m_nCol36).BindText(&r.m_strManagerTel, 80)
        .BindInt(&r.m_nCol39);
}

} // namespace

CResult<std::vector<CCustomerService::tagFoundCustomer>> CCustomerService::FindCustomers(int companyId,
                                                                                         const QString& text)
{
    // These three are bound by address and must outlive the fetch, which is why they are declared
    // outside the lambdas.
    CObjCustomer row(true);
    CObjCustomer::RowTimes times;
    int company = 0;
    std::vector<tagFoundCustomer> found;
    const CResult<int> r = m_db.FetchEach(
        CDbCall("ca_GetFindCustomer (%d,'%s')", companyId, text), OnFailure::Show,
        [&](CDbStmt& st) { BindCustomerRow(st, row, times, company); },
        [&] {
            // The times are bound to a separate struct, so they must enter the row before it is
            // copied; the other way round, the stored copy would lack this row's times.
            row.TakeRowTimes(times);
            found.push_back({row, company});
        });
    // Rows collected before the failure are still handed over as the value, so a caller can meet a
    // failed result with a partly filled list.
    if (!r)
        return CResult<std::vector<tagFoundCustomer>>::Fail(r.Code(), QString(), std::move(found));
    return found;
}

int CCustomerService::CountFoundCustomers(int companyCode, const QString& phone)
{
    // Only the number is returned. A failed call is logged, and the caller gets whatever value the
    // failed result carries, with no code to tell the two apart.
    return m_db.Exec(CDbCall("ca_GetFindCustomerTest(%d,'%s')", companyCode, phone), OnFailure::Log).Value();
}

CResult<CObjCustomer> CCustomerService::CallListCustomer(int customerId)
{
    CObjCustomer row(true);
    CObjCustomer::RowTimes times;
    int company = 0; // read in full and not kept
    const CResult<int> r = m_db.FetchEach(
        CDbCall("ca_CustomerSelectForCallList (%d)", customerId), OnFailure::Show,
        [&](CDbStmt& st) {
            BindCustomerRow(st, row, times, company);
            // This read has one more column after the shared ones, so it has to be bound last.
            st.BindInt(&row.m_nPriceType);
        },
        {});
    // One id, one row.
    if (!r)
        return CResult<CObjCustomer>::Fail(r.Code());
    // The value of the fetch is its row count. An unknown id is therefore a call that succeeded
    // with 0 rows, and it gets its own code so that callers do not receive an unfilled customer.
    if (r.Value() == 0)
        return CResult<CObjCustomer>::Fail(CResultCode::kNoRow);
    // There is no row callback in this read, so the times are taken over once, after the row count
    // has been checked.
    row.TakeRowTimes(times);
    return CObjCustomer(row);
}

void CCustomerService::SaveCallListPick(int callListId, const CObjCustomer& picked)
{
    // The result is dropped: a failure reaches the log but not the caller.
    m_db.Exec(CDbCall("ca_CallListSave3_3 (%d,'%s','%s','%s','%s',%d)", callListId, picked.m_strBizName,
                      picked.m_strDept, picked.m_strManager, picked.m_strName, picked.m_nCustomerID),
              OnFailure::Log);
}

int CCustomerService::UnpaidAmount(int customerId)
{
    return m_db.Exec(CDbCall("ca_GetMisuPrice (%d)", customerId), OnFailure::Log).Value();
}

CResult<CCustomerService::tagOrderer> CCustomerService::Orderer(int customerId)
{
    using R = tagOrderer;
    static const CRowColumns<R> kColumns = {
        Col(&R::strName, 80), Col(&R::strContact, 80), Col(&R::strDept, 80), Col(&R::strTel, 40),
        Col(&R::strDong, 80), Col(&R::strAddress, 4096), Col(&R::nX), Col(&R::nY), Col(&R::nAmount),
    };
    return m_db.FetchOne(CDbCall("ca_SCustomerCuTelEx1 (%d)", customerId), kColumns, OnFailure::Show);
}

CResult<int> CCustomerService::SaveImportantPlace(const tagImportantPlace& p)
{
    // The server's number is not judged here, unlike in EditImportantPlace. A caller has to test
    // the value as well as the success of the call.
    return m_db.Exec(CDbCall("ca_SetCuInportance (%d,%d,'%s','%s','%s','%s','%s','%s',%d,%d,'%s','%s','%s')", p.nCustomerId,
                      p.nBizId, p.strName, p.strContact, p.strDept, p.strDong, p.strTel, p.strMap, p.nX, p.nY,
                      p.strCode1, p.strCode2, p.strTel2),
              OnFailure::Log);
}

CResult<std::vector<CCustomerService::tagBizDept>> CCustomerService::BizDepts(int companyId, int bizId)
{
    using R = tagBizDept;
    static const CRowColumns<R> kColumns = {Col(&R::nId),  Col(&R::strName, 80), Col(&R::nLimit),
                                            Col(&R::nDay), Col(&R::nMode),        Col(&R::nExtra)};
    return m_db.FetchAll(CDbCall("ca_BizDeptFind (%d, %d)", companyId, bizId), kColumns, OnFailure::Show);
}

CResult<CCustomerService::tagSaveAnswer> CCustomerService::SaveBizDept(int deptId, int companyId, int bizId,
                                                                       const QString& name, int limit, int refDay,
                                                                       int mode, int userId)
{
    using R = tagSaveAnswer;
    static const CRowColumns<R> kColumns = {Col(&R::nResult), Col(&R::strMessage, 80)};
    const CResult<R> r = m_db.FetchOne(CDbCall("ca_BizDeptSave (%d, %d, %d, '%s', %d, %d, %d, %d)", deptId, companyId,
                                               bizId, name, limit, refDay, mode, userId),
                                       kColumns, OnFailure::Show);
    // Success only means that an answer row arrived. Whether the server accepted the department is
    // in nResult and strMessage, which the caller has to read.
    if (!r)
        return CResult<R>::Fail(r.Code(), QStringLiteral("저장하지 못했습니다."));
    return r;
}

CResult<int> CCustomerService::DeleteBizDept(int deptId, int companyId, int bizId, int userId)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_BizDeptDel(%d, %d, %d, %d)", deptId, companyId, bizId, userId), OnFailure::Log);
    // 1 and more counts as deleted. For a refusal the code is the server's number, for a failed
    // call the call's own code; both carry the text because the executor only logs.
    if (r.Value() < 1)
        return CResult<int>::Fail(r.Ok() ? r.Value() : r.Code(), QStringLiteral("삭제 실패 했습니다."), r.Value());
    return r;
}
