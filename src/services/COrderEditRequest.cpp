/*
 * Builds the request that changes a stored order, sends it and turns the answer into a verdict.
 * Choose picks the procedure, Args lays out the form, the context and the path in that procedure's
 * order, and Call adds the loaded row version and packs the values into array texts. Run fetches
 * the one answer row, and Judge sorts it into saved, refused or failed. The form must already hold
 * the new state and rider when Call reads it.
 */
#include "services/COrderEditRequest.h"

#include "core/TextHelpers.h"
#include "services/CServiceDb.h"

QString COrderEditRequest::ArrayText(std::vector<CDbCall::Arg>::const_iterator begin,
                                     std::vector<CDbCall::Arg>::const_iterator end)
{
    QStringList items;
    for (auto it = begin; it != end; ++it) {
        QString t = std::holds_alternative<int>(*it) ? QString::number(std::get<int>(*it)) : std::get<QString>(*it);
        // Backslashes are doubled before the quotes are escaped; the other way round, the
        // backslash put before a quote would itself be doubled.
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        // Numbers are quoted like texts, and the quotes keep a comma or brace inside a text from
        // splitting the array: 5 and a,b give {"5","a,b"}. An empty range gives {}.
        items << QLatin1Char('"') + t + QLatin1Char('"');
    }
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

COrderEditRequest::Proc COrderEditRequest::Choose(bool consignmentShown, int choice)
{
    // The choice is not looked at once the consignment window was shown, so a choice of 2 still
    // gives Edit115 then.
    if (consignmentShown)
        return Proc::Edit115;
    return choice == 2 ? Proc::Edit114Penalty : Proc::Edit114;
}

std::vector<CDbCall::Arg> COrderEditRequest::Args(const COrderFormState& f, const COrderNewRequest::tagContext& c,
                                                  Action action, Proc proc, const tagPath& path)
{
    COrderNewRequest::tagPhones p;
    // The orderer's phone goes as digits for Cancel under each procedure, but for Edit and
    // CancelMenu only under Edit115; otherwise it goes as typed.
    p.bPhone = action == Action::Cancel
               || (proc == Proc::Edit115 && (action == Action::Edit || action == Action::CancelMenu));
    p.bTel2 = p.bTel = action != Action::Receive;
    // The path, not the form's own m_bReserve, decides on the reservation time. Without it an
    // invalid time is passed, which TimeText turns into the zero time.
    std::vector<CDbCall::Arg> a = COrderNewRequest::HeadArgs(f, c, p, path.bReserve ? c.dtReserve : QDateTime());
    a.insert(a.end(), {int(f.m_bPastOrder), f.m_nStateSeen, f.m_nRiderSeen, f.m_nTransferKind, int(f.m_bConsignment)});
    const QString happy = StripPhone(f.m_strHappyCall);
    if (proc == Proc::Edit115) {
        for (const QString& s : f.m_strConsign)
            a.emplace_back(s);
        // These eight values end at place 81: 62 from HeadArgs, 5 for the states and transfer, 6
        // consignment texts and these 8. Call cuts the list there.
        a.insert(a.end(), {COrderNewRequest::TimeText(f.m_dtConsign1), COrderNewRequest::TimeText(f.m_dtConsign2),
                           c.nUserID, f.m_nDispatchDistance, path.nReasonCode, path.strReason, f.m_nStartDongId,
                           f.m_nDestDongId});
        // Both arrangements fill places 82-88 with seven values. The wait one leaves out the
        // happy-call number and ends with the partner share; the other starts with the happy-call
        // number and has no partner share.
        if (WaitArrangement(action))
            a.insert(a.end(), {f.m_nFareType, f.m_strExtRiderName, f.m_strExtRiderTel, f.m_strExtCarNo,
                               int(f.m_bAutoReleaseLimit), int(f.m_bAutoShare), f.m_nPartnerShare});
        else
            a.insert(a.end(), {happy, f.m_nFareType, f.m_strExtRiderName, f.m_strExtRiderTel, f.m_strExtCarNo,
                               int(f.m_bAutoReleaseLimit), int(f.m_bAutoShare)});
    } else {
        // Thirteen values follow the first 67 here, without the consignment texts and times or the
        // user id; with the 26 added below they make 106.
        a.insert(a.end(), {f.m_nDispatchDistance, path.nReasonCode, path.strReason, f.m_nStartDongId,
                           f.m_nDestDongId, happy, f.m_nFareType, f.m_strExtRiderName, f.m_strExtRiderTel,
                           f.m_strExtCarNo, int(f.m_bAutoReleaseLimit), int(f.m_bAutoShare), f.m_nPartnerShare});
    }
    a.emplace_back(int(f.m_bFixCarKind));
    COrderNewRequest::AppendCargoArgs(a, f, c);
    return a;
}

CDbCall COrderEditRequest::Call(const COrderFormState& f, const COrderNewRequest::tagContext& c, Action action,
                                Proc proc, const tagPath& path)
{
    std::vector<CDbCall::Arg> a = Args(f, c, action, proc, path);
    // The server refuses the save when the order changed since it was loaded.
    a.emplace_back(f.m_nVersionSeen);
    if (proc != Proc::Edit115) {
        const QString list = ArrayText(a.begin(), a.end());
        return proc == Proc::Edit114 ? CDbCall("ca_SOrderEdit114 ('%s')", list)
                                     : CDbCall("ca_SOrderEdit114_Penalty ('%s')", list);
    }
    // The offsets rest on the counts in Args and HeadArgs: a value added before place 88 shifts
    // both cuts, and the single values then no longer match the formats below.
    std::vector<CDbCall::Arg> sent = {ArrayText(a.begin(), a.begin() + 81)};
    sent.insert(sent.end(), a.begin() + 81, a.begin() + 88);
    sent.emplace_back(ArrayText(a.begin() + 88, a.end()));
    // The formats differ in the types of the seven middle values: the wait one starts with the int
    // fare type, the other with the happy-call text. Both take nine parameters.
    return WaitArrangement(action)
               ? CDbCall(QStringLiteral("ca_SOrderEdit115 ('%s',%d,'%s','%s','%s',%d,%d,%d,'%s')"), std::move(sent))
               : CDbCall(QStringLiteral("ca_SOrderEdit115 ('%s','%s',%d,'%s','%s','%s',%d,%d,'%s')"), std::move(sent));
}

COrderEditRequest::tagResult COrderEditRequest::Run(CPloverApp& app, const CDbCall& call)
{
    CServiceDb db(app);
    return Run(db, call);
}

COrderEditRequest::tagResult COrderEditRequest::Run(CServiceDb& db, const CDbCall& call)
{
    static const CRowColumns<tagResult> kColumns = {Col(&tagResult::nResult)};
    CResult<tagResult> r = db.FetchOne(call, kColumns, OnFailure::Show);
    // The row has one column, so bRow is not filled by the fetch and is set from its success.
    r.Value().bRow = r.Ok();
    return r.Value();
}

COrderEditRequest::tagVerdict COrderEditRequest::Judge(const tagResult& r)
{
    struct Refusal {
        int code;
        const char* message;
        bool reload;
    };
    static const Refusal kRefusals[] = {
        {kRiderChanged, "수정중 다른기사가 배차되었습니다", true},
        {kBadCustomer, "고객 정보가 잘못되었습니다.", false},
        {kSharedCallMoney, "회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다.", false},
        {kStateChanged, "수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요", true},
        {kPastPartnerShare, "플사공유된 과거오더는 수정할 수 없습니다.\n\n오더를 다시 확인해 주세요", true},
        {kCompanyLocked, "수주회사가 잠겨 있는 오더는 수정하실수 없습니다.\n\n오더를 다시 확인해 주세요", true},
        {kCompanyCharge, "수주회사의 충전금이 부족합니다.\n\n오더를 다시 확인해 주세요", true},
        {kTooOld, "45일 지난 오더는 수정하실 수 없습니다.", true},
        {kNoPastRight, "지난오더수정 권한이 없어 지난 오더를 수정할 수 없습니다.", false},
    };
    tagVerdict v;
    // Without a row nResult says nothing, so the default verdict, Failed with no message, is
    // returned.
    if (!r.bRow)
        return v;
    for (const Refusal& k : kRefusals)
        if (k.code == r.nResult) {
            v.outcome = Outcome::Refused;
            v.strMessage = QString::fromUtf8(k.message);
            v.bReload = k.reload;
            v.bChangedElsewhere = k.code == kStateChanged;
            return v;
        }
    // Reached only by codes outside the table: 4711 is saved as order 4711, while 0 or -950 is a
    // failure without a message.
    v.outcome = r.nResult > 0 ? Outcome::Saved : Outcome::Failed;
    if (v.outcome == Outcome::Saved)
        v.nOrderId = r.nResult;
    return v;
}
