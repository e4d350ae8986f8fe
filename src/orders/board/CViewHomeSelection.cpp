// The board's selection: row clicks, the message bar, double clicks and the
// rider's number for the SMS pane.
#include "orders/board/CViewHome.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneSms.h"
#include "mainframe/IOrderWindows.h"
#include "orders/board/CMessageBarButtons.h"
#include "orders/board/CRecordHome.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CMessageBar.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CRiderService.h"

#include <QIcon>
#include <QListWidget>
#include <QPushButton>

namespace {

const CObjCompany* FindCompany(const CPloverDoc* doc, int companyID)
{
    // A null document counts as an unknown company, so callers may pass GetDocument() on
    // unchecked.
    if (!doc)
        return nullptr;
    // find() rather than operator[], because a lookup must not add an empty entry for an unknown
    // id.
    auto it = doc->m_mapAllCompany.find(companyID);
    return it != doc->m_mapAllCompany.end() ? it->second.get() : nullptr;
}

// The hand-over target company is known and belongs to the login's call centre.
bool TargetInOwnCenter(const CPloverDoc* doc, const CPloverApp& app, const CObjOrder& o)
{
    // False when the target is unknown as well as when its centre differs, so an order without a
    // known target company never counts as one of the own centre.
    const CObjCompany* target = FindCompany(doc, o.m_nPassCompanyID);
    return target && target->m_nCenterCode == app.m_company.m_nCenterCode;
}

} // namespace

void CViewHome::OnRowClick(CReportRecord* record, int column)
{
    // The cast is unchecked: the board's grid must hold CRecordHome records and no others.
    auto* rec = static_cast<CRecordHome*>(record);
    if (!rec || !rec->m_pOrder)
        return;
    // A click on the check column toggles the mark and then goes on to select the row as a click
    // on another column does. The flag and the cell are set together, because MarkedOrderIDs reads
    // the flag while the operator sees the cell.
    if (column == CRecordHome::kCheck) {
        rec->m_bChecked = !rec->m_bChecked;
        if (auto* cell = dynamic_cast<CMessageRecordItemBOOL*>(rec->GetItem(CRecordHome::kCheck)))
            cell->SetValue(rec->m_bChecked ? 1 : 0, 53, 2);
        Populate();
    }
    CObjOrder* o = rec->m_pOrder;
    m_pSelOrder = o;
    m_nSelState = o->m_nState;
    m_nSelRider = o->m_nRiderID;

    const CPloverDoc* doc = GetDocument();
    const CPloverApp* app = CPloverApp::Instance();
    const bool ownCompany = doc && doc->IsOwnCompany(o->m_nCompanyID);
    const int foreignMode = app ? app->m_nForeignOrderMode : 0;
    // An order of another company can be selected only in a foreign order mode other than 0, when
    // it is handed over (share kind 3 or 4), or when it is flagged m_bOtherCompany with car kind
    // 4. For example, share kind 1 with mode 0 and car kind 1 clears the selection, and the
    // commands that test m_pSelOrder then do nothing.
    if (!ownCompany && foreignMode == 0 && o->m_nShareKind != 3 && o->m_nShareKind != 4
        && !(o->m_bOtherCompany && o->m_nCarKind == 4))
        m_pSelOrder = nullptr;
    UpdateMessageBar(m_pSelOrder);
    UpdateCommandStates();
}

