// The order window's option buttons: payment kind, vehicle, trip, surcharge
// kind, via points, express, fare type, sharing scope and the tax invoice.
// A choice stores its code, shows the pressed states, may put a tag in front
// of the remark and re-prices the order.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CSplitButtonPart.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgKyoung.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

// The name of a code of a label table as a menu item on one line, carrying
// the code.
void AddName(QMenu& menu, const LabelTable& names, int code)
{
    menu.addAction(names[code].replace(QLatin1Char('\n'), QLatin1Char(' ')))->setData(code);
}

// The first `count` names of a table, all by default.
void AddNames(QMenu& menu, const LabelTable& names, int count = -1)
{
    // A count above the table size is cut down to that size, so a caller may ask for 10 names of a
    // shorter table without reading past its end.
    const int n = count < 0 ? names.size() : std::min(count, names.size());
    for (int code = 0; code < n; ++code)
        AddName(menu, names, code);
}

} // namespace

void CDlgOrderNew::WireOptions()
{
    // The handlers decide the pressed state of an option button: a click
    // first undoes the toggle the button made by itself.
    auto click = [this](int id, std::function<void()> run) {
        auto* b = Ctl<QAbstractButton>(id);
        connect(b, &QAbstractButton::clicked, this, [b, run] {
            // Qt flips a checkable button before it emits clicked. Flipping it back means a
            // handler that asks Pressed sees the state from before the click, which the express
            // and invoice handlers rely on. setChecked does not emit clicked, so the handler is
            // not entered again.
            if (b->isCheckable())
                b->setChecked(!b->isChecked());
            run();
        });
    };
    auto drop = [this](int id, std::function<void()> run) { CSplitButtonPart::Attach(Ctl<QPushButton>(id), run); };
    click(431, [this] { OnBnClickedPrepaid(); });
    click(393, [this] { OnBnClickedCollect(); });
    click(465, [this] { OnBnClickedCredit(); });
    drop(465, [this] { OnCreditDropDown(); });
    click(509, [this] { OnBnClickedTransfer(); });
    drop(509, [this] { OnTransferDropDown(); });
    click(389, [this] { OnCardDropDown(); });
    click(2139, [this] { OnBnClickedMileagePay(); });
    click(432, [this] { OnBnClickedUnpaid(); });
    click(455, [this] { OnBnClickedCarKind(0); });
    drop(455, [this] { OnAutoDropDown(); });
    click(420, [this] { OnBnClickedCarKind(1); });
    click(472, [this] { OnBnClickedCarKind(2); });
    click(379, [this] { OnBnClickedCarKind(3); });
    click(380, [this] { OnBnClickedCarKind(4); });
    drop(380, [this] { OnSubwayDropDown(); });
    click(498, [this] { OnTruckDropDown(); });
    click(499, [this] { OnBnClickedTrip(); });
    drop(499, [this] { OnTripDropDown(); });
    click(479, [this] { OnBnClickedSurchargeKind(); });
    drop(479, [this] { OnSurchargeDropDown(); });
    click(452, [this] { OnBnClickedVia(); });
    click(384, [this] { OnBnClickedExpress(); });
    click(510, [this] { OnBnClickedFareType(); });
    drop(510, [this] { OnFareTypeDropDown(); });
    drop(2111, [this] { OnShareDropDown(); });
    click(2362, [this] { OnBnClickedInvoice(); });
    drop(2362, [this] { OnInvoiceDropDown(); });
    click(2361, [this] { OnBnClickedSendInvoice(); });
    // 카드 and 트럭 open their menus from the whole button: the arrow says so.
    for (int id : {389, 498})
        CSplitButtonPart::Attach(Ctl<QPushButton>(id));
    for (int id : {479, 452, 510, 2362})
        Control(id)->setEnabled(true);
}

// Opens the menu at the button's lower edge, dx pixels in from its left side, and returns the
// chosen action. Callers take null as a menu closed without a choice.
QAction* CDlgOrderNew::RunButtonMenu(QMenu& menu, int id, int dx)
{
    QWidget* button = Control(id);
    return RunMenu(menu, button->mapToGlobal(QPoint(dx, button->height())));
}

