/*
 * Wraps the calls for distance fares, the region tree and the base districts. The lists are read
 * through fixed column layouts, while the distance fare calls hand back the server's integer
 * untouched, so an ok result can still hold a refusal and the caller has to judge the value.
 * FindDistanceFare's value fits the overwrite argument of SaveDistanceFare: 0 means no stored fare
 * in the first and a new one in the second.
 */
#include "services/CFareService.h"

CResult<std::vector<CFareService::tagDistanceFare>> CFareService::DistanceFares(int company)
{
    using R = tagDistanceFare;
    static const CRowColumns<R> kColumns = {Col(&R::nID),      Col(&R::nBaseFare),        Col(&R::nBaseKm),
                                            Col(&R::nExtraFare), Col(&R::nExtraKm),       Col(&R::nKind),
                                            Col(&R::strRegion1, 160), Col(&R::strRegion2, 160)};
    return m_db.FetchAll(CDbCall("ca_GetDistanceCost (%d)", company), kColumns, OnFailure::Show);
}

// The fare amounts and nExtraKm are not part of the search, so a stored fare that differs only in
// those is still found.
CResult<int> CFareService::FindDistanceFare(int company, const tagDistanceFare& f)
{
    return m_db.Exec(CDbCall("ca_GetDistanceCostAdd (%d,%d,%d, '%s','%s')", company, f.nBaseKm, f.nKind,
                             f.strRegion1, f.strRegion2),
                     OnFailure::Show);
}

// overwrite and userName stand between nExtraKm and nKind in the call, out of step with the
// struct. overwrite and nKind are both integers, so swapping them would compile without complaint.
CResult<int> CFareService::SaveDistanceFare(int company, const tagDistanceFare& f, int overwrite,
                                            const QString& userName)
{
    return m_db.Exec(CDbCall("ca_DistanceCostAdd (%d,%d,%d,%d,%d,%d,'%s',%d, '%s','%s')", company, f.nBaseFare,
                             f.nBaseKm, f.nExtraFare, f.nExtraKm, overwrite, userName, f.nKind, f.strRegion1,
                             f.strRegion2),
                     OnFailure::Show);
}

// Test for -100 before the general below-1 case, which also covers it; both arrive inside an ok
// result.
CResult<int> CFareService::DeleteDistanceFare(int company, int id, const QString& userName)
{
    return m_db.Exec(CDbCall("ca_DistanceCostDel (%d,%d,'%s')", company, id, userName), OnFailure::Show);
}

CResult<std::vector<CFareService::tagPriceCompany>> CFareService::PriceCompanies(int loginCompany)
{
    using R = tagPriceCompany;
    static const CRowColumns<R> kColumns = {Col(&R::nCompanyID), Col(&R::strName, 160)};
    return m_db.FetchAll(CDbCall("ca_GetPriceCom(%d)", loginCompany), kColumns, OnFailure::Show);
}

CResult<std::vector<CFareService::tagDongRow>> CFareService::DongTree()
{
    using R = tagDongRow;
    static const CRowColumns<R> kColumns = {Col(&R::strSido, 160), Col(&R::strSigungu, 160), Col(&R::strDong, 160),
                                            Col(&R::nCode),        Col(&R::nValue5),         Col(&R::nValue6)};
    return m_db.FetchAll(CDbCall("ca_DongData"), kColumns, OnFailure::Show);
}

namespace {
// BaseDongs and BaseDongMembers share this layout, so a change for one procedure's columns also
// changes how the other's rows are read. The id comes first here, whereas DongTree has its code in
// fourth place.
const CRowColumns<CFareService::tagBaseDong>& BaseDongColumns()
{
    using R = CFareService::tagBaseDong;
    static const CRowColumns<R> kColumns = {Col(&R::nID),         Col(&R::strSido, 160), Col(&R::strSigungu, 160),
                                            Col(&R::strDong, 160), Col(&R::nValue5),     Col(&R::nValue6)};
    return kColumns;
}
} // namespace

CResult<std::vector<CFareService::tagBaseDong>> CFareService::BaseDongs(int company, int fareType)
{
    return m_db.FetchAll(CDbCall("ca_GijunGet(%d, %d)", company, fareType), BaseDongColumns(), OnFailure::Show);
}

CResult<std::vector<CFareService::tagBaseDong>> CFareService::BaseDongMembers(int company, int fareType, int baseID)
{
    return m_db.FetchAll(CDbCall(" ca_GijunDetailGet(%d, %d, %d)", company, fareType, baseID), BaseDongColumns(),
                         OnFailure::Show);
}

CResult<QString> CFareService::RegisterBaseDong(int company, int fareType, int baseCode, int dongCode)
{
    struct tagMessage {
        QString strText;
    };
    static const CRowColumns<tagMessage> kColumns = {Col(&tagMessage::strText, 512)};
    const CResult<tagMessage> r = m_db.FetchOne(
        CDbCall("ca_GijunSet(%d, %d, %d, %d)", company, fareType, baseCode, dongCode), kColumns, OnFailure::Show);
    if (!r)
        return CResult<QString>::Fail(r.Code());
    // Any row is a success whatever its text says, so the result alone does not tell the caller
    // whether the dong was registered.
    return CResult<QString>(r->strText);
}
