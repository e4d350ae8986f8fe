/*
 * Loads and saves one customer's record and handles its phone numbers, web login, salesman and
 * mileage transfer. The load binds columns by position and the save fills a long call text by
 * position, each in an order of its own. The smaller actions run one procedure each and judge its
 * number by their own rule: adding a phone needs at least 1, deleting one needs exactly 1, and the
 * last two return the number as a plain int.
 */
#include "services/CCustomerService.h"

namespace {

// The save's call text: "\t" is one tab character of the format.
const char kSaveFormat[] =
    "ca_SetCustomerInfo10 (%d,%d,'%s',%d,'%s',\t'%s',%d,'%s','%s','%s','%s',%d,%d,'%s','%s',%d,%d,%d,'%s','%s',%d,%d,"
    "%d,'%s','%s','%s','%s','%s',%d, %d, %d,%d, %d, %d, %d,%d, %d, %d, %d, %d, %d,%d, '%s','%s')";

// A row of one column, so that the phone list can go through the same FetchAll as wider results;
// CustomerPhones unwraps it into plain strings.
struct tagPhoneRow {
    QString strTel;
};

} // namespace

CResult<tagCustomerInfo> CCustomerService::CustomerInfo(int customerId)
{
    using R = tagCustomerInfo;
    // The order is that of the procedure's 49 columns, not of the save. strSido and strGugun
    // follow nDeptID directly as columns 48 and 49, whereas CustomerInfo8 has nine other columns
    // in between.
    static const CRowColumns<R> kColumns = {
        Col(&R::strName, 80),       Col(&R::strMainTel, 40),      Col(&R::nBizID),
        Col(&R::strBizName, 80),    Col(&R::strDept, 80),         Col(&R::strManager, 80),
        Col(&R::strLotDong, 80),    Col(&R::nLotMain),            Col(&R::nLotSub),
        Col(&R::strMapText, 1024),  Col(&R::strSummary, 4096),    Col(&R::nPayKind),
        Col(&R::bNoDispatchSms),    Col(&R::bNoDoneSms),          Col(&R::strWebID, 80),
        Col(&R::strWebPwd, 80),     Col(&R::nRights),             Col(&R::strAddress, 4096),
        Col(&R::strUnused, 4096),   Col(&R::nPosX),               Col(&R::nPosY),
        Col(&R::strTel2, 40),       Col(&R::nCompanyID),          Col(&R::nCustomerNo),
        Col(&R::strTel, 40),        Col(&R::strFax, 40),          Col(&R::strMemo, 4096),
        Col(&R::strMobile, 40),     Col(&R::dtRegDate),           Col(&R::nUseCount),
        Col(&R::strEmail, 1024),    Col(&R::nDistanceFare),       Col(&R::nPriceType),
        Col(&R::nSalesmanID),       Col(&R::strSalesman, 80),     Col(&R::nDongCode),
        Col(&R::nDiscountBase),     Col(&R::nDiscount),           Col(&R::nDiscountUnit),
        Col(&R::nCarType),          Col(&R::nMileageBase),        Col(&R::nMileageAmount),
        Col(&R::nMileageUnit),      Col(&R::nBizMileage),         Col(&R::nMileage),
        Col(&R::nMileagePayKinds),  Col(&R::nDeptID),             Col(&R::strSido, 80),
        Col(&R::strGugun, 80),
    };
    return m_db.FetchOne(CDbCall("ca_CustomerInfo9 (%d)", customerId), kColumns, OnFailure::Show);
}

CResult<std::vector<QString>> CCustomerService::CustomerPhones(int customerId)
{
    static const CRowColumns<tagPhoneRow> kColumns = {Col(&tagPhoneRow::strTel, 80)};
    const auto rows =
        m_db.FetchAll(CDbCall("ca_CustomerInfo_CallMemo (%d)", customerId), kColumns, OnFailure::Show);
    // Only the code is passed on; the message of the failed fetch is not.
    if (!rows)
        return CResult<std::vector<QString>>::Fail(rows.Code());
    std::vector<QString> phones;
    phones.reserve(rows->size());
    // Order and duplicates stay as the procedure returned them, and an empty result gives an empty
    // list.
    for (const tagPhoneRow& r : rows.Value())
        phones.push_back(r.strTel);
    return phones;
}