// Returns true, after telling the user, when the caller must stop. Both conditions are needed:
// m_nCardResult is 100 and the present payment kind is in the guarded list. With result 100, kind
// 5 is stopped by {5, 8, 9}, while kind 11 is stopped only where the caller lists 11 too. It has
// to run before m_nPayKind is overwritten, because it tests the kind in force.
bool CDlgOrderNew::RefuseCardPaid(std::initializer_list<int> guarded)
{
    if (m_nCardResult != 100 || std::find(guarded.begin(), guarded.end(), m_nPayKind) == guarded.end())
        return false;
    AfxMessageBox(QStringLiteral("카드결제 취소 후 다시 시도하세요!!"));
    return true;
}

// Derives the state of all the payment buttons from m_nPayKind, so it is called after the kind has
// changed. Some codes share a button: 3 and 6 press 509, and 5, 8 and 9 press 389.
void CDlgOrderNew::ShowPayPressed()
{
    SetPressed(431, m_nPayKind == 0);
    SetPressed(393, m_nPayKind == 1);
    SetPressed(465, m_nPayKind == 2);
    SetPressed(509, m_nPayKind == 3 || m_nPayKind == 6);
    SetPressed(389, m_nPayKind == 5 || m_nPayKind == 8 || m_nPayKind == 9);
    SetPressed(2139, m_nPayKind == 10);
    SetPressed(432, m_nPayKind == 12);
}

void CDlgOrderNew::ShowCarPressed()
{
    SetPressed(455, m_nCarKind == 0);
    SetPressed(420, m_nCarKind == 1);
    SetPressed(472, m_nCarKind == 2);
    SetPressed(379, m_nCarKind == 3);
    // Codes 6 to 11 come from the menu of this same button, where OnSubwayDropDown stores index +
    // 5 for the entries after the first.
    SetPressed(380, m_nCarKind == 4 || (m_nCarKind >= 6 && m_nCarKind <= 11));
    SetPressed(498, m_nCarKind == 5);
}

// Vehicle 5 shows 인수증 whatever the credit kind is; otherwise the caption follows m_nCreditKind, so
// callers set that member first.
void CDlgOrderNew::ResetCreditCaption()
{
    SetCaption(465, m_nCarKind == 5 ? QStringLiteral("인수증") : CreditKindNames[m_nCreditKind]);
}

// Builds on the text now in the field, not on the member, so typing that has not been read yet is
// kept. The newest tag comes first: choosing [A] and then [B] gives "[B][A]" before the typed
// text. Field and member are both written so that they agree afterwards.
void CDlgOrderNew::PrefixRemark(const QString& tag)
{
    m_strRemark = tag + Text(880);
    SetText(880, m_strRemark);
}

// OnTruckDropDown switches these three payment buttons off; choosing another vehicle switches them
// on again.
void CDlgOrderNew::EnablePayForCar(bool enable)
{
    for (int id : {509, 389, 2139})
        Control(id)->setEnabled(enable);
}

// ---- payment ---------------------------------------------------------------------

void CDlgOrderNew::OnBnClickedPrepaid()
{
    DoDataExchange(true);
    if (RefuseCardPaid({5, 8, 9, 11}))
        return;
    m_nPayKind = 0;
    ShowPayPressed();
    // The caption of 509 is more than a label: OnBnClickedTransfer picks the payment kind from it.
    // Putting 송금 back keeps an earlier transfer choice from deciding a later click.
    SetCaption(509, QStringLiteral("송금"));
    m_nCreditKind = 0;
    ResetCreditCaption();
    Control(2221)->setVisible(false);
    RepriceOrder(0);
}

void CDlgOrderNew::OnBnClickedCollect()
{
    DoDataExchange(true);
    if (RefuseCardPaid({5, 8, 9, 11}))
        return;
    m_nPayKind = 1;
    ShowPayPressed();
    SetCaption(509, QStringLiteral("송금"));
    m_nCreditKind = 0;
    ResetCreditCaption();
    Control(2221)->setVisible(false);
    RepriceOrder(0);
}

// Leaves m_nCreditKind alone, unlike the prepaid and collect handlers, so a click on the button
// takes up the credit kind chosen last.
void CDlgOrderNew::OnBnClickedCredit()
{
    DoDataExchange(true);
    if (RefuseCardPaid({5, 8, 9}))
        return;
    m_nPayKind = 2;
    ShowPayPressed();
    Control(2221)->setVisible(false);
    SetCaption(509, QStringLiteral("송금"));
    RepriceOrder(0);
}

