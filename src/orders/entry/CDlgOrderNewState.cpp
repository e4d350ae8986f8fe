// The order window's state actions: 완료, 플사공유, the state menu of the
// 당일내역 grid, 취소 with its reasons, the external rider, the rider's
// position and the consignment window.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CSplitButtonPart.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "orders/entry/CDlgCancle.h"
#include "orders/entry/CDlgConsignment.h"
#include "orders/entry/CRecordToday.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <optional>
#include <sqlext.h>

namespace {

using A = COrderEditRequest::Action;

// Filled in the order start, destination, name of the new state.
const QString kRoute = QStringLiteral("%1 => %2 : %3상태로 변경하시겠습니까?");
// Goes in front of kRoute to tell the operator that a rider is already on the order.
const QString kRiderHeld = QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n");
// Stands in as the reason when the operator gave none: on the plain cancel button and for a free
// reason left empty.
const QString kOtherReason = QStringLiteral("기타취소");

bool CardPay(int payKind)
{
    return payKind == 5 || payKind == 8 || payKind == 9;
}

void Warn(const QString& text)
{
    ShowMessageBox(text, QStringLiteral("경고"), MB_OK | MB_ICONWARNING);
}

// Makes a leaf entry: the list of children stays empty, and the caption is read as UTF-8.
CStateMenuItem Item(int id, const char* caption, bool enabled = true)
{
    return CStateMenuItem{id, QString::fromUtf8(caption), enabled, {}};
}

// Menu items into a popup menu, each action carrying its command id.
void FillMenu(QMenu* menu, const QVector<CStateMenuItem>& items)
{
    // Popup entries recurse into their own submenu and carry no id, so only leaves can come back
    // as a command.
    for (const CStateMenuItem& item : items) {
        if (item.IsPopup()) {
            FillMenu(menu->addMenu(item.strCaption), item.children);
            continue;
        }
        QAction* a = menu->addAction(item.strCaption);
        // The callers read the id back from the chosen action; the order of the entries in the
        // menu therefore does not matter.
        a->setData(item.nID);
        a->setEnabled(item.bEnabled);
    }
}

} // namespace

// Ties the buttons, the grid and the dialog's end to the handlers. The controls must exist by
// then, and it should run once per window: a second call would connect again, and each click would
// run its handler twice.
void CDlgOrderNew::WireStateActions()
{
    // The wrapper drops the checked flag of the signal and the handler's result. With the window
    // as context, Qt ends the connections when the window goes.
    auto click = [this](int id, std::function<void()> run) {
        connect(Ctl<QAbstractButton>(id), &QAbstractButton::clicked, this, [run] { run(); });
    };
    click(429, [this] { OnBnClickedComplete(); });
    click(491, [this] { OnBnClickedSign(); });
    click(387, [this] {
        // the handler decides the pressed state
        SetPressed(387, m_nPartnerShare > 0);
        OnBnClickedPartnerShare();
    });
    click(388, [this] { OnBnClickedCancelOrder(); });
    auto* cancel = Ctl<QPushButton>(388);
    // The button has two parts: a press on its face cancels with a fixed reason, its arrow opens
    // the list of reasons.
    CSplitButtonPart::Attach(cancel, [this] { OnCancelDropDown(); });
    click(413, [this] {
        // The look follows the order's consignment flag, so a click that only opens the window
        // does not leave the button in another state.
        SetPressed(413, m_bConsignment);
        OnBnClickedConsignment();
    });
    click(2085, [this] { OnBnClickedExternalRider(); });
    click(2082, [this] { OnBnClickedRiderPosition(); });
    for (int id : {387, 413})
        Control(id)->setEnabled(true);
    connect(Ctl<CReportControl>(1010), &CReportControl::rowRClicked, this,
            [this](CReportRecord* r, CReportColumn*, const QPoint& at) { OnTodayGridRClick(r, at); });
    // A replaceable function: OnCancelDropDown greys the free reasons when it is empty and takes
    // false as the operator backing out.
    m_fnAskCancelReason = [this](QString& reason) { return CDlgCancle::Ask(m_app, this, reason); };
    // The consignment window goes with the order it showed.
    connect(this, &QDialog::finished, this, [this] {
        // Hidden, not deleted: finished comes after accept as well as reject, and
        // OnBnClickedConsignment still decides whether the window is used again or replaced.
        if (m_pDlgConsignment)
            m_pDlgConsignment->hide();
    });
}

