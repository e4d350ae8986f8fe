// The office's company records.
#include "core/TextHelpers.h"
#include "services/COfficeService.h"

namespace {

const CRowColumns<tagBankRow> kBankRow = {Col(&tagBankRow::nBankCode), Col(&tagBankRow::strName, 80)};

using R = tagCompanyRecord;
// The order is that of the result columns of ca_CompanyInfo6, and it differs from the order used
// for saving: telephone, mobile, fax here, but telephone, fax, mobile in CompanySaveCall. The
// share mode is bound with ColShort, unlike the other whole numbers, so it must not be changed to
// Col for the sake of uniformity.
const CRowColumns<tagCompanyRecord> kCompanyRow = {
    Col(&R::nCompanyCode), Col(&R::strName, 80), Col(&R::strRepresentative, 80), Col(&R::strTel, 80),
    Col(&R::strMobile, 80), Col(&R::strFax, 80), Col(&R::strCancelTel, 80), Col(&R::strBizDescription, 80),
    Col(&R::strBankName, 80), Col(&R::strAccountNo, 80), Col(&R::strKeyPhone, 80), Col(&R::nCompanyFee),
    Col(&R::nWaitIntakeFirst), Col(&R::nBlockMode), Col(&R::nDistance1), Col(&R::nDefaultCar),
    Col(&R::nOwnDistanceLimit), Col(&R::strBizRegNo, 80), Col(&R::strBlockStart, 80), Col(&R::strBlockEnd, 80),
    Col(&R::nHappyCall), ColShort(&R::nShareMode), Col(&R::strTaxName, 80), Col(&R::strTaxRepresentative, 80),
    Col(&R::strTaxMobile, 40), Col(&R::strTaxAddress, 1024), Col(&R::strTaxBizType, 80),
    Col(&R::strTaxBizItem, 80), Col(&R::strTaxEmail, 80), Col(&R::nCenter1), Col(&R::nParentCode),
    Col(&R::nGroupShare), Col(&R::nAutoShare), Col(&R::nOwnToGroup), Col(&R::nGroupToCoa), Col(&R::nCoaToAll),
    Col(&R::nReleaseTime1), Col(&R::nAutoRelease), Col(&R::nDistance2), Col(&R::nDistance3),
    Col(&R::nReleaseTime2), Col(&R::nReleaseTime3), Col(&R::strMapKey1, 80), Col(&R::strMapKey2, 80),
    Col(&R::nBankCode), Col(&R::strAccountHolder, 80), Col(&R::nGrade2Delay), Col(&R::nGrade3Delay),
    Col(&R::nProgramBits), Col(&R::nAllToProgram), Col(&R::strMemo, 256), Col(&R::nCompanyWithdrawFloor),
    Col(&R::nRiderWithdrawFloor), Col(&R::nRiderDailyLimit), Col(&R::nCenter2),
};

// Holds the one text column that ca_CompanyDefaultPwd returns.
struct tagTextRow {
    QString strText;
};
const CRowColumns<tagTextRow> kTextRow = {Col(&tagTextRow::strText, 80)};

// The 59 places pair by position with the 59 arguments listed in CompanySaveCall. A new field
// needs a place here and an argument at the same position there. For example, the eleventh place,
// after the tab, takes the key phone, and the twelfth, the first %d of the long run, takes the
// company fee.
const char kSaveFormat[] =
    "ca_CompanySave12 ( %d,'%s','%s','%s','%s','%s','%s','%s','%s','%s',\t'%s',%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s',"
    "'%s', %d,%d,'%s','%s','%s','%s','%s','%s','%s', %d, %d, %d, '%s', '%s', %d, %d, %d, %d, %d, %d, %d, %d, %d, "
    "%d,'%s','%s',%d, '%s', %d, %d, %d, %d, '%s', %d, %d, %d, %d)";

} // namespace

CResult<std::vector<tagBankRow>> COfficeService::InitBank()
{
    return m_db.FetchAll(CDbCall("ca_InitBank"), kBankRow, OnFailure::Show);
}

// Reads one record by the company code; the procedure's second argument is fixed at 0.
CResult<tagCompanyRecord> COfficeService::LoadCompanyInfo(int company)
{
    return m_db.FetchOne(CDbCall("ca_CompanyInfo6 (%d,%d)", company, 0), kCompanyRow, OnFailure::Show);
}