void CDlgOrderNew::OnCreditDropDown()
{
    DoDataExchange(true);
    if (RefuseCardPaid({5, 8, 9}))
        return;
    // Credit is set before the menu opens, so closing the menu without a choice still leaves the
    // order on credit, with the credit kind it had.
    m_nPayKind = 2;
    ShowPayPressed();
    QMenu menu(this);
    AddNames(menu, CreditKindNames);
    if (QAction* chosen = RunButtonMenu(menu, 465, 92)) {
        m_nCreditKind = chosen->data().toInt();
        ResetCreditCaption();
        if (m_nCreditKind == 1 || m_nCreditKind == 2)
            PrefixRemark(QStringLiteral("[%1]").arg(CreditKindNames[m_nCreditKind]));
    }
    SetCaption(509, QStringLiteral("송금"));
    Control(2221)->setVisible(false);
    RepriceOrder(1);
}

void CDlgOrderNew::OnBnClickedTransfer()
{
    DoDataExchange(true);
    if (RefuseCardPaid({5, 8, 9}))
        return;
    const QString caption = Caption(509);
    // The caption decides the kind: 송금 gives 3 and any other caption gives 6. The same caption
    // then becomes the remark tag, so it is read once, up front.
    m_nPayKind = caption == QStringLiteral("송금") ? 3 : 6;
    ShowPayPressed();
    PrefixRemark(QStringLiteral("[%1]").arg(caption));
    m_nCreditKind = 0;
    ResetCreditCaption();
    Control(2221)->setVisible(false);
    RepriceOrder(1);
}

void CDlgOrderNew::OnTransferDropDown()
{
    DoDataExchange(true);
    if (RefuseCardPaid({5, 8, 9, 11}))
        return;
    QMenu menu(this);
    AddNames(menu, TransferKindNames);
    if (QAction* chosen = RunButtonMenu(menu, 509, 117)) {
        // 기사송금 is told apart by the caption when the form is read
        const QString name = TransferKindNames[chosen->data().toInt()];
        m_nPayKind = 3;
        ShowPayPressed();
        SetCaption(509, name);
        PrefixRemark(QStringLiteral("[%1]").arg(name));
    }
    m_nCreditKind = 0;
    ResetCreditCaption();
    Control(2221)->setVisible(false);
    RepriceOrder(1);
}

void CDlgOrderNew::OnCardDropDown()
{
    DoDataExchange(true);
    QMenu menu(this);
    AddNames(menu, CardKindNames);
    if (QAction* chosen = RunButtonMenu(menu, 389, 117)) {
        // Turns the menu position into the payment kind: 0 gives 5, 1 gives 8, 2 gives 9 and 3
        // gives 11. The position is used as an index unchecked, so the array needs an entry for
        // each name in CardKindNames, in the same order.
        static constexpr int kKinds[] = {5, 8, 9, 11};
        const int index = chosen->data().toInt();
        m_nPayKind = kKinds[index];
        SetCaption(389, CardKindNames[index]);
        // Button 2221 shows for the first card entry, and for the others only while m_nCardResult
        // is 100. The other payment handlers hide it.
        Control(2221)->setVisible(index == 0 || m_nCardResult == 100);
        PrefixRemark(QStringLiteral("[%1]").arg(CardKindNames[index]));
        Control(880)->setFocus();
    }
    ShowPayPressed();
    SetCaption(509, QStringLiteral("송금"));
    m_nCreditKind = 0;
    ResetCreditCaption();
    RepriceOrder(0);
}

void CDlgOrderNew::OnBnClickedMileagePay()
{
    DoDataExchange(true);
    if (RefuseCardPaid({5, 8, 9}))
        return;
    m_nPayKind = 10;
    ShowPayPressed();
    Control(2221)->setVisible(false);
    RepriceOrder(0);
}

void CDlgOrderNew::OnBnClickedUnpaid()
{
    DoDataExchange(true);
    if (RefuseCardPaid({5, 8, 9}))
        return;
    m_nPayKind = 12;
    ShowPayPressed();
    Control(2221)->setVisible(false);
    SetCaption(509, QStringLiteral("송금"));
    RepriceOrder(0);
}

// ---- vehicle -----------------------------------------------------------------------

