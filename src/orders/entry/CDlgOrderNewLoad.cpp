// The order window's receiving company, its presets and the load of a
// stored order.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CAutoCustomer.h"
#include "core/CObjBaechaGroup.h"
#include "core/CObjCompany.h"
#include "core/CObjCustomer.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "dispatch/CRecordRiderFind.h"
#include "document/CPloverDoc.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// Prepares the order window for a receiving company, an incoming call, a known customer or a
// stored order. SetReceiveCompany is the step these share: it takes the company's defaults and
// then refills what depends on the company. LoadOrder runs it first and lets the order's own
// values replace those defaults, then writes the members to the controls in one go. The order
// shown belongs either to the document, whose notices keep m_pOrder current, or to this window
// through m_pPastOrder. LoadPastOrder fetches such an order, passes through LoadOrder and then
// adjusts the buttons, and ReloadOrder carries the window's flags across a reset.
QString Digits(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

// Zero is shown as an empty field: 3 gives "3" and 0 gives "".
QString CountText(int count)
{
    return count != 0 ? QString::number(count) : QString();
}

// The map keeps ownership. An unknown ID gives null.
const CObjCompany* FindIn(const COwnMap<CObjCompany>& map, int id)
{
    auto it = map.find(id);
    return it != map.end() ? it->second.get() : nullptr;
}

// A stored index outside the list falls back to the first entry, and to -1 when the list is empty.
// Index 7 in a list of five selects 0.
void SelectIndex(QComboBox* c, int index)
{
    c->setCurrentIndex(index >= 0 && index < c->count() ? index : (c->count() > 0 ? 0 : -1));
}

} // namespace

// Makes a company the receiving one and brings everything that depends on it up to date. If the
// company is not found, the company members stay as they are and the remaining steps still run for
// m_nCompanyId. The form is written from the members, so values that must last are in the members
// before the call or are set after it.
void CDlgOrderNew::SetReceiveCompany(int companyId, bool keepCarKind)
{
    FillCompanyCandidates();
    if (const CPloverDoc* doc = m_app.Document()) {
        const CObjCompany* c = FindIn(doc->m_mapOurCompany, companyId);
        // A past order may belong to a company that is not among our own, so the full company list
        // is tried for it as well.
        if (!c && m_bPastOrder)
            c = FindIn(doc->m_mapAllCompany, companyId);
        if (c)
            TakeCompanyDefaults(*c, keepCarKind);
    }
    ApplyFareSaveLayout();
    SetDefaultSaveButton();
    ApplyEditRights();
    FillRemarkCombo();
    FillDispatchGroupCombo(m_nCompanyId);
    DoDataExchange(false);
    ShowReceiveCompany();
}

// Sets members only; the callers write them to the form. It overwrites the dispatch distance and
// both automatic flags each time, so values taken from an order have to be set afterwards.
void CDlgOrderNew::TakeCompanyDefaults(const CObjCompany& c, bool keepCarKind)
{
    m_nCompanyId = c.m_nCompanyID;
    m_strCompanyName = c.m_strName;
    m_nDispatchDistance = c.m_nDispatchDistance;
    m_bAutoReleaseLimit = c.m_bAutoReleaseLimit != 0;
    m_bAutoShare = c.m_bAutoShare != 0;
    // Only 0 to 5 are accepted as a default car. A company with -1 or 6 leaves the car kind
    // unchanged.
    if (!keepCarKind && c.m_nDefaultCar >= 0 && c.m_nDefaultCar <= 5)
        m_nCarKind = c.m_nDefaultCar;
}

void CDlgOrderNew::ApplyEditRights()
{
    // 수정 and the release fields follow the order; 완료 and 취소 go without
    // an order or the right, else the order's state and share kind decide.
    const bool loaded = m_nOrderId > 0;
    // A past order counts as editable only with the right for it. An order not saved yet has no ID
    // and is not editable either.
    const bool allowed = loaded && !(m_bPastOrder && !m_app.m_bRightEditPastOrder);
    for (int id : {394, 2066, 2067})
        Control(id)->setEnabled(allowed);
    // These two are only switched off here. Switching them on is left to the load, which knows the
    // state of the order.
    if (!allowed)
        for (int id : {429, 388})
            Control(id)->setEnabled(false);
}