// A return value other than 0 gives true, so a negative number would count as true as well. When
// the call fails there is no answer at all, just the failure's code.
CResult<bool> COfficeService::CheckUserID(const QString& loginID)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_CheckUserID ('%s')", loginID), OnFailure::Show);
    if (!r)
        return CResult<bool>::Fail(r.Code());
    return r.Value() != 0;
}

// The password is text, so it comes back as a row; the other simple queries here use the
// procedure's whole-number return value.
CResult<QString> COfficeService::CompanyDefaultPassword()
{
    const CResult<tagTextRow> r = m_db.FetchOne(CDbCall("ca_CompanyDefaultPwd"), kTextRow, OnFailure::Show);
    if (!r)
        return CResult<QString>::Fail(r.Code());
    return r->strText;
}

// Builds the call without running it. Most arguments come from the record, while the login
// company, server, company kind, administrator, login name and password come from the outer
// structure. The record's parent code and group share are loaded by LoadCompanyInfo but are not
// among the arguments.
CDbCall COfficeService::CompanySaveCall(const tagCompanySave& s)
{
    const tagCompanyRecord& r = s.rec;
    // Works on a copy because the caller's record is constant. The mobile number loses its hyphens
    // first and then goes through StripPhone like the other three numbers, so 010-1234-5678 enters
    // StripPhone as 01012345678.
    QString mobile = r.strMobile;
    mobile.remove(QLatin1Char('-'));
    // The position in this list is what counts, not the member name. Swapping two neighbours of
    // the same type would still build a valid call but save them in each other's place.
    std::vector<CDbCall::Arg> a = {
        r.nCompanyCode, r.strName, r.strRepresentative, StripPhone(r.strTel), StripPhone(r.strFax),
        StripPhone(mobile), StripPhone(r.strCancelTel), r.strBizDescription, r.strBankName, r.strAccountNo,
        r.strKeyPhone, r.nCompanyFee, s.nLoginCompany, s.nServer, r.nWaitIntakeFirst, r.nBlockMode, r.nDistance1,
        r.nDefaultCar, r.nOwnDistanceLimit, r.strBizRegNo, r.strBlockStart, r.strBlockEnd, r.nHappyCall,
        r.nShareMode, r.strTaxName, r.strTaxRepresentative, r.strTaxMobile, r.strTaxAddress, r.strTaxBizType,
        r.strTaxBizItem, r.strTaxEmail, s.nCompanyKind, r.nCenter1, s.nAdmin, s.strLoginID, s.strPassword,
        r.nAutoShare, r.nOwnToGroup, r.nGroupToCoa, r.nCoaToAll, r.nReleaseTime1, r.nAutoRelease, r.nDistance2,
        r.nDistance3, r.nReleaseTime2, r.nReleaseTime3, r.strMapKey1, r.strMapKey2, r.nBankCode,
        r.strAccountHolder, r.nGrade2Delay, r.nGrade3Delay, r.nProgramBits, r.nAllToProgram, r.strMemo,
        r.nCompanyWithdrawFloor, r.nRiderWithdrawFloor, r.nRiderDailyLimit, r.nCenter2,
    };
    return CDbCall(QString::fromUtf8(kSaveFormat), std::move(a));
}

// A positive return value is success and is handed to the caller unchanged. Three known refusals
// keep their own code and add a reason to the common first line.
CResult<int> COfficeService::SaveCompany(const tagCompanySave& save)
{
    const QString notSaved = QStringLiteral("회사 정보를 저장하지 못했습니다.");
    const CResult<int> r = m_db.Exec(CompanySaveCall(save), OnFailure::Show);
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), notSaved);
    if (r.Value() > 0)
        return r.Value();
    switch (r.Value()) {
    case kCompanyLoginTaken:
        return CResult<int>::Fail(r.Value(), notSaved + QStringLiteral("\n등록된 아이디가 있습니다. 다른 아이디를 입력하세요."));
    case kCompanyOtherOffice:
        return CResult<int>::Fail(r.Value(), notSaved + QStringLiteral("\n다른 본사의 회사는 수정할 수 없습니다."));
    case kCompanyAddRefused:
        return CResult<int>::Fail(r.Value(), notSaved + QStringLiteral("\n회사 추가는 콜센터에서만 할 수 있습니다."));
    // Zero and unknown negative numbers are folded into kCompanyNotSaved, so callers need to know
    // only the named codes. The server's original number is not kept.
    default:
        return CResult<int>::Fail(kCompanyNotSaved, notSaved);
    }
}

