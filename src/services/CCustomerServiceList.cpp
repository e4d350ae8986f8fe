/*
 * Runs the customer list searches and streams their rows to a callback instead of collecting them.
 * Each public search builds its call, names one of three column layouts and passes both to Search.
 * Search binds one customer object and one set of timestamps, and for each fetched row converts
 * the times and calls back. The layouts share their first 23 columns and differ after that, so a
 * call must be paired with the layout its procedure returns. Deleting a customer is the one plain
 * command here.
 */
#include "services/CCustomerService.h"

#include "core/DateHelpers.h"

namespace {
constexpr int kShortText = 80;   // 39 characters
constexpr int kLongText = 4096;  // 2047 characters
constexpr int kCutText = 1024;   // 511 characters

// Raw timestamps as the driver writes them; Search converts them into the customer's date fields
// after each row.
struct RowTimes {
    SQL_TIMESTAMP_STRUCT firstUse{};
    SQL_TIMESTAMP_STRUCT lastUse{};
    SQL_TIMESTAMP_STRUCT third{};
};

// Columns 1-23, shared by both layouts; the short row cuts the address and
// column 19.
void BindLead(CDbStmt& st, CObjCustomer& c, RowTimes& t, bool shortRow)
{
    // The cut applies to two columns only, the address and m_strCol21. The order memo and the memo
    // keep the long size in both layouts.
    const int cut = shortRow ? kCutText : kLongText;
    st.BindInt(&c.m_nCustomerID).BindText(&c.m_strName, kShortText).BindText(&c.m_strTel, kShortText);
    st.BindText(&c.m_strBaseDong, kShortText).BindText(&c.m_strCol6, kShortText).BindText(&c.m_strAddress, cut);
    st.BindShort(&c.m_nCorporate).BindInt(&c.m_nDoneCount).BindInt(&c.m_nMileage).BindBool(&c.m_bCol12);
    st.BindTimestamp(&t.firstUse).BindTimestamp(&t.lastUse).BindText(&c.m_strOrderMemo, kLongText);
    st.BindText(&c.m_strCol16, kShortText).BindText(&c.m_strManagerTel, kShortText);
    st.BindText(&c.m_strBizName, kShortText).BindInt(&c.m_nCol17).BindTimestamp(&t.third);
    st.BindText(&c.m_strCol21, cut).BindText(&c.m_strMemo, kLongText).BindInt(&c.m_nPosX).BindInt(&c.m_nPosY);
    st.BindBool(&c.m_bNoBaechaHappyCall);
}

// The full row: 35 columns, or the first 33 of them.
void BindFullRow(CDbStmt& st, CObjCustomer& c, RowTimes& t, int columns)
{
    BindLead(st, c, t, false);
    st.BindBool(&c.m_bNoDoneHappyCall).BindBool(&c.m_bCol20).BindInt(&c.m_nCol24);
    st.BindText(&c.m_strDept, kShortText).BindInt(&c.m_nPayKind).BindText(&c.m_strManager, kShortText);
    st.BindText(&c.m_strWebID, kShortText).BindText(&c.m_strWebPW, kShortText);
    st.BindText(&c.m_strMobile, kShortText).BindText(&c.m_strSalesman, kShortText);
    // 23 lead columns and the 10 above make 33; the last two exist only in the 35-column form.
    // With 33, m_strTel2 and m_strCol43 keep what the object was constructed with.
    if (columns > 33)
        st.BindText(&c.m_strTel2, kShortText).BindText(&c.m_strCol43, kShortText);
}

void BindShortRow(CDbStmt& st, CObjCustomer& c, RowTimes& t)
{
    // 32 columns in all. m_bNoDoneHappyCall is not among them, so column 24 is m_bCol20 here,
    // while in the full row that field is column 25.
    BindLead(st, c, t, true);
    st.BindBool(&c.m_bCol20).BindInt(&c.m_nCol24).BindText(&c.m_strDept, kShortText);
    st.BindInt(&c.m_nPayKind).BindText(&c.m_strManager, kShortText).BindText(&c.m_strWebID, kShortText);
    st.BindText(&c.m_strWebPW, kShortText).BindText(&c.m_strMobile, kShortText);
    st.BindText(&c.m_strSalesman, kShortText);
}

// Full has 35 columns, FullNoTail the first 33 of them, Short 32 in an order of its own after the
// lead.
enum class Layout { Full, FullNoTail, Short };

CResult<int> Search(CServiceDb& db, const CDbCall& call, Layout layout,
                    const CCustomerService::CustomerRowFn& onRow)
{
    // One object serves the whole result and is overwritten by every row, so a callback that wants
    // to keep a customer must copy it.
    CObjCustomer customer(true);
    RowTimes times;
    const auto bind = [&](CDbStmt& st) {
        switch (layout) {
        case Layout::Full: BindFullRow(st, customer, times, 35); break;
        case Layout::FullNoTail: BindFullRow(st, customer, times, 33); break;
        case Layout::Short: BindShortRow(st, customer, times); break;
        }
    };
    const auto each = [&] {
        // The conversion has to come before onRow, otherwise the callback would see the dates of
        // the row before.
        customer.m_dtFirstUse = ToOleDateTime(times.firstUse);
        customer.m_dtLastUse = ToOleDateTime(times.lastUse);
        customer.m_dtTime3 = ToOleDateTime(times.third);
        // An empty callback is allowed: the rows are still fetched, and the result of the fetch is
        // returned as usual.
        if (onRow)
            onRow(customer);
    };
    return db.FetchEach(call, OnFailure::Show, bind, each);
}
} // namespace