void CDlgOrderNew::SetDefaultSaveButton()
{
    // 접수 is the default save, 대기 when the company receives as 대기 first
    const bool waitFirst = m_app.m_nTakeMode == 1;
    if (auto* b = Ctl<QPushButton>(462))
        b->setDefault(!waitFirst);
    if (auto* b = Ctl<QPushButton>(2079))
        b->setDefault(waitFirst);
}

void CDlgOrderNew::ApplyFareSaveLayout()
{
    // Before a company is chosen, the program's own company code decides the layout.
    const int company = m_nCompanyId > 0 ? m_nCompanyId : m_app.m_nCompanyCode;
    const CPloverDoc* doc = m_app.Document();
    const bool costItems = company == 640 || company == 967;
    const bool newScheme = doc && doc->IsNewPriceCompany(company);
    Control(510)->setVisible(costItems || newScheme);
    // Field 907 shrinks from 90 to 40 in the same cases in which button 510 appears.
    Control(907)->setFixedWidth(costItems || newScheme ? 40 : 90);
    SetCaption(404, costItems || newScheme ? QStringLiteral("요금\n저장") : QStringLiteral("일반\n요금"));
}

// Each entry carries its remark ID as item data, which the delete handler needs. The first entry
// ends up selected, or none when the list is empty.
void CDlgOrderNew::FillRemarkCombo()
{
    m_cmbRemark->clear();
    const auto remarks = COrderService(m_app).Remarks(m_app.m_nCompanyCode);
    for (const COrderService::tagRemark& r : remarks.Value())
        m_cmbRemark->addItem(r.strText, r.nId);
    m_cmbRemark->setCurrentIndex(m_cmbRemark->count() > 0 ? 0 : -1);
}

// Replaces the whole remark with the selected entry. The form is read first so that the write-back
// keeps what was typed in the other fields.
void CDlgOrderNew::OnCbnSelchangeRemark()
{
    DoDataExchange(true);
    m_strRemark = m_cmbRemark->currentText();
    DoDataExchange(false);
    if (auto* e = Ctl<QPlainTextEdit>(880)) {
        e->setFocus();
        // With the text selected, the next key typed replaces the remark.
        e->selectAll();
    }
}

// Rebuilds the list and selects the default group of the program, so a caller that wants another
// group selects it after this call.
void CDlgOrderNew::FillDispatchGroupCombo(int)
{
    m_cmbDispatchGroup->clear();
    // This entry is present even without a document, so index 0 can be selected in each case. Its
    // data 0 means no group.
    m_cmbDispatchGroup->addItem(QStringLiteral("배차 그룹"), 0);
    if (const CPloverDoc* doc = m_app.Document()) {
        std::vector<const CObjBaechaGroup*> groups;
        for (const auto& [id, g] : doc->m_mapBaechaGroup)
            if (g)
                groups.push_back(g.get());
        // Sorted by ID, so the order of the list does not depend on the order of the map.
        std::sort(groups.begin(), groups.end(),
                  [](const CObjBaechaGroup* a, const CObjBaechaGroup* b) { return a->m_nGroupID < b->m_nGroupID; });
        for (const CObjBaechaGroup* g : groups)
            m_cmbDispatchGroup->addItem(g->m_strName, g->m_nGroupID);
    }
    const int i = m_cmbDispatchGroup->findData(m_app.m_nDefaultBaechaGroup);
    m_cmbDispatchGroup->setCurrentIndex(i >= 0 ? i : 0);
}

// Returns the first company whose number list contains the number, or 0 when there is none.
int CDlgOrderNew::FindCompanyByPhone(const QString& number) const
{
    // Digit strings are compared, so that leading zeros count and long
    // numbers need no integer.
    const QString wanted = Digits(number);
    const CPloverDoc* doc = m_app.Document();
    if (wanted.isEmpty() || !doc)
        return 0;
    for (const CObjCompany* c : doc->m_arrOurCompany) {
        if (!c)
            continue;
        // The list is separated by commas and each piece is reduced to its digits. With
        // "01-23,45-67" the number "45 67" matches the second piece as 4567. An empty piece cannot
        // match because the wanted number is not empty.
        for (const QString& piece : c->m_strNumberList.split(QLatin1Char(',')))
            if (Digits(piece) == wanted)
                return c->m_nCompanyID;
    }
    return 0;
}

