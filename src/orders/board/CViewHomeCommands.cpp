// The board's commands that open other windows for the selected order, fill
// the SMS pane, start the card-payment program or register a kind or unkind
// rider; and the ribbon's quick search and reset.
#include "orders/board/CViewHome.h"

#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CDlgMileage.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneSms.h"
#include "mainframe/IOrderWindows.h"
#include "orders/board/CBoardFilter.h"
#include "orders/board/CCardPayment.h"
#include "orders/board/CDlgOrderLog.h"
#include "orders/board/CRecordHome.h"
#include "platform/CCommandTable.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CReportControl.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"
#include "services/CRiderService.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

// Keeps both functions and puts the call list command in the frame's table. Without a frame or a
// command table the functions are still stored, but no action is made. An action already
// registered under the ID lends its text to the new one; the literal is only the fallback.
void CViewHome::SetCallListOpener(std::function<void()> toggle, std::function<bool()> shown)
{
    m_openers.callList = std::move(toggle);
    m_openers.callListShown = std::move(shown);
    CCommandTable* commands = m_pFrame ? m_pFrame->Commands() : nullptr;
    // Tests the member, not the parameter: toggle has been moved from and its content is no longer
    // defined.
    if (!commands || !m_openers.callList)
        return;
    // The action sits in the frame's table, not in this view, so it holds a QPointer, which turns
    // null once the view is destroyed.
    const QPointer<CViewHome> self(this);
    QAction* existing = commands->Find(ID_CALL_LIST);
    QAction* a = commands->Add(ID_CALL_LIST, existing ? existing->text() : QStringLiteral("수신 목록"), [self] {
        if (!self)
            return;
        self->OnCommand(ID_CALL_LIST);
        // The command may have shown or hidden the list, so the states are read afresh after it
        // has run.
        self->UpdateCommandStates();
    });
    a->setCheckable(true);
    UpdateCommandStates();
}

void CViewHome::OnCallListShown()
{
    UpdateCommandStates();
}

// Tells whether RunOtherBoardCommand has a case for the ID. The two switches must list the same
// IDs: one missing here is refused there before its case is reached.
bool CViewHome::IsOtherBoardCommand(int id)
{
    switch (id) {
    case 32821: case 32925: case 32921: case 32893: case 32807: case 32908: case 32823:
    case 204: case 205: case 32824: case 32825: case 32916: case 32898:
        return true;
    default:
        return false;
    }
}

// Commands that go through an opener count as built only once that opener is set; the others are
// built as soon as IsOtherBoardCommand knows them. RunOtherBoardCommand relies on this, since
// calling an empty std::function throws.
bool CViewHome::IsOtherBoardCommandBuilt(int id) const
{
    switch (id) {
    case 32921: return bool(m_openers.riderPosition);
    case 32807: return bool(m_openers.riderCharge);
    case 32908: return bool(m_openers.riderNotice);
    case 32823: return bool(m_openers.riderStop);
    case 204: case 205: return bool(m_openers.kindRider);
    default: return IsOtherBoardCommand(id);
    }
}

// Runs one command on the selected order. With no selection, or with an ID that is unknown or has
// no opener yet, it returns without a message.
void CViewHome::RunOtherBoardCommand(int id)
{
    CObjOrder* o = m_pSelOrder;
    if (!o || !IsOtherBoardCommandBuilt(id))
        return;
    switch (id) {
    case 32821:
        if (o->m_bOtherCompany)
            return;
        if (IOrderWindows* windows = m_pFrame ? m_pFrame->OrderWindows() : nullptr)
            windows->OpenOrder(o->m_nOrderID); // a full pool says so itself
        break;
    case 32925:
        if (CPloverApp* app = CPloverApp::Instance())
            CDlgOrderLog::Open(*app, m_pFrame, o->m_nOrderID, 0);
        break;
    case 32921: m_openers.riderPosition(o->m_nRiderID, o->m_nOrderID); break;
    case 32893:
        if (m_pFrame)
            m_pFrame->ShowRecvOrderLog(o->m_nOrderID);
        break;
    case 32807: m_openers.riderCharge(o->m_nRiderID); break;
    case 32908: m_openers.riderNotice(o->m_nOrderID); break;
    case 32823:
        // The opener being set is not enough here: the company must also pass MayStopRiders, else
        // nothing happens.
        if (MayStopRiders())
            m_openers.riderStop(StopPreset(*o));
        break;
    case 204: OnKindRider(true); break;
    case 205: OnKindRider(false); break;
    case 32824: OnCustomerSms(); break;
    case 32825: OnRiderSms(); break;
    case 32916: OnCardPayment(); break;
    case 32898: OnMileage(); break;
    default: break;
    }
}

