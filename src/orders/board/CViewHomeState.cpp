// The board's state menu and the state changes it starts: back to waiting,
// received or inquiry, reservation, dispatch, progress, pickup, completion,
// cancellation and the copy as a new order. Every change is checked by the
// server against the state the board saw, and the order is re-read after it.
#include "orders/board/CViewHome.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "dispatch/CDlgRiderFind.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "orders/board/CDlgOrderCancel.h"
#include "orders/board/CDlgOrderMapType.h"
#include "orders/board/CRecordHome.h"
#include "orders/entry/CDlgCancle.h"
#include "orders/entry/CDlgOrderR.h"
#include "platform/CCommandTable.h"
#include "platform/CMessageBar.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"
#include "services/CDispatchService.h"
#include "services/COrderService.h"
#include "services/CSharingService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPointer>

namespace {

// Put in front of a question when the order has a rider, so the operator knows that the change
// affects someone already dispatched.
const QString kRiderPrefix = QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n");
const QString kDispatchFirst = QStringLiteral("배차후 상태를 변경해 주세요.");

// The message of a refused change, when it has one.
void ShowRefusal(const CResult<int>& r)
{
    // A failure without text passes silently. The state changes and cancellations re-read the row
    // after calling this, so the operator still sees where the order stands.
    if (!r && !r.Message().isEmpty())
        ShowMessageBox(r.Message(), QString(), MB_OK);
}

QString RouteQuestion(const CObjOrder& o, const QString& stateName)
{
    return QStringLiteral("%1 => %2 : %3상태로 변경하시겠습니까?").arg(o.m_strStartPlace, o.m_strDestPlace, stateName);
}

// The caption of a board command that no ribbon control carries, as the
// customisation's command list names it.
QString BoardCommandCaption(int id)
{
    // The order of the names is the order of the ids from ID_VEHICLE_FIRST: that id gives the
    // first name, the next one the second. The range must not grow past these six entries, or the
    // index runs off the array.
    static const char* const vehicles[] = {"오토바이", "다마스", "라보", "밴", "과적", "트럭"};
    if (id >= CViewHome::ID_VEHICLE_FIRST && id <= CViewHome::ID_VEHICLE_LAST)
        return QString::fromUtf8(vehicles[id - CViewHome::ID_VEHICLE_FIRST]);
    if (id == CViewHome::ID_SUPPORT_ORDERS)
        return QStringLiteral("지원 오더");
    // An id without a name shows its number instead of an empty caption.
    return QString::number(id);
}

const CObjCompany* FindAnyCompany(const CPloverDoc* doc, int companyID)
{
    if (!doc)
        return nullptr;
    // An unknown id yields null and adds no entry to the map; callers must test the result.
    auto it = doc->m_mapAllCompany.find(companyID);
    return it != doc->m_mapAllCompany.end() ? it->second.get() : nullptr;
}

// The dispatch dialog's view of the orders it is given.
class OrderListSource : public CDlgRiderFind::ISourceGrid {
public:
    // Borrowed pointers into the board's orders, valid while the dialog runs; nothing here owns or
    // frees them.
    QVector<const CObjOrder*> orders;
    const CObjOrder* selected = nullptr;
    QVector<const CObjOrder*> CheckedOrders() const override { return orders; }
    const CObjOrder* SelectedOrder() const override { return selected; }
};

// The dialogs of the running program.
class BoardStateDialogs : public CViewHome::IStateDialogs {
public:
    explicit BoardStateDialogs(CViewHome* view) : m_view(view) {}

    int AskWhoAnswers(const QString& text, bool rewait) override
    {
        CPloverApp* app = CPloverApp::Instance();
        CDlgOrderCancel dlg(m_view);
        dlg.m_strMessage = text;
        // Mode 1 is for a change back to waiting or inquiry, mode 0 for one to received;
        // ChangeStateImpl passes newState != 2.
        dlg.m_nMode = rewait ? 1 : 0;
        dlg.OnInitDialog();
        // No application object and a dismissed dialog give the same answer, ResultNone, which
        // ChangeStateImpl takes as a change called off.
        if (!app || app->RunModal(dlg) != QDialog::Accepted)
            return CDlgOrderCancel::ResultNone;
        return dlg.m_nResult;
    }