// The popup is made on first use and then kept. This window is its parent and destroys it.
CAutoCustomer* CDlgOrderNew::EnsureCustomerPopup()
{
    if (!m_pCustomerPopup) {
        m_pCustomerPopup = new CAutoCustomer(this);
        // As a tool window the popup is a window of its own, so the key filter does not treat its
        // keys as those of the order form.
        m_pCustomerPopup->setWindowFlag(Qt::Tool);
    }
    return m_pCustomerPopup;
}

// Prepares the form for a call: it settles the receiving company, enters the caller's number and
// searches for the customer. The number of hits decides whether the list opens, a new customer is
// started or the entry simply goes on.
void CDlgOrderNew::PresetIncomingCall(const QString& calledLine, const QString& caller)
{
    Control(462)->setEnabled(true);
    DoDataExchange(false);
    // A fixed basic company wins over the line that was called. Otherwise the called number
    // decides, and if no company lists it, the program's own company is used.
    if (m_app.m_nBasicCoID >= 0)
        m_nCompanyId = m_app.m_nBasicCoID;
    else {
        m_nCompanyId = FindCompanyByPhone(calledLine);
        if (m_nCompanyId == 0)
            m_nCompanyId = m_app.m_nCompanyCode;
    }
    SetReceiveCompany(m_nCompanyId, false);
    m_strPhone = caller;
    SetText(761, caller);
    m_nPlaceTarget = 0;

    CAutoCustomer* popup = EnsureCustomerPopup();
    QLineEdit* phone = Ctl<QLineEdit>(761);
    const QPoint at = phone->mapToGlobal(QPoint(0, phone->height() + 1));
    popup->setGeometry(at.x() - 260, at.y(), 860, 250);
    const int hits = popup->Search(10, m_nCompanyId, caller, QString());
    SetDefaultSaveButton();
    // Several hits need a choice, so the list opens. No hit starts a new customer with the
    // caller's number, entered for the start place too. With exactly one hit the list stays closed
    // and the focus moves on to field 920.
    if (hits > 1) {
        popup->show();
        popup->FollowParent();
        popup->setFocus();
    } else if (hits == 0) {
        m_strCustTel = caller;
        m_strCustName = QStringLiteral("고객");
        m_strStartName = QStringLiteral("고객");
        m_strStartTel = caller;
        m_tab->setCurrentIndex(PageCustomer);
        // The preset name and number are written to the form before the new customer panel is
        // prepared.
        DoDataExchange(false);
        PrepareNewCustomerPanel();
        Control(776)->setFocus();
        if (auto* e = Ctl<QLineEdit>(927)) {
            e->setFocus();
            e->selectAll();
        }
    } else if (auto* e = Ctl<QLineEdit>(920)) {
        e->setFocus();
        e->selectAll();
    }
}

// Sets the receipt time to now, then the company, then the phone number, and starts the search.
void CDlgOrderNew::PresetCustomer(int companyId, const QString& phone)
{
    const QDateTime now = QDateTime::currentDateTime();
    m_dtpReceiptDate->setDateTime(now);
    m_dtpReceiptTime->setDateTime(now);
    DoDataExchange(false);
    SetReceiveCompany(companyId, false);
    m_strPhone = phone;
    // SearchCustomer reads the number from the control, not from m_strPhone, so it has to be there
    // before the call.
    SetText(761, phone);
    SearchCustomer(0);
}

