// The company's cancel-reason texts.
#include "services/COfficeService.h"

// The nine texts fill the nine quoted places in index order, so r[0] is the first reason and r[8]
// the last. Building the call is separate from running it, and needs no database.
CDbCall COfficeService::SaveCancelReasonsCall(int company, const std::array<QString, 9>& r)
{
    return CDbCall("ca_SaveCancel (%d,'%s','%s','%s','%s','%s','%s','%s','%s','%s')", company, r[0], r[1], r[2], r[3],
                   r[4], r[5], r[6], r[7], r[8]);
}

CResult<> COfficeService::SaveCancelReasons(int company, const std::array<QString, 9>& reasons)
{
    const CResult<int> r = m_db.Exec(SaveCancelReasonsCall(company, reasons), OnFailure::Log);
    // A failed call is reported as kCallFailed whatever its own code was. The diagnostics are only
    // logged, so this text is what the user gets to see.
    if (!r)
        return CResult<>::Fail(CResultCode::kCallFailed, QStringLiteral("취소사유를 저장하지 못했습니다."));
    // The procedure answers -1 when a text is too long, and the message names the limit from
    // kCancelReasonLength.
    if (r.Value() == -1)
        return CResult<>::Fail(-1, QStringLiteral("취소사유는 %1자까지 입력할 수 있습니다.").arg(kCancelReasonLength));
    // Exactly 1 is success here; even a 2 would be reported as not saved.
    if (r.Value() != 1)
        return CResult<>::Fail(r.Value(), QStringLiteral("취소사유를 저장하지 못했습니다."));
    return {};
}