    bool Dispatch(const QVector<const CObjOrder*>& orders, const CObjOrder* selected, int targetState) override
    {
        CPloverDoc* doc = m_view->GetDocument();
        if (!doc)
            return false;
        // The source lives on this stack frame and the dialog keeps a pointer to it, so the dialog
        // must have ended before this method returns.
        OrderListSource source;
        source.orders = orders;
        source.selected = selected;
        return OpenRiderFind(*doc, m_view, [&](CDlgRiderFind& dlg) {
                   dlg.m_pSourceGrid = &source;
                   dlg.m_nSourceKind = 0;
                   // ForwardOne passes the state the order is to reach, for example 5 for pickup,
                   // and OnDispatch passes -1, which names no state.
                   dlg.m_nTargetState = targetState;
               }) == QDialog::Accepted;
    }

    // These dialogs are part of the program, so 1144 and the free-text cancellations become
    // available as soon as this object is installed.
    bool CanAskReservation() const override { return true; }
    bool AskReservation(int orderID, QDateTime& when, bool& wait) override
    {
        CPloverApp* app = CPloverApp::Instance();
        CDlgOrderR dlg(m_view);
        dlg.m_nOrderNo = orderID;
        dlg.OnInitDialog();
        // when and wait are written only after the dialog was accepted; on false the caller's
        // values are unchanged.
        if (!app || app->RunModal(dlg) != QDialog::Accepted)
            return false;
        when = dlg.m_tReserve;
        wait = dlg.m_bWait;
        return true;
    }
    bool CanAskCancelReason() const override { return true; }
    bool AskCancelReason(QString& text) override
    {
        CPloverApp* app = CPloverApp::Instance();
        return app && CDlgCancle::Ask(*app, m_view, text);
    }

private:
    CViewHome* m_view;
};

} // namespace

void CViewHome::SetStateDialogs(std::unique_ptr<IStateDialogs> dialogs)
{
    // The board owns the dialogs. The commands are updated at once because 1144 depends on whether
    // they can ask for a reservation.
    m_pStateDialogs = std::move(dialogs);
    UpdateCommandStates();
}

// ---- the menu ------------------------------------------------------------------

CStateMenuContext CViewHome::StateMenuContext(const CObjOrder& o) const
{
    // Collects plain values from the order, the login and the company map, so that
    // CStateMenu::Build can decide the menu without touching the board. What cannot be looked up
    // keeps its default.
    CStateMenuContext c;
    const CPloverDoc* doc = GetDocument();
    const CPloverApp* app = CPloverApp::Instance();
    c.nState = o.m_nState;
    c.nRiderID = o.m_nRiderID;
    c.nShareKind = o.m_nShareKind;
    c.bForeign = o.m_bOtherCompany;
    c.bProgramShared = o.m_bPartnerShare;
    c.nPayKind = o.m_nPayKind;
    c.nCarKind = o.m_nCarKind;
    if (app) {
        // Own company here means exactly the login's company code, a narrower test than the
        // document's IsOwnCompany used for the message bar.
        c.bOwnCompany = o.m_nCompanyID == app->m_nCompanyCode;
        c.nLoginGroupShare = app->m_company.m_nShareGroupID;
        c.nLoginGroupCode = app->m_company.m_nGroupCode;
        c.nForeignOrderMode = app->m_nForeignOrderMode;
        // The member check's flag of the outside-program commands.
        c.bHandOverPrograms = app->m_bRiderFunctions;
        c.strCancelReasons = app->m_strCancelReasons;
    }
    // Without an application object the centre is 0, and the comparisons below run against that
    // value.
    const int center = app ? app->m_company.m_nCenterCode : 0;
    if (const CObjCompany* target = FindAnyCompany(doc, o.m_nPassCompanyID)) {
        c.bTargetKnown = true;
        c.bTargetInOwnCenter = target->m_nCenterCode == center;
    }
    if (const CObjCompany* company = FindAnyCompany(doc, o.m_nCompanyID)) {
        c.nOrderGroupShare = company->m_nShareGroupID;
        c.nOrderInnerShare = company->m_nInnerShareID;
    }
    // The rider's centre is found in two steps, from rider to company and from company to centre.
    // If either is unknown, the rider is not reported as one of another centre.
    if (doc && o.m_nRiderID != 0) {
        auto it = doc->m_mapRider.find(o.m_nRiderID);
        if (it != doc->m_mapRider.end() && it->second) {
            const CObjCompany* riderCompany = FindAnyCompany(doc, it->second->m_nCompanyID);
            c.bRiderOfOtherCenter = riderCompany && riderCompany->m_nCenterCode != center;
        }
    }
    return c;
}