CDbCall CCustomerService::FindCustomerListCall(int company, int customerClass, int field, int groupKind,
                                               const QString& text)
{
    // The leading "%" is the call's own; the server takes the rest literally.
    return CDbCall("ca_CustomerFind4 (%d,%d,%d,%d,'%s')", company, customerClass - 1, field, groupKind - 1,
                   QStringLiteral("%") + text);
}

CResult<int> CCustomerService::FindCustomerList(int company, int customerClass, int field, int groupKind,
                                                const QString& text, const CustomerRowFn& onRow)
{
    return Search(m_db, FindCustomerListCall(company, customerClass, field, groupKind, text), Layout::Full, onRow);
}

CResult<int> CCustomerService::DuplicateCustomers(int company, const CustomerRowFn& onRow)
{
    return Search(m_db, CDbCall("ca_CustomerDupSearch1 (%d)", company), Layout::Short, onRow);
}

CResult<int> CCustomerService::CustomersWithoutAddress(int company, const CustomerRowFn& onRow)
{
    return Search(m_db, CDbCall("ca_CustomerNoAddFind (%d)", company), Layout::FullNoTail, onRow);
}

CDbCall CCustomerService::CustomersByKindCall(const tagCustomerKindSearch& s)
{
    // nClass and nGroupKind are lowered by one as in FindCustomerListCall; nKind and the count
    // limits are not.
    return CDbCall("ca_CustomerFindEx1b (%d,%d,%d,%d,%d,%d,'%s','%s')", s.nCompany, s.nClass - 1, s.nKind,
                   s.nGroupKind - 1, s.nCountFrom, s.nCountTo, s.strFrom, s.strTo);
}

CResult<int> CCustomerService::CustomersByKind(const tagCustomerKindSearch& search, const CustomerRowFn& onRow)
{
    return Search(m_db, CustomersByKindCall(search), Layout::Short, onRow);
}

CResult<int> CCustomerService::DeleteCustomer(int customerId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_CustomerDel (%d)", customerId), OnFailure::Log);
    if (!r)
        return CResult<int>::Fail(r.Code(), QString(), 0);
    // Exactly 1 means deleted. Neither failure carries a text and the executor only logs, so
    // telling the user is up to the caller.
    if (r.Value() != 1)
        return CResult<int>::Fail(r.Value(), QString(), r.Value());
    return r;
}

CResult<int> CCustomerService::FetchCustomerRows(CServiceDb& db, const CDbCall& call, const CustomerRowFn& onRow)
{
    // For calls built elsewhere, on the connection the caller passes. The call must return the 33
    // columns of the full row in their order.
    return Search(db, call, Layout::FullNoTail, onRow);
}
