// The fare table editor's and the fare entry editor's calls.
#include "services/CFareService.h"

namespace {

using Form = CFareService::tagFareTableForm;
using Row = CFareService::tagSectionFare;

// The two layouts match columns to fields by position. This one brings the type and the place
// codes, while kTextRow brings kind and telephone texts instead, so a reader has to look at
// bNewPriceLayout before using those fields.
const CRowColumns<Row> kNewPriceRow = {
    Col(&Row::nKey),     Col(&Row::nCompany),  Col(&Row::nType),   Col(&Row::nStartCode), Col(&Row::strStart, 160),
    Col(&Row::nDestCode), Col(&Row::strDest, 160), Col(&Row::nAuto), Col(&Row::nDamas),   Col(&Row::nLabo),
    Col(&Row::nVan),     Col(&Row::nTruck),    Col(&Row::nSubway), Col(&Row::nOrigin),
};
const CRowColumns<Row> kTextRow = {
    Col(&Row::nKey),  Col(&Row::strKind, 80), Col(&Row::strTel, 80), Col(&Row::strStart, 160),
    Col(&Row::strDest, 160), Col(&Row::nAuto), Col(&Row::nDamas), Col(&Row::nLabo),
    Col(&Row::nVan),  Col(&Row::nTruck),      Col(&Row::nSubway),
};

// The single text column that some save procedures answer, next to a code that is read separately
// as the return value.
struct tagMessageRow {
    QString strText;
};
const CRowColumns<tagMessageRow> kMessageRow = {Col(&tagMessageRow::strText, 160)};


} // namespace

// The login decides first: for a cost-item login chosenIsNewPrice has no effect. The argument is
// the company logged in, not the one chosen in the form.
CFareService::FareScheme CFareService::SchemeOf(int loginCompany, bool chosenIsNewPrice)
{
    if (IsCostItemLogin(loginCompany))
        return FareScheme::CostItem;
    return chosenIsNewPrice ? FareScheme::NewPrice : FareScheme::Text;
}

// SearchSectionFares picks its column list through NewPriceLayout, apart from this choice, so a
// procedure added here must answer the layout that NewPriceLayout names for the same form.
CDbCall CFareService::SearchCall(const tagFareTableForm& f)
{
    switch (f.Scheme()) {
    case FareScheme::CostItem:
        // One procedure per result layout.
        return f.bNewPrice ? CDbCall("ca_CostTableEx2_np (%d, %d, %d, %d,%d)", f.nClient, f.nType, f.nCompany,
                                     f.nStartCode, f.nDestCode)
                           : CDbCall("ca_CostTableEx2_txt (%d, %d, %d, %d,%d)", f.nClient, f.nType, f.nCompany,
                                     f.nStartCode, f.nDestCode);
    case FareScheme::NewPrice:
        // Mode 1 asks for one client's fares and sends nClient; any other mode sends nType in the
        // same place.
        if (f.nMode == 1)
            return CDbCall("ca_PriceBizGet (%d, %d, %d, %d)", f.nCompany, f.nClient, f.nStartCode, f.nDestCode);
        return CDbCall("ca_PriceGet (%d, %d, %d, %d)", f.nCompany, f.nType, f.nStartCode, f.nDestCode);
    case FareScheme::Text:
        break;
    }
    // The dong-name scheme searches by the two names and sends no codes. The mode travels as an
    // argument instead of choosing the procedure.
    return CDbCall("ca_CostTable4 (%d, %d, %d,'%s','%s')", f.nClient, f.nMode, f.nCompany, f.strStart, f.strDest);
}