void CViewHome::UpdateMessageBar(CObjOrder* order)
{
    if (!order && !m_pSelOrder)
        return;
    // A null argument means the selected order, so a caller can refresh the bar without knowing
    // the selection.
    if (!order)
        order = m_pSelOrder;
    const CPloverApp* app = CPloverApp::Instance();
    const CPloverDoc* doc = GetDocument();
    if (!app)
        return;

    CMessageBarContext ctx;
    ctx.nState = order->m_nState;
    ctx.bForeign = order->m_bOtherCompany;
    ctx.nShareKind = order->m_nShareKind;
    ctx.bOwnerIsOwnCompany = doc && doc->IsOwnCompany(order->m_nCompanyID);
    ctx.nForeignOrderMode = app->m_nForeignOrderMode;
    ctx.nCarKind = order->m_nCarKind;
    ctx.bTargetInOwnCenter = TargetInOwnCenter(doc, *app, *order);
    // An owner missing from the company map leaves these fields at their defaults, and bOwnerKnown
    // lets the button rules tell that case apart.
    if (const CObjCompany* owner = FindCompany(doc, order->m_nCompanyID)) {
        ctx.bOwnerKnown = true;
        ctx.nOwnerGroupShare = owner->m_nShareGroupID;
        ctx.nOwnerInnerShare = owner->m_nInnerShareID;
        ctx.nOwnerParentCode = owner->m_nParentCode;
    }
    ctx.nOwnerCompanyID = order->m_nCompanyID;
    ctx.nSecondCompanyID = order->m_nRef62;
    ctx.nCompanyCode = app->m_nCompanyCode;
    ctx.nLoginGroupCode = app->m_company.m_nGroupCode;
    ctx.bProgramShared = order->m_bPartnerShare;

    // The markup is stored before the bar is looked up, so it is current even when there is no
    // frame or bar.
    m_strBarMarkup = MessageBarMarkup(order->m_nState, order->m_strCustomerName, order->m_strStartPlace,
                                      order->m_strDestPlace);
    CMessageBar* bar = m_pFrame ? m_pFrame->MessageBar() : nullptr;
    if (!bar)
        return;
    // The old buttons go first: the set depends on state and sharing, and adding to the previous
    // ones would mix the commands of two orders.
    bar->RemoveButtons();
    for (const CBarButton& b : MessageBarButtons(ctx)) {
        QPushButton* button = bar->AddButton(b.nID, b.strCaption, b.strTooltip);
        // A button can be listed for the order and still be greyed when its command is not
        // available on this board.
        if (button)
            button->setEnabled(IsCommandEnabled(b.nID));
    }
    // Names and places are free text, so they are escaped before the bar shows them as markup.
    bar->SetMessage(QIcon(), EscapeBarText(order->m_strCustomerName),
                    QStringLiteral("%1 => %2").arg(EscapeBarText(order->m_strStartPlace),
                                                   EscapeBarText(order->m_strDestPlace)));
}

void CViewHome::OnRowDoubleClick(CReportRecord* record, int column)
{
    auto* rec = static_cast<CRecordHome*>(record);
    if (!rec || !rec->m_pOrder)
        return;
    const CObjOrder* o = rec->m_pOrder;
    const bool handedOver = o->m_nShareKind == 3 || o->m_nShareKind == 4;
    // Another company's order opens only when it was handed over; share kind 2, for instance, ends
    // here.
    if (o->m_bOtherCompany && !handedOver)
        return;
    // Two quick clicks on the check box are two toggles, not a wish to open the order.
    if (column == CRecordHome::kCheck)
        return;
    if (o->m_bOtherCompany) {
        // a handed-over order: the rider notice, when it went to a company
        // of the operator's own call centre
        const CPloverApp* app = CPloverApp::Instance();
        const CPloverDoc* doc = GetDocument();
        if (!app || !doc || !m_openers.riderNotice)
            return;
        auto target = doc->m_mapAllCompany.find(o->m_nPassCompanyID);
        if (target != doc->m_mapAllCompany.end() && target->second
            && target->second->m_nCenterCode == app->m_company.m_nCenterCode)
            m_openers.riderNotice(o->m_nOrderID);
        // A handed-over foreign order never reaches the order window below, whether or not the
        // notice was opened.
        return;
    }
    IOrderWindows* windows = m_pFrame ? m_pFrame->OrderWindows() : nullptr;
    if (windows)
        windows->OpenOrder(o->m_nOrderID); // a full pool says so itself
}

QString CViewHome::GetPhoneNum(int id, int kind) const
{
    CPloverApp* app = CPloverApp::Instance();
    if (!app)
        return QString();
    return CRiderService(*app).PhoneNumber(id, kind).Value();
}

void CViewHome::AddRiderPhoneToSms(int id, int kind)
{
    const QString number = GetPhoneNum(id, kind);
    // Only a number of 10 or 11 characters starting with 01 is taken: 01012345678 passes, while
    // 0212345678 has the right length but the wrong prefix. An empty result from GetPhoneNum ends
    // here too.
    if ((number.size() != 10 && number.size() != 11) || !number.startsWith(QStringLiteral("01")))
        return;
    if (!m_pFrame)
        return;
    CDockingPaneManager* panes = m_pFrame->PaneManager();
    // The flag can still say open after the pane itself was closed. Clearing it first makes the
    // next test show the pane again, so the number does not land in a hidden list.
    if (panes && panes->IsPaneClosed(CMainFrame::PaneSmsId))
        m_pFrame->m_bSmsPane = false;
    if (!m_pFrame->m_bSmsPane) {
        m_pFrame->m_bSmsPane = true;
        if (panes)
            panes->ShowPane(CMainFrame::PaneSmsId);
    }
    // A number already listed changes nothing; a new one sets the callback number.
    if (CPaneSms* pane = m_pFrame->PaneSms())
        pane->AddRecipient(number);
}
