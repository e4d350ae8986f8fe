// Sharing orders with other call centres, handing them over to one company
// and withdrawing that, the program company's shared pool, the alert for its
// bad outside riders, and the copy of an order into an outside dispatch
// program. Every change is made on the server and the order re-read after it.
#include "orders/board/CViewHome.h"

#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/board/CRecordHome.h"
#include "orders/handover/COutsideDriverNone.h"
#include "orders/handover/COutsideHandOver.h"
#include "platform/CReportControl.h"
#include "platform/MessageBox.h"
#include "services/CSharingService.h"

#include <QThread>

namespace {

// The company whose riders take the orders of its shared pool.
constexpr int kProgramCompany = 1573;

const QString kWarning = QStringLiteral("경고");

// States 3 to 6 are dispatch, progress, pickup and completion, the four that OnShare's message
// lists. Received (2) and cancelled (7) are outside the range.
bool Dispatched(int state) { return state >= 3 && state <= 6; }

} // namespace

void CViewHome::SetShareDialogs(std::unique_ptr<IShareDialogs> dialogs)
{
    // The board owns the dialogs from here on. Passing null takes them away, and
    // IsShareCommandBuilt then reports 32895 and 32926 as not available.
    m_pShareDialogs = std::move(dialogs);
    UpdateCommandStates();
}

void CViewHome::SetOutsideDriver(std::unique_ptr<IOutsideDispatchDriver> driver)
{
    // The driver is owned here as well. After a null one, the next outside hand-over puts a
    // COutsideDriverNone in its place.
    m_pOutsideDriver = std::move(driver);
}

bool CViewHome::IsShareCommand(int id)
{
    // This list must agree with the switches in OnShareCommand and OnShare: an id missing here is
    // not routed to them by ChangeOrderState, and OnShareCommand refuses it too.
    switch (id) {
    case 179: case 180: case 181: case 32914: case 32915:
    case 32895: case 32896: case 32918: case 32926:
    case 32911: case 32913: case 32934:
        return true;
    default:
        return false;
    }
}

bool CViewHome::IsShareCommandBuilt(int id) const
{
    switch (id) {
    // The company choice and the bad-rider registration are windows of
    // their own; without them the commands stay disabled.
    case 32895:
        return m_pShareDialogs && m_pShareDialogs->CanChooseHandOverCompany();
    case 32926:
        return m_pShareDialogs && m_pShareDialogs->CanRegisterBadRider();
    default:
        return IsShareCommand(id);
    }
}

void CViewHome::OnShareCommand(int id)
{
    // Availability is tested again here, because the id may come from a caller that did not look
    // at the greyed state.
    if (!m_pSelOrder || !IsShareCommandBuilt(id))
        return;
    switch (id) {
    case 32895: OnHandOver(); break;
    case 32896: OnHandOverCancel(); break;
    case 32918: ShareToProgramCompany(true); break;
    case 32926: OnBadOutsideRider(); break;
    case 32911: HandOverToInsung(); break;
    case 32934: HandOverToInsungDirect(); break;
    case 32913: HandOverToQuickBe(); break;
    // What is left are the plain share kinds 179, 180, 181, 32914 and 32915, which OnShare maps to
    // a number.
    default: OnShare(id); break;
    }
}

// ---- sharing -----------------------------------------------------------------------

void CViewHome::OnShare(int id)
{
    CPloverApp* app = CPloverApp::Instance();
    if (!m_pSelOrder || !app)
        return;
    const CObjOrder& o = *m_pSelOrder;
    // An order in the program company's pool has to leave it through ShareToProgramCompany before
    // its share kind can change.
    if (o.m_bPartnerShare) {
        ShowMessageBox(QStringLiteral("프로그램 공유된 건은 공유상태를 변경할 수 없습니다."), kWarning,
                       MB_OK | MB_ICONWARNING);
        return;
    }
    if (Dispatched(o.m_nState)) {
        ShowMessageBox(QStringLiteral("배차, 진행, 픽업, 완료에서는\n\n[공유]에대한 기능을 변경할 수 없습니다."),
                       QString(), MB_OK);
        return;
    }
    // A waiting order (state 0) must be set to received before 180 or 181 applies. Share kind 4 is
    // exempt, so a handed-over order can still be switched while waiting.
    if ((id == 181 || id == 180) && o.m_nState == 0 && o.m_nShareKind != 4) {
        ShowMessageBox(QStringLiteral("접수 상태로 변경후 공유하세요."), QString(), MB_OK);
        return;
    }
    // For a handed-over order, 180 and 179 choose between the two hand-over kinds and do not end
    // the hand-over: 180 gives 3 instead of 0, and 179 gives 4 instead of 1. The other commands
    // have one fixed kind, such as 32915 with 6.
    const bool handedOver = o.m_nShareKind == 3 || o.m_nShareKind == 4;
    int kind = 0;
    switch (id) {
    case 180: kind = handedOver ? 3 : 0; break;
    case 179: kind = handedOver ? 4 : 1; break;
    case 181: kind = 2; break;
    case 32914: kind = 5; break;
    case 32915: kind = 6; break;
    default: return;
    }
    // The id is copied because o refers to the board's own object, which should not be relied on
    // once the row is re-read.
    const int orderID = o.m_nOrderID;
    const CResult<> r = CSharingService(*app).SetShareKind(orderID, kind);
    // Too little call money is the one result told by a message. After any other result the row is
    // re-read and shows what the server holds.
    if (r.Code() == CSharingService::kShortCallMoney) {
        ShowMessageBox(r.Message(), QString(), MB_OK);
        return;
    }
    ReloadOrderRow(quint32(orderID));
}

