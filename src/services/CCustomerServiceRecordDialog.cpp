/*
 * Loads and saves the wider customer record, which adds the registering user and the tax-invoice
 * fields to the one CustomerInfo reads. Registering and updating share one procedure and one
 * argument list; a zero customer ID marks the registration. SaveCustomerInfo11Call builds the text
 * and SaveCustomerInfo11 runs it and judges the number that comes back.
 */
#include "services/CCustomerService.h"

namespace {

// 수정 and 등록 send the same call; their texts differ only in a blank.
// "\t" is one tab character of the format.
const char kUpdateFormat[] =
    "ca_SetCustomerInfo11 (%d,%d,'%s',%d,'%s',\t'%s',%d,'%s','%s','%s','%s',%d,%d,'%s','%s',%d,%d,%d,'%s','%s',%d,%d,"
    "%d,'%s','%s','%s','%s','%s',%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d,'%s','%s','%s','%s','%s',"
    "'%s','%s','%s', '%s', '%s')";
// Takes the same 52 arguments in the same order as kUpdateFormat, so a placeholder added to one
// must be added to the other at the same position.
const char kRegisterFormat[] =
    "ca_SetCustomerInfo11 (%d,%d,'%s',%d,'%s',\t'%s',%d,'%s','%s','%s','%s',%d,%d,'%s','%s',%d,%d,%d,'%s','%s',%d,%d,"
    "%d,'%s','%s','%s','%s','%s',%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d,'%s','%s','%s','%s','%s',"
    "'%s','%s','%s','%s','%s')";

} // namespace

// Fills the fields of tagCustomerInfo and those tagCustomerInfo8 adds in one row. The first 47
// columns match CustomerInfo; then come strRegUser, eight tax fields, and only at 57 and 58
// strSido and strGugun.
CResult<tagCustomerInfo8> CCustomerService::CustomerInfo8(int customerId)
{
    using B = tagCustomerInfo;
    using R = tagCustomerInfo8;
    static const CRowColumns<R> kColumns = {
        Col(&B::strName, 80),       Col(&B::strMainTel, 40),      Col(&B::nBizID),
        Col(&B::strBizName, 80),    Col(&B::strDept, 80),         Col(&B::strManager, 80),
        Col(&B::strLotDong, 80),    Col(&B::nLotMain),            Col(&B::nLotSub),
        Col(&B::strMapText, 1024),  Col(&B::strSummary, 4096),    Col(&B::nPayKind),
        Col(&B::bNoDispatchSms),    Col(&B::bNoDoneSms),          Col(&B::strWebID, 80),
        Col(&B::strWebPwd, 80),     Col(&B::nRights),             Col(&B::strAddress, 4096),
        Col(&B::strUnused, 4096),   Col(&B::nPosX),               Col(&B::nPosY),
        Col(&B::strTel2, 40),       Col(&B::nCompanyID),          Col(&B::nCustomerNo),
        Col(&B::strTel, 40),        Col(&B::strFax, 40),          Col(&B::strMemo, 4096),
        Col(&B::strMobile, 40),     Col(&B::dtRegDate),           Col(&B::nUseCount),
        Col(&B::strEmail, 1024),    Col(&B::nDistanceFare),       Col(&B::nPriceType),
        Col(&B::nSalesmanID),       Col(&B::strSalesman, 80),     Col(&B::nDongCode),
        Col(&B::nDiscountBase),     Col(&B::nDiscount),           Col(&B::nDiscountUnit),
        Col(&B::nCarType),          Col(&B::nMileageBase),        Col(&B::nMileageAmount),
        Col(&B::nMileageUnit),      Col(&B::nBizMileage),         Col(&B::nMileage),
        Col(&B::nMileagePayKinds),  Col(&B::nDeptID),             Col(&R::strRegUser, 80),
        Col(&R::strTaxRegNo, 80),   Col(&R::strTaxCompany, 80),   Col(&R::strTaxBizType, 80),
        Col(&R::strTaxBizItem, 80), Col(&R::strTaxOwner, 80),     Col(&R::strTaxEmail, 80),
        Col(&R::strTaxMobile, 80),  Col(&R::strTaxAddress, 4096), Col(&B::strSido, 80),
        Col(&B::strGugun, 80),
    };
    return m_db.FetchOne(CDbCall("ca_CustomerInfo8 (%d)", customerId), kColumns, OnFailure::Show);
}

// Builds the call for either case. With bRegister set, the ID in s is ignored and 0 goes out, so a
// form still holding customer 15 registers a new customer rather than overwriting 15.
CDbCall CCustomerService::SaveCustomerInfo11Call(const tagCustomerSave11& s, bool bRegister)
{
    // The tax fields stand in another order than in CustomerInfo8: there strTaxCompany follows
    // strTaxRegNo, here it comes after strTaxBizItem. All of them are text, so copying the load's
    // order would fit the format and still store the values in the wrong fields.
    std::vector<CDbCall::Arg> a = {
        bRegister ? 0 : s.nCustomerID, s.nCompanyID, s.strName, s.nCustomerNo, s.strMainTel, s.strTel2, s.nBizID,
        s.strDept, s.strManager, s.strAddress, s.strLotDong, s.nLotMain, s.nLotSub, s.strMapText, s.strSummary,
        s.nPayKind, s.nNoDispatchSms, s.nNoDoneSms, s.strWebID, s.strWebPwd, s.nRights, s.nPosX, s.nPosY, s.strTel,
        s.strFax, s.strMemo, s.strMobile, s.strEmail, s.nDistanceFare, s.nPriceType, s.nDongCode, s.nDiscountBase,
        s.nDiscount, s.nDiscountUnit, s.nCarType, s.nMileageBase, s.nMileageAmount, s.nMileageUnit, s.nBizMileage,
        s.nMileagePayKinds, s.nUserID, s.nDeptID, s.strTaxRegNo, s.strTaxBizType, s.strTaxBizItem, s.strTaxCompany,
        s.strTaxOwner, s.strTaxEmail, s.strTaxMobile, s.strTaxAddress, s.strSido, s.strGugun,
    };
    return CDbCall(QString::fromUtf8(bRegister ? kRegisterFormat : kUpdateFormat), std::move(a));
}

CResult<int> CCustomerService::SaveCustomerInfo11(const tagCustomerSave11& save, bool bRegister)
{
    const CResult<int> r = m_db.Exec(SaveCustomerInfo11Call(save, bRegister), OnFailure::Log);
    // A number below 1 counts as not saved and comes out as code 0, whatever the number was; a
    // failed call keeps its code. Both cases get the same text.
    if (!r || r.Value() < 1)
        return CResult<int>::Fail(r ? 0 : r.Code(), QStringLiteral("고객정보를 저장하지 못했습니다."), 0);
    return r;
}