void CViewHome::OnRowRightClick(CReportRecord* record, const QPoint& globalPos)
{
    auto* rec = static_cast<CRecordHome*>(record);
    if (!rec || !rec->m_pOrder)
        return;
    CObjOrder* o = rec->m_pOrder;
    // The row becomes the selection before the menu opens, because the commands chosen from it
    // work on m_pSelOrder. Unlike OnRowClick, this keeps another company's order selected and
    // leaves it to the menu context what is offered.
    m_pSelOrder = o;
    m_nSelState = o->m_nState;
    m_nSelRider = o->m_nRiderID;
    UpdateMessageBar(o);
    const CStateMenu menu = CStateMenu::Build(StateMenuContext(*o));
    if (menu.GetShape() == CStateMenu::ShapeNone)
        return;
    // m_fnTrackMenu, when set, stands in for the popup and must return a command id, or 0 for no
    // choice.
    const int id = m_fnTrackMenu ? m_fnTrackMenu(menu, globalPos) : TrackStateMenu(menu, globalPos);
    if (id != 0)
        ChangeOrderState(id);
}

int CViewHome::TrackStateMenu(const CStateMenu& menu, const QPoint& globalPos)
{
    QMenu popup(this);
    // The function calls itself for submenus, so it is a named std::function captured by
    // reference; a plain lambda held in auto could not refer to itself.
    std::function<void(QMenu*, const QVector<CStateMenuItem>&)> fill = [&](QMenu* m,
                                                                           const QVector<CStateMenuItem>& items) {
        for (const CStateMenuItem& item : items) {
            if (item.IsPopup()) {
                fill(m->addMenu(item.strCaption), item.children);
                continue;
            }
            QAction* a = m->addAction(item.strCaption);
            // The id travels in the action's data and is read back after exec, so no signal has to
            // be connected per entry.
            a->setData(item.nID);
            // A command whose window has no opener stays greyed.
            a->setEnabled(item.bEnabled && IsStateCommandBuilt(item.nID));
        }
    };
    fill(&popup, menu.Items());
    QAction* chosen = popup.exec(globalPos);
    // exec returns null when the menu is closed without a choice, which becomes 0, an id no
    // command uses.
    return chosen ? chosen->data().toInt() : 0;
}

// ---- the router ----------------------------------------------------------------

bool CViewHome::IsStateCommandBuilt(int id) const
{
    // The other board commands answer for themselves first; the state commands, the share commands
    // and the fixed reasons follow.
    if (IsOtherBoardCommand(id))
        return IsOtherBoardCommandBuilt(id);
    switch (id) {
    case 1143: case 1145: case 32930: case 1146: case 1147: case 1148: case 1149: case 1150:
    case 32922: case 32924:
        return true;
    // Reservation needs a dialog for the time, and the two free-text cancellations one for the
    // reason. Without them the menu entry is greyed and ChangeOrderState refuses the id.
    case 1144:
        return m_pStateDialogs && m_pStateDialogs->CanAskReservation();
    case 32804: case 32805:
        return m_pStateDialogs && m_pStateDialogs->CanAskCancelReason();
    default:
        if (IsShareCommand(id))
            return IsShareCommandBuilt(id);
        // The nine ids 32795 to 32803 stand for the nine fixed cancel reasons; an id outside all
        // the groups is not available.
        return id >= 32795 && id <= 32803;
    }
}

void CViewHome::ChangeOrderState(int id)
{
    // Checked here as well as in the menu, since ids also arrive from the message bar and the
    // command table.
    if (!IsStateCommandBuilt(id))
        return;
    if (IsOtherBoardCommand(id)) {
        RunOtherBoardCommand(id);
        UpdateCommandStates();
        return;
    }
    switch (id) {
    // The ids do not follow one pattern throughout, so the target state is written out: 1143 leads
    // to 0, 1145 to 2 and 32930 to 8.
    case 1143: OnBackState(0); break;
    case 1145: OnBackState(2); break;
    case 32930: OnBackState(8); break;
    case 1144: OnReserve(); break;
    case 1146: OnDispatch(); break;
    case 1147: OnForwardState(4); break;
    case 1148: OnForwardState(5); break;
    case 1149: OnForwardState(6); break;
    case 1150: case 32804: case 32805: OnCancelFreeText(id); break;
    case 32922: OnCopyOrder(2); break;
    case 32924: OnCopyOrder(0); break;
    default:
        // The offset from 32795 is the index of the reason: 32797 gives 2, the third entry.
        if (id >= 32795 && id <= 32803)
            OnCancelWithReason(id - 32795);
        else if (IsShareCommand(id))
            OnShareCommand(id);
        break;
    }
    // The change may have altered the selected order's state, so the enabled states are worked out
    // afresh.
    UpdateCommandStates();
}

void CViewHome::OnStateCommand(int id)
{
    // The handlers of the message bar and the command table come through here; without a selected
    // order they have no effect.
    if (!m_pSelOrder)
        return;
    ChangeOrderState(id);
}