void CViewHome::OnMileage()
{
    CPloverApp* app = CPloverApp::Instance();
    if (!app || !m_pSelOrder)
        return;
    CDlgMileage dlg(*app, this);
    // The customer must be set before OnInitDialog, which runs before the dialog is shown.
    dlg.m_nCustomerID = m_pSelOrder->m_nCustomerID;
    dlg.OnInitDialog();
    // A set m_pfnRunMileage takes the place of the modal run and gets the dialog already
    // initialised. The dialog lives on this stack frame, so the function must not keep the
    // reference.
    if (m_pfnRunMileage)
        m_pfnRunMileage(dlg);
    else
        app->RunModal(dlg);
}

// True when the program's own company code equals the parent code or the center code of its
// company record. With parent 5 and center 9, codes 5 and 9 may stop riders and code 7 may not.
// Without an app the answer is false.
bool CViewHome::MayStopRiders() const
{
    const CPloverApp* app = CPloverApp::Instance();
    return app && (app->m_nCompanyCode == app->m_company.m_nParentCode
                   || app->m_nCompanyCode == app->m_company.m_nCenterCode);
}

// Fills the preset as far as the data goes: the company always, the rider ID if the order has a
// rider, the number and name only if the rider's record can be had.
CViewHome::RiderStopPreset CViewHome::StopPreset(const CObjOrder& o) const
{
    RiderStopPreset preset;
    preset.nCompanyID = o.m_nRef62;
    if (o.m_nRiderID == 0)
        return preset;
    preset.nRiderID = o.m_nRiderID;
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return preset;
    // A rider not yet in the map is loaded on demand. The load may bring nothing, so the map is
    // searched again below and the entry checked for null.
    if (!doc->m_mapRider.count(o.m_nRiderID))
        doc->LoadRider(o.m_nRiderID);
    auto it = doc->m_mapRider.find(o.m_nRiderID);
    if (it != doc->m_mapRider.end() && it->second) {
        preset.nRiderNo = it->second->m_nRiderNo;
        preset.strRiderName = it->second->m_strName;
    }
    return preset;
}

