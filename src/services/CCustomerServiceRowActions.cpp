/*
 * Carries out actions on customers picked from a list: renaming them, merging them and sending an
 * authentication SMS. A rename takes its customers from a server table, so SelectionTableName and
 * BuildSelectionTable have to come before RenameCustomers. A merge needs no table, as
 * MergeListText puts the IDs into the call itself.
 */
#include "services/CCustomerService.h"

#include "core/CBulkCopy.h"

#include <QStringList>

// Company 12 and user 7 give tmp_cu_12_7. The name is the same each time, so two selections by one
// user share one table.
QString CCustomerService::SelectionTableName(int companyCode, int userId)
{
    return QStringLiteral("tmp_cu_%1_%2").arg(companyCode).arg(userId);
}

// Returns the number of rows copied. Negative numbers tell the failed step: -5 creating the table,
// -1 opening the copy, -2 binding, -4 sending a row.
int CCustomerService::BuildSelectionTable(const QString& table, const std::vector<int>& customerIds)
{
    const CResult<int> made = m_db.Exec(CDbCall("ca_CreateCuTempTable ('%s')", table), OnFailure::Show);
    if (!made || made.Value() != 1)
        return -5;
    // The table already exists at this point, so an empty selection leaves an empty table and
    // returns 0.
    if (customerIds.empty())
        return 0;
    CBulkCopy bcp(m_app, 5000);
    if (bcp.Init(table, CBulkCopy::DB_IN) == CBulkCopy::FAIL)
        return -1;
    // The copy is bound to this variable's address, so it must outlive the loop and each ID has to
    // be written into it before SendRow.
    qint32 id = 0;
    if (bcp.Bind(&id, 0, 4, nullptr, 0, CBulkCopy::SQLINT4, 1) == CBulkCopy::FAIL) {
        bcp.Abandon();
        return -2;
    }
    for (int customerId : customerIds) {
        id = customerId;
        if (bcp.SendRow() == CBulkCopy::FAIL) {
            bcp.Abandon();
            return -4;
        }
    }
    const int copied = bcp.Done();
    // A short copy counts as 0: with 9 of 10 rows copied the caller gets 0, not 9.
    return copied == int(customerIds.size()) ? copied : 0;
}

CResult<int> CCustomerService::RenameCustomers(const QString& name, const QString& table)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_ChangeCuCName('%s', '%s') ", name, table), OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(r.Code());
    switch (r.Value()) {
    case -1: return CResult<int>::Fail(-1, QStringLiteral("선택한 고객 목록을 만들지 못했습니다.\n다시 시도하세요."));
    case -2: return CResult<int>::Fail(-2, QStringLiteral("고객관리 권한이 없습니다."));
    case -3: return CResult<int>::Fail(-3, QStringLiteral("고객명은 1자 이상 39자 이하로 입력하세요."));
    case -4: return CResult<int>::Fail(-4, QStringLiteral("다른 본사의 고객은 변경할 수 없습니다."));
    default: break;
    }
    // Catches negative numbers without a text of their own, such as -5. Zero and above is a
    // success and goes on as it is.
    if (r.Value() < 0)
        return CResult<int>::Fail(r.Value(), QStringLiteral("고객명을 변경하지 못했습니다."));
    return r;
}

// The IDs 3, 5 and 9 give 3,5,9 without blanks. Order and duplicates are kept, and no IDs give an
// empty text.
QString CCustomerService::MergeListText(const std::vector<int>& customerIds)
{
    QStringList parts;
    for (int id : customerIds)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// Merges the listed customers into keptCustomerId. The texts belong to this procedure's numbers:
// -3 means a bad list here but a bad name length in RenameCustomers.
CResult<int> CCustomerService::MergeCustomers(int keptCustomerId, const QString& listText)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_customerDup (%d, '%s')", keptCustomerId, listText), OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(r.Code());
    switch (r.Value()) {
    case -1: return CResult<int>::Fail(-1, QStringLiteral("없는 고객이 있습니다.\n다시 검색하여 확인하세요."));
    case -2: return CResult<int>::Fail(-2, QStringLiteral("고객관리 권한이 없습니다."));
    case -3: return CResult<int>::Fail(-3, QStringLiteral("합칠 고객 목록이 올바르지 않습니다."));
    case -4: return CResult<int>::Fail(-4, QStringLiteral("다른 회사의 고객과는 합칠 수 없습니다."));
    default: break;
    }
    if (r.Value() < 0)
        return CResult<int>::Fail(r.Value(), QStringLiteral("고객을 합치지 못했습니다."));
    return r;
}

// A failed call gives 0, the same as a 0 from the procedure.
int CCustomerService::SendCustomerAuthSms(int customerId, const QString& loginName)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SendSmsCuAuth(%d, '%s')", customerId, loginName), OnFailure::Show);
    return r ? r.Value() : 0;
}
