/*
 * Turns an edited order into a stored-procedure call, runs it and explains the answer. Choose
 * picks the procedure, Args lays the values out in the order it expects, and Call adds the version
 * seen and packs them into array text. Run sends the call and fetches one result code, which Judge
 * turns into saved, refused or failed. The values travel by position alone, so Args and the cuts
 * made in Call have to be changed together.
 */
#include "orders/entry/COrderEditRequest.h"

#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"

#include <sqlext.h>

// Writes the values as one array literal, with numbers quoted like texts: 7 and a"b become
// {"7","a\"b"}. An empty range gives {}.
QString COrderEditRequest::ArrayText(std::vector<CDbCall::Arg>::const_iterator begin,
                                     std::vector<CDbCall::Arg>::const_iterator end)
{
    QStringList items;
    for (auto it = begin; it != end; ++it) {
        QString t = std::holds_alternative<int>(*it) ? QString::number(std::get<int>(*it)) : std::get<QString>(*it);
        // Backslashes are doubled before quotes are escaped; the other way round, the backslash
        // just put before a quote would be doubled as well.
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        items << QLatin1Char('"') + t + QLatin1Char('"');
    }
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

COrderEditRequest::Proc COrderEditRequest::Choose(bool consignmentShown, int choice)
{
    // A consignment on show decides alone; choice 2, the penalty variant, counts only without one.
    if (consignmentShown)
        return Proc::Edit115;
    return choice == 2 ? Proc::Edit114Penalty : Proc::Edit114;
}

std::vector<CDbCall::Arg> COrderEditRequest::Args(const COrderFormState& f, const COrderNewRequest::tagContext& c,
                                                  Action action, Proc proc, const tagPath& path)
{
    // Receive sends the start and destination numbers as typed; the other actions send them
    // through StripPhone.
    const bool typedTel = action == Action::Receive;
    auto tel = [&](const QString& t) { return typedTel ? t : StripPhone(t); };
    // The customer's own number follows a separate rule. An Edit through Edit115 strips it, while
    // the same Edit through Edit114 sends it as it stands in the form. Cancel strips it with
    // whichever procedure is used.
    const bool digitPhone = proc == Proc::Edit115
                            && (action == Action::Edit || action == Action::CancelMenu || action == Action::Cancel);
    const bool cancelClick = action == Action::Cancel;
    // These 67 values open the list for every procedure. Each has a fixed place, so one added or
    // removed here shifts all that follow and the cuts in Call. Without path.bReserve an empty
    // time goes out in the reservation's place, which keeps the count the same.
    std::vector<CDbCall::Arg> a = {
        f.m_nOrderId, f.m_nCompanyId, c.nCenterCode, c.nGroupCode, f.m_nCustomerId, f.m_nRiderId,
        c.strUserName, digitPhone || cancelClick ? StripPhone(f.m_strPhone) : f.m_strPhone, f.m_strCustName,
        f.m_nStartCustomerId, f.m_strStartName, f.m_strStartDept, f.m_strStartContact, f.m_strStartDong,
        f.m_strStartMap, tel(f.m_strStartTel2), tel(f.m_strStartTel), f.m_nStartX, f.m_nStartY,
        f.m_nDestCustomerId, f.m_strDestName, f.m_strDestDept, f.m_strDestContact, f.m_strDestDong,
        f.m_strDestMap, tel(f.m_strDestTel2), tel(f.m_strDestTel), f.m_nDestX, f.m_nDestY,
        f.m_strCustMemo, f.m_nState, COrderNewRequest::TimeText(c.dtReceipt),
        COrderNewRequest::TimeText(path.bReserve ? c.dtReserve : QDateTime()),
        ParseMoney(f.m_strReleaseMinutes), int(f.m_bReleaseWait), f.m_strRemark,
        f.m_nPayKind, f.m_nCreditKind, f.m_nCarKind, f.m_nTruckTon, f.m_nTripKind, f.m_nSurchargeKind,
        int(f.m_bPickupReturn), f.m_nShareKind, f.m_strVia, int(f.m_bExpress), int(f.m_bOtherRegion),
        int(f.m_bNoCommission),
        ParseMoney(f.m_strFareBasic), ParseMoney(f.m_strFareExtra), ParseMoney(f.m_strFareDiscount),
        ParseMoney(f.m_strFareConsign), ParseMoney(f.m_strFareTotal), int(f.m_bChargeCustomer),
        ParseMoney(f.m_strFareCustomer), f.m_strChargeMemo, int(f.m_fDistance), c.nDispatchGroup,
        ParseMoney(f.m_strStartCode1), ParseMoney(f.m_strStartCode2), ParseMoney(f.m_strDestCode1),
        ParseMoney(f.m_strDestCode2), int(f.m_bPastOrder), f.m_nStateSeen, f.m_nRiderSeen,
        f.m_nTransferKind, int(f.m_bConsignment),
    };
    const QString happy = StripPhone(f.m_strHappyCall);
    // Call cuts this variant after 81 values: the 67 above, the consignment texts and the 8
    // inserted next. That adds up only if m_strConsign holds 6 texts.
    if (proc == Proc::Edit115) {
        for (const QString& s : f.m_strConsign)
            a.emplace_back(s);
        a.insert(a.end(), {COrderNewRequest::TimeText(f.m_dtConsign1), COrderNewRequest::TimeText(f.m_dtConsign2),
                           c.nUserID, f.m_nDispatchDistance, path.nReasonCode, path.strReason, f.m_nStartDongId,
                           f.m_nDestDongId});
        // Both branches add exactly 7 values, which Call sends as separate arguments. The wait
        // arrangement ends with the partner share, where the other begins with the happy call
        // number.
        if (WaitArrangement(action))
            a.insert(a.end(), {f.m_nFareType, f.m_strExtRiderName, f.m_strExtRiderTel, f.m_strExtCarNo,
                               int(f.m_bAutoReleaseLimit), int(f.m_bAutoShare), f.m_nPartnerShare});
        else
            a.insert(a.end(), {happy, f.m_nFareType, f.m_strExtRiderName, f.m_strExtRiderTel, f.m_strExtCarNo,
                               int(f.m_bAutoReleaseLimit), int(f.m_bAutoShare)});
    } else {
        // This variant travels as a single array, so it carries both the happy call number and the
        // partner share and needs no cut.
        a.insert(a.end(), {f.m_nDispatchDistance, path.nReasonCode, path.strReason, f.m_nStartDongId,
                           f.m_nDestDongId, happy, f.m_nFareType, f.m_strExtRiderName, f.m_strExtRiderTel,
                           f.m_strExtCarNo, int(f.m_bAutoReleaseLimit), int(f.m_bAutoShare), f.m_nPartnerShare});
    }
    // The truck, address and commission values close the list for every procedure; for Edit115
    // they begin at index 88.
    a.insert(a.end(), {
        int(f.m_bFixCarKind), c.nTruckKind, f.m_nLoadShare, c.nWeight, c.nVolume, f.m_nLoadMethod,
        f.m_nUnloadMethod, f.m_nLoadDay, f.m_nUnloadDay, ParseMoney(f.m_strLoadDays), ParseMoney(f.m_strUnloadDays),
        c.nLoadAmPm, c.nUnloadAmPm, c.nLoadHour, c.nUnloadHour, c.nLoadMinute, c.nUnloadMinute,
        f.m_strStartAddr1, f.m_strStartAddr2, f.m_strStartAddr3, f.m_strDestAddr1, f.m_strDestAddr2,
        f.m_strDestAddr3, int(f.m_bCommission), ParseMoney(f.m_strCommission), f.m_nInvoiceKind,
    });
    return a;
}

CDbCall COrderEditRequest::Call(const COrderFormState& f, const COrderNewRequest::tagContext& c, Action action,
                                Proc proc, const tagPath& path)
{
    // The version must come after everything Args gives, as the last element of the last array.
    std::vector<CDbCall::Arg> a = Args(f, c, action, proc, path);
    // The server refuses the save when the order changed since it was loaded.
    a.emplace_back(f.m_nVersionSeen);
    if (proc != Proc::Edit115) {
        const QString list = ArrayText(a.begin(), a.end());
        return proc == Proc::Edit114 ? CDbCall("ca_SOrderEdit114 ('%s')", list)
                                     : CDbCall("ca_SOrderEdit114_Penalty ('%s')", list);
    }
    // Values 0 to 80 form the first array, 81 to 87 go singly and the rest, with the version, form
    // the second array: nine arguments in all.
    std::vector<CDbCall::Arg> sent = {ArrayText(a.begin(), a.begin() + 81)};
    sent.insert(sent.end(), a.begin() + 81, a.begin() + 88);
    sent.emplace_back(ArrayText(a.begin() + 88, a.end()));
    // The two formats differ because the single values do: the wait arrangement starts with the
    // fare type, a number, and the other with the happy call number, a text. Each must match its
    // branch in Args.
    return WaitArrangement(action)
               ? CDbCall(QStringLiteral("ca_SOrderEdit115 ('%s',%d,'%s','%s','%s',%d,%d,%d,'%s')"), std::move(sent))
               : CDbCall(QStringLiteral("ca_SOrderEdit115 ('%s','%s',%d,'%s','%s','%s',%d,%d,'%s')"), std::move(sent));
}

COrderEditRequest::tagResult COrderEditRequest::Run(CPloverApp& app, const CDbCall& call)
{
    tagResult r;
    CDbStmt st(app);
    // The column is bound to r's own field, so r has to live until the statement is closed.
    st.BindInt(&r.nResult);
    const short rc = app.Exec(st, call);
    // SQL_SUCCESS_WITH_INFO is a success that carries a notice, so its row is fetched too. After
    // another code, or when there is no row, bRow tells that nResult means nothing.
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO)
        r.bRow = st.Fetch();
    st.Close();
    return r;
}

COrderEditRequest::tagVerdict COrderEditRequest::Judge(const tagResult& r)
{
    struct Refusal {
        int code;
        const char* message;
        bool reload;
    };
    // Reload is true where the order should be loaded again after the message, and false where the
    // user can correct the entry or simply lacks the means or right. A new refusal code needs a
    // row here, or it is judged by its sign alone.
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
    // Without a row there is no code to judge, so the verdict keeps its default values.
    if (!r.bRow)
        return v;
    for (const Refusal& k : kRefusals)
        if (k.code == r.nResult) {
            v.outcome = Outcome::Refused;
            v.strMessage = QString::fromUtf8(k.message);
            v.bReload = k.reload;
            // A changed rider also asks for a reload but doesn't set this flag; only kStateChanged
            // does.
            v.bChangedElsewhere = k.code == kStateChanged;
            return v;
        }
    // Reached by codes not in the table: a positive one means saved, while 0 and negative ones
    // mean failed, with no message set here.
    v.outcome = r.nResult > 0 ? Outcome::Saved : Outcome::Failed;
    return v;
}