// Builds the save's call without running it; SaveCustomerInfo sends exactly this.
CDbCall CCustomerService::SaveCustomerInfoCall(const tagCustomerSave& s)
{
    // The 44 arguments stand in the order of the 44 placeholders in kSaveFormat. Swapping two
    // neighbours of the same type, such as nPosX and nPosY, would still fit the format and store
    // each value in the other's place. A new field needs its placeholder and its argument at the
    // same position.
    std::vector<CDbCall::Arg> a = {
        s.nCustomerID, s.nCompanyID, s.strName, s.nCustomerNo, s.strMainTel, s.strTel2, s.nBizID, s.strDept,
        s.strManager, s.strAddress, s.strLotDong, s.nLotMain, s.nLotSub, s.strMapText, s.strSummary, s.nPayKind,
        s.nNoDispatchSms, s.nNoDoneSms, s.strWebID, s.strWebPwd, s.nRights, s.nPosX, s.nPosY, s.strTel, s.strFax,
        s.strMemo, s.strMobile, s.strEmail, s.nDistanceFare, s.nPriceType, s.nDongCode, s.nDiscountBase,
        s.nDiscount, s.nDiscountUnit, s.nCarType, s.nMileageBase, s.nMileageAmount, s.nMileageUnit, s.nBizMileage,
        s.nMileagePayKinds, s.nUserID, s.nDeptID, s.strSido, s.strGugun,
    };
    return CDbCall(QString::fromUtf8(kSaveFormat), std::move(a));
}

CResult<int> CCustomerService::SaveCustomerInfo(const tagCustomerSave& save)
{
    const CResult<int> r = m_db.Exec(SaveCustomerInfoCall(save), OnFailure::Log);
    // A number below 1 counts as not saved. A returned 0 and a returned -3 both come out as code
    // 0, so the caller can't tell them apart; a failed call keeps its own code.
    if (!r || r.Value() < 1)
        return CResult<int>::Fail(r ? 0 : r.Code(), QStringLiteral("고객정보를 저장하지 못했습니다."), 0);
    return r;
}

CResult<int> CCustomerService::AddCustomerPhone(int customerId, const QString& phone, int companyId)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_CustomerAddCuTel(%d,'%s',%d)", customerId, phone, companyId), OnFailure::Log);
    // This test has to come before the one for numbers below 1, which would also catch -1 and
    // report the general text instead of the duplicate number.
    if (r && r.Value() == -1)
        return CResult<int>::Fail(-1, QStringLiteral("이미 등록된 전화번호입니다."), -1);
    if (!r || r.Value() < 1)
        return CResult<int>::Fail(r ? r.Value() : r.Code(), QStringLiteral("전화번호를 추가하지 못했습니다."));
    return r;
}

CResult<> CCustomerService::DeleteCustomerPhone(int customerId, const QString& phone, int companyId)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_CustomerDelCuTel(%d,'%s',%d)", customerId, phone, companyId), OnFailure::Log);
    // Exactly 1 counts as deleted, stricter than the add, which accepts 1 and above. Otherwise the
    // failure's code is the procedure's number, or the call's own code if the call failed.
    if (!r || r.Value() != 1)
        return CResult<>::Fail(r ? r.Value() : r.Code(), QStringLiteral("전화번호를 확인하세요"));
    return {};
}

// Every non-zero number counts as taken, a negative one too. A failed call gives a failed result
// and not false, so the caller must check the result before it treats the ID as free.
CResult<bool> CCustomerService::IsWebIDTaken(const QString& webId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_CuCheckLogID('%s')", webId), OnFailure::Show);
    if (!r)
        return CResult<bool>::Fail(r.Code());
    return r.Value() != 0;
}

// Returns the procedure's number. A failed call gives 0, so the caller can't tell it from a 0 the
// procedure returned.
int CCustomerService::SetSalesman(int customerId, int salesmanId, int userId)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SetSalesman(%d,%d, %d)", customerId, salesmanId, userId), OnFailure::Log);
    return r ? r.Value() : 0;
}

// Folds a failed call into 0 in the same way as SetSalesman.
int CCustomerService::MoveMileageToBiz(int customerId, int userId)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_MileageCustomerToBiz(%d, %d)", customerId, userId), OnFailure::Log);
    return r ? r.Value() : 0;
}