// ---- hand-over -----------------------------------------------------------------------

void CViewHome::OnHandOver()
{
    CPloverApp* app = CPloverApp::Instance();
    if (!m_pSelOrder || !app || !m_pShareDialogs)
        return;
    if (m_pSelOrder->m_bPartnerShare) {
        ShowMessageBox(QStringLiteral("프로그램 공유된 건은 오더넘김을 할 수 없습니다."), kWarning,
                       MB_OK | MB_ICONWARNING);
        return;
    }
    CSharingService sharing(*app);
    // A failed read counts as too little: no hand-over then either.
    if (const CResult<int> money = sharing.CheckCallMoney(); !money) {
        ShowMessageBox(money.Message(), QString(), MB_OK);
        return;
    }
    // Taken before the company dialog opens, so the fallback below does not depend on the
    // selection still being there when it closes.
    const int selID = m_pSelOrder->m_nOrderID;
    const int company = m_pShareDialogs->ChooseHandOverCompany();
    // Company 0 means that none was chosen; nothing has been sent yet.
    if (company == 0)
        return;
    // Marked rows take precedence over the selected one. With rows 12 and 15 marked and 20
    // selected, only 12 and 15 are handed over.
    QVector<int> ids = MarkedOrderIDs();
    if (ids.isEmpty())
        ids.append(selID);
    // The rows show the hand-over ("(P)", "패스"); one that did not go is told.
    QString refused;
    QString refusal;
    for (int i = 0; i < ids.size(); ++i) {
        // The pause of 100 ms falls between orders, not before the first: three orders wait twice,
        // 200 ms in total. m_fnPause, when set, replaces the blocking sleep.
        if (i > 0) {
            if (m_fnPause)
                m_fnPause(100);
            else
                QThread::msleep(100);
        }
        const CResult<> r = sharing.HandOver(ids[i], company);
        // The server checks the call money again, in the hand-over itself.
        if (r.Code() == CSharingService::kShortCallMoney) {
            ShowMessageBox(r.Message(), QString(), MB_OK);
            ReloadOrderRow(quint32(ids[i]));
            return;
        }
        // Other refusals are collected and the loop goes on, so one bad order does not hold back
        // the rest.
        if (!r) {
            refused += QStringLiteral("[%1]").arg(ids[i]);
            refusal = r.Message();
        }
        // The row just handed over shows it.
        ReloadOrderRow(quint32(ids[i]));
        RefreshAllRows(false);
    }
    // A single order shows the server's own reason. Several orders, or a refusal without text,
    // show the list of numbers instead, for example [12][15].
    if (ids.size() == 1 && !refusal.isEmpty())
        ShowMessageBox(refusal, QString(), MB_OK);
    else if (!refused.isEmpty())
        ShowMessageBox(QStringLiteral("오더번호 :%1\n\n오더넘김을 하지 못한 오더가 있습니다.").arg(refused), QString(),
                       MB_OK);
}

void CViewHome::OnHandOverCancel()
{
    CPloverApp* app = CPloverApp::Instance();
    if (!m_pSelOrder || !app)
        return;
    const int orderID = m_pSelOrder->m_nOrderID;
    const CResult<int> r = CSharingService(*app).WithdrawHandOver(orderID);
    // The whole board is refreshed after a withdrawal, as after a hand-over, and not just the row
    // concerned.
    if (r) {
        ReloadOrderRow(quint32(orderID));
        RefreshAllRows(false);
        return;
    }
    // A refusal is shown before the row is touched. Only the answer that the order is not handed
    // over leads to a re-read, because then the row on the board is out of date.
    ShowMessageBox(r.Message(), QString(), MB_OK);
    // No longer handed over: the row shows it.
    if (r.Code() == CSharingService::kNotHandedOver)
        ReloadOrderRow(quint32(orderID));
}

