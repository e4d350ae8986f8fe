/*
 * Lists shared orders, looks after the companies an order can be handed to, and shares, hands over
 * or withdraws single orders. The lists go through FetchEach or FetchAll and show a failed call,
 * while most changes are only logged and return a result whose code, and often text, tells the
 * window what happened. Most requests take the company, centre or user from the application
 * object, so they act for whoever is logged in. The call money can be checked before a hand-over,
 * but the procedure's own answer still decides.
 */
#include "services/CSharingService.h"

#include "core/CObjOrder.h"
#include "core/COrderRowBinding.h"

namespace {

// Serves both the bookmarks and the regions, whose results are alike: an id, then a name.
const CRowColumns<tagShareNameRow> kNameRow = {Col(&tagShareNameRow::nID), Col(&tagShareNameRow::strName, 82)};

const CRowColumns<tagRegionCompanyRow> kRegionCompanyRow = {
    Col(&tagRegionCompanyRow::nID),    Col(&tagRegionCompanyRow::strName, 82), Col(&tagRegionCompanyRow::strPhone, 82),
    Col(&tagRegionCompanyRow::nLevel), Col(&tagRegionCompanyRow::nParent),     Col(&tagRegionCompanyRow::nShareCode),
};

const CRowColumns<tagHandOverTarget> kHandOverTarget = {
    Col(&tagHandOverTarget::nOperating), Col(&tagHandOverTarget::strName, 82), Col(&tagHandOverTarget::strPhone, 42)};

// Used by the check beforehand and by the hand-over itself. The 30,000 is plain text, while the
// test uses kMinCallMoney, so a new limit means changing both.
const QString kShortCallMoneyText = QStringLiteral("회사 콜비가 30,000원 이상이어야 이용 할수 있습니다.");

} // namespace

// ---- the lists -----------------------------------------------------------------

CResult<int> CSharingService::ReadOrderRows(const CDbCall& call, bool withCutoff, const OrderRowFn& row)
{
    // Each row: the first 60 columns of the day's order row (the directions
    // and the customer memo in 40-character buffers), then the company of
    // the cut-off test.
    CObjOrder target(true);
    // Writes into the one order used for the whole list; both objects must outlive the fetch loop.
    COrderRowBinding binding(target, COrderRowBinding::Full);
    return m_db.FetchEach(
        call, OnFailure::Show,
        [&](CDbStmt& st) {
            // The three listed columns get the smaller buffer size of 80. The cut-off company is
            // bound after these 60 and so takes column 61; binding it earlier would shift the
            // rest.
            binding.BindFirst(st, 60, {11, 17, 18}, 80);
            if (withCutoff)
                st.BindInt(&target.m_nRef62);
        },
        [&] {
            // Both steps finish the order before the callback sees it. The next fetch overwrites
            // the same object, so a callback must copy what it wants to keep.
            binding.AfterFetch();
            target.ReleaseBuffers();
            if (row)
                row(target);
        });
}

CResult<int> CSharingService::SharedOrders(int which, int carKind, const OrderRowFn& row)
{
    // This result carries the additional company column, hence the true; passing false would leave
    // the cut-off test without its value.
    return ReadOrderRows(CDbCall("ca_GonguExOrderGet5 (%d,%d,%d,%d,%d)", which, m_app.m_nCompanyCode,
                                 m_app.m_company.m_nCenterCode, m_app.m_company.m_nGroupCode, carKind),
                         true, row);
}

CResult<int> CSharingService::ShareStatus(int which, const OrderRowFn& row)
{
    // Takes the same identifiers as the shared list but no vehicle kind, and its rows are read
    // without the cut-off column.
    return ReadOrderRows(CDbCall("ca_GonguOrderGet (%d,%d,%d,%d)", which, m_app.m_nCompanyCode,
                                 m_app.m_company.m_nCenterCode, m_app.m_company.m_nGroupCode),
                         false, row);
}

// ---- the hand-over company --------------------------------------------------------

CResult<std::vector<tagShareNameRow>> CSharingService::HandOverBookmarks()
{
    return m_db.FetchAll(CDbCall("ca_GetBookmarkCom (%d)", m_app.m_nCompanyCode), kNameRow, OnFailure::Show);
}

