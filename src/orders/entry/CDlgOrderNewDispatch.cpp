// Dispatch from the order window: 기사배차 through the dispatch window, 외부
// and the rider field with the plain request. Each saves the form and hands
// the order to the rider in one server call.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CDlgFindRider.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "dispatch/CDlgRiderFind.h"
#include "dispatch/DispatchText.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgExternalRInfo.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

using D = COrderDispatchRequest;

} // namespace

void CDlgOrderNew::WireDispatch()
{
    connect(Ctl<QAbstractButton>(377), &QAbstractButton::clicked, this, [this] { OnBnClickedAllocateRider(); });
    Control(377)->setEnabled(true);
    // Default sender for the external path. The caller passes the state from before the dispatch,
    // which SendDispatch puts back when the server does not take the order.
    m_fnSendDispatch = [this](int stateBefore) { return SendPlainDispatch(D::Path::External, stateBefore); };
    // Fills the external rider through its dialog. The caller's struct is written after Accepted
    // alone, so a cancelled dialog changes nothing in it.
    m_fnAskExternalRider = [this](tagExternalRider& ext) {
        CDlgExternalRInfo dlg(m_app, this);
        dlg.m_nOrderID = ext.nOrderID;
        dlg.m_nVersion = ext.nVersion;
        dlg.m_strRiderName = ext.strName;
        dlg.m_strPhone = ext.strPhone;
        dlg.m_strCarNo = ext.strCarNo;
        dlg.m_nRiderID = ext.nRiderID;
        // Enter in its rider-number edit: the rider search.
        QString pickedCompany;
        // The callback's parameters have no place for the company name, so it travels through the
        // captured pickedCompany. That local is captured by reference, so the callback must not be
        // called after this function returns. A cancelled search leaves number, id and name as
        // they were.
        dlg.m_pfnFindRider = [this, &pickedCompany](int& riderNo, int& riderId, QString& name) {
            CDlgFindRider find(m_app, this);
            find.m_nRiderNo = riderNo;
            find.m_strRiderName = name;
            if (RunFindRider(find) != QDialog::Accepted)
                return false;
            riderNo = find.m_nRiderNo;
            riderId = find.m_nRiderID;
            name = find.m_strRiderName;
            pickedCompany = find.m_strCompanyName;
            return true;
        };
        dlg.OnInitDialog();
        if (RunModal(dlg) != QDialog::Accepted)
            return false;
        ext.nVersion = dlg.m_nVersion;
        ext.strName = dlg.m_strRiderName;
        ext.strPhone = dlg.m_strPhone;
        ext.strCarNo = dlg.m_strCarNo;
        ext.nRiderID = dlg.m_nRiderID;
        ext.nRiderNo = dlg.m_nRiderNo;
        ext.strFoundName = dlg.m_strFoundName;
        // The company found by the rider search wins over the one in the dialog; the dialog's is
        // used when no search gave a name.
        ext.strCompanyName = pickedCompany.isEmpty() ? dlg.m_strCompanyName : pickedCompany;
        return true;
    };
    UpdateExternalRiderButton();
}

// Single way to run the dialogs of this part: a set m_pfnRunModal replaces the real modal loop and
// its answer is used as the dialog's result.
int CDlgOrderNew::RunModal(QDialog& dlg)
{
    return m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg);
}

int CDlgOrderNew::RunFindRider(CDlgFindRider& dlg)
{
    // A lone match closes the search before it is shown.
    dlg.OnInitDialog();
    if (dlg.result() == QDialog::Accepted)
        return QDialog::Accepted;
    return RunModal(dlg);
}

// True means the dispatch must stop, and the operator has been told why. The date matters just
// while m_bReceiptTime is set; otherwise the order passes without a look at it.
bool CDlgOrderNew::RefuseReceiptDate()
{
    if (!m_bReceiptTime || !D::ReceiptDateNotPast(m_dtpReceiptDate->date(), QDate::currentDate()))
        return false;
    AfxMessageBox(QStringLiteral("과거오더로 추가하기 위해서는\n\n접수시간을 이전 날짜로 설정하여 주십시오."));
    return true;
}

// Reports the first missing item in table order and puts the focus on the control that can supply
// it, so one attempt shows one message. A company id below 0 counts as missing while 0 passes; for
// the customer it is 0 that counts as missing.
bool CDlgOrderNew::RefuseMissingForDispatch()
{
    struct Check {
        bool missing;
        const char* text;
        int focus;
    };
    const Check checks[] = {
        {m_strPhone.isEmpty(), "전화번호를 입력해 주세요.", 761},
        {m_nCompanyId < 0, "회사를 선택해 주세요.", 782},
        {m_strStartDong.isEmpty(), "출발동을 입력해 주세요.", 927},
        {m_strDestDong.isEmpty(), "도착동을 입력해 주세요.", 826},
        {m_nCustomerId == 0, "고객을 선택해 주세요!", 761},
    };
    for (const Check& c : checks)
        if (c.missing) {
            AfxMessageBox(QString::fromUtf8(c.text));
            Control(c.focus)->setFocus();
            return true;
        }
    return false;
}