// Searches by the text of the phone field with brackets, hyphens and commas removed. An empty
// field is passed on as a pick of -1, and no search runs.
void CDlgOrderNew::SearchCustomer(int)
{
    QString text = Text(761);
    for (QChar c : {QLatin1Char('('), QLatin1Char(')'), QLatin1Char('-'), QLatin1Char(',')})
        text.remove(c);
    m_strPhone = text;
    if (text.isEmpty()) {
        OnPopupPicked(-1, -1);
        return;
    }
    CAutoCustomer* popup = EnsureCustomerPopup();
    // Texts of 4 to 9 characters are searched with kind 2, shorter and longer ones with kind 0.
    // "(02)111-2222" becomes 021112222, nine characters, and uses kind 2; a number of eleven
    // digits uses kind 0.
    const int kind = text.size() >= 4 && text.size() <= 9 ? 2 : 0;
    QLineEdit* phone = Ctl<QLineEdit>(761);
    const QPoint at = phone->mapToGlobal(QPoint(0, phone->height() + 1));
    popup->setGeometry(at.x() - 260, at.y(), 860, 250);
    const int hits = popup->Search(kind, m_nCompanyId, text, QString());
    // With kind 2 even a single hit is put up for choice. A single hit with kind 0 does not open
    // the list.
    if (hits > 1 || (hits == 1 && kind == 2)) {
        popup->show();
        popup->setFocus();
        popup->FollowParent();
    } else if (hits == 0) {
        popup->hide();
        popup->StopFollowParent();
    }
    ApplyFareSaveLayout();
}

// Looks the customer up by ID instead of by phone. Without a customer nothing happens.
void CDlgOrderNew::ReloadCustomerById()
{
    if (m_nCustomerId <= 0)
        return;
    EnsureCustomerPopup()->Search(4, m_nCompanyId, QString::number(m_nCustomerId), QString());
}

long CDlgOrderNew::OnPopupPicked(int wParam, int lParam)
{
    return OnCustomerPicked(wParam, lParam);
}

// Switches the manual receipt time on or off. While it is on, the date fields 2063 and 2064 can be
// edited and the buttons 576, 462 and 2079 are off. An order that is already stored is refused.
void CDlgOrderNew::OnBnClickedReceiptTime()
{
    if (m_nOrderId > 0) {
        AfxMessageBox(QStringLiteral("이미 접수된 오더는 접수시간을 선택할 수 없습니다."));
        return;
    }
    m_bReceiptTime = !m_bReceiptTime;
    SetPressed(527, m_bReceiptTime);
    Control(576)->setEnabled(!m_bReceiptTime);
    for (int id : {2063, 2064})
        Control(id)->setEnabled(m_bReceiptTime);
    for (int id : {462, 2079})
        Control(id)->setEnabled(!m_bReceiptTime);
}

// Keeps m_pOrder from pointing at an order the document has replaced or removed. After a removal
// it can become null. A past order held by the window itself is not affected by the document and
// is skipped.
void CDlgOrderNew::OnOrderNotice(int shownOrderID, const COrderChange& change)
{
    if (!m_pOrder || m_pOrder == m_pPastOrder.get())
        return;
    // A reload concerns the order whatever ID the notice carries, while a removal counts only for
    // the order shown.
    if (change.Has(OrdersReloaded) || (change.Has(OrderRemoved) && change.nOrderID == shownOrderID)) {
        const CPloverDoc* doc = m_app.Document();
        m_pOrder = doc ? doc->FindOrder(shownOrderID) : nullptr;
    }
}

float CDlgOrderNew::TripDistance() const
{
    return m_app.TripDistance(m_nStartX, m_nStartY, m_nDestX, m_nDestY);
}

void CDlgOrderNew::SetTripDistance()
{
    m_fDistance = TripDistance();
    // The text drops the fraction while m_fDistance keeps it: 7.9 is shown as "7".
    m_strDistance = QString::number(int(m_fDistance));
}

float CDlgOrderNew::CalcStraightDistance() const
{
    return CPloverApp::GetStraightDistance(m_nStartX, m_nStartY, m_nDestX, m_nDestY);
}