void CDlgOrderNew::OnBnClickedCarKind(int kind)
{
    DoDataExchange(true);
    // The old vehicle is tested before it is overwritten, since only a change away from 5 has a
    // truck panel to close.
    if (m_nCarKind == 5)
        ShowTruckPanel(false);
    m_nCarKind = kind;
    ShowCarPressed();
    m_nTruckTon = 0;
    SetCaption(498, QStringLiteral("트럭"));
    if (kind <= 3)
        SetCaption(380, QStringLiteral("지하철"));
    EnablePayForCar(true);
    if (kind == 0) {
        SetPressed(2139, m_nPayKind == 10);
        Control(465)->setProperty("dropDown", false);
    }
    // Vehicles 0 and 4 take no tax invoice, and OnBnClickedInvoice refuses the same two. The
    // choice is cleared and the members are written back to the form so that it shows this.
    if (kind == 0 || kind == 4) {
        m_nInvoiceKind = 0;
        DoDataExchange(false);
    }
    // The fare is looked up only once both fields have text; until then the vehicle changes
    // without a new fare.
    if (!Text(927).isEmpty() && !Text(826).isEmpty())
        LookupFare();
    if (kind == 0)
        BuildTruckOptionText();
}

// Closing the menu changes nothing. A choice is kept only as a remark tag, with no code stored,
// and the rest is left to OnBnClickedCarKind, which makes the vehicle 0.
void CDlgOrderNew::OnAutoDropDown()
{
    QMenu menu(this);
    AddNames(menu, PackageKindNames, 10);
    QAction* chosen = RunButtonMenu(menu, 455, 92);
    if (!chosen)
        return;
    Control(880)->setFocus();
    PrefixRemark(QStringLiteral("[%1]").arg(PackageKindNames[chosen->data().toInt()]));
    OnBnClickedCarKind(0);
}

void CDlgOrderNew::OnSubwayDropDown()
{
    DoDataExchange(true);
    if (m_nCarKind == 5) {
        ShowTruckPanel(false);
        m_nTruckTon = 0;
        SetCaption(498, QStringLiteral("트럭"));
    }
    QMenu menu(this);
    AddNames(menu, ItemKindNames);
    if (QAction* chosen = RunButtonMenu(menu, 380, 92)) {
        const int index = chosen->data().toInt();
        // The first entry is plain vehicle 4. Later ones step over 5, the truck's code: index 1
        // gives 6 and index 2 gives 7.
        m_nCarKind = index == 0 ? 4 : index + 5;
        SetCaption(380, ItemKindNames[index]);
        if (index > 0) {
            // Whether the remark was empty has to be asked before the tag goes in, as the field is
            // no longer empty after that. Focus moves there only when nothing had been written
            // yet.
            const bool wasEmpty = Text(880).isEmpty();
            PrefixRemark(QStringLiteral("[%1]").arg(ItemKindNames[index]));
            if (wasEmpty)
                Control(880)->setFocus();
        }
    }
    ShowCarPressed();
    EnablePayForCar(true);
    if (!Text(927).isEmpty() && !Text(826).isEmpty())
        LookupFare();
}

QDateTime CDlgOrderNew::TonListCutOver()
{
    return QDateTime(QDate(2017, 10, 16), QTime(2, 21, 0));
}

void CDlgOrderNew::OnTruckDropDown()
{
    DoDataExchange(true);
    // The vehicle becomes a truck before the menu opens, so it stays one when no tonnage is
    // picked; the truck panel is shown only after a pick.
    m_nCarKind = 5;
    ShowCarPressed();
    SetCaption(380, QStringLiteral("지하철"));
    Control(465)->setProperty("dropDown", false);
    SetCaption(465, QStringLiteral("인수증"));
    EnablePayForCar(false);

    const CPloverDoc* doc = m_app.Document();
    const QStringList tons = doc ? doc->m_arrTon : QStringList();
    QMenu menu(this);
    // A stored order registered before the cut-over is offered the fixed TruckTonNames table. New
    // orders and later ones get the document's own list, which is empty when there is no document.
    if (m_nOrderId != 0 && m_pOrder && m_pOrder->m_dtRegister < TonListCutOver()) {
        AddNames(menu, TruckTonNames);
    } else {
        for (int i = 0; i < tons.size(); ++i)
            menu.addAction(QStringLiteral("%1 톤").arg(tons.at(i)))->setData(i);
    }
    if (QAction* chosen = RunButtonMenu(menu, 498, 92)) {
        m_nTruckTon = chosen->data().toInt();
        SetCaption(498, m_nTruckTon < tons.size() ? tons.at(m_nTruckTon) + QStringLiteral(" 톤")
                                                  : QStringLiteral("트럭"));
        FillTruckKindCombo(m_nTruckTon);
        ShowTruckPanel(true);
    }
    if (!Text(927).isEmpty() && !Text(826).isEmpty())
        LookupFare();
    BuildTruckOptionText();
}

