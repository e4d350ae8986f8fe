// A company's fees and its four fare-type amounts.
#include "services/COfficeService.h"

namespace {

using P = COfficeService::tagComPrice;
// The first three dates come together after the six numbers, while the daily fee and its date
// close the row. SaveComPriceCall sends these eleven values in the same order, between the company
// and the user.
const CRowColumns<P> kComPriceRow = {
    Col(&P::nQuickRiderFee),       Col(&P::nSubwayRiderFee),       Col(&P::nCompanyFee),
    Col(&P::nMinRiders),           Col(&P::nAssociationFee),       Col(&P::nMutualAidFee),
    Col(&P::dtProgramFeeStart),    Col(&P::dtAssociationFeeStart), Col(&P::dtMutualAidFeeStart),
    Col(&P::nDailyFee),            Col(&P::dtDailyFeeStart),
};

// One row of ca_GetCostType; LoadCostTypes copies the four members in this order to the array
// places 0 to 3.
struct tagCostTypeRow {
    int a = 0, b = 0, c = 0, d = 0;
};
const CRowColumns<tagCostTypeRow> kCostTypeRow = {Col(&tagCostTypeRow::a), Col(&tagCostTypeRow::b),
                                                  Col(&tagCostTypeRow::c), Col(&tagCostTypeRow::d)};

// Only the date of a picker counts.
QString DayArg(const QDateTime& t)
{
    // The time of day is dropped: 5 March 2024, 18:30 becomes 2024-03-05. An invalid date gives an
    // empty text.
    return t.date().toString(QStringLiteral("yyyy-MM-dd"));
}

const QString kNotSaved = QStringLiteral("저장하지 못했습니다.");

} // namespace

CResult<COfficeService::tagComPrice> COfficeService::LoadComPrice(int company)
{
    return m_db.FetchOne(CDbCall("ca_GetComPrice (%d)", company), kComPriceRow, OnFailure::Show);
}

// Thirteen arguments pair by position with the format. The four dates go in as quoted texts
// through DayArg, so a changed time alone makes no difference to what is saved.
CDbCall COfficeService::SaveComPriceCall(int company, const tagComPrice& p, int userID)
{
    return CDbCall("ca_SetComPrice (%d, %d, %d, %d, %d, %d, %d, '%s', '%s', '%s', %d, '%s', %d)", company,
                   p.nQuickRiderFee, p.nSubwayRiderFee, p.nCompanyFee, p.nMinRiders, p.nAssociationFee,
                   p.nMutualAidFee, DayArg(p.dtProgramFeeStart), DayArg(p.dtAssociationFeeStart),
                   DayArg(p.dtMutualAidFeeStart), p.nDailyFee, DayArg(p.dtDailyFeeStart), userID);
}

CResult<> COfficeService::SaveComPrice(int company, const tagComPrice& price, int userID)
{
    const CResult<int> r = m_db.Exec(SaveComPriceCall(company, price, userID), OnFailure::Show);
    if (!r)
        return CResult<>::Fail(r.Code());
    // Zero and negative numbers are refusals and get the common text. A failed call above carries
    // only its code, as its diagnostics are shown by OnFailure::Show.
    if (r.Value() < 1)
        return CResult<>::Fail(r.Value(), kNotSaved);
    return {};
}

// The amounts come back as an array in the order that SaveCostTypes expects, so a loaded array can
// be changed and saved without rearranging it.
CResult<std::array<int, 4>> COfficeService::LoadCostTypes(int company)
{
    const CResult<std::vector<tagCostTypeRow>> rows =
        m_db.FetchAll(CDbCall("ca_GetCostType (%d)", company), kCostTypeRow, OnFailure::Show);
    if (!rows)
        return CResult<std::array<int, 4>>::Fail(rows.Code());
    // An answer without rows is a failure with kNoRow, not four zeros. The check must stay ahead
    // of back(), which is undefined on an empty vector.
    if (rows->empty())
        return CResult<std::array<int, 4>>::Fail(CResultCode::kNoRow);
    // If the procedure returns several rows, the last one counts: with rows 1,2,3,4 and 5,6,7,8
    // the result is 5,6,7,8.
    const tagCostTypeRow& last = rows->back();
    return std::array<int, 4>{last.a, last.b, last.c, last.d};
}

// The amounts are sent as they are, without a check of their range. A return value below 1 means
// that they were not saved.
CResult<> COfficeService::SaveCostTypes(int company, const std::array<int, 4>& n)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SetCostType (%d,%d,%d,%d,%d)", company, n[0], n[1], n[2], n[3]), OnFailure::Show);
    if (!r)
        return CResult<>::Fail(r.Code());
    if (r.Value() < 1)
        return CResult<>::Fail(r.Value(), kNotSaved);
    return {};
}
