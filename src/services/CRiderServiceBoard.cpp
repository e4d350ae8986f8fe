// The board's rider reads of CRiderService.
#include "services/CRiderService.h"

namespace {

struct tagPhoneRow {
    QString strPhone;
};
const CRowColumns<tagPhoneRow> kPhoneRow = {Col(&tagPhoneRow::strPhone, 82)};

} // namespace

CResult<QString> CRiderService::PhoneNumber(int riderID, int kind)
{
    const CResult<std::vector<tagPhoneRow>> rows =
        m_db.FetchAll(CDbCall("ca_GetPhoneNum (%d, %d)", riderID, kind), kPhoneRow, OnFailure::Show);
    if (!rows)
        return CResult<QString>::Fail(rows.Code());
    // The last row counts.
    return CResult<QString>(rows->empty() ? QString() : rows->back().strPhone);
}

CResult<int> CRiderService::CheckKindMark(int riderID, bool kind)
{
    const CResult<int> r = m_db.Exec(
        CDbCall("ca_GetKindRiderRecommend2(%d, %d, %d)", m_app.m_nCompanyCode, riderID, kind ? 1 : 0), OnFailure::Log);
    if (!r)
        return r;
    if (r.Value() >= 1)
        return CResult<int>::Fail(r.Value(),
                                  kind ? QStringLiteral("10일 이내에 친절기사에 등록 되었습니다.")
                                       : QStringLiteral("10일 이내에 불친절기사에 등록 되었습니다."),
                                  r.Value());
    return r;
}