void CDlgOrderNew::UpdateExternalRiderButton()
{
    // Both callbacks are needed, one to ask for the rider and one to send the dispatch. The button
    // does not follow them by itself, so this must be called again after either is set.
    Control(2085)->setEnabled(m_fnAskExternalRider && m_fnSendDispatch);
}

// A board set directly wins over the one of the main frame. Null comes back when the parent is no
// main frame, so callers have to test it.
CViewHome* CDlgOrderNew::Board() const
{
    if (m_pBoard)
        return m_pBoard;
    auto* frame = qobject_cast<CMainFrame*>(parentWidget());
    return frame ? frame->ViewHome() : nullptr;
}

// ---- the edit request of 완료 and 취소 ------------------------------------------

bool CDlgOrderNew::SendStateEdit(COrderEditRequest::Action action, int reasonCode, const QString& reason)
{
    // Both cancel actions count, the button's and the menu's; they share the company lookup and
    // the failure text below.
    const bool cancel = action == A::Cancel || action == A::CancelMenu;
    COrderNewRequest::tagContext c = RequestContext();
    CPloverDoc* doc = m_app.Document();
    if (cancel && doc) {
        // The cancellations take the receiving company from every company known.
        auto it = doc->m_mapAllCompany.find(m_nCompanyId);
        // If the company is not in the map, the codes that RequestContext gave stay in force.
        if (it != doc->m_mapAllCompany.end() && it->second) {
            c.nCenterCode = it->second->m_nCenterCode;
            c.nGroupCode = it->second->m_nGroupCode;
        }
    }
    COrderEditRequest::tagPath path;
    path.nReasonCode = reasonCode;
    path.strReason = reason;
    // There is no choice to make in these actions, so it is fixed at 1; only the consignment
    // window can change the procedure.
    const COrderEditRequest::Proc proc = COrderEditRequest::Choose(m_bConsignmentShown, 1);
    COrderService orders(m_app);
    const COrderEditRequest::tagVerdict v = orders.EditOrder(*this, c, action, proc, path).Value();
    if (v.outcome == COrderEditRequest::Outcome::Refused) {
        // A reload is for orders the document holds; one of an earlier day is the window's own
        // copy.
        if (v.bReload && doc && !m_bPastOrder)
            doc->ReloadOrder(quint32(m_nOrderId));
        AfxMessageBox(v.strMessage);
        if (v.bChangedElsewhere)
            OfferReload();
        return false;
    }
    if (v.outcome == COrderEditRequest::Outcome::Failed) {
        // Nothing was stored: the board shows the order as it stands and the
        // window keeps the form.
        if (doc && !m_bPastOrder)
            doc->ReloadOrder(quint32(m_nOrderId));
        if (orders.FailureTold())
            return false; // one box for one failure
        if (cancel)
            AfxMessageBox(QStringLiteral("오더 취소에 실패 하였습니다.\n\n오더를 확인해 주세요."));
        else
            ShowMessageBox(QStringLiteral("접수 실패 하였습니다."), QStringLiteral("결과"));
        return false;
    }
    // Loads the stored order into the document before the form is cleared and the window closes
    // with an accepted result.
    if (doc && !m_bPastOrder)
        doc->ReloadOrder(quint32(v.nOrderId));
    ResetForm();
    QDialog::accept();
    return true;
}

// ---- 완료 -------------------------------------------------------------------------