// The saves of the cost-item logins and of the dong-name scheme store under
// the chosen company, the one the search showed.
CDbCall CFareService::SaveCall(const tagFareTableForm& f, const FareAmounts& a)
{
    // In each branch the six amounts keep the order a[0] to a[5], followed by the fare type for
    // cost items only.
    switch (f.Scheme()) {
    case FareScheme::CostItem:
        return CDbCall("ca_CostTableAddEx(%d,'%s','%s','%s','%s','%s','%s',%d,%d,%d,%d,%d,%d,%d,%d,%d)", f.nCompany,
                       f.strStartSido, f.strStartGugun, f.strStart, f.strDestSido, f.strDestGugun, f.strDest,
                       f.nStartCode, f.nDestCode, a[0], a[1], a[2], a[3], a[4], a[5], f.nType);
    case FareScheme::NewPrice:
        if (f.nMode == 1)
            return CDbCall("ca_PriceBizSet(%d,%d,%d,%d,%d,%d,%d,%d,%d,%d)", f.nCompany, f.nClient, f.nStartCode,
                           f.nDestCode, a[0], a[1], a[2], a[3], a[4], a[5]);
        return CDbCall("ca_PriceSet(%d,%d,%d,%d,%d,%d,%d,%d,%d,%d)", f.nCompany, f.nType, f.nStartCode, f.nDestCode,
                       a[0], a[1], a[2], a[3], a[4], a[5]);
    case FareScheme::Text:
        break;
    }
    // The client version takes the same list as the plain one below with nClient put in front, so
    // a change to one list usually belongs in both.
    if (f.nMode == 1)
        return CDbCall("ca_CostTableForCustomerAdd4(%d,%d,%d,%d,'%s',%d,%d,'%s',%d,%d,%d,%d,%d,%d)", f.nClient,
                       f.nCompany, 0, f.nStartCode, f.strStart, 0, f.nDestCode, f.strDest, a[0], a[1], a[2], a[3],
                       a[4], a[5]);
    return CDbCall("ca_CostTableAdd4(%d,%d,%d,'%s',%d,%d,'%s',%d,%d,%d,%d,%d,%d)", f.nCompany, 0, f.nStartCode,
                   f.strStart, 0, f.nDestCode, f.strDest, a[0], a[1], a[2], a[3], a[4], a[5]);
}

// The login company chooses the procedure, and both take the key first and positionOrMode second,
// passed on as given.
CDbCall CFareService::DeleteCall(int loginCompany, int key, int positionOrMode)
{
    if (IsCostItemLogin(loginCompany))
        return CDbCall("ca_CostTableDelEx(%d, %d)", key, positionOrMode);
    return CDbCall("ca_CostTableDel(%d, %d)", key, positionOrMode);
}

// The order of the tests matters. A cost-item login wins even with bNewPrice set and mode 1, and
// only then do the new-price cases count. Those name the fare by company and place codes, the
// other two by nFareId.
CDbCall CFareService::EditCall(const tagFareEdit& e)
{
    const FareAmounts& a = e.fares;
    if (IsCostItemLogin(e.nLoginCompany))
        return CDbCall("ca_CostTableEditEx (%d, %d,'%s','%s',%d,%d,%d,%d,%d,%d) ", e.nType, e.nFareId, e.strStart,
                       e.strDest, a[0], a[1], a[2], a[3], a[4], a[5]);
    // Any mode but 0 is a client fare here. EditSectionFare repeats this condition to know that a
    // message row comes back, so the two must change together.
    if (e.bNewPrice && e.nMode != 0)
        return CDbCall("ca_PriceBizSet (%d, %d, %d, %d,%d,%d,%d,%d,%d,%d)", e.nCompany, e.nClient, e.nStartCode,
                       e.nDestCode, a[0], a[1], a[2], a[3], a[4], a[5]);
    if (e.bNewPrice)
        return CDbCall("ca_PriceUp (%d, %d, %d, %d,%d,%d,%d,%d,%d,%d)", e.nCompany, e.nType, e.nStartCode,
                       e.nDestCode, a[0], a[1], a[2], a[3], a[4], a[5]);
    return CDbCall("ca_CostTableEdit3 (%d, %d,'%s','%s',%d,%d,%d,%d,%d,%d) ", e.nMode, e.nFareId, e.strStart,
                   e.strDest, a[0], a[1], a[2], a[3], a[4], a[5]);
}

// Covers the refusals that have a text of their own. Any other code, such as -9, gives an empty
// string, so an empty text does not mean success.
QString CFareService::SaveMessage(int code)
{
    switch (code) {
    case -1:
        return QStringLiteral("이미 등록된 요금입니다. \n해당구간 요금에 실패하였습니다.");
    case 0:
        return QStringLiteral("아직 등록되지 않은 요금 타입입니다. 프로그램사에 문의 하세요.");
    case -2:
        return QStringLiteral("요금표를 수정할 권한이 없습니다.");
    case -3:
        return QStringLiteral("출발지와 도착지를 선택해 주세요.");
    case -4:
        return QStringLiteral("저장할 요금이 없습니다.");
    default:
        return QString();
    }
}

