// The commission table's save.
#include "services/CFareService.h"

#include <QStringList>

namespace {

// Writes one field of all rows as a braced list: fares 1000 and 2000 give {1000,2000}, and no rows
// give {}, which is how an empty table is sent.
QString ArrayText(const std::vector<CFareService::tagCommission>& rows, int CFareService::tagCommission::*field)
{
    QStringList items;
    items.reserve(int(rows.size()));
    for (const CFareService::tagCommission& r : rows)
        items << QString::number(r.*field);
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

// Both lists come from the same rows in the same order, so the nth fare belongs to the nth
// commission. Sorting or filtering just one of them would pair fares with the wrong commissions.
CDbCall CFareService::SaveCommissionsCall(int parentCode, const std::vector<tagCommission>& rows)
{
    return CDbCall("ca_SaveCost (%d,'%s','%s')", parentCode, ArrayText(rows, &tagCommission::nCost),
                   ArrayText(rows, &tagCommission::nReceipts));
}

QString CFareService::CommissionMessage(int code)
{
    switch (code) {
    case -2:
        return QStringLiteral("요금표를 수정할 권한이 없습니다.");
    case -5:
        return QStringLiteral("수수료는 0 이상이어야 합니다.");
    case -6:
        return QStringLiteral("같은 요금이 두 번 입력되어 있습니다.");
    default:
        return QStringLiteral("요금표를 저장하지 못했습니다.");
    }
}

CResult<int> CFareService::SaveCommissions(int parentCode, const std::vector<tagCommission>& rows)
{
    const CResult<int> r = m_db.Exec(SaveCommissionsCall(parentCode, rows), OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(CResultCode::kCallFailed);
    // Only negative values are refusals; 0 is a valid count, as after storing an empty table.
    if (r.Value() < 0)
        return CResult<int>::Fail(r.Value(), CommissionMessage(r.Value()));
    return CResult<int>(r.Value());
}