bool CDlgOrderNew::OnBnClickedComplete()
{
    DoDataExchange(true);
    if (m_nOrderId <= 0)
        return false; // completion is for a stored order
    if (m_nRiderId <= 0) {
        AfxMessageBox(QStringLiteral("기사가 없는 오더는 완료할 수 없습니다."));
        return false;
    }
    // The two share rules of the saves apply to completion too: no card payment and no total of 0.
    // An order that is not shared passes both.
    if (m_nPartnerShare > 0 && CardPay(m_nPayKind)) {
        Warn(QStringLiteral("카드건은 프로그램사 공유할 수 없습니다."));
        return false;
    }
    if (m_nPartnerShare > 0 && ParseMoney(m_strFareTotal) == 0) {
        Warn(QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다."));
        return false;
    }
    if (RefuseTooLong() || !CheckSpendingLimit())
        return false;
    // Set only after the last check, so a refused completion leaves the state as it was.
    m_nState = 6;
    return SendStateEdit(A::Complete, 0, QString());
}

// ---- 플사공유 -----------------------------------------------------------------------

void CDlgOrderNew::OnBnClickedPartnerShare()
{
    // The state of the loaded order counts, not m_nState, which the other handlers overwrite
    // before they send. Without an order object the state seen at loading takes its place.
    const int stored = m_pOrder ? int(m_pOrder->m_nState) : m_nStateSeen;
    // A toggle that sends nothing: it changes the member and the button's look. Switching on needs
    // stored state 2, switching off state 0 or 7; an order not stored yet can be switched freely.
    if (m_nPartnerShare == 0) {
        if (m_nOrderId > 0 && stored != 2) {
            AfxMessageBox(QStringLiteral("접수상태에서만 프로그램사 공유할 수 있습니다.\n접수상태로 변경 후 다시 시도하세요"));
            return;
        }
        m_nPartnerShare = kPartnerShareCode;
    } else {
        if (m_nOrderId > 0 && stored != 0 && stored != 7) {
            AfxMessageBox(QStringLiteral(
                "대기나 취소상태에서만 프로그램사 공유 해제할 수 있습니다.\n대기나 취소상태로 변경 후 다시 시도하세요"));
            return;
        }
        m_nPartnerShare = 0;
    }
    // The early returns can skip this, because the click wiring has already put the look back to
    // the unchanged value.
    SetPressed(387, m_nPartnerShare > 0);
}

// ---- the state menu of 당일내역 ------------------------------------------------------

QVector<CStateMenuItem> CDlgOrderNew::TodayStateMenu(const CObjOrder& o) const
{
    const int s = o.m_nState;
    const bool rider = o.m_nRiderID > 0;
    CViewHome* board = Board();
    // Two commands run on the board: without it, or without its reason
    // dialog, they stay greyed.
    const bool backState = board != nullptr;
    const bool freeReason = board && board->StateDialogs() && board->StateDialogs()->CanAskCancelReason();
    QVector<CStateMenuItem> reasons = CStateMenu::CancelReasonItems(m_app.m_strCancelReasons);
    // These two entries ask for a typed reason and depend on the board's dialog; the fixed reasons
    // need no dialog and stay as they came.
    for (CStateMenuItem& item : reasons)
        if (item.nID == 32804 || item.nID == 32805)
            item.bEnabled = freeReason;
    // Enabled by state and rider: with a rider and state 3, the entries for running, pickup and
    // completion are open; at state 5 running and pickup are greyed and completion stays open. An
    // entry for the state the order already has is greyed.
    return {
        Item(1143, "오더 대기", backState && s != 0),
        Item(1145, "접수 상태", backState && s != 2),
        Item(1147, "진행 상태", s == 3),
        Item(1148, "픽업 상태", rider && s != 5),
        Item(1149, "완료 상태", rider && s != 6),
        CStateMenuItem{0, QStringLiteral("취소 상태"), true, reasons},
        CStateMenuItem{0, QStringLiteral("신규 복사"), true, {Item(32922, "접수상태"), Item(32924, "대기상태")}},
    };
}

void CDlgOrderNew::OnTodayGridRClick(CReportRecord* record, const QPoint& globalPos)
{
    // A null record or a row of another type gives null here and opens no menu.
    auto* row = dynamic_cast<CRecordToday*>(record);
    if (!row)
        return;
    const CPloverDoc* doc = m_app.Document();
    const CObjOrder* o = doc ? doc->FindOrder(row->m_nOrderID) : nullptr;
    if (!o)
        return;
    QMenu menu(this);
    FillMenu(&menu, TodayStateMenu(*o));
    // The id is copied before the menu opens, since rows and orders can be replaced while it is
    // up. Afterwards neither row nor o is touched; the command looks the order up again.
    const int orderId = row->m_nOrderID;
    QAction* chosen = RunMenu(menu, globalPos);
    RunTodayStateCommand(chosen ? chosen->data().toInt() : 0, orderId);
}

// The page test is made when the queued call runs, not when it is posted, so a page that is not
// set up by then is left alone.
void CDlgOrderNew::RefillTodayLater()
{
    // Not from inside the grid's own click: its rows are made anew.
    QMetaObject::invokeMethod(
        this, [this] { if (m_bTodayPageInit) FillTodayPage(); }, Qt::QueuedConnection);
}

// Runs one command of the grid's menu against the document's order, not against the form. Id 0
// stands for a menu closed without a choice and does nothing.
void CDlgOrderNew::RunTodayStateCommand(int id, int orderId)
{
    CPloverDoc* doc = m_app.Document();
    CObjOrder* o = doc ? doc->FindOrder(orderId) : nullptr;
    if (!o || id == 0)
        return;
    auto reload = [&] {
        doc->ReloadOrder(quint32(orderId));
        RefillTodayLater();
    };
    // Copies, not references: the order can be replaced while a box is open, and the texts are
    // needed for the question.
    const QString start = o->m_strStartPlace, dest = o->m_strDestPlace;
    switch (id) {
    case 1143:
    case 1145:
        if (CViewHome* board = Board()) {
            board->ChangeStateWithPenalty(o, id == 1143 ? 0 : 2, true);
            reload();
        }
        return;
    case 1147:
    case 1148:
    case 1149: {
        // Each command names its target state: 1147 gives 4, 1148 gives 5, 1149 gives 6.
        const int newState = id == 1147 ? 4 : id == 1148 ? 5 : 6;
        // Below state 3 no rider is running the order, so it cannot move to a running state. This
        // is told before the operator is asked to confirm.
        if (o->m_nState < 3) {
            AfxMessageBox(QStringLiteral("배차후 상태를 변경해 주세요."));
            return;
        }
        if (AfxMessageBox(kRoute.arg(start, dest, OrderStateNames[newState]), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
            return;
        // the order again: the box let the document move on
        o = doc->FindOrder(orderId);
        // The order may have gone or lost its rider while the box was open; then nothing is sent.
        if (!o || o->m_nRiderID <= 0)
            return;
        // State and rider are those of the fresh lookup, so the server is asked to change the
        // order as it now stands and not as it was when the menu opened.
        const CResult<int> r = COrderService(m_app).ChangeRunningState(orderId, int(o->m_nState), newState,
                                                                       o->m_nRiderID, m_app.m_strUserName,
                                                                       o->m_bNoCommission);
        if (r.Code() == COrderService::kStaleOrder)
            AfxMessageBox(r.Message());
        reload();
        return;
    }
    case 32922:
    case 32924: {
        // The first command copies the order into state 2, the second into state 0.
        const CResult<int> r = COrderService(m_app).DuplicateOrder(orderId, m_app.m_strUserName, id == 32922 ? 2 : 0);
        if (r.Code() == -100) {
            AfxMessageBox(r.Message());
            return;
        }
        if (r) {
            // The result holds the id of the copy, so the copy is loaded; the source order needs
            // no reload.
            doc->ReloadOrder(quint32(r.Value()));
            RefillTodayLater();
            return;
        }
        reload();
        ShowMessageBox(r.Message(), QStringLiteral("결과"));
        return;
    }
    case 32804:
    case 32805: {
        CViewHome* board = Board();
        // The same condition that greys these entries in TodayStateMenu, tested again because the
        // board may have changed since the menu was built.
        if (!board || !board->StateDialogs() || !board->StateDialogs()->CanAskCancelReason())
            return;
        if (AfxMessageBox(kRoute.arg(start, dest, OrderStateNames[7]), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
            return;
        // Looked up again after the box. If the order is gone nothing is cancelled, but the page
        // is still refilled so that its row disappears.
        if ((o = doc->FindOrder(orderId)) != nullptr)
            board->CancelOrder(o, true);
        RefillTodayLater();
        return;
    }
    default:
        // The nine fixed reasons have consecutive ids, so the distance from the first is the
        // index: 32797 gives 2. Other ids fall through without effect.
        if (id >= 32795 && id <= 32803)
            CancelTodayOrder(orderId, id - 32795);
        return;
    }
}

// The caller must pass an index from 0 to 8 and have a document at hand, as neither is tested
// here.
void CDlgOrderNew::CancelTodayOrder(int orderId, int index)
{
    CPloverDoc* doc = m_app.Document();
    const CObjOrder* o = doc->FindOrder(orderId);
    const QString& reason = m_app.m_strCancelReasons[size_t(index)];
    // An empty text is an unused reason slot and cancels nothing.
    if (!o || reason.isEmpty())
        return;
    QString question = kRoute.arg(o->m_strStartPlace, o->m_strDestPlace, OrderStateNames[7]);
    if (o->m_nRiderID > 0)
        question = kRiderHeld + question;
    if (AfxMessageBox(question, MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    if (!(o = doc->FindOrder(orderId)))
        return;
    // Read before the cancellation and the reload, because the order's share kind may be different
    // afterwards and o may no longer be valid.
    const bool handedOver = o->m_nShareKind == 3 || o->m_nShareKind == 4;
    COrderService orders(m_app);
    const CResult<int> r =
        orders.CancelWithReason(orderId, int(o->m_nState), o->m_nRiderID, index, reason, m_app.m_strUserName);
    if (!r && !r.Message().isEmpty())
        AfxMessageBox(r.Message());
    // The hand-over is withdrawn only after the cancellation went through; otherwise a live order
    // would lose it.
    if (r && handedOver) {
        const CResult<int> pushed = orders.WithdrawHandover(orderId);
        if (!pushed)
            AfxMessageBox(pushed.Message());
    }
    // The cancellation stands on the server whatever became of the hand-over:
    // the board shows the order as it now is.
    doc->ReloadOrder(quint32(orderId));
    RefillTodayLater();
}

// ---- 취소 -----------------------------------------------------------------------------

bool CDlgOrderNew::OnBnClickedCancelOrder()
{
    // The members as last exchanged: the click does not read the form.
    if (m_nOrderId <= 0)
        return false; // nothing to cancel in a window without an order
    const QString question = kRiderHeld + kRoute.arg(m_strStartDong, m_strDestDong, QStringLiteral("취소"));
    // No is the default button, so a stray Enter does not cancel the order.
    if (ShowMessageBox(question, QString(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    if (ParseMoney(m_strFareTotal) == 0 && m_nPartnerShare > 0) {
        Warn(QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다."));
        return false;
    }
    // State and rider go into the members first, as SendStateEdit builds its request from the
    // window itself.
    m_nState = 7;
    m_nRiderId = 0;
    // Code 9 is also what the first free reason of the drop-down sends, so both end up under the
    // same code.
    return SendStateEdit(A::Cancel, 9, kOtherReason);
}

bool CDlgOrderNew::OnCancelDropDown()
{
    if (m_nOrderId <= 0)
        return false;
    // Unlike the plain cancel button, the menu reads the form first, so values typed since the
    // last exchange are in the members.
    DoDataExchange(true);
    QVector<CStateMenuItem> items = CStateMenu::CancelReasonItems(m_app.m_strCancelReasons);
    for (CStateMenuItem& item : items)
        if (item.nID == 32804 || item.nID == 32805)
            item.bEnabled = bool(m_fnAskCancelReason);
    QMenu menu(this);
    FillMenu(&menu, items);
    QWidget* button = Control(388);
    // Opens just below the button, 117 pixels in from its left edge.
    QAction* chosen = RunMenu(menu, button->mapToGlobal(QPoint(117, button->height())));
    const int id = chosen ? chosen->data().toInt() : 0;
    int code = 0;
    QString reason;
    // A fixed reason sends its index as the code and its text from the application's list: 32795
    // gives code 0, 32803 gives code 8.
    if (id >= 32795 && id <= 32803) {
        code = id - 32795;
        reason = m_app.m_strCancelReasons[size_t(code)];
    } else if (id == 32804 || id == 32805) {
        if (!m_fnAskCancelReason || !m_fnAskCancelReason(reason))
            return false;
        // The free reasons continue the codes after the fixed ones, 9 and 10. Backing out of the
        // dialog has already ended the action; an empty text is accepted and replaced.
        code = id == 32804 ? 9 : 10;
        if (reason.isEmpty())
            reason = kOtherReason;
    } else {
        return false;
    }
    // The question shows the state the order really has, since m_nState may hold the target of an
    // earlier action.
    const int stored = m_pOrder ? int(m_pOrder->m_nState) : m_nStateSeen;
    const QString question =
        QStringLiteral("[%1] -> [%2]로 수정 하시겠습니까?").arg(OrderStateNames[stored], QStringLiteral("취소"));
    if (ShowMessageBox(question, QString(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    m_nState = 7;
    m_nRiderId = 0;
    return SendStateEdit(A::CancelMenu, code, reason);
}

// ---- 외부, the rider's position, the share scope -----------------------------------

bool CDlgOrderNew::OnBnClickedExternalRider()
{
    if (!m_fnAskExternalRider || !m_fnSendDispatch)
        return false;
    // Carries values both ways: it goes in with what the window holds and comes back with what the
    // operator settled. If the callback says no, the members keep their old values.
    tagExternalRider ext;
    ext.nOrderID = m_nOrderId;
    ext.nVersion = m_nVersionSeen;
    ext.strName = m_strExtRiderName;
    ext.strPhone = m_strExtRiderTel;
    ext.strCarNo = m_strExtCarNo;
    ext.nRiderID = m_nRiderId;
    if (!m_fnAskExternalRider(ext))
        return false;
    // The version is taken back along with the rider, so that later requests use the number the
    // callback left and not the one from loading.
    m_nVersionSeen = ext.nVersion;
    m_strExtRiderName = ext.strName;
    m_strExtRiderTel = ext.strPhone;
    m_strExtCarNo = ext.strCarNo;
    m_nRiderId = ext.nRiderID;
    // Without a rider record the texts go with the next save.
    if (m_nRiderId <= 0)
        return false;
    // A chosen receipt time marks an order entered for the past, so its date must lie before
    // today; today itself is refused.
    if (m_bReceiptTime && Ctl<QDateTimeEdit>(2063)->date() >= QDate::currentDate()) {
        AfxMessageBox(QStringLiteral("과거오더로 추가하기 위해서는\n\n접수시간을 이전 날짜로 설정하여 주십시오."));
        return false;
    }
    // The former state is kept for the dispatch callback, because m_nState already says 3 by the
    // time it runs.
    const int before = m_nState;
    m_nState = 3;
    // Shown as number and name joined by a dash, so rider 12 reads "12-" followed by his name.
    m_strRider = QStringLiteral("%1-%2").arg(ext.nRiderNo).arg(ext.strFoundName);
    m_strRiderCompany = ext.strCompanyName;
    SetText(901, m_strRider);
    SetText(891, m_strRiderCompany);
    return m_fnSendDispatch(before);
}

void CDlgOrderNew::OnBnClickedRiderPosition()
{
    const CObjRider* rider = PositionedRider(); // map page
    // Without a positioned rider or a map callback the click does nothing.
    if (rider && m_fnCenterMap)
        m_fnCenterMap(rider->m_nPosX, rider->m_nPosY);
}

// ---- 탁송정보 -------------------------------------------------------------------------

void CDlgOrderNew::OnBnClickedConsignment()
{
    // Once per order: a new window with the details from the server; then
    // the window's own copy that the consignment window keeps up to date.
    // (A reset form starts over, so no details of an earlier order remain.)
    const bool first = !m_bConsignmentShown || !m_pDlgConsignment;
    if (first) {
        // Deleting null is harmless, so this covers both the first opening and a window left from
        // an earlier order.
        delete m_pDlgConsignment;
        m_pDlgConsignment = new CDlgConsignment(m_app, *this);
    }
    // From here on the edits of this order choose their procedure with the consignment included,
    // even if the window is closed again.
    m_bConsignmentShown = true;
    // The second argument is false on the first opening, which takes the details from the server,
    // and true later, which keeps what was already entered.
    m_pDlgConsignment->LoadConsignment(m_nOrderId, !first);
    m_pDlgConsignment->show();
    // Showing does not block the order window; raising brings a window already open but covered
    // back to the front.
    m_pDlgConsignment->raise();
}