bool CViewHome::OnUpdateStateCommand(int id, bool& enabled) const
{
    if (!m_pSelOrder || id < 1143 || id > 1151)
        return false;
    // The id minus 1143 is the state the command leads to, and the command for the present state
    // is disabled. For an order in state 2, 1145 gives 2 and is greyed, while 1146 gives 3 and
    // depends on its availability alone.
    enabled = m_pSelOrder->m_nState != id - 1143 && IsStateCommandBuilt(id);
    return true;
}

// ---- marked rows ---------------------------------------------------------------

QVector<int> CViewHome::MarkedOrderIDs() const
{
    QVector<int> ids;
    CReportModel* model = m_pGrid->GetModel();
    for (int i = 0; i < model->GetRowCount(); ++i) {
        const CReportRow* row = model->GetRow(i);
        // Rows that are not records have no order behind them, and pinned rows are left out too.
        // The ids come out in the order of the grid's rows, which is the order in which the
        // commands work through them.
        if (row->kind != CReportRow::Record || row->bPinned || !row->pRecord)
            continue;
        const auto* rec = static_cast<const CRecordHome*>(row->pRecord);
        if (rec->m_bChecked)
            ids.append(rec->m_nOrderID);
    }
    return ids;
}

void CViewHome::SetMark(int orderID, bool marked)
{
    CRecordHome* rec = FindRecord(orderID);
    // An order without a row, or one already marked as asked, needs no redraw; this keeps clearing
    // many rows cheap.
    if (!rec || rec->m_bChecked == marked)
        return;
    // Flag and cell change together, as in OnRowClick, with the same cell arguments.
    rec->m_bChecked = marked;
    if (auto* cell = dynamic_cast<CMessageRecordItemBOOL*>(rec->GetItem(CRecordHome::kCheck)))
        cell->SetValue(marked ? 1 : 0, 53, 2);
    m_pGrid->RedrawControl();
}

QVector<int> CViewHome::CommandOrderIDs() const
{
    QVector<int> ids = MarkedOrderIDs();
    // The selected order counts only when nothing is marked. The list is a copy, so callers can
    // clear marks while going through it.
    if (ids.isEmpty() && m_pSelOrder)
        ids.append(m_pSelOrder->m_nOrderID);
    return ids;
}

// ---- back to waiting, received, inquiry -----------------------------------------

bool CViewHome::ChangeStateWithPenalty(CObjOrder* order, int newState, bool confirm)
{
    // Refused and dismissed both become false, so a caller cannot tell a server refusal from an
    // operator's no. The order is also passed as a fallback for one the board does not hold.
    return order && ChangeStateImpl(order->m_nOrderID, newState, confirm, order) == StateResult::Done;
}