// Builds the rider's name and company for display. Both stay empty when the order has no rider.
void CDlgOrderNew::FillRiderText(const CObjOrder& o)
{
    m_strRider.clear();
    m_strRiderCompany.clear();
    // In this case the rider's details come from the order itself and no lookup in the document is
    // made.
    if (o.m_bPartnerShare && o.m_nRiderCompanyID == 1573) {
        // Both values go into one arg call, so a percent sign and digit inside the name are not
        // taken for a placeholder.
        m_strRider = QStringLiteral("%1(%2)").arg(o.m_strOutRiderName, o.m_strOutRiderPhone);
        m_strRiderCompany = o.m_strOutCarNo;
        return;
    }
    const CPloverDoc* doc = m_app.Document();
    if (!doc || o.m_nRiderID <= 0)
        return;
    auto it = doc->m_mapRider.find(o.m_nRiderID);
    // The order still names a rider whom the document does not hold, and the field then says so
    // instead of staying empty.
    if (it == doc->m_mapRider.end() || !it->second) {
        m_strRider = QStringLiteral("(삭제된 기사)");
        return;
    }
    const CObjRider& r = *it->second;
    // Company 12, rider number 7 gives "(12/7)" followed by the name.
    m_strRider = QStringLiteral("(%1/%2)%3").arg(r.m_nCompanyID).arg(r.m_nRiderNo).arg(r.m_strName);
    const CObjCompany* co = FindIn(doc->m_mapAllCompany, r.m_nCompanyID);
    if (!co)
        co = FindIn(doc->m_mapOurCompany, r.m_nCompanyID);
    if (co)
        m_strRiderCompany = co->m_strName;
}

// Lists the current orders of a rider. The grid is emptied in any case, so an order without a
// rider, or with one who is not active, shows an empty list.
void CDlgOrderNew::LoadRiderOrders(int riderId)
{
    auto* grid = Ctl<CReportControl>(1002);
    grid->GetModel()->RemoveAllRecords();
    CPloverDoc* doc = m_app.Document();
    if (doc && riderId > 0 && doc->m_mapActiveRider.count(riderId)) {
        // the rider's orders as the server has them now, other companies' included
        doc->LoadOutsideRiderOrders(riderId);
        // The lock is held while the rider's list is walked and the rows are made, because the
        // list holds plain pointers. The rider is looked up again here rather than relying on the
        // test made before the load.
        std::lock_guard<std::recursive_mutex> lock(doc->m_csSimpleOrder);
        auto it = doc->m_mapActiveRider.find(riderId);
        if (it != doc->m_mapActiveRider.end() && it->second)
            for (const CObjSmplOrder* o : it->second->m_listOrder)
                if (o && o->m_nRiderID == riderId && o->m_nState >= 3 && o->m_nState <= 5)
                    grid->AddRecord(new CRecordRiderBaecha(0, *o));
    }
    grid->Populate();
}

