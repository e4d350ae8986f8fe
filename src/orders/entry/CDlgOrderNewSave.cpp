// The order window's saves: 접수 and 대기 of a new or a loaded order, 수정 and
// 문의, with their checks and the edit request of a loaded order.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "orders/board/CDlgOrderCancel.h"
#include "platform/MessageBox.h"

#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

using A = COrderEditRequest::Action;

const CObjCompany* FindCompany(const COwnMap<CObjCompany>& map, int id)
{
    auto it = map.find(id);
    return it != map.end() ? it->second.get() : nullptr;
}

// These pay kinds count as card payment, which RefusePartnerShare keeps out of partner sharing.
bool CardPay(int payKind)
{
    return payKind == 5 || payKind == 8 || payKind == 9;
}

// A place has a usable position only when both coordinates are above 0, so (120, 0) fails. This is
// stricter than the first test of RunStartPositionStep, where one coordinate above 0 is enough to
// skip the search.
bool BothAbove0(int x, int y)
{
    return x > 0 && y > 0;
}

// The focus moves to a widget of any kind; only a line edit also has its text selected, so that
// the next keystroke replaces the rejected value.
void FocusAndSelect(QWidget* w)
{
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

void Warn(const QString& text)
{
    ShowMessageBox(text, QStringLiteral("경고"), MB_OK | MB_ICONWARNING);
}

const QString kReservePast = QStringLiteral("예약 시간이 현재보다 예전입니다.\n\n이후 시간을 입력 하세요");
const QString kChangeTo = QStringLiteral("%1 => %2 : %3상태로 변경하시겠습니까?");
const QString kDispatchedShared =
    QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n%1 => %2 : %3상태로 변경하시겠습니까?");

} // namespace

int CDlgOrderNew::ChosenCompanyId() const
{
    // The candidate the company edit stands for; -1 when none.
    return m_pEditCompany->m_nSelValue >= 0 ? m_pEditCompany->m_nSelValue : -1;
}

// True means a field is missing, the operator has been told and the save must stop. It reads the
// members, so the form has to be exchanged and m_nCompanyId set from ChosenCompanyId before the
// call. With places false the two district checks are off, as the inquiry needs.
bool CDlgOrderNew::RefuseMissing(bool places)
{
    struct Check {
        bool missing;
        const char* text;
        int focus;
    };
    const Check checks[] = {
        {m_strPhone.isEmpty(), "전화번호를 입력해 주세요.", 761},
        {m_nCompanyId < 0, "회사를 선택해 주세요.", 782},
        {places && m_strStartDong.isEmpty(), "출발동을 입력해 주세요.", 761},
        {places && m_strDestDong.isEmpty(), "도착동을 입력해 주세요.", 761},
    };
    // Table order is the order of telling: with phone and company both missing, only the phone is
    // named, and the company comes up at the next click.
    for (const Check& c : checks)
        if (c.missing) {
            AfxMessageBox(QString::fromUtf8(c.text));
            Control(c.focus)->setFocus();
            return true;
        }
    return false;
}

// Start is asked before destination, and each unfound place has its own question, so two boxes can
// follow each other. Only Yes goes on; No is the default button and puts the operator back in the
// field concerned.
bool CDlgOrderNew::RefuseUnfoundPlace()
{
    for (End end : {End::Start, End::Dest}) {
        if (!PlaceUnfound(end))
            continue;
        const bool start = end == End::Start;
        const QString text = QStringLiteral("%1 \"%2\"의 주소를 찾지 못했습니다.\n\n위치 없이 그대로 저장하시겠습니까?")
                                 .arg(start ? QStringLiteral("출발지") : QStringLiteral("도착지"),
                                      start ? m_strStartDong : m_strDestDong);
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            FocusAndSelect(Control(start ? 927 : 826));
            return true;
        }
    }
    return false;
}