// Shares the texts for missing rights (-2) and no fare to save (-4) with SaveMessage. 0 differs:
// for an edit it means that the fare was not found. Other codes, -1 among them, get the general
// text.
QString CFareService::EditMessage(int code)
{
    switch (code) {
    case 1:
        return QString();
    case -2:
    case -4:
        return SaveMessage(code);
    case 0:
        return QStringLiteral("수정할 요금을 찾지 못했습니다. 요금을 다시 검색해 주세요.");
    default:
        return QStringLiteral("요금을 수정하지 못했습니다.");
    }
}

CResult<std::vector<CFareService::tagSectionFare>> CFareService::SearchSectionFares(const tagFareTableForm& form)
{
    const CDbCall call = SearchCall(form);
    const bool newPrice = NewPriceLayout(form);
    auto rows = m_db.FetchAll(call, newPrice ? kNewPriceRow : kTextRow, OnFailure::Show);
    // Marks each row with the layout it was read in, because the rows themselves do not show which
    // fields were filled.
    for (Row& r : rows.Value())
        r.bNewPriceLayout = newPrice;
    return rows;
}

// A save has two ways to answer. In the new-price layout a row brings the text and the return
// value the code; otherwise Exec brings the code and SaveMessage the text. In both, 1 or more is
// success and is handed on as the value.
CResult<int> CFareService::SaveSectionFare(const tagFareTableForm& form, const FareAmounts& fares)
{
    const CDbCall call = SaveCall(form, fares);
    if (NewPriceLayout(form)) {
        // A message row for the operator; the code is the return value.
        const CResult<tagMessageRow> row = m_db.FetchOne(call, kMessageRow, OnFailure::Show);
        if (row.CallFailed())
            return CResult<int>::Fail(CResultCode::kCallFailed);
        // Without a message row the save fails here, and the return value is not read.
        if (!row)
            return CResult<int>::Fail(CResultCode::kNoRow);
        // Belongs to the call just fetched, so no other call on m_db may come between. The read
        // can fail too, hence the test of LastCallFailed before the code is used.
        const int code = m_db.ReadReturnValue();
        if (m_db.LastCallFailed())
            return CResult<int>::Fail(CResultCode::kCallFailed, row->strText);
        // A return value of 37 gives 37 with the server's text; -2 fails with code -2 and again
        // the server's text, not the one from SaveMessage.
        if (code >= 1)
            return CResult<int>(code, row->strText);
        return CResult<int>::Fail(code, row->strText);
    }
    const CResult<int> r = m_db.Exec(call, OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(CResultCode::kCallFailed);
    if (r.Value() >= 1)
        return CResult<int>(r.Value());
    return CResult<int>::Fail(r.Value(), SaveMessage(r.Value()));
}

// Fails only when the call did. An answer other than 1 is ok with the value false, so the caller
// must look at the value as well.
CResult<bool> CFareService::DeleteSectionFare(int loginCompany, int key, int positionOrMode)
{
    const CResult<int> r = m_db.Exec(DeleteCall(loginCompany, key, positionOrMode), OnFailure::Show);
    if (!r)
        return CResult<bool>::Fail(CResultCode::kCallFailed, QString(), false);
    return CResult<bool>(r.Value() == 1);
}

CResult<int> CFareService::EditSectionFare(const tagFareEdit& edit)
{
    const CDbCall call = EditCall(edit);
    int code = 0;
    // Has to be the same condition as the client-fare branch in EditCall: only that procedure's
    // answer is read as a row plus a return value.
    if (!IsCostItemLogin(edit.nLoginCompany) && edit.bNewPrice && edit.nMode != 0) {
        // The client-fare save answers a message row and leaves the fare's id.
        const CResult<tagMessageRow> row = m_db.FetchOne(call, kMessageRow, OnFailure::Show);
        if (row.CallFailed())
            return CResult<int>::Fail(CResultCode::kCallFailed);
        // Unlike SaveSectionFare, a missing row does not end the edit, since the return value
        // alone decides. The row only supplies the refusal's text, and EditMessage stands in when
        // there is none.
        code = m_db.ReadReturnValue();
        if (m_db.LastCallFailed())
            return CResult<int>::Fail(CResultCode::kCallFailed);
        if (code >= 1)
            return CResult<int>(code);
        return CResult<int>::Fail(code, row ? row->strText : EditMessage(code));
    }
    const CResult<int> r = m_db.Exec(call, OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(CResultCode::kCallFailed);
    // The remaining procedures answer through Exec: 1 or more is success, and 0 or less fails with
    // its code and the text of EditMessage.
    code = r.Value();
    if (code >= 1)
        return CResult<int>(code);
    return CResult<int>::Fail(code, EditMessage(code));
}