// Fills the window from the order m_nOrderId. The document is searched first; otherwise the past
// order already fetched by LoadPastOrder is used. Returns false, after a message, when neither has
// it.
bool CDlgOrderNew::LoadOrder()
{
    m_bResetSinceUse = false;
    ReloadMapPage(); // map page: the region's page again, without shapes
    CPloverDoc* doc = m_app.Document();
    const CObjOrder* found = doc ? doc->FindOrder(m_nOrderId) : nullptr;
    // Notices for the order shown before must end here, whichever way the new one is found.
    m_subShownOrder.Reset();
    if (found) {
        m_pOrder = found;
        // Once the document has the order, the window's own copy is no longer needed.
        m_pPastOrder.reset();
        // The ID is captured by value, so the handler keeps to the order it was made for even if
        // m_nOrderId changes.
        m_subShownOrder = doc->Changes().OnOrder(
            [this, id = m_nOrderId](const COrderChange& c) { OnOrderNotice(id, c); });
    } else if (!m_bPastOrder || !m_pPastOrder || m_pPastOrder->m_nOrderID != m_nOrderId) {
        AfxMessageBox(QStringLiteral("데이터를 불러오는데 실패했습니다."));
        return false;
    }
    const CObjOrder& o = *m_pOrder;

    m_nCompanyId = o.m_nCompanyID;
    m_nState = m_nStateSeen = o.m_nState;
    m_nRiderId = m_nRiderSeen = o.m_nRiderID;
    m_nVersionSeen = o.m_nRowVersion;
    // The company comes first because its defaults overwrite the car kind, the dispatch distance
    // and the automatic flags. The order's values for these are copied further down and win.
    SetReceiveCompany(m_nCompanyId, false);
    m_nCustomerId = o.m_nCustomerID;
    // The customer is looked up before the order's memo, places and phone are copied, so the
    // values stored with the order are the ones that remain.
    ReloadCustomerById();

    m_nDispatchGroup = o.m_nBaechaGroupID;
    Control(761)->setFocus();

    m_nCarKind = o.m_nCarKind;
    m_nTruckTon = o.m_nTruckTon;
    // Car kind 5 opens the truck panel with its own list and switches off the controls that do not
    // go with it.
    const bool truck = m_nCarKind == 5;
    ShowTruckPanel(truck);
    if (truck)
        FillTruckKindCombo(m_nTruckTon);
    for (int id : {509, 389, 2139})
        Control(id)->setEnabled(!truck);
    Control(465)->setProperty("dropDown", !truck);

    m_nTripKind = o.m_nTripKind;
    m_bChargeCustomer = o.m_bCustomerBill;
    m_nSurchargeKind = o.m_nSurchargeKind;
    LoadRiderOrders(m_nRiderId);
    m_nBizId = o.m_nBizID;
    m_bPickupReturn = o.m_bFetchBack;
    m_bOtherRegion = o.m_bOtherRegion;
    m_bReleaseWait = o.m_nReserveToWait != 0;
    m_nTransferKind = o.m_nTransferKind;
    m_bConsignment = o.m_bConsignInfo;
    m_fDistance = float(o.m_nDistance);
    m_strDistance = QString::asprintf("%.0f", double(m_fDistance));
    m_nCardResult = o.m_nCardResult;
    m_nPayKind = o.m_nPayKind;
    m_nFareType = o.m_nFareType;
    // Only 1 or 0 is known here. For a past order LoadPastOrder puts the service's number in
    // afterwards.
    m_nPartnerShare = m_nPartnerShareLoaded = o.m_bPartnerShare ? 1 : 0;
    SetPressed(387, m_nPartnerShare > 0);
    m_bCommission = o.m_bCommission;
    Control(892)->setVisible(m_bCommission);

    auto* card = Ctl<QPushButton>(2221);
    const bool cardKind = m_nPayKind == 5 || m_nPayKind == 8 || m_nPayKind == 9;
    // Pay kind 5 shows the button in any case, kinds 8 and 9 only with result 100. Kind 8 with
    // result 0 hides it, and kind 5 with result 0 shows it as 카드결제.
    card->setVisible(m_nPayKind == 5 || ((m_nPayKind == 8 || m_nPayKind == 9) && m_nCardResult == 100));
    if (cardKind)
        card->setText(m_nCardResult == 100 ? QStringLiteral("카드결제취소") : QStringLiteral("카드결제"));

    // The name of the fare type comes from one of two tables, chosen by the same two companies as
    // in ApplyFareSaveLayout. If no ID matches, the caption stays as it is.
    const QVector<tagCostType>& types = (m_nCompanyId == 640 || m_nCompanyId == 967) ? m_app.m_arrCostItems
                                                                                       : m_app.m_arrNewCostTypes;
    for (const tagCostType& t : types)
        if (t.nID == m_nFareType)
            SetCaption(510, t.strName);

    m_nCreditKind = o.m_nCreditKind;
    m_bExpress = o.m_nExpress != 0;
    m_nStartDongId = o.m_nStartDongID;
    m_nDestDongId = o.m_nDestDongID;
    m_nStartCustomerId = o.m_nStartCustomerID;
    m_nDestCustomerId = o.m_nDestCustomerID;
    m_nCustDongId = 0;
    m_nShareKind = o.m_nShareKind;
    const bool closedShare = m_nShareKind == 3 || m_nShareKind == 4;
    for (int id : {2079, 462, 388, 2086, 377})
        Control(id)->setEnabled(!closedShare);

    m_bNoCommission = o.m_bNoCommission;
    PlacesFromOrder(o);
    m_nDispatchDistance = o.m_nBaechaDistance;
    m_bAutoReleaseLimit = o.m_bAutoReleaseDistance;
    m_bAutoShare = o.m_bAutoShare;
    m_bFixCarKind = o.m_bFixedCarKind;
    m_strHappyCall = o.m_strHappyCallPhone;
    m_strCustMemo = o.m_strCustomerMemo;
    m_strExtRiderName = o.m_strOutRiderName;
    m_strExtRiderTel = o.m_strOutRiderPhone;
    m_strExtCarNo = o.m_strOutCarNo;
    m_strRemark = o.m_strRemark;

    // A stored distance is kept. It is worked out only when it is 0 and both places have
    // coordinates.
    if (m_nStartX > 0 && m_nDestX > 0 && m_fDistance == 0.0f)
        SetTripDistance();

    FillRiderText(o);
    m_strReleaseMinutes = QString::number(o.m_nReserveReleaseMin);
    FaresFromOrder(o);
    m_strCommission = FormatMoney(o.m_nCommissionAmount);
    m_strChargeMemo = o.m_strViaDetail;
    m_strVia = o.m_strViaRoute;

    m_dtpReceiptDate->setDateTime(o.m_dtReceive);
    m_dtpReceiptTime->setDateTime(o.m_dtReceive);
    // State 1 is a reservation. Only then are the reserve date and time taken from the order, and
    // only then can their fields be edited.
    m_bReserve = m_nState == 1;
    if (m_bReserve) {
        m_dtpReserveDate->setDateTime(o.m_dtReserve);
        m_dtpReserveTime->setDateTime(o.m_dtReserve);
    }
    for (int id : {2065, 719, 2066, 2086, 2067})
        Control(id)->setEnabled(m_bReserve);
    // The state decides here, whatever ApplyEditRights set earlier. For past orders LoadPastOrder
    // has the last word.
    Control(429)->setEnabled(m_nState >= 3 && m_nState <= 6);
    Control(491)->setEnabled(m_nState == 5 || m_nState == 6);

    m_strPhone = o.m_strCustomerPhone;
    // Stored positions go through SelectIndex because the list may be shorter than the position
    // needs.
    SelectIndex(m_cmbTruckKind, o.m_nTruckBody);
    SelectIndex(m_cmbVolume, o.m_nTruckVolume);
    SelectIndex(m_cmbWeight, o.m_nTruckWeight);
    m_nLoadShare = o.m_nLoadKind;
    m_nLoadMethod = o.m_nLoadMethod;
    m_nUnloadMethod = o.m_nUnloadMethod;
    m_nLoadDay = o.m_nLoadDay;
    m_nUnloadDay = o.m_nUnloadDay;
    m_strLoadDays = CountText(o.m_nLoadWhen);
    m_strUnloadDays = CountText(o.m_nUnloadWhen);
    SelectIndex(m_cmbLoadAmPm, o.m_nLoadTime1);
    SelectIndex(m_cmbUnloadAmPm, o.m_nUnloadTime1);
    SelectIndex(m_cmbLoadHour, o.m_nLoadTime2);
    SelectIndex(m_cmbUnloadHour, o.m_nUnloadTime2);
    SelectIndex(m_cmbLoadMinute, o.m_nLoadTime3);
    SelectIndex(m_cmbUnloadMinute, o.m_nUnloadTime3);
    m_strStartAddr1 = o.m_strStartSido;
    m_strStartAddr2 = o.m_strStartSigungu;
    m_strStartAddr3 = o.m_strStartDong;
    m_strDestAddr1 = o.m_strDestSido;
    m_strDestAddr2 = o.m_strDestSigungu;
    m_strDestAddr3 = o.m_strDestDong;
    m_nInvoiceKind = o.m_nInvoiceKind;
    m_nInvoiceState = o.m_nInvoiceIssue;
    Control(2361)->setEnabled(m_nInvoiceState != 0);

    // The controls are written once, after the members have been collected. Values set in the
    // members after this point would not show.
    DoDataExchange(false);
    FillTodayPage();
    // SetReceiveCompany left the default group selected, so the order's group is chosen now.
    // Setting the index from code does not emit activated, so m_nDispatchGroup keeps the stored ID
    // even when the list does not contain it.
    const int group = m_cmbDispatchGroup->findData(m_nDispatchGroup);
    m_cmbDispatchGroup->setCurrentIndex(group >= 0 ? group : 0);
    ShowRiderPage(false); // the rider card: the order's rider and where it was last seen

    SelectPageAfterLoad(); // map page
    ApplyFareSaveLayout();
    setWindowTitle(QStringLiteral("오더 %1").arg(m_nOrderId));
    return true;
}