// ---- trip, surcharge kind, via points, express -------------------------------------

void CDlgOrderNew::RepriceForType()
{
    if (ParseMoney(m_strFareBasic) != 0) {
        LookupRiderCost(1);
    } else {
        UpdateSurchargeKind();
        LookupFare();
    }
}

// A click on the button's main part changes no trip kind and only shows the current name again;
// the kind is chosen from the arrow's menu.
void CDlgOrderNew::OnBnClickedTrip()
{
    DoDataExchange(true);
    SetCaption(499, TripKindNames[m_nTripKind]);
}

void CDlgOrderNew::OnTripDropDown()
{
    DoDataExchange(true);
    QMenu menu(this);
    AddNames(menu, TripKindNames);
    if (QAction* chosen = RunButtonMenu(menu, 499, 92)) {
        m_nTripKind = chosen->data().toInt();
        SetCaption(499, TripKindNames[m_nTripKind]);
        if (m_nTripKind == 1)
            PrefixRemark(QStringLiteral("[왕복]"));
    }
    // Pressed state and price are brought up to date even when the menu was closed without a
    // choice. Only kind 1 presses the button and adds a tag.
    SetPressed(499, m_nTripKind == 1);
    RepriceForType();
}

void CDlgOrderNew::OnBnClickedSurchargeKind()
{
    DoDataExchange(true);
    SetCaption(479, SurchargeKindNames[m_nSurchargeKind]);
}

void CDlgOrderNew::OnSurchargeDropDown()
{
    DoDataExchange(true);
    QMenu menu(this);
    AddNames(menu, SurchargeKindNames);
    if (QAction* chosen = RunButtonMenu(menu, 479, 92)) {
        m_nSurchargeKind = chosen->data().toInt();
        SetCaption(479, SurchargeKindNames[m_nSurchargeKind]);
    }
    SetPressed(479, m_nSurchargeKind > 0);
    RepriceOrder(1);
}

// The editor is made on the first use and kept for later ones, so it still holds whatever it was
// left with. OnBnClickedVia therefore gives it the order's via text at each opening.
CDlgKyoung& CDlgOrderNew::ViaEditor()
{
    if (!m_pViaEditor)
        m_pViaEditor = std::make_unique<CDlgKyoung>(this);
    return *m_pViaEditor;
}

void CDlgOrderNew::OnBnClickedVia()
{
    DoDataExchange(true);
    CDlgKyoung& editor = ViaEditor();
    editor.m_strKyoung = m_strVia;
    editor.OnInitDialog();
    // m_pfnRunViaEditor, when set, runs in place of the modal loop and has to return a dialog
    // code, since only Accepted takes over the edited text.
    const int result = m_pfnRunViaEditor ? m_pfnRunViaEditor(editor) : m_app.RunModal(editor);
    if (result == QDialog::Accepted) {
        m_strVia = editor.m_strKyoung;
        if (!m_strVia.isEmpty()) {
            // Works on a copy, so m_strVia keeps its slashes. With "A/B" and "C" in field 826, the
            // copy becomes "A]->[B" and the tag "[경유][A]->[B]->[C]". Passing both texts to one arg
            // call fills the places in a single pass, so a %2 typed in a via point is left as it
            // is.
            QString via = m_strVia;
            via.replace(QLatin1Char('/'), QStringLiteral("]->["));
            PrefixRemark(QStringLiteral("[경유][%1]->[%2]").arg(via, Text(826)));
        }
    }
    RepriceOrder(1);
    SetPressed(452, !m_strVia.isEmpty());
}

void CDlgOrderNew::OnBnClickedExpress()
{
    // WireOptions has undone the button's own toggle, so the flip that counts is made here. It
    // comes before the form is read because m_bExpress is not set in this method, yet is tested
    // right after.
    SetPressed(384, !Pressed(384));
    DoDataExchange(true);
    if (m_bExpress)
        PrefixRemark(QStringLiteral("[급송]"));
    RepriceOrder(1);
}

// ---- fare type, sharing scope, tax invoice -----------------------------------------

const QVector<tagCostType>* CDlgOrderNew::FareTypeList(int companyId) const
{
    const CPloverDoc* doc = m_app.Document();
    return doc && doc->IsNewPriceCompany(companyId) ? &m_app.m_arrNewCostTypes : &m_app.m_arrCostItems;
}