CViewHome::StateResult CViewHome::ChangeStateImpl(int orderID, int newState, bool confirm, const CObjOrder* given)
{
    CPloverDoc* doc = GetDocument();
    CPloverApp* app = CPloverApp::Instance();
    // The board's copy of the order; an order window may hand in one the board does not hold.
    const CObjOrder* o = doc ? doc->FindOrder(orderID) : nullptr;
    if (!o)
        o = given;
    if (!o || !app)
        return StateResult::Refused;
    // The values are copied now because dialogs and the re-read follow, after which o is no longer
    // used. This one is needed again at the very end.
    const bool programShared = o->m_bPartnerShare;
    // What the operator saw: the server refuses the change when the order moved since.
    const int seenState = o->m_nState;
    const int seenRider = o->m_nRiderID;
    const int shareKind = o->m_nShareKind;
    const bool noCommission = o->m_bNoCommission;
    // newState is used as an index into the state names, so it must be a valid state number.
    QString text = RouteQuestion(*o, OrderStateNames[newState]);
    if (seenRider != 0)
        text = kRiderPrefix + text;

    tagStateChange change;
    change.nOrderID = orderID;
    change.nSeenState = seenState;
    change.nNewState = newState;
    change.nSeenRider = seenRider;
    change.bNoCommission = noCommission;
    // For share kinds 1, 2 and 5 with a rider assigned, the operator must say whether the rider or
    // the company answers for the change. This dialog takes the place of the plain question and
    // appears even when confirm is false.
    if ((shareKind == 1 || shareKind == 2 || shareKind == 5) && seenRider != 0) {
        const int choice = m_pStateDialogs ? m_pStateDialogs->AskWhoAnswers(text, newState != 2)
                                           : int(CDlgOrderCancel::ResultNone);
        // The company's answer leaves bRiderAnswers as it is. Anything else, a missing dialog
        // included, calls the change off before the server is asked.
        if (choice == CDlgOrderCancel::ResultRider)
            change.bRiderAnswers = true;
        else if (choice != CDlgOrderCancel::ResultCompany)
            return StateResult::Dismissed;
    } else if (confirm && ShowMessageBox(text, QString(), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK) {
        return StateResult::Dismissed;
    }

    const CResult<int> r = CDispatchService(*app).ChangeState(change);
    ShowRefusal(r);
    // The row is re-read after a refusal too: a refusal may mean that the order moved since the
    // operator saw it, and the board should then show the new state.
    ReloadOrderRow(quint32(orderID));
    if (!r)
        return StateResult::Refused;
    // The order as re-read: still shared with the program company?
    const CObjOrder* fresh = doc ? doc->FindOrder(orderID) : nullptr;
    // An order no longer on the board cannot be asked, so the value from before the change
    // decides. The notice appears only for orders shared with the program company.
    if (fresh ? fresh->m_bPartnerShare : programShared) {
        const QString done = newState == 2   ? QStringLiteral("접수상태로 변경되었습니다.")
                             : newState == 8 ? QStringLiteral("문의상태로 변경되었습니다.")
                                             : QStringLiteral("대기상태로 변경되었습니다.");
        ShowMessageBox(done, QStringLiteral("알림"), MB_OK | MB_ICONINFORMATION);
    }
    return StateResult::Done;
}

void CViewHome::OnBackState(int newState)
{
    for (int id : CommandOrderIDs()) {
        // The mark goes before the question. With three orders marked and the second one
        // dismissed, the first two have lost their marks and the third keeps its own.
        SetMark(id, false);
        // Dismissing one question ends the run, while a refusal by the server lets the next order
        // have its turn.
        if (ChangeStateImpl(id, newState, true) == StateResult::Dismissed)
            return;
    }
}

// ---- progress, pickup, completion -------------------------------------------------

bool CViewHome::ForwardOne(int orderID, int newState)
{
    CPloverDoc* doc = GetDocument();
    CPloverApp* app = CPloverApp::Instance();
    CObjOrder* o = doc ? doc->FindOrder(orderID) : nullptr;
    // False means that the order is not on the board or there is no application object. A
    // dismissed dialog or a refusal by the server still returns true.
    if (!o || !app)
        return false;
    // An order up to received (2) is treated as undispatched even if it names a rider. The dialog
    // then assigns the rider and aims at newState, so a waiting order can go to pickup (5) in one
    // go.
    if (o->m_nRiderID == 0 || o->m_nState <= 2) {
        // No rider yet: the dispatch dialog for this order, aiming at the new state.
        if (m_pStateDialogs && m_pStateDialogs->Dispatch({o}, o, newState))
            ReloadOrderRow(quint32(orderID));
        return true;
    }
    tagStateChange change;
    change.nOrderID = orderID;
    change.nSeenState = o->m_nState;
    change.nNewState = newState;
    change.nSeenRider = o->m_nRiderID;
    // The rider is sent both as seen and as the one to keep, so the step forward does not change
    // who carries the order.
    change.nRider = o->m_nRiderID;
    change.bNoCommission = o->m_bNoCommission;
    ShowRefusal(CDispatchService(*app).ChangeState(change));
    ReloadOrderRow(quint32(orderID));
    return true;
}

void CViewHome::OnForwardState(int newState)
{
    if (!m_pSelOrder)
        return;
    const QVector<int> marked = MarkedOrderIDs();
    // Read once before the loop, as ForwardOne re-reads rows and the answer must hold for the
    // whole run. It is the selected order's state that decides; a marked order still without a
    // rider goes to the dispatch dialog in ForwardOne.
    const bool dispatched = m_pSelOrder->m_nState >= 3;
    if (!marked.isEmpty()) {
        // Marked orders move without a question each; the confirmation further down belongs to the
        // single selected order.
        for (int id : marked) {
            SetMark(id, false);
            if (!dispatched)
                ShowMessageBox(kDispatchFirst, QString(), MB_OK);
            else
                ForwardOne(id, newState);
        }
        return;
    }
    if (!dispatched) {
        ShowMessageBox(kDispatchFirst, QString(), MB_OK);
        return;
    }
    // Kept by value, so that the selection may change while the question is open.
    const int id = m_pSelOrder->m_nOrderID;
    if (ShowMessageBox(RouteQuestion(*m_pSelOrder, OrderStateNames[newState]), QString(),
                       MB_OKCANCEL | MB_DEFBUTTON2)
        != IDOK)
        return;
    ForwardOne(id, newState);
}

// ---- reservation and dispatch -----------------------------------------------------

void CViewHome::OnReserve()
{
    CPloverApp* app = CPloverApp::Instance();
    CPloverDoc* doc = GetDocument();
    if (!m_pSelOrder || !app || !doc || !m_pStateDialogs)
        return;
    if (m_pSelOrder->m_bPartnerShare) {
        ShowMessageBox(QStringLiteral("프로그램사 공유건은 예약상태로 변경할 수 없습니다."), QStringLiteral("경고"),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    // What the operator saw is copied before the dialog opens. The state goes to the server with
    // the request, and an order that moved while the dialog was open can be recognised by it.
    const int id = m_pSelOrder->m_nOrderID;
    const int company = m_pSelOrder->m_nCompanyID;
    const int seenState = m_pSelOrder->m_nState;
    QDateTime when;
    bool wait = false;
    // Dismissing the dialog sends nothing, and the row is left alone.
    if (!m_pStateDialogs->AskReservation(id, when, wait))
        return;
    COrderService(*app).Reserve(company, id, seenState, when, wait);
    ReloadOrderRow(quint32(id));
}

void CViewHome::OnDispatch()
{
    if (!m_pSelOrder || !m_pStateDialogs)
        return;
    // An order in the program company's pool may be taken by an outside rider at any moment, so it
    // cannot be dispatched by hand until it is withdrawn. The operator starts the dispatch again
    // afterwards.
    if (m_pSelOrder->m_bPartnerShare) {
        // Yes withdraws the program-company share; no dispatch either way.
        if (ShowMessageBox(QStringLiteral("플사공유 취소 후 직권배차를 할 수 있습니다.\n\n플사공유 취소하시겠습니까?"),
                           QStringLiteral("경고"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
            ShareToProgramCompany(false);
        return;
    }
    const int selID = m_pSelOrder->m_nOrderID;
    // This holds the marked orders and may be empty; the selected order is passed on its own.
    // Marked ids the document no longer finds are dropped.
    QVector<const CObjOrder*> orders;
    if (CPloverDoc* doc = GetDocument())
        for (int id : MarkedOrderIDs())
            if (const CObjOrder* o = doc->FindOrder(id))
                orders.append(o);
    // After a dismissed dialog the marks stay, so the operator can try again with the same orders.
    if (!m_pStateDialogs->Dispatch(orders, m_pSelOrder, -1))
        return;
    ReloadOrderRow(quint32(selID));
    // Here the marks are cleared over all the board's records, not just the listed ones, because a
    // record may be marked without having a row in the grid at the moment.
    for (CRecordHome* rec : std::as_const(m_hashRows))
        SetMark(rec->m_nOrderID, false);
    m_pGrid->RedrawControl();
}

// ---- cancellation ---------------------------------------------------------------

void CViewHome::OnCancelWithReason(int index)
{
    CPloverApp* app = CPloverApp::Instance();
    CPloverDoc* doc = GetDocument();
    if (!app || !doc)
        return;
    // The index comes from ChangeOrderState and lies between 0 and 8; the list of reasons needs an
    // entry for each.
    const QString reason = app->m_strCancelReasons[size_t(index)];
    for (int id : CommandOrderIDs()) {
        SetMark(id, false);
        const CObjOrder* o = doc->FindOrder(id);
        if (!o)
            continue;
        // State, rider and hand-over are copied before the question, so what is sent is what the
        // operator was shown and o is not used after the dialog.
        const int seenState = o->m_nState;
        const int rider = o->m_nRiderID;
        const bool handedOver = o->m_nShareKind == 3 || o->m_nShareKind == 4;
        QString question = RouteQuestion(*o, OrderStateNames[7]);
        if (rider != 0)
            question = kRiderPrefix + question;
        // A no ends the run: orders already cancelled stay cancelled, and those not yet reached
        // keep their marks.
        if (ShowMessageBox(question, QString(), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
            return;
        const CResult<int> r = COrderService(*app).CancelWithReason(id, seenState, rider, index, reason);
        ShowRefusal(r);
        // The order is cancelled first and its hand-over withdrawn second, and only if the
        // cancellation succeeded. A refused cancellation thus leaves the hand-over in place.
        if (r && handedOver) {
            const CResult<int> withdrawn = CSharingService(*app).WithdrawHandOverOfCancelled(id);
            if (!withdrawn) {
                ShowRefusal(withdrawn);
                // The cancellation stands on the server: the row shows it.
                ReloadOrderRow(quint32(id));
                // A failed withdrawal stops the run, so the operator can deal with this order
                // before more are cancelled.
                return;
            }
        }
        ReloadOrderRow(quint32(id));
    }
}

void CViewHome::OnCancelFreeText(int command)
{
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return;
    for (int id : CommandOrderIDs()) {
        SetMark(id, false);
        CObjOrder* o = doc->FindOrder(id);
        if (!o)
            continue;
        if (ShowMessageBox(RouteQuestion(*o, OrderStateNames[7]), QString(), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
            return;
        // 1150 cancels at once with the standard text, while 32804 and 32805 ask for a reason
        // first. The result is not looked at, so dismissing the reason skips this order and the
        // loop goes on.
        CancelOrder(o, command != 1150);
    }
}

int CViewHome::CancelOrder(CObjOrder* order, bool askReason)
{
    CPloverApp* app = CPloverApp::Instance();
    CPloverDoc* doc = GetDocument();
    if (!order || !app || !doc)
        return 0;
    // Copied before the reason dialog, so the order object is not needed after it.
    const int id = order->m_nOrderID;
    const int seenState = order->m_nState;
    const int rider = order->m_nRiderID;
    QString reason = QStringLiteral("기타취소");
    if (askReason) {
        QString typed;
        // 1 means that no reason was given and nothing was sent. 0 covers the rest, a refusal by
        // the server included, so it does not prove that the order is cancelled.
        if (!m_pStateDialogs || !m_pStateDialogs->AskCancelReason(typed))
            return 1;
        // An accepted but empty reason keeps the standard text, so the server never gets an empty
        // one.
        if (!typed.isEmpty())
            reason = typed;
    }
    ShowRefusal(COrderService(*app).CancelWithText(id, seenState, rider, reason));
    ReloadOrderRow(quint32(id));
    return 0;
}

// ---- copy as a new order ----------------------------------------------------------

void CViewHome::OnCopyOrder(int copyState)
{
    CPloverApp* app = CPloverApp::Instance();
    if (!m_pSelOrder || !app)
        return;
    const int id = m_pSelOrder->m_nOrderID;
    const CResult<int> r = COrderService(*app).CopyOrder(id, copyState);
    // A refused copy created nothing and changed nothing, so the message is enough and no row is
    // re-read.
    if (r.Code() == COrderService::kCopyRefused) {
        ShowMessageBox(r.Message(), QString(), MB_OK);
        return;
    }
    if (r) {
        // The value is the number of the new order, not of the one copied. With a frame the news
        // goes through it; without one the board loads the new row itself.
        if (m_pFrame)
            m_pFrame->NotifyOrderChanged(quint32(r.Value()));
        else
            ReloadOrderRow(quint32(r.Value()));
        return;
    }
    // On other failures the source order is re-read before the message, so the row behind it is
    // already up to date.
    ReloadOrderRow(quint32(id));
    ShowMessageBox(r.Message(), QStringLiteral("결과"), MB_OK);
}

// ---- the ribbon, the message bar and the command table --------------------------

void CViewHome::RegisterBoardCommands()
{
    // Dialogs set beforehand through SetStateDialogs are kept; the program's own are a default.
    // They are created even without a frame, since the row menu needs them too.
    if (!m_pStateDialogs)
        m_pStateDialogs = std::make_unique<BoardStateDialogs>(this);
    if (!m_pFrame)
        return;
    // The frame's handlers may outlive the board: they hold it weakly.
    const QPointer<CViewHome> self(this);
    // One handler serves all the buttons: the bar passes the id of the clicked one, so rebuilding
    // the buttons in UpdateMessageBar needs no new connections.
    if (CMessageBar* bar = m_pFrame->MessageBar())
        bar->onButtonClicked = [self](int id) {
            if (self)
                self->OnStateCommand(id);
        };

    CCommandTable* commands = m_pFrame->Commands();
    if (commands) {
        for (int id = 1143; id <= 1150; ++id)
            commands->Add(id, OrderStateNames[id == 1150 ? 7 : id - 1143], [self, id] {
                if (self)
                    self->OnStateCommand(id);
            });
        // From the command table 32930 runs OnInquiry; from the row menu and the message bar it
        // goes through ChangeOrderState to state 8.
        commands->Add(32930, QStringLiteral("문의 처리"), [self] {
            if (self)
                self->OnInquiry();
        });
        commands->Add(32920, QStringLiteral("접수창 지도 설정"), [self] {
            if (self)
                CDlgOrderMapType::Run(self);
        });
        // The board tab's buttons.
        QVector<int> ids{ID_RESET_COLUMNS, ID_EXCEL, ID_SHARED_IN, ID_SUPPORT_ORDERS, ID_SELECT_ALL_STATES,
                         ID_SHARED_DISPATCH, ID_SHARE_STATUS};
        for (int id = ID_STATE_FILTER_FIRST; id <= ID_STATE_FILTER_LAST; ++id)
            ids << id;
        for (int id = ID_VEHICLE_FIRST; id <= ID_VEHICLE_LAST; ++id)
            ids << id;
        for (int id : ids) {
            // A command not enabled at this moment is not registered at all, so this method must
            // run after whatever those commands need is in place.
            if (!IsCommandEnabled(id))
                continue;
            // An action that already exists keeps its text; the caption table is only for commands
            // that have none yet.
            QAction* existing = commands->Find(id);
            QAction* a = commands->Add(id, existing ? existing->text() : BoardCommandCaption(id), [self, id] {
                if (!self)
                    return;
                self->OnCommand(id);
                self->UpdateCommandStates();
            });
            // Resetting the columns, the Excel export and the share status act once. The rest are
            // switches whose check mark UpdateCommandStates keeps in step with the board.
            const bool toggle = id != ID_RESET_COLUMNS && id != ID_EXCEL && id != ID_SHARE_STATUS;
            a->setCheckable(toggle);
        }
    }

    CRibbonHost* ribbon = m_pFrame->RibbonBar();
    if (!ribbon)
        return;
    for (int id : {int(ID_COMBO_VEHICLE), int(ID_COMBO_PAYMENT)})
        if (auto* combo = ribbon->ControlAs<QComboBox>(CMainFrame::TabHome, id))
            connect(combo, &QComboBox::activated, this, [this, id] { OnQuickSearchChanged(id); });
    WireQuickSearch();
    if (auto* rows = ribbon->ControlAs<QComboBox>(CMainFrame::TabHome, ID_ROW_HEIGHT))
        connect(rows, &QComboBox::activated, this, [this, rows] { OnRowHeightExecuted(rows->currentText()); });
    for (int id : {int(ID_AUTO_WIDTH), int(ID_DISPATCH_SOUND), int(ID_WEB_SOUND)})
        if (auto* check = ribbon->ControlAs<QCheckBox>(CMainFrame::TabHome, id))
            connect(check, &QCheckBox::clicked, this, [this, id] {
                OnCommand(id);
                UpdateCommandStates();
            });
    // "자동갱신": the frame's auto refresh of the board.
    if (auto* check = ribbon->ControlAs<QCheckBox>(CMainFrame::TabHome, 285))
        connect(check, &QCheckBox::clicked, this, [this](bool on) {
            if (CPloverApp* app = CPloverApp::Instance())
                app->m_bAutoRefresh = on;
        });
    // Last, because the actions added above need their first enabled and checked state.
    UpdateCommandStates();
}

void CViewHome::UpdateCommandStates()
{
    if (!m_pFrame)
        return;
    if (CCommandTable* commands = m_pFrame->Commands()) {
        for (int id = 1143; id <= 1150; ++id) {
            bool enabled = false;
            // Find returns null for a command that is not in the table, hence the test before use.
            if (QAction* a = commands->Find(id); a && OnUpdateStateCommand(id, enabled))
                a->setEnabled(enabled);
        }
        // Inquiry (8) lies outside the range 1143 to 1151 that OnUpdateStateCommand handles, so
        // any selected order enables it.
        if (QAction* a = commands->Find(32930))
            a->setEnabled(m_pSelOrder != nullptr);
        QVector<int> toggles{ID_SHARED_IN, ID_SUPPORT_ORDERS, ID_SELECT_ALL_STATES, ID_SHARED_DISPATCH, ID_CALL_LIST};
        for (int id = ID_STATE_FILTER_FIRST; id <= ID_STATE_FILTER_LAST; ++id)
            toggles << id;
        for (int id = ID_VEHICLE_FIRST; id <= ID_VEHICLE_LAST; ++id)
            toggles << id;
        for (int id : toggles) {
            QAction* a = commands->Find(id);
            // This list may name commands that were not registered or are no switches; both are
            // passed over. Setting the check mark does not trigger the action, so the command is
            // not run from here.
            if (a && a->isCheckable())
                a->setChecked(IsCommandChecked(id));
        }
    }
    if (CRibbonHost* ribbon = m_pFrame->RibbonBar()) {
        for (int id : {int(ID_AUTO_WIDTH), int(ID_DISPATCH_SOUND), int(ID_WEB_SOUND)})
            if (auto* check = ribbon->ControlAs<QCheckBox>(CMainFrame::TabHome, id))
                check->setChecked(IsCommandChecked(id));
        // The auto refresh setting lives in the application object and not in the board, so it is
        // read from there and not through IsCommandChecked.
        if (auto* check = ribbon->ControlAs<QCheckBox>(CMainFrame::TabHome, 285))
            if (CPloverApp* app = CPloverApp::Instance())
                check->setChecked(app->m_bAutoRefresh);
    }
}