// Runs in stages: the form checks, the dispatch window, the checks that depend on the chosen
// rider, then SendDispatch. Each refusal returns false before anything is sent. The answer is true
// when the server has dispatched the order and the window has closed.
bool CDlgOrderNew::OnBnClickedAllocateRider()
{
    DoDataExchange(true);
    if (m_nPartnerShare > 0) {
        ShowMessageBox(QStringLiteral("프로그램사 공유 오더는 접수창에서 배차할 수 없습니다."), QStringLiteral("경고"),
                       MB_OK | MB_ICONWARNING);
        return false;
    }
    // A dispatch saves the order as well: the same checks as the saves.
    if (RefuseTooLong() || RefuseUnfoundPlace() || RefuseFareSense(false) || RefuseFareTotal(false))
        return false;
    // Must come before RefuseMissingForDispatch, which tests m_nCompanyId.
    m_nCompanyId = ChosenCompanyId();
    if (RefuseMissingForDispatch())
        return false;
    // A total of 0 or less is allowed after a question, whose default button is No, so Enter alone
    // does not let it through.
    if (ParseMoney(m_strFareTotal) <= 0
        && AfxMessageBox(QStringLiteral("합계 금액이 설정되이 있지 않습니다.\n\n계속 하시겠습니까?"), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;

    CPloverDoc* doc = m_app.Document();
    if (!doc)
        return false;
    m_bDispatchFlag = true;
    const COrderNewRequest::tagContext context = RequestContext();
    // The dispatch window gets a pointer to this local, so it is declared before the window and
    // lives longer than it.
    const CObjOrder record = D::Record(*this, context.nCenterCode);
    if (RefuseReceiptDate())
        return false;

    CDlgRiderFind dlg(*doc, this);
    dlg.m_nOrderX = m_nStartX;
    dlg.m_nOrderY = m_nStartY;
    dlg.m_bPickOnly = m_bDispatchFlag;
    dlg.m_bPastOrder = m_bPastOrder;
    dlg.m_bOldOrder = m_bReceiptTime;
    dlg.m_pOrder = &record;
    dlg.m_strSmsText = DispatchSmsText(*this);
    if (m_bFromPastList)
        dlg.m_nSourceKind = 2;
    if (RunModal(dlg) != QDialog::Accepted)
        return false;
    // 1 when the window's mode is one of the two SMS modes. A rider picked with Enter also gives 1
    // if the m_nSetSMSBaecha setting is not 0, whatever the mode.
    int smsWay = dlg.m_nMode == CDlgRiderFind::ModeSms || dlg.m_nMode == CDlgRiderFind::ModeSmsCustomer ? 1 : 0;
    if (dlg.m_bPickedByEnter && m_app.m_nSetSMSBaecha != 0)
        smsWay = 1;

    // Can be tested only after the window, because the choice of riders sets m_bOtherRiders.
    if (m_nPayKind == 3 && m_nTransferKind == 1 && dlg.m_bOtherRiders) {
        AfxMessageBox(QStringLiteral("결제타입이 기사송금이면 타기사에게 배차할 수 없습니다."));
        return false;
    }
    m_nRiderId = dlg.m_nRiderID;
    D::tagPath path;
    path.path = D::Path::RiderWindow;
    path.parts = SplitSmsText(dlg.m_strSmsText, m_nOrderId);

    // The vehicle lock needs the rider's vehicle, which only the full rider
    // list carries; a rider loaded on his own is left to the server's check.
    auto rider = doc->m_mapRider.find(m_nRiderId);
    if (rider == doc->m_mapRider.end()) {
        doc->LoadRider(m_nRiderId);
    } else if (m_bFixCarKind && rider->second && rider->second->m_nCarType != m_nCarKind) {
        ShowMessageBox(QStringLiteral("차종지정된 오더는 기사의 차종과 일치해야 배차 가능합니다."),
                       QStringLiteral("배차실패"), MB_OK | MB_ICONERROR);
        return false;
    }

    // The old state is saved before m_nState is overwritten; SendDispatch restores the window from
    // it after a refusal or failure.
    path.nOldState = m_nState;
    // 4 with SMS and 3 without, but a reservation overrides both. A reserved dispatch with SMS
    // therefore goes out as state 1 while nSmsWay stays 1.
    m_nState = smsWay == 1 ? 4 : 3;
    if (dlg.m_bReserved)
        m_nState = 1;
    path.nNewState = m_nState;
    path.dtReserve = dlg.m_timeReserve;
    path.nReleaseMinutes = dlg.m_bReserved ? ParseMoney(dlg.m_strReleaseMin) : 0;
    path.nSmsWay = smsWay;
    path.strCallback = dlg.m_strCallback;
    m_strReleaseMinutes = dlg.m_strReleaseMin;
    return SendDispatch(path);
}

// Dispatches from the rider field 901. Its text goes into the search both as a number and as a
// name, so either can be typed. A cancelled search, or one that ends without a rider id, sends
// nothing.
bool CDlgOrderNew::DispatchByKeyboard()
{
    // A field the operator may not change dispatches nothing either.
    if (const auto* field = Ctl<QLineEdit>(901); field && field->isReadOnly())
        return false;
    if (RefuseTooLong() || RefuseUnfoundPlace())
        return false;
    CDlgFindRider dlg(m_app, this);
    dlg.m_nRiderNo = ParseAmount(Text(901));
    dlg.m_strRiderName = Text(901);
    if (RunFindRider(dlg) != QDialog::Accepted || dlg.m_nRiderID == 0)
        return false;
    // Taken before the state becomes 3, for the same restore in SendDispatch.
    const int before = m_nState;
    if (RefuseReceiptDate())
        return false;
    m_nState = 3;
    m_nRiderId = dlg.m_nRiderID;
    // The found rider is put into the controls before SendPlainDispatch, which reads the form
    // again. Number 12 shows as "12-" followed by the name.
    SetText(901, QStringLiteral("%1-%2").arg(dlg.m_nRiderNo).arg(dlg.m_strRiderName));
    SetText(891, dlg.m_strCompanyName);
    return SendPlainDispatch(D::Path::Keyboard, before);
}

// Shared by the keyboard and external paths: new state 3, the present moment as reserve time and
// four empty text parts. The old state is a parameter because the caller may already have changed
// m_nState.
bool CDlgOrderNew::SendPlainDispatch(COrderDispatchRequest::Path kind, int stateBefore)
{
    // What was typed since the last exchange goes too.
    DoDataExchange(true);
    D::tagPath path;
    path.path = kind;
    path.nOldState = stateBefore;
    path.nNewState = 3;
    path.dtReserve = QDateTime::currentDateTime();
    path.parts = QStringList(4);
    return SendDispatch(path);
}

// Sends form and dispatch together and settles the window by the outcome. Refused and Failed both
// put rider and state back and keep the window open; Dispatched resets the form and closes it.
// Callers set m_nRiderId and m_nState beforehand, and path.nOldState must hold the state to return
// to.
bool CDlgOrderNew::SendDispatch(const COrderDispatchRequest::tagPath& path)
{
    D::tagContext c;
    c.base = RequestContext();
    c.nLoginGroupCode = m_app.m_company.m_nGroupCode;
    c.nCompanyCode = m_app.m_nCompanyCode;
    const CResult<D::tagVerdict> sent = COrderService(m_app).Dispatch(*this, c, path);
    const D::tagVerdict& v = sent.Value();
    CPloverDoc* doc = m_app.Document();
    const bool today = !m_bPastOrder && !m_bReceiptTime;
    if (v.outcome != D::Outcome::Dispatched) {
        // Nothing was stored: the window keeps what the operator typed, and
        // the order its rider and state, so that the next save does not take
        // it for dispatched.
        m_nRiderId = m_nRiderSeen;
        m_nState = path.nOldState;
        // The rider field shows the stored rider again, not the one refused.
        CObjOrder stored = m_pOrder && m_nOrderId > 0 ? *m_pOrder : CObjOrder();
        stored.m_nRiderID = m_nRiderSeen;
        FillRiderText(stored);
        SetText(901, m_strRider);
        SetText(891, m_strRiderCompany);
    }
    if (v.outcome == D::Outcome::Refused) {
        // The document's copy is refreshed before the message appears, and the offer to reload the
        // window follows when the order was changed elsewhere.
        if (v.bReload && doc && !m_bPastOrder && m_nOrderId > 0)
            doc->ReloadOrder(quint32(m_nOrderId));
        AfxMessageBox(v.strMessage);
        if (v.bChangedElsewhere)
            OfferReload();
        return false;
    }
    if (v.outcome == D::Outcome::Failed) {
        if (doc && today && m_nOrderId > 0)
            doc->ReloadOrder(quint32(m_nOrderId));
        ShowMessageBox(sent.Message(), QStringLiteral("결과"));
        return false;
    }
    // The id comes from the verdict and not from the window, whose m_nOrderId need not be above 0
    // at this point.
    if (doc && today)
        doc->ReloadOrder(quint32(v.nOrderId));
    ResetForm();
    // The qualified call runs QDialog's own accept and passes by any override in this class, so
    // closing does not start another round of accept handling.
    QDialog::accept();
    return true;
}

QString CDlgOrderNew::DispatchSmsText(const COrderFormState& f)
{
    return MakeOrderSummaryText(COrderDispatchRequest::Record(f, 0), SummaryStyle::OrderWindow);
}