// Returns true only if the operator agreed and the load succeeded. An order without an ID is not
// asked about.
bool CDlgOrderNew::OfferReload()
{
    if (m_nOrderId <= 0
        || ShowMessageBox(QStringLiteral("다른 곳에서 바뀐 오더를 지금 다시 불러오시겠습니까?\n\n"
                                         "이 창에서 고친 내용은 사라집니다."),
                          QString(), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return false;
    return ReloadOrder();
}

bool CDlgOrderNew::ReloadOrder()
{
    // What makes the window this order's window survives the reset; the
    // buttons an opener turned off for an order of an earlier day stay off.
    const int id = m_nOrderId;
    const bool past = m_bPastOrder, inUse = m_bInUse, fromPastList = m_bFromPastList,
               dispatch = m_bDispatchFlag;
    const int kOpenerButtons[] = {462, 2079, 429};
    bool enabled[3] = {true, true, true};
    // The button states are read before the reset. A button that is not there counts as enabled
    // and is left alone later.
    for (int i = 0; i < 3; ++i)
        if (const QWidget* b = Control(kOpenerButtons[i]))
            enabled[i] = b->isEnabled();
    ResetForm();
    m_nOrderId = id;
    m_bPastOrder = past;
    m_bInUse = inUse;
    m_bFromPastList = fromPastList;
    m_bDispatchFlag = dispatch;
    const bool loaded = past ? LoadPastOrder() : LoadOrder();
    // Buttons are only switched off again here, never on. If the opener had disabled 462 and
    // LoadPastOrder enabled it because of the edit right, it ends up disabled.
    if (past)
        for (int i = 0; i < 3; ++i)
            if (QWidget* b = Control(kOpenerButtons[i]); b && !enabled[i])
                b->setEnabled(false);
    return loaded;
}

// Fetches an order of an earlier day from the service, shows it through LoadOrder and then sets
// which buttons may be used.
bool CDlgOrderNew::LoadPastOrder()
{
    const CResult<COrderService::tagPastOrder> read = COrderService(m_app).PastOrder(m_nOrderId);
    const bool row = read.Ok();
    m_nPlaceTarget = 0;
    if (!row) {
        // nothing of an earlier order may stay on show
        m_pPastOrder.reset();
        m_pOrder = nullptr;
        AfxMessageBox(read.Message());
        return false;
    }
    const int partnerShare = read->nPartnerShare;
    m_pPastOrder = std::make_unique<CObjOrder>(read->order);
    m_pOrder = m_pPastOrder.get();
    // LoadOrder accepts the fetched order only with this flag set, and the company lookup and the
    // edit rights depend on it too.
    m_bPastOrder = true;
    if (!LoadOrder())
        return false;
    // LoadOrder has reduced the value to 0 or 1, so the number from the service is put back: a 2
    // that became 1 is 2 again.
    m_nPartnerShare = m_nPartnerShareLoaded = partnerShare;

    // What may be done to an order of an earlier day: nothing that changes
    // a shared order of 45 days or more ago; without the right to edit past
    // orders neither receiving, editing, completing, cancelling, dispatching
    // nor an inquiry.
    const bool old = m_pOrder->m_dtReceive.addDays(45) <= QDateTime::currentDateTime();
    if (old && m_nShareKind == 1) {
        for (int id : {394, 429, 388, 2086})
            Control(id)->setEnabled(false);
        return true;
    }
    // Replaces the state rule of LoadOrder, which enables this button only in states 5 and 6.
    Control(491)->setEnabled(true);
    if (m_app.m_bRightEditPastOrder)
        for (int id : {462, 388, 394, 429})
            Control(id)->setEnabled(true);
    else
        for (int id : {462, 388, 394, 429, 377, 2086})
            Control(id)->setEnabled(false);
    // The rider field dispatches like 377: without the right it only shows.
    if (auto* rider = Ctl<QLineEdit>(901))
        rider->setReadOnly(!m_app.m_bRightEditPastOrder);
    return true;
}
