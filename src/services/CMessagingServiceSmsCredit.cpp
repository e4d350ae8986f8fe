// SMS credit top-up of CMessagingService.
#include "services/CMessagingService.h"

CResult<int> CMessagingService::CompanyCallMoney(int company)
{
    // The amount is the procedure's return value, not a row. A failure is logged instead of shown,
    // so the caller has to check the result before using the number.
    return m_db.Exec(CDbCall("ca_GetCallMoney (%d)", company), OnFailure::Log);
}

CResult<int> CMessagingService::SmsCredit(int company)
{
    return m_db.Exec(CDbCall("ca_GetCSmsMoney (%d)", company), OnFailure::Log);
}

CResult<int> CMessagingService::ChargeSmsCredit(int target, int amount, int payer)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_Smscharge1 ( %d, %d, %d)", target, amount, payer), OnFailure::Show);
    // Tested with CallFailed and not with !r, so that an answer from the procedure goes on to the
    // switch, where each known refusal gets its own code and text.
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), QStringLiteral("문자 충전을 하지 못했습니다."));
    switch (r.Value()) {
    case 1:
        return 1;
    case kChargeBadAmount:
        return CResult<int>::Fail(kChargeBadAmount, QStringLiteral("충전 금액을 확인해 주세요."), r.Value());
    case kChargeShort:
        return CResult<int>::Fail(kChargeShort, QStringLiteral("콜비 잔액이 부족합니다!!"), r.Value());
    case kChargeNotPayer:
        return CResult<int>::Fail(kChargeNotPayer, QStringLiteral("로그인한 회사의 콜비로만 충전할 수 있습니다."),
                                  r.Value());
    default:
        // An unknown answer is kept as both code and value, so the number is not lost behind the
        // general text.
        return CResult<int>::Fail(r.Value(), QStringLiteral("문자 충전을 하지 못했습니다."), r.Value());
    }
}