// ---- the program company ----------------------------------------------------------

bool CViewHome::ShareToProgramCompany(bool confirm)
{
    // This is a toggle: an order already in the pool is taken out, another is put in.
    // OnShareCommand asks the operator with confirm true; OnDispatch passes false because its own
    // question was already answered with yes. True comes back only when the state change, if one
    // was needed, and both steps of SetCoalitionShare went through.
    CPloverApp* app = CPloverApp::Instance();
    CPloverDoc* doc = GetDocument();
    if (!m_pSelOrder || !app || !doc)
        return false;
    const int orderID = m_pSelOrder->m_nOrderID;
    // The order as the board holds it now: the state changes below re-read it.
    auto current = [&]() -> CObjOrder* { return doc->FindOrder(orderID); };
    CObjOrder* o = current();
    if (!o)
        return false;
    // Read once and kept, as the direction must not flip when the order is re-read in the middle
    // of the change.
    const bool shared = o->m_bPartnerShare;
    // Taking an order out is refused in states 3 to 6, so the withdrawal branch further down never
    // sees a dispatched order.
    if (Dispatched(o->m_nState) && shared) {
        ShowMessageBox(QStringLiteral("진행중인 오더는 프로그램사 공유 해제할 수 없습니다."), QString(), MB_OK);
        return false;
    }
    // The fare is checked only on the way in; an order whose fare was set to 0 later can still be
    // withdrawn.
    if (o->m_nTotalFare == 0 && !shared) {
        ShowMessageBox(QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다."), kWarning,
                       MB_OK | MB_ICONWARNING);
        return false;
    }
    // Every check that can refuse the share comes before the state change,
    // so that a refused share leaves the order as it was.
    if (o->m_nShareKind == 3 || o->m_nShareKind == 4) {
        ShowMessageBox(QStringLiteral("오더 넘김 상태에서 프로그램사 공유할 수 없습니다. 오더 넘김을 취소 후 다시 "
                                      "시도하세요"),
                       kWarning, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!shared) {
        if (o->m_nPayKind == 5 || o->m_nPayKind == 8 || o->m_nPayKind == 9) {
            ShowMessageBox(QStringLiteral("카드건은 프로그램사 공유할 수 없습니다."), kWarning, MB_OK | MB_ICONWARNING);
            return false;
        }
        // A coordinate of 0 or less counts as no position. Both axes must be positive, so x = 127
        // with y = 0 is refused.
        if (o->m_nStartX <= 0 || o->m_nStartY <= 0) {
            ShowMessageBox(QStringLiteral("출발지 위치좌표 없이는 프로그램사 공유할 수 없습니다."), QString(), MB_OK);
            return false;
        }
        if (o->m_nDestX <= 0 || o->m_nDestY <= 0) {
            ShowMessageBox(QStringLiteral("도착지 위치좌표 없이는 프로그램사 공유할 수 없습니다."), QString(), MB_OK);
            return false;
        }
    }
    // An order enters the pool as received (2) and leaves it as waiting (0). One that is already
    // in state 2 enters without a question, and one in state 0 or 7 leaves with its state
    // unchanged.
    if (!shared && o->m_nState != 2) {
        if (confirm && ShowMessageBox(QStringLiteral("플사공유하면 접수상태로 변경됩니다.\n\n계속 진행하시겠습니까?"),
                                      kWarning, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
        // The order is looked up again after the question, so a pointer taken before it is not
        // used. The state change gets confirm false because the operator has just agreed, though
        // it may still ask who answers for an assigned rider.
        if (!(o = current()) || !ChangeStateWithPenalty(o, 2, false))
            return false;
    } else if (shared && o->m_nState != 0 && o->m_nState != 7) {
        if (confirm && ShowMessageBox(QStringLiteral("플사공유 취소하면 대기상태로 변경됩니다.\n\n계속 진행하시겠습니까?"),
                                      kWarning, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
        if (!(o = current()) || !ChangeStateWithPenalty(o, 0, false))
            return false;
    }
    // The member check's program-share value of the office.
    return SetCoalitionShare(orderID, shared ? 0 : app->m_nShareDefault);
}

bool CViewHome::SetCoalitionShare(int orderID, int value)
{
    CPloverApp* app = CPloverApp::Instance();
    if (!app)
        return false;
    CSharingService sharing(*app);
    // The pool entry comes first and the confirmation second. The row is re-read after both have
    // succeeded, and a failed first step leaves the second undone.
    if (const CResult<> pool = sharing.SetPartnerPool(orderID, value); !pool) {
        ShowMessageBox(pool.Message(), QStringLiteral("에러"), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!sharing.ConfirmPartnerShare(orderID, value))
        return false;
    // The re-read order carries its new program-share value.
    ReloadOrderRow(quint32(orderID));
    return true;
}

// ---- bad outside riders ----------------------------------------------------------

void CViewHome::NotifyProgramShareDispatch()
{
    CPloverDoc* doc = GetDocument();
    // Without an alert handler nothing is noted in m_setBadRiderAlerted, so the orders can still
    // be reported once a handler is set.
    if (!doc || !m_fnShowBadRiderAlert)
        return;
    bool changed = false;
    for (CRecordHome* rec : std::as_const(m_hashRows)) {
        const CObjOrder* o = rec ? rec->m_pOrder : nullptr;
        // The set of alerted orders limits the alert to one per order, however often the board
        // calls this.
        if (!o || !o->m_bPartnerShare || m_setBadRiderAlerted.contains(o->m_nOrderID))
            continue;
        // Only dispatch (3) and progress (4) raise the alert, and only for riders of the pool's
        // company. An order first seen in pickup (5) is passed over.
        if ((o->m_nState != 3 && o->m_nState != 4) || o->m_nRiderCompanyID != kProgramCompany)
            continue;
        if (!doc->m_mapBadOutsideRider.contains(o->m_strOutRiderPhone))
            continue;
        const int orderID = o->m_nOrderID;
        // Noted before the alert is shown, so a call that arrives while the alert is open skips
        // this order.
        m_setBadRiderAlerted.insert(orderID);
        m_fnShowBadRiderAlert(orderID);
        rec->RefreshCells();
        changed = true;
    }
    // One redraw after the loop covers all the rows whose cells were refreshed.
    if (changed)
        m_pGrid->RedrawControl();
}

void CViewHome::OnBadOutsideRider()
{
    if (!m_pSelOrder || !m_pShareDialogs)
        return;
    // For a rider of another company the three texts stay empty, and the window opens for the
    // operator to fill in.
    QString company, name, phone;
    if (m_pSelOrder->m_nRiderCompanyID == kProgramCompany) {
        // The company is the part of the car number text before the first slash: AB/12 gives AB.
        // Without a slash it stays empty while name and phone are still passed on.
        const int slash = m_pSelOrder->m_strOutCarNo.indexOf(QLatin1Char('/'));
        if (slash >= 0)
            company = m_pSelOrder->m_strOutCarNo.left(slash);
        name = m_pSelOrder->m_strOutRiderName;
        phone = m_pSelOrder->m_strOutRiderPhone;
    }
    m_pShareDialogs->RegisterBadRider(company, name, phone);
}

// ---- outside dispatch programs ----------------------------------------------------

namespace {

void ShowIfAny(const QString& text)
{
    // The hand-over calls return the text for the operator; an empty one means there is nothing to
    // say.
    if (!text.isEmpty())
        ShowMessageBox(text, QString(), MB_OK);
}

} // namespace

void CViewHome::HandOverToInsung()
{
    CPloverApp* app = CPloverApp::Instance();
    if (!m_pSelOrder || !app)
        return;
    if (!m_pOutsideDriver)
        m_pOutsideDriver = std::make_unique<COutsideDriverNone>();
    // The hand-over works on its own copy, so it does not depend on m_pSelOrder staying in place
    // while it runs.
    const CObjOrder order(*m_pSelOrder);
    ShowIfAny(COutsideHandOver(*m_pOutsideDriver).ToInsung(order, app->m_nServer));
}

void CViewHome::HandOverToInsungDirect()
{
    if (!m_pSelOrder)
        return;
    if (!m_pOutsideDriver)
        m_pOutsideDriver = std::make_unique<COutsideDriverNone>();
    // A copy for the same reason as in HandOverToInsung; this way needs no server number and so no
    // application object.
    const CObjOrder order(*m_pSelOrder);
    ShowIfAny(COutsideHandOver(*m_pOutsideDriver).ToInsungDirect(order));
}

void CViewHome::HandOverToQuickBe()
{
    if (!m_pSelOrder)
        return;
    if (!m_pOutsideDriver)
        m_pOutsideDriver = std::make_unique<COutsideDriverNone>();
    // Copied again, so that the order passed on is the one selected when the command started.
    const CObjOrder order(*m_pSelOrder);
    ShowIfAny(COutsideHandOver(*m_pOutsideDriver).ToQuickBe(order));
}
