/*
 * Reads a rider's coin, grade, balance and invoice details, and saves the invoice details. Each
 * method makes one procedure call and keeps no state between calls. Single numbers come back just
 * as the procedure answered, while the row reads turn an empty set into a failure or leave that to
 * FetchOne.
 */
#include "services/CRiderService.h"

QString CRiderService::DepositFailedText() { return QStringLiteral("서버와 통신 중 오류가 발생했습니다."); }

// The answer is not interpreted here, so a caller must judge zero or negative values itself.
CResult<int> CRiderService::RiderCoin(int riderKey)
{
    return m_db.Exec(CDbCall("ca_GetRiderCoin1 (%d)", riderKey), OnFailure::Log);
}

CResult<int> CRiderService::RiderGrade(int riderKey)
{
    return m_db.Exec(CDbCall("ca_GetRiderGrade (%d)", riderKey), OnFailure::Log);
}

CResult<CRiderService::tagRiderCoinInfo> CRiderService::RiderCoinInfo(int riderKey)
{
    // The skipped first column is the company name, which FindRiderInfo reads from the same
    // procedure.
    static const CRowColumns<tagRiderCoinInfo> kColumns = {
        ColSkip<tagRiderCoinInfo>(),
        Col(&tagRiderCoinInfo::strName, 80),
        Col(&tagRiderCoinInfo::nRiderNo),
        Col(&tagRiderCoinInfo::nBalance),
    };
    const auto rows = m_db.FetchAll(CDbCall("ca_FindRiderInfo (%d)", riderKey), kColumns, OnFailure::Show);
    if (!rows)
        return CResult<tagRiderCoinInfo>::Fail(rows.Code());
    if (rows->empty())
        return CResult<tagRiderCoinInfo>::Fail(CResultCode::kNoRow);
    return rows->back();
}

CResult<CRiderService::tagRiderInvoice> CRiderService::RiderInvoice(int riderKey)
{
    static const CRowColumns<tagRiderInvoice> kColumns = {
        Col(&tagRiderInvoice::strBizNo, 256),  Col(&tagRiderInvoice::strBizName, 80),
        Col(&tagRiderInvoice::strOwner, 80),   Col(&tagRiderInvoice::strBizType, 80),
        Col(&tagRiderInvoice::strBizItem, 80), Col(&tagRiderInvoice::strEmail, 80),
        Col(&tagRiderInvoice::strBizAddr, 256), Col(&tagRiderInvoice::nConsent),
    };
    return m_db.FetchOne(CDbCall("ca_GetRiderInvoiceInfo(%d)", riderKey), kColumns, OnFailure::Show);
}

QString CRiderService::InvoiceSaveFailedText()
{
    return QStringLiteral("저장 중 오류가 발생했습니다. 다시시도하세요!");
}

// Writes the seven text fields; nConsent is read by RiderInvoice but is not sent back.
CResult<int> CRiderService::SaveRiderInvoice(int riderKey, const tagRiderInvoice& v)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SetRiderInvoiceInfo(%d,'%s','%s','%s','%s','%s','%s','%s')", riderKey, v.strBizNo,
                          v.strBizName, v.strOwner, v.strBizType, v.strBizItem, v.strEmail, v.strBizAddr),
                  OnFailure::Show);
    // Zero is the one answer treated as a refusal, and it is reported with code 0 and the save
    // text. A failed call keeps its own code under the same text.
    if (!r || r.Value() == 0)
        return CResult<int>::Fail(r.CallFailed() ? r.Code() : 0, InvoiceSaveFailedText(), r.Value());
    return r;
}