CResult<std::vector<tagShareNameRow>> CSharingService::Regions()
{
    return m_db.FetchAll(CDbCall("ca_GetLocateGroup (%d)", m_app.m_nCompanyCode), kNameRow, OnFailure::Show);
}

CResult<std::vector<tagRegionCompanyRow>> CSharingService::RegionCompanies(int regionID)
{
    // The region alone selects the companies; the user's own company isn't sent, unlike in the two
    // lists above.
    return m_db.FetchAll(CDbCall("ca_GroupInfoSimple1 (%d)", regionID), kRegionCompanyRow, OnFailure::Show);
}

CResult<> CSharingService::AddHandOverBookmark(int target, const QString& name)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_AddBookmarkCom(%d, %d, '%s')", m_app.m_nCompanyCode, target, name), OnFailure::Log);
    // Testing the value alone is enough, because a failed call leaves 0 or -1 here. The success
    // result carries a text to show as well.
    if (r.Value() > 0)
        return CResult<>({}, QStringLiteral("등록이 되었습니다."));
    return CResult<>::Fail(r ? r.Value() : r.Code(), QStringLiteral("지정업체 등록이 실패 했습니다."));
}

CResult<> CSharingService::DeleteHandOverBookmark(int target)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_DelBookmarkCom(%d, %d)", m_app.m_nCompanyCode, target), OnFailure::Log);
    // As with adding, a positive answer is the success and a failed call can't produce one.
    if (r.Value() > 0)
        return CResult<>({}, QStringLiteral("삭제 되었습니다."));
    return CResult<>::Fail(r ? r.Value() : r.Code(), QStringLiteral("지정업체 삭제작업을 실패 했습니다."));
}

CResult<tagHandOverTarget> CSharingService::OperatingHandOverTarget(int target)
{
    CResult<tagHandOverTarget> r =
        m_db.FetchOne(CDbCall("ca_FindBookmarkComData (%d)", target), kHandOverTarget, OnFailure::Show);
    // Finding the company isn't enough: nOperating must be at least 1.
    if (r && r->nOperating >= 1)
        return r;
    // One text covers a company that has stopped, an unknown one and a failed call; the code
    // separates them, being 0 for the first and the fetch's own code for the others. The row is
    // passed along, so a stopped company's name and phone remain available.
    return CResult<tagHandOverTarget>::Fail(r ? 0 : r.Code(),
                                            QStringLiteral("더이상 운영하지 않는 업체입니다.\n확인 후 다시 시도하세요!"),
                                            r.Value());
}

CResult<int> CSharingService::CheckCallMoney()
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_GetCallMoney (%d)", m_app.m_company.m_nCenterCode), OnFailure::Log);
    // A failed read answers 0: too little then.
    const int money = r ? r.Value() : 0;
    // A balance equal to the minimum passes. The refusal still carries the amount as its value,
    // which is 0 when the read failed.
    if (money < kMinCallMoney)
        return CResult<int>::Fail(kShortCallMoney, kShortCallMoneyText, money);
    return CResult<int>(money);
}

// ---- sharing and hand-over -----------------------------------------------------------

CResult<> CSharingService::SetShareKind(int orderID, int kind)
{
    // Sends the user's name, whereas the hand-over sends the user's id.
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_State_GongU_101 (%d, %d,'%s')", orderID, kind, m_app.m_strUserName), OnFailure::Log);
    // A failed call returns a code without a text, as does an unexpected answer below. Only the
    // call-money refusal is worded here, so the caller must supply the rest.
    if (!r)
        return CResult<>::Fail(r.Code());
    if (r.Value() == kShortCallMoney)
        return CResult<>::Fail(kShortCallMoney,
                               QStringLiteral("회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다."));
    if (r.Value() != 1)
        return CResult<>::Fail(r.Value());
    return CResult<>();
}

CResult<> CSharingService::HandOver(int orderID, int company)
{
    // Only the answer 1 means the order was handed over. The two named refusals are tested first
    // to get their own texts; any other number is reported as an order or company not found.
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_OrderPush(%d, %d, %d)", orderID, company, m_app.m_nUserID), OnFailure::Log);
    if (!r)
        return CResult<>::Fail(r.Code(), QStringLiteral("오더넘김을 실패하였습니다."));
    // The server checks the call money again, in the hand-over itself.
    if (r.Value() == kShortCallMoney)
        return CResult<>::Fail(kShortCallMoney, kShortCallMoneyText);
    if (r.Value() == kHandOverRefused)
        return CResult<>::Fail(kHandOverRefused, QStringLiteral("오더넘김을 할 수 없는 오더입니다."));
    if (r.Value() != 1)
        return CResult<>::Fail(r.Value(), QStringLiteral("오더 또는 넘길 업체를 찾을 수 없습니다."));
    return CResult<>();
}

