// The settlement, kind and unkind, and insured rider pages of the riders section.
#include "services/CRiderService.h"

namespace {
// Sizes passed for the text columns below, also used by the settlement binding.
constexpr int kText = 80;
constexpr int kReason = 4096;

using K = CRiderService::tagKindRiderRow;
const CRowColumns<K> kKindRow = {
    Col(&K::nRegID),         Col(&K::dtRegistered),       Col(&K::nRiderID), Col(&K::nRegCompany),
    Col(&K::strOperator, kText), Col(&K::strReason, kReason), Col(&K::nState),   Col(&K::nExtra),
};

using B = CRiderService::tagInsuredRiderRow;
const CRowColumns<B> kInsuredRow = {
    Col(&B::nRiderID), Col(&B::nCompany), Col(&B::nCenter),  Col(&B::strText, kText),
    Col(&B::strCarNo, kText), Col(&B::nCarKind), Col(&B::nInsurer),
};

// "2021-4-1": year, month and day without leading zeros.
QString ShortDay(const QDate& d)
{
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}
} // namespace

// Covers whole days, to the minute: 1 to 30 April 2021 is sent as '2021-4-1 00:00' and '2021-4-30
// 23:59'.
CDbCall CRiderService::SettlementCall(int login, const QDate& from, const QDate& to, int company)
{
    return CDbCall("ca_ReportRidersAccurate4 (%d,'%s','%s',%d)", login, ShortDay(from) + QStringLiteral(" 00:00"),
                   ShortDay(to) + QStringLiteral(" 23:59"), company);
}

CResult<std::vector<CRiderService::tagRiderSettlementRow>>
CRiderService::RiderSettlement(int login, const QDate& from, const QDate& to, int company)
{
    std::vector<tagRiderSettlementRow> rows;
    // One row is reused as the landing place for each fetched record, so it has to outlive the
    // FetchEach call.
    tagRiderSettlementRow row;
    // Columns are bound in result order: three leading fields, then one integer for each element
    // of figures, then company, remaining amount and resident number. Changing the length of
    // figures shifts every column after it. The second callback copies the filled row into the
    // list.
    const CResult<int> r = m_db.FetchEach(
        SettlementCall(login, from, to, company), OnFailure::Show,
        [&row](CDbStmt& st) {
            st.BindInt(&row.nRiderID).BindInt(&row.nRiderNo).BindText(&row.strName, kText);
            for (int& f : row.figures)
                st.BindInt(&f);
            st.BindText(&row.strCompany, kText).BindInt(&row.nLeft).BindText(&row.strResidentNo, kText);
        },
        [&] { rows.push_back(row); });
    // Rows gathered before a failure are dropped; the caller gets an empty list with the call's
    // code and message.
    if (!r)
        return CResult<std::vector<tagRiderSettlementRow>>::Fail(r.Code(), r.Message(), {});
    return rows;
}

// Dates here are zero-padded and run to the second, unlike SettlementCall: 1 April 2021 starts at
// '2021-04-01 00:00:00', and the last day ends at 23:59:59.
CDbCall CRiderService::KindRidersCall(int company, int login, const QDate& from, const QDate& to, int kind)
{
    return CDbCall("ca_GetKindRider (%d,%d,'%s','%s',%d)", company, login,
                   from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"),
                   to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"), kind);
}

CResult<std::vector<CRiderService::tagKindRiderRow>>
CRiderService::KindRiders(int company, int login, const QDate& from, const QDate& to, int kind)
{
    return m_db.FetchAll(KindRidersCall(company, login, from, to, kind), kKindRow, OnFailure::Show);
}

CResult<std::vector<CRiderService::tagInsuredRiderRow>> CRiderService::InsuredRiders(int company, int login)
{
    return m_db.FetchAll(CDbCall("ca_GetRiderBohumSearch (%d,%d)", company, login), kInsuredRow, OnFailure::Show);
}