void CDlgOrderNew::OnBnClickedFareType()
{
    DoDataExchange(true);
    for (const tagCostType& t : *FareTypeList(m_nCompanyId))
        if (t.nID == m_nFareType)
            SetCaption(510, t.strName);
    RepriceForType();
}

void CDlgOrderNew::OnFareTypeDropDown()
{
    DoDataExchange(true);
    // An order with no company yet, id 0, uses the application's own company code to pick the
    // list.
    const QVector<tagCostType>& types = *FareTypeList(m_nCompanyId != 0 ? m_nCompanyId : m_app.m_nCompanyCode);
    QMenu menu(this);
    for (const tagCostType& t : types) {
        QAction* a = menu.addAction(t.strName);
        a->setData(t.nID);
        a->setCheckable(true);
        a->setChecked(t.nID == m_nFareType);
    }
    QAction* chosen = RunButtonMenu(menu, 510, 92);
    if (!chosen)
        return;
    const int old = m_nFareType;
    m_nFareType = chosen->data().toInt();
    for (const tagCostType& t : types)
        if (t.nID == m_nFareType)
            SetCaption(510, t.strName);
    // Choosing the type already in force does not re-price, whereas a click on the button's main
    // part always does.
    if (m_nFareType != old)
        RepriceForType();
}

// Kinds 1 and 5 are always offered. Kind 2 needs a company with a share group and kind 6 one with
// an inner share, so a company that is not found leaves just the first two. The caption goes on
// 2111, but the pressed state is shown on 451.
void CDlgOrderNew::OnShareDropDown()
{
    const CObjCompany* company = nullptr;
    if (const CPloverDoc* doc = m_app.Document()) {
        auto it = doc->m_mapOurCompany.find(m_nCompanyId != 0 ? m_nCompanyId : m_app.m_nCompanyCode);
        if (it != doc->m_mapOurCompany.end())
            company = it->second.get();
    }
    QMenu menu(this);
    AddName(menu, ShareKindNames, 1);
    AddName(menu, ShareKindNames, 5);
    if (company && company->m_nShareGroupID > 0)
        AddName(menu, ShareKindNames, 2);
    if (company && company->m_nInnerShareID > 0)
        AddName(menu, ShareKindNames, 6);
    QAction* chosen = RunButtonMenu(menu, 2111, 92);
    if (!chosen)
        return;
    m_nShareKind = chosen->data().toInt();
    SetCaption(2111, ShareKindNames[m_nShareKind]);
    SetPressed(451, m_nShareKind > 0);
}

// Works as a switch: a pressed button is turned off and its kind cleared without a menu, while an
// unpressed one opens the menu. This depends on the click wrapper leaving the state as it was
// before the click.
void CDlgOrderNew::OnBnClickedInvoice()
{
    if (m_nCarKind == 0 || m_nCarKind == 4) {
        AfxMessageBox(QStringLiteral("오타바이/지하철은 세금계산서를 발급할 수 없습니다."));
        return;
    }
    if (Pressed(2362)) {
        SetPressed(2362, false);
        SetCaption(2362, QStringLiteral("세금 계산서"));
        m_nInvoiceKind = 0;
        return;
    }
    OnInvoiceDropDown();
}

void CDlgOrderNew::OnInvoiceDropDown()
{
    QMenu menu(this);
    AddNames(menu, InvoiceKindNames);
    QAction* chosen = RunButtonMenu(menu, 2362, 92);
    if (!chosen)
        return;
    m_nInvoiceKind = chosen->data().toInt();
    // Entry 0 means no invoice: the button gets its two-line default caption back and is released
    // by the line below.
    SetCaption(2362, m_nInvoiceKind == 0 ? QStringLiteral("세금\n계산서") : InvoiceKindNames[m_nInvoiceKind]);
    SetPressed(2362, m_nInvoiceKind > 0);
}

void CDlgOrderNew::OnBnClickedSendInvoice()
{
    const COrderService::tagInvoiceAnswer r = COrderService(m_app).SendInvoice(m_nOrderId, m_app.m_nUserID);
    // The service's message is shown whatever the outcome; only the title differs, with result 0
    // shown as an error.
    ShowMessageBox(r.strMessage, r.nResult == 0 ? QStringLiteral("오류") : QStringLiteral("발송결과"));
}