// Gives both withdrawal calls the same answers and texts.
CResult<int> CSharingService::Withdrawn(const CResult<int>& r)
{
    // A call that failed has not withdrawn anything.
    if (!r)
        return CResult<int>::Fail(r.Code(), QStringLiteral("오더 넘김취소를 실패하였습니다."));
    switch (r.Value()) {
    case kPickedUp:
        return CResult<int>::Fail(kPickedUp, QStringLiteral("픽업처리가된 오더입니다. 오더넘김 취소를 할 수 없습니다."));
    case kNotHandedOver:
        return CResult<int>::Fail(kNotHandedOver, QStringLiteral("이미 오더넘김이 취소되었습니다.."));
    case kWithdrawFailed:
        return CResult<int>::Fail(kWithdrawFailed, QStringLiteral("오더 넘김취소를 실패하였습니다."));
    // Any answer other than the three refusals passes through as a success with its value intact.
    default:
        return r;
    }
}

CResult<int> CSharingService::WithdrawHandOver(int orderID)
{
    return Withdrawn(
        m_db.Exec(CDbCall("ca_OrderPushCancel(%d, '%s')", orderID, m_app.m_strLoginName), OnFailure::Log));
}

CResult<int> CSharingService::WithdrawHandOverOfCancelled(int orderID)
{
    // The same procedure name with the order alone; no login name is sent for an order already
    // cancelled.
    return Withdrawn(m_db.Exec(CDbCall("ca_OrderPushCancel(%d)", orderID), OnFailure::Log));
}

// ---- the program company's pool ------------------------------------------------------

CResult<> CSharingService::SetPartnerPool(int orderID, int value)
{
    // The procedure answers with a row holding a time and a text, not with a return value. No row
    // callback is needed, because both stay in these variables after the loop.
    SQL_TIMESTAMP_STRUCT stamp{};
    QString text;
    const CResult<int> r = m_db.FetchEach(
        CDbCall("lg_SetCoaliOrder (%d, %d)", orderID, value), OnFailure::Show,
        [&](CDbStmt& st) { st.BindTimestamp(&stamp).BindText(&text, 256); }, {});
    // Without a row the time stays the zero date: too old, like a stale answer.
    QDateTime answered = COrderFields::ZeroDateTime();
    // A year of 0 means that no time arrived. A time that doesn't form a valid date is ignored as
    // well, and both leave the zero date, which fails the test below.
    if (stamp.year > 0) {
        const QDateTime t(QDate(stamp.year, stamp.month, stamp.day), QTime(stamp.hour, stamp.minute, stamp.second));
        if (t.isValid())
            answered = t;
    }
    // Success needs a time no more than a day old and an empty text. At noon on 10 May, an answer
    // stamped 9 May 11:59 is refused and one stamped 9 May 12:30 is accepted. The code tells a
    // failed call, a missing row (kNoRow) and a refused row (-1) apart.
    if (answered < QDateTime::currentDateTime().addDays(-1) || !text.isEmpty())
        return CResult<>::Fail(!r ? r.Code() : r.Value() == 0 ? int(CResultCode::kNoRow) : -1, text);
    return CResult<>();
}

CResult<> CSharingService::ConfirmPartnerShare(int orderID, int value)
{
    // The company comes before the order here, and the user's id goes last.
    const CResult<int> r = m_db.Exec(
        CDbCall("ca_SetLogiShare (%d, %d, %d, %d)", m_app.m_nCompanyCode, orderID, value, m_app.m_nUserID),
        OnFailure::Log);
    if (!r)
        return CResult<>::Fail(r.Code());
    // Only 1 confirms the share. Another answer becomes the code of a failure without a text,
    // which the caller has to word.
    if (r.Value() != 1)
        return CResult<>::Fail(r.Value());
    return CResult<>();
}