// Asks the service whether the mark is allowed and calls the opener only after a yes. A refusal
// shows the service's own message; a false return from the opener shows that the rider's data
// could not be fetched.
void CViewHome::OnKindRider(bool kind)
{
    CPloverApp* app = CPloverApp::Instance();
    if (!app || !m_pSelOrder || !m_openers.kindRider)
        return;
    // Copied once, so the check and the registration name the same rider even if the selection
    // changes in between.
    const int rider = m_pSelOrder->m_nRiderID;
    const CResult<int> check = CRiderService(*app).CheckKindMark(rider, kind);
    // A failed check has been logged: no registration on it.
    if (check.CallFailed())
        return;
    if (!check) {
        ShowMessageBox(check.Message(), QString(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!m_openers.kindRider(rider, kind))
        ShowMessageBox(QStringLiteral("기사정보를 가져오지 못하였습니다."), QString(), MB_OK | MB_ICONWARNING);
}

// Brings the pane up before handing it out, so the user sees the numbers arrive. Null without a
// frame; callers must test the result.
CPaneSms* CViewHome::ShowSmsPane()
{
    if (!m_pFrame)
        return nullptr;
    m_pFrame->ShowSmsPane(true);
    return m_pFrame->PaneSms();
}

// Adds the customer number of each selected order, stopping at the first order of a company other
// than the one the list belongs to. With an empty list and orders of companies 3, 3 and 8, the
// first sets the company to 3, two numbers are added, and the third brings the message. Numbers
// added before the stop stay in the list.
void CViewHome::OnCustomerSms()
{
    CPaneSms* sms = ShowSmsPane();
    if (!sms)
        return;
    // The numbers in the list belong to one company; an emptied list takes any.
    if (sms->RecipientList()->count() == 0)
        sms->m_nCompanyCode = 0;
    bool first = true;
    for (CReportRecord* record : m_pGrid->GetSelectedRecords()) {
        const CObjOrder* o = static_cast<CRecordHome*>(record)->m_pOrder;
        if (!o)
            continue;
        // Only the first order that counts may set the company. Without this flag, a first order
        // with company 0 would leave the code at 0 and let a later order of another company claim
        // the list.
        if (first && sms->m_nCompanyCode == 0) {
            sms->m_nCompanyCode = o->m_nCompanyID;
        } else if (o->m_nCompanyID != sms->m_nCompanyCode) {
            ShowMessageBox(QStringLiteral("접수회사가 다른 번호는 전송할 수 없습니다.\n\n"
                                          "다른 회사 고객에게 전송 할려면 기존 번호를 삭제 하십시오!!"));
            return;
        }
        first = false;
        // A new mobile number also sets the callback number to the company's phone.
        sms->AddRecipient(StripPhone(o->m_strCustomerPhone));
    }
}

// Unlike OnCustomerSms, this makes no company check: riders of different companies may share the
// list. Orders with rider ID 0 have no rider and are skipped.
void CViewHome::OnRiderSms()
{
    CPaneSms* sms = ShowSmsPane();
    if (!sms)
        return;
    for (CReportRecord* record : m_pGrid->GetSelectedRecords()) {
        const CObjOrder* o = static_cast<CRecordHome*>(record)->m_pOrder;
        if (o && o->m_nRiderID != 0)
            sms->AddRecipient(GetPhoneNum(o->m_nRiderID, 0));
    }
}

void CViewHome::OnCardPayment()
{
    CPloverApp* app = CPloverApp::Instance();
    if (!app || !m_pSelOrder)
        return;
    CCardPayment card(*app, m_strCardPaymentFolder, m_nCardPaymentFtpPort);
    card.Run(m_pSelOrder->m_nOrderID, m_pSelOrder->m_nCustomerCharge, m_pSelOrder->m_nCompanyID);
}

// Has the same effect as ReapplyFilter(true): the ribbon texts are parsed into the stored filter
// values, which are then applied to the rows.
void CViewHome::OnQuickSearch()
{
    const QString riderText = RibbonText(CMainFrame::EditRiderNo);
    m_nRiderFilter = CBoardFilter::RiderNoFirstForm(riderText);
    m_strStartFilter = CBoardFilter::StartText(RibbonText(CMainFrame::EditStart));
    m_strDestFilter = CBoardFilter::DestText(RibbonText(CMainFrame::EditDest));
    ApplyFilter(m_strStartFilter, m_strDestFilter, m_nRiderFilter);
}

// Empties the search edits, the stored filter values and the grid's text filter, then filters
// again. The company, vehicle and payment combos and the state switches are not touched, so
// ApplyFilter still honours them.
void CViewHome::OnResetSearch()
{
    if (CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr)
        for (int id : {int(CMainFrame::EditStart), int(CMainFrame::EditContent), int(CMainFrame::EditDest),
                       int(CMainFrame::EditRiderNo)})
            if (auto* edit = ribbon->ControlAs<QLineEdit>(id))
                edit->clear();
    m_strStartFilter.clear();
    m_strDestFilter.clear();
    m_strContentFilter.clear();
    m_nRiderFilter = -1;
    m_pGrid->SetFilterText(QString());
    m_pGrid->RedrawControl();
    ApplyFilter(QString(), QString(), -1);
}

// Call it once per view: a second call would connect the combo again, and each choice would then
// search twice.
void CViewHome::RegisterOtherBoardCommands()
{
    if (!m_pFrame)
        return;
    // The table takes a bare callback with no owner, hence the QPointer. The combo's connection
    // below names this view as its context, so Qt drops it with the view.
    const QPointer<CViewHome> self(this);
    if (CCommandTable* commands = m_pFrame->Commands()) {
        QAction* existing = commands->Find(1435);
        commands->Add(1435, existing ? existing->text() : QStringLiteral("리셋"), [self] {
            if (self)
                self->OnResetSearch();
        });
    }
    if (CRibbonHost* ribbon = m_pFrame->RibbonBar())
        if (auto* combo = ribbon->ControlAs<QComboBox>(CMainFrame::ComboBoardCompany))
            connect(combo, &QComboBox::activated, this, [this] { OnQuickSearch(); });
}