bool CDlgOrderNew::RefuseFareSense(bool askZero)
{
    // A negative amount is no fare (the server's lookup would make it 0
    // without a word): the field is shown to the operator.
    struct Amount {
        int id;
        const QString* text;
        const char* name;
    };
    const Amount amounts[] = {
        {733, &m_strFareBasic, "기본"}, {722, &m_strFareExtra, "할증"}, {935, &m_strFareConsign, "탁송료"}};
    // The first negative amount ends the check, so one box names one field and the focus lands
    // there.
    for (const Amount& a : amounts)
        if (ParseMoney(*a.text) < 0) {
            AfxMessageBox(QStringLiteral("%1 요금은 0원보다 작을 수 없습니다.").arg(QString::fromUtf8(a.name)),
                          MB_ICONWARNING);
            FocusAndSelect(Control(a.id));
            return true;
        }
    // The total is tested apart from its parts: a discount can pull it below 0 while the three
    // amounts above are all 0 or more.
    const int total = ParseMoney(m_strFareTotal);
    if (total < 0) {
        AfxMessageBox(QStringLiteral("요금합계가 0원보다 작습니다.\n\n할인 금액을 확인해 주세요."), MB_ICONWARNING);
        FocusAndSelect(Control(907));
        return true;
    }
    // The && asks the question only for a stale fare. The box shows the total that would be
    // stored, so the operator can judge it without looking back at the form.
    if (m_bFareStale
        && AfxMessageBox(QStringLiteral("출발지나 도착지가 바뀐 뒤 요금을 다시 가져오지 않았습니다.\n\n"
                                        "요금합계 %1원 그대로 저장하시겠습니까?")
                             .arg(FormatMoney(total)),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               != IDYES)
        return true;
    // 0 won: no amount anywhere on the form (a typed fare not yet added up,
    // or a charge to the customer, is an amount).
    const bool noAmount = total == 0 && ParseMoney(m_strFareBasic) == 0 && ParseMoney(m_strFareExtra) == 0
                          && ParseMoney(m_strFareCustomer) == 0;
    // A total of 0 with 5000 typed as the basic fare makes noAmount false, so nothing is asked;
    // the question comes only when all four amounts are 0.
    if (askZero && noAmount
        && AfxMessageBox(QStringLiteral("요금합계가 0원입니다.\n\n요금이 맞습니까?"),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               != IDYES) {
        FocusAndSelect(Control(733));
        return true;
    }
    return false;
}

// Two limits in turn: from 100000 won the operator is asked, from 1000000 the save is refused
// outright. A total of 1200000 meets both, first the question and, after Yes, the refusal. The
// receive flag changes only the wording of the refusal.
bool CDlgOrderNew::RefuseFareTotal(bool receive)
{
    const int total = ParseMoney(m_strFareTotal);
    // Company code 634 is spared the question, not the refusal below.
    if (total >= 100000 && m_app.m_nCompanyCode != 634
        && AfxMessageBox(QStringLiteral("요금합계가 십만원이 넘습니다.\n\n요금이 맞습니까?"), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return true;
    if (total >= 1000000) {
        AfxMessageBox(receive ? QStringLiteral("백만원 이상은 접수할 수 없습니다.")
                              : QStringLiteral("백만원이상은 접수할 수 없습니다."));
        return true;
    }
    return false;
}

// Passes at once when the order is not shared. A shared order may neither be paid by card nor have
// a total of 0; the card rule is told first.
bool CDlgOrderNew::RefusePartnerShare()
{
    if (m_nPartnerShare <= 0)
        return false;
    if (CardPay(m_nPayKind)) {
        Warn(QStringLiteral("카드건은 프로그램사 공유할 수 없습니다."));
        return true;
    }
    if (ParseMoney(m_strFareTotal) == 0) {
        Warn(QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다."));
        return true;
    }
    return false;
}

// The position rule of a shared order, kept apart from RefusePartnerShare so that callers can run
// it after the fare questions. For a new order it comes before RunStartPositionStep, so the
// coordinates must already be there.
bool CDlgOrderNew::RefusePartnerSharePlaces()
{
    if (m_nPartnerShare <= 0)
        return false;
    if (!BothAbove0(m_nStartX, m_nStartY)) {
        AfxMessageBox(QStringLiteral("출발지 위치좌표 없이는 프로그램사 공유할 수 없습니다."));
        return true;
    }
    if (!BothAbove0(m_nDestX, m_nDestY)) {
        AfxMessageBox(QStringLiteral("도착지 위치좌표 없이는 프로그램사 공유할 수 없습니다."));
        return true;
    }
    return false;
}

// Date and time sit in two controls and are joined as local time, the same basis as the clock
// RefuseReservePast compares with.
QDateTime CDlgOrderNew::ReserveTime() const
{
    return QDateTime(m_dtpReserveDate->date(), m_dtpReserveTime->time());
}

bool CDlgOrderNew::RefuseReservePast() const
{
    // A time equal to the clock still passes. The clock is read at this moment, so time spent in
    // earlier boxes counts against the reservation.
    if (ReserveTime() >= QDateTime::currentDateTime())
        return false;
    AfxMessageBox(kReservePast);
    return true;
}

// Gives a new order a start position when it has none; one coordinate above 0 is enough to leave
// it as it is. It reports nothing back, since the save goes on either way.
void CDlgOrderNew::RunStartPositionStep()
{
    if (m_nStartX > 0 || m_nStartY > 0)
        return;
    // The search works on local copies, so a cancelled one leaves the members and the field
    // untouched.
    QString dong = m_strStartDong;
    int dongId = 0, x = 0, y = 0;
    // A district search cancelled (or none at hand) goes on without a position.
    if (!m_pfnFindDong || !m_pfnFindDong(dong, dongId, x, y))
        return;
    m_nStartDongId = dongId;
    m_nStartX = x;
    m_nStartY = y;
    m_strStartDong = dong;
    SetText(927, dong);
    // The customer is offered the position just found only when he is himself the start, has no
    // position at all and both found coordinates are set. The box is the last term of the &&, so
    // it appears only when all of that holds.
    if (m_nCustomerId == m_nStartCustomerId && m_nCustX == 0 && m_nCustY == 0 && m_nStartX != 0 && m_nStartY != 0
        && ShowMessageBox(QStringLiteral("고객의 위치정보가 없습니다.\n출발지의 위치값으로 변경하시겠습니까?"),
                          QStringLiteral(" "), MB_YESNO | MB_DEFBUTTON2) == IDYES)
        COrderService(m_app).SaveCustomerPos(*this, m_app.m_nUserID);
}

// A callback, when set, answers in place of the dialog. A closed or rejected dialog gives 0; the
// callers go on only with 1 or 2, so 0 drops the state change.
int CDlgOrderNew::AskOrderCancelChoice(const QString& text, int mode)
{
    if (m_pfnOrderCancelChoice)
        return m_pfnOrderCancelChoice(text, mode);
    CDlgOrderCancel dlg(this);
    dlg.m_strMessage = text;
    dlg.m_nMode = mode;
    return dlg.exec() == QDialog::Accepted ? dlg.m_nResult : 0;
}

// Sends the members as they stand, so callers must finish their checks and set state and rider
// first. True means the order is stored and the window closed; after a refusal or a failure the
// window stays open with the form.
bool CDlgOrderNew::SendEdit(COrderEditRequest::Action action, int choice, bool reserve)
{
    COrderNewRequest::tagContext c = RequestContext();
    COrderEditRequest::tagPath path;
    path.bReserve = reserve;
    // Whether the consignment window was opened for this order, together with the operator's
    // choice, decides the procedure that stores the edit.
    const COrderEditRequest::Proc proc = COrderEditRequest::Choose(m_bConsignmentShown, choice);
    COrderService orders(m_app);
    const COrderEditRequest::tagVerdict v = orders.EditOrder(*this, c, action, proc, path).Value();
    CPloverDoc* doc = m_app.Document();
    if (v.outcome == COrderEditRequest::Outcome::Refused) {
        // An order of an earlier day is the window's own copy and not the document's, so no reload
        // is asked for it, here or below.
        if (v.bReload && doc && !m_bPastOrder)
            doc->ReloadOrder(quint32(m_nOrderId));
        AfxMessageBox(v.strMessage);
        // The reload is offered after the message, so the operator knows the reason before
        // deciding about the typed values.
        if (v.bChangedElsewhere)
            OfferReload();
        return false;
    }
    if (v.outcome == COrderEditRequest::Outcome::Failed) {
        // Nothing was stored: the board shows the order as it stands and the
        // window keeps what the operator typed.
        if (doc && !m_bPastOrder)
            doc->ReloadOrder(quint32(m_nOrderId));
        // When the service has already shown a box for this failure, a second one is left out.
        if (!orders.FailureTold())
            ShowMessageBox(QStringLiteral("접수 실패 하였습니다."), QStringLiteral("결과"));
        return false;
    }
    // The id comes from the verdict, so the document loads the order that the server reports as
    // stored.
    if (doc && !m_bPastOrder)
        doc->ReloadOrder(quint32(v.nOrderId));
    ResetForm();
    // The qualified call goes straight to the base class and passes over any override of accept in
    // this window.
    QDialog::accept();
    return true;
}

// Two paths share the checks: a loaded order is confirmed and sent as an edit, a new one is
// completed and stored by SaveNewOrder. False means that nothing was sent or that the save did not
// succeed.
bool CDlgOrderNew::OnBnClickedReceipt()
{
    // The form goes into the members first, because the checks below read members and not
    // controls.
    DoDataExchange(true);
    if (m_bReceiptTime) {
        AfxMessageBox(QStringLiteral("접수시간이 선택되어있을 경우는 접수하실수 없습니다."));
        return false;
    }
    // The || chain stops at the first refusal, so no later question is asked once one check has
    // said no.
    if (RefuseTooLong() || RefusePartnerShare() || RefuseUnfoundPlace() || RefuseFareSense(true)
        || RefuseFareTotal(true))
        return false;
    // Paying from the mileage asks when it falls short: 3000 against a total of 8000 asks, 8000
    // against 8000 does not.
    if (m_nPayKind == 10 && m_nMileage < ParseMoney(m_strFareTotal)
        && AfxMessageBox(QStringLiteral("적립금이 합계금액보다 적은 금액입니다. 요금 타입이 맞습니까?"), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    if (RefusePartnerSharePlaces() || !CheckSpendingLimit())
        return false;
    // Has to stand before RefuseMissing, which takes a negative m_nCompanyId for a missing
    // company.
    m_nCompanyId = ChosenCompanyId();
    if (RefuseMissing(true))
        return false;

    if (m_nOrderId != 0) {
        m_nState = 2;
        const QString states = kChangeTo.arg(m_strStartDong, m_strDestDong, OrderStateNames[2]);
        const bool shared = m_nShareKind == 1 || m_nShareKind == 2 || m_nShareKind == 5;
        int choice = 1;
        // With a rider on a shared order the operator picks one of two choices, and that number
        // goes into the edit. In the other cases a plain box confirms and the choice stays 1.
        if (m_nRiderId > 0 && shared) {
            choice = AskOrderCancelChoice(kDispatchedShared.arg(m_strStartDong, m_strDestDong, OrderStateNames[2]), 0);
            if (choice != 1 && choice != 2)
                return false;
        } else {
            const QString text = m_nRiderId > 0
                                     ? QStringLiteral("배차된 오더입니다.\n\n상태를 접수로 변경하시겠습니까?")
                                     : states;
            if (AfxMessageBox(text, MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
                return false;
        }
        m_nCancelChoice = choice;
        // The order goes back to waiting for a dispatch, so the edit must not carry the former
        // rider.
        m_nRiderId = 0;
        return SendEdit(A::Receive, choice, false);
    }

    if (m_nCustomerId <= 0)
        COrderService(m_app).SaveCustomer(*this, COrderNewRequest::Action::Receive);
    RunStartPositionStep();
    OfferFareTableSave(); // whatever it answers, the order is saved
    // A reservation is stored as state 1, a plain receipt as state 2. Sharing and reserving
    // exclude each other.
    if (m_bReserve) {
        if (m_nPartnerShare > 0) {
            ShowMessageBox(QStringLiteral("프로그램사 공유오더는 예약할 수 없습니다."), QStringLiteral("알림"),
                           MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (RefuseReservePast())
            return false;
        m_nState = 1;
    } else {
        m_nState = 2;
    }
    return SaveNewOrder(COrderNewRequest::Action::Receive, false);
}

// Sharing is refused at the top, so the share checks of the receipt are not needed here.
bool CDlgOrderNew::OnBnClickedWait()
{
    DoDataExchange(true);
    if (m_nPartnerShare > 0) {
        Warn(QStringLiteral("프로그램사 공유건은 대기상태로 변경할 수 없습니다."));
        return false;
    }
    if (m_bReceiptTime) {
        AfxMessageBox(QStringLiteral("접수시간이 선택되어있을 경우는 대기접수하실수 없습니다."));
        return false;
    }
    if (RefuseTooLong() || RefuseUnfoundPlace() || RefuseFareSense(true) || !CheckSpendingLimit()
        || RefuseFareTotal(false))
        return false;
    m_nCompanyId = ChosenCompanyId();
    if (RefuseMissing(true))
        return false;

    if (m_nOrderId != 0) {
        const QString states = kChangeTo.arg(m_strStartDong, m_strDestDong, OrderStateNames[0]);
        const bool shared = m_nShareKind == 1 || m_nShareKind == 2 || m_nShareKind == 5;
        int choice = 1;
        // Three ways to confirm: a dispatched order that is not shared gets the short box, a
        // dispatched one of share kind 1 the choice dialog, and the rest an OK/Cancel box. A
        // dispatched order of kind 2, for example, shows the shared text and keeps choice 1.
        if (m_nRiderId > 0 && !shared) {
            if (AfxMessageBox(QStringLiteral("배차된 오더입니다.\n\n상태를 대기로 변경하시겠습니까?"), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
                return false;
        } else {
            const QString text = m_nRiderId > 0 ? kDispatchedShared.arg(m_strStartDong, m_strDestDong,
                                                                         OrderStateNames[0])
                                                 : states;
            if (m_nRiderId > 0 && m_nShareKind == 1) {
                choice = AskOrderCancelChoice(text, 1);
                if (choice != 1 && choice != 2)
                    return false;
            } else if (AfxMessageBox(text, MB_OKCANCEL | MB_DEFBUTTON2) != IDOK) {
                return false;
            }
        }
        m_nCancelChoice = choice;
        // State and rider change only once the operator has confirmed; a cancelled box leaves the
        // members as they were.
        m_nState = 0;
        m_nRiderId = 0;
        return SendEdit(A::Wait, choice, false);
    }

    if (m_nCustomerId <= 0)
        COrderService(m_app).SaveCustomer(*this, COrderNewRequest::Action::Wait);
    RunStartPositionStep();
    if (m_bReserve) {
        if (RefuseReservePast())
            return false;
        m_nState = 1;
    } else {
        m_nState = 0;
    }
    // A new waiting or reserved order is stored without a rider, even if the form held one.
    m_nRiderId = 0;
    return SaveNewOrder(COrderNewRequest::Action::Wait, false);
}

bool CDlgOrderNew::OnBnClickedEdit()
{
    DoDataExchange(true);
    if (m_nOrderId <= 0)
        return false; // 수정 is for a stored order only
    if (m_bReceiptTime) {
        AfxMessageBox(QStringLiteral("접수시간이 선택되어있을 경우는 오더를 수정하실수 없습니다."));
        return false;
    }
    if (RefuseTooLong() || RefusePartnerShare() || RefuseUnfoundPlace() || RefuseFareSense(true)
        || RefusePartnerSharePlaces() || !CheckSpendingLimit())
        return false;
    if (m_bReserve) {
        if (m_nPartnerShare > 0) {
            ShowMessageBox(QStringLiteral("프로그램사 공유오더는 예약할 수 없습니다."), QStringLiteral("알림"),
                           MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (RefuseReservePast())
            return false;
        m_nState = 1;
    } else {
        // The state the order was loaded with, not m_nState: an earlier click on another action
        // may have left its target state there.
        m_nState = m_nStateSeen;
    }
    const CPloverDoc* doc = m_app.Document();
    // From state 3 to 6 a rider is at work, so the share kind must fit his company. A rider who is
    // not in the document's map skips the check, as does a window without a document.
    if (doc && m_nState >= 3 && m_nState <= 6) {
        auto rider = doc->m_mapRider.find(m_nRiderId);
        if (rider != doc->m_mapRider.end() && rider->second) {
            const CObjCompany* own = FindCompany(doc->m_mapAllCompany, m_nCompanyId);
            if (!own) {
                AfxMessageBox(QStringLiteral("접수회사의 정보를 불러오지 못하였습니다."));
                return false;
            }
            const CObjCompany* riders = FindCompany(doc->m_mapAllCompany, rider->second->m_nCompanyID);
            if (!riders) {
                AfxMessageBox(QStringLiteral("기사회사의 정보를 불러오지 못하였습니다."));
                return false;
            }
            // The centre codes decide, not the company ids. Same centre with share kind 1 or 2 is
            // refused, and so is a different centre with kind 0; centres 10 and 20 with kind 1
            // pass.
            const bool sameCenter = own->m_nCenterCode == riders->m_nCenterCode;
            if (sameCenter && (m_nShareKind == 1 || m_nShareKind == 2)) {
                AfxMessageBox(QStringLiteral("자사기사 및 지점기사가 수행중인 오더입니다.\n\n공유오더로 수정할 수 없습니다."));
                return false;
            }
            if (!sameCenter && m_nShareKind == 0) {
                AfxMessageBox(QStringLiteral("타사기사가 수행중인 오더입니다.\n\n공유취소로 수정할 수 없습니다."));
                return false;
            }
        }
    }
    return SendEdit(A::Edit, 1, m_bReserve);
}

// The lightest of the saves: an inquiry may lack places and fare, so only sharing, receipt time,
// text length, phone and company are checked.
bool CDlgOrderNew::OnBnClickedInquiry()
{
    DoDataExchange(true);
    if (m_nPartnerShare > 0) {
        Warn(QStringLiteral("프로그램사 공유건은 문의상태로 변경할 수 없습니다."));
        return false;
    }
    if (m_bReceiptTime) {
        AfxMessageBox(QStringLiteral("접수시간이 선택되어있을 경우는 문의접수하실수 없습니다."));
        return false;
    }
    // Must come before m_nState is set to 8 below, which would hide that the order is dispatched.
    if (m_nState >= 3 && m_nState <= 6) {
        AfxMessageBox(QStringLiteral("배차된 오더는 문의상태로 변경할 수 없습니다."));
        return false;
    }
    if (RefuseTooLong())
        return false;
    m_nCompanyId = ChosenCompanyId();
    if (RefuseMissing(false))
        return false;
    m_nState = 8;
    m_nRiderId = 0;
    if (m_nOrderId == 0) {
        if (m_nCustomerId <= 0)
            COrderService(m_app).SaveCustomer(*this, COrderNewRequest::Action::Inquiry);
        // The inquiry is no reservation, whatever the 예약 check shows.
        const bool reserve = m_bReserve;
        m_bReserve = false;
        const bool saved = SaveNewOrder(COrderNewRequest::Action::Inquiry, false);
        // After a failed save the form stays open, so the flag has to match the reservation check
        // again.
        if (!saved)
            m_bReserve = reserve;
        return saved;
    }
    if (AfxMessageBox(kChangeTo.arg(m_strStartDong, m_strDestDong, OrderStateNames[8]), MB_OKCANCEL | MB_DEFBUTTON2)
        != IDOK)
        return false;
    return SendEdit(A::Inquiry, 1, false);
}
